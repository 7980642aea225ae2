#pragma once

#include "core/clock.h"

namespace orvia::test {

// The system clock, run slower than real time by `scale` for the app's timers and durations:
// every delay and interval is `scale` times longer, and monotonic time passes `scale` times
// slower. Wall time stays the system's. Installed as the app-wide clock by the tests' main on
// a loaded machine (ORVIA_TEST_TIME_SCALE above 1), so that the app's own limits (a request's
// budget, a page's wait) stretch with the tests' budgets when the fakes answer late only
// because the machine is busy. A test's FakeClock stands in front of it while it lives.
class SlowedClock final : public Clock
{
public:
    explicit SlowedClock(double scale);

    [[nodiscard]] QDateTime now() const override;
    [[nodiscard]] qint64 nowMSecsSinceEpoch() const override;
    [[nodiscard]] std::chrono::milliseconds monotonicNow() const override;
    [[nodiscard]] TimerHandle singleShot(
        std::chrono::milliseconds delay, QObject *context, Callback callback) override;
    [[nodiscard]] TimerHandle periodic(
        std::chrono::milliseconds interval, QObject *context, Callback callback) override;

private:
    [[nodiscard]] std::chrono::milliseconds stretched(std::chrono::milliseconds span) const;

    SystemClock m_system;
    double m_scale;
};

} // namespace orvia::test
