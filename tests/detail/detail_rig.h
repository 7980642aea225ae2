#pragma once

#include "co_test.h"
#include "core/app_error.h"
#include "core/completer.h"
#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "fake_clock.h"
#include "fakes/fake_favorite_ratings.h"
#include "models/list_view_store.h"
#include "orvia_one/features/detail/bloc/detail_bloc.h"
#include "orvia_one/features/detail/bloc/detail_rules.h"
#include "sources/content_repository.h"
#include "sources/cross_service_album_finder.h"
#include "temp_preferences.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QStringList>

#include <memory>
#include <optional>

Q_DECLARE_METATYPE(orvia::ContentItemKind)
Q_DECLARE_METATYPE(orvia::DetailSourceKind)

namespace orvia::test::detail_rig {

using namespace Qt::Literals::StringLiterals;

inline ContentItem itemOf(ContentItemKind kind, const QString &id, Json raw = Json::object(),
    const QString &title = {}, std::optional<QString> image = std::nullopt)
{
    return ContentItem{.kind = kind,
        .id = id,
        .title = title,
        .subtitle = {},
        .imageUrl = std::move(image),
        .raw = std::move(raw)};
}

// A playlist and an album as their cards show them.
inline ContentItem playlistOf(const QString &id, Json raw = Json::object())
{
    return itemOf(ContentItemKind::playlist, id, std::move(raw), u"Card title"_s,
        u"https://img.invalid/card.jpg"_s);
}

inline ContentItem albumOf(const QString &id, Json raw = Json::object())
{
    return itemOf(ContentItemKind::album, id, std::move(raw), u"Card title"_s,
        u"https://img.invalid/card.jpg"_s);
}

// `count` tracks "<prefix>1" …, each with an http cover.
inline QList<ContentItem> tracksOf(const QString &prefix, int count, int from = 1)
{
    QList<ContentItem> rows;
    for (int i = from; i < from + count; ++i) {
        const QString id = prefix + QString::number(i);
        rows.append(itemOf(ContentItemKind::track, id, Json{{"id", id.toStdString()}}, id,
            u"https://img.invalid/"_s + id + u".jpg"_s));
    }
    return rows;
}

inline QStringList idsOf(const QList<ContentItem> &items)
{
    QStringList ids;
    for (const ContentItem &item : items)
        ids.append(item.id);
    return ids;
}

// A content source of the test's own, with no socket. Its pages are slices of `rows` as they
// were when the page was asked for, each request written down ("0+50 desc"); while `holdPages`
// is on a page waits until the test releases it. The header record, the sections, the artist
// picture and the plays are scripted the same way; it keeps favourites of its own.
class ScriptedDetailSource final : public ContentRepository, public ProgressPlayable
{
public:
    [[nodiscard]] QString providerId() const override { return id; }

    QCoro::Task<ContentItem> albumDetail(ContentItem album) override
    {
        ++detailAsks;
        const bool failing = failDetail;
        const std::optional<ContentItem> answer = record;
        if (failing)
            throw AppError(u"load_failed"_s);
        co_return answer.value_or(album);
    }

    QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit, int offset) override
    {
        const bool ascending = memberText(item.raw, "_trackSortAscending") == u"true"_s;
        const int size = limit.value_or(50);
        asked.append(u"%1+%2 %3"_s.arg(offset).arg(size).arg(ascending ? u"asc"_s : u"desc"_s));
        requested.append(item);
        const QList<ContentItem> snapshot = rows;
        const bool failing = failOffsets.contains(offset);
        const bool tell = tellTotal;
        if (holdPages) {
            const Completer<> gate;
            pendingPages.append(gate);
            co_await gate.future();
        }
        if (failing)
            throw AppError(u"load_failed"_s);
        QList<ContentItem> page = snapshot.mid(offset, size);
        if (ascending)
            std::reverse(page.begin(), page.end());
        co_return ContentPage{.items = std::move(page),
            .total = tell ? std::optional<int>(int(snapshot.size())) : std::nullopt};
    }

    QCoro::Task<> watchAlbumModules(ContentItem, ContentModulesListener listener) override
    {
        return stream(std::move(listener));
    }
    QCoro::Task<> watchArtistModules(ContentItem item, ContentModulesListener listener) override
    {
        moduleAsks.append(item);
        return stream(std::move(listener));
    }
    QCoro::Task<QList<ContentModule>> playlistModules(ContentItem) override
    {
        co_return moduleLists.isEmpty() ? QList<ContentModule>{} : moduleLists.last();
    }
    QCoro::Task<std::optional<QString>> artistImage(ContentItem artist) override
    {
        imageAsks.append(artist.id);
        co_return image;
    }

