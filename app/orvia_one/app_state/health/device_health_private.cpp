/*
 * Runs the health monitor's handlers for start, tick, wake, sleep, failure, resume, network change
 * and stop, which show their verdicts by emitting changed copies of the bloc's state. A start or
 * resume leaves the asking to the poll or the location gate and then arms the poll timer, whose
 * tick event polls again and re-arms it. The handlers share `memory`; a stop, a resume or a new
 * network raises its epoch, so that recovery lookups begun earlier can tell they are stale.
 * Handlers that go on after a co_await hold a QPointer to the bloc and test it before they touch a
 * member again.
 */
#include "orvia_one/app_state/health/device_health_private.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/device_location_history_store.h"
#include "data/discovery/mdns_device_cache.h"
#include "data/discovery/mdns_discovery_gate.h"
#include "orvia_one/app_state/connection/device_switch_quiet_gate.h"
#include "orvia_one/app_state/connection/device_switch_support.h"
#include "orvia_one/app_state/health/device_health_calls.h"
#include "orvia_one/app_state/health/device_health_connection.h"
#include "orvia_one/app_state/util/phone_lan_ip.h"

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

using Status = DeviceHealthStatus;
using Emitter = DeviceHealthBloc::Emitter;
using namespace device_health_calls;

// Members are built in the order the header declares them, and this list relies on it. `inputs` is
// moved into `in` first, so what follows must read `in`, not the parameter. Recovery takes
// references to the checks and memory, and poll and gate take references to recovery and lan, so
// those must be declared earlier. The connection is handed over as a lambda, so that each use
// reads the streamer of that moment.
DeviceHealthBloc::Private::Private(DeviceHealthBloc *owner, Inputs inputs)
    : q(owner)
    , in(std::move(inputs))
    , clock(in.clock)
    , requester(in.requester)
    , suppression(in.suppression)
    , lan({.localAddress = localAddressOf(in.discovery),
          .connection = [this] { return currentConnection(); },
          .networkChanged = [this] { onNewNetwork(); },
          .guard = owner})
    , checks({.requester = requester,
          .clientName = in.clientName,
          .clientType = in.clientType,
          .clientVersion = in.clientVersion,
          .connectIp = [this] { return lan.phoneLanIp(); },
          .httpsDevices = in.httpsDevices,
          .guard = owner})
    , recovery({.connection = [this] { return currentConnection(); },
          .browseOrviaDevices = browseOf(in.discovery),
          .findIpByDeviceId = findByIdOf(in.discovery),
          .probeDeviceMdns = probeOf(in.discovery),
          .fetchDevice = fetchOf(in.discovery),
          .reconnectAt = reconnectOf(in.connection),
          .events = in.events,
          .secretsHold = in.secretsHold,
          .cancelMdnsBrowse = [this] { cancelMdnsBrowse(); },
          .mdnsCache = in.mdnsCache,
          .checks = checks,
          .memory = memory,
          .clock = clock,
          .guard = owner})
    , poll({.bloc = *owner,
          .checks = checks,
          .recovery = recovery,
          .lan = lan,
          .memory = memory,
          .clock = clock,
          .requester = requester,
          .connection = [this] { return currentConnection(); },
          .reconnectAt = reconnectOf(in.connection),
          .autoDeviceWake = in.autoDeviceWake,
          .locationHistory = in.locationHistory})
    , gate({.bloc = *owner,
          .recovery = recovery,
          .lan = lan,
          .memory = memory,
          .connection = [this] { return currentConnection(); },
          .startInPlace = [this](Emitter emitter) { return startInPlace(std::move(emitter)); },
          .confirmOffline = [this](const Emitter &emitter) { emitConfirmedOffline(emitter); },
          .busy = in.busy,
          .allowBusyWhile = allowBusyOf(in.suppression),
          .switchToLocationDevice = switchOf(in.connection),
          .events = in.events,
          .locationHistory = in.locationHistory})
    , listening(
          {.bloc = *owner, .memory = memory, .events = in.events, .connectivity = in.connectivity})
{
    // Requests such as the wake in onWake use the requester without a null test, so it has to be
    // given.
    Q_ASSERT(requester);
}

DeviceHealthBloc::Private::~Private() = default;

void DeviceHealthBloc::Private::stopEverything()
{
    // Both timers go, the settle timer of a resume included, and a busy state held by the gate is
    // let go. Unlike onStop this leaves the epoch as it is.
    pollTimer.cancel();
    settleTimer.cancel();
    gate.releaseBusy();
    listening.stop();
}

