/*
 * Decides which streamer to use on the network the phone is now on. decide() looks up the one
 * saved for this network and either checks it where it is, switches to it, or falls back to the
 * mDNS cache, a same-subnet browse and finally the current address. A switch goes through
 * applyCandidate(), which runs one at a time and needs the identity confirmed first; the outcome
 * is then read from the bloc's state and published as events. The cover, the busy hold and
 * m_origin, the streamer in use when the cover went up, span these steps. Since the bloc may go
 * away during a wait, coroutines recheck a QPointer to it before touching members again.
 */
#include "orvia_one/app_state/health/device_location_gate.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/device_location_history_store.h"
#include "data/discovery/mdns_device_cache.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/health/device_health_memory.h"
#include "orvia_one/app_state/health/device_health_recovery.h"
#include "orvia_one/app_state/health/local_lan_address.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

using Status = DeviceHealthStatus;
using Emitter = DeviceHealthBloc::Emitter;

namespace {
namespace ORVIA_UNIT {

// A saved entry needs both an address to connect to and a device id to prove itself against.
bool isUsable(const std::optional<DeviceConnection> &device)
{
    return device && !trimmedIp(*device).isEmpty()
        && !device->deviceId.value_or(QString()).trimmed().isEmpty();
}

} // namespace ORVIA_UNIT
} // namespace

DeviceLocationGate::DeviceLocationGate(Inputs inputs) : m_in(std::move(inputs))
{ }

DeviceLocationGate::~DeviceLocationGate() = default;

DeviceConnection DeviceLocationGate::currentConnection() const
{
    return m_in.connection ? m_in.connection() : DeviceConnection{};
}

std::optional<DeviceConnection> DeviceLocationGate::savedDeviceOfNetwork() const
{
    const QString own = m_in.lan.phoneLanIp();
    if (!m_in.locationHistory || own.trimmed().isEmpty())
        return std::nullopt;
    // The second lookup runs only when the first has no entry at all. An entry found by the first
    // but lacking an address or device id gives none.
    std::optional<DeviceConnection> saved = m_in.locationHistory->deviceForLocation(own);
    if (!saved)
        saved = m_in.locationHistory->deviceFor(own);
    return ORVIA_UNIT::isUsable(saved) ? saved : std::nullopt;
}

std::optional<DeviceConnection> DeviceLocationGate::findMacCheckCandidate(
    const QString &address) const
{
    const std::optional<DeviceConnection> saved = savedDeviceOfNetwork();
    if (!saved)
        return std::nullopt;
    const std::optional<DeviceConnection> cached = m_in.recovery.matchSavedFromMdnsCache(*saved);
    if (!cached)
        return std::nullopt;
    const QString at = cached->ip.value_or(QString()).trimmed();
    const QString given = address.trimmed();
    // An address equal to the given one is no new lead, so it is dropped. With an empty given
    // address, whatever address the cache holds is accepted.
    if (at.isEmpty() || (!given.isEmpty() && at == given))
        return std::nullopt;
    return cached;
}

// ---- the cover and the busy hold ------------------------------------------------------------

void DeviceLocationGate::releaseBusy()
{
    if (!m_busyHold)
        return;
    // The member is emptied before the hold completes, so code that runs on completion already
    // sees no hold and may start a new one.
    const Completer<> hold = *m_busyHold;
    m_busyHold.reset();
    hold.safeComplete();
}

// Also forgets m_origin, so announceResult() has to run before this when the change event should
// compare against the earlier streamer.
void DeviceLocationGate::clearChecking(const Emitter &emitter)
{
    m_in.memory.locationPending = false;
    m_origin.reset();
    releaseBusy();
    if (!m_in.bloc.state().locationChecking)
        return;
    // A finished emitter can no longer emit, so the cover is then taken down through an event of
    // the bloc.
    if (emitter.isDone())
        m_in.bloc.add(DeviceHealthClearLocationCoverEvent{});
    else
        emitter(m_in.bloc.state().copyWith({.locationChecking = false}));
}

