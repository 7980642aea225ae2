/*
 * Checks how clock timers behave: their order, repetition, cancelling and lifetime. The FakeClock
 * slots move time with advance(), which runs the callbacks that fall due, so their checks are
 * exact to the millisecond. The SystemClock slots need real time and a running event loop, so they
 * wait with a generous limit and don't check exact times. A timer lives only as long as its
 * TimerHandle, which is why the tests keep handles in variables they never read.
 */
#include "core/clock.h"
#include "fake_clock.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class ClockTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firesTimersInDueOrderWithTheirTime()
    {
        FakeClock clock;
        QList<std::pair<int, qint64>> fired;
        // Made first but due last, so the order checked below can't simply be the order of
        // creation.
        auto late = clock.singleShot(300ms, nullptr, [&] {
            fired.append({3, clock.monotonicNow().count()});
        });
        auto early = clock.singleShot(100ms, nullptr, [&] {
            fired.append({1, clock.monotonicNow().count()});
        });
        // Due at the same time as the timer before it; such ties fire in the order they were made.
        auto tie = clock.singleShot(100ms, nullptr, [&] {
            fired.append({2, clock.monotonicNow().count()});
        });

        clock.advance(99);
        QVERIFY(fired.isEmpty());
        // 99 + 250 = 349 ms in one step. The callbacks must still read 100 and 300, their own due
        // times, not the 349 where the step ends.
        clock.advance(250);
        const QList<std::pair<int, qint64>> expected{{1, 100}, {2, 100}, {3, 300}};
        QCOMPARE(fired, expected);
        QCOMPARE(clock.monotonicNow().count(), 349);
        QVERIFY(!late.isActive());
    }

    void periodicRepeatsUntilCancelled()
    {
        FakeClock clock;
        int ticks = 0;
        auto timer = clock.periodic(500ms, nullptr, [&] { ++ticks; });
        clock.advance(1'999);
        // Ticks at 500, 1,000 and 1,500 ms; the fourth is due at 2,000 ms.
        QCOMPARE(ticks, 3);
        clock.advance(1);
        QCOMPARE(ticks, 4);
        timer.cancel();
        clock.advance(5'000);
        QCOMPARE(ticks, 4);
    }

    void droppedHandleOrDeadContextNeverFires()
    {
        FakeClock clock;
        bool fired = false;
        {
            // The handle goes at the closing brace, before the 10 ms are over, and takes the timer
            // with it.
            auto dropped = clock.singleShot(10ms, nullptr, [&] { fired = true; });
        }
        auto context = std::make_unique<QObject>();
        auto timer = clock.singleShot(10ms, context.get(), [&] { fired = true; });
        // Here the handle stays and the context goes: either one ending is enough to stop the
        // callback.
        context.reset();
        clock.advance(20);
        QVERIFY(!fired);
    }

    void callbackMayDropItsOwnHandle()
    {
        FakeClock clock;
        TimerHandle handle;
        int ticks = 0;
        // The assignment drops the timer while its own callback is still running, so the clock
        // must cope with the handle vanishing in mid-call.
        handle = clock.periodic(10ms, nullptr, [&] {
            ++ticks;
            handle = TimerHandle();
        });
        // Ten periods fit into this step; a single tick shows that the timer ended itself.
        clock.advance(100);
        QCOMPARE(ticks, 1);
    }

    void delayResumesAfterItsTime()
    {
        FakeClock clock;
        bool done = false;
        // The coroutine runs up to its wait right away, so the delay counts from 0 ms.
        auto task = waitThenMark(clock, 8s, done);
        clock.advance(7'999);
        QVERIFY(!done);
        clock.advance(1);
        QVERIFY(done);
    }

    void systemClockTimerRunsOnTheEventLoop()
    {
        SystemClock clock;
        bool fired = false;
        auto timer = clock.singleShot(1ms, this, [&] { fired = true; });
        QTRY_VERIFY_WITH_TIMEOUT(fired, 5000);
        // A single shot that has fired reads as inactive, though its handle is still held.
        QVERIFY(!timer.isActive());
    }

    // The system clock's timers share one host object per thread and find themselves by timer
    // id: a callback that ends its own timer, a context that dies first and timers made on
    // another thread must each leave the others running and touch nothing freed.
    void systemClockTimersSurviveTheirCallbacks()
    {
        SystemClock clock;
        std::vector<QString> fired;

        std::optional<TimerHandle> periodic;
        periodic = clock.periodic(1ms, this, [&] {
            fired.push_back(u"periodic"_s);
            periodic.reset(); // the callback drops its own handle
        });
        std::optional<TimerHandle> single;
        single = clock.singleShot(1ms, this, [&] {
            fired.push_back(u"single"_s);
            single.reset();
        });
        auto context = std::make_unique<QObject>();
        auto orphan = clock.singleShot(1ms, context.get(), [&] { fired.push_back(u"orphan"_s); });
        context.reset();
        bool last = false;
        // Due well after the 1 ms timers, so by the time it fires they have had their chance to
        // run.
        auto later = clock.singleShot(20ms, this, [&] { last = true; });

        QTRY_VERIFY_WITH_TIMEOUT(last, 5000);
        // Both timers have the same delay and their order isn't part of this check, so the names
        // are sorted first.
        std::sort(fired.begin(), fired.end());
        QCOMPARE(fired, (std::vector<QString>{u"periodic"_s, u"single"_s}));
        QVERIFY(!periodic && !single);
        QVERIFY(!orphan.isActive());
    }

    void systemClockTimersRunOnTheirOwnThread()
    {
        SystemClock clock;
        // Atomic because the worker writes it and the test thread reads it. The plain ticks
        // counter is read only after wait() has seen the thread finish.
        std::atomic<QThread *> firedOn = nullptr;
        int ticks = 0;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            // Made, fired and ended on the worker, whose timer host is its own.
            QEventLoop loop;
            // Declared after the loop, so the timer ends before the loop its callback refers to,
            // and still on the worker.
            const TimerHandle timer = clock.periodic(1ms, nullptr, [&] {
                firedOn = QThread::currentThread();
                if (++ticks == 3)
                    loop.quit();
            });
            loop.exec();
        }));
        worker->start();
        QVERIFY(worker->wait(5000));
        QCOMPARE(firedOn.load(), worker.get());
        QCOMPARE(ticks, 3);
    }

private:
    // Holds the clock and the flag by reference across the wait, so both must outlive the delay.
    static QCoro::Task<> waitThenMark(Clock &clock, std::chrono::milliseconds delay, bool &done)
    {
        co_await clock.delay(delay);
        done = true;
    }
};

} // namespace orvia::test

using orvia::test::ClockTest;
ORVIA_TEST(ClockTest)
#include "clock_test.moc"
