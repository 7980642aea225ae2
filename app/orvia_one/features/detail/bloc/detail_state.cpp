/*
 * Builds the next page state by laying a patch over a copy of the current one, so a caller names
 * just the fields that change.
 */
#include "orvia_one/features/detail/bloc/detail_state.h"

namespace orvia {

// Each test asks whether the patch holds a value, not what it is: `.favoriteStar = 0` or an empty
// `items` list overwrites the field, while an unset member leaves it alone. A new state field
// needs its own step here besides its Patch member, or patches to it are silently dropped.
DetailState DetailState::copyWith(const Patch &p) const
{
    DetailState next = *this;
    if (p.status)
        next.status = *p.status;
    if (p.header)
        next.header = *p.header;
    if (p.headerVersion)
        next.headerVersion = *p.headerVersion;
    if (p.coverPending)
        next.coverPending = *p.coverPending;
    if (p.items)
        next.items = *p.items;
    if (p.extraModules)
        next.extraModules = *p.extraModules;
    if (p.artistModules)
        next.artistModules = *p.artistModules;
    if (p.artistImageUrl)
        next.artistImageUrl = *p.artistImageUrl;
    if (p.loadingMore)
        next.loadingMore = *p.loadingMore;
    if (p.done)
        next.done = *p.done;
    if (p.total)
        next.total = *p.total;
    if (p.favoriteSupported)
        next.favoriteSupported = *p.favoriteSupported;
    if (p.favoriteStar)
        next.favoriteStar = *p.favoriteStar;
    if (p.sortAscending)
        next.sortAscending = *p.sortAscending;
    if (p.videoListMode)
        next.videoListMode = *p.videoListMode;
    if (p.kugouAlgorithmSort)
        next.kugouAlgorithmSort = *p.kugouAlgorithmSort;
    if (p.kugouArtistTrackSort)
        next.kugouArtistTrackSort = *p.kugouArtistTrackSort;
    if (p.kugouArtistAlbumSort)
        next.kugouArtistAlbumSort = *p.kugouArtistAlbumSort;
    if (p.albumTrackSort)
        next.albumTrackSort = *p.albumTrackSort;
    return next;
}

} // namespace orvia
