/*
 * Puts together the streamer's side of the app: it makes the screen makers empty, then fills in
 * their inputs in separate set-up steps as the objects they read come to exist. DeviceBranch owns
 * the makers, the two support objects and the start-up checks, and hands them around as raw
 * pointers. The supports turn requests from the device search and the connection test into calls
 * on the root's objects. The service stacks may be made after the device search has its inputs,
 * because the search's support looks at the owning pointer at each call.
 */
#include "orvia_one/app/device_branch.h"

#include "core/busy_controller.h"
#include "core/device_location_history_store.h"
#include "core/env.h"
#include "core/equalizer_local_store.h"
#include "core/orvia_preferences.h"
#include "core/recent_device_store.h"
#include "data/discovery/device_discovery.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/app_version.h"
#include "orvia_one/app/connectivity.h"
#include "orvia_one/app/content_screens_wiring.h"
#include "orvia_one/app/home_feed_wiring.h"
#include "orvia_one/app/orvia_client_identity.h"
#include "orvia_one/app/service_login_wiring.h"
#include "orvia_one/app/service_stacks_wiring.h"
#include "orvia_one/app/settings_wiring.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/connection/device_select_done.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/util/network_settings.h"
#include "orvia_one/app_state/util/orvia_share.h"
#include "orvia_one/features/cd/bloc/cd_screens.h"
#include "orvia_one/features/device_search/bloc/device_checking_splash.h"
#include "orvia_one/features/device_search/bloc/device_error_gate.h"
#include "orvia_one/features/device_search/bloc/device_screens.h"
#include "orvia_one/features/device_settings/bloc/device_settings_screens.h"
#include "orvia_one/features/intro/bloc/intro_screens.h"
#include "orvia_one/features/remote/bloc/remote_screens.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/shell/service_stack_reconciler.h"
#include "services/dio_services.h"
#include "ui_kit/dialog_service.h"
#include "usecases/amp_use_cases.h"

#include <QQuickWindow>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The connection test's view of the computer's connectivity.
QList<ping_test::NetworkKind> networkKindsOf(const ConnectivityResults &results)
{
    // One kind per result, in the same order: Wifi and Ethernet give a list of two. An empty list
    // of results stays empty and is not turned into None.
    QList<ping_test::NetworkKind> kinds;
    for (const ConnectivityResult result : results) {
        // There is no default case, so a compiler that warns about unhandled enum values can point
        // here when a result is added. Such a value would otherwise add nothing to the list.
        switch (result) {
        case ConnectivityResult::None:
            kinds.append(ping_test::NetworkKind::None);
            break;
        case ConnectivityResult::Wifi:
            kinds.append(ping_test::NetworkKind::Wifi);
            break;
        case ConnectivityResult::Ethernet:
            kinds.append(ping_test::NetworkKind::Ethernet);
            break;
        case ConnectivityResult::Other:
            kinds.append(ping_test::NetworkKind::Other);
            break;
        }
    }
    return kinds;
}

// The connection test of "/network_test" and "/setting/network_test".
PingTestPanelInputs networkTestInputsOf(const AppScope &app, PingTestSupport *support)
{
    AppDependencies &root = app.root;
    // Read once, so the version and the build number come from the same package information. The
    // connect version below is derived from the root's app version instead.
    const PackageInfo package = installedPackageInfo();
    return PingTestPanelInputs{
        .support = support,
        .services = &root.services(),
        .localIp = localClientIpSourcesOf(root),
        .appVersion = package.version,
        .buildNumber = package.buildNumber,
        .systemFacts = {},
        .clientName = root.clientIdentity().clientName,
        .clientKind = root.clientIdentity().clientKind,
        .connectVer = OrviaClientIdentity::connectVerOf(root.appVersion()),
        .supportMailAddress = Env::current().supportMailAddress(),
        .openUrl = {},
        .suppression = app.suppression,
        .router = &app.router,
        .clock = app.clock,
    };
}

// What the device screens read beside the app's scope: the error page's tracker, and the device
// search's and the connection test's supports.
struct DeviceScreenExtras
{
    // All three are borrowed. The supports belong to DeviceBranch and the tracker to whoever set
    // the branch up, so they have to live as long as the screens use them.
    DeviceErrorOverlayTracker *errorOverlayTracker = nullptr;
    DeviceSearchSupport *searchSupport = nullptr;
    PingTestSupport *pingTestSupport = nullptr;
};

