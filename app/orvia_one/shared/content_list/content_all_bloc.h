#pragma once

#include "core/bloc.h"
#include "orvia_one/core/events/refresh_hooks.h"
#include "orvia_one/shared/content_list/content_all_events.h"
#include "orvia_one/shared/content_list/content_all_list_model.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/content_list/content_all_state.h"
#include "orvia_one/shared/content_list/content_letter_gaps.h"
#include "orvia_one/shared/content_list/content_page_fetcher.h"
#include "orvia_one/shared/content_list/one_request_gate.h"

#include <QCoroQmlTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class BusyController;
class EventController;
class ListViewStore;
class OrviaHomeInterceptor;

// The state of one content list: any view-all list of any source (a service's section, a
// library tab, search results, the entries of one album or playlist, a month of listening
// history) as one paged list. Paged sources grow page by page at the end (load more, load
// remaining) and, when opened in the middle, at the start (load previous); the streamer
// library's long lists are also sparse: a letter seek shows the letter's items at once and the
// gaps around them are filled as the user scrolls near them.
//
// Every load remembers the list fetch generation; fetch, refresh and letter seek raise it, so
// an answer of an older load is dropped. Load more, load remaining, letter seek and gap fill
// run one at a time under the one-request gate: a seek waits for it, a gap fill is dropped
// while it is held. A change of streamer reloads the list from empty, dropping pages of the
// old streamer still on their way.
//
// `model` shows the items as rows, updated by inserts, removes and dataChanged, never a reset.
class ContentAllBloc : public ORVIA_BLOC(ContentAllState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made for a list screen from its route")

    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ isFailed NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ isLoadingMore NOTIFY stateChanged)
    Q_PROPERTY(bool loadingPrevious READ isLoadingPrevious NOTIFY stateChanged)
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY stateChanged)
    Q_PROPERTY(bool hasReachedMax READ hasReachedMax NOTIFY stateChanged)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY stateChanged)
    // -1 while unknown.
    Q_PROPERTY(int total READ total NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
    Q_PROPERTY(QString query READ query NOTIFY stateChanged)
    Q_PROPERTY(QString toastMessage READ toastMessage NOTIFY stateChanged)
    Q_PROPERTY(QString providerId READ providerId CONSTANT)
    Q_PROPERTY(ContentAllListModel *model READ model CONSTANT)

public:
    struct Inputs
    {
        // The list's source (a content interceptor); must outlive the holder.
        ContentRepository &repository;
        ContentAllSource source;
        // The provider id of `repository` as the screens compare it ("MUSIC", "tidal" …);
        // empty: the repository's own.
        QString providerId = {};
        // Device changes; null: none followed.
        EventController *events = nullptr;
        // The saved sort choices; null: the defaults.
        const ListViewStore *listView = nullptr;
        // The app-wide cloud home, for cloud lists opened from another source; may be null.
        OrviaHomeInterceptor *homeFallback = nullptr;
        // First pages shared with other lists; null: only this list's own loads share.
        std::shared_ptr<ContentFirstPages> firstPages = {};
        // Runs on a change of streamer before the list reloads (emptying caches of the old
        // streamer's lists); may be empty.
        std::function<void()> onDeviceChanged = {};
        // The busy indicator of blocToLoadMore; null: none shown.
        BusyController *busy = nullptr;
    };

    explicit ContentAllBloc(Inputs inputs, QObject *parent = nullptr);
    ~ContentAllBloc() override;

    // Ends the device-change subscription, then the holder.
    void close() override;

    [[nodiscard]] static ContentAllState initialState(
        const ContentAllSource &source, const ListViewStore *listView, int pageLimit);

    // The gap request a fill event with these values would make, or none; the letter grid asks
    // first and sends the event only when there is one.
    [[nodiscard]] std::optional<ContentGapRequest> gapRequestFor(
        int firstVisible, int lastVisible, bool scrollingUp);
    // The list is searched on the client: the screen filters the items by the query.
    [[nodiscard]] bool usesClientSearch() const;
    [[nodiscard]] const ContentPageFetcher &fetcher() const { return m_fetcher; }
    [[nodiscard]] int listFetchGeneration() const { return m_generation; }
    [[nodiscard]] const RequestedIdxRanges &requestedRanges() const { return m_requested; }

    [[nodiscard]] bool isLoading() const { return state().status == ContentAllStatus::loading; }
    [[nodiscard]] bool isLoaded() const { return state().status == ContentAllStatus::loaded; }
    [[nodiscard]] bool isFailed() const { return state().status == ContentAllStatus::error; }
    [[nodiscard]] bool isLoadingMore() const { return state().loadingMore; }
    [[nodiscard]] bool isLoadingPrevious() const { return state().loadingPrevious; }
    [[nodiscard]] bool isRefreshing() const { return state().refreshing; }
    [[nodiscard]] bool hasReachedMax() const { return state().hasReachedMax; }
    [[nodiscard]] bool hasPrevious() const { return state().hasPrevious(); }
    [[nodiscard]] int total() const { return state().total.value_or(-1); }
    [[nodiscard]] int count() const { return int(state().items.size()); }
    [[nodiscard]] QString query() const { return state().query; }
    [[nodiscard]] QString toastMessage() const { return state().toastMessage.value_or(QString()); }
    [[nodiscard]] QString providerId() const { return m_providerId; }
    [[nodiscard]] ContentAllListModel *model() { return &m_model; }

    // The screen helpers. fetch: with `initial` the list first shows the empty loading state.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> fetch(bool initial = false);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> refresh();
    // True when a page load ran, empty when there was nothing to load.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> loadMore();
    // Every missing page, then the whole list; `progress` hears the count held and the total
    // as pages arrive.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> loadRemaining(
        std::function<void(int, std::optional<int>)> progress = {});
    // The list position to scroll to, none when no seek was done.
    [[nodiscard]] QCoro::Task<std::optional<int>> seekLetter(QString letter, int columns = 1);

    Q_INVOKABLE QCoro::QmlTask blocToFetch(bool initial = false);
    Q_INVOKABLE QCoro::QmlTask blocToRefresh();
    // Answers whether a page load ran.
    Q_INVOKABLE QCoro::QmlTask blocToLoadMore();
    Q_INVOKABLE void blocToLoadPrevious(int columns);
    // Answers the list position to scroll to, -1 when no seek was done.
    Q_INVOKABLE QCoro::QmlTask blocToSeekLetter(const QString &letter, int columns);
    Q_INVOKABLE void blocToFillGap(int firstVisible, int lastVisible, bool scrollingUp);
    Q_INVOKABLE void blocToSearch(const QString &query);
    Q_INVOKABLE void blocToToastShown();

