#include "orvia_one/app/orvia_one_lite_app.h"

#include "core/shell_layout_store.h"
#include "models/content_item.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/app_periphery_wiring.h"
#include "orvia_one/app/app_screen_pages.h"
#include "orvia_one/app/auth_wiring.h"
#include "orvia_one/app/device_control_wiring.h"
#include "orvia_one/app/dudov_orade_wiring.h"
#include "orvia_one/app/home_feed_wiring.h"
#include "orvia_one/app/hw_eq_leave_wiring.h"
#include "orvia_one/app/orvia_fm_wiring.h"
#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/app/radio_wiring.h"
#include "orvia_one/app/search_wiring.h"
#include "orvia_one/app/service_login_wiring.h"
#include "orvia_one/app/service_stacks_wiring.h"
#include "orvia_one/app/vuruz_irido_wiring.h"
#include "orvia_one/core/events/refresh_hooks.h"
#include "orvia_one/features/auth/bloc/auth_screens.h"
#include "orvia_one/features/device_search/bloc/device_checking_splash.h"
#include "orvia_one/features/device_search/bloc/device_error_gate.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_leave_guard.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_waiting.h"
#include "orvia_one/features/now_playing/bloc/pc_mini_player_controller.h"
#include "orvia_one/features/now_playing/bloc/pc_mini_player_volume.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/playing_controls.h"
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

#include <QDesktopServices>
#include <QQuickWindow>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The desktop shell with its mini player and playing controls, the web views, and the pages
// of every screen but the player's.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpShellPages()
{
    AppDependencies *root = m_inputs.dependencies;
    // The hardware equaliser's leave guard, asked by the shell's tab taps and the router's back.
    m_hwEqLeaveGuard = std::make_unique<HwEqLeaveGuard>();
    HwEqLeaveHooks hwEqLeave = hwEqLeaveHooks(*m_hwEqLeaveGuard, *m_router);
    setRouterLeaveHook(*m_router, hwEqLeave.confirmLeave);
    m_searchRegistration = std::make_unique<GlobalSearchRegistration>();
    m_profiles = std::make_unique<UserProfileOpener>(m_router.get());
    m_desktopShell = std::make_unique<DesktopShell>(DesktopShell::Inputs{.router = m_router.get(),
        .preferences = &root->preferences(),
        .events = m_inputs.events,
        .clock = m_inputs.clock,
        .window = m_inputs.window,
        .messenger = m_inputs.messenger,
        .windowChannel = m_inputs.windowChannel,
        .player = &root->playerBloc(),
        .connection = &root->connectionBloc(),
        .amp = &root->remoteAmpBloc(),
        .volumeKeys = &root->volumeHardware(),
        .sendMute = remoteBarMute(root->deviceControl().remoteControl()),
        .appUpdate = m_inputs.appUpdate,
        .appVersion = root->appVersion(),
        .analytics = m_periphery->analytics.get(),
        .auth = &root->authBloc(),
        .members = &root->memberInterceptor(),
        .services = &root->servicesBloc(),
        .confirmLeave = std::move(hwEqLeave.confirmLeave),
        .afterBranchSwitch = std::move(hwEqLeave.afterBranchSwitch),
        .search = m_searchRegistration.get(),
        .suggestions = headerSuggestions(*root),
        .openProfile = m_profiles->openProfileHook(),
        .refusesBack = [waiting = QPointer<DudovOradeWaiting>(
                            m_dudovOrade ? m_dudovOrade->waiting.get() : nullptr)] {
            return waiting && waiting->isVisible();
        }});
    m_webViewScreens
        = std::make_unique<WebViewScreens>(WebViewScreens::Inputs{.clock = m_inputs.clock,
            .router = m_router.get(),
            .frameWait = m_frameWait,
            .zoom = &m_desktopShell->zoom()});
    m_authIdentity = makeAuthIdentity(*root, *m_router);
    m_authScreens = makeAuthScreens({.root = *root,
        .router = *m_router,
        .toasts = m_toastBloc.get(),
        .dialogs = m_dialogs.get(),
        .suppression = m_inputs.suppression,
        .webViews = m_webViewScreens.get()});
    m_orviaFm = std::make_unique<OrviaFmWiring>(OrviaFmWiring::Inputs{.services = root->services(),
        .events = *m_inputs.events,
        .clock = *m_inputs.clock,
        .connection = root->connectionGetter(),
        .tablet = root->isTablet(),
        .toasts = m_toastBloc.get(),
        .dialogs = m_dialogs.get(),
        .busy = &root->busyController(),
        .shouldSkipBackgroundRefresh = backgroundRefreshSkip(&root->deviceHealthBloc(),
            m_inputs.connectivity ? m_inputs.connectivity : &root->connectivity())});
    m_radio = makeRadioWiring(*root, m_inputs.events, m_inputs.clock, m_dialogs.get(),
        m_toastBloc.get(), m_gridColumns.get());
    m_vuruzIrido = makeVuruzIridoWiring({.root = *root,
        .events = m_inputs.events,
        .toasts = m_toastBloc.get(),
        .dialogs = m_dialogs.get(),
        .router = m_router.get(),
        .identity = m_authIdentity.get(),
        .gridColumns = m_gridColumns.get(),
        .editor = vuruzIridoEditorSources()});
    QHash<QString, UrlRouter::ScreenPage> pages
        = appScreenPages({.deviceScreens = m_deviceScreens.get(),
            .introScreens = m_introScreens.get(),
            .cdScreens = m_cdScreens.get(),
            .webViewScreens = m_webViewScreens.get(),
            .fmScreens = &m_orviaFm->screens(),
            .authScreens = m_authScreens.get(),
            .deviceSettingsScreens = m_deviceSettingsScreens.get(),
            .radioScreens = m_radio->screens.get(),
            .remoteScreens = m_remoteScreens.get(),
            .vuruzIridoScreens = m_vuruzIrido->screens.get()});
    m_miniPlayer = std::make_unique<PcMiniPlayerController>(
        PcMiniPlayerController::Inputs{.player = root->playerBloc(),
            .clock = *m_inputs.clock,
            .router = m_router.get(),
            .connection = root->connectionGetter()});
    m_miniPlayerVolume = std::make_unique<PcMiniPlayerVolumeController>(
        PcMiniPlayerVolumeController::Inputs{.player = root->playerBloc(),
            .clock = *m_inputs.clock,
            .volumeKeys = root->volumeHardware(),
            .events = m_inputs.events,
            .sendMute = remoteBarMute(root->deviceControl().remoteControl()),
            .amp = &root->remoteAmpBloc()});
    // The shell's frame with the mini player in its strip (ShellPage.qml of the root's module).
    UrlRouter::ScreenPage shellPage = m_desktopShell->shellPage();
    shellPage.file = u"qrc:/Orvia/App/ShellPage.qml"_s;
    shellPage.properties.insert(
        u"miniPlayer"_s, QVariant::fromValue<QObject *>(m_miniPlayer.get()));
    shellPage.properties.insert(
        u"miniPlayerVolume"_s, QVariant::fromValue<QObject *>(m_miniPlayerVolume.get()));
    m_playingControls
        = std::make_unique<PlayingControls>(PlayingControls::Inputs{.player = root->playerBloc(),
            .clock = *m_inputs.clock,
            .toasts = m_toastBloc.get(),
            .connection = root->connectionGetter(),
            .openExternally = [](const QUrl &url) { return QDesktopServices::openUrl(url); },
            .equalizer = &root->deviceControl().equalizer(),
            .hwEqualizer = &root->deviceControl().hwEqualizer(),
            .preferences = &root->preferences(),
            .router = m_router.get()});
    shellPage.properties.insert(
        u"deviceHealth"_s, QVariant::fromValue<QObject *>(&root->deviceHealthBloc()));
    pages.insert(QString::fromLatin1(UrlRouter::ShellScreenName), shellPage);
    return pages;
}

