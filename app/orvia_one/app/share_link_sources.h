#pragma once

// The app's side of the link intake: where a shared link's target is loaded from and opened,
// what it must pass, how minimize mode shows it, when links may come, and the toasts.

#include "core/completer.h"
#include "orvia_one/features/links/link_intake.h"
#include "orvia_one/features/links/share_link_support.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <memory>

namespace orvia {

class AppDependencies;
class BusyController;
class DeviceAccountSyncStatus;
class DeviceHealthBloc;
class MainShellController;
class OrviaPreferences;
class PlayerAwareGoRouter;
class ServiceLoginGuard;
class ToastBloc;
class TubeSource;

// Answers the link intake from the root's objects: the streaming services' own look-ups, the
// maker cloud's playlists, the video site's look-ups and channel check of the video service,
// the detail and view-all routes of each source's content provider (opened on the source's
// tab), the streamer's health and the sign-in guard, the shell's service branches in minimize
// mode, the start-up's first routing and the maker-account sync, and the toast host. The root
// must outlive it; the router, the toasts, the health monitor, the guard, the shell and the
// sync status may go first: then what needed them does nothing (every link then passes).
// Made by the app object before the intake, so it outlives it.
class AppShareLinkSupport final : public ShareTargetSources,
                                  public ShareTargetPages,
                                  public ShareLinkGuards,
                                  public ShareLinkShell,
                                  public ShareLinkReadiness,
                                  public ShareLinkToasts
{
public:
    struct Inputs
    {
        const AppDependencies &root;
        PlayerAwareGoRouter &router;
        ToastBloc *toasts = nullptr;
        // Null: no health monitor, a link is never dropped for the streamer's state.
        const DeviceHealthBloc *health = nullptr;
        // Null: every link passes.
        ServiceLoginGuard *loginGuard = nullptr;
        // Where minimize mode is read.
        OrviaPreferences &preferences;
        // Shows and announces a service's branch; null: nothing is shown.
        MainShellController *shell = nullptr;
        // Completed once the app's first route is shown.
        Completer<> initialRouteDone;
        // Null: links are not held back for the maker account's sync.
        DeviceAccountSyncStatus *accountSync = nullptr;
    };

    explicit AppShareLinkSupport(Inputs inputs);
    ~AppShareLinkSupport() override;
    AppShareLinkSupport(const AppShareLinkSupport &) = delete;
    AppShareLinkSupport &operator=(const AppShareLinkSupport &) = delete;

    QCoro::Task<std::optional<ContentItem>> serviceItem(
        QString key, ContentItemKind kind, QString id) override;
    QCoro::Task<std::optional<ContentItem>> cloudPlaylist(
        ShareCloudPlaylistRequest request) override;
    QCoro::Task<QList<Json>> videoTrackItems(QString watchUrl) override;
    QCoro::Task<std::optional<Json>> videoShortTrack(QString videoId) override;
    QCoro::Task<QList<Json>> videoPlaylistItems(QString playlistUrl) override;

    [[nodiscard]] std::optional<ShareTargetRoutes> routes(const QString &key) const override;
    [[nodiscard]] QVariant listSource(QList<ContentItem> items) const override;
    QCoro::Task<> open(QString key, QString route, QVariant extra) override;
    QCoro::Task<bool> channelAvailable(QString channelId) override;

    [[nodiscard]] const DeviceHealthState *deviceHealth() const override;
    QCoro::Task<bool> ensureServiceLoggedIn(QString key) override;

    [[nodiscard]] bool minimizeApp() const override;
    void openBranch(int index) override;

    QCoro::Task<> initialRouteDone() override;
    QCoro::Task<> accountSyncReady() override;

    void toast(const QString &key) override;

private:
    const AppDependencies &m_root;
    TubeSource *m_tube;
    BusyController *m_busy;
    QPointer<PlayerAwareGoRouter> m_router;
    QPointer<ToastBloc> m_toasts;
    QPointer<const DeviceHealthBloc> m_health;
    QPointer<ServiceLoginGuard> m_loginGuard;
    OrviaPreferences &m_preferences;
    QPointer<MainShellController> m_shell;
    Completer<> m_initialRouteDone;
    QPointer<DeviceAccountSyncStatus> m_accountSync;
};

// The shared links' intake with the app's side above, which it reads and so outlives it. The
// app object makes one once the first route's completer, the sign-in guard and the shell exist.
class AppLinkIntake
{
public:
    // `intake`'s answers (its sources, pages, guards, shell, readiness and toasts) are the
    // support made from `support`.
    AppLinkIntake(AppShareLinkSupport::Inputs support, LinkIntake::Inputs intake);
    ~AppLinkIntake();
    AppLinkIntake(const AppLinkIntake &) = delete;
    AppLinkIntake &operator=(const AppLinkIntake &) = delete;

    [[nodiscard]] ShareIntentGate &gate() const { return m_intake->gate(); }

private:
    std::unique_ptr<AppShareLinkSupport> m_support;
    std::unique_ptr<LinkIntake> m_intake;
};

// Whether the video channel can be shown, looked up on the video site under the busy overlay;
// when not, the toast says why. A failure other than the channel's own goes on to the caller.
[[nodiscard]] QCoro::Task<bool> ensureZiruzIruzChannelAvailable(
    TubeSource *tube, BusyController *busy, QPointer<ToastBloc> toasts, QString channelId);

} // namespace orvia
