#pragma once

#include "core/bloc.h"
#include "core/clock.h"
#include "orvia_one/features/search/bloc/global_search_state.h"
#include "sources/content_repository.h"

#include <QObject>

#include <functional>
#include <memory>

namespace orvia {

class CancelToken;
class SearchHistoryStore;

// One search over every source the member can reach: the sources included at the submit are
// searched at once, kind by kind, and their answers merged per source as they come. It also
// keeps the suggestions for the typed text (300 ms after the last change, single-flight), the
// history, the Qobuz filter with its options, and a one-shot toast. One per search page.
//
// Answers are tied to their search by the query; a submit overtaken while it awaits its
// availability checks emits nothing, and a Qobuz answer asked under a filter that is no longer
// current is dropped.
class GlobalSearchBloc : public ORVIA_BLOC(GlobalSearchState)
{
    Q_OBJECT

public:
    // A preview of several kinds in one request, with the source's best match.
    struct Preview
    {
        QMap<ContentItemKind, ContentPage> pages = {};
        std::optional<ContentItem> topHit = {};
    };

    // The sources and their search calls, bound by the root to the app's interceptors. A null
    // source or an empty call leaves that source unsearched (it answers nothing).
    struct Sources
    {
        // Searched kind by kind (ContentRepository::search).
        QMap<SearchService, ContentRepository *> repositories = {};
        std::function<QCoro::Task<Preview>(QString query)> tidalPreviewMain = {};
        std::function<QCoro::Task<ContentPage>(QString query)> tidalPreviewPlaylists = {};
        std::function<QCoro::Task<Preview>(QString query, int limit)> qobuzPreview = {};
        std::function<QCoro::Task<QList<QobuzSearchFilterOption>>(QString language, QString zone)>
            qobuzFilters = {};
        std::function<QCoro::Task<>(QString query, QMap<ContentItemKind, QList<ContentItem>>)>
            kugouReport = {};
        std::function<QCoro::Task<QStringList>(QString text, std::shared_ptr<CancelToken>)>
            suggestions = {};
        // Artists without a picture given the one `source` finds; empty: left as they are.
        std::function<QCoro::Task<QList<ContentItem>>(
            ContentRepository *source, QList<ContentItem> items)>
            fillArtistImages = {};
    };

    struct Inputs
    {
        Sources sources;
        // Whether a source is reachable now (signed in, installed, a member token). Empty:
        // only the streamer's library.
        std::function<bool(SearchService)> isAvailable = {};
        // Kugou's region check, asked after Kugou's sign-in; empty: allowed.
        std::function<QCoro::Task<bool>()> kugouRegion = {};
        std::function<QString()> languageCode = {};
        // Must outlive the holder; null: no history.
        const SearchHistoryStore *history = nullptr;
        Clock &clock;
    };

    static constexpr std::chrono::milliseconds SuggestionDelay{300};

    explicit GlobalSearchBloc(Inputs inputs, QObject *parent = nullptr);
    ~GlobalSearchBloc() override;

    void close() override;

    [[nodiscard]] bool isAvailable(SearchService service) const;

    // One answer of one source (some kinds, or all of a preview's).
    struct ServiceLoaded
    {
        QString query;
        SearchService service = SearchService::music;
        QMap<ContentItemKind, ContentPage> pages = {};
        std::optional<ContentItem> topHit = {};
        int extraCount = 0;
        std::optional<QString> toastMessage = {};
        // The Qobuz filter generation the answer was asked under.
        int qobuzGeneration = 0;
    };
    struct SuggestionsLoaded
    {
        QString text;
        QStringList suggestions;
    };
    struct QobuzFilterOptionsLoaded
    {
        QList<QobuzSearchFilterOption> options;
    };

private:
    Q_DISABLE_COPY_MOVE(GlobalSearchBloc)

    QCoro::Task<> onSubmitted(GlobalSearchSubmittedEvent event, Emitter emitter);
    void onServiceLoaded(ServiceLoaded event, Emitter emitter);
    void onCountOverride(GlobalSearchCountOverrideEvent event, Emitter emitter);
    void onQueryChanged(GlobalSearchQueryChangedEvent event, Emitter emitter);
    void onSuggestionsLoaded(SuggestionsLoaded event, Emitter emitter);
    void onQueryClear(GlobalSearchQueryClearEvent event, Emitter emitter);
    void onHistoryRemoved(GlobalSearchHistoryRemovedEvent event, Emitter emitter);
    void onQobuzFilterChanged(GlobalSearchQobuzFilterChanged event, Emitter emitter);
    void onQobuzFilterOptionsLoaded(QobuzFilterOptionsLoaded event, Emitter emitter);
    void onToastShown(GlobalSearchToastShownEvent event, Emitter emitter);

    QCoro::Task<bool> isIncluded(SearchService service);
    void dispatchSearch(SearchService service, const QString &query);
    void cancelSuggestions();
    QCoro::Task<> fetchSuggestions(QString text);
    QCoro::Task<> ensureQobuzFilters();
    QCoro::Task<> searchKind(SearchService service, QString query, ContentItemKind kind);
    QCoro::Task<> searchTidalMain(QString query);
    QCoro::Task<> searchTidalPlaylists(QString query);
    QCoro::Task<> searchQobuz(QString query, int generation);
    QCoro::Task<std::optional<ContentItem>> filledTopHit(
        SearchService service, std::optional<ContentItem> topHit);
    void emitLoaded(ServiceLoaded loaded);

    Inputs m_inputs;
    QString m_typed;
    bool m_qobuzFiltersRequested = false;
    // Raised by every submit and clear: an overtaken submit emits nothing.
    int m_submitGeneration = 0;
    // Raised by every Qobuz filter change: answers asked under an older one are dropped.
    int m_qobuzGeneration = 0;
    TimerHandle m_suggestionTimer;
    std::shared_ptr<CancelToken> m_suggestionToken;
};

} // namespace orvia