// The shown branch as the shell keeps it, which the router's in-view branch reads, and the
// streaming services' logins read again as their screens come into view. The sign-in state
// holders take the reloads through the sync's reloadLogin; the sign-in guard reads them too.
void OrviaOneLiteApp::followShownBranch()
{
    AppDependencies *root = m_inputs.dependencies;
    MainShellController &shell = m_desktopShell->shell();
    m_currentBranch = std::make_unique<CurrentBranchTracker>();
    m_currentBranch->setIndex(shell.shownBranch());
    m_currentService = std::make_unique<CurrentServiceTracker>();
    m_serviceAuthSync = std::make_unique<ServiceAuthSync>(
        ServiceAuthSync::Inputs{.reloadLogin = serviceLoginReload(*root),
            .connection = root->connectionGetter(),
            .serviceHubMode = [preferences = &root->preferences()] {
                return ShellLayoutStore(*preferences).minimizeApp();
            }});
    connect(&shell, &MainShellController::shownBranchChanged, m_currentBranch.get(),
        &CurrentBranchTracker::setIndex);
    // After the shell's own handler, so the tracker already holds the new branch.
    connect(m_router.get(), &UrlRouter::changed, m_currentBranch.get(),
        [this] { m_serviceAuthSync->followShell(m_currentBranch->index(), m_router->path()); });
    m_router->setShownBranchSource(
        [tracker = QPointer(m_currentBranch.get())] { return tracker ? tracker->index() : 0; });
    if (m_inputs.events && m_inputs.clock) {
        m_serviceStacks = makeServiceStacksWiring(
            *root, *m_router, *m_currentBranch, shell, *m_inputs.events, *m_inputs.clock);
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
    AppDependencies &root = *m_inputs.dependencies;
    PlayerAwareGoRouter *router = m_router.get();
    m_deviceErrorGate = std::make_unique<DeviceErrorGate>(DeviceErrorGate::Inputs{
        .router = router,
        .health = &root.deviceHealthBloc(),
        .registry = m_inputs.suppression,
        .tracker = m_inputs.errorOverlayTracker,
        .events = m_inputs.events,
        .isDeviceSwitchInProgress = {},
        .nextFrame = m_frameWait,
        .isShown = [window = QPointer<QQuickWindow>(
                        m_inputs.window)] { return !window || window->isVisible(); },
        .healthState = {},
        .clock = m_inputs.clock,
    });
    m_deviceCheckingSplash = std::make_unique<DeviceCheckingSplash>(DeviceCheckingSplash::Inputs{
        .router = router,
        .health = &root.deviceHealthBloc(),
        .connection = root.connectionGetter(),
        .introStore = &root.introStore(),
        .isDeviceSwitchInProgress = {},
        .nextFrame = m_frameWait,
        .healthState = {},
        .clock = m_inputs.clock,
        .initialRouteDone = m_initialRouteDone,
    });
}

} // namespace orvia
