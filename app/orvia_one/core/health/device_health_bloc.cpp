/*
 * Turns app, network, timer and caller events into one health state for the connected device. Bus
 * subscriptions, the connectivity source and one-shot timers only queue events; the handlers
 * registered in the constructor run in Private, often as coroutines, and emit the new state. A
 * start settles this computer's address, opens the gate, polls, and then arms the timer for the
 * next tick. The records poll, location and lan are shared by coroutines that interleave at each
 * co_await, so code resuming from one checks that the bloc still exists. Raising poll.epoch makes
 * an older device lookup drop its result.
 */
#include "orvia_one/core/health/device_health_bloc.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/device_location_history_store.h"
#include "data/discovery/mdns_device_cache.h"
#include "data/discovery/mdns_discovery_gate.h"
#include "orvia_one/core/connection/device_switch_quiet_gate.h"
#include "orvia_one/core/events/app_events.h"
#include "orvia_one/core/health/device_connectivity_source.h"
#include "orvia_one/core/health/device_health_private.h"
#include "orvia_one/core/util/phone_lan_ip.h"

#include <QPointer>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

using Status = DeviceHealthStatus;
using Emitter = DeviceHealthBloc::Emitter;

// ---- construction and close --------------------------------------------------------------

DeviceHealthBloc::DeviceHealthBloc(Inputs inputs, QObject *parent)
    : Bloc(DeviceHealthState{}, parent), d(std::make_unique<Private>(this, std::move(inputs)))
{
    // The handlers capture this plain pointer, which stays valid because the destructor cuts them
    // off before the private part is destroyed.
    Private *p = d.get();
    on<DeviceHealthStartEvent>(
        [p](DeviceHealthStartEvent e, Emitter emitter) { return p->onStart(std::move(e), emitter); },
        restartable());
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

    p->subscribeToBus();
    p->ensureConnectivitySubscription();
    // A constructor cannot await, so the first read runs detached and reports back as a
    // connectivity event marked initial.
    detach(p->initialConnectivityRead(), "health.connectivity");
}

DeviceHealthBloc::~DeviceHealthBloc()
{
    // The handlers' runs must not reach the records once they are gone.
    cutOffHandlers();
    // After an earlier close() this runs a second time, which does no harm: the busy hold is
    // completed only if one is still set.
    d->stopEverything();
}

void DeviceHealthBloc::close()
{
    // Closing twice is allowed. Timers and subscriptions end before the base class closes, so none
    // of them queues an event on a closed bloc.
    if (isClosed())
        return;
    d->stopEverything();
    Bloc::close();
}

DeviceHealthBloc::Private::Private(DeviceHealthBloc *owner, Inputs inputs)
    : q(owner), in(std::move(inputs)), clock(in.clock), requester(in.requester)
{
    // onWake() uses the requester without a null check, so it must be supplied.
    Q_ASSERT(requester);
    // A source that was passed in is used as it is. Otherwise one is created here and
    // ownConnectivity keeps it alive for the plain pointer that the other methods use.
    if (in.connectivity) {
        connectivity = in.connectivity;
    } else {
        ownConnectivity = DeviceConnectivitySource::createSystem();
        connectivity = ownConnectivity.get();
    }
    // The chain starts out completed, so the first one to wait on it is not held up.
    poll.chain.complete();
}

DeviceHealthBloc::Private::~Private() = default;

void DeviceHealthBloc::Private::stopEverything()
{
    poll.timer.cancel();
    location.settleTimer.cancel();
    // Whoever waits for the location check to end is let go here too, since no handler will do it
    // after this.
    releaseLocationBusy();
    QObject::disconnect(connectivityConnection);
    resumedSubscription.cancel();
    pausedSubscription.cancel();
    deviceChangedSubscription.cancel();
}

void DeviceHealthBloc::Private::subscribeToBus()
{
    // Without an event bus the bloc still works, but pause, resume and device changes must then
    // reach it as events added directly.
    if (!in.events)
        return;
    resumedSubscription = in.events->subscribe<AppResumedEvent>(
        q, [this](const AppResumedEvent &) { resumeRoutine(); });
    // Only a minimised or hidden window pauses the app; a window that merely lost the focus
    // does not, so another window in front never stops the health checks.
    pausedSubscription = in.events->subscribe<AppPausedEvent>(
        q, [this](const AppPausedEvent &) { q->add(DeviceHealthStopEvent{}); });
    deviceChangedSubscription = in.events->subscribe<DeviceChangedEvent>(
        q, [this](const DeviceChangedEvent &) {
            // While a location check is pending or shown, a device change starts nothing, so it
            // cannot interrupt that check.
            if (q->state().locationChecking || location.pending)
                return;
            // keepGate leaves an opened gate open, and fast lets the poll begin without waiting
            // for this computer's address.
            q->add(DeviceHealthStartEvent{
                .keepGate = true, .fast = true, .skipLocationGate = true});
        });
}

void DeviceHealthBloc::Private::ensureConnectivitySubscription()
{
    // The constructor, resume and every start call this, so the test keeps one signal from being
    // connected several times and queuing several events.
    if (connectivityConnection)
        return;
    connectivityConnection = QObject::connect(connectivity, &DeviceConnectivitySource::changed,
        q, [this] { q->add(DeviceHealthConnectivityEvent{.wifiOff = false, .initial = false}); });
}

