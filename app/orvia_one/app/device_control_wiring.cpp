#include "orvia_one/app/device_control_wiring.h"

#include "core/detach.h"
#include "orvia_one/core/events/app_events.h"
#include "services/cloud/orvia_app_update_dio_service.h"
#include "services/dio_services.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

DeviceControlWiring::DeviceControlWiring(Inputs inputs)
    : m_inputs(std::move(inputs))
    , m_remoteControl(
          {.services = m_inputs.services, .busy = m_inputs.busy, .connection = m_inputs.connection})
    , m_deviceMenu({.services = m_inputs.services,
          .clock = m_inputs.clock,
          .connection = m_inputs.connection})
    , m_deviceName({.services = m_inputs.services, .connection = m_inputs.connection})
    , m_equalizer(
          {.services = m_inputs.services, .busy = m_inputs.busy, .connection = m_inputs.connection})
    , m_hwEqualizer(
          {.services = m_inputs.services, .busy = m_inputs.busy, .connection = m_inputs.connection})
    , m_inOutSetting(
          {.services = m_inputs.services, .busy = m_inputs.busy, .connection = m_inputs.connection})
    , m_displaySetting(
          {.services = m_inputs.services, .busy = m_inputs.busy, .connection = m_inputs.connection})
    , m_streamingSetting(
          {.services = m_inputs.services, .busy = m_inputs.busy, .connection = m_inputs.connection})
    , m_videoSetting(
          {.services = m_inputs.services, .busy = m_inputs.busy, .connection = m_inputs.connection})
    , m_sourceVolume(
          {.services = m_inputs.services, .busy = m_inputs.busy, .connection = m_inputs.connection})
    , m_appUpdate(m_inputs.services.orviaAppUpdate)
{
    MusicPlayTypeInterceptor *playType = &m_inputs.playType;
    m_switchStarted = m_inputs.events.subscribe<DeviceSwitchStartedEvent>(
        this, [menu = &m_deviceMenu](const DeviceSwitchStartedEvent &) { menu->invalidate(); });
    m_deviceChanged = m_inputs.events.subscribe<DeviceChangedEvent>(
        this, [playType](const DeviceChangedEvent &event) {
            if (event.switched && !event.sameDevice)
                detach(playType->fetch(), u"playType.fetch"_s);
        });
    m_playTypeNoti = m_inputs.events.subscribe<DeviceNotiEvent>(
        this, [playType](const DeviceNotiEvent &event) {
            if (event.messageType == u"music_play_type_change"_s)
                detach(playType->fetch(), u"playType.fetch"_s);
        });
    followConnection();
}

DeviceControlWiring::~DeviceControlWiring() = default;

void DeviceControlWiring::followConnection()
{
    const std::optional<QString> base
        = m_inputs.connection ? m_inputs.connection().controlApiBase() : std::nullopt;
    // The hardware equaliser's start-up command is due once per run, also for a streamer that
    // a device switch brought in.
    if (base && base != m_lastSeenBase)
        detach(m_hwEqualizer.runInitOnce(), u"hwEq.init"_s);
    m_lastSeenBase = base;
    if (m_inputs.isDeviceSwitchQuiet && m_inputs.isDeviceSwitchQuiet())
        return;
    // Forgotten without a streamer, so that the same streamer connected again is read again.
    if (!base) {
        m_lastControlBase.reset();
        return;
    }
    if (base == m_lastControlBase)
        return;
    m_lastControlBase = base;
    detach(m_inputs.playType.fetch(), u"playType.fetch"_s);
}

} // namespace orvia
