#pragma once

// The streamer's part of the app object: the device search, intro, CD, device settings and
// remote control screens' makers, and the equaliser's snapshot on this computer.

#include "orvia_one/app/orvia_one_lite_app_hooks.h"

#include <memory>

class QQuickWindow;

namespace orvia {

class CdScreens;
class DeviceErrorOverlayTracker;
class DeviceScreens;
class DeviceSettingsScreens;
class EqualizerLocalStore;
class HwEqLeaveGuard;
class IntroScreens;
class OrviaPreferences;
class RemoteScreens;
struct ServiceStacksWiring;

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
        // The service stacks, read when the device search goes home; the app object's.
        const std::unique_ptr<ServiceStacksWiring> &serviceStacks;
        // Null: the root's.
        ConnectivitySource *connectivity = nullptr;
        QQuickWindow *window = nullptr;
    };

    // The equaliser's snapshot is kept in `preferences`.
    explicit DeviceBranch(OrviaPreferences &preferences);
    ~DeviceBranch();
    DeviceBranch(const DeviceBranch &) = delete;
    DeviceBranch &operator=(const DeviceBranch &) = delete;

    // The device search, connection, amplifier search and network test screens' inputs.
    void setUpDeviceScreens(const AppScope &app, const DeviceScreenParts &parts);
    // The intro, CD, device settings and remote screens' inputs; `leaveGuard` is the hardware
    // equaliser's.
    void setUpFeatureScreens(const AppScope &app, HwEqLeaveGuard *leaveGuard);

    [[nodiscard]] DeviceScreens &deviceScreens() const { return *m_deviceScreens; }
    [[nodiscard]] IntroScreens &introScreens() const { return *m_introScreens; }
    [[nodiscard]] CdScreens &cdScreens() const { return *m_cdScreens; }
    [[nodiscard]] DeviceSettingsScreens &deviceSettingsScreens() const
    {
        return *m_deviceSettingsScreens;
    }
    [[nodiscard]] RemoteScreens &remoteScreens() const { return *m_remoteScreens; }

private:
    std::unique_ptr<DeviceScreens> m_deviceScreens;
    std::unique_ptr<IntroScreens> m_introScreens;
    std::unique_ptr<CdScreens> m_cdScreens;
    // The device equaliser's pages and the snapshot they keep on this computer.
    std::unique_ptr<EqualizerLocalStore> m_equalizerStore;
    std::unique_ptr<DeviceSettingsScreens> m_deviceSettingsScreens;
    // The remote control's pages.
    std::unique_ptr<RemoteScreens> m_remoteScreens;
};

} // namespace orvia