// ---- small helpers ------------------------------------------------------------------------

DeviceConnection DeviceHealthBloc::Private::currentConnection() const
{
    // An empty connection stands in when none was supplied, so callers need no null check.
    return in.connection ? in.connection->connection() : DeviceConnection{};
}

bool DeviceHealthBloc::Private::isDeviceSwitchHeld() const
{
    // The test given in the inputs wins; the static gate is asked only when there is none.
    return in.isDeviceSwitchHeld ? in.isDeviceSwitchHeld() : DeviceSwitchQuietGate::isRaised();
}

void DeviceHealthBloc::Private::cancelMdnsBrowse() const
{
    if (in.mdnsGate)
        in.mdnsGate->cancelCurrent();
}

bool DeviceHealthBloc::Private::sleepSuppressedNow() const
{
    return q->state().sleepSuppressed(clock.now());
}

bool DeviceHealthBloc::Private::preferSleepOverlay() const
{
    return memory.preferSleepOverlay(clock.now());
}

void DeviceHealthBloc::Private::scheduleNext()
{
    // The old timer is cancelled first, so at most one poll is pending: a call two seconds into
    // the wait starts a new five seconds instead of adding a second tick. The timer only posts an
    // event, and the polling happens in onTick.
    pollTimer.cancel();
    pollTimer = clock.singleShot(
        PollInterval, q, [this] { q->add(DeviceHealthTickEvent{.fast = false}); });
}

void DeviceHealthBloc::Private::scheduleSoftApRetry()
{
    // This takes the poll's own timer, so the retry replaces the next tick. It posts a whole
    // start, because only a start cycle looks the SoftAP streamer up again; `fast` does not skip
    // that lookup.
    pollTimer.cancel();
    pollTimer = clock.singleShot(SoftApRetryDelay, q,
        [this] { q->add(DeviceHealthStartEvent{.fast = true, .skipLocationGate = true}); });
}

// Settles a failed check as Sleep or as Offline, whichever memory prefers at this moment. It emits
// nothing if the state already shows that verdict, checked, with the same address, so repeated
// failures cause no repeated updates. Memory is brought up to date even then.
void DeviceHealthBloc::Private::emitConfirmedOffline(const Emitter &emitter)
{
    const DeviceHealthState &s = q->state();
    if (preferSleepOverlay()) {
        memory.failureCount = 0;
        if (s.status == Status::Sleep && s.checked && s.connectIp == lan.phoneLanIp())
            return;
        emitter(s.copyWith({.status = Status::Sleep,
            .connectIp = lan.phoneLanIp(),
            .checked = true,
            .gateChecked = true,
            .clearSuppressSleepUntil = true}));
        return;
    }
    memory.sleepSeenAt.reset();
    // The count is set outright rather than raised by one, as in softApNotFound and onMarkFailed,
    // so that it stands at the same value whenever Offline is shown.
    memory.failureCount = 2;
    if (s.status == Status::Offline && s.checked && s.connectIp == lan.phoneLanIp())
        return;
    emitter(s.copyWith({.status = Status::Offline,
        .connectIp = lan.phoneLanIp(),
        .checked = true,
        .gateChecked = true}));
}

// ---- start and tick -----------------------------------------------------------------------

QCoro::Task<> DeviceHealthBloc::Private::onStart(DeviceHealthStartEvent event, Emitter emitter)
{
    QPointer self(q);
    const auto completer = event.completer;
    // Even this zero delay suspends the handler, so the bloc may be gone afterwards. A caller
    // waiting on the completer is still answered then, with a default result.
    co_await clock.delay(0ms);
    if (!self) {
        safeComplete(completer, ResultValue<>{});
        co_return;
    }
    const ResultValue<> result = co_await runStartSequence(event, emitter);
    safeComplete(completer, result);
}

// Returns true if a standing failure is kept on show. Offline, Degraded and Unknown count as such
// for a connected streamer, and emitConfirmedOffline then restates the failure. Otherwise the
// failures are forgotten, and a changed streamer goes back to Unknown so that it does not inherit
// the verdict of the one before.
bool DeviceHealthBloc::Private::beginCycle(
    const DeviceHealthStartEvent &event, const DeviceConnection &connection, const Emitter &emitter)
{
    pollTimer.cancel();
    const QString key
        = connection.deviceId.value_or(QString()) + u'|' + connection.ip.value_or(QString());
    const bool deviceChanged = deviceKey && *deviceKey != key;
    deviceKey = key;

    const Status status = q->state().status;
    const bool standingFailure = connection.isConnected()
        && (status == Status::Offline || status == Status::Degraded || status == Status::Unknown);
    const bool preserve = event.preserveFailure && standingFailure;
    if (preserve) {
        emitConfirmedOffline(emitter);
    } else {
        memory.failureCount = 0;
        if (deviceChanged && status != Status::Unknown)
            emitter(q->state().copyWith({.status = Status::Unknown}));
    }
    return preserve;
}

