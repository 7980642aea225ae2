/*
 * Polls the current streamer once and turns what it hears into a state for the health bloc. run()
 * either joins the poll in flight for the same epoch or queues behind the one before; pollOnce()
 * then goes through the checks, the other scheme, a reconnect by device id and the verdict. The
 * bloc can vanish and the epoch can move during a wait, so the phases test for that before they go
 * on. DeviceHealthMemory carries the failure count, the last sleep and the failed prefix from one
 * poll to the next.
 */
#include "orvia_one/app_state/health/device_health_poll.h"

#include "core/clock.h"
#include "core/detach.h"
#include "core/device_location_history_store.h"
#include "orvia_one/app_state/health/device_health_checks.h"
#include "orvia_one/app_state/health/device_health_memory.h"
#include "orvia_one/app_state/health/device_health_recovery.h"
#include "orvia_one/app_state/health/device_health_verdict.h"
#include "orvia_one/app_state/health/local_lan_address.h"
#include "orvia_one/app_state/util/phone_lan_ip.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

using Status = DeviceHealthStatus;

namespace device_health_detail {

// Runs detached and may outlive the poll, so it holds its own copies of address and connection;
// the store must live until the write ends.
QCoro::Task<> recordLocation(
    DeviceLocationHistoryStore *store, QString address, DeviceConnection connection)
{
    // Remembering the streamer for this network is a convenience; a failed write changes
    // nothing about its health.
    try {
        co_await store->recordConnection(std::move(address), std::move(connection));
    } catch (const std::exception &) { }
}

// The shared pointer keeps the requester alive until the detached request ends.
QCoro::Task<> sendWake(
    std::shared_ptr<DeviceHealthRequester> requester, QString base, std::optional<QString> token)
{
    co_await requester->requestWake(std::move(base), std::move(token));
}

// Decides whether persistLocationHistory() writes: a change in a field not compared here causes no
// write.
bool sameRemembered(const DeviceConnection &a, const DeviceConnection &b)
{
    return a.ip == b.ip && a.deviceId == b.deviceId && a.orviaToken == b.orviaToken
        && a.name == b.name && a.useHttps == b.useHttps && a.apiVersion == b.apiVersion;
}

} // namespace device_health_detail

DeviceHealthPoll::DeviceHealthPoll(Inputs inputs) : m_in(std::move(inputs))
{
    // Completed from the start, so the first run() does not wait for a poll that never was.
    m_chain.complete();
}

DeviceConnection DeviceHealthPoll::currentConnection() const
{
    return m_in.connection ? m_in.connection() : DeviceConnection{};
}

bool DeviceHealthPoll::isCurrent(const Run &run) const
{
    return m_in.memory.epoch == run.epoch;
}

bool DeviceHealthPoll::sleepSuppressedNow() const
{
    return m_in.bloc.state().sleepSuppressed(m_in.clock.now());
}

DeviceHealthPoll::Timings DeviceHealthPoll::timingsFor(bool quick, bool singleAttempt)
{
    // By these limits a quick poll waits at most 3 s + 0.5 s + 3 s = 6.5 s with two attempts and 3
    // s with one, a full poll 10 s + 5 s = 15 s. singleAttempt counts only for quick polls, and
    // plan() sets it only for those.
    if (quick)
        return {
            QuickCheckLimit, QuickCheckLimit, QuickRetryPause, singleAttempt ? 1 : CheckAttempts};
    return {FullFirstCheckLimit, FullRetryLimit, 0ms, CheckAttempts};
}

// The pointer goes into a vector that run() grows when another caller joins, so use it at once and
// do not keep it across a co_await.
const DeviceHealthPoll::Emitter *DeviceHealthPoll::Voice::live() const
{
    for (const Emitter &listener : *m_listeners)
        if (!listener.isDone())
            return &listener;
    return nullptr;
}

void DeviceHealthPoll::Voice::operator()(DeviceHealthState next) const
{
    if (const Emitter *listener = live())
        (*listener)(std::move(next));
}

bool DeviceHealthPoll::Voice::isDone() const
{
    return live() == nullptr;
}