QCoro::Task<> DeviceHealthBloc::Private::readConnectivity()
{
    // The computer's check never reports "no Wi-Fi", so the read only has to happen.
    try {
        // A failed read is dropped on purpose: callers want the attempt, not an answer, and a
        // start must go on without it.
        co_await connectivity->read();
    } catch (const std::exception &) {
    }
}

QCoro::Task<> DeviceHealthBloc::Private::initialConnectivityRead()
{
    // The bloc may be destroyed during the read, and then this object is gone as well. The guard
    // lives in the coroutine, so it can be tested without touching any member.
    QPointer self(q);
    co_await readConnectivity();
    if (!self)
        co_return;
    q->add(DeviceHealthConnectivityEvent{.wifiOff = false, .initial = true});
}

void DeviceHealthBloc::Private::resumeRoutine()
{
    // Set before the event is queued, so isLocationReconnecting() is true at once and a device
    // change arriving in between is ignored.
    location.pending = true;
    ensureConnectivitySubscription();
    detach(readConnectivity(), "health.connectivity");
    q->add(DeviceHealthResumeEvent{});
}

// ---- small helpers ------------------------------------------------------------------------

DeviceConnection DeviceHealthBloc::Private::currentConnection() const
{
    return in.connection ? in.connection() : DeviceConnection{};
}

bool DeviceHealthBloc::Private::isDeviceSwitchHeld() const
{
    // An injected check takes the place of the process-wide gate, and the same pattern is used for
    // cancelling a browse below.
    return in.isDeviceSwitchHeld ? in.isDeviceSwitchHeld() : DeviceSwitchQuietGate::isRaised();
}

void DeviceHealthBloc::Private::cancelMdnsBrowse() const
{
    if (in.cancelMdnsBrowse)
        in.cancelMdnsBrowse();
    else
        MdnsDiscoveryGate::cancelCurrent();
}

bool DeviceHealthBloc::Private::sleepSuppressedNow() const
{
    return q->state().sleepSuppressed(clock.now());
}

bool DeviceHealthBloc::Private::preferSleepOverlay() const
{
    // Sleep seen less than SleepOverlayWindow ago still counts, and at exactly that age it no
    // longer does. With no sighting recorded the answer is false.
    return location.sleepSeenAt
        && location.sleepSeenAt->msecsTo(clock.now()) < SleepOverlayWindow.count();
}

void DeviceHealthBloc::Private::scheduleNext()
{
    // The regular poll and the soft AP retry share this one timer, so arming either replaces the
    // other. It fires once, and the next tick is armed only after a poll has ended, so slow polls
    // do not pile up.
    poll.timer.cancel();
    poll.timer = clock.singleShot(
        PollInterval, q, [this] { q->add(DeviceHealthTickEvent{.fast = false}); });
}

void DeviceHealthBloc::Private::scheduleSoftApRetry()
{
    poll.timer.cancel();
    poll.timer = clock.singleShot(SoftApRetryDelay, q, [this] {
        // The retry is a full start rather than a tick, because only the start sequence repeats
        // the soft AP lookup.
        q->add(DeviceHealthStartEvent{.fast = true, .skipLocationGate = true});
    });
}

void DeviceHealthBloc::Private::releaseLocationBusy()
{
    if (!locationBusy)
        return;
    // The slot is emptied before the copy is completed, so code that runs on completion already
    // finds no hold and may set a new one.
    const Completer<> hold = *locationBusy;
    locationBusy.reset();
    hold.safeComplete();
}

void DeviceHealthBloc::Private::clearLocationChecking(const Emitter &emitter)
{
    location.pending = false;
    location.origin.reset();
    releaseLocationBusy();
    if (!q->state().locationChecking)
        return;
    // A finished emitter can no longer change the state. The clearing is then queued as an event,
    // whose handler gets an emitter of its own.
    if (emitter.isDone())
        q->add(DeviceHealthClearLocationCoverEvent{});
    else
        emitter(q->state().copyWith({.locationChecking = false}));
}

void DeviceHealthBloc::Private::emitConfirmedOffline(const Emitter &emitter)
{
    const DeviceHealthState &s = q->state();
    // A device seen asleep a short while ago is expected not to answer, so it is shown as sleeping
    // instead of offline and its failures start again from zero.
    if (preferSleepOverlay()) {
        poll.failureCount = 0;
        // Nothing is emitted when the state already says the same, which spares listeners a
        // needless update on each failed round.
        if (s.status == Status::Sleep && s.checked && s.connectIp == lan.phoneLanIp)
            return;
        emitter(s.copyWith({.status = Status::Sleep, .connectIp = lan.phoneLanIp,
            .checked = true, .gateChecked = true, .clearSuppressSleepUntil = true}));
        return;
    }
    location.sleepSeenAt.reset();
    // Two is the count set wherever this code declares the device offline, so the counter agrees
    // with the shown status.
    poll.failureCount = 2;
    if (s.status == Status::Offline && s.checked && s.connectIp == lan.phoneLanIp)
        return;
    emitter(s.copyWith({.status = Status::Offline, .connectIp = lan.phoneLanIp, .checked = true,
        .gateChecked = true}));
}

