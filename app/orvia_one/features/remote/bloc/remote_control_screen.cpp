/*
 * Gathers the streamer's and the amplifier's state behind one object for the remote control screen
 * and turns their changes into its own signals. The getters read the connection, health, player,
 * volume and amplifier sources at each call instead of keeping copies, so a signal only has to say
 * that something may have changed. The constructor wires the sources and builds the pickers and
 * volume holds; `shown()` and `onResumed()` start refreshes without waiting for them; the
 * destructor first stops what calls back into the screen.
 */
#include "orvia_one/features/remote/bloc/remote_control_screen.h"

#include "core/detach.h"
#include "orvia_one/app_state/connection/device_label.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/app_state/volume/volume_hardware_controller.h"
#include "orvia_one/app_state/volume/volume_playback_screen_scope.h"
#include "orvia_one/features/remote/bloc/amp_source_knob.h"
#include "orvia_one/features/remote/bloc/remote_control_rules.h"
#include "orvia_one/features/remote/bloc/remote_streamer_pickers.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/amp/remote_amp_bloc.h"
#include "orvia_one/shared/player/abstract_player_bloc.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/amp_volume_scales.h"
#include "usecases/remote_control_use_cases.h"

#include <QVariant>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Absent and blank text both become an empty string, so callers need only one `isEmpty()` test.
QString trimmed(const std::optional<QString> &text)
{
    return text.value_or(QString()).trimmed();
}

