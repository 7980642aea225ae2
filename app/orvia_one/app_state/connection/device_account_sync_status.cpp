/*
 * Counts the sync runs in flight and moves one phase along for the newest of them, waking waiters
 * through a single signal. A run takes its id from start(), passes it to markOrviaReady() and
 * beginStreaming(), and must hand it to complete() exactly once, because the pending count drops
 * whatever the id. Both public waits go through waitUntil(), which tests its condition again on
 * each change.
 */
#include "orvia_one/app_state/connection/device_account_sync_status.h"

#include "core/clock.h"
#include "core/completer.h"

#include <QPointer>

namespace orvia {

DeviceAccountSyncStatus::DeviceAccountSyncStatus(Clock &clock, QObject *parent)
    : QObject(parent), m_clock(clock)
{ }

DeviceAccountSyncStatus::~DeviceAccountSyncStatus() = default;

int DeviceAccountSyncStatus::start()
{
    ++m_pending;
    // Ids begin at 1, so the 0 that complete() leaves in m_current matches no run.
    m_current = ++m_lastIssued;
    m_sessionsReady = false;
    m_phase = DeviceAccountSyncPhase::orviaSyncing;
    Q_EMIT changed();
    return m_current;
}

void DeviceAccountSyncStatus::markOrviaReady(int id)
{
    if (id != m_current || m_phase != DeviceAccountSyncPhase::orviaSyncing)
        return;
    m_phase = DeviceAccountSyncPhase::orviaReady;
    Q_EMIT changed();
}

void DeviceAccountSyncStatus::beginStreaming(int id)
{
    // orviaSyncing is accepted too, so a run that never reported the account as read can still
    // move on.
    if (id != m_current
        || (m_phase != DeviceAccountSyncPhase::orviaReady
            && m_phase != DeviceAccountSyncPhase::orviaSyncing))
        return;
    m_phase = DeviceAccountSyncPhase::streamingSyncing;
    Q_EMIT changed();
}

void DeviceAccountSyncStatus::complete(int id)
{
    if (m_pending == 0)
        return;
    --m_pending;
    const bool wasCurrent = id == m_current;
    if (wasCurrent)
        m_current = 0;
    // With runs 1 and 2 pending, complete(2) shows idle at once, yet isServiceSessionsReady()
    // stays false until complete(1) brings the count to 0.
    if (m_pending == 0 || wasCurrent) {
        m_phase = DeviceAccountSyncPhase::idle;
        m_sessionsReady = true;
        Q_EMIT changed();
    }
}

bool DeviceAccountSyncStatus::isServiceSessionsReady() const
{
    return m_sessionsReady && m_pending == 0 && m_phase != DeviceAccountSyncPhase::orviaSyncing
        && m_phase != DeviceAccountSyncPhase::streamingSyncing;
}

QCoro::Task<> DeviceAccountSyncStatus::waitUntilOrviaReady()
{
    return waitUntil(
        [this] { return m_phase != DeviceAccountSyncPhase::orviaSyncing; }, OrviaReadyLimit);
}

QCoro::Task<> DeviceAccountSyncStatus::waitUntilServiceSessionsReady()
{
    return waitUntil([this] { return isServiceSessionsReady(); }, SessionsReadyLimit);
}

QCoro::Task<> DeviceAccountSyncStatus::waitUntil(
    std::function<bool()> reached, std::chrono::milliseconds limit)
{
    if (reached())
        co_return;
    Completer<> done;
    // Both the listener and the timer go with this frame, whichever ends the wait.
    const QMetaObject::Connection listener
        = connect(this, &DeviceAccountSyncStatus::changed, this, [done, reached] {
              if (reached())
                  done.safeComplete();
          });
    TimerHandle deadline = m_clock.singleShot(limit, this, [done] { done.safeComplete(); });
    // The status object can be destroyed during the wait, and then there is nothing left to
    // disconnect from.
    QPointer<DeviceAccountSyncStatus> self(this);
    co_await done.future();
    if (self)
        disconnect(listener);
}

} // namespace orvia

#include "moc_device_account_sync_status.cpp"