    [[nodiscard]] bool favoriteSupportedFor(const ContentItem &) const override { return true; }
    QCoro::Task<> setFavorite(ContentItem item, bool favorite) override
    {
        favorites.append((favorite ? u"add "_s : u"remove "_s) + item.id);
        co_return;
    }

    QCoro::Task<> play(ContentItem item, QueuePlayMode, bool shuffle) override
    {
        plays.append(u"play "_s + item.id + (shuffle ? u" shuffle"_s : QString()));
        if (failPlays)
            throw AppError(u"no_connected_device"_s);
        co_return;
    }
    QCoro::Task<> playAll(
        QList<ContentItem> items, bool shuffle, std::optional<ContentItem>) override
    {
        plays.append(
            u"playAll "_s + idsOf(items).join(u',') + (shuffle ? u" shuffle"_s : QString()));
        if (!refuseLists.isEmpty())
            throw AppError(refuseLists);
        co_return;
    }
    QCoro::Task<> playFrom(
        QList<ContentItem> items, int start, QueueFromMode, std::optional<ContentItem>) override
    {
        plays.append(u"playFrom "_s + idsOf(items).join(u',') + u' ' + QString::number(start));
        if (!refuseLists.isEmpty())
            throw AppError(refuseLists);
        co_return;
    }
    QCoro::Task<> playWithProgress(
        ContentItem item, QueuePlayMode, PlayProgress progress, bool) override
    {
        plays.append(u"progress "_s + item.id);
        progress(1, 2);
        co_return;
    }

    // Releases the held pages in the order asked, or the one at `index`.
    void release(int index = 0) { pendingPages.takeAt(index).complete(); }

    QString id = u"TIDAL"_s;
    std::optional<ContentItem> record;
    bool failDetail = false;
    int detailAsks = 0;
    QList<ContentItem> rows;
    bool tellTotal = true;
    QSet<int> failOffsets;
    bool holdPages = false;
    QList<Completer<>> pendingPages;
    QStringList asked;
    QList<ContentItem> requested;
    // The section lists the streams answer, one after the other.
    QList<QList<ContentModule>> moduleLists;
    QList<ContentItem> moduleAsks;
    std::optional<QString> image;
    QStringList imageAsks;
    QStringList favorites;
    QStringList plays;
    bool failPlays = false;
    // The key playAll and playFrom refuse with, as a source without anything playable does;
    // empty: they go through.
    QString refuseLists;

private:
    QCoro::Task<> stream(ContentModulesListener listener)
    {
        if (moduleLists.isEmpty())
            listener({});
        for (const QList<ContentModule> &modules : std::as_const(moduleLists))
            listener(modules);
        co_return;
    }
};

// A detail page over the scripted source, the fake ratings and a bus of its own, on the fake
// clock (which also runs the posted events).
struct BlocRig
{
    explicit BlocRig(ContentProviderKind kind = ContentProviderKind::Tidal) : kind(kind) { }

    DetailBloc &open(const ContentItem &route, bool fetch = true)
    {
        bloc = std::make_unique<DetailBloc>(DetailServices{.ratings = &ratings,
                                                .events = &events,
                                                .albumFinder = finder.get(),
                                                .listView = &listView},
            DetailBloc::Page{.provider = ContentProvider::of(kind, source), .routeItem = route});
        if (fetch) {
            bloc->add(DetailLoadingEvent{});
            bloc->add(DetailFetchEvent{});
        }
        clock.settle();
        return *bloc;
    }

    [[nodiscard]] const DetailState &state() const { return bloc->state(); }

    // The answer `task` will give, kept as it comes (the events run meanwhile).
    template<class T>
    static std::shared_ptr<std::optional<T>> answerOf(QCoro::Task<T> task)
    {
        auto answer = std::make_shared<std::optional<T>>();
        keepAnswer(std::move(task), answer);
        return answer;
    }

    FakeClock clock;
    TempPreferences preferences;
    ListViewStore listView{*preferences};
    EventController events;
    FakeFavoriteRatings ratings;
    ScriptedDetailSource source;
    std::unique_ptr<CrossServiceAlbumFinder> finder;
    ContentProviderKind kind;
    std::unique_ptr<DetailBloc> bloc;
};

} // namespace orvia::test::detail_rig
