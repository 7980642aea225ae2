/*
 * Gives edited rows their identity and derives new states from old ones. Selection is a set of row
 * keys, not positions, so allSelected() looks rows up through key() and its answer does not depend
 * on their order. copyWith() leaves its own state alone and returns a changed copy.
 */
#include "orvia_one/features/content_actions/bloc/playlist_edit_state.h"

#include "usecases/playlist/playlist_track_records.h"

#include <algorithm>

namespace orvia {

QString PlaylistTrackEntry::key() const
{
    const QString identity = playlist_records::trackIdentity(item);
    return identity.isEmpty() ? item.id : identity;
}

bool PlaylistEditState::allSelected() const
{
    // std::all_of is true for an empty range, so the emptiness test keeps an empty list from
    // counting as all selected.
    return !tracks.isEmpty()
        && std::all_of(tracks.cbegin(), tracks.cend(), [this](const PlaylistTrackEntry &entry) {
               return selectedForDeletion.contains(entry.key());
           });
}

PlaylistEditState PlaylistEditState::copyWith(const Patch &p) const
{
    // A patch field that is set wins even when its value is empty, false or zero: {.busy = false}
    // changes busy and nothing else.
    PlaylistEditState next = *this;
    if (p.tracks)
        next.tracks = *p.tracks;
    if (p.removedTracks)
        next.removedTracks = *p.removedTracks;
    if (p.share)
        next.share = *p.share;
    if (p.postToFeed)
        next.postToFeed = *p.postToFeed;
    if (p.loadingExisting)
        next.loadingExisting = *p.loadingExisting;
    if (p.existingLoadFailed)
        next.existingLoadFailed = *p.existingLoadFailed;
    if (p.deleteMode)
        next.deleteMode = *p.deleteMode;
    if (p.selectedForDeletion)
        next.selectedForDeletion = *p.selectedForDeletion;
    if (p.busy)
        next.busy = *p.busy;
    if (p.excludedDuplicateCount)
        next.excludedDuplicateCount = *p.excludedDuplicateCount;
    if (p.initialTitle)
        next.initialTitle = *p.initialTitle;
    if (p.initialIntro)
        next.initialIntro = *p.initialIntro;
    if (p.initialTags)
        next.initialTags = *p.initialTags;
    if (p.prefillReady)
        next.prefillReady = *p.prefillReady;
    return next;
}

} // namespace orvia