void DeviceLocationGate::emitChecking(const Emitter &emitter)
{
    if (emitter.isDone())
        return;
    // Kept from the first call on, so that raising the cover again after a switch still compares
    // with the streamer before it.
    if (!m_origin)
        m_origin = currentConnection();
    m_placeToastShown = false;
    holdBusy();
    if (m_in.events)
        m_in.events->publish(DevicePollingPauseEvent{});
    // A failure from the previous network is not shown under the cover: Offline becomes Unknown,
    // which has no error kind, while Online or Sleep stays. With the cover already up and no
    // failure, nothing is emitted.
    const DeviceHealthState &s = m_in.bloc.state();
    const bool failing = s.status == Status::Offline || s.status == Status::Degraded;
    if (!s.locationChecking || failing)
        emitter(
            s.copyWith({.status = failing ? Status::Unknown : s.status, .locationChecking = true}));
}

void DeviceLocationGate::holdBusy()
{
    if (!m_in.busy)
        return;
    // The hold is reused only while the controller still counts active and blocking work;
    // otherwise it is ended and a fresh one started.
    if (m_busyHold && m_in.busy->activeCount() >= 1 && m_in.busy->blockingCount() >= 1)
        return;
    releaseBusy();
    // The copies share one outcome: completing the one in m_busyHold ends the future that the
    // detached task waits on.
    const Completer<> hold;
    m_busyHold = hold;
    detach(holdBusyUntil(hold), "health.locationBusy");
}

QCoro::Task<> DeviceLocationGate::holdBusyUntil(Completer<> hold)
{
    BusyController *busy = m_in.busy;
    // Kept as a named local because a coroutine lambda reads its captures through the closure
    // object, which must live until the await below ends.
    const auto blocking = [busy, hold]() -> QCoro::Task<> {
        return busy->run([hold]() { return hold.future(); }, BusyRunOptions{.block = true});
    };
    if (m_in.allowBusyWhile)
        co_await m_in.allowBusyWhile(blocking);
    else
        co_await blocking();
}

// Three cases: no streamer saved for this network, the saved one at the current address, or the
// saved one elsewhere. Only the last raises the cover, since only there is a switch expected from
// the start.
QCoro::Task<> DeviceLocationGate::decide(Emitter emitter, QString currentAddress)
{
    QPointer<DeviceHealthBloc> self(&m_in.bloc);
    const std::optional<DeviceConnection> saved = savedDeviceOfNetwork();

    if (!saved) {
        // With nothing saved, the search below has no candidate to look for and comes down to
        // checking the current address.
        m_in.recovery.kickoffBonjourList(currentConnection());
        m_in.memory.locationPending = false;
        clearChecking(emitter);
        const bool handled = co_await fallbackSearch(emitter, currentAddress);
        if (self && !handled && !emitter.isDone())
            announceMiss(emitter);
        co_return;
    }

    const QString savedAddress = trimmedIp(*saved);
    // An empty current address never matches, so the saved streamer is then applied as a switch.
    if (!currentAddress.isEmpty() && savedAddress == currentAddress) {
        // Started before the check so that a fallback search can share the browse already running
        // for this device.
        m_in.recovery.kickoffBonjourList(*saved);
        m_in.memory.locationPending = false;
        clearChecking(emitter);
        const std::optional<DeviceConnection> verified
            = co_await m_in.recovery.verifyCandidateOnline(
                *saved, DeviceHealthRecovery::VerifyCandidateLimit);
        if (!self || emitter.isDone())
            co_return;
        if (!verified) {
            const bool handled = co_await fallbackSearch(emitter, savedAddress);
            if (self && !handled && !emitter.isDone())
                announceMiss(emitter);
            co_return;
        }
        co_await m_in.startInPlace(emitter);
        if (self && !emitter.isDone())
            fireSameDeviceChanged();
        co_return;
    }

    m_in.recovery.kickoffBonjourList(*saved);
    emitChecking(emitter);
    const bool applied = co_await applyCandidate(*saved);
    if (!self || emitter.isDone())
        co_return;
    if (applied) {
        co_await confirmApplyThenAnnounce(emitter);
        co_return;
    }
    const bool handled = co_await fallbackSearch(emitter, savedAddress);
    if (!self || handled || emitter.isDone())
        co_return;
    // The miss is announced while m_origin is still set; clearing the cover forgets it.
    announceMiss(emitter);
    clearChecking(emitter);
}

