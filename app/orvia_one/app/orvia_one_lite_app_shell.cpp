#include "orvia_one/app/orvia_one_lite_app.h"

#include "core/shell_layout_store.h"
#include "models/content_item.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/app_periphery_wiring.h"
#include "orvia_one/app/app_screen_pages.h"
#include "orvia_one/app/auth_wiring.h"
#include "orvia_one/app/device_branch.h"
#include "orvia_one/app/device_control_wiring.h"
#include "orvia_one/app/dudov_orade_wiring.h"
#include "orvia_one/app/home_feed_wiring.h"
#include "orvia_one/app/hw_eq_leave_wiring.h"
#include "orvia_one/app/orvia_fm_wiring.h"
#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/app/radio_wiring.h"
#include "orvia_one/app/router_back_wiring.h"
#include "orvia_one/app/search_wiring.h"
#include "orvia_one/app/service_login_wiring.h"
#include "orvia_one/app/service_stacks_wiring.h"
#include "orvia_one/app/shell_support_wiring.h"
#include "orvia_one/app/shown_branch_tracking.h"
#include "orvia_one/app/vuruz_irido_wiring.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/app_state/util/portal_file_chooser.h"
#include "orvia_one/features/auth/bloc/auth_screens.h"
#include "orvia_one/features/device_search/bloc/device_checking_splash.h"
#include "orvia_one/features/device_search/bloc/device_error_gate.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_leave_guard.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_waiting.h"
#include "orvia_one/features/now_playing/bloc/pc_mini_player_controller.h"
#include "orvia_one/features/now_playing/bloc/pc_mini_player_volume.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/playing_controls.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_channel_editor.h"
#include "orvia_one/features/shell/bloc/desktop_shell.h"
#include "orvia_one/features/shell/bloc/main_shell_controller.h"
#include "orvia_one/features/web_view/web_view_screens.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "orvia_one/shared/content/current_branch_tracker.h"
#include "orvia_one/shared/content/current_service_tracker.h"
#include "orvia_one/shared/content/service_auth_sync.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/shared/search/global_search_registration.h"
#include "orvia_one/shared/social/user_profile_opener.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/meta_artwork_download.h"

#include <QDesktopServices>
#include <QQuickWindow>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// What the shell reads beside the app's scope and the app object's inputs: the screen views'
// analytics (may be null), the app's side of the shell and the profile opener.
struct DesktopShellParts
{
    OrviaAnalytics *analytics = nullptr;
    AppShellSupport &support;
    UserProfileOpener &profiles;
};

// What the app's side of the shell reaches: the hardware equaliser's leave hooks, the header's
// search page registration and the DudovOrade waiting page that refuses the back arrow while
// shown (each pointer may be null).
std::unique_ptr<AppShellSupport> makeShellSupport(const AppScope &app, HwEqLeaveHooks hwEqLeave,
    GlobalSearchRegistration *search, DudovOradeWaiting *dudovOradeWaiting)
{
    AppDependencies &root = app.root;
    return std::make_unique<AppShellSupport>(AppShellSupport::Inputs{.player = &root.playerBloc(),
        .connection = &root.connectionBloc(),
        .amp = &root.remoteAmpBloc(),
        .volumeKeys = &root.volumeHardware(),
        .sendMute = remoteBarMute(root.deviceControl().remoteControl()),
        .router = &app.router,
        .search = search,
        .suggestions = headerSuggestions(root),
        .hwEqLeave = std::move(hwEqLeave),
        .dudovOradeWaiting = dudovOradeWaiting});
}

