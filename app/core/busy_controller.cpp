/*
 * Counts running operations and queues changed() when the busy state or its blocking count moves.
 * begin() and end() bracket each operation, and a watchdog calls reset() on a period left too long
 * without blocking work. The last end() leaves a hide request that can be taken once.
 */
#include "core/busy_controller.h"

namespace orvia {

BusyController::BusyController(Clock &clock, QObject *parent) : QObject(parent), m_clock(clock)
{ }

BusyController::~BusyController() = default;

void BusyController::reset()
{
    m_watchdog.cancel();
    // When the watchdog calls this, the assignment destroys the firing timer, whose callback
    // SystemTimer::fire() has already moved to a local.
    m_watchdog = TimerHandle();
    if (m_activeCount == 0 && m_blockingCount == 0 && !m_immediateHide)
        return;
    m_activeCount = 0;
    m_blockingCount = 0;
    m_immediateHide = false;
    notify();
}

bool BusyController::takeImmediateHideRequest()
{
    const bool requested = m_immediateHide;
    m_immediateHide = false;
    return requested;
}

void BusyController::begin(bool block)
{
    const bool wasIdle = m_activeCount == 0;
    ++m_activeCount;
    if (block)
        ++m_blockingCount;
    // A non-blocking operation joining a running busy period changes nothing anyone shows.
    if (wasIdle || block) {
        armWatchdog();
        notify();
    }
}

void BusyController::end(bool block, bool immediateHide)
{
    // After a reset the operations that were running still end; they no longer count.
    if (m_activeCount == 0)
        return;
    --m_activeCount;
    if (block && m_blockingCount > 0)
        --m_blockingCount;
    if (m_activeCount == 0) {
        m_blockingCount = 0;
        m_immediateHide = immediateHide;
        m_watchdog = TimerHandle();
        notify();
    } else if (block) {
        // If the only blocking operation ends at 40 s beside a plain one, the full 15 s start here
        // and reset() comes at 55 s.
        armWatchdog();
        notify();
    }
}

void BusyController::armWatchdog()
{
    m_watchdog = TimerHandle();
    if (m_blockingCount == 0)
        m_watchdog = m_clock.singleShot(m_watchdogPeriod, this, [this] { reset(); });
}

void BusyController::notify()
{
    // Destroying the controller drops a notice still queued.
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT changed(); }, Qt::QueuedConnection);
}

} // namespace orvia

#include "moc_busy_controller.cpp"
