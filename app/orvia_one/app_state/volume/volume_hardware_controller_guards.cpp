/*
 * Reacts to connection, health, amplifier and player changes by pushing a fresh native key
 * configuration or a disabled one, and keeps a periodic amplifier check running while the
 * amplifier qualifies. The listeners compare the new state with m_last... values to skip work that
 * an unchanged state does not need. Amplifier checks are shared through m_hostCheck and have a
 * bounded wait. The guards answer whether a volume change may proceed, and toasts are rate-limited
 * per key. Coroutines that touch members after an await hold a QPointer, because the controller
 * can be destroyed meanwhile.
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

// What the volume controller follows and guards: the connection's, the health's, the
// amplifier's and the player's states, the amplifier as the volume host, the guards of a
// volume touch and the hardware volume keys.
namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString MaxVolumeToast = u"max_vol_check"_s;
const QString PreoutToast = u"disable_preout_level"_s;

// Answers `reply` when `task` ends, with its failure if it failed.
QCoro::Task<> completeWhenDone(QCoro::Task<> task, Completer<> reply)
{
    std::exception_ptr failure;
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    // The timeout in runHostCheck may already have completed `reply`, so a late failure is dropped
    // instead of completing it twice.
    if (failure && !reply.isCompleted())
        reply.completeError(failure);
    reply.safeComplete();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// --- state listeners ---

void VolumeHardwareController::onConnectionState()
{
    const std::optional<DeviceConnection> connection = loaded();
    const std::optional<QString> base
        = connection ? connection->controlApiBase() : std::optional<QString>();
    // The outer optional tells "never noted" from "noted without an address", so the first call
    // takes the full path even when there is no control base.
    if (m_lastControlBase && *m_lastControlBase == base) {
        armAmpPowerPoll();
        syncNativeConfig();
        return;
    }
    m_lastControlBase = base;
    // Emptied so that the next onAmpState sees a change for the new device, even if the same
    // amplifier is linked to it.
    m_lastAmpIp.reset();
    m_lastAmpIsOwn.reset();
    onDeviceChanged();
    if (connection && connection->isConnected()) {
        syncNativeConfig();
        if (isReachable()) {
            detach(syncFromSetVolume(), u"volumeKeys.sync"_s);
            if (m_amp)
                m_amp->hostSync();
        }
    } else {
        pushDisabled();
    }
    armAmpPowerPoll();
}

void VolumeHardwareController::onHealthState()
{
    const bool reachable = isReachable();
    if (m_lastReachable == reachable)
        return;
    m_lastReachable = reachable;
    armAmpPowerPoll();
    if (reachable) {
        syncNativeConfig();
        detach(syncFromSetVolume(), u"volumeKeys.sync"_s);
        detach(syncAmpPlaybackHost(), u"volumeKeys.ampHost"_s);
        return;
    }
    // A device that is unreachable but still connected skips clearVolumeSync and only gets the
    // disabled configuration.
    if (!isConnected())
        clearVolumeSync();
    pushDisabled();
}

void VolumeHardwareController::onAmpState()
{
    const AmpView view = amp();
    const QString ip = view.linked ? view.ip : QString();
    if (m_lastAmpIp != ip) {
        m_lastAmpIp = ip;
        const std::optional<DeviceConnection> connection = loaded();
        if (connection && connection->isConnected() && connection->controlApiBase()
            && !view.isLoading && m_amp)
            m_amp->hostSync();
    }
    const bool own = view.linked && view.isTbAmp;
    if (m_lastAmpIsOwn != own) {
        m_lastAmpIsOwn = own;
        armAmpPowerPoll();
        if (own)
            detach(syncAmpPlaybackHost(), u"volumeKeys.ampHost"_s);
    }
    if (shouldInterceptSystemVolume())
        syncNativeConfig();
}

void VolumeHardwareController::onPlayerState()
{
    // A change during a hold returns before its key is stored, so the first change after the
    // release is compared with the state before the hold.
    if (!shouldInterceptSystemVolume() || !m_acceptPlayerSync)
        return;
    const PlayerView view = player();
    // Volume 42 with local volume 17 and play type NONE gives "42|17|NONE"; without a local volume
    // it is "42||NONE", so absent and 0 stay different.
    const QString key = QString::number(view.volume) + u'|'
        + (view.localVolume ? QString::number(*view.localVolume) : QString()) + u'|'
        + view.playType;
    if (m_lastPlayerKey == key)
        return;
    m_lastPlayerKey = key;
    syncNativeConfig();
}

// --- amplifier host ---

QCoro::Task<> VolumeHardwareController::syncAmpPlaybackHost(bool refreshSelect)
{
    if (!m_started || !m_foreground)
        co_return;
    QPointer self(this);
    co_await ensurePlaybackVolumeHost(refreshSelect);
    if (self && m_started)
        syncNativeConfig();
}

QCoro::Task<> VolumeHardwareController::ensurePlaybackVolumeHost(bool refreshSelect)
{
    // Joins the running check, except when the caller wants the selection refreshed and that check
    // does not refresh it; then a second check takes its place in m_hostCheck.
    if (m_hostCheck && !(refreshSelect && !m_hostCheckRefreshes)) {
        co_await m_hostCheck->future();
        co_return;
    }
    Completer<> done;
    // Stored before the start, since runHostCheck may finish without suspending and then clears
    // m_hostCheck; the local `done` can still be awaited.
    m_hostCheck = done;
    m_hostCheckRefreshes = refreshSelect;
    detach(runHostCheck(refreshSelect, done, ++m_hostCheckGeneration), u"volumeKeys.ampHost"_s);
    co_await done.future();
}

QCoro::Task<> VolumeHardwareController::runHostCheck(
    bool refreshSelect, Completer<> done, quint64 generation)
{
    QPointer self(this);
    const AmpView view = amp();
    const std::optional<DeviceConnection> connection = loaded();
    if (isReachable() && connection && connection->controlApiBase() && view.linked && view.isTbAmp
        && m_amp) {
        Completer<> answered;
        // The amplifier's reply may never come: the wait ends quietly after 2 s.
        TimerHandle timeout = m_inputs.clock.singleShot(
            HostCheckWait, this, [answered] { answered.safeComplete(); });
        QCoro::Task<> checking = m_amp->ensurePlaybackHost(refreshSelect);
        detach(completeWhenDone(std::move(checking), answered), u"volumeKeys.ampHost"_s);
        try {
            co_await answered.future();
        } catch (const std::exception &error) {
            Logging::d(
                LogArea::Volume, u"amplifier host check failed: "_s + Logging::describe(error));
        }
    }
    // Completed even when the controller is gone, so that callers waiting on this check are
    // released.
    done.safeComplete();
    // If check 4 was replaced by refreshing check 5, the end of 4 must leave m_hostCheck alone, or
    // later callers could not join 5.
    if (self && m_hostCheckGeneration == generation)
        m_hostCheck.reset();
}

void VolumeHardwareController::armAmpPowerPoll()
{
    // Cancelled before the conditions are read, so a call either restarts the full interval or
    // leaves the poll off.
    m_ampPowerPoll.cancel();
    const AmpView view = amp();
    if (!m_started || !isReachable() || !view.linked || !view.isTbAmp)
        return;
    m_ampPowerPoll = m_inputs.clock.periodic(AmpPowerPoll, this,
        [this] { detach(syncAmpPlaybackHost(false), u"volumeKeys.ampHost"_s); });
}

// --- guards ---

bool VolumeHardwareController::guardDeviceVolumeTouch(bool force)
{
    if (force || !m_preoutBlocked)
        return true;
    toast(PreoutToast);
    return false;
}

// Refuses rather than adjusts the target. With a maximum of 60, going from 50 to 70 is refused,
// while 80 to 70 passes because it lowers the volume. A maximum below 1 means no limit.
bool VolumeHardwareController::clampDeviceVolumeOrToast(int current, int target)
{
    if (m_preoutBlocked) {
        toast(PreoutToast);
        return false;
    }
    if (m_maxVolume < 1 || target <= current || target <= m_maxVolume)
        return true;
    toast(MaxVolumeToast);
    return false;
}

QCoro::Task<bool> VolumeHardwareController::ensureDeviceVolumeSupported(bool force)
{
    if (force)
        co_return true;
    if (m_preoutBlocked) {
        toast(PreoutToast);
        co_return false;
    }
    if (m_volumeNotSupported == 1) {
        QPointer self(this);
        co_await refreshVolumeMeta(false);
        if (!self)
            co_return false;
        if (m_preoutBlocked) {
            toast(PreoutToast);
            co_return false;
        }
    }
    co_return true;
}

void VolumeHardwareController::noteVolumeButtonHold()
{
    m_holdInProgress = true;
}

void VolumeHardwareController::beginHardwareVolumeHold()
{
    m_holdInProgress = true;
    // Keeps player changes from reconfiguring the keys during the hold; noteVolumeButtonHold
    // leaves that sync on.
    m_acceptPlayerSync = false;
}

void VolumeHardwareController::endHardwareVolumeHold()
{
    m_holdInProgress = false;
    m_acceptPlayerSync = true;
}

// --- key events ---

void VolumeHardwareController::handleNativeEvent(const QVariant &event)
{
    m_keyEvents->handleNativeEvent(event);
}

void VolumeHardwareController::dragTo(double fraction)
{
    m_keyEvents->dragTo(fraction);
}

// Goes through the throttle, unlike stepAmpVolume: a later absolute value replaces an earlier one,
// whereas each step counts.
void VolumeHardwareController::sendAmpVolume(int ui)
{
    if (m_amp)
        m_ampThrottle.send(ui);
}

void VolumeHardwareController::stepAmpVolume(int direction)
{
    if (m_amp)
        m_amp->stepVolume(direction);
}

void VolumeHardwareController::sendPlayerVolume(int value, std::optional<int> step)
{
    m_inputs.streamer.sendPlayerVolume(value, step);
}

void VolumeHardwareController::toast(const QString &key)
{
    const std::chrono::milliseconds now = m_inputs.clock.monotonicNow();
    const auto last = m_toastTimes.constFind(key);
    if (last != m_toastTimes.cend() && now - *last < ToastGap)
        return;
    // Stored only when the gap has passed, so a held key that repeats the message does not keep
    // extending the silence.
    m_toastTimes.insert(key, now);
    if (m_toast)
        m_toast(key);
}

} // namespace orvia
