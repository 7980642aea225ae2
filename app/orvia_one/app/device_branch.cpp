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
#include "orvia_one/core/connection/connection_bloc.h"
#include "orvia_one/core/connection/device_select_done.h"
#include "orvia_one/core/health/device_health_bloc.h"
#include "orvia_one/core/util/network_settings.h"
#include "orvia_one/core/util/orvia_share.h"
#include "orvia_one/features/cd/bloc/cd_screens.h"
#include "orvia_one/features/device_search/bloc/device_screens.h"
#include "orvia_one/features/device_settings/bloc/device_settings_screens.h"
#include "orvia_one/features/intro/bloc/intro_screens.h"
#include "orvia_one/features/remote/bloc/remote_screens.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/shell/service_stack_reconciler.h"
#include "services/dio_services.h"
#include "ui_kit/dialog_service.h"
#include "usecases/amp_interceptor.h"

#include <QQuickWindow>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The device search's switch to a streamer it found, by hand rather than by location.
std::function<QCoro::Task<>(DiscoveredDevice)> switchToFound(
    DeviceSelectDone *select, PlayerAwareGoRouter *router)
{
    return [select, router](DiscoveredDevice device) {
        return select->run(DeviceSwitchRequest{
            .ip = device.ip,
            .deviceId = device.deviceID,
            .name = device.name,
            .type = device.deviceType,
            .version = device.deviceVersion,
            .useHttps = device.isHttps,
            .apiVersion = device.apiVersion,
            .orviaToken = {},
            .router = router,
            .locationAuto = false,
        });
    };
}

// The connection test's view of the computer's connectivity.
QList<ping_test::NetworkKind> networkKindsOf(const ConnectivityResults &results)
{
    QList<ping_test::NetworkKind> kinds;
    for (const ConnectivityResult result : results) {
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
PingTestPanelInputs networkTestInputsOf(
    const AppScope &app, ConnectivitySource *connectivity, QWindow *window)
{
    AppDependencies &root = app.root;
    const PackageInfo package = installedPackageInfo();
    if (!connectivity)
        connectivity = &root.connectivity();
    const QPointer<QWindow> shown(window);
    return PingTestPanelInputs{
        .connection = root.connectionGetter(),
        .services = &root.services(),
        .networkKinds = [connectivity] { return networkKindsOf(connectivity->current()); },
        .localIp = localClientIpSourcesOf(root),
        .appVersion = package.version,
        .buildNumber = package.buildNumber,
        .systemFacts = {},
        .clientName = root.clientIdentity().clientName,
        .clientKind = root.clientIdentity().clientKind,
        .connectVer = OrviaClientIdentity::connectVerOf(root.appVersion()),
        .supportMailAddress = Env::current().supportMailAddress(),
        .openUrl = {},
        .share = [shown](QString text) { return orviaShare(shown, std::move(text)); },
        .suppression = app.suppression,
        .router = &app.router,
        .clock = app.clock,
    };
}

// What the device screens read beside the app's scope: the error page's tracker, the reset of
// the service stacks to their home (made after the device screens, so read at each call), and
// the connection test's connectivity (null: the root's) and window.
struct DeviceScreenExtras
{
    DeviceErrorOverlayTracker *errorOverlayTracker = nullptr;
    std::function<void()> resetToHome;
    ConnectivitySource *connectivity = nullptr;
    QWindow *window = nullptr;
};

// The device search, the device error page, the connection pages, the amplifier search and
// the connection test.
void setDeviceScreenInputs(const AppScope &app, DeviceScreens &screens, DeviceScreenExtras extra)
{
    AppDependencies &root = app.root;
    PlayerAwareGoRouter *router = &app.router;
    DeviceSelectDone *select = &root.deviceSelectDone();
    const RecentDeviceStore recent(root.preferences());
    screens.setSearchInputs({
        .discovery = &root.deviceDiscovery(),
        .connection = root.connectionGetter(),
        .health = &root.deviceHealthBloc(),
        .busy = &root.busyController(),
        .toasts = app.toasts,
        .dialogs = app.dialogs,
        .router = router,
        .switchDevice = switchToFound(select, router),
        .resetToHome = std::move(extra.resetToHome),
        .suppression = app.suppression,
        .events = app.events,
        .recentDeviceId = [recent] { return recent.deviceId(); },
        .recentDeviceIp = [recent] { return recent.deviceIp(); },
        .appVersion = root.appVersion(),
        .notSupportedStoreUrl = QUrl(Env::current().mobileControllerStoreUrl()),
        .clock = app.clock,
        .tablet = root.isTablet(),
    });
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
    screens.setConnectionInputs({
        .connection = &root.connectionBloc(),
        .router = router,
        .suppression = app.suppression,
    });
    screens.setAmpSearchInputs({
        .discovery = &root.deviceDiscovery(),
        .connection = root.connectionGetter(),
        .amp = &root.ampInterceptor(),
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
    screens.setNetworkTestInputs(networkTestInputsOf(app, extra.connectivity, extra.window));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

DeviceBranch::DeviceBranch(OrviaPreferences &preferences)
    : m_deviceScreens(std::make_unique<DeviceScreens>())
    , m_introScreens(std::make_unique<IntroScreens>())
    , m_cdScreens(std::make_unique<CdScreens>())
    , m_equalizerStore(std::make_unique<EqualizerLocalStore>(preferences))
    , m_deviceSettingsScreens(std::make_unique<DeviceSettingsScreens>())
    , m_remoteScreens(std::make_unique<RemoteScreens>())
{ }

DeviceBranch::~DeviceBranch() = default;

void DeviceBranch::setUpDeviceScreens(const AppScope &app, const DeviceScreenParts &parts)
{
    setDeviceScreenInputs(app, *m_deviceScreens,
        {.errorOverlayTracker = parts.errorOverlayTracker,
            .resetToHome =
                [&stacks = parts.serviceStacks] {
                    if (stacks)
                        stacks->reconciler->resetToHome(false, true);
                },
            .connectivity = parts.connectivity,
            .window = parts.window});
}

void DeviceBranch::setUpFeatureScreens(const AppScope &app, HwEqLeaveGuard *leaveGuard)
{
    setDeviceFeatureInputs(app,
        {.intro = m_introScreens.get(),
            .cd = m_cdScreens.get(),
            .deviceSettings = m_deviceSettingsScreens.get(),
            .remote = m_remoteScreens.get(),
            .equalizerStore = m_equalizerStore.get(),
            .leaveGuard = leaveGuard});
}

} // namespace orvia
