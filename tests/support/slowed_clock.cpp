/*
 * Wraps the system clock, multiplying timer delays by a factor and dividing monotonic time by it,
 * so a delay measured on this clock still reads about its requested length.
 */
#include "slowed_clock.h"

#include <algorithm>

namespace orvia::test {

// A scale below 1 becomes 1, so time is never sped up or divided by zero.
SlowedClock::SlowedClock(double scale) : m_scale(std::max(scale, 1.0))
{ }

QDateTime SlowedClock::now() const
{
    return m_system.now();
}

qint64 SlowedClock::nowMSecsSinceEpoch() const
{
    return m_system.nowMSecsSinceEpoch();
}

std::chrono::milliseconds SlowedClock::monotonicNow() const
{
    // At scale 4, 1000 real milliseconds read as 250.
    return std::chrono::milliseconds(qint64(double(m_system.monotonicNow().count()) / m_scale));
}

TimerHandle SlowedClock::singleShot(
    std::chrono::milliseconds delay, QObject *context, Callback callback)
{
    return m_system.singleShot(stretched(delay), context, std::move(callback));
}

TimerHandle SlowedClock::periodic(
    std::chrono::milliseconds interval, QObject *context, Callback callback)
{
    return m_system.periodic(stretched(interval), context, std::move(callback));
}

std::chrono::milliseconds SlowedClock::stretched(std::chrono::milliseconds span) const
{
    return std::chrono::milliseconds(qint64(double(span.count()) * m_scale));
}

} // namespace orvia::test