QCoro::Task<> DeviceHealthPoll::run(
    Emitter emitter, bool wake, bool fastTimeout, bool immediateFail)
{
    QPointer<DeviceHealthBloc> self(&m_in.bloc);
    const int epoch = m_in.memory.epoch;
    if (m_inFlight && m_inFlight->epoch == epoch) {
        // The streamer is being asked already: its answer is this request's too.
        m_inFlight->listeners->push_back(emitter);
        // Copied before waiting, because the running poll resets m_inFlight before it completes
        // this completer. The failure is written before that completion, so it is final when read
        // below.
        const Completer<> joined = m_inFlight->done;
        const std::shared_ptr<std::exception_ptr> failure = m_inFlight->failure;
        co_await joined.future();
        if (*failure)
            std::rethrow_exception(*failure);
        co_return;
    }
    // Another streamer's poll: this one waits for it, whose answer may change what this one
    // decides.
    const Completer<> previous = m_chain;
    const Completer<> mine;
    // Set before the first co_await, so the next caller queues behind this poll: of polls A, B and
    // C, B waits for A and C for B.
    m_chain = mine;
    const auto listeners = std::make_shared<std::vector<Emitter>>(1, emitter);
    const auto failure = std::make_shared<std::exception_ptr>();
    m_inFlight = InFlight{.epoch = epoch, .done = mine, .listeners = listeners, .failure = failure};
    co_await previous.future();
    if (!self) {
        // Nothing was polled, but joiners and the next poll in the queue wait on this completer
        // and must be released.
        mine.safeComplete();
        co_return;
    }
    try {
        co_await pollOnce(Voice(listeners), wake, fastTimeout, immediateFail);
    } catch (...) {
        *failure = std::current_exception();
    }
    // Only its own entry is reset: while this poll of, say, epoch 3 ran, one of epoch 4 may have
    // queued and replaced m_inFlight, and callers must still be able to join that one.
    if (self && m_inFlight && m_inFlight->done == mine)
        m_inFlight.reset();
    // Completed without the error, which travels in the shared failure instead: this poll's
    // callers rethrow it, while the next poll in the chain simply goes on.
    mine.safeComplete();
    if (*failure)
        std::rethrow_exception(*failure);
}

QCoro::Task<> DeviceHealthPoll::pollOnce(
    Voice emitter, bool wake, bool fastTimeout, bool immediateFail)
{
    QPointer<DeviceHealthBloc> self(&m_in.bloc);
    // Epoch and connection are read after the wait in the queue, not when run() was called. A poll
    // queued at epoch 3 that starts at epoch 4 thus counts as current and asks the streamer now in
    // use.
    Run run{.epoch = m_in.memory.epoch,
        .connection = currentConnection(),
        .wake = wake,
        .fastTimeout = fastTimeout,
        .immediateFail = immediateFail};
    const auto base = run.connection.statePollingApiBase();
    if (!base) {
        co_await reportNoPollingAddress(emitter);
        co_return;
    }
    run.base = *base;

    // A fast or immediate poll of a soft-AP host skips the address lookup and its wait; the states
    // emitted later then carry the address lan already holds.
    if (!((immediateFail || fastTimeout) && run.connection.isSoftApHost())) {
        co_await refreshConnectIp(emitter);
        if (!self)
            co_return;
    }
    // Planned after the refresh, because the timings depend on whether lan sees the streamer on
    // another subnet.
    plan(run);

    std::optional<Outcome> outcome = co_await checkWithRetries(emitter, run);
    if (!self || !outcome)
        co_return;
    if (!outcome->answer.online && !immediateFail && run.apiVersion < SteadyFirmwareApiVersion) {
        outcome = co_await checkOtherScheme(run, *outcome);
        if (!self || !outcome)
            co_return;
    }
    outcome = co_await reconnectByDeviceIdIfDue(run, *outcome);
    if (!self || !outcome)
        co_return;

    if (emitter.isDone() || !stillWorthShowing(run, outcome->answer))
        co_return;
    applyVerdict(emitter, run, *outcome);
}

QCoro::Task<> DeviceHealthPoll::reportNoPollingAddress(Voice emitter)
{
    QPointer<DeviceHealthBloc> self(&m_in.bloc);
    co_await m_in.lan.resolve();
    if (!self)
        co_return;
    // The connection is read again after the wait. A connected streamer without a polling address
    // counts as offline; with no connection there is nothing to judge, so the status is unknown.
    const Status status = currentConnection().isConnected() ? Status::Offline : Status::Unknown;
    emitter(m_in.bloc.state().copyWith(
        {.status = status, .connectIp = m_in.lan.phoneLanIp(), .checked = true}));
}

