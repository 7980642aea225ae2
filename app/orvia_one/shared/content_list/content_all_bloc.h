#pragma once

#include "core/bloc.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/shared/content_list/content_all_edits.h"
#include "orvia_one/shared/content_list/content_all_events.h"
#include "orvia_one/shared/content_list/content_all_letter_seek.h"
#include "orvia_one/shared/content_list/content_all_list_model.h"
#include "orvia_one/shared/content_list/content_all_paging.h"
#include "orvia_one/shared/content_list/content_all_sorting.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/content_list/content_all_state.h"
#include "orvia_one/shared/content_list/content_list_artist_fill.h"
#include "orvia_one/shared/content_list/content_page_fetcher.h"
#include "orvia_one/shared/content_list/one_request_gate.h"
#include "ui_kit/qml_call.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvia {

class ArtistImageOverrideStore;
class BusyController;
class ContentArtistImageFill;
class EventController;
class FavoriteRatings;
class ListViewStore;
class CloudMemberLists;
class ContentSourceLookup;
class PlaylistBulkDeletion;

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
// A list offers at most one sort, by its source (favourite, album, Qobuz release or Tidal My
// Collection order). A change saves the choice, raises the generation and reloads the first
// page (the album order sorts at once), so no page of the old order is shown afterwards.
// Favourite lists delete one favourite at a time; library playlists and recent lists delete
// a selection. The list follows what other screens change (favourites, playlist likes and
// edits, deletions, folders, recent plays) by reloading or patching its rows, and fills the
// pictures of artists that came without one, at most once per artist and generation.
//
// `model` shows the items as rows, updated by inserts, removes and dataChanged, never a reset.
//
// The holder keeps the loads' common steps (the generation, the gate, page fetches in the held
// order, the follow-ups of a page shown) and hands the events of its parts to them: the paging
// (ContentAllPaging), the letter seek and gap fill (ContentAllLetterSeek), the sorts
// (ContentAllSorting) and the deletes (ContentAllEdits).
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
    Q_PROPERTY(orvia::ContentAllListModel *model READ model CONSTANT)
    Q_PROPERTY(bool deleteMode READ isDeleteMode NOTIFY stateChanged)
    Q_PROPERTY(bool deleting READ isDeleting NOTIFY stateChanged)
    Q_PROPERTY(bool allSelected READ isAllSelected NOTIFY stateChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY stateChanged)
    Q_PROPERTY(bool favoriteSortable READ isFavoriteSortable CONSTANT)
    Q_PROPERTY(bool musicAlbumSortable READ isMusicAlbumSortable CONSTANT)
    Q_PROPERTY(bool qobuzReleaseSortable READ isQobuzReleaseSortable CONSTANT)
    Q_PROPERTY(bool tidalMyCollectionSortable READ isTidalMyCollectionSortable CONSTANT)
    Q_PROPERTY(bool favoriteDeletable READ isFavoriteDeletable CONSTANT)
    Q_PROPERTY(bool myPlaylistBulkDeletable READ isMyPlaylistBulkDeletable CONSTANT)
    Q_PROPERTY(bool recentDeletable READ isRecentDeletable CONSTANT)

