#pragma once

#include "core/bloc.h"
#include "core/clock.h"
#include "orvia_one/features/search/bloc/global_search_sources.h"
#include "orvia_one/features/search/bloc/global_search_state.h"
#include "sources/content_repository.h"

#include <QObject>

#include <functional>
#include <memory>

namespace orvia {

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
    using Preview = GlobalSearchPreview;

    struct Inputs
    {
        // Must outlive the holder.
        GlobalSearchSources &sources;
        // Must outlive the holder; null: only the streamer's library, Kugou's region allowed.
        const SearchAvailability *availability = nullptr;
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
    // Searches `service` again for the current query (a failed tab's Retry): its result goes
    // back to loading and its kinds are asked anew.
    void retry(SearchService service);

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
        // The pages' kinds failed (their pages are empty for that reason).
        bool failed = false;
    };
    struct ServiceRetried
    {
        SearchService service = SearchService::music;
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
    void onServiceRetried(ServiceRetried event, Emitter emitter);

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
