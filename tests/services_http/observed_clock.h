#pragma once

#include "core/clock.h"
#include "fake_clock.h"

#include <QList>

#include <chrono>

namespace orvia::test {

// Forwards to a fake clock and remembers the one-shot delays asked for and how often the time
// was read. The transport reports from another thread, so a test waits for "the client took the
// time of the request going out" (its first reading of the time) or "the retry asked for its
// 600 ms pause" before it moves time.
class ObservedClock final : public Clock
{
public:
    explicit ObservedClock(FakeClock &inner) : m_inner(inner) { }

    QList<std::chrono::milliseconds> asked;
    mutable int timeReadings = 0;

    [[nodiscard]] int askedFor(std::chrono::milliseconds delay) const
    {
        return int(asked.count(delay));
    }

    [[nodiscard]] QDateTime now() const override { return m_inner.now(); }
    [[nodiscard]] std::chrono::milliseconds monotonicNow() const override
    {
        ++timeReadings;
        return m_inner.monotonicNow();
    }
    [[nodiscard]] TimerHandle singleShot(
        std::chrono::milliseconds delay, QObject *context, Callback callback) override
    {
        asked.append(delay);
        return m_inner.singleShot(delay, context, std::move(callback));
    }
    [[nodiscard]] TimerHandle periodic(
        std::chrono::milliseconds interval, QObject *context, Callback callback) override
    {
        return m_inner.periodic(interval, context, std::move(callback));
    }

private:
    FakeClock &m_inner;
};

} // namespace orvia::test