QCoro::Task<> DeviceHealthPoll::refreshConnectIp(Voice emitter)
{
    QPointer<DeviceHealthBloc> self(&m_in.bloc);
    co_await m_in.lan.resolve();
    if (!self)
        co_return;
    if (m_in.bloc.state().connectIp != m_in.lan.phoneLanIp())
        emitter(m_in.bloc.state().copyWith({.connectIp = m_in.lan.phoneLanIp()}));
}

void DeviceHealthPoll::plan(Run &run) const
{
    run.cross = m_in.lan.isCrossSubnet(run.connection);
    run.quick = run.immediateFail || run.fastTimeout || run.cross;
    run.timings = timingsFor(run.quick, run.cross || run.immediateFail);
    // An unknown version reads as 0 and is handled like older firmware: it gets the interim state
    // and the try over the other scheme.
    run.apiVersion = run.connection.apiVersion.value_or(0);
}

QCoro::Task<std::optional<DeviceHealthPoll::Outcome>> DeviceHealthPoll::checkWithRetries(
    Voice emitter, Run run)
{
    QPointer<DeviceHealthBloc> self(&m_in.bloc);
    Outcome outcome;
    outcome.answer = co_await m_in.checks.check(run.base, run.timings.first);
    // The order matters: isCurrent() reads members, so the bloc must be known to exist first. An
    // answer from before an epoch bump is dropped.
    if (!self || !isCurrent(run))
        co_return std::nullopt;
    outcome.tlsRejected = outcome.answer.tlsRejected;
    outcome.failed = outcome.answer.online ? 0 : 1;
    if (outcome.answer.online)
        co_return outcome;

    if (!sleepSuppressedNow() && !run.immediateFail && !run.cross && !emitter.isDone()
        && run.apiVersion < SteadyFirmwareApiVersion)
        showInterimFailure(emitter);
    // The check above was the first attempt, so attempts = 1 skips this loop and 2 allows one
    // retry. An online answer ends it early.
    for (int attempt = 1; attempt < run.timings.attempts && !outcome.answer.online; ++attempt) {
        if (run.timings.pause > 0ms) {
            co_await m_in.clock.delay(run.timings.pause);
            if (!self || !isCurrent(run))
                co_return std::nullopt;
        }
        outcome.answer = co_await m_in.checks.check(run.base, run.timings.retry);
        if (!self || !isCurrent(run))
            co_return std::nullopt;
        // Kept from whichever attempt saw it. If the first check is rejected over TLS and the
        // retry just times out, failed is 2 and tlsRejected stays true, so checkOtherScheme()
        // still refuses plain http.
        outcome.tlsRejected = outcome.tlsRejected || outcome.answer.tlsRejected;
        if (!outcome.answer.online)
            ++outcome.failed;
    }
    co_return outcome;
}

void DeviceHealthPoll::showInterimFailure(const Voice &emitter)
{
    // Older firmware is slow to answer and is asked again; show at once that something is off
    // instead of leaving the last verdict up meanwhile.
    const Status now = m_in.bloc.state().status;
    const Status interim
        = (now == Status::Sleep || now == Status::Offline) ? now : Status::Degraded;
    emitter(m_in.bloc.state().copyWith(
        {.status = interim, .connectIp = m_in.lan.phoneLanIp(), .checked = true}));
}