// Without keepGate only the gate is reopened and `checked` stays. With it the gate stays and
// `checked` is cleared, but not over a preserved failure, a location check that is running or
// pending, or a shown Sleep or Offline, which would otherwise flicker. endCycle sets either flag
// again if nothing else has.
void DeviceHealthBloc::Private::reopenVerdict(
    const DeviceHealthStartEvent &event, bool preserve, const Emitter &emitter)
{
    const DeviceHealthState &s = q->state();
    if (!event.keepGate) {
        emitter(s.copyWith({.gateChecked = false}));
    } else if (!preserve && !s.locationChecking && !memory.locationPending
        && s.status != Status::Sleep && s.status != Status::Offline) {
        emitter(s.copyWith({.checked = false}));
    }
}

void DeviceHealthBloc::Private::softApNotFound(
    const DeviceConnection &connection, const Emitter &emitter)
{
    // The cached records go first, so that the retry does not start from an address that has just
    // led nowhere. The start sequence returns right after this without endCycle, so the retry
    // armed below is the timer that carries on.
    recovery.invalidateSoftApCache(connection);
    memory.failureCount = 2;
    gate.clearChecking(emitter);
    emitter(q->state().copyWith(
        {.status = Status::Offline, .connectIp = lan.phoneLanIp(), .checked = true}));
    scheduleSoftApRetry();
}

// Closes whatever the cycle left open, so that neither gateChecked nor checked stays false when
// the poll gave no verdict. The status itself is not changed here.
void DeviceHealthBloc::Private::endCycle(
    bool wasChecking, bool &gateEmitted, const Emitter &emitter)
{
    if (!gateEmitted) {
        // The flag is shared with presenceGate, which reads it before it emits. Once it is set, a
        // probe that finishes later stays silent.
        gateEmitted = true;
        emitter(q->state().copyWith({.gateChecked = true}));
    }
    if (!q->state().checked)
        emitter(q->state().copyWith({.connectIp = lan.phoneLanIp(), .checked = true}));

    if (wasChecking) {
        // After a location check the handoff key is added if the streamer turned out asleep or
        // offline, and taken back for other statuses. Both branches must use the same string, or
        // the key would stay in the registry.
        const Status now = q->state().status;
        const QString handoff = u"location_handoff"_s;
        if (now == Status::Sleep || now == Status::Offline) {
            if (suppression)
                suppression->add(handoff);
        } else if (suppression) {
            suppression->remove(handoff);
        }
        // This cycle can itself run inside the gate, through startInPlace. While the gate is
        // applying, the checking state is left alone.
        if (!gate.isApplying())
            gate.clearChecking(emitter);
    }

    scheduleNext();
}