// ---- start and tick -----------------------------------------------------------------------

QCoro::Task<> DeviceHealthBloc::Private::onStart(DeviceHealthStartEvent event, Emitter emitter)
{
    QPointer self(q);
    const auto completer = event.completer;
    co_await clock.delay(0ms);
    // The reply is completed even when the bloc has gone, because a caller may still be waiting
    // for it.
    if (!self) {
        safeComplete(completer, ResultValue<>{});
        co_return;
    }
    const ResultValue<> result = co_await runStartSequence(event, emitter);
    safeComplete(completer, result);
}

QCoro::Task<ResultValue<>> DeviceHealthBloc::Private::runStartSequence(
    DeviceHealthStartEvent event, Emitter emitter)
{
    QPointer self(q);
    const ResultValue<> done = ResultValue<>::fromSuccess(true);
    // No tick may fire during the sequence. The timer is armed again at the end, or by the soft AP
    // retry.
    poll.timer.cancel();

    const DeviceConnection connection = currentConnection();
    const QString key = connection.deviceId.value_or(QString()) + u'|'
        + connection.ip.value_or(QString());
    const bool deviceChanged = poll.deviceKey && *poll.deviceKey != key;
    poll.deviceKey = key;

    const Status status = q->state().status;
    // Unknown is treated as a failure here too, but only while a connection is set.
    const bool standingFailure = connection.isConnected()
        && (status == Status::Offline || status == Status::Degraded || status == Status::Unknown);
    const bool preserve = event.preserveFailure && standingFailure;
    if (preserve) {
        // The failure stays on screen while the device is checked again, instead of flickering
        // through an unknown status.
        emitConfirmedOffline(emitter);
    } else {
        poll.failureCount = 0;
        // The former device's status says nothing about the new one, so it is dropped before the
        // first poll.
        if (deviceChanged && status != Status::Unknown)
            emitter(q->state().copyWith({.status = Status::Unknown}));
    }

    ensureConnectivitySubscription();
    co_await readConnectivity();
    if (!self)
        co_return ResultValue<>{};

    {
        const DeviceHealthState &s = q->state();
        // Without keepGate the gate closes until it is proven again. With it, only the checked
        // flag falls, and not when a failure is preserved, a location check is on, or the status
        // is Sleep or Offline, so those displays stay steady.
        if (!event.keepGate) {
            emitter(s.copyWith({.gateChecked = false}));
        } else if (!preserve && !s.locationChecking && !location.pending
                   && s.status != Status::Sleep && s.status != Status::Offline) {
            emitter(s.copyWith({.checked = false}));
        }
    }

    const bool softAp = connection.isSoftApHost();

    if (!event.fast) {
        // A normal start waits so that the poll sees the current address. A fast one polls with
        // the last known address and lets the new one follow.
        co_await resolveLocalAddress();
        if (!self)
            co_return ResultValue<>{};
        emitter(q->state().copyWith({.connectIp = lan.phoneLanIp}));
    } else {
        detach(resolveThenEmitAddress(emitter), "health.localAddress");
    }

    // With no location check pending and no device switch held, a cover left from an earlier run
    // has no purpose. This comes before wasChecking is read, so such a leftover does not trigger
    // the handoff below.
    if (!location.pending && !isDeviceSwitchHeld())
        clearLocationChecking(emitter);

    const bool wasChecking = q->state().locationChecking || location.pending;

    // Shared with the background presence probe, which may finish first.
    const auto gateEmitted = std::make_shared<bool>(false);
    // In soft AP mode this is false even for a fast start that keeps the gate, so the lookup below
    // cannot be skipped.
    const bool gateDone = (event.keepGate || event.fast) && !softAp;
    if (softAp) {
        const auto found = co_await resolveSoftApBounded();
        if (!self)
            co_return ResultValue<>{};
        // The gate opens whether or not the device was found, since a failed lookup is an answer
        // too and is shown as offline.
        emitter(q->state().copyWith({.gateChecked = true}));
        *gateEmitted = true;
        if (!found) {
            // Remembered addresses are dropped so that the next attempt does not rely on an entry
            // that just led nowhere.
            invalidateSoftApCache(connection);
            poll.failureCount = 2;
            clearLocationChecking(emitter);
            emitter(q->state().copyWith(
                {.status = Status::Offline, .connectIp = lan.phoneLanIp, .checked = true}));
            scheduleSoftApRetry();
            co_return done;
        }
    } else if (gateDone) {
        emitter(q->state().copyWith({.gateChecked = true}));
        *gateEmitted = true;
    } else {
        // The probe runs beside the poll and may open the gate early. If it finds nothing, the
        // gate opens after the poll.
        detach(presenceGate(emitter, gateEmitted), "health.presence");
    }

    // A start that preserves a failure does not ask for the automatic wake, even if the event
    // does.
    co_await mapPollToState(emitter, event.autoWake && !event.preserveFailure, false, event.fast);
    if (!self)
        co_return ResultValue<>{};

    if (!*gateEmitted) {
        *gateEmitted = true;
        // The poll has ended and the probe has not opened the gate, so it opens here and the
        // screen is not kept waiting by a silent probe.
        emitter(q->state().copyWith({.gateChecked = true}));
    }
    if (!q->state().checked)
        emitter(q->state().copyWith({.connectIp = lan.phoneLanIp, .checked = true}));

    if (wasChecking) {
        // After a location check that ends in Sleep or Offline, one named suppression is set, and
        // any other result lifts it. Using the same name for both is what lets a later run undo
        // it.
        const Status now = q->state().status;
        const QString handoff = u"location_handoff"_s;
        if (now == Status::Sleep || now == Status::Offline) {
            if (in.addOverlaySuppression)
                in.addOverlaySuppression(handoff);
        } else if (in.removeOverlaySuppression) {
            in.removeOverlaySuppression(handoff);
        }
        // While a found candidate is still being applied the cover stays, as the check is not over
        // yet.
        if (!location.applying)
            clearLocationChecking(emitter);
    }

    scheduleNext();
    co_return done;
}

