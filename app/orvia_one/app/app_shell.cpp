/*
 * Builds the desktop shell and the features shown beside it, then supplies their pages for the
 * router. The constructor works in dependency order: the leave guard and the search registration
 * feed the support object, the shell sits on that and on the profile opener, and later features
 * borrow from what already exists. The parts are joined by plain pointers and references, so the
 * order of the members in the class also makes a borrower go before what it borrows. screenPages()
 * later joins these parts with the device branch's screens.
 */
#include "orvia_one/app/app_shell.h"

#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/app_screen_pages.h"
#include "orvia_one/app/auth_wiring.h"
#include "orvia_one/app/device_branch.h"
#include "orvia_one/app/device_control_wiring.h"
#include "orvia_one/app/hw_eq_leave_wiring.h"
#include "orvia_one/app/orvia_fm_wiring.h"
#include "orvia_one/app/radio_wiring.h"
#include "orvia_one/app/router_back_wiring.h"
#include "orvia_one/app/search_wiring.h"
#include "orvia_one/app/shell_support_wiring.h"
#include "orvia_one/app/vuruz_irido_wiring.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/auth/bloc/auth_screens.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_leave_guard.h"
#include "orvia_one/features/now_playing/bloc/pc_mini_player_controller.h"
#include "orvia_one/features/now_playing/bloc/pc_mini_player_volume.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/playing_controls.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_channel_editor.h"
#include "orvia_one/features/shell/bloc/desktop_shell.h"
#include "orvia_one/features/web_view/web_view_screens.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "orvia_one/shared/search/global_search_registration.h"
#include "orvia_one/shared/social/user_profile_opener.h"

#include <QDesktopServices>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// What the app's side of the shell reaches: the hardware equaliser's leave hooks and the
// header's search page registration. The DudovOrade waiting page is made after the shell and
// registered with it then.
std::unique_ptr<AppShellSupport> makeShellSupport(
    const AppScope &app, HwEqLeaveHooks hwEqLeave, GlobalSearchRegistration *search)
{
    AppDependencies &root = app.root;
    // The hooks are moved in, while `search` is only borrowed as a raw pointer, so the
    // registration has to live longer than the support object.
    return std::make_unique<AppShellSupport>(AppShellSupport::Inputs{.player = &root.playerBloc(),
        .connection = &root.connectionBloc(),
        .amp = &root.remoteAmpBloc(),
        .volumeKeys = &root.volumeHardware(),
        .sendMute = remoteBarMute(root.deviceControl().remoteControl()),
        .router = &app.router,
        .search = search,
        .suggestions = headerSuggestions(root),
        .hwEqLeave = std::move(hwEqLeave)});
}

