#pragma once

// The app's side of the detail pages' playlist sync hosts, and the root's build of the
// streaming services' playlist mirror.

#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/features/detail/sync/playlist_sync_host.h"
#include "orvia_one/shared/content/action_sheet/more_sheet_support.h"

#include <QPointer>

#include <functional>

namespace orvia {

class AppDependencies;
class AuthBloc;
class BugsLogin;
class OrviaSyncUseCases;
class PlayerAwareGoRouter;
class QobuzLogin;
class TidalLogin;

// The member's service sessions as the logins the service interceptors hold (not the sign-in
// state holders the item sheet reads: a stored login counts while its holder still restores
// it), the key toward Bugs the connected streamer's, the sync mode the cloud's sync use case's.
// What it is made over must outlive it.
class AppServiceLoginSessions final : public ServiceSessions
{
public:
    AppServiceLoginSessions(TidalLogin &tidal, QobuzLogin &qobuz, BugsLogin &bugs,
        std::function<DeviceConnection()> connection, OrviaSyncUseCases &sync);

    [[nodiscard]] std::optional<TidalUser> tidalUser() const override;
    [[nodiscard]] std::optional<QString> qobuzToken() const override;
    [[nodiscard]] std::optional<QString> bugsToken() const override;
    [[nodiscard]] QString bugsDeviceId() const override;
    QCoro::Task<bool> syncMode() override;

private:
    TidalLogin *m_tidal;
    QobuzLogin *m_qobuz;
    BugsLogin *m_bugs;
    std::function<DeviceConnection()> m_connection;
    OrviaSyncUseCases *m_sync;
};

// What every detail page's playlist sync host shares, over the root's services and login
// sessions and the app object's dialogs, toasts and router. The member is the cloud
// sign-in's (read only while it lives), and the page is left only while the router lives.
// Everything handed in must outlive it.
class AppPlaylistSyncSupport final : public CloudMemberSession, public PlaylistPageExit
{
public:
    AppPlaylistSyncSupport(AppDependencies &root, DialogService &dialogs, ToastBloc &toasts,
        EventController &events, Clock &clock, PlayerAwareGoRouter *router);
    ~AppPlaylistSyncSupport() override;
    AppPlaylistSyncSupport(const AppPlaylistSyncSupport &) = delete;
    AppPlaylistSyncSupport &operator=(const AppPlaylistSyncSupport &) = delete;

    // What the hosts are made with; it refers to this object.
    [[nodiscard]] const PlaylistSyncHostServices &hostServices() const { return m_hostServices; }

    [[nodiscard]] std::optional<OrviaUser> member() const override;

    void leavePage() override;

private:
    QPointer<AuthBloc> m_auth;
    QPointer<PlayerAwareGoRouter> m_router;
    PlaylistSyncHostServices m_hostServices;
};

// Built by the composition root, in AppDependencies::bootstrap, with the login sessions it reads.
void buildPlaylistMirror(
    AppDependencies::Parts &p, const std::function<DeviceConnection()> &connection);

} // namespace orvia
