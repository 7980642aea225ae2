#include "orvia_one/core/health/device_health_private.h"

#include "core/detach.h"
#include "core/device_location_history_store.h"
#include "core/orvia_preferences.h"
#include "data/discovery/verified_https_devices.h"
#include "orvia_one/core/util/phone_lan_ip.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

using Status = DeviceHealthStatus;

namespace device_health_detail {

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

bool DeviceHealthBloc::Private::mayAskOverPlainHttp(const DeviceConnection &connection) const
{
    return !in.httpsDevices
        || in.httpsDevices->mayAskOverPlainHttp(connection.ip.value_or(QString()).trimmed(),
                                                connection.deviceId.value_or(QString()).trimmed());
}

DeviceHealthBloc::Private::PollTimings DeviceHealthBloc::Private::timingsFor(bool quick,
                                                                             bool singleAttempt)
{
    if (quick)
        return {3s, 3s, 500ms, singleAttempt ? 1 : 2};
    return {10s, 5s, 0ms, 2};
}

QCoro::Task<> DeviceHealthBloc::Private::mapPollToState(Emitter emitter, bool wake,
                                                        bool fastTimeout, bool immediateFail)
{
    QPointer self(q);
    // Polls never overlap: each waits for the one before, whose answer may change what this
    // one decides.
    const Completer<> previous = poll.chain;
    const Completer<> mine;
    poll.chain = mine;
    co_await previous.future();
    if (!self) {
        mine.safeComplete();
        co_return;
    }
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

QCoro::Task<DeviceHealthAnswer> DeviceHealthBloc::Private::requestHealthResult(QString base,
    std::chrono::milliseconds limit)
{
    const ResultValue<DeviceHealthAnswer> result = co_await requester->requestHealth(
        std::move(base), lan.phoneLanIp, in.clientName, in.clientType, in.clientVersion, limit);
    DeviceHealthAnswer answer = result.data.value_or(DeviceHealthAnswer{});
    if (result.error) {
        answer.online = false;
        answer.sleep = false;
    }
    co_return answer;
}

QCoro::Task<> DeviceHealthBloc::Private::pollOnce(Emitter emitter, bool wake, bool fastTimeout,
                                                  bool immediateFail)
{
    QPointer self(q);
    const int epoch = poll.epoch;
    const DeviceConnection connection = currentConnection();
    const auto base = connection.statePollingApiBase();

    if (!base) {
        co_await resolveLocalAddress();
        if (!self)
            co_return;
        const Status status
            = currentConnection().isConnected() ? Status::Offline : Status::Unknown;
        emitter(q->state().copyWith(
            {.status = status, .connectIp = lan.phoneLanIp, .checked = true}));
        co_return;
    }

    if (!((immediateFail || fastTimeout) && connection.isSoftApHost())) {
        co_await resolveLocalAddress();
        if (!self)
            co_return;
        if (q->state().connectIp != lan.phoneLanIp)
            emitter(q->state().copyWith({.connectIp = lan.phoneLanIp}));
    }

    const bool cross = isCrossSubnet(connection);
    const bool quick = immediateFail || fastTimeout || cross;
    const PollTimings timings = timingsFor(quick, cross || immediateFail);
    const int apiVersion = connection.apiVersion.value_or(0);

    DeviceHealthAnswer answer = co_await requestHealthResult(*base, timings.first);
    if (!self || poll.epoch != epoch)
        co_return;
    bool tlsRejected = answer.tlsRejected;
    int failed = answer.online ? 0 : 1;

    if (!answer.online) {
        if (!sleepSuppressedNow() && !immediateFail && !cross && !emitter.isDone()
            && apiVersion < 8) {
            // Older firmware is slow to answer and is asked twice more below; show at once that
            // something is off instead of leaving the last verdict up meanwhile.
            const Status now = q->state().status;
            const Status interim
                = (now == Status::Sleep || now == Status::Offline) ? now : Status::Degraded;
            emitter(q->state().copyWith(
                {.status = interim, .connectIp = lan.phoneLanIp, .checked = true}));
        }
        for (int attempt = 1; attempt < timings.attempts && !answer.online; ++attempt) {
            if (timings.pause > 0ms) {
                co_await clock.delay(timings.pause);
                if (!self || poll.epoch != epoch)
                    co_return;
            }
            answer = co_await requestHealthResult(*base, timings.retry);
            if (!self || poll.epoch != epoch)
                co_return;
            tlsRejected = tlsRejected || answer.tlsRejected;
            if (!answer.online)
                ++failed;
        }
    }

    // Old firmware may have been moved between http and https.
    if (!answer.online && !immediateFail && apiVersion < 8) {
        const bool flippedHttps = !connection.useHttps.value_or(true);
        const auto flippedBase = connection.copyWith({.useHttps = flippedHttps}).controlApiBase();
        // Neither a certificate that did not verify nor a cut handshake of a streamer known
        // over verified https is a reason to talk to it in the clear.
        const bool plainForbidden = !flippedHttps
            && (tlsRejected || !mayAskOverPlainHttp(connection));
        if (flippedBase && *flippedBase != *base && !plainForbidden) {
            const DeviceHealthAnswer other = co_await requestHealthResult(*flippedBase,
                                                                          timings.retry);
            if (!self || poll.epoch != epoch)
                co_return;
            if (other.online) {
                if (in.reconnectAt) {
                    try {
                        co_await in.reconnectAt(connection.ip.value_or(QString()).trimmed(),
                                                flippedHttps, std::nullopt);
                    } catch (const std::exception &) {
                    }
                    if (!self)
                        co_return;
                }
                answer = other;
            }
        }
    }

    const QString deviceId = connection.deviceId.value_or(QString()).trimmed();
    const QDateTime now = clock.now();
    if (!answer.online && (!immediateFail || connection.isSoftApHost()) && poll.epoch == epoch
        && (!poll.nextReconnectAt || *poll.nextReconnectAt <= now) && !deviceId.isEmpty()) {
        poll.nextReconnectAt = now.addMSecs(3'000);
        std::optional<DeviceHealthAnswer> recovered;
        if (connection.isSoftApHost()) {
            const auto resolved = co_await resolveSoftApByDeviceId();
            if (!self || poll.epoch != epoch)
                co_return;
            if (resolved)
                recovered = co_await tryReconnectByDeviceId(connection, resolved);
            else
                invalidateSoftApCache(connection);
        } else {
            recovered = co_await tryReconnectByDeviceId(connection, std::nullopt);
        }
        if (!self || poll.epoch != epoch)
            co_return;
        if (recovered)
            answer = *recovered;
    }

    if (emitter.isDone())
        co_return;
    if (poll.epoch != epoch) {
        // Stale: only a streamer that answered at the address still in use is worth showing.
        const QString polled = connection.ip.value_or(QString()).trimmed();
        const QString current = currentConnection().ip.value_or(QString()).trimmed();
        if (!answer.online || polled != current)
            co_return;
    }

    noteHealth(answer);

    const DeviceHealthState &s = q->state();
    const bool locating = s.locationChecking || location.pending;
    Status status = s.status;
    std::optional<QDateTime> suppressUntil = s.suppressSleepUntil;
    if (sleepSuppressedNow() && (answer.sleep || !answer.online)) {
        status = Status::Online;
        poll.failureCount = 0;
    } else if (!answer.online && locating && !preferSleepOverlay()) {
        status = (s.status == Status::Offline && s.checked) ? Status::Offline : Status::Degraded;
        if (status == Status::Degraded)
            poll.failureCount = 0;
    } else if (!answer.online && locating) {
        status = Status::Sleep;
        poll.failureCount = 0;
    } else if (!answer.online) {
        status = statusAfterDeviceFail(quick ? 1 : failed, immediateFail);
    } else if (answer.sleep && wake) {
        const SleepOutcome outcome = resolveSleepAfterOptionalWake(connection);
        poll.failureCount = 0;
        status = outcome.status;
        suppressUntil = outcome.clearSuppress ? std::nullopt : outcome.suppressUntil;
    } else if (answer.sleep) {
        status = Status::Sleep;
        poll.failureCount = 0;
        suppressUntil.reset();
    } else {
        status = Status::Online;
        poll.failureCount = 0;
        suppressUntil.reset();
    }

    if (answer.online) {
        location.failedPrefix.reset();
        persistLocationHistory(connection);
    } else if (status == Status::Offline) {
        const QString prefix = prefix24(lan.phoneLanIp);
        if (!prefix.isEmpty())
            location.failedPrefix = prefix;
    }

    DeviceHealthState next = q->state().copyWith(
        {.status = status, .connectIp = lan.phoneLanIp, .checked = true});
    next.suppressSleepUntil = suppressUntil;
    emitter(std::move(next));
}

Status DeviceHealthBloc::Private::statusAfterDeviceFail(int failed, bool immediateFail)
{
    if (immediateFail && preferSleepOverlay())
        return Status::Sleep;
    if (immediateFail || q->state().status == Status::Offline) {
        poll.failureCount = 2;
        return Status::Offline;
    }
    poll.failureCount += std::max(failed, 1);
    return poll.failureCount < 2 ? Status::Degraded : Status::Offline;
}

DeviceHealthBloc::Private::SleepOutcome
DeviceHealthBloc::Private::resolveSleepAfterOptionalWake(const DeviceConnection &connection)
{
    const bool autoWake = in.autoDeviceWake ? in.autoDeviceWake()
                                            : OrviaPreferences::shared().getAutoDeviceWake();
    if (autoWake) {
        if (sleepSuppressedNow()) {
            location.sleepSeenAt.reset();
            return {.clearSuppress = false, .status = Status::Online,
                .suppressUntil = q->state().suppressSleepUntil};
        }
        const QString address = connection.ip.value_or(QString()).trimmed();
        const auto base = connection.controlApiBase();
        if (!address.isEmpty() && base && !base->isEmpty()) {
            // Sent without waiting: the streamer takes a while to wake, and the next polls
            // show whether it did.
            detach(device_health_detail::sendWake(requester, *base, connection.orviaToken),
                   "health.autoWake");
            location.sleepSeenAt.reset();
            return {.clearSuppress = false, .status = Status::Online,
                .suppressUntil = clock.now().addMSecs(8'000)};
        }
    }
    return {.clearSuppress = true, .status = Status::Sleep, .suppressUntil = std::nullopt};
}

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
    const DeviceConnection chosen = current.isConnected() ? current : polled;
    const auto remembered = in.locationHistory->deviceFor(lan.phoneLanIp);
    if (remembered && device_health_detail::sameRemembered(*remembered, chosen))
        return;
    detach(device_health_detail::recordLocation(in.locationHistory, lan.phoneLanIp, chosen),
           "health.locationHistory");
}

QCoro::Task<std::optional<DeviceHealthAnswer>> DeviceHealthBloc::Private::tryReconnectByDeviceId(
    DeviceConnection connection, std::optional<DiscoveredDevice> resolved)
{
    // Finding the streamer at a new address by its device id comes with the recovery work;
    // until then only a record already resolved (the SoftAP lookup) at the same host is
    // checked once more.
    if (!resolved || !hostsEqual(resolved->ip, connection.ip.value_or(QString())))
        co_return std::nullopt;
    const auto base = connection.statePollingApiBase();
    if (!base)
        co_return std::nullopt;
    const DeviceHealthAnswer answer = co_await requestHealthResult(*base, 3s);
    if (!answer.online)
        co_return std::nullopt;
    co_return answer;
}

} // namespace orvia
