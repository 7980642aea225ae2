#include "orvia_one/app/playlist_sync_wiring.h"

#include "sources/bugs/bugs_interceptor.h"
#include "usecases/orvia_sync_interceptor.h"
#include "sources/qobuz/qobuz_interceptor.h"
#include "sources/tidal/tidal_interceptor.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "services/dio_services.h"

#include <QPointer>

namespace orvia {

PlaylistSyncHostServices playlistSyncHostServices(AppDependencies &root, DialogService &dialogs,
    ToastBloc &toasts, EventController &events, Clock &clock, PlayerAwareGoRouter *router)
{
    DioServices &services = root.services();
    const std::function<DeviceConnection()> connection = root.connectionGetter();
    return PlaylistSyncHostServices{
        .services = {.cloud = services.orviaPlaylist,
            .qobuz = services.qobuzContent,
            .tidal = services.tidalContent,
            .bugs = services.bugsContent},
        .clock = clock,
        .dialogs = dialogs,
        .toasts = toasts,
        .events = events,
        .member = [auth = QPointer<AuthBloc>(&root.authBloc())] {
            return auth ? auth->currentUser() : std::nullopt;
        },
        .qobuzToken = [qobuz = &root.qobuzInterceptor()]() -> std::optional<QString> {
            const std::optional<QobuzUser> user = qobuz->currentUser();
            return user ? std::optional(user->authToken) : std::nullopt;
        },
        .tidalUser = [tidal = &root.tidalInterceptor()] { return tidal->currentUser(); },
        .bugsToken = [bugs = &root.bugsInterceptor()]() -> std::optional<QString> {
            const std::optional<BugsUser> user = bugs->currentUser();
            return user ? std::optional(user->accessToken) : std::nullopt;
        },
        .streamerToken = [connection] { return connection().orviaToken; },
        .syncMode = [sync = &root.orviaSyncInterceptor()] { return sync->fetchSyncMode(); },
        .leavePage = [router = QPointer(router)] {
            if (router)
                router->pop();
        }};
}

} // namespace orvia