QCoro::Task<ResultValue<>> DeviceHealthBloc::Private::runStartSequence(
    DeviceHealthStartEvent event, Emitter emitter)
{
    QPointer self(q);
    const ResultValue<> done = ResultValue<>::fromSuccess(true);
    // The connection is read once, before the first wait. The device key, the SoftAP choice and
    // the cache clean-up then concern the same streamer, even if another is chosen meanwhile. The
    // result returned tells that the cycle ran to its end, not that the streamer is online: a
    // SoftAP streamer that is not found also gives success.
    const DeviceConnection connection = currentConnection();
    const bool preserve = beginCycle(event, connection, emitter);

    listening.ensureConnectivitySubscription();
    co_await listening.readConnectivity();
    if (!self)
        co_return ResultValue<>{};
    reopenVerdict(event, preserve, emitter);

    const bool softAp = connection.isSoftApHost();

    if (!event.fast) {
        // A normal start waits for the address, so that it is shown before the poll. A fast start
        // polls at once and lets resolveThenEmitAddress supply it when known.
        co_await lan.resolve();
        if (!self)
            co_return ResultValue<>{};
        emitter(q->state().copyWith({.connectIp = lan.phoneLanIp()}));
    } else {
        detach(resolveThenEmitAddress(emitter), "health.localAddress");
    }

    // A checking state left over with no resume pending ends here. This must come before
    // wasChecking is read, or the leftover would count as a location check and touch the handoff
    // key in endCycle.
    if (!memory.locationPending && !isDeviceSwitchHeld())
        gate.clearChecking(emitter);

    const bool wasChecking = q->state().locationChecking || memory.locationPending;

    // Shared with the background presence probe, which may finish first.
    const auto gateEmitted = std::make_shared<bool>(false);
    // keepGate or fast opens the gate without waiting, but not for SoftAP: there the lookup comes
    // first.
    const bool gateDone = (event.keepGate || event.fast) && !softAp;
    if (softAp) {
        const auto found = co_await recovery.resolveSoftApBounded();
        if (!self)
            co_return ResultValue<>{};
        // The gate counts as checked whether or not the streamer was found; softApNotFound then
        // gives the failure its status.
        emitter(q->state().copyWith({.gateChecked = true}));
        *gateEmitted = true;
        if (!found) {
            softApNotFound(connection, emitter);
            co_return done;
        }
    } else if (gateDone) {
        emitter(q->state().copyWith({.gateChecked = true}));
        *gateEmitted = true;
    } else {
        // The probe runs beside the poll. Whichever is done first opens the gate: the probe by a
        // find, the poll through endCycle.
        detach(presenceGate(emitter, gateEmitted), "health.presence");
    }

    // A start that was asked to preserve a failure does not wake the streamer by itself, even with
    // autoWake set.
    co_await poll.run(emitter, event.autoWake && !event.preserveFailure, false, event.fast);
    if (!self)
        co_return ResultValue<>{};
    endCycle(wasChecking, *gateEmitted, emitter);
    co_return done;
}

QCoro::Task<> DeviceHealthBloc::Private::startInPlace(Emitter emitter)
{
    // The sequence is run directly instead of by posting a start event, so that the gate can wait
    // for its end and its results go out through the gate's own emitter. With `fast` it does not
    // wait for the address either.
    const DeviceHealthStartEvent start{
        .keepGate = true, .fast = true, .skipLocationGate = true, .autoWake = true};
    co_await runStartSequence(start, emitter);
}

QCoro::Task<> DeviceHealthBloc::Private::resolveThenEmitAddress(Emitter emitter)
{
    QPointer self(q);
    co_await lan.resolve();
    // This runs detached, so the start may have finished first; a closed emitter must not be used.
    // An empty address is dropped, so that it does not wipe the one on show.
    if (!self || emitter.isDone() || lan.phoneLanIp().isEmpty())
        co_return;
    emitter(q->state().copyWith({.connectIp = lan.phoneLanIp()}));
}

QCoro::Task<> DeviceHealthBloc::Private::presenceGate(
    Emitter emitter, std::shared_ptr<bool> gateEmitted)
{
    QPointer self(q);
    // With no limit given, recovery chooses one: 1.5 seconds for an ordinary streamer. A miss
    // emits nothing, since endCycle opens the gate in any case.
    const bool found = co_await recovery.mdnsFoundQuickly(std::nullopt);
    if (!self || !found || *gateEmitted || emitter.isDone())
        co_return;
    *gateEmitted = true;
    emitter(q->state().copyWith({.gateChecked = true}));
}

QCoro::Task<> DeviceHealthBloc::Private::onTick(DeviceHealthTickEvent event, Emitter emitter)
{
    QPointer self(q);
    const auto completer = event.completer;
    co_await poll.run(emitter, false, event.fast, false);
    if (!self) {
        safeComplete(completer, ResultValue<>{});
        co_return;
    }
    // The next tick is armed only now, so a slow poll pushes the next one back.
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
    // Without a control address there is nothing to send to; the caller gets a default result and
    // the state stays as it was.
    if (!base) {
        safeComplete(completer, ResultValue<>{});
        co_return;
    }
    const ResultValue<> sent = co_await requester->requestWake(*base, connection.orviaToken);
    if (!self) {
        safeComplete(completer, ResultValue<>{});
        co_return;
    }
    // One instant serves both marks: the state's suppressSleepUntil, which onEnsureSleep heeds,
    // and memory's ignoreSleepPushUntil. Until then a sleep report from before the wake should not
    // cover the streamer again.
    const QDateTime until = clock.now().addMSecs(DeviceHealthPoll::WakeHold.count());
    memory.failureCount = 0;
    memory.sleepSeenAt.reset();
    memory.ignoreSleepPushUntil = until;
    emitter(q->state().copyWith(
        {.status = Status::Online, .checked = true, .suppressSleepUntil = until}));
    // A running timer is restarted, which gives the streamer a full interval before the next poll.
    // An idle one stays idle, so a wake after a stop does not bring polling back.
    if (pollTimer.isActive())
        scheduleNext();
    // The state above is the same for either outcome; an error of the request reaches the caller
    // only here.
    safeComplete(completer, sent.error ? sent : ResultValue<>::fromSuccess(true));
}