QCoro::Task<> DeviceHealthBloc::Private::resolveThenEmitAddress(Emitter emitter)
{
    QPointer self(q);
    co_await resolveLocalAddress();
    // This runs detached, so the start it belongs to may have ended. Its emitter is then done and
    // must not be used.
    if (!self || emitter.isDone() || lan.phoneLanIp.isEmpty())
        co_return;
    emitter(q->state().copyWith({.connectIp = lan.phoneLanIp}));
}

QCoro::Task<> DeviceHealthBloc::Private::presenceGate(Emitter emitter,
                                                      std::shared_ptr<bool> gateEmitted)
{
    QPointer self(q);
    const bool found = co_await mdnsFoundQuickly(std::nullopt);
    // The shared flag is read again after the wait: if the poll finished first, the gate is
    // already open and a second emit would be superfluous.
    if (!self || !found || *gateEmitted || emitter.isDone())
        co_return;
    *gateEmitted = true;
    emitter(q->state().copyWith({.gateChecked = true}));
}

QCoro::Task<> DeviceHealthBloc::Private::onTick(DeviceHealthTickEvent event, Emitter emitter)
{
    QPointer self(q);
    const auto completer = event.completer;
    co_await mapPollToState(emitter, false, event.fast, false);
    if (!self) {
        safeComplete(completer, ResultValue<>{});
        co_return;
    }
    // The next tick is counted from the end of this poll, not from its beginning.
    scheduleNext();
    safeComplete(completer, ResultValue<>::fromSuccess(true));
}

// ---- wake, sleep, failure, cover, stop ---------------------------------------------------------

QCoro::Task<> DeviceHealthBloc::Private::onWake(DeviceHealthWakeEvent event, Emitter emitter)
{
    QPointer self(q);
    const auto completer = event.completer;
    const DeviceConnection connection = currentConnection();
    const auto base = connection.controlApiBase();
    // Without a base address there is nowhere to send the request, so the reply is an empty result
    // and the state stays untouched.
    if (!base) {
        safeComplete(completer, ResultValue<>{});
        co_return;
    }
    const ResultValue<> sent = co_await requester->requestWake(*base, connection.orviaToken);
    if (!self) {
        safeComplete(completer, ResultValue<>{});
        co_return;
    }
    // One moment serves both holds: the state does not fall back to sleep, and sleep pushes are
    // ignored, until WakeHold has passed. An older sleep sighting is cleared so it cannot turn a
    // failed poll into Sleep.
    const QDateTime until = clock.now().addMSecs(WakeHold.count());
    poll.failureCount = 0;
    location.sleepSeenAt.reset();
    location.ignoreSleepPushUntil = until;
    emitter(q->state().copyWith(
        {.status = Status::Online, .checked = true, .suppressSleepUntil = until}));
    // Only a running timer is pushed back. After a stop, a wake does not set polling going again.
    if (poll.timer.isActive())
        scheduleNext();
    // An error from the request goes to the caller through the reply, while the state above is set
    // in either case.
    safeComplete(completer, sent.error ? sent : ResultValue<>::fromSuccess(true));
}

void DeviceHealthBloc::Private::onEnsureSleep(const Emitter &emitter)
{
    poll.failureCount = 0;
    const DeviceHealthState &s = q->state();
    if (emitter.isDone() || sleepSuppressedNow())
        return;
    // A checked Online or Sleep result is kept, so this event fills in only an unsettled or failed
    // state.
    if ((s.status == Status::Online || s.status == Status::Sleep) && s.checked)
        return;
    location.sleepSeenAt = clock.now();
    emitter(s.copyWith({.status = Status::Sleep, .connectIp = lan.phoneLanIp, .checked = true,
        .gateChecked = true, .clearSuppressSleepUntil = true}));
}

void DeviceHealthBloc::Private::onMarkFailed(const Emitter &emitter)
{
    // An online device outranks a late failure report, which is ignored entirely, cover included.
    if (q->state().status == Status::Online)
        return;
    location.pending = false;
    releaseLocationBusy();
    location.sleepSeenAt.reset();
    poll.failureCount = 2;
    location.settleTimer.cancel();
    emitter(q->state().copyWith({.status = Status::Offline,
        .connectIp = displayPhoneLanIp(lan.phoneLanIp), .checked = true, .gateChecked = true,
        .locationChecking = false}));
    // A tick that is already due keeps its time, so repeated failure reports cannot postpone the
    // next poll.
    if (!poll.timer.isActive())
        scheduleNext();
}