DesktopShell::Inputs desktopShellInputs(
    const AppScope &app, const OrviaOneLiteApp::Inputs &inputs, const DesktopShellParts &parts)
{
    AppDependencies &root = app.root;
    return DesktopShell::Inputs{.router = &app.router,
        .preferences = &root.preferences(),
        .events = app.events,
        .clock = app.clock,
        .window = inputs.window,
        .messenger = inputs.messenger,
        .windowChannel = inputs.windowChannel,
        .playback = &parts.support,
        .volume = &parts.support,
        .appUpdate = inputs.appUpdate,
        .appVersion = root.appVersion(),
        .analytics = parts.analytics,
        .auth = &root.authBloc(),
        .members = &root.memberUseCases(),
        .services = &root.servicesBloc(),
        .search = &parts.support,
        .leaveGuards = &parts.support,
        .profiles = &parts.profiles};
}

// The mini player in the shell's strip, its volume, and the playing controls the player and
// the strip share.
struct PlayingStrip
{
    std::unique_ptr<PcMiniPlayerController> miniPlayer;
    std::unique_ptr<PcMiniPlayerVolumeController> miniPlayerVolume;
    std::unique_ptr<PlayingControls> playingControls;
};

PlayingStrip makePlayingStrip(const AppScope &app)
{
    AppDependencies &root = app.root;
    PlayingStrip strip;
    strip.miniPlayer = std::make_unique<PcMiniPlayerController>(
        PcMiniPlayerController::Inputs{.player = root.playerBloc(),
            .clock = *app.clock,
            .router = &app.router,
            .connection = root.connectionGetter()});
    strip.miniPlayerVolume = std::make_unique<PcMiniPlayerVolumeController>(
        PcMiniPlayerVolumeController::Inputs{.player = root.playerBloc(),
            .clock = *app.clock,
            .volumeKeys = root.volumeHardware(),
            .events = app.events,
            .sendMute = remoteBarMute(root.deviceControl().remoteControl()),
            .amp = &root.remoteAmpBloc()});
    strip.playingControls
        = std::make_unique<PlayingControls>(PlayingControls::Inputs{.player = root.playerBloc(),
            .clock = *app.clock,
            .toasts = app.toasts,
            .connection = root.connectionGetter(),
            .openExternally = [](const QUrl &url) { return QDesktopServices::openUrl(url); },
            .equalizer = &root.deviceControl().equalizer(),
            .hwEqualizer = &root.deviceControl().hwEqualizer(),
            .preferences = &root.preferences(),
            .router = &app.router});
    return strip;
}

// The device error page's gate and the start-up splash.
struct DeviceCheckGates
{
    std::unique_ptr<DeviceErrorGate> errorGate;
    std::unique_ptr<DeviceCheckingSplash> splash;
};

// `initialRouteDone` completes once the splash chose the first route; `window` (null: none)
// is asked whether the app is shown.
DeviceCheckGates makeDeviceCheckGates(const AppScope &app, DeviceErrorOverlayTracker *tracker,
    QQuickWindow *window, const Completer<> &initialRouteDone)
{
    DeviceCheckGates gates;
    AppDependencies &root = app.root;
    PlayerAwareGoRouter *router = &app.router;
    gates.errorGate = std::make_unique<DeviceErrorGate>(DeviceErrorGate::Inputs{
        .router = router,
        .health = &root.deviceHealthBloc(),
        .registry = app.suppression,
        .tracker = tracker,
        .events = app.events,
        .isDeviceSwitchInProgress = {},
        .nextFrame = app.frameWait,
        .isShown
        = [window = QPointer<QQuickWindow>(window)] { return !window || window->isVisible(); },
        .healthState = {},
        .clock = app.clock,
    });
    gates.splash = std::make_unique<DeviceCheckingSplash>(DeviceCheckingSplash::Inputs{
        .router = router,
        .health = &root.deviceHealthBloc(),
        .connection = root.connectionGetter(),
        .introStore = &root.introStore(),
        .isDeviceSwitchInProgress = {},
        .nextFrame = app.frameWait,
        .healthState = {},
        .clock = app.clock,
        .initialRouteDone = initialRouteDone,
    });
    return gates;
}