// The shell over the app's side of it (`support`) and the profile opener.
DesktopShell::Inputs desktopShellInputs(const AppScope &app, const AppShell::Inputs &inputs,
    AppShellSupport &support, UserProfileOpener &profiles)
{
    AppDependencies &root = app.root;
    // The one support object fills four roles here: playback, volume, search and leave guards. All
    // four pointers lead to the same instance, so its lifetime has to cover the shell's.
    return DesktopShell::Inputs{.router = &app.router,
        .preferences = &root.preferences(),
        .events = app.events,
        .clock = app.clock,
        .window = inputs.window,
        .messenger = inputs.messenger,
        .windowChannel = inputs.windowChannel,
        .playback = &support,
        .volume = &support,
        .appUpdate = inputs.appUpdate,
        .appVersion = root.appVersion(),
        .analytics = inputs.analytics,
        .auth = &root.authBloc(),
        .members = &root.memberUseCases(),
        .services = &root.servicesBloc(),
        .search = &support,
        .leaveGuards = &support,
        .profiles = &profiles};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// These three are made in the initialiser list because the body needs them at once: the hooks are
// built on the guard, the support object takes the registration, and the shell takes the profile
// opener.
AppShell::AppShell(const AppScope &app, const Inputs &inputs)
    : m_hwEqLeaveGuard(std::make_unique<HwEqLeaveGuard>())
    , m_searchRegistration(std::make_unique<GlobalSearchRegistration>())
    , m_profiles(std::make_unique<UserProfileOpener>(&app.router))
{
    AppDependencies *root = &app.root;
    // The shell with its header and tabs, and what its taps and its header consult.
    HwEqLeaveHooks hwEqLeave = hwEqLeaveHooks(*m_hwEqLeaveGuard, app.router);
    // This has to come before the next statement, which moves hwEqLeave away; after that,
    // confirmLeave could be empty and the router's back step would have nothing to ask.
    inputs.routerBack.setLeaveGuard(hwEqLeave.confirmLeave);
    m_shellSupport = makeShellSupport(app, std::move(hwEqLeave), m_searchRegistration.get());
    // The support object is dereferenced here, so it must exist by now. The shell in turn has to
    // be made before the web views, which take the address of its zoom.
    m_desktopShell = std::make_unique<DesktopShell>(
        desktopShellInputs(app, inputs, *m_shellSupport, *m_profiles));

    // The features the shell's pages show beside the branches.
    m_webViews = std::make_unique<WebViewScreens>(WebViewScreens::Inputs{.clock = app.clock,
        .router = &app.router,
        .frameWait = app.frameWait,
        .zoom = &m_desktopShell->zoom()});
    // Made ahead of the VuruzIrido wiring below, which is given the raw pointer; moved further
    // down, that pointer would be null.
    m_identity = makeAuthIdentity(*root, app.router);
    m_authScreens = makeAuthScreens({.root = *root,
        .router = app.router,
        .toasts = app.toasts,
        .dialogs = app.dialogs,
        .suppression = app.suppression,
        .webViews = m_webViews.get()});
    // A source handed in wins over the root's own. The choice reaches only the tuner's background
    // refresh below; nothing else made here reads it.
    ConnectivitySource *connectivity
        = inputs.connectivity ? inputs.connectivity : &root->connectivity();
    m_fm = std::make_unique<OrviaFmWiring>(OrviaFmWiring::Inputs{.services = root->services(),
        .events = *app.events,
        .clock = *app.clock,
        .connection = root->connectionGetter(),
        .tablet = root->isTablet(),
        .toasts = app.toasts,
        .dialogs = app.dialogs,
        .busy = &root->busyController(),
        .shouldSkipBackgroundRefresh
        = backgroundRefreshSkip(&root->deviceHealthBloc(), connectivity)});
    m_radio
        = makeRadioWiring(*root, app.events, app.clock, app.dialogs, app.toasts, app.gridColumns);
    // The editor is passed the two unique_ptrs themselves, not the pointers they hold. They may
    // still be empty at this point, and calling get() here would fix a null for good.
    m_vuruzIrido = makeVuruzIridoWiring({.root = *root,
        .events = app.events,
        .toasts = app.toasts,
        .dialogs = app.dialogs,
        .router = &app.router,
        .identity = m_identity.get(),
        .gridColumns = app.gridColumns,
        .editor = vuruzIridoEditorSources(app, inputs.artworkDownload, inputs.fileChooser)});

    // The mini player in the shell's strip, its volume, and the playing controls the player
    // and the strip share.
    m_miniPlayer = std::make_unique<PcMiniPlayerController>(
        PcMiniPlayerController::Inputs{.player = root->playerBloc(),
            .clock = *app.clock,
            .router = &app.router,
            .connection = root->connectionGetter()});
    // The mute sender is built from the same remote control as the one in makeShellSupport(), so a
    // mute from the strip and one from the shell go out the same way.
    m_miniPlayerVolume = std::make_unique<PcMiniPlayerVolumeController>(
        PcMiniPlayerVolumeController::Inputs{.player = root->playerBloc(),
            .clock = *app.clock,
            .volumeKeys = root->volumeHardware(),
            .events = app.events,
            .sendMute = remoteBarMute(root->deviceControl().remoteControl()),
            .amp = &root->remoteAmpBloc()});
    // The lambda passes on the bool of QDesktopServices::openUrl, so the controls can tell when
    // the system did not open the link.
    m_playingControls
        = std::make_unique<PlayingControls>(PlayingControls::Inputs{.player = root->playerBloc(),
            .clock = *app.clock,
            .toasts = app.toasts,
            .connection = root->connectionGetter(),
            .openExternally = [](const QUrl &url) { return QDesktopServices::openUrl(url); },
            .equalizer = &root->deviceControl().equalizer(),
            .hwEqualizer = &root->deviceControl().hwEqualizer(),
            .preferences = &root->preferences(),
            .router = &app.router});
}

// Defaulted here and not in the header, where the members' types are only forward declared:
// unique_ptr needs the complete types to delete them. Members go in reverse order of declaration,
// so the playing controls go first and the leave guard last.
AppShell::~AppShell() = default;

// The support object is made in the constructor and not replaced later, so it needs no null check.
// The pointer is only passed through; this class keeps no copy.
void AppShell::setDudovOradeWaiting(DudovOradeWaiting *waiting)
{
    m_shellSupport->setDudovOradeWaiting(waiting);
}

// The device branch hands out references, so its holders are not null here. homeScreens is not
// named in the list and stays null, so appScreenPages() adds no home page to this table.
QHash<QString, UrlRouter::ScreenPage> AppShell::screenPages(
    const AppScope &app, const DeviceBranch &device) const
{
    QHash<QString, UrlRouter::ScreenPage> pages
        = appScreenPages({.deviceScreens = &device.deviceScreens(),
            .introScreens = &device.introScreens(),
            .cdScreens = &device.cdScreens(),
            .webViewScreens = m_webViews.get(),
            .fmScreens = &m_fm->screens(),
            .authScreens = m_authScreens.get(),
            .deviceSettingsScreens = &device.deviceSettingsScreens(),
            .radioScreens = m_radio->screens.get(),
            .remoteScreens = &device.remoteScreens(),
            .vuruzIridoScreens = m_vuruzIrido->screens.get()});
    // The shell's frame with the mini player in its strip (ShellPage.qml of the root's module).
    UrlRouter::ScreenPage shellPage = m_desktopShell->shellPage();
    // shellPage is a local value, so the changes from here on leave the desktop shell alone. The
    // file is replaced, while the properties the shell put in stay and three more join them.
    shellPage.file = u"qrc:/Orvia/App/ShellPage.qml"_s;
    // The variant has to hold a plain QObject pointer, hence the explicit template type. It does
    // not own the controller: the page table must not be used to open the frame once this AppShell
    // is gone.
    shellPage.properties.insert(
        u"miniPlayer"_s, QVariant::fromValue<QObject *>(m_miniPlayer.get()));
    shellPage.properties.insert(
        u"miniPlayerVolume"_s, QVariant::fromValue<QObject *>(m_miniPlayerVolume.get()));
    // Unlike the two controllers above, this one belongs to the root and not to the shell.
    shellPage.properties.insert(
        u"deviceHealth"_s, QVariant::fromValue<QObject *>(&app.root.deviceHealthBloc()));
    // Inserted after the features' pages were merged, so the frame wins if one of them used the
    // same screen name.
    pages.insert(QString::fromLatin1(UrlRouter::ShellScreenName), shellPage);
    return pages;
}

} // namespace orvia