void DeviceHealthBloc::Private::onClearCover(const Emitter &emitter)
{
    location.pending = false;
    releaseLocationBusy();
    if (q->state().locationChecking)
        emitter(q->state().copyWith({.locationChecking = false}));
}

void DeviceHealthBloc::Private::onSetCheckTimeout(const Emitter &emitter)
{
    const DeviceHealthState &s = q->state();
    // The device may have settled between the queuing of this event and its handling, and then the
    // timeout no longer applies.
    if (s.checked && (s.status == Status::Online || s.status == Status::Sleep))
        return;
    location.pending = false;
    releaseLocationBusy();
    if (q->state().locationChecking)
        emitter(q->state().copyWith({.locationChecking = false}));
    // This may still show Sleep instead of Offline if the device was seen asleep shortly before.
    emitConfirmedOffline(emitter);
    if (!poll.timer.isActive())
        scheduleNext();
}

void DeviceHealthBloc::Private::onStop()
{
    poll.timer.cancel();
    // A timer can be cancelled but a lookup under way cannot be recalled. The new epoch makes it
    // return nothing when it ends. The shown status stays as it was.
    ++poll.epoch;
    cancelMdnsBrowse();
}

QCoro::Task<> DeviceHealthBloc::Private::onConnectivity(DeviceHealthConnectivityEvent,
                                                        Emitter emitter)
{
    QPointer self(q);
    const QString previous = lan.phoneLanIp;
    co_await resolveLocalAddress();
    if (!self)
        co_return;
    const bool changed = lan.phoneLanIp != previous;
    if (changed) {
        emitter(q->state().copyWith({.connectIp = lan.phoneLanIp}));
        q->add(DeviceHealthResumeEvent{});
    } else if (poll.timer.isActive()) {
        // With the same address a poll is run right away, but only if one was scheduled, so a
        // stopped bloc stays quiet.
        q->add(DeviceHealthTickEvent{.fast = false});
    }
}

// ---- resume ---------------------------------------------------------------------------------

void DeviceHealthBloc::Private::armSettleTimer()
{
    // Sets a deadline for the check. Arming again restarts the full SettleLimit.
    location.settleTimer.cancel();
    location.settleTimer = clock.singleShot(SettleLimit, q, [this] {
        if (q->isClosed())
            return;
        const DeviceHealthState &s = q->state();
        // Offline does not count as settled here, unlike in setCheckSettled(); the timeout handler
        // then confirms it.
        if (!(s.checked && (s.status == Status::Online || s.status == Status::Sleep)))
            q->add(DeviceHealthSetCheckTimeoutEvent{});
    });
}

// ---- this computer's address --------------------------------------------------------------

QCoro::Task<> DeviceHealthBloc::Private::resolveLocalAddress()
{
    // Callers that come during a lookup wait for that one instead of starting another. They hold
    // their own copy of the completer, because the slot is emptied before it completes.
    if (lan.localAddressInFlight) {
        const Completer<> running = *lan.localAddressInFlight;
        co_await running.future();
        co_return;
    }
    QPointer self(q);
    const Completer<> mine;
    lan.localAddressInFlight = mine;
    bool resolved = true;
    try {
        co_await resolveLocalAddressOnce();
    } catch (const std::exception &) {
        resolved = false;
    }
    if (!self) {
        // The waiters are released without touching the records, which went with the bloc.
        mine.safeComplete();
        co_return;
    }
    Q_UNUSED(resolved)
    lan.localAddressInFlight.reset();
    // The network change is handled before the waiters go on, so they already see the new epoch
    // and the pending location check.
    handleWifiIpChange();
    mine.safeComplete();
}

QCoro::Task<> DeviceHealthBloc::Private::resolveLocalAddressOnce()
{
    QPointer self(q);
    const QString deviceIp = currentConnection().ip.value_or(QString()).trimmed();
    std::optional<QString> preferSubnetOf;
    // A subnet is asked for only when the device has a soft AP address, as this computer may then
    // have several addresses and the one facing the device matters.
    if (!deviceIp.isEmpty() && DeviceConnection::isSoftApLanIp(deviceIp))
        preferSubnetOf = deviceIp;
    std::optional<QString> answer;
    if (in.localAddress)
        answer = co_await in.localAddress(preferSubnetOf);
    if (!self)
        co_return;
    if (answer && !answer->trimmed().isEmpty()) {
        lan.phoneLanIp = normalizePhoneLanIp(*answer);
    } else if (!isUsablePhoneLanIpv4(lan.phoneLanIp)) {
        lan.phoneLanIp = QString::fromLatin1(NoPhoneLanIp);
    }
}

