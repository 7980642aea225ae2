/*
 * Gives a GlobalSearchBloc everything it asks for as fakes, so that a test decides each answer and
 * reads back the calls. Rig hands the bloc its own address as sources and availability, plus its
 * history store and clock, so it has to outlive the blocs made from it. A fake search writes its
 * call down first, then waits on a gate if the test set one, and only then answers or throws. A
 * test therefore sets gates before the search starts, completes them later and calls drain so that
 * the waiting coroutines run on.
 */
#pragma once

#include "core/completer.h"
#include "core/search_history_store.h"
#include "fake_clock.h"
#include "orvia_one/features/search/bloc/global_search_bloc.h"
#include "services/http/request_options.h"
#include "temp_preferences.h"

#include <QCoroTask>
#include <QHash>
#include <QStringList>

#include <memory>
#include <set>

namespace orvia::test::global_search_rig {

using namespace Qt::Literals::StringLiterals;

inline ContentItem itemOf(ContentItemKind kind, const QString &id, const QString &source = {})
{
    ContentItem item{.kind = kind, .id = id, .title = id};
    if (!source.isEmpty())
        item.raw["source"] = source.toStdString();
    return item;
}

// A source that answers each search with `answers` (by kind; an unlisted kind answers one
// item and no total), writes down every search it gets ("track 10 miles"), and holds the
// searches of a held query until the test releases them. `failing` kinds throw.
class FakeSearchSource : public ContentRepository
{
public:
    explicit FakeSearchSource(QString id) : m_id(std::move(id)) { }

    [[nodiscard]] QString providerId() const override { return m_id; }

    QCoro::Task<ContentPage> search(
        QString query, ContentItemKind kind, std::optional<int> limit, int) override
    {
        // The query goes in last, so a percent sign in it is not taken for a placeholder. No limit
        // is written as -1. The last argument is not written down, so calls that differ only in it
        // leave the same text.
        calls.append(
            u"%1 %2 %3"_s.arg(contentItemKindName(kind)).arg(limit.value_or(-1)).arg(query));
        if (held.contains(query)) {
            // The search awaits its own copy while release completes the one in the list, so the
            // two copies have to share one completion. Failures and answers are read after the
            // wait, so a test can still change them while the query is held.
            const Completer<> gate;
            gates[query].append(gate);
            co_await gate.future();
        }
        if (failing.contains(kind)) {
            if (failure)
                std::rethrow_exception(failure);
            throw std::runtime_error("search refused");
        }
        if (answers.contains(kind))
            co_return answers.value(kind);
        co_return ContentPage{.items = {itemOf(kind, m_id + u"-"_s + query)}};
    }

    void release(const QString &query)
    {
        // The hold goes first and the list is taken out before any gate completes, so a search
        // that starts while the waiting ones resume is not held again and does not change the list
        // being walked. A query nobody holds gives an empty list.
        held.remove(query);
        for (const Completer<> &gate : gates.take(query))
            gate.complete();
    }

    QStringList calls;
    QHash<ContentItemKind, ContentPage> answers;
    std::set<ContentItemKind> failing;
    // What a failing kind throws; none: a plain error.
    std::exception_ptr failure;
    QSet<QString> held;
    QHash<QString, QList<Completer<>>> gates;

private:
    QString m_id;
};

// A GlobalSearchBloc over nine fake sources, the previews, the Qobuz filters, Kugou's report
// and the suggestions as small fakes, the sources reachable as `available` says and Kugou's
// region as `regionOpen` says, with the fake clock and a preference store of its own.
struct Rig final : GlobalSearchSources, SearchAvailability
{
    Rig()
    {
        for (SearchService service : searchServicesInOrder())
            sources.insert(service, std::make_shared<FakeSearchSource>(searchServiceName(service)));
    }

    std::unique_ptr<GlobalSearchBloc> makeBloc()
    {
        // The bloc gets pointers into this object, so the rig must not move while the bloc lives.
        // The language is read at each call, so a test can change it after the bloc is made.
        return std::make_unique<GlobalSearchBloc>(GlobalSearchBloc::Inputs{.sources = *this,
            .availability = this,
            .languageCode = [this] { return language; },
            .history = &history,
            .clock = clock});
    }

