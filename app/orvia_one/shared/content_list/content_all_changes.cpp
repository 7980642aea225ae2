// What changes a content list besides its loads, its sorts and its deletes: what other screens
// announce, the artist pictures and a play.

#include "orvia_one/shared/content_list/content_all_bloc.h"

#include "core/event_controller.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/playlist_event_matching.h"
#include "orvia_one/shared/content_list/content_list_reactions.h"
#include "sources/content_artist_image_fill.h"

#include <algorithm>
#include <exception>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Composers count as artists here. An empty list answers false, so queueFillArtistImages() queues
// nothing for it.
bool hasArtists(const ContentItemList &items)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ContentItemKind kind = items.kindAt(i);
        if (kind == ContentItemKind::artist || kind == ContentItemKind::composer)
            return true;
    }
    return false;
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

// What other screens change

void ContentAllBloc::subscribeToChanges()
{
    // Inputs::events may be null and is dereferenced here unchecked, so the caller must have made
    // sure that there is one.
    EventController &events = *m_inputs.events;
    const ContentListReactions reactions = contentListReactionsFor(m_inputs.source);
    const QString path = m_inputs.source.viewAllKey();
    if (reactions.favoriteChange) {
        // `path` is captured by value because the handler runs long after this function has
        // returned.
        m_subscriptions.push_back(events.subscribe<ContentFavoriteChangedEvent>(
            this, [this, path](const ContentFavoriteChangedEvent &event) {
                if (favoriteChangeMatchesList(path, event))
                    add(ContentAllRefreshEvent{});
            }));
    }
    if (reactions.homeRefresh)
        m_subscriptions.push_back(refreshOn<OrviaHomeRefreshRequestedEvent>(events, this));
    // deleteSelectedPlaylists() publishes this same event, so a list with this reaction also
    // reloads after its own bulk delete.
    if (reactions.playlistDelete)
        m_subscriptions.push_back(refreshOn<HomeMyPlaylistRefreshRequestedEvent>(events, this));
    if (reactions.libraryFolders) {
        m_subscriptions.push_back(events.subscribe<LibraryFoldersChangedEvent>(
            this, [this](const LibraryFoldersChangedEvent &) {
                // The folder cache must be emptied before the refresh is queued; the other way
                // round, the reload could be answered with the old folders.
                if (m_inputs.onLibraryFoldersChanged)
                    m_inputs.onLibraryFoldersChanged();
                add(ContentAllRefreshEvent{});
            }));
    }
    if (reactions.favoriteFolder)
        m_subscriptions.push_back(refreshOn<FavoriteFolderChangedEvent>(events, this));
    if (reactions.recentModules)
        m_subscriptions.push_back(refreshOn<RecentModulesFetchedEvent>(events, this));
    // Playlist edits and likes are followed whatever the source's reactions are, since a playlist
    // can be a row of many kinds of list. The rows are checked first, so an announcement that
    // concerns none of them queues no event.
    m_subscriptions.push_back(
        events.subscribe<PlaylistEditedEvent>(this, [this](const PlaylistEditedEvent &event) {
            const ContentItemList &items = state().items;
            if (event.item
                && std::any_of(items.cbegin(), items.cend(),
                    [&event](const ContentItem &item) { return playlistEditMatches(item, event); }))
                add(ContentAllPlaylistEdited{.event = event});
        }));
    m_subscriptions.push_back(events.subscribe<PlaylistLikeChangedEvent>(
        this, [this](const PlaylistLikeChangedEvent &event) {
            const ContentItemList &items = state().items;
            if (!isClosed()
                && std::any_of(items.cbegin(), items.cend(), [&event](const ContentItem &item) {
                       return playlistLikeMatches(item, event.playlistId);
                   }))
                add(ContentAllPlaylistLiked{.event = event});
        }));
}

