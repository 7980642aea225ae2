/*
 * Drives a BusyController by hand on a FakeClock and checks how many operations it counts, when it
 * emits changed, when it leaves an immediate hide request and when its watchdog clears a period.
 * The operations are coroutines that wait on the fake clock, so advance() decides when they end.
 * watch() awaits a run and copies its value or error into a RunOutcome, which the test reads
 * afterwards. The signal arrives through the event loop, so a test must settle or advance the
 * clock before it counts signals.
 */
#include "core/app_error.h"
#include "core/busy_completer_run.h"
#include "core/busy_controller.h"
#include "fake_clock.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// Each slot makes its FakeClock first and the controller after it, so the controller is destroyed
// before the clock it was given.
class BusyControllerTest : public QObject
{
    Q_OBJECT

    // What a finished run handed back, read without awaiting it.
    struct RunOutcome
    {
        // Stays empty when the run threw, so a failure can't be mistaken for a value of 0.
        std::optional<int> value;
        QString error;
    };

    static QCoro::Task<int> answerAfter(Clock &clock, std::chrono::milliseconds delay, int value)
    {
        co_await clock.delay(delay);
        co_return value;
    }

    static QCoro::Task<int> failAfter(Clock &clock, std::chrono::milliseconds delay)
    {
        co_await clock.delay(delay);
        // Thrown after the wait, so the error leaves a run that has already been suspended once.
        throw AppError(u"load_failed"_s);
    }

    static QCoro::Task<> pauseFor(Clock &clock, std::chrono::milliseconds delay)
    {
        co_await clock.delay(delay);
    }

private Q_SLOTS:
    void overlappingSendsNotifyAtTheEdgesOfTheBusyPeriod()
    {
        FakeClock clock;
        BusyController busy(clock);
        QSignalSpy changes(&busy, &BusyController::changed);

        RunOutcome first;
        RunOutcome second;
        // Both sends start at 0 ms and end at 100 and 300 ms, so they overlap and make one busy
        // period.
        auto a = watch(busy.runSend([&] { return answerAfter(clock, 100ms, 1); }), first);
        auto b = watch(busy.runSend([&] { return answerAfter(clock, 300ms, 2); }), second);
        QCOMPARE(busy.activeCount(), 2);
        QCOMPARE(changes.count(), 0); // deferred to the event loop
        clock.settle();
        QCOMPARE(changes.count(), 1);

        clock.advance(100);
        QCOMPARE(first.value, 1);
        QCOMPARE(busy.activeCount(), 1);
        // Going from two operations to one leaves the period open, so no signal is added.
        QCOMPARE(changes.count(), 1);

        clock.advance(200);
        QCOMPARE(second.value, 2);
        QCOMPARE(busy.activeCount(), 0);
        QCOMPARE(changes.count(), 2);
        QVERIFY(busy.immediateHide());
        // The watchdog goes with the period: with nothing active there is nothing left for it to
        // clear.
        QVERIFY(!busy.isWatchdogArmed());
        // Taking the request also uses it up, which is why the same call gives false right after.
        QVERIFY(busy.takeImmediateHideRequest());
        QVERIFY(!busy.takeImmediateHideRequest());
    }

    void runWithoutImmediateHideKeepsTheMinimumShowingTime()
    {
        FakeClock clock;
        BusyController busy(clock);
        // With immediateHide off, the end of the run leaves no hide request behind, unlike the end
        // of a runSend().
        auto task = busy.run([&] { return pauseFor(clock, 50ms); }, {.immediateHide = false});
        clock.advance(50);
        QVERIFY(task.isReady());
        QCOMPARE(busy.activeCount(), 0);
        QVERIFY(!busy.immediateHide());
    }

    void failureEndsTheOperationAndReachesTheCaller()
    {
        FakeClock clock;
        BusyController busy(clock);
        QSignalSpy changes(&busy, &BusyController::changed);
        RunOutcome outcome;
        auto task = watch(busy.runSend([&] { return failAfter(clock, 100ms); }), outcome);
        clock.advance(100);
        QCOMPARE(outcome.error, u"load_failed"_s);
        QVERIFY(!outcome.value);
        QCOMPARE(busy.activeCount(), 0);
        // One signal for the start and one for the end: a throw closes the period just as a return
        // does.
        QCOMPARE(changes.count(), 2);
    }

