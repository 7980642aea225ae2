/*
 * Polls the streamer and turns its answer into the state shown. mapPollToState queues the polls,
 * and pollOnce takes each through its phases: address, plan, check with retries, the other scheme,
 * reconnection by device id, and at last applyVerdict, which emits the state. A PollRun carries
 * what was fixed at the start, a PollOutcome what has been heard. After waits the run's epoch is
 * compared with poll.epoch, so that a run overtaken by a new network or streamer normally ends
 * without a verdict.
 */
#include "orvia_one/core/health/device_health_private.h"

#include "core/detach.h"
#include "core/device_location_history_store.h"
#include "data/discovery/verified_https_devices.h"
#include "orvia_one/core/health/device_health_verdict.h"
#include "orvia_one/core/util/phone_lan_ip.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

using Status = DeviceHealthStatus;

namespace device_health_detail {

// Takes its arguments by value because persistLocationHistory detaches it and returns before the
// write has ended.
QCoro::Task<> recordLocation(DeviceLocationHistoryStore *store, QString address,
                             DeviceConnection connection)
{
    // Remembering the streamer for this network is a convenience; a failed write changes
    // nothing about its health.
    try {
        co_await store->recordConnection(std::move(address), std::move(connection));
    } catch (const std::exception &) {
    }
}

// Runs detached, so it holds its own share of the requester, which stays alive until the request
// ends even if the bloc goes first.
QCoro::Task<> sendWake(std::shared_ptr<DeviceHealthRequester> requester, QString base,
                       std::optional<QString> token)
{
    co_await requester->requestWake(std::move(base), std::move(token));
}

bool sameRemembered(const DeviceConnection &a, const DeviceConnection &b)
{
    return a.ip == b.ip && a.deviceId == b.deviceId && a.orviaToken == b.orviaToken
        && a.name == b.name && a.useHttps == b.useHttps && a.apiVersion == b.apiVersion;
}

} // namespace device_health_detail

// Without a record of verified https streamers nothing speaks against plain http, so the answer is
// yes.
bool DeviceHealthBloc::Private::mayAskOverPlainHttp(const DeviceConnection &connection) const
{
    return !in.httpsDevices
        || in.httpsDevices->mayAskOverPlainHttp(connection.ip.value_or(QString()).trimmed(),
                                                connection.deviceId.value_or(QString()).trimmed());
}

// By these limits a quick poll with two attempts lasts up to 3 + 0.5 + 3 = 6.5 seconds, one with a
// single attempt 3, and a full one 10 + 5 = 15. singleAttempt has no effect on a full poll.
DeviceHealthBloc::Private::PollTimings DeviceHealthBloc::Private::timingsFor(bool quick,
                                                                             bool singleAttempt)
{
    if (quick)
        return {QuickCheckLimit, QuickCheckLimit, QuickRetryPause, singleAttempt ? 1 : CheckAttempts};
    return {FullFirstCheckLimit, FullRetryLimit, 0ms, CheckAttempts};
}

QCoro::Task<> DeviceHealthBloc::Private::mapPollToState(Emitter emitter, bool wake,
                                                        bool fastTimeout, bool immediateFail)
{
    QPointer self(q);
    // Polls never overlap: each waits for the one before, whose answer may change what this
    // one decides.
    const Completer<> previous = poll.chain;
    const Completer<> mine;
    // Replaced before the first wait, so that the next caller queues behind this poll. With A, B
    // and C started together, B waits for A and C for B; swapped later, B and C could both pick A.
    poll.chain = mine;
    co_await previous.future();
    if (!self) {
        // Completed even with the bloc gone, otherwise the polls queued behind would stay
        // suspended.
        mine.safeComplete();
        co_return;
    }
    // The exception waits until the chain is completed; thrown directly, it would leave the next
    // poll suspended for good.
    std::exception_ptr failure;
    try {
        co_await pollOnce(emitter, wake, fastTimeout, immediateFail);
    } catch (...) {
        failure = std::current_exception();
    }
    mine.safeComplete();
    if (failure)
        std::rethrow_exception(failure);
}

