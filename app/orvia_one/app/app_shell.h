#pragma once

// The shell's part of the app object: the desktop shell with its header, tabs and mini player,
// what its taps and header consult, and the features its pages show beside the branches (the
// web views, the member's account pages, the FM tuner, the streamer radio and the VuruzIrido
// page).

#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/router/url_router.h"

#include <QHash>
#include <QString>

#include <memory>

class QQuickWindow;

namespace orvia::engine {
class Messenger;
}

namespace orvia {

class AppRouterBack;
class AppShellSupport;
class AppUpdateStatusController;
class AuthScreens;
class DesktopShell;
class DeviceBranch;
class DudovOradeWaiting;
class GlobalSearchRegistration;
class HwEqLeaveGuard;
class OrviaAnalytics;
class OrviaAuthIdentity;
class OrviaFmWiring;
class PcMiniPlayerController;
class PcMiniPlayerVolumeController;
class PcWindowChannel;
class PlayingControls;
class UserProfileOpener;
class WebViewScreens;
struct RadioWiring;
struct VuruzIridoWiring;

// Makes and keeps the shell and the features beside it for the app object, which makes it
// before the other branches: they open their pages in its frame and read its trackers'
// sources. Everything it is handed outlives it.
class AppShell
{
public:
    // What the shell reads beside the app's scope.
    struct Inputs
    {
        // The main window; null in tests.
        QQuickWindow *window = nullptr;
        // The runner's channels; null in tests without a runner.
        engine::Messenger *messenger = nullptr;
        PcWindowChannel *windowChannel = nullptr;
        // The app's own update; null: no update dialog.
        AppUpdateStatusController *appUpdate = nullptr;
        // The screen views' analytics; null: none.
        OrviaAnalytics *analytics = nullptr;
        // Gates the FM tuner's background reloads; null: the root's.
        ConnectivitySource *connectivity = nullptr;
        // The router's back step, which asks the hardware equaliser's leave guard.
        AppRouterBack &routerBack;
        // The VuruzIrido channel editor's pictures: the artwork download and the file chooser,
        // made after the shell, read when the editor asks.
        const std::unique_ptr<SearchedArtworkDownload> &artworkDownload;
        const std::unique_ptr<PortalFileChooser> &fileChooser;
    };

    AppShell(const AppScope &app, const Inputs &inputs);
    ~AppShell();
    AppShell(const AppShell &) = delete;
    AppShell &operator=(const AppShell &) = delete;

    // The pages of the shell's frame (with the mini player in its strip), of the features
    // beside the branches and of the streamer's screens `device` makes.
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages(
        const AppScope &app, const DeviceBranch &device) const;

    // The DudovOrade waiting page, made after the shell: while it shows, the back shortcut is
    // refused. It may go first.
    void setDudovOradeWaiting(DudovOradeWaiting *waiting);

    [[nodiscard]] DesktopShell &desktopShell() const { return *m_desktopShell; }
    // The hardware equaliser's leave guard, asked by the shell's tab taps and the router's back.
    [[nodiscard]] HwEqLeaveGuard &hwEqLeaveGuard() const { return *m_hwEqLeaveGuard; }
    // The header's way to the open search page.
    [[nodiscard]] GlobalSearchRegistration &searchRegistration() const
    {
        return *m_searchRegistration;
    }
    [[nodiscard]] UserProfileOpener &profiles() const { return *m_profiles; }
    [[nodiscard]] WebViewScreens &webViews() const { return *m_webViews; }
    // The member as member-only screens follow it.
    [[nodiscard]] OrviaAuthIdentity &identity() const { return *m_identity; }
    [[nodiscard]] VuruzIridoWiring &vuruzIrido() const { return *m_vuruzIrido; }
    [[nodiscard]] PcMiniPlayerController &miniPlayer() const { return *m_miniPlayer; }
    [[nodiscard]] PcMiniPlayerVolumeController &miniPlayerVolume() const
    {
        return *m_miniPlayerVolume;
    }
    // The playing controls the player and the strip share.
    [[nodiscard]] PlayingControls &playingControls() const { return *m_playingControls; }

private:
    std::unique_ptr<HwEqLeaveGuard> m_hwEqLeaveGuard;
    std::unique_ptr<GlobalSearchRegistration> m_searchRegistration;
    // Before the shell and the detail pages, which open profiles through it.
    std::unique_ptr<UserProfileOpener> m_profiles;
    // What the shell's shortcuts, header and leaves ask; before the shell, so it outlives it.
    std::unique_ptr<AppShellSupport> m_shellSupport;
    std::unique_ptr<DesktopShell> m_desktopShell;
    std::unique_ptr<WebViewScreens> m_webViews;
    std::unique_ptr<OrviaAuthIdentity> m_identity;
    std::unique_ptr<AuthScreens> m_authScreens;
    // The FM tuner's use case and its screen's controllers ("/orviafm").
    std::unique_ptr<OrviaFmWiring> m_fm;
    // The streamer radio screen's use case and pages.
    std::unique_ptr<RadioWiring> m_radio;
    // The VuruzIrido page's use case and pages; it goes before the identity it reads.
    std::unique_ptr<VuruzIridoWiring> m_vuruzIrido;
    // The mini player in the shell's strip, its volume, and the playing controls.
    std::unique_ptr<PcMiniPlayerController> m_miniPlayer;
    std::unique_ptr<PcMiniPlayerVolumeController> m_miniPlayerVolume;
    std::unique_ptr<PlayingControls> m_playingControls;
};

} // namespace orvia
