/*
 * Decides when the app takes the volume keys and what configuration the native service gets.
 * start() wires the watched states to handlers; most changes end in syncNativeConfig(), which
 * sends an enabled configuration built from the current state or a disabled one. Volume and
 * capabilities are read from the streamer by refreshVolumeMeta(), with syncFromSetVolume() merging
 * overlapping reads. Coroutines that touch members after a wait first check a QPointer, as the
 * controller may be gone by then.
 */
#include "orvia_one/app_state/volume/volume_hardware_controller.h"

#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/app_state/volume/volume_hardware_platform.h"
#include "orvia_one/app_state/volume/volume_key_events.h"
#include "orvia_one/app_state/volume/volume_keys_configurator.h"
#include "usecases/amp_volume_scales.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// An absent model equals neither string and so gives "device".
QString displayModeOf(const std::optional<QString> &model)
{
    if (model == u"TB290"_s)
        return u"tb290"_s;
    if (model == u"TB190"_s)
        return u"tb190"_s;
    return u"device"_s;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The throttle's initialiser reads m_inputs.clock, so m_inputs must stay declared before it in the
// class.
VolumeHardwareController::VolumeHardwareController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_keys(new VolumeKeysConfigurator(this))
    , m_ampThrottle(m_inputs.clock, AmpSendGap, this,
          [this](int ui) {
              // m_amp is null before start() and when the app has no amplifier.
              if (m_amp)
                  m_amp->setVolume(ui);
          })
    , m_keyEvents(std::make_unique<VolumeKeyEvents>(static_cast<VolumeKeysHost &>(*this)))
{ }

VolumeHardwareController::~VolumeHardwareController()
{
    // Done here because the members are destroyed before ~QObject drops connections; a handler
    // running in between would use dead members.
    for (const QMetaObject::Connection &connection : std::as_const(m_subscriptions))
        QObject::disconnect(connection);
}

void VolumeHardwareController::setToastCallback(std::function<void(QString)> toast)
{
    m_toast = std::move(toast);
}

// --- connection tests ---

std::optional<DeviceConnection> VolumeHardwareController::loaded() const
{
    return loadedConnection(m_inputs.watch.connectionState());
}

bool VolumeHardwareController::isConnected() const
{
    const std::optional<DeviceConnection> connection = loaded();
    return connection && connection->isConnected();
}

bool VolumeHardwareController::isReachable() const
{
    const std::optional<DeviceConnection> connection = loaded();
    if (!connection || !connection->isConnected())
        return false;
    if (connection->version.value_or(QString()).trimmed().toUpper() == u"SLEEP"_s)
        return false;
    const DeviceHealthStatus status = m_inputs.watch.healthStatus();
    switch (status) {
    case DeviceHealthStatus::Sleep:
    case DeviceHealthStatus::Offline:
        return false;
    case DeviceHealthStatus::Online:
    case DeviceHealthStatus::Degraded:
        return true;
    case DeviceHealthStatus::Unknown:
        break;
    }
    // With the health still unknown, a volume already read from this streamer counts as proof that
    // it answers.
    return m_volumeSynced;
}

bool VolumeHardwareController::shouldInterceptSystemVolume() const
{
    const std::optional<DeviceConnection> connection = loaded();
    return m_foreground && connection && connection->isConnected()
        && connection->controlApiBase().has_value() && isReachable();
}

VolumeHardwareController::AmpView VolumeHardwareController::amp() const
{
    return m_amp ? m_amp->state() : AmpView{};
}

VolumeHardwareController::PlayerView VolumeHardwareController::player() const
{
    // Until the player is loaded its figures are replaced by the defaults.
    PlayerView view = m_inputs.watch.player();
    return view.loaded ? view : PlayerView{};
}

// --- configuration ---

QVariantMap VolumeHardwareController::disabledConfig() const
{
    return VolumeKeysConfigurator::disabledConfig(m_overlaySuppressed, StreamerMax);
}

QVariantMap VolumeHardwareController::enabledConfig(const DeviceConnection &connection)
{
    // One snapshot, so that model, address and volume in the configuration belong together.
    const AmpView ampView = amp();
    VolumeKeysConfigurator::Target target{.isAmp = ampView.displayIsAmp,
        .displayMode = u"device"_s,
        .deviceIp = connection.ip.value_or(QString()),
        .orviaToken = connection.orviaToken.value_or(QString()),
        .ampIp = ampView.ip,
        .overlaySuppressed = m_overlaySuppressed};
    if (target.isAmp) {
        target.volume = ampView.model
            ? amp_volume::uiToNativeOverlayVolume(ampView.uiVolume, ampView.model)
            : double(ampView.uiVolume);
        target.displayMode = displayModeOf(ampView.model);
        target.maximum = 100;
        if (ampView.model == u"TB190"_s)
            target.range = amp_volume::resolveTb190Range(
                ampView.maxOutputIndex, ampView.volMax, ampView.volMin);
    } else {
        // A volume just read from the streamer goes before the player's state, which may not have
        // caught up. The maximum falls back to StreamerMax when it is unknown (0) or out of range.
        target.volume = double(m_pendingVolume.value_or(player().volume));
        target.maximum = m_maxVolume >= 1 && m_maxVolume <= StreamerMax ? m_maxVolume : StreamerMax;
    }
    return m_keys->enabledConfig(target);
}

void VolumeHardwareController::syncNativeConfig()
{
    // Before start() and after dispose() state changes are stored but not sent from here.
    if (!m_started)
        return;
    const std::optional<DeviceConnection> connection = loaded();
    if (connection && shouldInterceptSystemVolume()) {
        detach(m_keys->configure(enabledConfig(*connection)), u"volumeKeys.configure"_s);
        return;
    }
    pushDisabled();
}

void VolumeHardwareController::pushDisabled()
{
    detach(m_keys->configure(disabledConfig()), u"volumeKeys.configure"_s);
}

// --- lifecycle ---

QCoro::Task<> VolumeHardwareController::start(
    VolumeHardwarePlatform *platform, std::unique_ptr<VolumeKeysAmp> amp)
{
    if (m_started)
        co_return;
    QPointer self(this);
    // Set before the first wait, so a second call returns at once. dispose() clears it, which the
    // checks after each wait notice, ending a start that is still suspended.
    m_started = true;
    m_platform = platform;
    m_keys->setPlatform(platform);
    m_amp = std::move(amp);
    co_await m_keys->configure(disabledConfig());
    if (!self || !m_started)
        co_return;
    if (m_platform) {
        co_await m_platform->setNativeVolumeUiEnabled();
        if (!self || !m_started)
            co_return;
        m_subscriptions.append(connect(m_platform, &VolumeHardwarePlatform::nativeEvent, this,
            &VolumeHardwareController::handleNativeEvent));
    }
    VolumeKeysWatch &watch = m_inputs.watch;
    m_subscriptions.append(watch.subscribeConnection(this, [this] { onConnectionState(); }));
    m_subscriptions.append(watch.subscribePlayer(this, [this] { onPlayerState(); }));
    if (m_amp)
        m_subscriptions.append(m_amp->subscribe(this, [this] { onAmpState(); }));
    m_subscriptions.append(watch.subscribeHealth(this, [this] { onHealthState(); }));

    m_lastReachable = isReachable();
    // The handlers run once by hand to take in the states as they stand now, besides the later
    // changes.
    onConnectionState();
    onAmpState();
    // Drops any pending volume, so the configuration sent next starts from the player's own
    // figure.
    clearVolumeSync();
    syncNativeConfig();
    if (isReachable())
        detach(syncFromSetVolume(), u"volumeKeys.sync"_s);
    armAmpPowerPoll();
    detach(syncAmpPlaybackHost(), u"volumeKeys.ampHost"_s);
}

void VolumeHardwareController::dispose()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_subscriptions))
        QObject::disconnect(connection);
    m_subscriptions.clear();
    m_ampThrottle.cancel();
    m_ampPowerPoll.cancel();
    m_started = false;
}