// True means the caller has nothing left to do: a streamer was settled on, or the bloc or emitter
// is finished. False asks the caller to announce a miss. `address` is the one already tried, so
// candidates from the cache or browse at that address are skipped.
QCoro::Task<bool> DeviceLocationGate::fallbackSearch(Emitter emitter, QString address)
{
    QPointer<DeviceHealthBloc> self(&m_in.bloc);
    std::optional<DeviceConnection> candidate = findMacCheckCandidate(address);
    // The cache answers without waiting, so the browse is used only when it has nothing.
    if (!candidate) {
        if (const std::optional<DeviceConnection> saved = savedDeviceOfNetwork()) {
            const std::optional<DeviceConnection> found
                = co_await m_in.recovery.resolveSameSubnetByBonjour(*saved);
            if (!self || emitter.isDone())
                co_return true;
            if (found && !trimmedIp(*found).isEmpty() && trimmedIp(*found) != address)
                candidate = found;
        }
    }
    if (candidate) {
        const bool applied = co_await applyCandidate(*candidate);
        if (!self || emitter.isDone())
            co_return true;
        if (applied) {
            co_await confirmApplyThenAnnounce(emitter);
            co_return true;
        }
    }

    const DeviceConnection current = currentConnection();
    if (trimmedIp(current).isEmpty())
        co_return false;
    const std::optional<DeviceConnection> verified = co_await m_in.recovery.verifyCandidateOnline(
        current, DeviceHealthRecovery::VerifyCandidateLimit);
    if (!self || emitter.isDone())
        co_return true;
    if (!verified)
        co_return false;
    // The current streamer answers at the address already in use, so it is restarted in place
    // without a switch.
    if (trimmedIp(*verified) == address) {
        co_await m_in.startInPlace(emitter);
        if (self && !emitter.isDone())
            fireSameDeviceChanged();
        co_return true;
    }
    const bool applied = co_await applyCandidate(*verified);
    if (!self || emitter.isDone())
        co_return true;
    if (!applied)
        co_return false;
    co_await confirmApplyThenAnnounce(emitter);
    co_return true;
}

// Switches to the candidate after its identity is confirmed, and tells whether that succeeded. An
// empty address, an unconfirmed identity or an exception gives false.
QCoro::Task<bool> DeviceLocationGate::applyCandidate(DeviceConnection candidate)
{
    QPointer<DeviceHealthBloc> self(&m_in.bloc);
    const QString address = trimmedIp(candidate);
    if (address.isEmpty())
        co_return false;
    // A loop, because another waiter may have started its own switch by the time this one resumes.
    // If two callers want the same address, the second waits, finds the connection already there
    // and returns true without switching again.
    while (m_applyInFlight) {
        const Completer<bool> running = *m_applyInFlight;
        co_await running.future();
        if (!self)
            co_return false;
        if (trimmedIp(currentConnection()) == address)
            co_return true;
    }

    const Completer<bool> mine;
    m_applyInFlight = mine;
    m_applying = true;
    m_homeUiPrepared = false;
    bool applied = false;
    try {
        const std::optional<DeviceHealthRecovery::ConfirmedCandidate> confirmed
            = co_await m_in.recovery.confirmIdentity(candidate);
        if (self && confirmed && m_in.switchToLocationDevice) {
            QCoro::Task<> switching = m_in.switchToLocationDevice(confirmed->connection);
            co_await std::move(switching);
            applied = true;
            if (self)
                m_in.recovery.noteFollowed(*confirmed);
        }
    } catch (const std::exception &) {
        // Swallowed so that the cleanup below still runs; otherwise callers waiting on
        // m_applyInFlight would never resume.
        applied = false;
    }
    if (self) {
        m_applying = false;
        if (m_applyInFlight && *m_applyInFlight == mine)
            m_applyInFlight.reset();
    }
    // Completed even when the bloc is gone, through the local copy, so waiters wake up and see
    // that for themselves. The slot is emptied first, so they do not find this finished run in it.
    mine.safeComplete(applied);
    co_return applied;
}