// Whoever joins a running check takes over that check's time limit: a call with 10 seconds that
// joins one running with 3 gets its answer, or its failure, on the shorter limit. An exception
// reaches those who joined as well.
QCoro::Task<DeviceHealthAnswer> DeviceHealthBloc::Private::requestHealthResult(QString base,
    std::chrono::milliseconds limit)
{
    // One check of a streamer at a time: a resume that replaced another, or a poll that
    // follows a verification still on its way, would otherwise ask again before the answer.
    if (const auto running = poll.checksInFlight.constFind(base);
        running != poll.checksInFlight.cend()) {
        const Completer<DeviceHealthAnswer> shared = *running;
        QCoro::Task<DeviceHealthAnswer> joined = shared.future();
        co_return co_await std::move(joined);
    }
    QPointer self(q);
    const Completer<DeviceHealthAnswer> mine;
    poll.checksInFlight.insert(base, mine);
    const auto forget = [this, &self, &base, &mine] {
        if (!self)
            return;
        const auto entry = poll.checksInFlight.constFind(base);
        if (entry != poll.checksInFlight.cend() && *entry == mine)
            poll.checksInFlight.erase(entry);
    };
    DeviceHealthAnswer answer;
    try {
        QCoro::Task<ResultValue<DeviceHealthAnswer>> asking = requester->requestHealth(
            base, lan.phoneLanIp, in.clientName, in.clientType, in.clientVersion, limit);
        const ResultValue<DeviceHealthAnswer> result = co_await std::move(asking);
        answer = result.data.value_or(DeviceHealthAnswer{});
        // An error outweighs whatever the data says about being up, but tlsRejected is left as it
        // came, since later phases use it to rule out plain http.
        if (result.error) {
            answer.online = false;
            answer.sleep = false;
        }
    } catch (...) {
        forget();
        mine.completeError(std::current_exception());
        throw;
    }
    // Removed first, so a waiter that wakes and asks again starts a new check instead of joining
    // the finished one.
    forget();
    mine.complete(answer);
    co_return answer;
}

