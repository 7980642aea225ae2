/*
 * Registers a handler for each health event and answers questions about the current streamer from
 * the state and from the records that Private keeps. Events added here or by other code end in a
 * Private method, and those given an Emitter can change the state. The queries read the gate, the
 * memory, the LAN address and the clock at the moment of the call, so their answers can change
 * without a state change. recheck() and wake() go through the same events and hand the caller the
 * handler's reply.
 */
#include "orvia_one/app_state/health/device_health_bloc.h"

#include "orvia_one/app_state/health/device_health_private.h"
#include "orvia_one/app_state/util/phone_lan_ip.h"

namespace orvia {

using Status = DeviceHealthStatus;
using Emitter = DeviceHealthBloc::Emitter;

// ---- construction and close --------------------------------------------------------------

DeviceHealthBloc::DeviceHealthBloc(Inputs inputs, QObject *parent)
    : Bloc(DeviceHealthState{}, parent), d(std::make_unique<Private>(this, std::move(inputs)))
{
    // The handlers capture this raw pointer and do not own the records, which is why the
    // destructor cuts the handlers off before d is released.
    Private *p = d.get();
    on<DeviceHealthStartEvent>([p](DeviceHealthStartEvent e,
                                   Emitter emitter) { return p->onStart(std::move(e), emitter); },
        restartable());
    // restartable() lets a newer tick supersede a poll still running, so two polls do not compete
    // to set the verdict.
    on<DeviceHealthTickEvent>(
        [p](DeviceHealthTickEvent e, Emitter emitter) { return p->onTick(std::move(e), emitter); },
        restartable());
    on<DeviceHealthWakeEvent>(
        [p](DeviceHealthWakeEvent e, Emitter emitter) { return p->onWake(std::move(e), emitter); });
    on<DeviceHealthResumeEvent>(
        [p](DeviceHealthResumeEvent, Emitter emitter) { return p->onResume(emitter); },
        restartable());
    on<DeviceHealthStopEvent>([p](DeviceHealthStopEvent, Emitter) { p->onStop(); });
    on<DeviceHealthMarkFailedEvent>(
        [p](DeviceHealthMarkFailedEvent, Emitter emitter) { p->onMarkFailed(emitter); });
    on<DeviceHealthEnsureSleepEvent>(
        [p](DeviceHealthEnsureSleepEvent, Emitter emitter) { p->onEnsureSleep(emitter); });
    on<DeviceHealthClearLocationCoverEvent>(
        [p](DeviceHealthClearLocationCoverEvent, Emitter emitter) { p->onClearCover(emitter); });
    on<DeviceHealthSetCheckTimeoutEvent>(
        [p](DeviceHealthSetCheckTimeoutEvent, Emitter emitter) { p->onSetCheckTimeout(emitter); });
    on<DeviceHealthConnectivityEvent>(
        [p](DeviceHealthConnectivityEvent e, Emitter emitter) {
            return p->onConnectivity(e, emitter);
        },
        restartable());

    // Comes last, so that an event raised once listening has begun already finds its handler
    // registered.
    p->listening.start();
}

DeviceHealthBloc::~DeviceHealthBloc()
{
    // The handlers' runs must not reach the records once they are gone.
    cutOffHandlers();
    // This also runs after an earlier close(), so stopEverything() has to tolerate a second call.
    d->stopEverything();
}

void DeviceHealthBloc::close()
{
    // A repeated close() ends here and does not stop the parts again.
    if (isClosed())
        return;
    d->stopEverything();
    Bloc::close();
}

// ---- queries ---------------------------------------------------------------------------------

bool DeviceHealthBloc::setCheckSettled(const DeviceHealthState &state)
{
    if (state.wifiOff || state.errorKind() == DeviceErrorKind::Wifi)
        return true;
    // Unknown and Degraded do not settle the check even when checked is set: a first failure
    // (Degraded) gives false, and the confirmed failure (Offline) gives true.
    return state.checked
        && (state.status == Status::Online || state.status == Status::Sleep
            || state.status == Status::Offline);
}

bool DeviceHealthBloc::isLocationReconnecting() const
{
    // Wider than the state's flag: a pending check or a candidate being applied counts even while
    // locationChecking is false.
    return state().locationChecking || d->memory.locationPending || d->gate.isApplying();
}

bool DeviceHealthBloc::isApplyingLocationCandidate() const
{
    return d->gate.isApplying();
}

std::optional<DeviceConnection> DeviceHealthBloc::locationCheckOrigin() const
{
    return d->gate.origin();
}

bool DeviceHealthBloc::isCrossSubnetNow() const
{
    return d->lan.isCrossSubnet(d->currentConnection());
}

bool DeviceHealthBloc::hasPhoneLanIp() const
{
    return isUsablePhoneLanIpv4(d->lan.phoneLanIp());
}

bool DeviceHealthBloc::locationGateFailedForPhoneLan() const
{
    const auto &failed = d->memory.failedPrefix;
    return failed && !failed->isEmpty()
        && *failed == LocalLanAddress::prefix24(d->lan.phoneLanIp());
}

bool DeviceHealthBloc::preferSleepOverlay() const
{
    return d->preferSleepOverlay();
}

bool DeviceHealthBloc::ignoreSleepOverlayPush() const
{
    // The end is exclusive: with a hold until 12:00:08, 12:00:07.999 still gives true and 12:00:08
    // gives false.
    const auto &until = d->memory.ignoreSleepPushUntil;
    return until && d->clock.now() < *until;
}

std::optional<DeviceConnection> DeviceHealthBloc::findMacCheckCandidate(
    const QString &address) const
{
    return d->gate.findMacCheckCandidate(address);
}

bool DeviceHealthBloc::markHomeUiPrepared()
{
    d->gate.markHomeUiPrepared();
    return true;
}

bool DeviceHealthBloc::consumeHomeUiPrepared()
{
    return d->gate.consumeHomeUiPrepared();
}

void DeviceHealthBloc::notePlaceToastShown()
{
    d->gate.notePlaceToastShown();
}

bool DeviceHealthBloc::consumePlaceToastShown()
{
    return d->gate.consumePlaceToastShown();
}

void DeviceHealthBloc::clearSleepStickyForPlaceSwitch()
{
    // Both records describe the streamer being left; kept, they would carry its sleep or its wake
    // hold over to the next one.
    d->memory.sleepSeenAt.reset();
    d->memory.ignoreSleepPushUntil.reset();
}

void DeviceHealthBloc::kickoffSavedLanBonjour()
{
    // The streamer saved for this network takes precedence, and the current connection is used
    // only when none is saved.
    const std::optional<DeviceConnection> saved = d->gate.savedDeviceOfNetwork();
    d->recovery.kickoffBonjourList(saved ? *saved : d->currentConnection());
}

void DeviceHealthBloc::noteLanNotiFromIp(const QString &address)
{
    const QString sender = address.trimmed();
    // A notification matters only while the current streamer is on another subnet, as it then
    // hints that a streamer is present on this one.
    if (sender.isEmpty() || !isCrossSubnetNow())
        return;
    const QString own = LocalLanAddress::prefix24(d->lan.phoneLanIp());
    if (own.isEmpty() || LocalLanAddress::prefix24(sender) != own)
        return;
    const QDateTime now = d->clock.now();
    if (d->lastLanNotiAt && d->lastLanNotiAt->msecsTo(now) <= Private::LanNotiSpacing.count())
        return;
    // The time is noted and the failed prefix forgotten even while a device switch is held; only
    // the new location check is left out then.
    d->lastLanNotiAt = now;
    d->memory.failedPrefix.reset();
    if (!d->isDeviceSwitchHeld())
        add(DeviceHealthResumeEvent{});
}

QCoro::Task<ResultValue<>> DeviceHealthBloc::recheck()
{
    const DeviceHealthReply reply;
    // The event carries a copy of the completer, and the handler's answer through it reaches the
    // future returned below.
    add(DeviceHealthTickEvent{.completer = reply, .fast = false});
    return reply.future();
}

QCoro::Task<ResultValue<>> DeviceHealthBloc::wake()
{
    const DeviceHealthReply reply;
    add(DeviceHealthWakeEvent{.completer = reply});
    return reply.future();
}

namespace device_health_detail {

// Folds a reply into one yes or no: an error, absent data, a false value and a thrown
// std::exception all give false.
QCoro::Task<bool> succeeded(QCoro::Task<ResultValue<>> reply)
{
    try {
        const ResultValue<> result = co_await std::move(reply);
        co_return !result.error && result.data.value_or(false);
    } catch (const std::exception &) {
        co_return false;
    }
}

} // namespace device_health_detail

QString DeviceHealthBloc::statusName() const
{
    return deviceHealthStatusName(state().status);
}

QString DeviceHealthBloc::errorKindName() const
{
    return deviceErrorKindName(state().errorKind());
}

} // namespace orvia

#include "moc_device_health_bloc.cpp"