void DeviceHealthBloc::Private::onEnsureSleep(const Emitter &emitter)
{
    // The failures are forgotten even if Sleep is not shown in the end, because the steps below
    // may return early.
    memory.failureCount = 0;
    const DeviceHealthState &s = q->state();
    if (emitter.isDone() || sleepSuppressedNow())
        return;
    // A checked Online is not covered by a sleep report, and a checked Sleep needs no second one.
    if ((s.status == Status::Online || s.status == Status::Sleep) && s.checked)
        return;
    memory.sleepSeenAt = clock.now();
    emitter(s.copyWith({.status = Status::Sleep,
        .connectIp = lan.phoneLanIp(),
        .checked = true,
        .gateChecked = true,
        .clearSuppressSleepUntil = true}));
}

void DeviceHealthBloc::Private::onMarkFailed(const Emitter &emitter)
{
    // A failure that arrives late must not pull down a streamer already shown Online. In other
    // states Offline is set outright, without weighing Sleep as emitConfirmedOffline does, and
    // everything a resume left pending is ended with it.
    if (q->state().status == Status::Online)
        return;
    memory.locationPending = false;
    gate.releaseBusy();
    memory.sleepSeenAt.reset();
    memory.failureCount = 2;
    settleTimer.cancel();
    emitter(q->state().copyWith({.status = Status::Offline,
        .connectIp = displayPhoneLanIp(lan.phoneLanIp()),
        .checked = true,
        .gateChecked = true,
        .locationChecking = false}));
    // A timer that is already running is left alone, so repeated failures do not keep putting off
    // the next poll.
    if (!pollTimer.isActive())
        scheduleNext();
}

void DeviceHealthBloc::Private::onClearCover(const Emitter &emitter)
{
    // Only the cover ends here; status, failure count and timers stay as they are.
    memory.locationPending = false;
    gate.releaseBusy();
    if (q->state().locationChecking)
        emitter(q->state().copyWith({.locationChecking = false}));
}

void DeviceHealthBloc::Private::onSetCheckTimeout(const Emitter &emitter)
{
    const DeviceHealthState &s = q->state();
    // The settle timer tested this too, but a verdict may have come between its event being posted
    // and handled.
    if (s.checked && (s.status == Status::Online || s.status == Status::Sleep))
        return;
    memory.locationPending = false;
    gate.releaseBusy();
    // The cover has to be lifted separately: emitConfirmedOffline does not touch locationChecking
    // and may emit nothing at all.
    if (q->state().locationChecking)
        emitter(q->state().copyWith({.locationChecking = false}));
    emitConfirmedOffline(emitter);
    if (!pollTimer.isActive())
        scheduleNext();
}

void DeviceHealthBloc::Private::onStop()
{
    pollTimer.cancel();
    // tryReconnectByDeviceId and the SoftAP lookup compare this epoch with the one they began in,
    // and drop their result when it differs.
    ++memory.epoch;
    cancelMdnsBrowse();
}

QCoro::Task<> DeviceHealthBloc::Private::onConnectivity(
    DeviceHealthConnectivityEvent, Emitter emitter)
{
    QPointer self(q);
    // The address is kept from before the resolve, since the resolve may replace it. A changed
    // address calls for a full resume; the same one is worth an extra tick only while polling is
    // on.
    const QString previous = lan.phoneLanIp();
    co_await lan.resolve();
    if (!self)
        co_return;
    const bool changed = lan.phoneLanIp() != previous;
    if (changed) {
        emitter(q->state().copyWith({.connectIp = lan.phoneLanIp()}));
        q->add(DeviceHealthResumeEvent{});
    } else if (pollTimer.isActive()) {
        q->add(DeviceHealthTickEvent{.fast = false});
    }
}

// ---- resume ---------------------------------------------------------------------------------

void DeviceHealthBloc::Private::armSettleTimer()
{
    // A new resume restarts the six seconds. When they run out, only a checked Online or Sleep
    // counts as settled; a checked Offline still posts the time-out.
    settleTimer.cancel();
    settleTimer = clock.singleShot(SettleLimit, q, [this] {
        if (q->isClosed())
            return;
        const DeviceHealthState &s = q->state();
        if (!(s.checked && (s.status == Status::Online || s.status == Status::Sleep)))
            q->add(DeviceHealthSetCheckTimeoutEvent{});
    });
}