QCoro::Task<> DeviceHealthBloc::Private::pollOnce(Emitter emitter, bool wake, bool fastTimeout,
                                                  bool immediateFail)
{
    QPointer self(q);
    PollRun run{.epoch = poll.epoch, .connection = currentConnection(), .wake = wake,
        .fastTimeout = fastTimeout, .immediateFail = immediateFail};
    const auto base = run.connection.statePollingApiBase();
    if (!base) {
        co_await reportNoPollingAddress(emitter);
        co_return;
    }
    run.base = *base;

    // A fast or immediately failing poll of a SoftAP host skips the address lookup and works with
    // the address already known.
    if (!((immediateFail || fastTimeout) && run.connection.isSoftApHost())) {
        co_await refreshConnectIp(emitter);
        if (!self)
            co_return;
    }
    planPoll(run);

    std::optional<PollOutcome> outcome = co_await checkWithRetries(emitter, run);
    if (!self || !outcome)
        co_return;
    // A missing API version counts as 0, so a streamer of unknown firmware gets the second scheme
    // too.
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

QCoro::Task<> DeviceHealthBloc::Private::reportNoPollingAddress(Emitter emitter)
{
    QPointer self(q);
    co_await resolveLocalAddress();
    if (!self)
        co_return;
    const Status status = currentConnection().isConnected() ? Status::Offline : Status::Unknown;
    emitter(q->state().copyWith({.status = status, .connectIp = lan.phoneLanIp, .checked = true}));
}

QCoro::Task<> DeviceHealthBloc::Private::refreshConnectIp(Emitter emitter)
{
    QPointer self(q);
    co_await resolveLocalAddress();
    if (!self)
        co_return;
    if (q->state().connectIp != lan.phoneLanIp)
        emitter(q->state().copyWith({.connectIp = lan.phoneLanIp}));
}

// A cross-subnet or immediateFail poll is quick and asks once, while fastTimeout alone is quick
// but still asks up to twice.
void DeviceHealthBloc::Private::planPoll(PollRun &run) const
{
    run.cross = isCrossSubnet(run.connection);
    run.quick = run.immediateFail || run.fastTimeout || run.cross;
    run.timings = timingsFor(run.quick, run.cross || run.immediateFail);
    run.apiVersion = run.connection.apiVersion.value_or(0);
}

// Counts the failures for the verdict: an online first answer gives 0, a failure followed by
// success 1, two failures 2. The run is checked after each wait, so an answer from a former
// network or streamer is not passed on.
QCoro::Task<std::optional<DeviceHealthBloc::Private::PollOutcome>>
DeviceHealthBloc::Private::checkWithRetries(Emitter emitter, PollRun run)
{
    QPointer self(q);
    PollOutcome outcome;
    outcome.answer = co_await requestHealthResult(run.base, run.timings.first);
    if (!self || !isCurrent(run))
        co_return std::nullopt;
    outcome.tlsRejected = outcome.answer.tlsRejected;
    outcome.failed = outcome.answer.online ? 0 : 1;
    if (outcome.answer.online)
        co_return outcome;

    if (!sleepSuppressedNow() && !run.immediateFail && !run.cross && !emitter.isDone()
        && run.apiVersion < SteadyFirmwareApiVersion)
        showInterimFailure(emitter);
    for (int attempt = 1; attempt < run.timings.attempts && !outcome.answer.online; ++attempt) {
        if (run.timings.pause > 0ms) {
            co_await clock.delay(run.timings.pause);
            if (!self || !isCurrent(run))
                co_return std::nullopt;
        }
        outcome.answer = co_await requestHealthResult(run.base, run.timings.retry);
        if (!self || !isCurrent(run))
            co_return std::nullopt;
        // Sticks once set: a rejected certificate followed by a mere time-out still keeps
        // checkOtherScheme from going to http.
        outcome.tlsRejected = outcome.tlsRejected || outcome.answer.tlsRejected;
        if (!outcome.answer.online)
            ++outcome.failed;
    }
    co_return outcome;
}

void DeviceHealthBloc::Private::showInterimFailure(const Emitter &emitter)
{
    // Older firmware is slow to answer and is asked again; show at once that something is off
    // instead of leaving the last verdict up meanwhile.
    const Status now = q->state().status;
    // Online and Unknown turn into Degraded, while Sleep and Offline stay, so a streamer already
    // shown as down does not switch to Degraded in the middle of a poll.
    const Status interim = (now == Status::Sleep || now == Status::Offline) ? now : Status::Degraded;
    emitter(q->state().copyWith({.status = interim, .connectIp = lan.phoneLanIp, .checked = true}));
}

QCoro::Task<std::optional<DeviceHealthBloc::Private::PollOutcome>>
DeviceHealthBloc::Private::checkOtherScheme(PollRun run, PollOutcome outcome)
{
    // Old firmware may have been moved between http and https.
    QPointer self(q);
    // A missing useHttps counts as https, so the flip then goes to http. plainForbidden matters
    // for that direction alone; a move from http to https is not held back.
    const bool flippedHttps = !run.connection.useHttps.value_or(true);
    const auto flippedBase = run.connection.copyWith({.useHttps = flippedHttps}).controlApiBase();
    // Neither a certificate that did not verify nor a cut handshake of a streamer known over
    // verified https is a reason to talk to it in the clear.
    const bool plainForbidden
        = !flippedHttps && (outcome.tlsRejected || !mayAskOverPlainHttp(run.connection));
    if (!flippedBase || *flippedBase == run.base || plainForbidden)
        co_return outcome;
    const DeviceHealthAnswer other = co_await requestHealthResult(*flippedBase, run.timings.retry);
    if (!self || !isCurrent(run))
        co_return std::nullopt;
    if (!other.online)
        co_return outcome;
    if (in.reconnectAt) {
        // Reconnecting moves the app to the other scheme, which starts a new poll; this one's
        // answer is still shown if the address stayed (see stillWorthShowing).
        const QString address = run.connection.ip.value_or(QString()).trimmed();
        try {
            QCoro::Task<ResultValue<>> reconnecting
                = in.reconnectAt(address, flippedHttps, std::nullopt);
            co_await std::move(reconnecting);
        } catch (const std::exception &) {
        }
        // The epoch is left unchecked here, because the reconnection itself may have moved it.
        if (!self)
            co_return std::nullopt;
    }
    outcome.answer = other;
    co_return outcome;
}

QCoro::Task<std::optional<DeviceHealthBloc::Private::PollOutcome>>
DeviceHealthBloc::Private::reconnectByDeviceIdIfDue(PollRun run, PollOutcome outcome)
{
    QPointer self(q);
    const DeviceConnection &connection = run.connection;
    const QString deviceId = connection.deviceId.value_or(QString()).trimmed();
    const QDateTime now = clock.now();
    const bool due = !poll.nextReconnectAt || *poll.nextReconnectAt <= now;
    // A stale run is passed on rather than dropped, since the reconnection in checkOtherScheme may
    // have made it so and its answer still has to reach stillWorthShowing.
    if (outcome.answer.online || (run.immediateFail && !connection.isSoftApHost())
        || !isCurrent(run) || !due || deviceId.isEmpty())
        co_return outcome;

    // Set before the attempt and whatever its result, so failures are spaced out too. After an
    // attempt at second 0, a poll at second 2 passes through and one at second 3 may try again.
    poll.nextReconnectAt = now.addMSecs(ReconnectByIdSpacing.count());
    std::optional<DiscoveredDevice> resolved;
    if (connection.isSoftApHost()) {
        resolved = co_await resolveSoftApByDeviceId(run.epoch);
        if (!self || !isCurrent(run))
            co_return std::nullopt;
        if (!resolved) {
            invalidateSoftApCache(connection);
            co_return outcome;
        }
    }
    const std::optional<DeviceHealthAnswer> recovered
        = co_await tryReconnectByDeviceId(connection, resolved, run.epoch);
    if (!self || !isCurrent(run))
        co_return std::nullopt;
    if (recovered)
        outcome.answer = *recovered;
    co_return outcome;
}

bool DeviceHealthBloc::Private::stillWorthShowing(const PollRun &run,
                                                  const DeviceHealthAnswer &answer) const
{
    if (isCurrent(run))
        return true;
    // Stale: only a streamer that answered at the address still in use is worth showing.
    const QString polled = run.connection.ip.value_or(QString()).trimmed();
    const QString current = currentConnection().ip.value_or(QString()).trimmed();
    return answer.online && polled == current;
}

void DeviceHealthBloc::Private::applyVerdict(const Emitter &emitter, const PollRun &run,
                                             const PollOutcome &outcome)
{
    const DeviceHealthAnswer &answer = outcome.answer;
    // Comes before the verdict, so that sleepSeenAt already reflects this answer when
    // preferSleepOverlay is asked.
    noteHealth(answer);

    const DeviceHealthState &s = q->state();
    const DeviceConnection &connection = run.connection;
    const bool mayWake = run.wake && answer.online && answer.sleep;
    const auto controlBase = connection.controlApiBase();
    // A quick poll reports 1 failed check whatever it counted, while a full one reports its own
    // number. autoDeviceWake is consulted just when the poll may wake and the answer is online and
    // asleep.
    const DeviceHealthVerdict verdict = decideDeviceHealth({
        .answer = answer,
        .current = s.status,
        .checked = s.checked,
        .sleepSuppressed = sleepSuppressedNow(),
        .locating = s.locationChecking || location.pending,
        .preferSleepOverlay = preferSleepOverlay(),
        .immediateFail = run.immediateFail,
        .failedChecks = run.quick ? 1 : outcome.failed,
        .failureCount = poll.failureCount,
        .wake = run.wake,
        .autoWake = mayWake && in.autoDeviceWake && in.autoDeviceWake(),
        .canSendWake = !connection.ip.value_or(QString()).trimmed().isEmpty() && controlBase
            && !controlBase->isEmpty(),
    });

    poll.failureCount = verdict.failureCount;
    std::optional<QDateTime> suppressUntil = s.suppressSleepUntil;
    switch (verdict.suppression) {
    case DeviceHealthVerdict::Suppression::Keep:
        break;
    case DeviceHealthVerdict::Suppression::Clear:
        suppressUntil.reset();
        break;
    case DeviceHealthVerdict::Suppression::HoldAfterWake:
        suppressUntil = clock.now().addMSecs(WakeHold.count());
        break;
    }
    if (verdict.sendWake)
        sendWakeFor(connection);

    if (answer.online) {
        location.failedPrefix.reset();
        persistLocationHistory(connection);
    } else if (verdict.status == Status::Offline) {
        const QString prefix = prefix24(lan.phoneLanIp);
        if (!prefix.isEmpty())
            location.failedPrefix = prefix;
    }

    DeviceHealthState next = q->state().copyWith(
        {.status = verdict.status, .connectIp = lan.phoneLanIp, .checked = true});
    // Set on the copy itself, so that an empty value clears the earlier time.
    next.suppressSleepUntil = suppressUntil;
    emitter(std::move(next));
}

void DeviceHealthBloc::Private::sendWakeFor(const DeviceConnection &connection)
{
    // Sent without waiting: the streamer takes a while to wake, and the next polls show
    // whether it did.
    detach(device_health_detail::sendWake(requester, connection.controlApiBase().value_or(QString()),
                                          connection.orviaToken),
           "health.autoWake");
    // noteHealth may have just recorded a sleep; forgotten here, it no longer speaks for a
    // streamer that is being woken.
    location.sleepSeenAt.reset();
}

// A failed check tells nothing about sleep, so the last sighting stays as it was.
void DeviceHealthBloc::Private::noteHealth(const DeviceHealthAnswer &answer)
{
    if (!answer.online)
        return;
    if (answer.sleep)
        location.sleepSeenAt = clock.now();
    else
        location.sleepSeenAt.reset();
}

void DeviceHealthBloc::Private::persistLocationHistory(const DeviceConnection &polled)
{
    if (!in.locationHistory || lan.phoneLanIp.isEmpty() || !polled.isConnected())
        return;
    const DeviceConnection current = currentConnection();
    // The connection in use is preferred, since a reconnection during the poll can leave the
    // polled one out of date.
    const DeviceConnection chosen = current.isConnected() ? current : polled;
    // Compared first, because this runs after online answers and would otherwise write the same
    // entry again and again.
    const auto remembered = in.locationHistory->deviceFor(lan.phoneLanIp);
    if (remembered && device_health_detail::sameRemembered(*remembered, chosen))
        return;
    detach(device_health_detail::recordLocation(in.locationHistory, lan.phoneLanIp, chosen),
           "health.locationHistory");
}

} // namespace orvia
