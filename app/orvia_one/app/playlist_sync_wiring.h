#pragma once

#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/features/detail/sync/playlist_sync_host.h"

namespace orvia {

class AppDependencies;
class PlayerAwareGoRouter;

// What every detail page's playlist sync host shares, over the root's services and sign-ins
// and the app object's dialogs, toasts and router. Everything handed in must outlive it.
[[nodiscard]] PlaylistSyncHostServices playlistSyncHostServices(AppDependencies &root,
    DialogService &dialogs, ToastBloc &toasts, EventController &events, Clock &clock,
    PlayerAwareGoRouter *router);

// Built by the composition root, in AppDependencies::bootstrap.
void buildPlaylistMirror(
    AppDependencies::Parts &p, const std::function<DeviceConnection()> &connection);

} // namespace orvia
