/*
 * Builds the streamer's control, menu and amplifier objects and keeps them in step with the
 * connected streamer. DeviceControlWiring holds the use cases and reloads the play type on bus
 * events and connection changes, remembering the last address so that repeated signals do nothing.
 * The build functions fill AppDependencies::Parts and connect the blocs. buildDeviceControl has to
 * run before buildMenuSync, which takes the device menu from it.
 */
#include "orvia_one/app/device_control_wiring.h"

#include "core/detach.h"
#include "core/env.h"
#include "core/event_controller.h"
#include "core/service_locator.h"
#include "orvia_one/app/app_dependencies_parts.h"
#include "orvia_one/app/device_menu_sync.h"
#include "orvia_one/app_state/connection/device_switch_quiet_gate.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/volume/volume_hardware_controller.h"
#include "orvia_one/shared/amp/remote_amp_bloc.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "services/cloud/orvia_app_update_dio_service.h"
#include "services/dio_services.h"
#include "services/records/amp_network_crypto.h"
#include "sources/cloud/orvia_relation_providers.h"
#include "usecases/amp_use_cases.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The parameter is moved into m_inputs first and the use cases read from m_inputs. Members are
// initialised in order of declaration, so m_inputs must stay declared ahead of them.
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
    MusicPlayTypeUseCases *playType = &m_inputs.playType;
    // A switch makes the menu read so far invalid as soon as it starts, before the new streamer is
    // known.
    m_switchStarted = m_inputs.events.subscribe<DeviceSwitchStartedEvent>(
        this, [menu = &m_deviceMenu](const DeviceSwitchStartedEvent &) { menu->invalidate(); });
    // Fetches only after a switch to another streamer: switched with sameDevice set does nothing,
    // and neither does a change that was no switch.
    m_deviceChanged = m_inputs.events.subscribe<DeviceChangedEvent>(
        this, [playType](const DeviceChangedEvent &event) {
            if (event.switched && !event.sameDevice)
                detach(playType->fetch(), u"playType.fetch"_s);
        });
    // The streamer's notifications share one event type, so the message type is compared and the
    // others are ignored.
    m_playTypeNoti = m_inputs.events.subscribe<DeviceNotiEvent>(
        this, [playType](const DeviceNotiEvent &event) {
            if (event.messageType == u"music_play_type_change"_s)
                detach(playType->fetch(), u"playType.fetch"_s);
        });
    // The signal connected in buildDeviceControl reports later changes only, so a streamer that is
    // already connected is picked up here. It comes last, when every use case is built.
    followConnection();
}

DeviceControlWiring::~DeviceControlWiring() = default;

// Keeps two memories of the control address. m_lastSeenBase follows every call and drives the
// equaliser's start-up; m_lastControlBase moves only outside a quiet switch and drives the play
// type. Going from A to B while quiet starts the equaliser for B at once; the next call after the
// quiet time finds B seen already, but still differing from A in the second memory, and fetches
// the play type.
void DeviceControlWiring::followConnection()
{
    const std::optional<QString> base
        = m_inputs.connection ? m_inputs.connection().controlApiBase() : std::nullopt;
    // The hardware equaliser's start-up command is due once per run, also for a streamer that
    // a device switch brought in.
    if (base && base != m_lastSeenBase)
        detach(m_hwEqualizer.runInitOnce(), u"hwEq.init"_s);
    // Stored before the quiet check, or each signal during a switch would start the equaliser's
    // command again.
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
    // Remembered before the fetch starts, so further signals for the same address start no second
    // one. A failed fetch is not repeated from here while the address stays the same.
    m_lastControlBase = base;
    detach(m_inputs.playType.fetch(), u"playType.fetch"_s);
}

