/*
 * Settles, when the app resumes, which streamer goes with the network the computer is now on.
 * onResume stops the running poll, resolves the local address and hands over to resumeDecision,
 * which tries the saved streamer first and leaves the rest to fallbackSearch. Candidates are
 * switched to through applyLocationCandidate, one at a time; a success leads to a fresh start and
 * a notice, a miss to the offline verdict. The steps share the `location` record, whose `pending`
 * flag also feeds the poll's verdict. The bloc or the emitter can end during a wait, hence the
 * repeated checks of both.
 */
#include "orvia_one/core/health/device_health_private.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/device_location_history_store.h"
#include "data/discovery/mdns_device_cache.h"
#include "orvia_one/core/events/app_events.h"
#include "orvia_one/core/util/phone_lan_ip.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

using Status = DeviceHealthStatus;
using Emitter = DeviceHealthBloc::Emitter;

namespace {
namespace ORVIA_UNIT {

bool isUsable(const std::optional<DeviceConnection> &device)
{
    return device && !trimmedIp(*device).isEmpty()
        && !device->deviceId.value_or(QString()).trimmed().isEmpty();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Asks the history in two steps: deviceFor is tried when deviceForLocation returns nothing. An
// entry that isUsable refuses ends in none, without a second lookup.
std::optional<DeviceConnection> DeviceHealthBloc::Private::savedDeviceOfNetwork() const
{
    if (!in.locationHistory || lan.phoneLanIp.trimmed().isEmpty())
        return std::nullopt;
    std::optional<DeviceConnection> saved = in.locationHistory->deviceForLocation(lan.phoneLanIp);
    if (!saved)
        saved = in.locationHistory->deviceFor(lan.phoneLanIp);
    return isUsable(saved) ? saved : std::nullopt;
}

// ---- the cover and the busy hold ------------------------------------------------------------

void DeviceHealthBloc::Private::emitLocationChecking(const Emitter &emitter)
{
    if (emitter.isDone())
        return;
    // Kept from the first call until it is cleared: announcePlaceCheckResult compares this device
    // id with the final one, and a repeated call could otherwise record a streamer already
    // switched to.
    if (!location.origin)
        location.origin = currentConnection();
    location.placeToastShown = false;
    holdLocationBusy();
    if (in.events)
        in.events->publish(DevicePollingPauseEvent{});
    const DeviceHealthState &s = q->state();
    // Offline or Degraded gives way to Unknown while the check runs; other statuses stay. With the
    // cover already up, Online causes no new state, whereas Offline is emitted again as Unknown.
    const bool failing = s.status == Status::Offline || s.status == Status::Degraded;
    if (!s.locationChecking || failing)
        emitter(
            s.copyWith({.status = failing ? Status::Unknown : s.status, .locationChecking = true}));
}

void DeviceHealthBloc::Private::holdLocationBusy()
{
    if (!in.busy)
        return;
    // The stored hold counts only while the controller still has a blocking run; if its counts
    // dropped to zero the record is stale, and a new hold replaces it.
    if (locationBusy && in.busy->activeCount() >= 1 && in.busy->blockingCount() >= 1)
        return;
    releaseLocationBusy();
    const Completer<> hold;
    locationBusy = hold;
    detach(holdBusyUntil(hold), "health.locationBusy");
}

// Keeps the controller busy while the future of `hold` is pending. locationBusy stores the same
// completer, which is how the hold can be ended from outside.
QCoro::Task<> DeviceHealthBloc::Private::holdBusyUntil(Completer<> hold)
{
    BusyController *busy = in.busy;
    const auto blocking = [busy, hold]() -> QCoro::Task<> {
        return busy->run([hold]() { return hold.future(); }, BusyRunOptions{.block = true});
    };
    if (in.allowBusyWhile)
        co_await in.allowBusyWhile(blocking);
    else
        co_await blocking();
}

// ---- the resume ---------------------------------------------------------------------------

QCoro::Task<> DeviceHealthBloc::Private::onResume(Emitter emitter)
{
    QPointer self(q);
    co_await clock.delay(0ms);
    if (!self || emitter.isDone())
        co_return;
    ensureConnectivitySubscription();
    co_await readConnectivity();
    if (!self || emitter.isDone())
        co_return;

    location.pending = true;
    armSettleTimer();
    // Cancelling the timer stops the next poll, and raising the epoch makes one already under way
    // stale: a poll begun at epoch 4 that wakes to find 5 fails isCurrent.
    poll.timer.cancel();
    ++poll.epoch;

    // Held back so that `pending` can be cleared before the exception goes on; left set, it would
    // keep telling later polls that a location check is running.
    std::exception_ptr failure;
    try {
        co_await resolveLocalAddress();
        if (!self)
            co_return;
        if (!emitter.isDone()) {
            // Judged before the else branch below rewrites lan.phoneLanIp to its display form, so
            // the choice further down still rests on the resolved address.
            const bool usableLan = isUsablePhoneLanIpv4(lan.phoneLanIp);
            if (usableLan) {
                if (q->state().connectIp != lan.phoneLanIp)
                    emitter(q->state().copyWith({.connectIp = lan.phoneLanIp}));
            } else {
                lan.phoneLanIp = displayPhoneLanIp(lan.phoneLanIp);
                emitter(q->state().copyWith({.connectIp = lan.phoneLanIp}));
            }
            if (usableLan || currentConnection().isConnected()) {
                // Without a LAN address of this computer the network it is on cannot be told
                // (a link that is only the loopback, or a namespace's veth), yet the saved
                // streamer may well answer: its own answer decides, at once.
                if (usableLan)
                    co_await resumeDecision(emitter, trimmedIp(currentConnection()));
                else
                    co_await mapPollToState(emitter, false, false, true);
                if (!self)
                    co_return;
                if (DeviceHealthBloc::setCheckSettled(q->state()))
                    location.settleTimer.cancel();
                if (!emitter.isDone())
                    scheduleNext();
            } else {
                q->add(DeviceHealthMarkFailedEvent{});
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // A newer resume owns the flag now.
    if (!emitter.isDone() && !location.applying)
        location.pending = false;
    if (failure)
        std::rethrow_exception(failure);
}

// Tells three cases apart. With nothing saved for this network, the search starts from the current
// address. With the saved address equal to the current one, the streamer is verified and restarted
// in place. With saved A and current B, the cover goes up and A is applied.
QCoro::Task<> DeviceHealthBloc::Private::resumeDecision(Emitter emitter, QString currentAddress)
{
    QPointer self(q);
    const std::optional<DeviceConnection> saved = savedDeviceOfNetwork();

    if (!saved) {
        kickoffBonjourList(currentConnection());
        location.pending = false;
        clearLocationChecking(emitter);
        const bool handled = co_await fallbackSearch(emitter, currentAddress);
        // `handled` is also true when the bloc or emitter ended during the search, so a miss is
        // announced just for a search that ran to its end without success.
        if (self && !handled && !emitter.isDone())
            announcePlaceCheckMiss(emitter);
        co_return;
    }

    const QString savedAddress = trimmedIp(*saved);
    if (!currentAddress.isEmpty() && savedAddress == currentAddress) {
        kickoffBonjourList(*saved);
        location.pending = false;
        clearLocationChecking(emitter);
        const std::optional<DeviceConnection> verified
            = co_await verifyCandidateOnline(*saved, VerifyCandidateLimit);
        if (!self || emitter.isDone())
            co_return;
        if (!verified) {
            const bool handled = co_await fallbackSearch(emitter, savedAddress);
            if (self && !handled && !emitter.isDone())
                announcePlaceCheckMiss(emitter);
            co_return;
        }
        co_await startInPlace(emitter);
        if (self && !emitter.isDone())
            fireSameDeviceChanged();
        co_return;
    }

    kickoffBonjourList(*saved);
    emitLocationChecking(emitter);
    const bool applied = co_await applyLocationCandidate(*saved);
    if (!self || emitter.isDone())
        co_return;
    if (applied) {
        co_await confirmPlaceApplyThenAnnounce(emitter);
        co_return;
    }
    const bool handled = co_await fallbackSearch(emitter, savedAddress);
    if (!self || handled || emitter.isDone())
        co_return;
    announcePlaceCheckMiss(emitter);
    clearLocationChecking(emitter);
}

// Tries candidates in order: the one findMacCheckCandidate gives, then the saved streamer as found
// by mDNS, then the connection in use. True means the caller has nothing left to do, which
// includes a bloc or emitter that ended meanwhile; false means no candidate worked.
QCoro::Task<bool> DeviceHealthBloc::Private::fallbackSearch(Emitter emitter, QString address)
{
    QPointer self(q);
    std::optional<DeviceConnection> candidate = q->findMacCheckCandidate(address);
    if (!candidate) {
        if (const std::optional<DeviceConnection> saved = savedDeviceOfNetwork()) {
            const std::optional<DeviceConnection> found
                = co_await resolveSameSubnetByBonjour(*saved);
            if (!self || emitter.isDone())
                co_return true;
            if (found && !trimmedIp(*found).isEmpty() && trimmedIp(*found) != address)
                candidate = found;
        }
    }
    if (candidate) {
        const bool applied = co_await applyLocationCandidate(*candidate);
        if (!self || emitter.isDone())
            co_return true;
        if (applied) {
            co_await confirmPlaceApplyThenAnnounce(emitter);
            co_return true;
        }
    }

    const DeviceConnection current = currentConnection();
    if (trimmedIp(current).isEmpty())
        co_return false;
    const std::optional<DeviceConnection> verified
        = co_await verifyCandidateOnline(current, VerifyCandidateLimit);
    if (!self || emitter.isDone())
        co_return true;
    if (!verified)
        co_return false;
    // Example: if saved A failed and the current streamer B answers, `address` is A, so B goes
    // through the full apply below. If the answer came from A itself, a restart in place is
    // enough.
    if (trimmedIp(*verified) == address) {
        co_await startInPlace(emitter);
        if (self && !emitter.isDone())
            fireSameDeviceChanged();
        co_return true;
    }
    const bool applied = co_await applyLocationCandidate(*verified);
    if (!self || emitter.isDone())
        co_return true;
    if (!applied)
        co_return false;
    co_await confirmPlaceApplyThenAnnounce(emitter);
    co_return true;
}

// Switches to the candidate once its identity is confirmed. A blank address, an unconfirmed
// identity, a missing switch handler or a standard exception gives false.
QCoro::Task<bool> DeviceHealthBloc::Private::applyLocationCandidate(DeviceConnection candidate)
{
    QPointer self(q);
    const QString address = trimmedIp(candidate);
    if (address.isEmpty())
        co_return false;
    // A loop, because several callers may wake from the same apply: the first to go on starts its
    // own, and the others must wait again.
    while (location.applyInFlight) {
        const Completer<bool> running = *location.applyInFlight;
        co_await running.future();
        if (!self)
            co_return false;
        if (trimmedIp(currentConnection()) == address)
            co_return true;
    }

    const Completer<bool> mine;
    location.applyInFlight = mine;
    location.applying = true;
    location.homeUiPrepared = false;
    bool applied = false;
    try {
        const std::optional<ConfirmedCandidate> confirmed = co_await confirmIdentity(candidate);
        if (self && confirmed && in.switchToLocationDevice) {
            QCoro::Task<> switching = in.switchToLocationDevice(confirmed->connection);
            co_await std::move(switching);
            applied = true;
            if (self)
                noteFollowed(*confirmed);
        }
    } catch (const std::exception &) {
        applied = false;
    }
    if (self) {
        location.applying = false;
        // Cleared before the completer is completed: a waiter resumed at once would otherwise find
        // the finished apply still registered and wait on it again.
        if (location.applyInFlight && *location.applyInFlight == mine)
            location.applyInFlight.reset();
    }
    mine.safeComplete(applied);
    co_return applied;
}

// Awaits the start sequence directly instead of queueing an event, so the caller can read the
// resulting state as soon as this returns.
QCoro::Task<> DeviceHealthBloc::Private::startInPlace(Emitter emitter)
{
    const DeviceHealthStartEvent start{
        .keepGate = true, .fast = true, .skipLocationGate = true, .autoWake = true};
    co_await runStartSequence(start, emitter);
}

QCoro::Task<> DeviceHealthBloc::Private::confirmPlaceApplyThenAnnounce(Emitter emitter)
{
    QPointer self(q);
    if (emitter.isDone())
        co_return;
    co_await startInPlace(emitter);
    if (!self || emitter.isDone())
        co_return;
    // Comes after the start because the notice is chosen from the status the start left behind.
    announcePlaceCheckResult();
    clearLocationChecking(emitter);
}

void DeviceHealthBloc::Private::announcePlaceCheckMiss(const Emitter &emitter)
{
    const QString prefix = prefix24(lan.phoneLanIp);
    if (!prefix.isEmpty())
        location.failedPrefix = prefix;
    location.pending = false;
    releaseLocationBusy();
    if (emitter.isDone())
        q->add(DeviceHealthMarkFailedEvent{});
    else
        emitConfirmedOffline(emitter);
    announcePlaceCheckResult();
}

// Chooses the notice from the present state: asleep first, then failed, then healthy. Other
// states, such as Unknown without a connection error, give no notice.
void DeviceHealthBloc::Private::announcePlaceCheckResult()
{
    location.ignoreSleepPushUntil.reset();
    const DeviceConnection current = currentConnection();
    const QString name = current.name.value_or(QString()).trimmed();
    const DeviceHealthState &s = q->state();
    const bool asleep = s.status == Status::Sleep;
    const bool failed
        = s.status == Status::Offline || s.errorKind() == DeviceErrorKind::ConnectFail;
    const bool healthy = s.status == Status::Online && s.errorKind() == DeviceErrorKind::None;

    if (asleep) {
        if (!name.isEmpty() && !location.placeToastShown) {
            location.placeToastShown = true;
            if (in.events)
                in.events->publish(DeviceReconnectedEvent{
                    .label = name, .confirmedOnline = false, .address = trimmedIp(current)});
        }
    } else if (failed) {
        location.sleepSeenAt.reset();
        if (!(s.status == Status::Offline && s.errorKind() == DeviceErrorKind::ConnectFail))
            q->add(DeviceHealthMarkFailedEvent{});
    } else if (healthy && !name.isEmpty()) {
        // One notice absorbs the next healthy result: with the flag false the event is published
        // and the flag set, and a second healthy call just resets it.
        if (location.placeToastShown) {
            location.placeToastShown = false;
        } else {
            location.placeToastShown = true;
            if (in.events)
                in.events->publish(DeviceReconnectedEvent{
                    .label = name, .confirmedOnline = true, .address = trimmedIp(current)});
        }
    }

    if ((asleep || healthy) && in.events) {
        const QString before
            = location.origin ? location.origin->deviceId.value_or(QString()) : QString();
        const QString now = current.deviceId.value_or(QString());
        // Two missing ids would compare equal, which is why an empty one is ruled out before the
        // comparison.
        const QString a = MdnsDeviceCache::normalizeDeviceId(before);
        in.events->publish(DeviceChangedEvent{
            .sameDevice = !a.isEmpty() && a == MdnsDeviceCache::normalizeDeviceId(now),
            .switched = false,
            .resync = true});
    }
}

void DeviceHealthBloc::Private::fireSameDeviceChanged()
{
    if (in.events)
        in.events->publish(
            DeviceChangedEvent{.sameDevice = true, .switched = false, .resync = true});
}

} // namespace orvia