public:
    struct Inputs
    {
        // The list's source (a content source); must outlive the holder.
        ContentRepository &repository;
        ContentAllSource source;
        // Which of the loaded items the list shows and counts (paging still counts them all);
        // empty: every item.
        std::function<bool(const ContentItem &)> shows = {};
        // The provider id of `repository` as the screens compare it ("MUSIC", "tidal" …);
        // empty: the repository's own.
        QString providerId = {};
        // Device changes; null: none followed.
        EventController *events = nullptr;
        // The saved sort choices; null: the defaults.
        const ListViewStore *listView = nullptr;
        // The app-wide cloud home, for cloud lists opened from another source; may be null.
        CloudMemberLists *homeFallback = nullptr;
        // First pages shared with other lists; null: only this list's own loads share.
        std::shared_ptr<ContentFirstPages> firstPages = {};
        // Runs on a change of streamer before the list reloads (emptying caches of the old
        // streamer's lists); may be empty.
        std::function<void()> onDeviceChanged = {};
        // The busy indicator of blocToLoadMore and of a bulk delete; null: none shown.
        BusyController *busy = nullptr;
        // The member's stars, through which favourites are removed; null: the list deletes
        // no favourites.
        FavoriteRatings *rating = nullptr;
        // The content sources of the media types, whose own favourites go with the stars;
        // null: only the stars are removed.
        const ContentSourceLookup *favoriteSources = nullptr;
        // Deletes cloud playlists in one request; null: library playlists are not deletable.
        PlaylistBulkDeletion *playlistDeletion = nullptr;
        // The program's artist pictures and their look-up; both must be given for the list to
        // fill artist pictures, and must outlive it.
        ArtistImageOverrideStore *artistImages = nullptr;
        const ContentArtistImageFill *artistImageFill = nullptr;
        // Empties the cache of the member's library folders before a folder list reloads
        // because the folders changed; may be empty.
        std::function<void()> onLibraryFoldersChanged = {};
    };

    explicit ContentAllBloc(Inputs inputs, QObject *parent = nullptr);
    ~ContentAllBloc() override;

    // Ends the device-change and event-bus subscriptions, then the holder.
    void close() override;

    [[nodiscard]] static ContentAllState initialState(
        const ContentAllSource &source, const ListViewStore *listView, int pageLimit);
    // The selection key of an item (the list's de-duplication key).
    [[nodiscard]] static QString selectionKey(const ContentItem &item)
    {
        return contentSelectionKey(item);
    }

    // The gap request a fill event with these values would make, or none; the letter grid asks
    // first and sends the event only when there is one.
    [[nodiscard]] std::optional<ContentGapRequest> gapRequestFor(
        int firstVisible, int lastVisible, bool scrollingUp)
    {
        return m_letters.gapRequestFor(firstVisible, lastVisible, scrollingUp);
    }
    // The list is searched on the client: the screen filters the items by the query.
    [[nodiscard]] bool usesClientSearch() const;
    [[nodiscard]] const ContentPageFetcher &fetcher() const { return m_fetcher; }
    [[nodiscard]] int listFetchGeneration() const { return m_generation; }
    [[nodiscard]] const RequestedIdxRanges &requestedRanges() const
    {
        return m_letters.requestedRanges();
    }

    [[nodiscard]] bool isLoading() const { return state().status == ContentAllStatus::loading; }
    [[nodiscard]] bool isLoaded() const { return state().status == ContentAllStatus::loaded; }
    [[nodiscard]] bool isFailed() const { return state().status == ContentAllStatus::error; }
    [[nodiscard]] bool isLoadingMore() const { return state().loadingMore; }
    [[nodiscard]] bool isLoadingPrevious() const { return state().loadingPrevious; }
    [[nodiscard]] bool isRefreshing() const { return state().refreshing; }
    [[nodiscard]] bool hasReachedMax() const { return state().hasReachedMax; }
    [[nodiscard]] bool hasPrevious() const { return state().hasPrevious(); }
    [[nodiscard]] int total() const { return state().total.value_or(-1); }
    [[nodiscard]] int count() const { return int(shownItems().size()); }
    [[nodiscard]] QString query() const { return state().query; }
    [[nodiscard]] QString toastMessage() const { return state().toastMessage.value_or(QString()); }
    [[nodiscard]] QString providerId() const { return m_providerId; }
    [[nodiscard]] ContentAllListModel *model() { return &m_model; }
    // Counts the states whose items were not the ones before: equal counts, the same items. A
    // reader that must know whether the items changed keeps this rather than a share of the
    // list, which would make the next page copy the whole list.
    [[nodiscard]] quint64 itemsVersion() const { return m_itemsVersion; }
    [[nodiscard]] const ContentAllSource &source() const { return m_inputs.source; }
    [[nodiscard]] ContentRepository &repository() const { return m_inputs.repository; }
    [[nodiscard]] bool isDeleteMode() const { return state().deleteMode; }
    [[nodiscard]] bool isDeleting() const { return state().deleting; }
    [[nodiscard]] bool isAllSelected() const { return state().allSelected(); }
    [[nodiscard]] int selectedCount() const { return int(state().selectedIds.size()); }

    // Which sort the source offers; the path tests are false for lists other than view-alls.
    // Favourite: favourite, library-folder, library-playlist and home my-playlist lists.
    [[nodiscard]] bool isFavoriteSortable() const { return m_sorting.isFavoriteSortable(); }
    // A fixed list of library albums shown in the user's album order.
    [[nodiscard]] bool isMusicAlbumSortable() const { return m_sorting.isMusicAlbumSortable(); }
    [[nodiscard]] bool isQobuzReleaseSortable() const { return m_sorting.isQobuzReleaseSortable(); }
    [[nodiscard]] bool isTidalMyCollectionSortable() const
    {
        return m_sorting.isTidalMyCollectionSortable();
    }

    // Which deletes the list offers: favourites one at a time (with the member's stars), library
    // playlists (with the bulk delete) and recent lists (with a source that deletes them) as a
    // selection.
    [[nodiscard]] bool isFavoriteDeletable() const { return m_edits.isFavoriteDeletable(); }
    [[nodiscard]] bool isMyPlaylistBulkDeletable() const
    {
        return m_edits.isMyPlaylistBulkDeletable();
    }
    [[nodiscard]] bool isRecentDeletable() const { return m_edits.isRecentDeletable(); }

    // Sorts. Each does nothing when the list does not offer it or the choice is the one held;
    // otherwise it saves the choice (not waited for; a home my-playlist list saves no favourite
    // order, and a suffix outside the six is applied but not saved) and reloads or re-sorts.
    void changeFavoriteSort(const QString &suffix) { m_sorting.changeFavoriteSort(suffix); }
    void changeMusicAlbumSort(int index) { m_sorting.changeMusicAlbumSort(index); }
    // To the other Qobuz release order.
    void cycleQobuzReleaseSort() { m_sorting.cycleQobuzReleaseSort(); }
    void changeQobuzReleaseSort(int index) { m_sorting.changeQobuzReleaseSort(index); }
    // `filter` is first made one of its slot's options.
    void changeTidalMyCollectionSort(TidalMyCollectionFilter filter)
    {
        m_sorting.changeTidalMyCollectionSort(filter);
    }
    // The items on screen; when the set of their artists differs from the last one, the
    // artists of the whole list not tried yet are looked up.
    void updateArtistFillPreferred(const QList<ContentItem> &items);

    // Removes one favourite at once: true when removed, the failure, or empty when the list
    // does not delete favourites or a delete runs. The favourite announcements go out also
    // when the list was closed meanwhile.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> deleteFavoriteItem(ContentItem item);
    // Deletes the selection under the busy indicator: true, or the error
    // "content_delete_failed".
    [[nodiscard]] QCoro::Task<ResultValue<bool>> deleteSelected();
    // Plays `item` through the list's source with shuffle off: true or the failure.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> play(ContentItem item, QueuePlayMode mode);

    // The screen helpers. fetch: with `initial` the list first shows the empty loading state.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> fetch(bool initial = false);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> refresh();
    // True when a page load ran, empty when there was nothing to load.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> loadMore();
    // Every missing page, then the whole list; `progress` hears the count held and the total
    // as pages arrive.
    [[nodiscard]] QCoro::Task<ContentItemList> loadRemaining(
        std::function<void(int, std::optional<int>)> progress = {});
    // The list position to scroll to, none when no seek was done.
    [[nodiscard]] QCoro::Task<std::optional<int>> seekLetter(QString letter, int columns = 1);

    Q_INVOKABLE QCoro::QmlTask blocToFetch(bool initial = false);
    Q_INVOKABLE orvia::QmlCall blocToRefresh();
    // Answers whether a page load ran.
    Q_INVOKABLE QCoro::QmlTask blocToLoadMore();
    Q_INVOKABLE void blocToLoadPrevious(int columns);
    // Answers the list position to scroll to, -1 when no seek was done.
    Q_INVOKABLE orvia::QmlCall blocToSeekLetter(const QString &letter, int columns);
    Q_INVOKABLE void blocToFillGap(int firstVisible, int lastVisible, bool scrollingUp);
    Q_INVOKABLE void blocToSearch(const QString &query);
    Q_INVOKABLE void blocToToastShown();
    Q_INVOKABLE void blocToChangeFavoriteSort(const QString &suffix);
    Q_INVOKABLE void blocToToggleDeleteMode();
    Q_INVOKABLE void blocToToggleSelection(const QString &key);
    Q_INVOKABLE void blocToToggleSelectAll();
    // Answers an empty key: the list itself shows the outcome of a bulk delete.
    Q_INVOKABLE QCoro::QmlTask blocToDeleteSelected();