// The streamer's remote control, settings and audio use cases, and what keeps them in step with
// the connected streamer.
void buildDeviceControl(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    // The services, the busy controller and the play type use cases are dereferenced here, so they
    // have to be made earlier.
    p.deviceControl = std::make_unique<DeviceControlWiring>(DeviceControlWiring::Inputs{
        .services = *p.services,
        .busy = *p.busyController,
        .clock = in.clock,
        .events = in.events,
        .playType = *p.musicPlayType,
        .connection = connection,
        .isDeviceSwitchQuiet = [] { return DeviceSwitchQuietGate::isRaised(); },
    });
    // The wiring is the connection's context object, so Qt drops the connection when it is
    // destroyed.
    QObject::connect(p.connectionBloc, &BlocBase::stateChanged, p.deviceControl.get(),
        &DeviceControlWiring::followConnection);
}

// The services the shell offers, after the streamer's home menu: read when a streamer is
// loaded, at start-up once the streamer is found awake, and when the member signs in.
void buildMenuSync(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    // Made before the menu sync, which takes a reference to it.
    p.servicesBloc = std::make_unique<ServicesBloc>(ServicesBloc::Inputs{
        .preferences = &in.preferences, .events = &in.locator.get<EventController>()});
    p.menuSync = std::make_unique<DeviceMenuSync>(DeviceMenuSync::Inputs{
        .menu = p.deviceControl->deviceMenu(),
        .services = *p.servicesBloc,
        .clock = in.clock,
        .connection = connection,
        .isDeviceSwitchQuiet = [] { return DeviceSwitchQuietGate::isRaised(); },
    });
    p.menuSync->followConnection(p.connectionBloc);
    p.menuSync->followSignIn(p.authBloc);
    p.menuSync->syncAtStartUp(p.deviceHealthBloc.get());
}

// The linked amplifier: its link, power, input, volume on its own scales and settings.
void buildAmp(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    // Has to come before the use cases, which get its raw pointer, and must live as long as they
    // use it.
    p.ampCrypto = std::make_unique<AmpNetworkCrypto>(Env::current().ampNetworkKey());
    // The registrations receive the object itself; `p` keeps only its address.
    p.ampUseCases = &p.registrations.add(
        std::make_unique<AmpUseCases>(AmpUseCases::Inputs{.services = *p.services,
            .busy = *p.busyController,
            .preferences = in.preferences,
            .clock = in.clock,
            .connection = connection,
            .crypto = p.ampCrypto.get()}));
    VolumeHardwareController *volume = p.volumeHardware;
    p.remoteAmpBloc = std::make_unique<RemoteAmpBloc>(RemoteAmpBloc::Inputs{.amp = *p.ampUseCases,
        .clock = in.clock,
        .discovery = p.deviceDiscovery.get(),
        .refreshStreamerVolume = [volume = QPointer<VolumeHardwareController>(volume)] {
            // The QPointer turns null if the volume controller is destroyed first, and the refresh
            // is then skipped.
            if (volume)
                detach(volume->refreshVolumeMeta(true), u"amp.streamerVolume"_s);
        }});
    // Each streamer connected to (at start-up and on every switch) has its amplifier loaded.
    RemoteAmpBloc *amp = p.remoteAmpBloc.get();
    // The last address sits behind a shared_ptr because a lambda cannot change its captured copies
    // unless it is mutable. Signals for A, A, none, A load the amplifier twice: the repeat returns
    // early, and the disconnect is remembered without a load, so A counts as new again. The
    // comparison is by IP, so a streamer that comes back under another address is loaded again.
    QObject::connect(p.connectionBloc, &BlocBase::stateChanged, amp,
        [amp, connection, loadedFor = std::make_shared<std::optional<QString>>()] {
            const DeviceConnection current = connection();
            const std::optional<QString> streamer
                = current.isConnected() ? current.ip : std::optional<QString>();
            if (streamer == *loadedFor)
                return;
            *loadedFor = streamer;
            if (streamer)
                amp->blocToLoadAmp();
        });
}

} // namespace orvia