// The device search, the device error page, the connection pages, the amplifier search and
// the connection test.
void setDeviceScreenInputs(const AppScope &app, DeviceScreens &screens, DeviceScreenExtras extra)
{
    AppDependencies &root = app.root;
    PlayerAwareGoRouter *router = &app.router;
    // The search, the error page and the amplifier search get the same health bloc, busy
    // controller, router and suppression registry, so a busy state or a health change raised by
    // one is seen by the others.
    screens.setSearchInputs({
        .discovery = &root.deviceDiscovery(),
        .support = extra.searchSupport,
        .health = &root.deviceHealthBloc(),
        .busy = &root.busyController(),
        .toasts = app.toasts,
        .dialogs = app.dialogs,
        .router = router,
        .suppression = app.suppression,
        .events = app.events,
        .appVersion = root.appVersion(),
        .notSupportedStoreUrl = QUrl(Env::current().mobileControllerStoreUrl()),
        .clock = app.clock,
        .tablet = root.isTablet(),
    });
    // The network settings opener is passed as a function and not called here; the error page
    // decides when it runs.
    screens.setErrorInputs({
        .health = &root.deviceHealthBloc(),
        .connection = &root.connectionBloc(),
        .busy = &root.busyController(),
        .toasts = app.toasts,
        .router = router,
        .suppression = app.suppression,
        .tracker = extra.errorOverlayTracker,
        .events = app.events,
        .locationHistory = &root.locationHistory(),
        .nextFrame = app.frameWait,
        .openWifiSettings = openDesktopNetworkSettings,
        .clock = app.clock,
    });
    // Uses the same discovery object as the device search above, but also takes the connection
    // getter and the amplifier use cases, as it works for the streamer that is connected.
    screens.setAmpSearchInputs({
        .discovery = &root.deviceDiscovery(),
        .connection = root.connectionGetter(),
        .amp = &root.ampUseCases(),
        .health = &root.deviceHealthBloc(),
        .busy = &root.busyController(),
        .toasts = app.toasts,
        .router = router,
        .suppression = app.suppression,
        .events = app.events,
        .appVersion = root.appVersion(),
        .clock = app.clock,
        .tablet = root.isTablet(),
    });
    screens.setNetworkTestInputs(networkTestInputsOf(app, extra.pingTestSupport));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// `serviceStacks` is kept as a reference to the unique_ptr itself, not to what it points at. It
// may be null now and filled later, and a copied raw pointer would stay null for good. The
// branch's pointer must therefore keep its place in memory while this object lives.
AppDeviceSearchSupport::AppDeviceSearchSupport(
    const AppScope &app, const std::unique_ptr<ServiceStacksWiring> &serviceStacks)
    : m_connection(app.root.connectionGetter())
    , m_select(&app.root.deviceSelectDone())
    , m_router(&app.router)
    , m_serviceStacks(serviceStacks)
    , m_recent(app.root.preferences())
{ }

AppDeviceSearchSupport::~AppDeviceSearchSupport() = default;

DeviceConnection AppDeviceSearchSupport::connection() const
{
    // Asked anew at each call, so the answer follows a switch of streamer. The getter is called
    // without a check and must not be empty.
    return m_connection();
}

// Copies the found device's details into a switch request and returns the procedure's own task, so
// the caller awaits the switch itself and receives its exceptions. The token is left empty.
QCoro::Task<> AppDeviceSearchSupport::switchDevice(DiscoveredDevice device)
{
    // By hand rather than by location.
    return m_select->run(DeviceSwitchRequest{
        .ip = device.ip,
        .deviceId = device.deviceID,
        .name = device.name,
        .type = device.deviceType,
        .version = device.deviceVersion,
        .useHttps = device.isHttps,
        .apiVersion = device.apiVersion,
        .orviaToken = {},
        .router = m_router,
        .locationAuto = false,
    });
}

void AppDeviceSearchSupport::resetToHome()
{
    // The service stacks are made after the device screens, so they are read at each call.
    if (m_serviceStacks)
        m_serviceStacks->reconciler->resetToHome(false, true);
}

QString AppDeviceSearchSupport::recentDeviceId() const
{
    return m_recent.deviceId();
}

QString AppDeviceSearchSupport::recentDeviceIp() const
{
    return m_recent.deviceIp();
}

// The fallback to the root's source is settled once here, so networkKinds() can use the pointer
// without a null check.
AppPingTestSupport::AppPingTestSupport(
    AppDependencies &root, ConnectivitySource *connectivity, QWindow *window)
    : m_connection(root.connectionGetter())
    , m_connectivity(connectivity ? connectivity : &root.connectivity())
    , m_window(window)
{ }

AppPingTestSupport::~AppPingTestSupport() = default;

DeviceConnection AppPingTestSupport::connection() const
{
    return m_connection();
}

QList<ping_test::NetworkKind> AppPingTestSupport::networkKinds() const
{
    // Reads the connectivity at the moment of the call; nothing is cached between two tests.
    return networkKindsOf(m_connectivity->current());
}

QCoro::Task<> AppPingTestSupport::share(QString text)
{
    return orviaShare(m_window, std::move(text));
}

// The makers exist from the start, so their pages can be named before any input is there. The
// stacks, the supports, the gate and the splash stay null until their set-up step, and
// deviceCheckingSplash() dereferences its pointer, so it may be called only after
// setUpDeviceCheck().
DeviceBranch::DeviceBranch(OrviaPreferences &preferences)
    : m_deviceScreens(std::make_unique<DeviceScreens>())
    , m_introScreens(std::make_unique<IntroScreens>())
    , m_cdScreens(std::make_unique<CdScreens>())
    , m_equalizerStore(std::make_unique<EqualizerLocalStore>(preferences))
    , m_deviceSettingsScreens(std::make_unique<DeviceSettingsScreens>())
    , m_remoteScreens(std::make_unique<RemoteScreens>())
{ }

// Defined here, where the owned types are complete, as the header only declares them. Members go
// in reverse order of declaration: the splash and the gate first, then the screens, then the
// supports they point to, and the service stacks last. Reordering the fields would change that.
DeviceBranch::~DeviceBranch() = default;

void DeviceBranch::setUpDeviceScreens(const AppScope &app, const DeviceScreenParts &parts)
{
    // Both supports have to exist before the inputs below, which take their raw pointers.
    // m_serviceStacks may still be null at this point.
    m_searchSupport = std::make_unique<AppDeviceSearchSupport>(app, m_serviceStacks);
    m_pingTestSupport
        = std::make_unique<AppPingTestSupport>(app.root, parts.connectivity, parts.window);
    setDeviceScreenInputs(app, *m_deviceScreens,
        {.errorOverlayTracker = parts.errorOverlayTracker,
            .searchSupport = m_searchSupport.get(),
            .pingTestSupport = m_pingTestSupport.get()});
}

void DeviceBranch::setUpServiceStacks(
    const AppScope &app, CurrentBranchTracker &branch, MainShellController &shell)
{
    // Both are dereferenced for the call, so both are needed. If either is missing, the pointer
    // stays as it was, and with no stacks the device search's reset does nothing.
    if (app.events && app.clock)
        m_serviceStacks
            = makeServiceStacksWiring(app.root, app.router, branch, shell, *app.events, *app.clock);
}

void DeviceBranch::setUpFeatureScreens(const AppScope &app, HwEqLeaveGuard *leaveGuard)
{
    // Fills the makers through raw pointers; the branch keeps owning them and the equaliser store.
    setDeviceFeatureInputs(app,
        {.intro = m_introScreens.get(),
            .cd = m_cdScreens.get(),
            .deviceSettings = m_deviceSettingsScreens.get(),
            .remote = m_remoteScreens.get(),
            .equalizerStore = m_equalizerStore.get(),
            .leaveGuard = leaveGuard});
}

void DeviceBranch::setUpDeviceCheck(const AppScope &app, DeviceErrorOverlayTracker *tracker,
    QQuickWindow *window, const Completer<> &initialRouteDone)
{
    AppDependencies &root = app.root;
    PlayerAwareGoRouter *router = &app.router;
    // With no window, or once it is destroyed, isShown answers true, so the gate does not wait for
    // a window that cannot appear. A window that exists but is hidden gives false. The QPointer is
    // what makes the destroyed case detectable.
    m_deviceErrorGate = std::make_unique<DeviceErrorGate>(DeviceErrorGate::Inputs{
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
    // Works from the same health bloc, frame wait and clock as the gate, and adds the connection
    // getter and the intro store.
    m_deviceCheckingSplash = std::make_unique<DeviceCheckingSplash>(DeviceCheckingSplash::Inputs{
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
}

} // namespace orvia