void DeviceHealthBloc::Private::handleWifiIpChange()
{
    const QString now = lan.phoneLanIp.trimmed();
    // An empty or repeated address is no change, so this can be called after every lookup.
    if (now.isEmpty() || (lan.lastSeenIp && *lan.lastSeenIp == now))
        return;
    const std::optional<QString> before = lan.lastSeenIp;
    lan.lastSeenIp = now;
    if (!before || before->isEmpty() || prefix24(*before) == prefix24(now))
        return;

    // A new network: whatever was asked of the old one no longer counts.
    ++poll.epoch;
    cancelMdnsBrowse();
    location.bonjourInFlight.reset();
    location.pending = true;
    location.failedPrefix.reset();
    location.sleepSeenAt.reset();
    location.ignoreSleepPushUntil.reset();
    location.homeUiPrepared = false;
    const QDateTime at = clock.now();
    // Clearing the cache and the clients happens at most once in 30 seconds. With changes at 0, 10
    // and 40 seconds it runs at 0 and 40; the resets above run each time.
    if (!lan.lastNetworkResetAt || lan.lastNetworkResetAt->msecsTo(at) >= 30'000) {
        lan.lastNetworkResetAt = at;
        poll.nextReconnectAt.reset();
        MdnsDeviceCache::clear();
        detach(resetNetworkClients(), "health.resetNetworkClients");
    }
    // During a held device switch no resume is queued, but the location check stays marked as
    // pending.
    if (!isDeviceSwitchHeld())
        q->add(DeviceHealthResumeEvent{});
}

QCoro::Task<> DeviceHealthBloc::Private::resetNetworkClients()
{
    if (!in.resetNetworkClients)
        co_return;
    try {
        co_await in.resetNetworkClients();
    } catch (const std::exception &) {
    }
}

QString DeviceHealthBloc::Private::prefix24(const QString &address)
{
    const QStringList parts = address.trimmed().split(u'.');
    if (parts.size() != 4)
        return {};
    return parts.mid(0, 3).join(u'.');
}

bool DeviceHealthBloc::Private::isIpv4(const QString &text)
{
    static const QRegularExpression pattern(u"^\\d{1,3}(\\.\\d{1,3}){3}$"_s);
    return pattern.match(text.trimmed()).hasMatch();
}

bool DeviceHealthBloc::Private::isCrossSubnet(const DeviceConnection &connection) const
{
    const QString device = connection.ip.value_or(QString()).trimmed();
    if (device == u"0.0.0.0"_s || DeviceConnection::isSoftApLanIp(device))
        return false;
    if (!isIpv4(device))
        return false;
    const QString phone = lan.phoneLanIp.trimmed();
    // If this computer has some text for an address but not a usable IPv4 one, the device counts
    // as out of reach. An empty address means not known yet, and gives false.
    if (!isIpv4(phone) || phone == u"0.0.0.0"_s)
        return !phone.isEmpty();
    if (device.startsWith(u"169.254."_s))
        return false;
    const QString a = prefix24(device);
    const QString b = prefix24(phone);
    return !a.isEmpty() && !b.isEmpty() && a != b;
}

// ---- discovery steps of the gates ----------------------------------------------------------

QCoro::Task<bool> DeviceHealthBloc::Private::mdnsFoundQuickly(
    std::optional<std::chrono::milliseconds> timeout)
{
    const DeviceConnection connection = currentConnection();
    const QString address = connection.ip.value_or(QString()).trimmed();
    const QString deviceId = connection.deviceId.value_or(QString()).trimmed();
    // With neither address nor id there is nothing to look for, and the answer is the same as for
    // a device that was not found.
    if ((address.isEmpty() && deviceId.isEmpty()) || !in.probeDeviceMdns)
        co_return false;
    const bool softAp = connection.isSoftApHost();
    // Unless the caller sets a limit, a soft AP device gets 10 seconds and any other 1500
    // milliseconds, so an ordinary start is not held up for long.
    const auto limit = timeout.value_or(softAp ? std::chrono::milliseconds(10s) : 1500ms);
    const std::optional<QString> probedId
        = deviceId.isEmpty() ? std::nullopt : std::optional<QString>(deviceId);
    try {
        co_return co_await in.probeDeviceMdns(address, probedId, limit, !softAp);
    } catch (const std::exception &) {
        co_return false;
    }
}

