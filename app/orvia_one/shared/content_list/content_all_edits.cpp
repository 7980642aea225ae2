// Delete mode, the selection and the deletes of a content list.

#include "orvia_one/shared/content_list/content_all_edits.h"

#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/content_actions/favorite_ratings.h"
#include "orvia_one/shared/content_actions/favorite_star_rules.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/content_list/content_list_support.h"
#include "sources/cloud/orvia_linked_sections.h"

#include <algorithm>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The single answer for every bulk delete that is refused or fails, so the caller cannot tell the
// reasons apart.
ResultValue<bool> deleteFailure()
{
    return ResultValue<bool>::fromError(ErrorValue{.message = u"content_delete_failed"_s});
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
    // The call itself is inside the try as well, so a delete that throws before its first wait
    // also answers false.
    try {
        QCoro::Task<bool> deleting = deleteThem(std::move(argument));
        co_return co_await std::move(deleting);
    } catch (const std::exception &) {
        co_return false;
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool ContentAllEdits::isFavoriteDeletable() const
{
    // Without the member's stars there is nothing to remove a favourite through, so the path alone
    // is not enough.
    return m_list.m_inputs.rating && m_list.source().viewAllKey().startsWith(u"favorite_"_s);
}

bool ContentAllEdits::isMyPlaylistBulkDeletable() const
{
    return bool(m_list.m_inputs.playlistDeletion)
        && m_list.source().viewAllKey().startsWith(u"library_my_playlist"_s);
}

bool ContentAllEdits::isRecentDeletable() const
{
    // All three must hold: the source is a view-all, its repository can delete recent entries, and
    // the path is one whose entries may be deleted.
    return m_list.source().as<ContentAllViewAll>() && m_list.repository().as<RecentDeletable>()
        && OrviaLinkedSections::isDeletableRecentPath(m_list.source().viewAllKey());
}

void ContentAllEdits::onDeleteModeToggled(ContentAllDeleteModeToggled, Emitter emitter)
{
    // The selection is emptied on entering and on leaving, so choices from an earlier round never
    // reach a later delete.
    emitter(m_list.state().copyWith(
        {.deleteMode = !m_list.state().deleteMode, .selectedIds = QSet<QString>()}));
}

void ContentAllEdits::onSelectionToggled(ContentAllSelectionToggled event, Emitter emitter)
{
    QSet<QString> selected = m_list.state().selectedIds;
    // QSet::remove() answers whether the key was there, so this one call both tests and unselects;
    // a key that was not selected is added.
    if (!selected.remove(event.key))
        selected.insert(event.key);
    emitter(m_list.state().copyWith({.selectedIds = selected}));
}

void ContentAllEdits::onSelectAllToggled(ContentAllSelectAllToggled, Emitter emitter)
{
    // Selects the items held so far, not those still on the server: with 50 of 500 loaded, 50 keys
    // are chosen. The next toggle empties the selection again.
    emitter(m_list.state().copyWith({.selectedIds = m_list.state().allSelected()
            ? QSet<QString>()
            : contentSelectionKeys(m_list.state().items)}));
}

// Removes one favourite: mark the list as deleting, wait for the removal, drop the row, announce
// it, then reply. Every way out completes the reply, as deleteFavoriteItem() waits for it.
QCoro::Task<> ContentAllEdits::onFavoriteItemDelete(
    ContentAllFavoriteItemDeleteEvent event, Emitter emitter)
{
    // The empty result means that nothing was tried, which the caller can tell from a failure.
    if (!isFavoriteDeletable() || m_list.state().deleting || !m_list.m_inputs.rating) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    // Emitted before the first wait, so that a second delete event handled meanwhile is turned
    // away by the check above.
    emitter(m_list.state().copyWith({.deleting = true}));
    // Kept as locals: the removal and its announcements go on if the list closes meanwhile.
    const ContentItem item = event.item;
    const QString mediaType = ratingMediaTypeFor(item);
    const QString key = contentSelectionKey(item);
    FavoriteRatings *rating = m_list.m_inputs.rating;
    EventController *events = m_list.m_inputs.events;
    std::exception_ptr failure;
    // Only the answer of removeFavorite() changes this; it is passed on to the other screens with
    // the announcement.
    bool synced = true;
    try {
        ContentRepository *repository = m_list.m_inputs.favoriteSources
            ? m_list.m_inputs.favoriteSources->repositoryFor(mediaType)
            : nullptr;
        QCoro::Task<bool> removing = removeFavorite(item, mediaType, *rating, repository);
        synced = co_await std::move(removing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A closed list gets no more states, but its caller still gets the failure.
        if (!emitter.isDone())
            emitter(m_list.state().copyWith({.deleting = false}));
        safeComplete(event.reply, ResultValue<bool>::fromError(ErrorValue::fromException(failure)));
        co_return;
    }
    if (!emitter.isDone()) {
        // Taken from the state after the wait, so that pages loaded during the removal are kept.
        ContentItemList kept = m_list.state().items;
        // Runs backwards because a removal shifts the rows after it: going forwards with matches
        // at 1 and 2, removing 1 would move the second match to 1 and the loop would step past it.
        for (qsizetype i = kept.size() - 1; i >= 0; --i) {
            if (kept.keyAt(i) == key)
                kept.remove(i);
        }
        ContentAllState next = m_list.state().copyWith({.items = kept, .deleting = false});
        // An unknown total stays unknown and 0 stays 0; 40 becomes 39.
        if (next.total && *next.total > 0)
            next.total = *next.total - 1;
        emitter(next);
    }
    // The favourite is gone on the server whether or not the list is still open: the other
    // screens must hear it.
    announceFavoriteRemoved(events, item, mediaType, synced);
    safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
}

// Picks the delete that fits the list and answers for it. The helpers emit the states themselves,
// including the end of `deleting`; this method only completes the reply.
QCoro::Task<> ContentAllEdits::onDeleteSelected(
    ContentAllDeleteSelectedEvent event, Emitter emitter)
{
    const auto *viewAll = m_list.source().as<ContentAllViewAll>();
    if (!viewAll || m_list.state().selectedIds.isEmpty()) {
        safeComplete(event.reply, deleteFailure());
        co_return;
    }
    const QSet<QString> selection = m_list.state().selectedIds;
    QList<ContentItem> selected;
    // `held` refers to the state's own list, so the selected items are copied out before anything
    // is emitted or waited for. Selected keys that no held item has are left out.
    const ContentItemList &held = m_list.state().items;
    for (qsizetype i = 0; i < held.size(); ++i) {
        if (selection.contains(held.keyAt(i)))
            selected.append(held.at(i));
    }
    std::optional<QCoro::Task<bool>> deleting;
    // The order decides: a favourite path goes to the stars even if its repository could delete
    // recent entries, and the recent delete is tried last.
    if (viewAll->viewAll.path.startsWith(u"favorite_"_s))
        deleting.emplace(deleteSelectedFavorites(selected, emitter));
    else if (isMyPlaylistBulkDeletable())
        deleting.emplace(deleteSelectedPlaylists(selected, emitter));
    else if (auto *recents = m_list.repository().as<RecentDeletable>())
        deleting.emplace(deleteSelectedRecents(recents, selected, emitter));
    // None of the three kinds fits, so nothing was started and `deleting` was never set.
    if (!deleting) {
        safeComplete(event.reply, deleteFailure());
        co_return;
    }
    const bool deleted = co_await std::move(*deleting);
    safeComplete(event.reply, deleted ? ResultValue<bool>::fromSuccess(true) : deleteFailure());
}

// Removes the favourites one after another and answers true when at least one went. If the second
// of three fails, the other two leave the list and the answer is still true.
QCoro::Task<bool> ContentAllEdits::deleteSelectedFavorites(
    QList<ContentItem> selected, Emitter emitter)
{
    if (!m_list.m_inputs.rating)
        co_return false;
    emitter(m_list.state().copyWith({.deleting = true}));
    // Taken from the inputs before the first wait, so the loop and its announcements can go on
    // after the list is closed.
    FavoriteRatings *rating = m_list.m_inputs.rating;
    const auto resolve = m_list.m_inputs.favoriteSources;
    EventController *events = m_list.m_inputs.events;
    QSet<QString> removed;
    for (const ContentItem &item : std::as_const(selected)) {
        const QString mediaType = ratingMediaTypeFor(item);
        try {
            ContentRepository *repository = resolve ? resolve->repositoryFor(mediaType) : nullptr;
            QCoro::Task<bool> removing
                = applyFavoriteToggle(item, mediaType, 0, 1, *rating, repository);
            const bool synced = co_await std::move(removing);
            // Reached only when the removal did not throw, so a favourite that failed keeps its
            // row. The value of `synced` does not matter here; it only goes into the announcement.
            removed.insert(contentSelectionKey(item));
            if (events)
                notifyContentFavoriteChanged(*events, item, mediaType, 0, synced);
        } catch (const std::exception &) {
            // One favourite that cannot be removed does not stop the others.
        }
    }
    // Sent once for the whole batch, while the change of each favourite is announced inside the
    // loop.
    if (!removed.isEmpty() && events)
        events->publish(ZiruzIruzFavoriteChangedEvent{});
    if (!emitter.isDone()) {
        // With nothing removed, delete mode and the selection stay, so the user can try again;
        // otherwise removeItemsAndEmit() ends both.
        if (removed.isEmpty())
            emitter(m_list.state().copyWith({.deleting = false}));
        else
            removeItemsAndEmit(removed, emitter);
    }
    co_return !removed.isEmpty();
}

// All or nothing, unlike the favourites: one call deletes every selected playlist, and a failure
// leaves all the rows in place.
QCoro::Task<bool> ContentAllEdits::deleteSelectedPlaylists(
    QList<ContentItem> selected, Emitter emitter)
{
    if (!m_list.m_inputs.playlistDeletion || selected.isEmpty())
        co_return false;
    emitter(m_list.state().copyWith({.deleting = true}));
    // The keys must be taken before `selected` is moved into the delete below.
    const QSet<QString> keys = contentSelectionKeys(selected);
    PlaylistBulkDeletion *deletion = m_list.m_inputs.playlistDeletion;
    // Captures only the pointer to the bulk delete, not this object, so the running request does
    // not depend on the list.
    const std::function<QCoro::Task<bool>(QList<ContentItem>)> deletePlaylists
        = [deletion](QList<ContentItem> playlists) {
              return deletion->deletePlaylists(std::move(playlists));
          };
    EventController *events = m_list.m_inputs.events;
    // A refusal ("login_required" included) is a plain failure.
    QCoro::Task<bool> deleting = deletedOrFalse(deletePlaylists, std::move(selected));
    const bool deleted = co_await std::move(deleting);
    if (emitter.isDone())
        co_return deleted;
    if (!deleted) {
        emitter(m_list.state().copyWith({.deleting = false}));
        co_return false;
    }
    // The rows go first and the announcement follows, so a reload it sets off starts from a list
    // already without them.
    removeItemsAndEmit(keys, emitter);
    if (events)
        events->publish(HomeMyPlaylistRefreshRequestedEvent{});
    co_return true;
}

QCoro::Task<bool> ContentAllEdits::deleteSelectedRecents(
    RecentDeletable *recents, QList<ContentItem> selected, Emitter emitter)
{
    emitter(m_list.state().copyWith({.deleting = true}));
    // Every entry of the list is loaded and selected: the whole list of that kind goes. With
    // a part of it loaded (50 rows of 500), only the rows the user selected do: clearing the
    // list would take the server's whole history with them.
    const ContentAllState &now = m_list.state();
    // With no earlier page missing, either the end was reached or the count covers the total: 120
    // of 120 is whole, 50 of 500 is not. While the total is unknown, only hasReachedMax can tell.
    const bool wholeListLoaded = !now.hasPrevious()
        && (now.hasReachedMax || (now.total && now.items.size() >= *now.total));
    // Decided before the wait and kept, so the request sent and the rows cleared afterwards follow
    // the same choice.
    const bool everything = now.allSelected() && wholeListLoaded;
    // Not checked for null because onDeleteSelected() has already turned away sources that are not
    // view-alls. The copy is what the delete function below captures.
    const ContentViewAll viewAll = m_list.source().as<ContentAllViewAll>()->viewAll;
    EventController *events = m_list.m_inputs.events;
    QStringList ids;
    // The server is given the "id" of the raw entry, or the item's own id when the entry has none;
    // the rows are later removed by selection key instead.
    for (const ContentItem &item : std::as_const(selected))
        ids.append(presentMemberText(item.raw, "id").value_or(item.id));
    // When everything goes, the collected ids are not used.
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
        emitter(m_list.state().copyWith({.deleting = false}));
        co_return false;
    }
    if (everything) {
        // The paging is reset along with the items: offset and total go to 0, and hasReachedMax is
        // set so that the empty list does not ask for another page.
        emitter(m_list.state().copyWith({.items = QList<ContentItem>(),
            .hasReachedMax = true,
            .offset = 0,
            .total = 0,
            .deleteMode = false,
            .selectedIds = QSet<QString>(),
            .deleting = false}));
    } else {
        removeItemsAndEmit(contentSelectionKeys(selected), emitter);
    }
    if (events)
        events->publish(RecentModulesFetchedEvent{});
    co_return true;
}

// The common end of the bulk deletes: drops the rows with these keys and leaves delete mode in the
// same state change. The offset and hasReachedMax stay as they were.
void ContentAllEdits::removeItemsAndEmit(const QSet<QString> &keys, const Emitter &emitter)
{
    ContentItemList kept = m_list.state().items;
    // Backwards, so that removing a row does not shift those still to be checked.
    for (qsizetype i = kept.size() - 1; i >= 0; --i) {
        if (keys.contains(kept.keyAt(i)))
            kept.remove(i);
    }
    ContentAllState next = m_list.state().copyWith(
        {.items = kept, .deleteMode = false, .selectedIds = QSet<QString>(), .deleting = false});
    // Lowered by the number of keys and never below 0: 500 with 20 keys gives 480, 3 with 5 keys
    // gives 0. An unknown total stays unknown.
    if (next.total && *next.total > 0)
        next.total = std::max(*next.total - int(keys.size()), 0);
    emitter(next);
}

} // namespace orvia
