// What changes a content list besides its loads: the user's sorts and deletes, what other
// screens announce, the artist pictures and a play.

#include "orvia_one/shared/content_list/content_all_bloc.h"

#include "core/detach.h"
#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "core/list_view_store.h"
#include "orvia_one/core/events/app_events.h"
#include "orvia_one/core/events/playlist_event_matching.h"
#include "orvia_one/shared/content_actions/favorite_ratings.h"
#include "orvia_one/shared/content_actions/favorite_star_rules.h"
#include "orvia_one/shared/content_list/content_list_reactions.h"
#include "orvia_one/shared/content_list/content_list_sorts.h"
#include "orvia_one/shared/content_list/content_page_rules.h"
#include "sources/cloud/orvia_linked_sections.h"
#include "sources/content_artist_image_fill.h"

#include <algorithm>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

ResultValue<bool> deleteFailure()
{
    return ResultValue<bool>::fromError(ErrorValue{.message = u"content_delete_failed"_s});
}

QSet<QString> keysOf(const QList<ContentItem> &items)
{
    QSet<QString> keys;
    for (const ContentItem &item : items)
        keys.insert(contentSelectionKey(item));
    return keys;
}

bool hasArtists(const QList<ContentItem> &items)
{
    return std::any_of(items.cbegin(), items.cend(), [](const ContentItem &item) {
        return item.kind == ContentItemKind::artist || item.kind == ContentItemKind::composer;
    });
}

// The star of `item` went to 0: every screen that shows it hears so, and so does the video
// service's favourite list.
void announceFavoriteRemoved(
    EventController *events, const ContentItem &item, const QString &mediaType, bool synced)
{
    if (!events)
        return;
    notifyContentFavoriteChanged(*events, item, mediaType, 0, synced);
    events->publish(ZiruzIruzFavoriteChangedEvent{});
}

// The answer of a delete; a delete that throws did not delete.
template<typename Argument>
QCoro::Task<bool> deletedOrFalse(
    std::function<QCoro::Task<bool>(Argument)> deleteThem, Argument argument)
{
    try {
        QCoro::Task<bool> deleting = deleteThem(std::move(argument));
        co_return co_await std::move(deleting);
    } catch (const std::exception &) {
        co_return false;
    }
}