    void operationStartsOnlyOnceTheBusyStateBegan()
    {
        FakeClock clock;
        BusyController busy(clock);
        // No real count is -1, so the check below also fails if the operation was never called.
        int countSeenByOperation = -1;
        auto task = busy.runSend([&] {
            countSeenByOperation = busy.activeCount();
            return answerAfter(clock, 0ms, 0);
        });
        // Read before the clock moves: the operation is called within runSend() itself, after the
        // count went up to 1.
        QCOMPARE(countSeenByOperation, 1);
        clock.settle();
    }

    void watchdogClearsANonBlockingPeriodThatNeverEnds()
    {
        FakeClock clock;
        BusyController busy(clock);
        QSignalSpy changes(&busy, &BusyController::changed);
        RunOutcome stuck;
        RunOutcome late;
        // Opens the period at 0 ms, which puts the watchdog at 15,000 ms, long before this send
        // ends at 60,000 ms.
        auto a = watch(busy.runSend([&] { return answerAfter(clock, 60s, 1); }), stuck);
        clock.advance(10000);
        // A later send joins the period and does not move the watchdog.
        auto b = watch(busy.runSend([&] { return answerAfter(clock, 50s, 2); }), late);
        // 10,000 + 4,999 = 14,999 ms, one millisecond before the watchdog is due.
        clock.advance(4999);
        QCOMPARE(busy.activeCount(), 2);
        QCOMPARE(changes.count(), 1);

        clock.advance(1);
        QCOMPARE(busy.activeCount(), 0);
        QCOMPARE(busy.blockingCount(), 0);
        QCOMPARE(changes.count(), 2);
        // A period cleared by the watchdog leaves no hide request; a send that ends normally does.
        QVERIFY(!busy.immediateHide());

        // The operations still finish and hand back their values; their ends are ignored.
        clock.advance(60000);
        // The clock stands at 75,000 ms. Both sends were due at 60,000 ms: one as 0 + 60 s, the
        // other as 10,000 + 50 s.
        QCOMPARE(stuck.value, 1);
        QCOMPARE(late.value, 2);
        QCOMPARE(busy.activeCount(), 0);
        QVERIFY(!busy.immediateHide());
        QCOMPARE(changes.count(), 2);
    }

    void blockingOperationSuspendsTheWatchdog()
    {
        FakeClock clock;
        BusyController busy(clock);
        QSignalSpy changes(&busy, &BusyController::changed);
        // Lasts 100 s, so that in the checks below only the watchdog can end it.
        auto send = busy.runSend([&] { return answerAfter(clock, 100s, 1); });
        clock.advance(1000);
        QVERIFY(busy.isWatchdogArmed());

        // Runs from 1,000 to 31,000 ms. Starting it disarms the watchdog at once, with no turn of
        // the event loop.
        auto login = busy.run([&] { return answerAfter(clock, 30s, 2); }, {.block = true});
        QCOMPARE(busy.blockingCount(), 1);
        QVERIFY(!busy.isWatchdogArmed());
        clock.settle();
        // The second signal comes from the blocking operation: the first one to block is reported
        // even though the period was already open.
        QCOMPARE(changes.count(), 2);

        // Well past the first 15 s: the blocking login keeps the period up.
        clock.advance(30000);
        QVERIFY(login.isReady());
        QCOMPARE(busy.activeCount(), 1);
        QCOMPARE(busy.blockingCount(), 0);
        // The third signal marks the end of blocking, while the send keeps the period open.
        QCOMPARE(changes.count(), 3);
        QVERIFY(busy.isWatchdogArmed());

        // Re-armed for a full period from the blocking end.
        clock.advance(14999);
        // 31,000 + 14,999 = 45,999 ms. The new period runs to 46,000 ms; time spent before the
        // blocking operation doesn't count towards it.
        QCOMPARE(busy.activeCount(), 1);
        clock.advance(1);
        QCOMPARE(busy.activeCount(), 0);
        QCOMPARE(changes.count(), 4);
        // Takes the clock past the send's own end at 100 s, so its coroutine finishes while the
        // clock and the controller still exist.
        clock.advance(100000);
    }

