#pragma once

#include "core/clock.h"

#include <functional>
#include <map>
#include <memory>

namespace orvia::test {

// A clock that moves only when told. Installed as the app-wide clock for its lifetime.
//
// advance(ms) fires every timer that falls due within the step, in due order (ties in the
// order they were started), with now() set to each timer's due time while it runs, and lets
// posted events run after each one, so coroutines and queued deliveries that a timer starts
// settle before the next one fires.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC));
    ~FakeClock() override;

    [[nodiscard]] QDateTime now() const override;
    [[nodiscard]] std::chrono::milliseconds monotonicNow() const override;
    [[nodiscard]] TimerHandle singleShot(
        std::chrono::milliseconds delay, QObject *context, Callback callback) override;
    [[nodiscard]] TimerHandle periodic(
        std::chrono::milliseconds interval, QObject *context, Callback callback) override;

    void advance(std::chrono::milliseconds step);
    void advance(qint64 ms) { advance(std::chrono::milliseconds(ms)); }
    // Runs what is due now and the posted events, without moving time.
    void settle() { advance(std::chrono::milliseconds(0)); }

    // For tests over real sockets: runs events and moves this clock along with real time until
    // `condition` holds (true) or `limit`, an idle machine's budget stretched by the tests' time
    // scale, has passed (false). On a loaded machine the clock runs slower than real time by
    // the machine's time scale.
    [[nodiscard]] bool followRealTime(
        const std::function<bool()> &condition, std::chrono::milliseconds limit);

    // Timers still waiting to fire.
    [[nodiscard]] int pendingTimers() const;

    struct Entry;

private:
    std::chrono::milliseconds m_now{0};
    QDateTime m_start;
    quint64 m_nextSequence = 0;
    std::map<std::pair<qint64, quint64>, std::shared_ptr<Entry>> m_queue;
    Clock *m_previous = nullptr;

    TimerHandle schedule(std::chrono::milliseconds delay, std::chrono::milliseconds interval,
        QObject *context, Callback callback);
    friend class FakeTimer;
};

} // namespace orvia::test
