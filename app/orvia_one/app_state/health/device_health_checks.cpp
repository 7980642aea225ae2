/*
 * Keeps at most one health check in flight per base address and shares its answer with callers
 * that arrive meanwhile. check() registers a completer in m_inFlight before it first waits, takes
 * it out through forget() when the request ends, and then completes it with the answer or the
 * exception.
 */
#include "orvia_one/app_state/health/device_health_checks.h"

#include "data/discovery/verified_https_devices.h"

namespace orvia {

DeviceHealthChecks::DeviceHealthChecks(Inputs inputs) : m_in(std::move(inputs)), m_guard(m_in.guard)
{
    Q_ASSERT(m_in.requester);
}

QCoro::Task<DeviceHealthAnswer> DeviceHealthChecks::check(
    QString base, std::chrono::milliseconds limit)
{
    // One check of a streamer at a time: a resume that replaced another, or a poll that
    // follows a verification still on its way, would otherwise ask again before the answer.
    if (const auto running = m_inFlight.constFind(base); running != m_inFlight.cend()) {
        // Copied out of the hash, because the entry is erased before the completer completes. The
        // joiner's own limit is not applied: one asking with 3 s can wait out a running 10 s
        // check.
        const Completer<DeviceHealthAnswer> shared = *running;
        QCoro::Task<DeviceHealthAnswer> joined = shared.future();
        co_return co_await std::move(joined);
    }
    QPointer<QObject> self = m_guard;
    const Completer<DeviceHealthAnswer> mine;
    m_inFlight.insert(base, mine);
    DeviceHealthAnswer answer;
    try {
        const QString connectIp = m_in.connectIp ? m_in.connectIp() : QString();
        QCoro::Task<ResultValue<DeviceHealthAnswer>> asking = m_in.requester->requestHealth(
            base, connectIp, m_in.clientName, m_in.clientType, m_in.clientVersion, limit);
        const ResultValue<DeviceHealthAnswer> result = co_await std::move(asking);
        answer = result.data.value_or(DeviceHealthAnswer{});
        if (result.error) {
            // tlsRejected keeps what the data said, since the poll reads it to decide whether
            // plain http is allowed.
            answer.online = false;
            answer.sleep = false;
        }
    } catch (...) {
        if (self)
            forget(base, mine);
        mine.completeError(std::current_exception());
        throw;
    }
    // Removed before completing, so a caller that asks again on receiving the answer starts a new
    // check instead of joining the finished one.
    if (self)
        forget(base, mine);
    mine.complete(answer);
    co_return answer;
}

void DeviceHealthChecks::forget(const QString &base, const Completer<DeviceHealthAnswer> &mine)
{
    const auto entry = m_inFlight.constFind(base);
    if (entry != m_inFlight.cend() && *entry == mine)
        m_inFlight.erase(entry);
}

bool DeviceHealthChecks::mayAskOverPlainHttp(const DeviceConnection &connection) const
{
    return !m_in.httpsDevices
        || m_in.httpsDevices->mayAskOverPlainHttp(connection.ip.value_or(QString()).trimmed(),
            connection.deviceId.value_or(QString()).trimmed());
}

} // namespace orvia
