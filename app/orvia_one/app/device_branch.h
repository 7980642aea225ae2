#pragma once

// The streamer's part of the app object: the device search, intro, CD, device settings and
// remote control screens' makers, the equaliser's snapshot on this computer, the start-up
// splash and error page gate that check the streamer, and the service stacks' reset a switch
// to another streamer makes.

#include "core/completer.h"
#include "core/recent_device_store.h"
#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/features/device_search/bloc/device_search_support.h"
#include "orvia_one/features/device_search/bloc/ping_test_support.h"

#include <QPointer>

#include <functional>
#include <memory>

class QQuickWindow;
class QWindow;

namespace orvia {

class AppDependencies;
class CdScreens;
class CurrentBranchTracker;
class DeviceCheckingSplash;
class DeviceErrorGate;
class DeviceErrorOverlayTracker;
class DeviceScreens;
class DeviceSelectDone;
class DeviceSettingsScreens;
class EqualizerLocalStore;
class HwEqLeaveGuard;
class IntroScreens;
class MainShellController;
class OrviaPreferences;
class PlayerAwareGoRouter;
class RemoteScreens;
struct ServiceStacksWiring;

// What the device search asks of the app: the root's connection getter, the switch procedure
// (by hand, with the app's router), the device branch's service stacks reset to their home
// (made after the device screens, so read at each call; none yet: nothing), and the recent streamer
// kept in the preferences. Everything it reads outlives it.
class AppDeviceSearchSupport final : public DeviceSearchSupport
{
public:
    AppDeviceSearchSupport(
        const AppScope &app, const std::unique_ptr<ServiceStacksWiring> &serviceStacks);
    ~AppDeviceSearchSupport() override;
    AppDeviceSearchSupport(const AppDeviceSearchSupport &) = delete;
    AppDeviceSearchSupport &operator=(const AppDeviceSearchSupport &) = delete;

    [[nodiscard]] DeviceConnection connection() const override;
    QCoro::Task<> switchDevice(DiscoveredDevice device) override;
    void resetToHome() override;
    [[nodiscard]] QString recentDeviceId() const override;
    [[nodiscard]] QString recentDeviceIp() const override;

private:
    std::function<DeviceConnection()> m_connection;
    DeviceSelectDone *m_select;
    PlayerAwareGoRouter *m_router;
    const std::unique_ptr<ServiceStacksWiring> &m_serviceStacks;
    RecentDeviceStore m_recent;
};

// What the connection test asks of the app: the root's connection getter, the computer's
// connection kinds from `connectivity` (null: the root's), and the share sheet over `window`
// (which may go first: the sheet then opens without it).
class AppPingTestSupport final : public PingTestSupport
{
public:
    AppPingTestSupport(AppDependencies &root, ConnectivitySource *connectivity, QWindow *window);
    ~AppPingTestSupport() override;
    AppPingTestSupport(const AppPingTestSupport &) = delete;
    AppPingTestSupport &operator=(const AppPingTestSupport &) = delete;

    [[nodiscard]] DeviceConnection connection() const override;
    [[nodiscard]] QList<ping_test::NetworkKind> networkKinds() const override;
    QCoro::Task<> share(QString text) override;

private:
    std::function<DeviceConnection()> m_connection;
    ConnectivitySource *m_connectivity;
    QPointer<QWindow> m_window;
};

// Makes and keeps the streamer's screens' makers for the app object, which names their pages
// at once and hands them their inputs as what they read is made. Everything it is handed
// outlives it.
class DeviceBranch
{
public:
    // What the device search and its neighbours read beside the app's scope.
    struct DeviceScreenParts
    {
        DeviceErrorOverlayTracker *errorOverlayTracker = nullptr;
        // Null: the root's.
        ConnectivitySource *connectivity = nullptr;
        QQuickWindow *window = nullptr;
    };

    // The equaliser's snapshot is kept in `preferences`.
    explicit DeviceBranch(OrviaPreferences &preferences);
    ~DeviceBranch();
    DeviceBranch(const DeviceBranch &) = delete;
    DeviceBranch &operator=(const DeviceBranch &) = delete;

    // The device search, connection, amplifier search and network test screens' inputs; the
    // device search goes home through the service stacks once they are set up.
    void setUpDeviceScreens(const AppScope &app, const DeviceScreenParts &parts);
    // The service stacks' reset, over the shown branch as `branch` tracks it and the `shell`'s
    // branch switch; none without an event bus or a clock.
    void setUpServiceStacks(
        const AppScope &app, CurrentBranchTracker &branch, MainShellController &shell);
    // The intro, CD, device settings and remote screens' inputs; `leaveGuard` is the hardware
    // equaliser's.
    void setUpFeatureScreens(const AppScope &app, HwEqLeaveGuard *leaveGuard);
    // The start-up splash corrects the first route once the saved streamer was checked, and
    // completes `initialRouteDone` then; the gate opens the device error page for every later
    // error, telling `tracker`. `window` (null: none) is asked whether the app is shown.
    void setUpDeviceCheck(const AppScope &app, DeviceErrorOverlayTracker *tracker,
        QQuickWindow *window, const Completer<> &initialRouteDone);

    [[nodiscard]] DeviceScreens &deviceScreens() const { return *m_deviceScreens; }
    [[nodiscard]] IntroScreens &introScreens() const { return *m_introScreens; }
    [[nodiscard]] CdScreens &cdScreens() const { return *m_cdScreens; }
    [[nodiscard]] DeviceSettingsScreens &deviceSettingsScreens() const
    {
        return *m_deviceSettingsScreens;
    }
    [[nodiscard]] RemoteScreens &remoteScreens() const { return *m_remoteScreens; }
    [[nodiscard]] DeviceCheckingSplash &deviceCheckingSplash() const
    {
        return *m_deviceCheckingSplash;
    }

private:
    // The stacks' reset, read by the device search's support below, which goes first.
    std::unique_ptr<ServiceStacksWiring> m_serviceStacks;
    // What the device search asks of the app; made with its inputs, it outlives the screens.
    std::unique_ptr<AppDeviceSearchSupport> m_searchSupport;
    std::unique_ptr<AppPingTestSupport> m_pingTestSupport;
    std::unique_ptr<DeviceScreens> m_deviceScreens;
    std::unique_ptr<IntroScreens> m_introScreens;
    std::unique_ptr<CdScreens> m_cdScreens;
    // The device equaliser's pages and the snapshot they keep on this computer.
    std::unique_ptr<EqualizerLocalStore> m_equalizerStore;
    std::unique_ptr<DeviceSettingsScreens> m_deviceSettingsScreens;
    // The remote control's pages.
    std::unique_ptr<RemoteScreens> m_remoteScreens;
    // The device error page's gate and the start-up splash; they go first.
    std::unique_ptr<DeviceErrorGate> m_deviceErrorGate;
    std::unique_ptr<DeviceCheckingSplash> m_deviceCheckingSplash;
};

} // namespace orvia