QCoro::Task<std::optional<DiscoveredDevice>> DeviceHealthBloc::Private::resolveSoftApByDeviceId(
    int epoch)
{
    QPointer self(q);
    const DeviceConnection connection = currentConnection();
    const QString deviceId = connection.deviceId.value_or(QString()).trimmed();
    // Without an id the device cannot be looked up by it. Being seen at its saved address is
    // enough, and the result is then built from the saved connection with an empty id.
    if (deviceId.isEmpty()) {
        const bool seen = co_await mdnsFoundQuickly(std::chrono::milliseconds(10s));
        if (!seen)
            co_return std::nullopt;
        co_return DiscoveredDevice{.ip = connection.ip.value_or(QString()).trimmed(),
            .name = connection.name.value_or(QString()),
            .deviceType = connection.type.value_or(QString()),
            .deviceVersion = connection.version.value_or(QString()),
            .deviceID = QString(),
            .isHttps = connection.useHttps.value_or(true),
            .apiVersion = connection.apiVersion.value_or(0)};
    }
    if (!in.findIpByDeviceId)
        co_return std::nullopt;
    std::optional<DiscoveredDevice> found;
    try {
        found = co_await in.findIpByDeviceId(deviceId, 10s, false, true);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    // A lookup that outlived a stop or a network change reconnects nothing.
    if (!self || poll.epoch != epoch || !found || found->ip.trimmed().isEmpty())
        co_return std::nullopt;
    // A device found at the address already in use needs no reconnect and is returned as it is.
    if (!hostsEqual(found->ip, connection.ip.value_or(QString())) && in.reconnectAt) {
        // As with every other move to a new address: whoever answers there must prove to be
        // the streamer asked for before it gets the device token.
        const DeviceConnection candidate
            = candidateFrom(connection, *found).copyWith({.deviceId = deviceId});
        const std::optional<ConfirmedCandidate> confirmed = co_await confirmIdentity(candidate);
        // The identity check takes time too, so a stop or network change during it ends the move
        // before any reconnect.
        if (!self || poll.epoch != epoch)
            co_return std::nullopt;
        if (!confirmed) {
            // The address answered as something else or not at all, so it leaves the cache and is
            // not offered again from there.
            MdnsDeviceCache::invalidateIp(found->ip.trimmed());
            co_return std::nullopt;
        }
        try {
            QCoro::Task<ResultValue<>> reconnecting = in.reconnectAt(found->ip.trimmed(),
                confirmed->connection.useHttps, confirmed->connection.apiVersion);
            co_await std::move(reconnecting);
        } catch (const std::exception &) {
        }
        if (!self)
            co_return std::nullopt;
        noteFollowed(*confirmed);
    }
    co_return found;
}

QCoro::Task<std::optional<DiscoveredDevice>> DeviceHealthBloc::Private::resolveSoftApBounded()
{
    // The lookup may outlive its limit: its late answer is simply not used.
    auto outcome = std::make_shared<Completer<std::optional<DiscoveredDevice>>>();
    // The outcome is shared by the lookup, the timer and this waiter, and whichever of the first
    // two completes it first decides. The epoch is taken now, so a later stop can be noticed.
    detach(finishSoftApLookup(outcome, poll.epoch), "health.softAp");
    const TimerHandle limit = clock.singleShot(SoftApGateHardTimeout, q, [this, outcome] {
        if (outcome->isCompleted())
            return;
        cancelMdnsBrowse();
        outcome->safeComplete(std::nullopt);
    });
    co_return co_await outcome->future();
}

QCoro::Task<> DeviceHealthBloc::Private::finishSoftApLookup(
    std::shared_ptr<Completer<std::optional<DiscoveredDevice>>> outcome, int epoch)
{
    std::optional<DiscoveredDevice> found;
    try {
        found = co_await resolveSoftApByDeviceId(epoch);
    } catch (const std::exception &) {
    }
    // An exception ends as an empty result, so the waiter gets its answer without sitting out the
    // limit.
    outcome->safeComplete(std::move(found));
}

void DeviceHealthBloc::Private::invalidateSoftApCache(const DeviceConnection &connection)
{
    const QString address = connection.ip.value_or(QString()).trimmed();
    if (!address.isEmpty())
        MdnsDeviceCache::invalidateIp(address);
    const QString deviceId = connection.deviceId.value_or(QString()).trimmed();
    if (!deviceId.isEmpty())
        MdnsDeviceCache::invalidateDeviceId(deviceId);
}

bool DeviceHealthBloc::Private::hostsEqual(const QString &a, const QString &b)
{
    const auto hostOf = [](const QString &text) {
        QString host = text.trimmed();
        // Reduces an address to its bare host: "[FE80::1%en0]" loses the brackets, then the zone
        // after the percent sign, and becomes "fe80::1".
        if (host.startsWith(u'[') && host.contains(u']'))
            host = host.mid(1, host.indexOf(u']') - 1);
        if (const auto zone = host.indexOf(u'%'); zone >= 0)
            host.truncate(zone);
        return host.toLower();
    };
    const QString x = hostOf(a);
    const QString y = hostOf(b);
    // Two empty hosts are not equal, since an unknown address must not pass for a match.
    if (x.isEmpty() || y.isEmpty())
        return false;
    if (x == y)
        return true;
    // IPv6 has several spellings for one address, so "fe80::1" and "fe80:0:0:0:0:0:0:1" are
    // compared as parsed values rather than text.
    if (x.contains(u':') && y.contains(u':')) {
        const QHostAddress first(x);
        const QHostAddress second(y);
        return !first.isNull() && !second.isNull() && first.isEqual(second);
    }
    return false;
}

// ---- queries ---------------------------------------------------------------------------------

bool DeviceHealthBloc::setCheckSettled(const DeviceHealthState &state)
{
    // Lacking Wi-Fi settles the check at once. Otherwise a checked Online, Sleep or Offline does,
    // whereas Unknown and Degraded leave it open.
    if (state.wifiOff || state.errorKind() == DeviceErrorKind::Wifi)
        return true;
    return state.checked
        && (state.status == Status::Online || state.status == Status::Sleep
            || state.status == Status::Offline);
}

bool DeviceHealthBloc::isLocationReconnecting() const
{
    // The last two flags live outside the emitted state, so this can be true before any listener
    // has seen locationChecking.
    return state().locationChecking || d->location.pending || d->location.applying;
}

bool DeviceHealthBloc::isApplyingLocationCandidate() const
{
    return d->location.applying;
}

std::optional<DeviceConnection> DeviceHealthBloc::locationCheckOrigin() const
{
    return d->location.origin;
}

bool DeviceHealthBloc::isCrossSubnetNow() const
{
    return d->isCrossSubnet(d->currentConnection());
}

bool DeviceHealthBloc::hasPhoneLanIp() const
{
    return isUsablePhoneLanIpv4(d->lan.phoneLanIp);
}

bool DeviceHealthBloc::locationGateFailedForPhoneLan() const
{
    const auto &failed = d->location.failedPrefix;
    // The test for empty matters because prefix24() also returns an empty string when this
    // computer has no IPv4 address, and the two would match.
    return failed && !failed->isEmpty() && *failed == Private::prefix24(d->lan.phoneLanIp);
}

bool DeviceHealthBloc::preferSleepOverlay() const
{
    return d->preferSleepOverlay();
}

bool DeviceHealthBloc::ignoreSleepOverlayPush() const
{
    const auto &until = d->location.ignoreSleepPushUntil;
    return until && d->clock.now() < *until;
}

std::optional<DeviceConnection> DeviceHealthBloc::findMacCheckCandidate(const QString &address) const
{
    const std::optional<DeviceConnection> saved = d->savedDeviceOfNetwork();
    if (!saved)
        return std::nullopt;
    const std::optional<DeviceConnection> cached = Private::matchSavedFromMdnsCache(*saved);
    if (!cached)
        return std::nullopt;
    const QString at = cached->ip.value_or(QString()).trimmed();
    const QString given = address.trimmed();
    // A cached address equal to the given one offers nothing new. If no address is given, any
    // cached one qualifies.
    if (at.isEmpty() || (!given.isEmpty() && at == given))
        return std::nullopt;
    return cached;
}

bool DeviceHealthBloc::markHomeUiPrepared()
{
    d->location.homeUiPrepared = true;
    return true;
}

bool DeviceHealthBloc::consumeHomeUiPrepared()
{
    // Reads the flag and clears it in one step, so a mark is reported to one caller only. A
    // network change clears it as well.
    return std::exchange(d->location.homeUiPrepared, false);
}

void DeviceHealthBloc::notePlaceToastShown()
{
    d->location.placeToastShown = true;
}

bool DeviceHealthBloc::consumePlaceToastShown()
{
    return std::exchange(d->location.placeToastShown, false);
}

void DeviceHealthBloc::clearSleepStickyForPlaceSwitch()
{
    // Both marks belong to the former place. Left standing, they could show its sleep or hide a
    // sleep push at the new one.
    d->location.sleepSeenAt.reset();
    d->location.ignoreSleepPushUntil.reset();
}

void DeviceHealthBloc::kickoffSavedLanBonjour()
{
    const std::optional<DeviceConnection> saved = d->savedDeviceOfNetwork();
    // Falls back to the current connection when no device is saved for this network.
    d->kickoffBonjourList(saved ? *saved : d->currentConnection());
}

void DeviceHealthBloc::noteLanNotiFromIp(const QString &address)
{
    const QString sender = address.trimmed();
    // A sender matters only while the device seems to be on another subnet. If it then shares this
    // computer's network, the device may have moved here, which is worth a new check.
    if (sender.isEmpty() || !isCrossSubnetNow())
        return;
    const QString own = Private::prefix24(d->lan.phoneLanIp);
    if (own.isEmpty() || Private::prefix24(sender) != own)
        return;
    const QDateTime now = d->clock.now();
    // The spacing is measured from the last accepted notice, as a rejected one does not move the
    // time. A burst therefore causes one check, not an endless delay.
    if (d->location.lastLanNotiAt
        && d->location.lastLanNotiAt->msecsTo(now) <= Private::LanNotiSpacing.count())
        return;
    d->location.lastLanNotiAt = now;
    // Forgetting the failed network lets the location check try it again, even if a held device
    // switch prevents the resume just now.
    d->location.failedPrefix.reset();
    if (!d->isDeviceSwitchHeld())
        add(DeviceHealthResumeEvent{});
}

QCoro::Task<ResultValue<>> DeviceHealthBloc::recheck()
{
    // The event carries a copy of the reply and onTick() completes it, so the returned task ends
    // when the poll does.
    const DeviceHealthReply reply;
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

QCoro::Task<bool> succeeded(QCoro::Task<ResultValue<>> reply)
{
    try {
        const ResultValue<> result = co_await std::move(reply);
        // An error, missing data, a false value and an exception all become false, so QML gets a
        // plain yes or no and needs no error handling.
        co_return !result.error && result.data.value_or(false);
    } catch (const std::exception &) {
        co_return false;
    }
}

} // namespace device_health_detail

QCoro::QmlTask DeviceHealthBloc::blocToRecheck()
{
    return device_health_detail::succeeded(recheck());
}

QCoro::QmlTask DeviceHealthBloc::blocToWake()
{
    return device_health_detail::succeeded(wake());
}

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
