#include "orvia_one/app/playlist_sync_wiring.h"

#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/app_dependencies_parts.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "services/dio_services.h"
#include "sources/apple_music/apple_music_source.h"
#include "sources/bugs/bugs_login.h"
#include "sources/bugs/bugs_source.h"
#include "sources/cloud/orvia_relation_providers.h"
#include "sources/cloud/orvia_share.h"
#include "sources/qobuz/qobuz_login.h"
#include "sources/tidal/tidal_login.h"
#include "usecases/orvia_sync_use_cases.h"
#include "usecases/playlist/playlist_service_mirror.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

AppServiceLoginSessions::AppServiceLoginSessions(TidalLogin &tidal, QobuzLogin &qobuz,
    BugsLogin &bugs, std::function<DeviceConnection()> connection, OrviaSyncUseCases &sync)
    : m_tidal(&tidal)
    , m_qobuz(&qobuz)
    , m_bugs(&bugs)
    , m_connection(std::move(connection))
    , m_sync(&sync)
{ }

std::optional<TidalUser> AppServiceLoginSessions::tidalUser() const
{
    return m_tidal->currentUser();
}

std::optional<QString> AppServiceLoginSessions::qobuzToken() const
{
    const std::optional<QobuzUser> user = m_qobuz->currentUser();
    return user ? std::optional(user->authToken) : std::nullopt;
}

std::optional<QString> AppServiceLoginSessions::bugsToken() const
{
    const std::optional<BugsUser> user = m_bugs->currentUser();
    return user ? std::optional(user->accessToken) : std::nullopt;
}

QString AppServiceLoginSessions::bugsDeviceId() const
{
    return BugsSource::deviceIdFor(m_connection().orviaToken);
}

QCoro::Task<bool> AppServiceLoginSessions::syncMode()
{
    return m_sync->fetchSyncMode();
}

AppPlaylistSyncSupport::AppPlaylistSyncSupport(AppDependencies &root, DialogService &dialogs,
    ToastBloc &toasts, EventController &events, Clock &clock, PlayerAwareGoRouter *router)
    : m_auth(&root.authBloc())
    , m_router(router)
    , m_hostServices{.services = {.cloud = root.services().orviaPlaylist,
                         .qobuz = root.services().qobuzContent,
                         .tidal = root.services().tidalContent,
                         .bugs = root.services().bugsContent},
          .clock = clock,
          .dialogs = dialogs,
          .toasts = toasts,
          .events = events,
          .sessions = root.serviceLoginSessions(),
          .member = *this,
          .exit = *this}
{ }

AppPlaylistSyncSupport::~AppPlaylistSyncSupport() = default;

std::optional<OrviaUser> AppPlaylistSyncSupport::member() const
{
    return m_auth ? m_auth->currentUser() : std::nullopt;
}

void AppPlaylistSyncSupport::leavePage()
{
    if (m_router)
        m_router->pop();
}

// The member's playlists on the streaming services: mirrors while the sync mode is on, and
// the own Tidal and Qobuz playlists, over the logins the service interceptors hold.
void buildPlaylistMirror(
    AppDependencies::Parts &p, const std::function<DeviceConnection()> &connection)
{
    DioServices &services = *p.services;
    p.serviceLoginSessions = std::make_unique<AppServiceLoginSessions>(
        *p.tidalLogin, *p.qobuzLogin, *p.bugsLogin, connection, *p.orviaSync);
    AppleMusicSource *apple = p.appleMusicContent.get();
    p.playlistMirror = std::make_unique<PlaylistServiceMirror>(
        PlaylistServiceMirror::Inputs{.services = {.tidal = services.tidalContent,
                                          .qobuz = services.qobuzContent,
                                          .bugs = services.bugsContent,
                                          .cloud = services.orviaPlaylist},
            .sessions = *p.serviceLoginSessions,
            .memberToken = memberTokenGetter(p),
            .createAppleMusicPlaylist
            = [apple](QString name, QString description, QList<ContentItem> tracks) {
                  return apple->createLibraryPlaylist(
                      std::move(name), std::move(description), std::move(tracks));
              }});
}

} // namespace orvia