// ---- the resume ---------------------------------------------------------------------------

QCoro::Task<> DeviceHealthBloc::Private::onResume(Emitter emitter)
{
    QPointer self(q);
    co_await clock.delay(0ms);
    if (!self || emitter.isDone())
        co_return;
    listening.ensureConnectivitySubscription();
    co_await listening.readConnectivity();
    if (!self || emitter.isDone())
        co_return;

    // The marks are set only after the waits above, so a resume that was replaced meanwhile
    // changes nothing. The poll timer stops and the epoch rises, which keeps older ticks and
    // lookups out of this decision.
    memory.locationPending = true;
    armSettleTimer();
    pollTimer.cancel();
    ++memory.epoch;

    // The exception is held back until locationPending has been cleared below, and is thrown on
    // afterwards. Otherwise a failed resume would leave the location pending.
    std::exception_ptr failure;
    try {
        co_await lan.resolve();
        if (!self)
            co_return;
        if (!emitter.isDone()) {
            const bool usableLan = isUsablePhoneLanIpv4(lan.phoneLanIp());
            if (usableLan) {
                if (q->state().connectIp != lan.phoneLanIp())
                    emitter(q->state().copyWith({.connectIp = lan.phoneLanIp()}));
            } else {
                // The replacement is stored in `lan` as well, because later verdicts copy their
                // connectIp from there.
                lan.setPhoneLanIp(displayPhoneLanIp(lan.phoneLanIp()));
                emitter(q->state().copyWith({.connectIp = lan.phoneLanIp()}));
            }
            if (usableLan || currentConnection().isConnected()) {
                // Without a LAN address of this computer the network it is on cannot be told
                // (a link that is only the loopback, or a namespace's veth), yet the saved
                // streamer may well answer: its own answer decides, at once.
                if (usableLan)
                    co_await gate.decide(emitter, trimmedIp(currentConnection()));
                else
                    co_await poll.run(emitter, false, false, true);
                if (!self)
                    co_return;
                // If no settled verdict was reached, the timer keeps running and ends the resume
                // by its time-out.
                if (DeviceHealthBloc::setCheckSettled(q->state()))
                    settleTimer.cancel();
                if (!emitter.isDone())
                    scheduleNext();
            } else {
                // With neither a usable address nor a connected streamer there is nobody to ask.
                // onMarkFailed shows Offline, unless the state is still Online.
                q->add(DeviceHealthMarkFailedEvent{});
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // A newer resume owns the flag now.
    if (!emitter.isDone() && !gate.isApplying())
        memory.locationPending = false;
    if (failure)
        std::rethrow_exception(failure);
}

// ---- this computer's address --------------------------------------------------------------

void DeviceHealthBloc::Private::onNewNetwork()
{
    // Whatever was asked of the old network no longer counts.
    ++memory.epoch;
    // Browsing on the old network is cut off and the run in flight is forgotten, so that a
    // question asked on the new network does not join it.
    cancelMdnsBrowse();
    recovery.forgetBonjourRun();
    memory.locationPending = true;
    memory.failedPrefix.reset();
    memory.sleepSeenAt.reset();
    memory.ignoreSleepPushUntil.reset();
    gate.forgetHomeUiPrepared();
    const QDateTime at = clock.now();
    // The steps above run at each change, the costly reset at most every 30 seconds: after a reset
    // at 0 s, changes at 12 s and 29 s skip it and one at 30 s runs it.
    if (!lastNetworkResetAt || lastNetworkResetAt->msecsTo(at) >= 30'000) {
        lastNetworkResetAt = at;
        poll.allowReconnectNow();
        if (in.mdnsCache)
            in.mdnsCache->clear();
        detach(resetNetworkClients(), "health.resetNetworkClients");
    }
    // While a device switch is held, the marks above stay set but no resume is started from here.
    if (!isDeviceSwitchHeld())
        q->add(DeviceHealthResumeEvent{});
}

QCoro::Task<> DeviceHealthBloc::Private::resetNetworkClients()
{
    if (!in.network)
        co_return;
    // This runs detached with nobody waiting for it, so a standard exception ends here, and the
    // resume goes on whether or not the reset worked.
    try {
        co_await in.network->resetNetworkClients();
    } catch (const std::exception &) { }
}

} // namespace orvia