// The features the shell's pages show beside the branches: the web views, the member's
// account pages, the FM tuner, the streamer radio and the VuruzIrido page.
struct ShellFeatures
{
    std::unique_ptr<WebViewScreens> webViews;
    std::unique_ptr<OrviaAuthIdentity> identity;
    std::unique_ptr<AuthScreens> authScreens;
    std::unique_ptr<OrviaFmWiring> fm;
    std::unique_ptr<RadioWiring> radio;
    std::unique_ptr<VuruzIridoWiring> vuruzIrido;
};

// `connectivity` (null: the root's) gates the FM tuner's background reloads; `editor` gives
// the VuruzIrido channel editor its pictures.
ShellFeatures makeShellFeatures(const AppScope &app, DesktopZoom *zoom,
    ConnectivitySource *connectivity, VuruzIridoChannelEditorServices editor)
{
    AppDependencies *root = &app.root;
    ShellFeatures f;
    f.webViews = std::make_unique<WebViewScreens>(WebViewScreens::Inputs{
        .clock = app.clock, .router = &app.router, .frameWait = app.frameWait, .zoom = zoom});
    f.identity = makeAuthIdentity(*root, app.router);
    f.authScreens = makeAuthScreens({.root = *root,
        .router = app.router,
        .toasts = app.toasts,
        .dialogs = app.dialogs,
        .suppression = app.suppression,
        .webViews = f.webViews.get()});
    f.fm = std::make_unique<OrviaFmWiring>(OrviaFmWiring::Inputs{.services = root->services(),
        .events = *app.events,
        .clock = *app.clock,
        .connection = root->connectionGetter(),
        .tablet = root->isTablet(),
        .toasts = app.toasts,
        .dialogs = app.dialogs,
        .busy = &root->busyController(),
        .shouldSkipBackgroundRefresh = backgroundRefreshSkip(
            &root->deviceHealthBloc(), connectivity ? connectivity : &root->connectivity())});
    f.radio
        = makeRadioWiring(*root, app.events, app.clock, app.dialogs, app.toasts, app.gridColumns);
    f.vuruzIrido = makeVuruzIridoWiring({.root = *root,
        .events = app.events,
        .toasts = app.toasts,
        .dialogs = app.dialogs,
        .router = &app.router,
        .identity = f.identity.get(),
        .gridColumns = app.gridColumns,
        .editor = std::move(editor)});
    return f;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The desktop shell with its mini player and playing controls, the web views, and the pages
// of every screen but the player's.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpShellPages()
{
    setUpDesktopShell();
    setUpShellFeatures();
    AppDependencies *root = m_inputs.dependencies;
    QHash<QString, UrlRouter::ScreenPage> pages
        = appScreenPages({.deviceScreens = &m_device->deviceScreens(),
            .introScreens = &m_device->introScreens(),
            .cdScreens = &m_device->cdScreens(),
            .webViewScreens = m_webViewScreens.get(),
            .fmScreens = &m_orviaFm->screens(),
            .authScreens = m_authScreens.get(),
            .deviceSettingsScreens = &m_device->deviceSettingsScreens(),
            .radioScreens = m_radio->screens.get(),
            .remoteScreens = &m_device->remoteScreens(),
            .vuruzIridoScreens = m_vuruzIrido->screens.get()});
    PlayingStrip strip = makePlayingStrip(scope());
    m_miniPlayer = std::move(strip.miniPlayer);
    m_miniPlayerVolume = std::move(strip.miniPlayerVolume);
    m_playingControls = std::move(strip.playingControls);
    // The shell's frame with the mini player in its strip (ShellPage.qml of the root's module).
    UrlRouter::ScreenPage shellPage = m_desktopShell->shellPage();
    shellPage.file = u"qrc:/Orvia/App/ShellPage.qml"_s;
    shellPage.properties.insert(
        u"miniPlayer"_s, QVariant::fromValue<QObject *>(m_miniPlayer.get()));
    shellPage.properties.insert(
        u"miniPlayerVolume"_s, QVariant::fromValue<QObject *>(m_miniPlayerVolume.get()));
    shellPage.properties.insert(
        u"deviceHealth"_s, QVariant::fromValue<QObject *>(&root->deviceHealthBloc()));
    pages.insert(QString::fromLatin1(UrlRouter::ShellScreenName), shellPage);
    return pages;
}

// The shell with its header and tabs, and what its taps and its header consult: the hardware
// equaliser's leave guard, the search page's registration and the profile opener.
void OrviaOneLiteApp::setUpDesktopShell()
{
    // The hardware equaliser's leave guard, asked by the shell's tab taps and the router's back.
    m_hwEqLeaveGuard = std::make_unique<HwEqLeaveGuard>();
    HwEqLeaveHooks hwEqLeave = hwEqLeaveHooks(*m_hwEqLeaveGuard, *m_router);
    m_routerBack->setLeaveGuard(hwEqLeave.confirmLeave);
    m_searchRegistration = std::make_unique<GlobalSearchRegistration>();
    m_profiles = std::make_unique<UserProfileOpener>(m_router.get());
    m_shellSupport = makeShellSupport(scope(), std::move(hwEqLeave), m_searchRegistration.get(),
        m_dudovOrade ? m_dudovOrade->waiting.get() : nullptr);
    m_desktopShell = std::make_unique<DesktopShell>(desktopShellInputs(scope(), m_inputs,
        {.analytics = m_periphery->analytics.get(),
            .support = *m_shellSupport,
            .profiles = *m_profiles}));
}

// The features the shell's pages show beside the branches: the web views, the member's
// account pages, the FM tuner, the streamer radio and the VuruzIrido page.
void OrviaOneLiteApp::setUpShellFeatures()
{
    ShellFeatures features = makeShellFeatures(scope(), &m_desktopShell->zoom(),
        m_inputs.connectivity, vuruzIridoEditorSources(scope(), m_artworkDownload, m_fileChooser));
    m_webViewScreens = std::move(features.webViews);
    m_authIdentity = std::move(features.identity);
    m_authScreens = std::move(features.authScreens);
    m_orviaFm = std::move(features.fm);
    m_radio = std::move(features.radio);
    m_vuruzIrido = std::move(features.vuruzIrido);
}

// The shown branch as the shell keeps it, which the router's in-view branch reads, and the
// streaming services' logins read again as their screens come into view. The sign-in state
// holders take the reloads through the sync's reloadLogin; the sign-in guard reads them too.
void OrviaOneLiteApp::followShownBranch()
{
    AppDependencies *root = m_inputs.dependencies;
    MainShellController &shell = m_desktopShell->shell();
    m_shownBranch = std::make_unique<ShownBranchTracking>(*root, shell, *m_router);
    if (m_inputs.events && m_inputs.clock) {
        m_serviceStacks = makeServiceStacksWiring(
            *root, *m_router, m_shownBranch->branch(), shell, *m_inputs.events, *m_inputs.clock);
        m_routerBack->setShell(&shell);
    }
    m_serviceLoginGuard = std::make_unique<ServiceLoginGuard>(
        serviceLoginGuardInputs(*root, m_inputs.accountSync, m_toastBloc.get(), m_inputs.clock));
    root->setPlayRefusalToasts(m_toastBloc.get());
    root->setContentSignInGuard(
        [guard = QPointer(m_serviceLoginGuard.get())](ContentItem item, QString providerSource) {
            return guardedByTheApp(guard, std::move(item), std::move(providerSource));
        });
}

// The start-up splash corrects the first route once the saved streamer was checked; the gate
// opens the device error page for every later error.
void OrviaOneLiteApp::setUpDeviceCheck()
{
    DeviceCheckGates gates = makeDeviceCheckGates(
        scope(), m_inputs.errorOverlayTracker, m_inputs.window, m_initialRouteDone);
    m_deviceErrorGate = std::move(gates.errorGate);
    m_deviceCheckingSplash = std::move(gates.splash);
}

} // namespace orvia