void VolumeHardwareController::setAppForeground(bool foreground)
{
    if (foreground == m_foreground)
        return;
    m_foreground = foreground;
    if (!foreground) {
        // Sent at once; on return to the front the configuration is rebuilt and the volume read
        // again, to pick up changes made meanwhile.
        pushDisabled();
        return;
    }
    syncNativeConfig();
    if (isReachable()) {
        detach(syncFromSetVolume(), u"volumeKeys.sync"_s);
        detach(syncAmpPlaybackHost(), u"volumeKeys.ampHost"_s);
    }
}

void VolumeHardwareController::setHardwareOverlaySuppressed(bool suppressed)
{
    if (suppressed == m_overlaySuppressed)
        return;
    // Both kinds of configuration carry this flag. Set before start(), it goes out with the first
    // one.
    m_overlaySuppressed = suppressed;
    if (m_started)
        syncNativeConfig();
}

void VolumeHardwareController::onDeviceChanged()
{
    m_acceptPlayerSync = true;
    m_holdInProgress = false;
    // Left in place, the hold could mask the new streamer's code for up to 8 s.
    m_override.reset();
    m_keys->forgetTarget();
    clearVolumeSync();
    setVolumeNotSupported(0);
    if (m_preoutBlocked) {
        m_preoutBlocked = false;
        Q_EMIT preoutBlockedChanged();
    }
    m_usbEnabled = false;
    setMaxVolume(0);
    pushDisabled();
}

void VolumeHardwareController::clearVolumeSync()
{
    m_volumeSynced = false;
    m_pendingVolume.reset();
    m_keys->setForceNextApply(false);
    m_lastPlayerKey.reset();
}

// --- volume information ---

QCoro::Task<> VolumeHardwareController::syncFromSetVolume()
{
    // A caller arriving during a read waits for that read instead of starting another.
    if (m_volumeSync) {
        co_await m_volumeSync->future();
        co_return;
    }
    Completer<> done;
    // Stored before the read starts, because a QCoro task runs at once up to its first suspension.
    m_volumeSync = done;
    QPointer self(this);
    QCoro::Task<> running = runVolumeSync();
    try {
        co_await std::move(running);
    } catch (const std::exception &error) {
        Logging::d(LogArea::Volume, u"volume read failed: "_s + Logging::describe(error));
    }
    // Completed through the local copy, after a failure too and even if the controller is gone, so
    // that those waiting are released.
    done.safeComplete();
    if (self)
        m_volumeSync.reset();
}