protected:
    void onStateChanged(const ContentAllState &previous) override;

private:
    // The parts reach the steps they share with the holder (below) and its inputs.
    friend class ContentAllEdits;
    friend class ContentAllLetterSeek;
    friend class ContentAllPaging;
    friend class ContentAllSorting;

    // The items the list shows: all loaded ones, or those `Inputs::shows` lets through.
    [[nodiscard]] ContentItemList shownItems() const;

    // The current state's items, moved out for a next state that appends to them, so that a
    // page costs its own items and not a copy of every held one. The caller hands that next
    // state to emitAppended() at once, before anything else reads the state (a copy when
    // `emitter` is done, as its state would be dropped).
    [[nodiscard]] ContentItemList takeItemsToAppend(const Emitter &emitter);
    // The selection keys of the current state's items: built once, then grown by the pages
    // that emitAppended() hands over; any other change of the items starts them afresh.
    [[nodiscard]] ContentKeySet &heldKeys();
    // Emits `next`, whose items are the current ones (`from` of them) with more after them, or
    // new ones when `from` is -1; `keys` are their selection keys (none: unknown).
    void emitAppended(const Emitter &emitter, ContentAllState next, qsizetype from,
        std::optional<ContentKeySet> keys);
    // Emits `next`, whose items are the current ones with new ones at the rising positions
    // `inserted` among them; `keys` are their selection keys.
    void emitInserted(const Emitter &emitter, ContentAllState next, QList<qsizetype> inserted,
        ContentKeySet keys);
    // Emits `next` with what m_appending tells its state change.
    void emitGrown(const Emitter &emitter, ContentAllState next);

    Q_DISABLE_COPY_MOVE(ContentAllBloc)

    QCoro::Task<> onFetch(ContentAllFetchEvent event, Emitter emitter);
    QCoro::Task<> onRefresh(ContentAllRefreshEvent event, Emitter emitter);
    void onLoading(ContentAllLoadingEvent event, Emitter emitter);
    void onToastShown(ContentAllToastShownEvent event, Emitter emitter);
    void onDeferredTotal(ContentAllDeferredTotalResolved event, Emitter emitter);
    QCoro::Task<> onPlayRequested(ContentAllPlayRequested event, Emitter emitter);
    void onPlaylistEdited(ContentAllPlaylistEdited event, Emitter emitter);
    void onPlaylistLiked(ContentAllPlaylistLiked event, Emitter emitter);
    QCoro::Task<> onFillArtistImages(ContentAllFillArtistImages event, Emitter emitter);

    void subscribeToChanges();
    // Queues the artist fill for `items` when the list fills artist pictures.
    void queueFillArtistImages(const ContentItemList &items);
    [[nodiscard]] QList<ContentItem> withImageOverrides(const QList<ContentItem> &items) const;
    static QCoro::Task<ContentItemList> finishLoadRemaining(QPointer<ContentAllBloc> self,
        QCoro::Task<ContentItemList> answer, std::function<void(int, std::optional<int>)> progress,
        QMetaObject::Connection watch);

    [[nodiscard]] QCoro::Task<ContentAllPage> fetchPage(int offset, int limit) const;
    [[nodiscard]] ContentListSorts sorts() const;
    [[nodiscard]] ContentAllState resetState() const;
    [[nodiscard]] std::optional<int> displayTotalForPage(std::optional<int> total) const;
    [[nodiscard]] bool isStale(const Emitter &emitter, int generation) const;
    // Every reload and re-anchor: older answers are dropped and the artist fill starts afresh.
    void bumpGeneration();
    void queueDeferredTotal(std::optional<Completer<std::optional<int>>> total);
    static QCoro::Task<> awaitDeferredTotal(
        QPointer<ContentAllBloc> self, Completer<std::optional<int>> total, int generation);
    static QCoro::Task<> deviceChanged(QPointer<ContentAllBloc> self);

    Inputs m_inputs;
    ContentPageFetcher m_fetcher;
    QString m_providerId;
    int m_generation = 0;
    bool m_deviceChanged = false;
    OneRequestGate m_gate;
    ContentAllLetterSeek m_letters;
    ContentAllPaging m_paging;
    ContentAllSorting m_sorting;
    ContentAllEdits m_edits;
    DeviceRefreshSubscription m_deviceSubscription;
    std::vector<EventSubscription> m_subscriptions;
    std::optional<ContentListArtistFill> m_artistFill;
    ContentAllListModel m_model;
    // See heldKeys(); empty when unknown.
    std::optional<ContentKeySet> m_heldKeys;
    // What emitAppended() tells the state change it makes.
    struct Appending
    {
        qsizetype from = 0;
        std::optional<ContentKeySet> keys = {};
        // Where the new items went among the held ones; none: they follow them (`from`).
        std::optional<QList<qsizetype>> inserted = {};
    };
    std::optional<Appending> m_appending;
    quint64 m_itemsVersion = 0;
};

} // namespace orvia
