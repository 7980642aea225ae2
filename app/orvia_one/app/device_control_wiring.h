#pragma once

#include "core/device_connection.h"
#include "core/event_controller.h"
#include "orvia_one/app/app_dependencies.h"
#include "usecases/app_update_use_cases.h"
#include "usecases/device_menu_use_cases.h"
#include "usecases/device_name_use_cases.h"
#include "usecases/equalizer_use_cases.h"
#include "usecases/in_out_setting_use_cases.h"
#include "usecases/music_play_type_use_cases.h"
#include "usecases/remote_control_use_cases.h"
#include "usecases/setting_use_cases.h"
#include "usecases/video_setting_use_cases.h"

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
        MusicPlayTypeUseCases &playType;
        std::function<DeviceConnection()> connection = {};
        // True while a device switch holds everything quiet.
        std::function<bool()> isDeviceSwitchQuiet = {};
    };

    explicit DeviceControlWiring(Inputs inputs);
    ~DeviceControlWiring() override;

    [[nodiscard]] RemoteControlUseCases &remoteControl() { return m_remoteControl; }
    [[nodiscard]] DeviceMenuUseCases &deviceMenu() { return m_deviceMenu; }
    [[nodiscard]] DeviceNameUseCases &deviceName() { return m_deviceName; }
    [[nodiscard]] EqualizerUseCases &equalizer() { return m_equalizer; }
    [[nodiscard]] HwEqualizerUseCases &hwEqualizer() { return m_hwEqualizer; }
    [[nodiscard]] InOutSettingUseCases &inOutSetting() { return m_inOutSetting; }
    [[nodiscard]] DisplaySettingUseCases &displaySetting() { return m_displaySetting; }
    [[nodiscard]] StreamingSettingUseCases &streamingSetting() { return m_streamingSetting; }
    [[nodiscard]] VideoSettingUseCases &videoSetting() { return m_videoSetting; }
    [[nodiscard]] SourceVolumeUseCases &sourceVolume() { return m_sourceVolume; }
    [[nodiscard]] MediaMetadataUseCases &mediaMetadata() { return m_mediaMetadata; }
    // The app-update check's question to the cloud.
    [[nodiscard]] AppUpdateUseCases &appUpdate() { return m_appUpdate; }

    // To be called on every change of the connection state.
    void followConnection();

private:
    Inputs m_inputs;
    RemoteControlUseCases m_remoteControl;
    DeviceMenuUseCases m_deviceMenu;
    DeviceNameUseCases m_deviceName;
    EqualizerUseCases m_equalizer;
    HwEqualizerUseCases m_hwEqualizer;
    InOutSettingUseCases m_inOutSetting;
    DisplaySettingUseCases m_displaySetting;
    StreamingSettingUseCases m_streamingSetting;
    VideoSettingUseCases m_videoSetting;
    SourceVolumeUseCases m_sourceVolume;
    MediaMetadataUseCases m_mediaMetadata;
    AppUpdateUseCases m_appUpdate;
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
