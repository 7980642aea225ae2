/*
 * Keeps timers in a map ordered by due time and start sequence, and fires them on the caller's
 * thread as advance() moves the time forward. Each timer is an entry shared by the queue and its
 * handle: cancelling just clears the entry's active flag, and advance() drops such entries when it
 * reaches them. followRealTime() drives the same advance() from a real stopwatch, for tests that
 * wait on sockets.
 */
#include "fake_clock.h"

#include "test_time_scale.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>

namespace orvia::test {

struct FakeClock::Entry
{
    std::chrono::milliseconds due;
    std::chrono::milliseconds interval; // zero: one-shot
    QPointer<QObject> context;
    // Tells a timer started without a context from one whose context has since been destroyed; the
    // QPointer is null in both cases.
    bool hasContext = false;
    Callback callback;
    bool active = true;
};

class FakeTimer final : public TimerHandle::Impl
{
public:
    explicit FakeTimer(std::shared_ptr<FakeClock::Entry> entry) : m_entry(std::move(entry)) { }
    // Destroying the handle's implementation stops the timer, so a caller keeps the handle for as
    // long as the timer should run.
    ~FakeTimer() override { cancel(); }
    void cancel() override { m_entry->active = false; }
    bool isActive() const override { return m_entry->active; }

private:
    std::shared_ptr<FakeClock::Entry> m_entry;
};

namespace {
namespace ORVIA_UNIT {

void drainPostedEvents()
{
    // Twice: a posted event often posts the next step of the same chain.
    for (int i = 0; i < 2; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Objects released with deleteLater() go here, so a timer whose context was among them is
    // dropped instead of fired.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

FakeClock::FakeClock(QDateTime start) : m_start(std::move(start))
{
    m_previous = &Clock::instance();
    Clock::setInstance(this);
}

FakeClock::~FakeClock()
{
    Clock::setInstance(nullptr);
    for (auto &[key, entry] : m_queue)
        entry->active = false;
}

QDateTime FakeClock::now() const
{
    return m_start.addMSecs(m_now.count());
}

std::chrono::milliseconds FakeClock::monotonicNow() const
{
    return m_now;
}

TimerHandle FakeClock::singleShot(
    std::chrono::milliseconds delay, QObject *context, Callback callback)
{
    return schedule(delay, std::chrono::milliseconds(0), context, std::move(callback));
}

TimerHandle FakeClock::periodic(
    std::chrono::milliseconds interval, QObject *context, Callback callback)
{
    // An interval of zero marks a one-shot, so a periodic timer gets at least 1 ms: periodic(0) is
    // first due at once, then every millisecond.
    return schedule(
        interval, std::max(interval, std::chrono::milliseconds(1)), context, std::move(callback));
}

TimerHandle FakeClock::schedule(std::chrono::milliseconds delay, std::chrono::milliseconds interval,
    QObject *context, Callback callback)
{
    auto entry = std::make_shared<Entry>();
    entry->due = m_now + std::max(delay, std::chrono::milliseconds(0));
    entry->interval = interval;
    entry->context = context;
    entry->hasContext = context != nullptr;
    entry->callback = std::move(callback);
    m_queue.emplace(std::make_pair(entry->due.count(), m_nextSequence++), entry);
    return TimerHandle(std::make_unique<FakeTimer>(entry));
}

void FakeClock::advance(std::chrono::milliseconds step)
{
    const auto target = m_now + std::max(step, std::chrono::milliseconds(0));
    // Work already posted may start timers that fall due within this step, so it runs before the
    // queue is read.
    drainPostedEvents();
    while (!m_queue.empty()) {
        auto first = m_queue.begin();
        if (first->first.first > target.count())
            break;
        auto entry = first->second;
        m_queue.erase(first);
        if (!entry->active)
            continue;
        m_now = std::max(m_now, entry->due);
        if (entry->hasContext && !entry->context) {
            entry->active = false;
            continue;
        }
        // Requeued before the callback runs, so the callback can cancel its own timer. Counting
        // from the due time avoids drift: a 100 ms timer under advance(250) fires at 100 and 200
        // and waits for 300.
        if (entry->interval.count() > 0) {
            entry->due += entry->interval;
            m_queue.emplace(std::make_pair(entry->due.count(), m_nextSequence++), entry);
        } else {
            entry->active = false;
        }
        const auto callback = entry->callback;
        callback();
        drainPostedEvents();
    }
    m_now = target;
    drainPostedEvents();
}

int FakeClock::pendingTimers() const
{
    int count = 0;
    // Cancelled entries stay queued until their due time, so the queue's size would count too
    // many.
    for (const auto &[key, entry] : m_queue)
        count += entry->active ? 1 : 0;
    return count;
}

bool FakeClock::followRealTime(
    const std::function<bool()> &condition, std::chrono::milliseconds limit)
{
    // On a loaded machine the fakes answer later and the test waits longer, so the app's own
    // limits on this clock (a request's, a first page's) run slower by the same factor: an
    // answer that is late only for the load does not run into them. An idle machine's scale is
    // 1, where this clock keeps real time.
    const double pace = 1.0 / machineTimeScale();
    const qint64 budget = scaledBudget(limit).count();
    QElapsedTimer real;
    real.start();
    qint64 followed = 0;
    while (!condition()) {
        if (real.elapsed() >= budget)
            return false;
        static_cast<void>(QTest::qWaitFor(condition, 20));
        // Taken from the total elapsed time, so rounding does not add up: at scale 2, 41 ms real
        // gives 20, then 63 gives 31, an advance of 11.
        const auto now = qint64(double(real.elapsed()) * pace);
        advance(now - followed);
        followed = now;
    }
    return true;
}

} // namespace orvia::test