QCoro::Task<> VolumeHardwareController::runVolumeSync()
{
    co_await refreshVolumeMeta(true);
}

QCoro::Task<> VolumeHardwareController::refreshVolumeMeta(bool applyVolumeValue)
{
    if (!isReachable()) {
        if (!isConnected())
            clearVolumeSync();
        pushDisabled();
        co_return;
    }
    QPointer self(this);
    std::optional<PlayerVolumeMeta> info;
    // Started before the volume read so that both requests run side by side; it is awaited further
    // down.
    QCoro::Task<> preout = refreshPreoutBlocked();
    QCoro::Task<std::optional<PlayerVolumeMeta>> reading = m_inputs.streamer.fetchVolumeMeta();
    try {
        info = co_await std::move(reading);
    } catch (const std::exception &) {
        info.reset();
    }
    // The streamer may have gone to sleep or been disconnected during the wait.
    if (!self || !isReachable())
        co_return;
    if (!info) {
        if (shouldInterceptSystemVolume())
            syncNativeConfig();
        co_return;
    }
    if (applyVolumeValue && info->volume && *info->volume >= 0) {
        // If the player still says 20 and the read says 35, configurations carry 35 until the
        // reset at the end of this method. That includes any sent by applyPreoutBlocked() while
        // the pre-out read is awaited.
        m_pendingVolume = *info->volume;
        m_keys->setForceNextApply(true);
        m_volumeSynced = true;
        // During a hold the user is moving the volume, and showing the read value would pull it
        // back.
        if (!m_holdInProgress)
            m_inputs.streamer.showExternalVolume(*info->volume);
    } else if (applyVolumeValue && !m_volumeSynced) {
        if (shouldInterceptSystemVolume())
            syncNativeConfig();
        co_return;
    }
    co_await std::move(preout);
    if (!self)
        co_return;
    if (isReachable())
        applyVolumeSupportFromApi(
            info->volumeNotSupported, true, false, info->maxVolume, info->usbEnable);
    m_pendingVolume.reset();
}

// While an override holds, a differing code is ignored unless forced. Say the override has code 1
// and expires at 18 s: a 0 reported at 12 s is dropped, a 1 at 13 s is taken and, with
// `clearOverride`, ends the hold, so a 0 at 14 s counts again. From 18 s on any code is taken.
void VolumeHardwareController::applyVolumeSupportFromApi(std::optional<int> code,
    bool clearOverride, bool force, std::optional<int> maxVolume, std::optional<bool> usbEnable)
{
    if (code) {
        const std::chrono::milliseconds now = m_inputs.clock.monotonicNow();
        if (m_override && now >= m_override->expiresAt)
            m_override.reset();
        if (force || !m_override || *code == m_override->code) {
            if (clearOverride && m_override && m_override->code == *code)
                m_override.reset();
            setVolumeNotSupported(*code);
        }
    }
    // Absent or non-positive maxima leave the known one standing.
    if (maxVolume && *maxVolume > 0)
        setMaxVolume(*maxVolume);
    if (usbEnable)
        m_usbEnabled = *usbEnable;
    syncNativeConfig();
}

void VolumeHardwareController::applyFromDigitalVolume(int mode)
{
    const int code = mode == 1 ? 0 : 1;
    m_override = Override{code, m_inputs.clock.monotonicNow() + OverrideHold};
    // Forced, so the code applies at once; `clearOverride` is false because the code equals the
    // override just set and would end it.
    applyVolumeSupportFromApi(code, false, true);
}

QCoro::Task<> VolumeHardwareController::refreshPreoutBlocked()
{
    QPointer self(this);
    std::optional<bool> blocked;
    try {
        QCoro::Task<std::optional<bool>> reading = m_inputs.streamer.fetchPreoutBlocked();
        blocked = co_await std::move(reading);
    } catch (const std::exception &) {
        blocked.reset();
    }
    // A failed read or an absent answer leaves the last known flag as it is.
    if (self && blocked)
        applyPreoutBlocked(*blocked);
}

void VolumeHardwareController::applyPreoutBlocked(bool blocked)
{
    if (blocked != m_preoutBlocked) {
        m_preoutBlocked = blocked;
        Q_EMIT preoutBlockedChanged();
    }
    syncNativeConfig();
}

void VolumeHardwareController::setVolumeNotSupported(int code)
{
    if (code == m_volumeNotSupported)
        return;
    // Stored before the signal, so that listeners reading the property get the new code.
    m_volumeNotSupported = code;
    Q_EMIT volumeNotSupportedChanged();
}

void VolumeHardwareController::setMaxVolume(int max)
{
    if (max == m_maxVolume)
        return;
    m_maxVolume = max;
    Q_EMIT maxVolumeChanged();
}

} // namespace orvia

#include "moc_volume_hardware_controller.cpp"