QCoro::Task<std::optional<DeviceHealthPoll::Outcome>> DeviceHealthPoll::checkOtherScheme(
    Run run, Outcome outcome)
{
    // Old firmware may have been moved between http and https.
    QPointer<DeviceHealthBloc> self(&m_in.bloc);
    // A connection that does not say counts as https, so its other scheme is plain http, which
    // plainForbidden may rule out. Going from http to https is not restricted by it.
    const bool flippedHttps = !run.connection.useHttps.value_or(true);
    const auto flippedBase = run.connection.copyWith({.useHttps = flippedHttps}).controlApiBase();
    // Neither a certificate that did not verify nor a cut handshake of a streamer known over
    // verified https is a reason to talk to it in the clear.
    const bool plainForbidden = !flippedHttps
        && (outcome.tlsRejected || !m_in.checks.mayAskOverPlainHttp(run.connection));
    if (!flippedBase || *flippedBase == run.base || plainForbidden)
        co_return outcome;
    const DeviceHealthAnswer other = co_await m_in.checks.check(*flippedBase, run.timings.retry);
    if (!self || !isCurrent(run))
        co_return std::nullopt;
    if (!other.online)
        co_return outcome;
    if (m_in.reconnectAt) {
        // Reconnecting moves the app to the other scheme, which starts a new poll; this one's
        // answer is still shown if the address stayed (see stillWorthShowing).
        const QString address = run.connection.ip.value_or(QString()).trimmed();
        try {
            QCoro::Task<ResultValue<>> reconnecting
                = m_in.reconnectAt(address, flippedHttps, std::nullopt);
            co_await std::move(reconnecting);
        } catch (const std::exception &) { }
        // Only the bloc is checked here, not the epoch: if the reconnect moved the epoch,
        // std::nullopt would drop an answer that stillWorthShowing() can still accept.
        if (!self)
            co_return std::nullopt;
    }
    outcome.answer = other;
    co_return outcome;
}

QCoro::Task<std::optional<DeviceHealthPoll::Outcome>> DeviceHealthPoll::reconnectByDeviceIdIfDue(
    Run run, Outcome outcome)
{
    QPointer<DeviceHealthBloc> self(&m_in.bloc);
    // Refers to this coroutine's own copy of the run, so it stays valid across the waits below.
    const DeviceConnection &connection = run.connection;
    const QString deviceId = connection.deviceId.value_or(QString()).trimmed();
    const QDateTime now = m_in.clock.now();
    const bool due = !m_nextReconnectAt || *m_nextReconnectAt <= now;
    // A stale run returns its outcome instead of std::nullopt, which leaves the decision to
    // stillWorthShowing(); that is how an online answer survives a change of scheme. An immediate
    // poll reconnects only for a soft-AP host.
    if (outcome.answer.online || (run.immediateFail && !connection.isSoftApHost())
        || !isCurrent(run) || !due || deviceId.isEmpty())
        co_return outcome;

    // Set before the waits, so the spacing runs from the start of an attempt, whatever comes of
    // it. After an attempt at second 10.0, a poll at 12.9 is not due and one at 13.0 is.
    m_nextReconnectAt = now.addMSecs(ReconnectByIdSpacing.count());
    std::optional<DiscoveredDevice> resolved;
    if (connection.isSoftApHost()) {
        resolved = co_await m_in.recovery.resolveSoftApByDeviceId(run.epoch);
        if (!self || !isCurrent(run))
            co_return std::nullopt;
        if (!resolved) {
            // The device id was not found, so what recovery has cached for this host is discarded
            // and the failed answer stands.
            m_in.recovery.invalidateSoftApCache(connection);
            co_return outcome;
        }
    }
    const std::optional<DeviceHealthAnswer> recovered
        = co_await m_in.recovery.tryReconnectByDeviceId(connection, resolved, run.epoch);
    if (!self || !isCurrent(run))
        co_return std::nullopt;
    if (recovered)
        outcome.answer = *recovered;
    co_return outcome;
}

bool DeviceHealthPoll::stillWorthShowing(const Run &run, const DeviceHealthAnswer &answer) const
{
    if (isCurrent(run))
        return true;
    // Stale: only a streamer that answered at the address still in use is worth showing.
    const QString polled = run.connection.ip.value_or(QString()).trimmed();
    const QString current = currentConnection().ip.value_or(QString()).trimmed();
    // An asleep streamer counts too, as long as it answered online. A stale failure is dropped,
    // since it says nothing about the streamer or network now in use.
    return answer.online && polled == current;
}