QCoro::Task<> DeviceLocationGate::confirmApplyThenAnnounce(Emitter emitter)
{
    QPointer<DeviceHealthBloc> self(&m_in.bloc);
    if (emitter.isDone())
        co_return;
    co_await m_in.startInPlace(emitter);
    if (!self || emitter.isDone())
        co_return;
    // Comes after the restart, whose verdict it reads from the state, and before clearChecking(),
    // which drops m_origin.
    announceResult();
    clearChecking(emitter);
}

void DeviceLocationGate::announceMiss(const Emitter &emitter)
{
    const QString prefix = LocalLanAddress::prefix24(m_in.lan.phoneLanIp());
    // Without a known /24 the earlier failed prefix is kept.
    if (!prefix.isEmpty())
        m_in.memory.failedPrefix = prefix;
    m_in.memory.locationPending = false;
    releaseBusy();
    // Offline goes into the state before announceResult() reads it; with a finished emitter it is
    // requested by event instead.
    if (emitter.isDone())
        m_in.bloc.add(DeviceHealthMarkFailedEvent{});
    else
        m_in.confirmOffline(emitter);
    announceResult();
}

void DeviceLocationGate::announceResult()
{
    m_in.memory.ignoreSleepPushUntil.reset();
    const DeviceConnection current = currentConnection();
    const QString name = current.name.value_or(QString()).trimmed();
    const DeviceHealthState &s = m_in.bloc.state();
    const bool asleep = s.status == Status::Sleep;
    const bool failed
        = s.status == Status::Offline || s.errorKind() == DeviceErrorKind::ConnectFail;
    const bool healthy = s.status == Status::Online && s.errorKind() == DeviceErrorKind::None;

    if (asleep) {
        if (!name.isEmpty() && !m_placeToastShown) {
            m_placeToastShown = true;
            if (m_in.events)
                m_in.events->publish(DeviceReconnectedEvent{
                    .label = name, .confirmedOnline = false, .address = trimmedIp(current)});
        }
    } else if (failed) {
        m_in.memory.sleepSeenAt.reset();
        // Offline with wifi off reports Wifi instead of ConnectFail; only then is the failure
        // event added.
        if (!(s.status == Status::Offline && s.errorKind() == DeviceErrorKind::ConnectFail))
            m_in.bloc.add(DeviceHealthMarkFailedEvent{});
    } else if (healthy && !name.isEmpty()) {
        // A streamer already announced, for example as asleep, is not announced a second time when
        // it turns out online; the flag is just reset.
        if (m_placeToastShown) {
            m_placeToastShown = false;
        } else {
            m_placeToastShown = true;
            if (m_in.events)
                m_in.events->publish(DeviceReconnectedEvent{
                    .label = name, .confirmedOnline = true, .address = trimmedIp(current)});
        }
    }

    if ((asleep || healthy) && m_in.events) {
        const QString before = m_origin ? m_origin->deviceId.value_or(QString()) : QString();
        const QString now = current.deviceId.value_or(QString());
        // Ids are compared in normalized form. Without an origin or its id the result is not the
        // same device, so two missing ids never count as a match.
        const QString a = MdnsDeviceCache::normalizeDeviceId(before);
        m_in.events->publish(DeviceChangedEvent{
            .sameDevice = !a.isEmpty() && a == MdnsDeviceCache::normalizeDeviceId(now),
            .switched = false,
            .resync = true});
    }
}

void DeviceLocationGate::fireSameDeviceChanged()
{
    if (m_in.events)
        m_in.events->publish(
            DeviceChangedEvent{.sameDevice = true, .switched = false, .resync = true});
}

} // namespace orvia
