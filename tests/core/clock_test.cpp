#include "core/clock.h"
#include "fake_clock.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

using namespace std::chrono_literals;

namespace orvia::test {

class ClockTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firesTimersInDueOrderWithTheirTime()
    {
        FakeClock clock;
        QList<std::pair<int, qint64>> fired;
        auto late = clock.singleShot(300ms, nullptr, [&] {
            fired.append({3, clock.monotonicNow().count()});
        });
        auto early = clock.singleShot(100ms, nullptr, [&] {
            fired.append({1, clock.monotonicNow().count()});
        });
        auto tie = clock.singleShot(100ms, nullptr, [&] {
            fired.append({2, clock.monotonicNow().count()});
        });

        clock.advance(99);
        QVERIFY(fired.isEmpty());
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
            auto dropped = clock.singleShot(10ms, nullptr, [&] { fired = true; });
        }
        auto context = std::make_unique<QObject>();
        auto timer = clock.singleShot(10ms, context.get(), [&] { fired = true; });
        context.reset();
        clock.advance(20);
        QVERIFY(!fired);
    }

    void callbackMayDropItsOwnHandle()
    {
        FakeClock clock;
        TimerHandle handle;
        int ticks = 0;
        handle = clock.periodic(10ms, nullptr, [&] {
            ++ticks;
            handle = TimerHandle();
        });
        clock.advance(100);
        QCOMPARE(ticks, 1);
    }

    void delayResumesAfterItsTime()
    {
        FakeClock clock;
        bool done = false;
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
        QVERIFY(!timer.isActive());
    }

private:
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