// Reloads `bloc`, keeping its items shown, whenever an `Event` is announced.
template<typename Event>
EventSubscription refreshOn(EventController &events, ContentAllBloc *bloc)
{
    return events.subscribe<Event>(
        bloc, [bloc](const Event &) { bloc->add(ContentAllRefreshEvent{}); });
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// What the list offers

bool ContentAllBloc::isFavoriteSortable() const
{
    return takesFavoriteSortSuffix(m_inputs.source.viewAllKey());
}

bool ContentAllBloc::isMusicAlbumSortable() const
{
    const auto *fixed = m_inputs.source.as<ContentAllStatic>();
    return fixed && fixed->musicAlbumSort;
}

bool ContentAllBloc::isQobuzReleaseSortable() const
{
    return m_inputs.source.as<ContentAllViewAll>()
        && isQobuzReleasesViewAllPath(m_inputs.source.viewAllKey());
}

bool ContentAllBloc::isTidalMyCollectionSortable() const
{
    return m_inputs.source.as<ContentAllViewAll>()
        && TidalMyCollectionSort::isMyCollectionPath(m_inputs.source.viewAllKey());
}

bool ContentAllBloc::isFavoriteDeletable() const
{
    return m_inputs.rating && m_inputs.source.viewAllKey().startsWith(u"favorite_"_s);
}

bool ContentAllBloc::isMyPlaylistBulkDeletable() const
{
    return bool(m_inputs.deletePlaylistsBulk)
        && m_inputs.source.viewAllKey().startsWith(u"library_my_playlist"_s);
}

bool ContentAllBloc::isRecentDeletable() const
{
    return m_inputs.source.as<ContentAllViewAll>() && m_inputs.repository.as<RecentDeletable>()
        && OrviaLinkedSections::isDeletableRecentPath(m_inputs.source.viewAllKey());
}

QList<ContentItem> ContentAllBloc::staticItems() const
{
    const auto *fixed = m_inputs.source.as<ContentAllStatic>();
    if (!fixed)
        return {};
    if (!fixed->musicAlbumSort)
        return fixed->items;
    return sortMusicAlbumsByMode(fixed->items, musicAlbumSortModeAt(state().musicAlbumSortIndex));
}

// Sorts

void ContentAllBloc::changeFavoriteSort(const QString &suffix)
{
    if (!isFavoriteSortable() || suffix == state().favoriteSortSuffix)
        return;
    const std::optional<int> index = favoriteSortSavedIndex(suffix);
    // A home my-playlist list has an order of its own that later lists do not start from.
    if (index && m_inputs.listView && !isHomeMyPlaylistPath(m_inputs.source.viewAllKey()))
        detach(m_inputs.listView->setFavoriteSortIndex(*index), u"contentList.saveSort"_s);
    add(ContentAllFavoriteSortChanged{.suffix = suffix});
}

void ContentAllBloc::changeMusicAlbumSort(int index)
{
    if (!isMusicAlbumSortable() || index == state().musicAlbumSortIndex)
        return;
    if (m_inputs.listView)
        detach(m_inputs.listView->setMusicAlbumSortIndex(index), u"contentList.saveSort"_s);
    add(ContentAllMusicAlbumSortChanged{.index = index});
}

void ContentAllBloc::cycleQobuzReleaseSort()
{
    if (isQobuzReleaseSortable())
        changeQobuzReleaseSort((state().qobuzReleaseSortIndex + 1) % 2);
}

void ContentAllBloc::changeQobuzReleaseSort(int index)
{
    if (!isQobuzReleaseSortable() || index == state().qobuzReleaseSortIndex)
        return;
    if (m_inputs.listView)
        detach(m_inputs.listView->setQobuzReleaseSortIndex(index), u"contentList.saveSort"_s);
    add(ContentAllQobuzReleaseSortChanged{.index = index});
}

void ContentAllBloc::changeTidalMyCollectionSort(TidalMyCollectionFilter filter)
{
    if (!isTidalMyCollectionSortable())
        return;
    const TidalMyCollectionSortSlot slot
        = TidalMyCollectionSort::slotForPath(m_inputs.source.viewAllKey());
    const TidalMyCollectionFilter current = state().tidalMyCollectionFilter.value_or(
        m_inputs.listView ? m_inputs.listView->tidalMyCollectionFilter(slot)
                          : TidalMyCollectionFilter::initial(TidalMyCollectionSortSlot::Defaults));
    const TidalMyCollectionFilter chosen = TidalMyCollectionSort::normalize(filter);
    if (chosen.value == current.value && chosen.orderDirection == current.orderDirection)
        return;
    // Saved first: the Tidal source reads the saved order when it loads the page.
    if (m_inputs.listView)
        detach(m_inputs.listView->setTidalMyCollectionFilter(chosen), u"contentList.saveSort"_s);
    add(ContentAllTidalMySortChanged{.filter = chosen});
}

QCoro::Task<> ContentAllBloc::onFavoriteSortChanged(
    ContentAllFavoriteSortChanged event, Emitter emitter)
{
    bumpGeneration();
    clearLetterData();
    emitter(state().copyWith({.refreshing = true, .favoriteSortSuffix = event.suffix}));
    co_await reloadFirstPageForSort(emitter, true);
}

void ContentAllBloc::onMusicAlbumSortChanged(ContentAllMusicAlbumSortChanged event, Emitter emitter)
{
    const auto *fixed = m_inputs.source.as<ContentAllStatic>();
    if (!fixed)
        return;
    bumpGeneration();
    clearLetterData();
    emitter(state().copyWith(
        {.items = sortMusicAlbumsByMode(fixed->items, musicAlbumSortModeAt(event.index)),
            .musicAlbumSortIndex = event.index}));
}

QCoro::Task<> ContentAllBloc::onQobuzReleaseSortChanged(
    ContentAllQobuzReleaseSortChanged event, Emitter emitter)
{
    bumpGeneration();
    clearLetterData();
    emitter(state().copyWith({.refreshing = true, .qobuzReleaseSortIndex = event.index}));
    co_await reloadFirstPageForSort(emitter, false);
}

QCoro::Task<> ContentAllBloc::onTidalMySortChanged(
    ContentAllTidalMySortChanged event, Emitter emitter)
{
    bumpGeneration();
    clearLetterData();
    emitter(state().copyWith({.refreshing = true, .tidalMyCollectionFilter = event.filter}));
    co_await reloadFirstPageForSort(emitter, true);
}

QCoro::Task<> ContentAllBloc::reloadFirstPageForSort(Emitter emitter, bool fill)
{
    // The sort change raised the generation: a load more or refresh of the old order that is
    // still on its way is dropped, so this page is the one shown (and it ends their flags).
    const int generation = m_generation;
    const int limit = m_fetcher.pageLimitAt(0);
    try {
        const ContentAllPage page = co_await fetchPage(0, limit);
        if (isStale(emitter, generation))
            co_return;
        markPageRequested(0, page.items);
        QList<ContentItem> items = contentDeduplicated(page.items);
        const int held = int(items.size());
        const std::optional<int> total = contentPageReplaceTotal(page.total, held);
        const bool more = contentHasMorePage(page, false, 0, limit, held, held, total);
        ContentAllState next = state().copyWith({.status = ContentAllStatus::loaded,
            .items = items,
            .loadingMore = false,
            .refreshing = false,
            .hasReachedMax = !more,
            .offset = contentNextOffset(page, 0, m_fetcher.pageLimit()),
            .startOffset = 0,
            .loadingPrevious = false});
        // A count the page does not confirm is unknown, not the count of the old order.
        next.total = total;
        emitter(next);
        queueDeferredTotal(page.deferredTotal);
        if (fill)
            queueFillArtistImages(items);
    } catch (const std::exception &) {
        // The new choice stays shown over the old order; no message.
        if (!isStale(emitter, generation))
            emitter(state().copyWith({.loadingMore = false, .refreshing = false}));
    }
}

// Delete mode and selection

void ContentAllBloc::onDeleteModeToggled(ContentAllDeleteModeToggled, Emitter emitter)
{
    emitter(state().copyWith({.deleteMode = !state().deleteMode, .selectedIds = QSet<QString>()}));
}

void ContentAllBloc::onSelectionToggled(ContentAllSelectionToggled event, Emitter emitter)
{
    QSet<QString> selected = state().selectedIds;
    if (!selected.remove(event.key))
        selected.insert(event.key);
    emitter(state().copyWith({.selectedIds = selected}));
}

void ContentAllBloc::onSelectAllToggled(ContentAllSelectAllToggled, Emitter emitter)
{
    emitter(state().copyWith(
        {.selectedIds = state().allSelected() ? QSet<QString>() : keysOf(state().items)}));
}

QCoro::Task<> ContentAllBloc::onFavoriteItemDelete(
    ContentAllFavoriteItemDeleteEvent event, Emitter emitter)
{
    if (!isFavoriteDeletable() || state().deleting || !m_inputs.rating) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    emitter(state().copyWith({.deleting = true}));
    // Kept as locals: the removal and its announcements go on if the list closes meanwhile.
    const ContentItem item = event.item;
    const QString mediaType = ratingMediaTypeFor(item);
    const QString key = contentSelectionKey(item);
    FavoriteRatings *rating = m_inputs.rating;
    EventController *events = m_inputs.events;
    std::exception_ptr failure;
    bool synced = true;
    try {
        ContentRepository *repository
            = m_inputs.resolveRepository ? m_inputs.resolveRepository(mediaType) : nullptr;
        QCoro::Task<bool> removing = removeFavorite(item, mediaType, *rating, repository);
        synced = co_await std::move(removing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (!emitter.isDone())
            emitter(state().copyWith({.deleting = false}));
        safeComplete(event.reply, ResultValue<bool>::fromError(ErrorValue::fromException(failure)));
        co_return;
    }
    if (!emitter.isDone()) {
        QList<ContentItem> kept;
        for (const ContentItem &shown : state().items) {
            if (contentSelectionKey(shown) != key)
                kept.append(shown);
        }
        ContentAllState next = state().copyWith({.items = kept, .deleting = false});
        if (next.total && *next.total > 0)
            next.total = *next.total - 1;
        emitter(next);
    }
    // The favourite is gone on the server whether or not the list is still open: the other
    // screens must hear it.
    announceFavoriteRemoved(events, item, mediaType, synced);
    safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
}

QCoro::Task<> ContentAllBloc::onDeleteSelected(ContentAllDeleteSelectedEvent event, Emitter emitter)
{
    const auto *viewAll = m_inputs.source.as<ContentAllViewAll>();
    if (!viewAll || state().selectedIds.isEmpty()) {
        safeComplete(event.reply, deleteFailure());
        co_return;
    }
    const QSet<QString> selection = state().selectedIds;
    QList<ContentItem> selected;
    for (const ContentItem &item : state().items) {
        if (selection.contains(contentSelectionKey(item)))
            selected.append(item);
    }
    std::optional<QCoro::Task<bool>> deleting;
    if (viewAll->viewAll.path.startsWith(u"favorite_"_s))
        deleting.emplace(deleteSelectedFavorites(selected, emitter));
    else if (isMyPlaylistBulkDeletable())
        deleting.emplace(deleteSelectedPlaylists(selected, emitter));
    else if (auto *recents = m_inputs.repository.as<RecentDeletable>())
        deleting.emplace(deleteSelectedRecents(recents, selected, emitter));
    if (!deleting) {
        safeComplete(event.reply, deleteFailure());
        co_return;
    }
    const bool deleted = co_await std::move(*deleting);
    safeComplete(event.reply, deleted ? ResultValue<bool>::fromSuccess(true) : deleteFailure());
}

QCoro::Task<bool> ContentAllBloc::deleteSelectedFavorites(
    QList<ContentItem> selected, Emitter emitter)
{
    if (!m_inputs.rating)
        co_return false;
    emitter(state().copyWith({.deleting = true}));
    FavoriteRatings *rating = m_inputs.rating;
    const auto resolve = m_inputs.resolveRepository;
    EventController *events = m_inputs.events;
    QSet<QString> removed;
    for (const ContentItem &item : std::as_const(selected)) {
        const QString mediaType = ratingMediaTypeFor(item);
        try {
            ContentRepository *repository = resolve ? resolve(mediaType) : nullptr;
            QCoro::Task<bool> removing
                = applyFavoriteToggle(item, mediaType, 0, 1, *rating, repository);
            const bool synced = co_await std::move(removing);
            removed.insert(contentSelectionKey(item));
            if (events)
                notifyContentFavoriteChanged(*events, item, mediaType, 0, synced);
        } catch (const std::exception &) {
            // One favourite that cannot be removed does not stop the others.
        }
    }
    if (!removed.isEmpty() && events)
        events->publish(ZiruzIruzFavoriteChangedEvent{});
    if (!emitter.isDone()) {
        if (removed.isEmpty())
            emitter(state().copyWith({.deleting = false}));
        else
            removeItemsAndEmit(removed, emitter);
    }
    co_return !removed.isEmpty();
}

QCoro::Task<bool> ContentAllBloc::deleteSelectedPlaylists(
    QList<ContentItem> selected, Emitter emitter)
{
    if (!m_inputs.deletePlaylistsBulk || selected.isEmpty())
        co_return false;
    emitter(state().copyWith({.deleting = true}));
    const QSet<QString> keys = keysOf(selected);
    const auto deletePlaylists = m_inputs.deletePlaylistsBulk;
    EventController *events = m_inputs.events;
    // A refusal ("login_required" included) is a plain failure.
    QCoro::Task<bool> deleting = deletedOrFalse(deletePlaylists, std::move(selected));
    const bool deleted = co_await std::move(deleting);
    if (emitter.isDone())
        co_return deleted;
    if (!deleted) {
        emitter(state().copyWith({.deleting = false}));
        co_return false;
    }
    removeItemsAndEmit(keys, emitter);
    if (events)
        events->publish(HomeMyPlaylistRefreshRequestedEvent{});
    co_return true;
}

QCoro::Task<bool> ContentAllBloc::deleteSelectedRecents(
    RecentDeletable *recents, QList<ContentItem> selected, Emitter emitter)
{
    emitter(state().copyWith({.deleting = true}));
    // Every entry of the list is loaded and selected: the whole list of that kind goes. With
    // a part of it loaded (50 rows of 500), only the rows the user selected do: clearing the
    // list would take the server's whole history with them.
    const ContentAllState &now = state();
    const bool wholeListLoaded = !now.hasPrevious()
        && (now.hasReachedMax || (now.total && now.items.size() >= *now.total));
    const bool everything = now.allSelected() && wholeListLoaded;
    const ContentViewAll viewAll = m_inputs.source.as<ContentAllViewAll>()->viewAll;
    EventController *events = m_inputs.events;
    QStringList ids;
    for (const ContentItem &item : std::as_const(selected))
        ids.append(presentMemberText(item.raw, "id").value_or(item.id));
    const std::function<QCoro::Task<bool>(QStringList)> deleteRecents
        = [recents, viewAll, everything](QStringList recentIds) {
              return everything ? recents->deleteAllRecent(viewAll)
                                : recents->deleteRecent(viewAll, std::move(recentIds));
          };
    QCoro::Task<bool> deleting = deletedOrFalse(deleteRecents, std::move(ids));
    const bool deleted = co_await std::move(deleting);
    if (emitter.isDone())
        co_return deleted;
    if (!deleted) {
        emitter(state().copyWith({.deleting = false}));
        co_return false;
    }
    if (everything) {
        emitter(state().copyWith({.items = QList<ContentItem>(),
            .hasReachedMax = true,
            .offset = 0,
            .total = 0,
            .deleteMode = false,
            .selectedIds = QSet<QString>(),
            .deleting = false}));
    } else {
        removeItemsAndEmit(keysOf(selected), emitter);
    }
    if (events)
        events->publish(RecentModulesFetchedEvent{});
    co_return true;
}

void ContentAllBloc::removeItemsAndEmit(const QSet<QString> &keys, const Emitter &emitter)
{
    QList<ContentItem> kept;
    for (const ContentItem &item : state().items) {
        if (!keys.contains(contentSelectionKey(item)))
            kept.append(item);
    }
    ContentAllState next = state().copyWith(
        {.items = kept, .deleteMode = false, .selectedIds = QSet<QString>(), .deleting = false});
    if (next.total && *next.total > 0)
        next.total = std::max(*next.total - int(keys.size()), 0);
    emitter(next);
}

// What other screens change

void ContentAllBloc::subscribeToChanges()
{
    EventController &events = *m_inputs.events;
    const ContentListReactions reactions = contentListReactionsFor(m_inputs.source);
    const QString path = m_inputs.source.viewAllKey();
    if (reactions.favoriteChange) {
        m_subscriptions.push_back(events.subscribe<ContentFavoriteChangedEvent>(
            this, [this, path](const ContentFavoriteChangedEvent &event) {
                if (favoriteChangeMatchesList(path, event))
                    add(ContentAllRefreshEvent{});
            }));
    }
    if (reactions.homeRefresh)
        m_subscriptions.push_back(refreshOn<OrviaHomeRefreshRequestedEvent>(events, this));
    if (reactions.playlistDelete)
        m_subscriptions.push_back(refreshOn<HomeMyPlaylistRefreshRequestedEvent>(events, this));
    if (reactions.libraryFolders) {
        m_subscriptions.push_back(events.subscribe<LibraryFoldersChangedEvent>(
            this, [this](const LibraryFoldersChangedEvent &) {
                if (m_inputs.onLibraryFoldersChanged)
                    m_inputs.onLibraryFoldersChanged();
                add(ContentAllRefreshEvent{});
            }));
    }
    if (reactions.favoriteFolder)
        m_subscriptions.push_back(refreshOn<FavoriteFolderChangedEvent>(events, this));
    if (reactions.recentModules)
        m_subscriptions.push_back(refreshOn<RecentModulesFetchedEvent>(events, this));
    m_subscriptions.push_back(
        events.subscribe<PlaylistEditedEvent>(this, [this](const PlaylistEditedEvent &event) {
            const QList<ContentItem> &items = state().items;
            if (event.item
                && std::any_of(items.cbegin(), items.cend(),
                    [&event](const ContentItem &item) { return playlistEditMatches(item, event); }))
                add(ContentAllPlaylistEdited{.event = event});
        }));
    m_subscriptions.push_back(events.subscribe<PlaylistLikeChangedEvent>(
        this, [this](const PlaylistLikeChangedEvent &event) {
            const QList<ContentItem> &items = state().items;
            if (!isClosed()
                && std::any_of(items.cbegin(), items.cend(), [&event](const ContentItem &item) {
                       return playlistLikeMatches(item, event.playlistId);
                   }))
                add(ContentAllPlaylistLiked{.event = event});
        }));
}

void ContentAllBloc::onPlaylistEdited(ContentAllPlaylistEdited event, Emitter emitter)
{
    if (event.event.item)
        emitter(state().copyWith({.items = patchPlaylistEdit(state().items, event.event)}));
}

void ContentAllBloc::onPlaylistLiked(ContentAllPlaylistLiked event, Emitter emitter)
{
    if (const auto patched = patchPlaylistLike(state().items, event.event))
        emitter(state().copyWith({.items = *patched}));
}

// Artist pictures

void ContentAllBloc::queueFillArtistImages(const QList<ContentItem> &items)
{
    if (m_artistFill && hasArtists(items))
        add(ContentAllFillArtistImages{.items = items});
}

QList<ContentItem> ContentAllBloc::withImageOverrides(const QList<ContentItem> &items) const
{
    return m_artistFill ? m_artistFill->withImageOverrides(items) : items;
}

void ContentAllBloc::updateArtistFillPreferred(const QList<ContentItem> &items)
{
    if (!m_artistFill || !m_artistFill->setPreferred(items))
        return;
    if (!state().items.isEmpty())
        queueFillArtistImages(state().items);
}

QCoro::Task<> ContentAllBloc::onFillArtistImages(ContentAllFillArtistImages event, Emitter emitter)
{
    if (!m_artistFill)
        co_return;
    const int generation = m_generation;
    const ContentListArtistFill::Plan plan = m_artistFill->plan(event.items);
    if (!plan.stored.isEmpty()) {
        if (const auto merged = mergeFilledArtistImageItems(state().items, plan.stored))
            emitter(state().copyWith({.items = withImageOverrides(*merged)}));
    }
    if (plan.lookups.isEmpty())
        co_return;
    m_artistFill->markAttempted(plan.lookups);
    QList<ContentItem> filled;
    try {
        QCoro::Task<QList<ContentItem>> looking
            = m_inputs.artistImageFill->fillMissingArtistImages(m_inputs.repository, plan.lookups);
        filled = co_await std::move(looking);
    } catch (const std::exception &) {
        // The artists stay attempted: not asked again before the next reload.
        co_return;
    }
    // A reload or re-anchor since: these pictures belong to a list no longer shown.
    if (isStale(emitter, generation))
        co_return;
    if (const auto merged = mergeFilledArtistImageItems(state().items, filled))
        emitter(state().copyWith({.items = withImageOverrides(*merged)}));
}

// Playing

QCoro::Task<ResultValue<bool>> ContentAllBloc::play(ContentItem item, QueuePlayMode mode)
{
    const Completer<ResultValue<bool>> reply;
    add(ContentAllPlayRequested{
        .item = std::move(item), .shuffle = false, .mode = mode, .reply = reply});
    return reply.future();
}

QCoro::Task<> ContentAllBloc::onPlayRequested(ContentAllPlayRequested event, Emitter)
{
    try {
        // Shuffle stays off whatever the event says: the list plays the item as it is.
        QCoro::Task<> playing = m_inputs.repository.play(event.item, event.mode, false);
        co_await std::move(playing);
        safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
    } catch (...) {
        safeComplete(event.reply,
            ResultValue<bool>::fromError(ErrorValue::fromException(std::current_exception())));
    }
}

} // namespace orvia