void DeviceHealthPoll::applyVerdict(const Voice &emitter, const Run &run, const Outcome &outcome)
{
    const DeviceHealthAnswer &answer = outcome.answer;
    // Must come before preferSleepOverlay() is read below: an awake answer clears the remembered
    // sleep, so an old one cannot colour this verdict.
    m_in.memory.noteHealth(answer, m_in.clock.now());

    const DeviceHealthState &s = m_in.bloc.state();
    const DeviceConnection &connection = run.connection;
    const bool mayWake = run.wake && answer.online && answer.sleep;
    const auto controlBase = connection.controlApiBase();
    // A quick poll hands over 1 failed check even when both its attempts failed, while a full poll
    // that failed twice hands over 2. The auto-wake preference is read only if this poll may wake
    // and the streamer answered asleep.
    const DeviceHealthVerdict verdict = decideDeviceHealth({
        .answer = answer,
        .current = s.status,
        .checked = s.checked,
        .sleepSuppressed = sleepSuppressedNow(),
        .locating = s.locationChecking || m_in.memory.locationPending,
        .preferSleepOverlay = m_in.memory.preferSleepOverlay(m_in.clock.now()),
        .immediateFail = run.immediateFail,
        .failedChecks = run.quick ? 1 : outcome.failed,
        .failureCount = m_in.memory.failureCount,
        .wake = run.wake,
        .autoWake = mayWake && m_in.autoDeviceWake && m_in.autoDeviceWake(),
        .canSendWake = !connection.ip.value_or(QString()).trimmed().isEmpty() && controlBase
            && !controlBase->isEmpty(),
    });

    m_in.memory.failureCount = verdict.failureCount;
    std::optional<QDateTime> suppressUntil = s.suppressSleepUntil;
    switch (verdict.suppression) {
    case DeviceHealthVerdict::Suppression::Keep:
        break;
    case DeviceHealthVerdict::Suppression::Clear:
        suppressUntil.reset();
        break;
    case DeviceHealthVerdict::Suppression::HoldAfterWake:
        // With the clock at second 20, the suppression lasts until second 28; sleepSuppressedNow()
        // in later polls reads it from the state.
        suppressUntil = m_in.clock.now().addMSecs(WakeHold.count());
        break;
    }
    if (verdict.sendWake)
        sendWakeFor(connection);

    if (answer.online) {
        m_in.memory.failedPrefix.reset();
        persistLocationHistory(connection);
    } else if (verdict.status == Status::Offline) {
        // Recorded only for a verdict of offline, not for a lesser failure. Without a local
        // address the prefix is empty and the earlier value stays.
        const QString prefix = LocalLanAddress::prefix24(m_in.lan.phoneLanIp());
        if (!prefix.isEmpty())
            m_in.memory.failedPrefix = prefix;
    }

    DeviceHealthState next = m_in.bloc.state().copyWith(
        {.status = verdict.status, .connectIp = m_in.lan.phoneLanIp(), .checked = true});
    // Assigned directly, so an empty value clears the suppression; for Keep it writes back what
    // the state held.
    next.suppressSleepUntil = suppressUntil;
    emitter(std::move(next));
}

void DeviceHealthPoll::sendWakeFor(const DeviceConnection &connection)
{
    // Sent without waiting: the streamer takes a while to wake, and the next polls show
    // whether it did.
    detach(device_health_detail::sendWake(m_in.requester,
               connection.controlApiBase().value_or(QString()), connection.orviaToken),
        "health.autoWake");
    // Drops the sleep that noteHealth() has just recorded; otherwise preferSleepOverlay() could
    // favour the sleep display for up to 45 s after the wake request.
    m_in.memory.sleepSeenAt.reset();
}

void DeviceHealthPoll::persistLocationHistory(const DeviceConnection &polled)
{
    if (!m_in.locationHistory || m_in.lan.phoneLanIp().isEmpty() || !polled.isConnected())
        return;
    const DeviceConnection current = currentConnection();
    // The connection now in use wins over the polled one, because a reconnect during the poll may
    // have changed its address or scheme.
    const DeviceConnection chosen = current.isConnected() ? current : polled;
    const auto remembered = m_in.locationHistory->deviceFor(m_in.lan.phoneLanIp());
    // Online polls come here again and again; an unchanged entry needs no new write.
    if (remembered && device_health_detail::sameRemembered(*remembered, chosen))
        return;
    detach(
        device_health_detail::recordLocation(m_in.locationHistory, m_in.lan.phoneLanIp(), chosen),
        "health.locationHistory");
}

} // namespace orvia