    [[nodiscard]] ContentRepository *repository(SearchService service) const override
    {
        return sources.value(service).get();
    }
    QCoro::Task<GlobalSearchBloc::Preview> tidalPreviewMain(QString query) override
    {
        tidalCalls.append(u"main "_s + query);
        if (tidalMainFails)
            throw std::runtime_error("preview refused");
        // Albums and videos are present with an empty page, so the preview answers for four kinds
        // and only the playlists are left to the second call.
        co_return GlobalSearchBloc::Preview{
            .pages = {{ContentItemKind::track,
                          {.items = {itemOf(ContentItemKind::track, u"t1"_s)}, .total = 40}},
                {ContentItemKind::album, {}},
                {ContentItemKind::artist, {.items = {itemOf(ContentItemKind::artist, u"a1"_s)}}},
                {ContentItemKind::video, {}}},
            .topHit = itemOf(ContentItemKind::artist, u"top"_s)};
    }
    QCoro::Task<ContentPage> tidalPreviewPlaylists(QString query) override
    {
        tidalCalls.append(u"playlists "_s + query);
        if (tidalPlaylistGate) {
            const Completer<> gate = *tidalPlaylistGate;
            co_await gate.future();
        }
        co_return ContentPage{.items = {itemOf(ContentItemKind::playlist, u"p1"_s)}, .total = 7};
    }
    QCoro::Task<GlobalSearchBloc::Preview> qobuzPreview(QString query, int limit) override
    {
        qobuzCalls.append(u"%1 %2"_s.arg(query).arg(limit));
        if (qobuzGates.contains(query)) {
            const Completer<> gate = qobuzGates.value(query);
            co_await gate.future();
        }
        GlobalSearchBloc::Preview preview;
        for (ContentItemKind kind : {ContentItemKind::track, ContentItemKind::album,
                 ContentItemKind::artist, ContentItemKind::playlist})
            preview.pages.insert(kind, {.items = {itemOf(kind, query)}});
        if (qobuzTopHit)
            preview.topHit = itemOf(ContentItemKind::album, u"popular"_s);
        co_return preview;
    }
    QCoro::Task<QList<QobuzSearchFilterOption>> qobuzFilters(
        QString language, QString zone) override
    {
        filterCalls.append(language + u" "_s + zone);
        const QList<QobuzSearchFilterOption> options = filterOptions;
        co_return options;
    }
    QCoro::Task<> reportKugouSearch(
        QString query, QMap<ContentItemKind, QList<ContentItem>> items) override
    {
        // Writes the number of kinds, not of items: two kinds with thirty items each are written
        // as 2.
        reports.append(u"%1 %2"_s.arg(query).arg(items.size()));
        co_return;
    }
    QCoro::Task<QStringList> suggestions(QString text, std::shared_ptr<CancelToken> token) override
    {
        suggestionCalls.append(text);
        // Each call gets a gate of its own at the same index as its text in suggestionCalls, so a
        // test can answer them out of order. The token is looked at after the wait, so a cancel in
        // between gives an empty list.
        const Completer<> gate;
        suggestionGates.append(gate);
        co_await gate.future();
        if (token->isCancelled())
            co_return QStringList();
        co_return QStringList{text + u" live"_s, text + u" remix"_s};
    }
    QCoro::Task<QList<ContentItem>> fillArtistImages(
        ContentRepository *, QList<ContentItem> items) override
    {
        for (ContentItem &item : items) {
            if (item.kind == ContentItemKind::artist)
                item.imageUrl = u"https://img.invalid/"_s + item.id;
        }
        co_return items;
    }

    [[nodiscard]] bool isAvailable(SearchService service) const override
    {
        return available.contains(service);
    }
    QCoro::Task<bool> kugouRegionAllowed() const override
    {
        if (regionGate) {
            const Completer<> gate = *regionGate;
            co_await gate.future();
        }
        co_return regionOpen;
    }
    // Runs what the holder queued.
    void drain()
    {
        // One round can resume a coroutine that queues more work, so several are run. The number
        // is fixed and nothing checks whether work is left after the last.
        for (int i = 0; i < 8; ++i)
            clock.settle();
    }

    FakeSearchSource &source(SearchService service) { return *sources.value(service); }

    FakeClock clock;
    TempPreferences preferences;
    // Built over the preference store, so it has to be declared after it.
    SearchHistoryStore history{*preferences};
    QHash<SearchService, std::shared_ptr<FakeSearchSource>> sources;
    QSet<SearchService> available{SearchService::music};
    bool regionOpen = true;
    QString language = u"en"_s;
    bool tidalMainFails = false;
    bool qobuzTopHit = true;
    std::optional<Completer<>> tidalPlaylistGate;
    std::optional<Completer<>> regionGate;
    QHash<QString, Completer<>> qobuzGates;
    QList<QobuzSearchFilterOption> filterOptions;
    QStringList tidalCalls;
    QStringList qobuzCalls;
    QStringList filterCalls;
    QStringList reports;
    QStringList suggestionCalls;
    QList<Completer<>> suggestionGates;
};

} // namespace orvia::test::global_search_rig
