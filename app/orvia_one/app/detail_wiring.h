#pragma once

#include "orvia_one/features/content_actions/bloc/playlist_edit_view.h"
#include "orvia_one/features/detail/bloc/detail_screen.h"
#include "orvia_one/features/detail/bloc/detail_services.h"

namespace orvia {

class AppDependencies;
class Clock;
class OverlaySuppressionRegistry;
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

// What the app object has made that the detail screens use besides the root's own objects.
struct DetailScreenWiring
{
    PlayerAwareGoRouter *router = nullptr;
    Clock *clock = nullptr;
    DialogService *dialogs = nullptr;
    ToastBloc *toasts = nullptr;
    OverlaySuppressionRegistry *suppression = nullptr;
    ContentRowMarks *marks = nullptr;
    GridColumns *gridColumns = nullptr;
    ContentSectionServices *sections = nullptr;
    const PlaylistSyncHostServices *sync = nullptr;
    DetailServices detail = {};
    ContentSignInGuard signInGuard = {};
    std::function<QString()> memberId = {};
    EventController *events = nullptr;
    ContentMoreSheet *moreSheet = nullptr;
    ContentFavoriteControls *favorites = nullptr;
    DetailCoverProbe *coverProbe = nullptr;
    std::function<void(qint64 memberId, QString name, QString profileImage)> openProfile = {};
};

// The detail screens' inputs over the root: its content sources, content actions and
// navigation, and the sign-ins of Tidal (with its country), Qobuz, Bugs and Apple Music that
// start an open page over. A list play leaves out what the streamer cannot play, with the row
// marks' verdicts. `root` and everything in `wiring` must outlive the screens.
[[nodiscard]] DetailScreens::Inputs detailScreensInputs(
    AppDependencies &root, const DetailScreenWiring &wiring);

} // namespace orvia