QCoro::Task<bool> neverSkip()
{
    co_return false;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

RemoteControlScreen::RemoteControlScreen(RemoteControlScreenInputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    // These three are dereferenced without further checks, while `player`, `volume`, `health`,
    // `events` and `toasts` are tested before their use here.
    Q_ASSERT(m_inputs.remote && m_inputs.amp && m_inputs.clock);
    // Taken before `onAmpState` is connected, so that the first state change emits
    // `ampLinkedChanged` only if the link really differs from the one at construction.
    m_ampLinked = isAmpLinked();
    RemoteKeyHost &host = *this;
    m_pickers = std::make_unique<RemoteStreamerPickers>(RemoteStreamerPickers::Inputs{.host = host,
        .remote = *m_inputs.remote,
        .clock = *m_inputs.clock,
        .dialogs = m_inputs.dialogs});
    connect(m_pickers.get(), &RemoteStreamerPickers::sleepChanged, this,
        &RemoteControlScreen::sleepChanged);
    connect(m_inputs.amp, &BlocBase::stateChanged, this, &RemoteControlScreen::onAmpState);
    if (m_inputs.connectionSource) {
        // Matched by name at run time: the source must have a `stateChanged()` signal without
        // arguments, or Qt only logs a warning and the device texts stop following the connection.
        connect(m_inputs.connectionSource, SIGNAL(stateChanged()), this, SIGNAL(deviceChanged()));
    }
    if (m_inputs.health) {
        // The starting point for the comparison below. Each health state emits `deviceChanged`,
        // but the amplifier sync runs only when the status itself differs from the last one; a
        // change to Sleep or Offline then ends early in `syncAmpStandbyDot()`, which needs a
        // reachable streamer.
        m_lastHealth = m_inputs.health->state().status;
        connect(m_inputs.health, &BlocBase::stateChanged, this, [this] {
            const DeviceHealthStatus status = m_inputs.health->state().status;
            Q_EMIT deviceChanged();
            if (m_lastHealth == status)
                return;
            m_lastHealth = status;
            detach(syncAmpStandbyDot(), u"remote.syncAmpStandbyDot"_s);
        });
    }
    // The player's volume signal and its general state both feed one signal, because the level and
    // the mute flag are read from the playback state.
    if (m_inputs.player) {
        connect(m_inputs.player, &AbstractPlayerBloc::volumeChanged, this,
            &RemoteControlScreen::streamerVolumeChanged);
        connect(m_inputs.player, &BlocBase::stateChanged, this,
            &RemoteControlScreen::streamerVolumeChanged);
    }
    if (m_inputs.volume) {
        connect(m_inputs.volume, &VolumeHardwareController::volumeNotSupportedChanged, this,
            &RemoteControlScreen::streamerVolumeChanged);
        connect(m_inputs.volume, &VolumeHardwareController::preoutBlockedChanged, this,
            &RemoteControlScreen::streamerVolumeChanged);
        // The scope needs both the controller and the player. Its key is computed afresh from the
        // playback and loaded state at each call, through a plain pointer, so the player must
        // outlive the scope.
        if (m_inputs.player) {
            AbstractPlayerBloc *player = m_inputs.player;
            m_volumeScope = std::make_unique<VolumePlaybackScreenScope>(*m_inputs.volume, [player] {
                return VolumePlaybackScreenScope::playbackKey(
                    player->state().playback, player->isLoaded());
            });
            connect(player, &BlocBase::stateChanged, m_volumeScope.get(),
                &VolumePlaybackScreenScope::playerChanged);
        }
    }
    if (m_inputs.events) {
        m_resumed = std::make_unique<AppResumeRefresh>(
            AppResumeRefresh::Inputs{.events = *m_inputs.events,
                .isActive = [] { return true; },
                .shouldSkip = neverSkip,
                .onAppResumed = [this] { onResumed(); }});
    }

    makeVolumeHolds();
}

// The volume buttons' press-and-hold repeaters: the streamer's through the volume guards, the
// amplifier's previewed and sent once at the release on a TB290, stepped on other models.
void RemoteControlScreen::makeVolumeHolds()
{
    // The limits and values are callbacks, not numbers, so a hold works with the volume and
    // maximum of the moment. Without a volume controller there is no guard to ask and a hold may
    // start.
    m_streamerHold = std::make_unique<VolumeButtonHold>(VolumeButtonHold::Inputs{
        .clock = *m_inputs.clock,
        .current = [this] { return streamerVolume(); },
        .maximum = [this] { return streamerHoldMaximum(); },
        .step = [this](int value) { return setStreamerVolume(value); },
        .pressed =
            [this] {
                if (m_inputs.volume)
                    m_inputs.volume->noteVolumeButtonHold();
            },
        .mayStart
        = [this] { return !m_inputs.volume || m_inputs.volume->guardDeviceVolumeTouch(false); }});
    // `stepsThrough` asks for the model when called, so a hold follows an amplifier linked after
    // construction. With none linked, `ampIsTb290()` is false and the hold takes the stepping
    // path.
    m_ampHold
        = std::make_unique<VolumeButtonHold>(VolumeButtonHold::Inputs{.clock = *m_inputs.clock,
            .current = [this] { return ampVolume(); },
            .maximum = [this] { return ampMaxVolume(); },
            .step =
                [this](int value) {
                    // Only the preview changes here; the value goes out through `commit`.
                    m_inputs.amp->blocToPreviewAmpVolume(value);
                    return true;
                },
            .stepThrough = [this](int direction) { m_inputs.amp->blocToStepAmpVolume(direction); },
            .commit = [this](int value) { m_inputs.amp->blocToSetAmpVolume(value); },
            .stepsThrough = [this] { return !ampIsTb290(); }});
}

// The pickers hold this screen as their host and the holds' callbacks capture `this`, so all three
// are ended here, while the members they read still exist.
RemoteControlScreen::~RemoteControlScreen()
{
    m_pickers.reset();
    m_streamerHold->stop();
    m_ampHold->stop();
}

// --- What the screen shows ---

QString RemoteControlScreen::deviceName() const
{
    return m_inputs.connection ? trimmed(m_inputs.connection().name) : QString();
}

QString RemoteControlScreen::deviceType() const
{
    return m_inputs.connection ? trimmed(m_inputs.connection().type) : QString();
}

QString RemoteControlScreen::deviceVersion() const
{
    return m_inputs.connection ? trimmed(m_inputs.connection().version) : QString();
}

QString RemoteControlScreen::deviceAddress() const
{
    if (!m_inputs.connection)
        return {};
    return trimmed(DeviceConnection::softApDisplayIp(m_inputs.connection().ip));
}

// The general device label stands in only when there is a connection source but the type is blank;
// without a source the title is empty.
QString RemoteControlScreen::streamerVolumeTitle() const
{
    const QString model = deviceType();
    if (!model.isEmpty() || !m_inputs.connection)
        return model;
    return deviceLabel(m_inputs.connection()).trimmed();
}

QString RemoteControlScreen::deviceOsLine() const
{
    const QString version = deviceVersion();
    return version.isEmpty() ? QString() : u"Orvia OS "_s + version;
}

bool RemoteControlScreen::isConnected() const
{
    return m_inputs.connection && m_inputs.connection().isConnected();
}

// Without a health source, being connected is enough. With one, every status except Sleep and
// Offline counts as reachable.
bool RemoteControlScreen::isReachable() const
{
    if (!isConnected())
        return false;
    if (!m_inputs.health)
        return true;
    const DeviceHealthStatus status = m_inputs.health->state().status;
    return status != DeviceHealthStatus::Sleep && status != DeviceHealthStatus::Offline;
}

QString RemoteControlScreen::versionText() const
{
    const QString version = m_inputs.appVersion.trimmed();
    return version.isEmpty() ? u"ORVIA One"_s : u"ORVIA One Ver"_s + version;
}

bool RemoteControlScreen::isAmpLinked() const
{
    return m_inputs.amp->state().hasAmpConnect();
}

QString RemoteControlScreen::ampModel() const
{
    const auto &amp = m_inputs.amp->state().connectAmp;
    return amp ? amp->model : QString();
}

// The trimmed name only decides whether it is blank; a name that is not blank is returned with its
// spaces.
QString RemoteControlScreen::ampTitle() const
{
    const auto &amp = m_inputs.amp->state().connectAmp;
    if (!amp)
        return {};
    return amp->name.trimmed().isEmpty() ? amp->model : amp->name;
}

QString RemoteControlScreen::ampAddress() const
{
    const auto &amp = m_inputs.amp->state().connectAmp;
    return amp ? amp->ip.trimmed() : QString();
}

int RemoteControlScreen::ampVolume() const
{
    return m_inputs.amp->state().ampUiVolume;
}

// No linked amplifier is passed on as no model at all, distinct from a linked one whose model text
// is empty. `ampVolumeLabel()` makes the same distinction, which keeps the label and the maximum
// on one scale.
int RemoteControlScreen::ampMaxVolume() const
{
    return amp_volume::ampUiMax(isAmpLinked() ? std::optional<QString>(ampModel()) : std::nullopt);
}

QString RemoteControlScreen::ampVolumeLabel() const
{
    return amp_volume::formatAmpVolumeLabel(
        ampVolume(), isAmpLinked() ? std::optional<QString>(ampModel()) : std::nullopt);
}

bool RemoteControlScreen::isAmpMuted() const
{
    return m_inputs.amp->state().isAmpMuted;
}

bool RemoteControlScreen::isAmpSelected() const
{
    return m_inputs.amp->state().displayIsAmp();
}

// The amplifier's power flag alone is not enough: with the streamer disconnected, asleep or
// offline the dot is off, even if the state still says the amplifier is on.
bool RemoteControlScreen::ampPowerDot() const
{
    return isReachable() && m_inputs.amp->state().isAmpPowerOn;
}

QString RemoteControlScreen::ampInputLabel() const
{
    const RemoteAmpState &state = m_inputs.amp->state();
    // The `orvia::` is needed, as this method's own name hides the free function of the rules.
    return orvia::ampInputLabel(
        state.connectAmp ? std::optional<QString>(state.connectAmp->model) : std::nullopt,
        state.ampInput);
}

bool RemoteControlScreen::ampIsTb290() const
{
    return isAmpLinked() && ampModel() == u"TB290"_s;
}

int RemoteControlScreen::streamerVolume() const
{
    return m_inputs.player ? std::clamp(m_inputs.player->state().playback.volume, 0, StreamerMax)
                           : 0;
}

bool RemoteControlScreen::isStreamerMuted() const
{
    return m_inputs.player && m_inputs.player->state().playback.muted;
}

// Without a volume controller nothing can block the volume, so it counts as enabled.
bool RemoteControlScreen::isStreamerVolumeEnabled() const
{
    return !m_inputs.volume || !m_inputs.volume->preoutBlocked();
}

bool RemoteControlScreen::isStreamerVolumeDirect() const
{
    return m_inputs.volume && m_inputs.volume->volumeNotSupported() == 1;
}

// A maximum of 0 or less counts as not known and falls back to `StreamerMax`, so the hold always
// has room to move.
int RemoteControlScreen::streamerHoldMaximum() const
{
    const int max = m_inputs.volume ? m_inputs.volume->maxVolume() : 0;
    return max > 0 ? max : StreamerMax;
}

void RemoteControlScreen::onAmpState()
{
    const bool linked = isAmpLinked();
    // The link flag is stored before the signal goes out, so a handler that leads back here does
    // not announce the same change twice.
    if (linked != m_ampLinked) {
        m_ampLinked = linked;
        Q_EMIT ampLinkedChanged();
    }
    Q_EMIT ampChanged();
    // Which card steers follows the amplifier's state.
    Q_EMIT streamerVolumeChanged();
}

void RemoteControlScreen::toast(const char *key, int durationMs) const
{
    if (m_inputs.toasts)
        m_inputs.toasts->show(qtTrId(key), toast::ToastPosition::Bottom, durationMs);
}

// --- Start and resume ---

void RemoteControlScreen::shown()
{
    m_inputs.amp->blocToLoadAmp();
    if (m_inputs.player)
        m_inputs.player->add(PlayerMuteRefreshEvent{});
    // Both tasks are detached: they run on after this returns, and neither waits for the other or
    // for the amplifier load above.
    detach(syncAmpStandbyDot(), u"remote.syncAmpStandbyDot"_s);
    detach(loadSleepRemaining(), u"remote.loadSleepRemaining"_s);
}

// Compared with `shown()`, this also refreshes the volume controller's data and leaves out the
// mute refresh. The closing `deviceChanged` makes the device texts be read again even if no source
// has signalled.
void RemoteControlScreen::onResumed()
{
    m_inputs.amp->blocToLoadAmp();
    if (m_inputs.volume)
        detach(m_inputs.volume->refreshVolumeMeta(true), u"remote.refreshVolumeMeta"_s);
    detach(syncAmpStandbyDot(), u"remote.syncAmpStandbyDot"_s);
    detach(loadSleepRemaining(), u"remote.loadSleepRemaining"_s);
    Q_EMIT deviceChanged();
}

QCoro::Task<> RemoteControlScreen::syncAmpStandbyDot()
{
    if (!m_inputs.volume || !isAmpLinked() || !isReachable())
        co_return;
    // The controller is called through a local copy, and nothing of this screen is read after the
    // await, when it may already be gone.
    QPointer<VolumeHardwareController> volume = m_inputs.volume;
    co_await volume->syncAmpPlaybackHost();
}

} // namespace orvia

#include "moc_remote_control_screen.cpp"
