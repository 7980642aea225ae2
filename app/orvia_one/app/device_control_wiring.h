#pragma once

#include "core/device_connection.h"
#include "core/event_controller.h"
#include "orvia_one/app/app_dependencies.h"
#include "usecases/app_update_interceptor.h"
#include "usecases/device_menu_interceptor.h"
#include "usecases/device_name_interceptor.h"
#include "usecases/equalizer_interceptor.h"
#include "usecases/in_out_setting_interceptor.h"
#include "usecases/music_play_type_interceptor.h"
#include "usecases/remote_control_interceptor.h"
#include "usecases/setting_interceptors.h"
#include "usecases/video_setting_interceptor.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;
class Clock;
struct DioServices;

// The streamer's remote-control, menu, name, audio, video and settings use cases, made once by the
// composition root and kept for the process, and what keeps the mirrored play type and the
// hardware equaliser's start-up command in step with the connected streamer:
// - a newly connected control base: the hardware equaliser's INIT is offered; outside a device
//   switch the play type is read again (once per streamer, again after a time without one);
// - a device switch: the running menu read is dropped when it starts, and the play type is
//   read again once the new streamer is in;
// - the streamer's "music_play_type_change" notification: the play type is read again.
class DeviceControlWiring : public QObject
{
public:
    struct Inputs
    {
        // All must outlive the wiring.
        DioServices &services;
        BusyController &busy;
        Clock &clock;
        EventController &events;
        MusicPlayTypeInterceptor &playType;
        std::function<DeviceConnection()> connection = {};
        // True while a device switch holds everything quiet.
        std::function<bool()> isDeviceSwitchQuiet = {};
    };

    explicit DeviceControlWiring(Inputs inputs);
    ~DeviceControlWiring() override;

    [[nodiscard]] RemoteControlInterceptor &remoteControl() { return m_remoteControl; }
    [[nodiscard]] DeviceMenuInterceptor &deviceMenu() { return m_deviceMenu; }
    [[nodiscard]] DeviceNameInterceptor &deviceName() { return m_deviceName; }
    [[nodiscard]] EqualizerInterceptor &equalizer() { return m_equalizer; }
    [[nodiscard]] HwEqualizerInterceptor &hwEqualizer() { return m_hwEqualizer; }
    [[nodiscard]] InOutSettingInterceptor &inOutSetting() { return m_inOutSetting; }
    [[nodiscard]] DisplaySettingInterceptor &displaySetting() { return m_displaySetting; }
    [[nodiscard]] StreamingSettingInterceptor &streamingSetting() { return m_streamingSetting; }
    [[nodiscard]] VideoSettingInterceptor &videoSetting() { return m_videoSetting; }
    [[nodiscard]] SourceVolumeInterceptor &sourceVolume() { return m_sourceVolume; }
    [[nodiscard]] MediaMetadataInterceptor &mediaMetadata() { return m_mediaMetadata; }
    // The app-update check's question to the cloud.
    [[nodiscard]] AppUpdateInterceptor &appUpdate() { return m_appUpdate; }

    // To be called on every change of the connection state.
    void followConnection();

private:
    Inputs m_inputs;
    RemoteControlInterceptor m_remoteControl;
    DeviceMenuInterceptor m_deviceMenu;
    DeviceNameInterceptor m_deviceName;
    EqualizerInterceptor m_equalizer;
    HwEqualizerInterceptor m_hwEqualizer;
    InOutSettingInterceptor m_inOutSetting;
    DisplaySettingInterceptor m_displaySetting;
    StreamingSettingInterceptor m_streamingSetting;
    VideoSettingInterceptor m_videoSetting;
    SourceVolumeInterceptor m_sourceVolume;
    MediaMetadataInterceptor m_mediaMetadata;
    AppUpdateInterceptor m_appUpdate;
    // The control base whose play type was read, and the one seen last.
    std::optional<QString> m_lastControlBase;
    std::optional<QString> m_lastSeenBase;
    EventSubscription m_switchStarted;
    EventSubscription m_deviceChanged;
    EventSubscription m_playTypeNoti;
};

struct RootSources;

// Built by the composition root, in AppDependencies::bootstrap.
void buildDeviceControl(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection);
void buildMenuSync(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection);
void buildAmp(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection);

} // namespace orvia
