#pragma once

#include "orvia_one/features/content_actions/bloc/playlist_edit_view.h"
#include "orvia_one/features/detail/bloc/detail_services.h"

namespace orvia {

class AppDependencies;
class ContentRepository;
class MyPlaylistCoverWatcher;

// The watch of an own Tidal playlist's new cover after an edit: it reloads the playlist through
// `tidal` (its album-detail request). `watcher` and `tidal` must outlive the watches.
[[nodiscard]] PlaylistEditServices::CoverWatch tidalCoverWatch(
    const MyPlaylistCoverWatcher &watcher, ContentRepository &tidal);
// The same for an own Qobuz playlist, whose reload asks Qobuz for the cover as it is now (raw
// "_qobuzCoverWatch").
[[nodiscard]] PlaylistEditServices::CoverWatch qobuzCoverWatch(
    const MyPlaylistCoverWatcher &watcher, ContentRepository &qobuz);

// What the detail pages share, from the root's objects.
[[nodiscard]] DetailServices detailServicesOf(AppDependencies &root, FavoriteRatings *ratings,
    EventController *events, const ListViewStore *listView);

} // namespace orvia