void ContentAllBloc::onPlaylistEdited(ContentAllPlaylistEdited event, Emitter emitter)
{
    // The patch goes onto the items held when the event is handled, which may no longer be those
    // that matched when it was queued.
    if (event.event.item)
        emitter(state().copyWith({.items = patchPlaylistEdit(state().items, event.event)}));
}

void ContentAllBloc::onPlaylistLiked(ContentAllPlaylistLiked event, Emitter emitter)
{
    // An empty answer means there is nothing to patch, and then no state is emitted.
    if (const auto patched = patchPlaylistLike(state().items, event.event))
        emitter(state().copyWith({.items = *patched}));
}

// Artist pictures

void ContentAllBloc::queueFillArtistImages(const ContentItemList &items)
{
    // The items travel in the event as a list of their own, so the plan is made for the items
    // queued here even if the state moves on before the event is handled.
    if (m_artistFill && hasArtists(items))
        add(ContentAllFillArtistImages{.items = items.toList()});
}

QList<ContentItem> ContentAllBloc::withImageOverrides(const QList<ContentItem> &items) const
{
    return m_artistFill ? m_artistFill->withImageOverrides(items) : items;
}

void ContentAllBloc::updateArtistFillPreferred(const QList<ContentItem> &items)
{
    // setPreferred() is what tells whether the artists on screen changed; when it answers false,
    // scrolling among the same artists queues no work.
    if (!m_artistFill || !m_artistFill->setPreferred(items))
        return;
    if (!state().items.isEmpty())
        queueFillArtistImages(state().items);
}

// Fills pictures in two steps: those already stored are shown at once, then the missing ones are
// looked up and merged when they arrive. Each step emits only if the merge changed something.
QCoro::Task<> ContentAllBloc::onFillArtistImages(ContentAllFillArtistImages event, Emitter emitter)
{
    if (!m_artistFill)
        co_return;
    // Remembered before the wait to recognise a late answer: if the look-up starts at generation 4
    // and a refresh raises it to 5, the pictures found are dropped.
    const int generation = m_generation;
    const ContentListArtistFill::Plan plan = m_artistFill->plan(event.items);
    if (!plan.stored.isEmpty()) {
        // Merges into the state's items rather than the event's, because the list may have grown
        // since the event was queued.
        if (const auto merged = mergeFilledArtistImageItems(state().items.toList(), plan.stored))
            emitter(state().copyWith({.items = withImageOverrides(*merged)}));
    }
    if (plan.lookups.isEmpty())
        co_return;
    // Marked before the wait, not after it, so that another fill handled while this look-up runs
    // does not ask for the same artists again.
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
    if (emitter.isDone() || isStale(emitter, generation))
        co_return;
    // The items are read from the state again after the wait; merging into a copy taken earlier
    // would lose the pages that arrived meanwhile.
    if (const auto merged = mergeFilledArtistImageItems(state().items.toList(), filled))
        emitter(state().copyWith({.items = withImageOverrides(*merged)}));
}

// Playing

QCoro::Task<ResultValue<bool>> ContentAllBloc::play(ContentItem item, QueuePlayMode mode)
{
    // The event carries this completer to onPlayRequested(), which completes it on success and on
    // failure alike; a path that left it open would keep the caller waiting forever.
    const Completer<ResultValue<bool>> reply;
    add(ContentAllPlayRequested{
        .item = std::move(item), .shuffle = false, .mode = mode, .reply = reply});
    return reply.future();
}

// The emitter is unnamed because a play changes nothing in the list's state; its outcome reaches
// only the reply.
QCoro::Task<> ContentAllBloc::onPlayRequested(ContentAllPlayRequested event, Emitter)
{
    try {
        // Shuffle stays off whatever the event says: the list plays the item as it is.
        QCoro::Task<> playing = m_inputs.repository.play(event.item, event.mode, false);
        co_await std::move(playing);
        safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
    } catch (...) {
        // Catches everything, so a failure of any type becomes an error value in the reply.
        safeComplete(event.reply,
            ResultValue<bool>::fromError(ErrorValue::fromException(std::current_exception())));
    }
}

} // namespace orvia