protected:
    void onStateChanged(const ContentAllState &previous) override;

private:
    Q_DISABLE_COPY_MOVE(ContentAllBloc)

    QCoro::Task<> onFetch(ContentAllFetchEvent event, Emitter emitter);
    QCoro::Task<> onRefresh(ContentAllRefreshEvent event, Emitter emitter);
    QCoro::Task<> onLoadMore(ContentAllLoadMoreEvent event, Emitter emitter);
    QCoro::Task<> onLoadRemaining(ContentAllLoadRemainingEvent event, Emitter emitter);
    QCoro::Task<> onLoadPrevious(ContentAllLoadPreviousEvent event, Emitter emitter);
    QCoro::Task<> onSearchQuery(ContentAllSearchQueryChanged event, Emitter emitter);
    QCoro::Task<> onSeekLetter(ContentAllSeekLetterEvent event, Emitter emitter);
    QCoro::Task<> onFillGap(ContentAllFillGapEvent event, Emitter emitter);
    void onLoading(ContentAllLoadingEvent event, Emitter emitter);
    void onToastShown(ContentAllToastShownEvent event, Emitter emitter);
    void onDeferredTotal(ContentAllDeferredTotalResolved event, Emitter emitter);

    // The page at the window's end (or the first page when `initial`) merged into the list.
    QCoro::Task<> mapLoadPageToState(bool initial, Emitter emitter);
    // The window reloaded from index 0 as far as it reached, replacing the items in one step.
    QCoro::Task<> refreshPageToState(Emitter emitter);
    // A one-shot source loaded whole; `stale` drops an answer of an older load.
    QCoro::Task<> loadOnce(Emitter emitter, bool refresh);
    QCoro::Task<QList<ContentItem>> loadOnceItems();
    QCoro::Task<std::optional<int>> seekToLetter(QString letter, Emitter emitter);
    QCoro::Task<std::optional<int>> seekToStart(int generation, Emitter emitter);
    static QCoro::Task<QList<ContentItem>> finishLoadRemaining(QPointer<ContentAllBloc> self,
        QCoro::Task<QList<ContentItem>> answer,
        std::function<void(int, std::optional<int>)> progress, QMetaObject::Connection watch);

    [[nodiscard]] QCoro::Task<ContentAllPage> fetchPage(int offset, int limit) const;
    [[nodiscard]] ContentListSorts sorts() const;
    [[nodiscard]] ContentAllState resetState() const;
    [[nodiscard]] QList<ContentItem> preparedSeeds() const;
    [[nodiscard]] std::optional<int> displayTotalForPage(std::optional<int> total) const;
    [[nodiscard]] bool isStale(const Emitter &emitter, int generation) const;
    void endStaleSeek(const Emitter &emitter);
    void bumpGeneration() { ++m_generation; }
    void clearLetterData();
    void markRequested(qint64 start, qint64 end);
    void markPageRequested(qint64 offset, const QList<ContentItem> &items);
    [[nodiscard]] const QList<ContentLetterGap> &pendingGaps();
    void queueDeferredTotal(std::optional<Completer<std::optional<int>>> total);
    static QCoro::Task<> awaitDeferredTotal(
        QPointer<ContentAllBloc> self, Completer<std::optional<int>> total, int generation);
    static QCoro::Task<> deviceChanged(QPointer<ContentAllBloc> self);

    Inputs m_inputs;
    ContentPageFetcher m_fetcher;
    QString m_providerId;
    int m_generation = 0;
    bool m_deviceChanged = false;
    QHash<QString, qint64> m_letterAnchors;
    RequestedIdxRanges m_requested;
    std::optional<QList<ContentLetterGap>> m_pendingGaps;
    QList<ContentItem> m_pendingGapsFor;
    OneRequestGate m_gate;
    DeviceRefreshSubscription m_deviceSubscription;
    ContentAllListModel m_model;
};

} // namespace orvia