    void blockingOperationIsNeverClearedByTheWatchdog()
    {
        FakeClock clock;
        BusyController busy(clock);
        auto connect = busy.run([&] { return answerAfter(clock, 120s, 1); }, {.block = true});
        // Far past the 15 s after which a period without a blocking operation would have been
        // cleared.
        clock.advance(119999);
        QCOMPARE(busy.activeCount(), 1);
        QCOMPARE(busy.blockingCount(), 1);
        clock.advance(1);
        QCOMPARE(busy.activeCount(), 0);
        QVERIFY(busy.immediateHide());
    }

    void resetClearsOnlyWhatIsThere()
    {
        FakeClock clock;
        BusyController busy(clock);
        QSignalSpy changes(&busy, &BusyController::changed);
        // Nothing is active and no hide is requested, so this reset must not emit a signal.
        busy.reset();
        clock.settle();
        QCOMPARE(changes.count(), 0);

        auto connect = busy.run([&] { return answerAfter(clock, 1s, 1); }, {.block = true});
        clock.settle();
        busy.reset();
        QCOMPARE(busy.activeCount(), 0);
        QCOMPARE(busy.blockingCount(), 0);
        clock.settle();
        QCOMPARE(changes.count(), 2);

        // An end after the reset is ignored and leaves no hide request behind.
        clock.advance(1000);
        QVERIFY(connect.isReady());
        QVERIFY(!busy.immediateHide());
        QCOMPARE(changes.count(), 2);

        // A pending hide request alone is worth a reset.
        auto send = busy.runSend([&] { return answerAfter(clock, 1ms, 1); });
        clock.advance(1);
        QVERIFY(busy.immediateHide());
        busy.reset();
        QVERIFY(!busy.immediateHide());
        clock.settle();
        // Three more than the 2 above: the send's start, its end, and the reset that dropped the
        // hide request.
        QCOMPARE(changes.count(), 5);
    }

    void completerRunLastsUntilTheReplyIsGiven()
    {
        FakeClock clock;
        BusyController busy(clock);
        // Keeps a copy of the completer alive outside the callback, so the run stays unanswered
        // instead of being abandoned.
        std::optional<Completer<ResultValue<>>> handedOut;
        std::optional<ResultValue<>> answer;
        auto task
            = busyCompleterRun(busy, [&](Completer<ResultValue<>> reply) { handedOut = reply; });
        auto watcher = task.then([&](ResultValue<> result) { answer = result; });
        clock.advance(1000);
        QVERIFY(handedOut);
        QCOMPARE(busy.activeCount(), 1);

        // True means the reply was still open and this call answered it.
        QVERIFY(safeComplete(handedOut, ResultValue<>::fromSuccess(true)));
        clock.settle();
        QCOMPARE(answer, ResultValue<>::fromSuccess(true));
        QCOMPARE(busy.activeCount(), 0);
        QVERIFY(busy.immediateHide());
    }

    void completerRunEndsWhenTheReplyIsDropped()
    {
        FakeClock clock;
        BusyController busy(clock);
        QString failure;
        // The callback lets go of the only completer it was given. The run must then fail, or the
        // busy state would last forever.
        auto task = busyCompleterRun(busy, [](Completer<ResultValue<>>) {});
        auto watcher = task.then([](ResultValue<>) {},
            [&](const std::exception &error) { failure = QString::fromUtf8(error.what()); });
        clock.settle();
        QVERIFY(!failure.isEmpty());
        QCOMPARE(busy.activeCount(), 0);
    }

    void controllerGoneBeforeTheOperationEnds()
    {
        FakeClock clock;
        RunOutcome outcome;
        // Declared outside the block so that the task outlives the controller.
        QCoro::Task<> task;
        {
            BusyController busy(clock);
            // The controller is destroyed at 0 ms and the operation ends at 1,000 ms. The run must
            // still hand on its value, without touching the controller.
            task = watch(busy.runSend([&] { return answerAfter(clock, 1s, 3); }), outcome);
        }
        clock.advance(1000);
        QCOMPARE(outcome.value, 3);
    }

private:
    // Takes the task by value, so the coroutine frame owns it across the wait. The outcome is held
    // by reference and must outlive the run.
    static QCoro::Task<> watch(QCoro::Task<int> task, RunOutcome &outcome)
    {
        try {
            outcome.value = co_await task;
        } catch (const std::exception &error) {
            outcome.error = QString::fromUtf8(error.what());
        }
    }
};

} // namespace orvia::test

using orvia::test::BusyControllerTest;
ORVIA_TEST(BusyControllerTest)
#include "busy_controller_test.moc"
