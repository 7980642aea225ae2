/*
 * Checks that a Completer gives one answer, a value or an error, to all its waiters and refuses a
 * second one. The helper coroutines await an answer and note the result in a Received or a string
 * that the test then reads. Waiters already suspended are resumed from the event loop, so a test
 * completes first, then calls settle(), then looks. Copies of a completer share the answer, and
 * dropping the last unanswered copy fails the waiters.
 */
#include "core/completer.h"
#include "fake_clock.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

#include <stdexcept>

using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Records what an awaited completer gave, so plain test functions can inspect it.
struct Received
{
    // Tells a waiter that is still suspended from one that finished; for a void completer, value
    // and error are empty in both cases.
    bool resumed = false;
    std::optional<int> value;
    QString error;
};

// The completer is taken by value, so the waiting coroutine holds a copy itself and the answer
// can't be abandoned while it waits.
QCoro::Task<> receive(Completer<int> completer, Received &received)
{
    try {
        received.value = co_await completer.future();
    } catch (const std::exception &error) {
        received.error = QString::fromUtf8(error.what());
    }
    received.resumed = true;
}

QCoro::Task<> receiveVoid(Completer<> completer, Received &received)
{
    try {
        co_await completer.future();
    } catch (const std::exception &error) {
        received.error = QString::fromUtf8(error.what());
    }
    received.resumed = true;
}

// Awaits only the answer, holding no copy of the completer.
template<typename T>
QCoro::Task<> receiveTask(QCoro::Task<T> answer, Received &received)
{
    try {
        // Awaiting a void task yields nothing to assign, so the other branch must be discarded at
        // compile time.
        if constexpr (std::is_void_v<T>)
            co_await answer;
        else
            received.value = co_await answer;
    } catch (const std::exception &error) {
        received.error = QString::fromUtf8(error.what());
    }
    received.resumed = true;
}

// There is no catch here: an error would stay in the returned task and leave the string empty. Use
// it for values only.
QCoro::Task<> receiveText(Completer<QString> completer, QString &received)
{
    received = co_await completer.future();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class CompleterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyWaiterGetsTheValueFromTheEventLoop()
    {
        FakeClock clock;
        Completer<int> completer;
        Received first;
        Received second;
        auto firstTask = receive(completer, first);
        auto secondTask = receive(completer, second);
        QVERIFY(!completer.isCompleted());

        completer.complete(7);
        QVERIFY(completer.isCompleted());
        // Not inside complete(): the completing code finishes its own step first.
        QVERIFY(!first.resumed);
        clock.settle();
        QCOMPARE(first.value, std::optional<int>(7));
        QCOMPARE(second.value, std::optional<int>(7));

        Received late;
        auto lateTask = receive(completer, late);
        // There is no settle() in between: awaiting a completer that already has its answer
        // doesn't wait for the event loop.
        QCOMPARE(late.value, std::optional<int>(7));
    }

    // A value that moves (unlike an int) must still reach every waiter whole.
    void everyWaiterGetsItsOwnCopy()
    {
        FakeClock clock;
        // Moving a QString out leaves its source without the text, so if the first waiter took the
        // shared value, the second would get an empty string.
        Completer<QString> completer;
        QString first;
        QString second;
        auto firstTask = receiveText(completer, first);
        auto secondTask = receiveText(completer, second);
        completer.complete(QStringLiteral("Kind of Blue"));
        clock.settle();
        QCOMPARE(first, QStringLiteral("Kind of Blue"));
        QCOMPARE(second, QStringLiteral("Kind of Blue"));
    }

    void errorReachesEveryWaiter()
    {
        FakeClock clock;
        Completer<int> completer;
        Received received;
        auto task = receive(completer, received);
        completer.completeError(std::make_exception_ptr(std::runtime_error("refused")));
        clock.settle();
        QVERIFY(received.resumed);
        // A failed waiter keeps no value, so only the error tells what happened.
        QCOMPARE(received.value, std::nullopt);
        QCOMPARE(received.error, QStringLiteral("refused"));
    }

    void secondCompletion_data()
    {
        QTest::addColumn<bool>("firstIsError");
        QTest::addRow("after a value") << false;
        QTest::addRow("after an error") << true;
    }
    void secondCompletion()
    {
        QFETCH(bool, firstIsError);
        FakeClock clock;
        Completer<int> completer;
        Received received;
        auto task = receive(completer, received);
        if (firstIsError)
            completer.completeError(std::make_exception_ptr(std::runtime_error("first")));
        else
            completer.complete(1);

        // After an answer, safeComplete() reports false, while complete() and completeError()
        // throw. The first answer stands either way.
        QVERIFY(!completer.safeComplete(2));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, completer.complete(3));
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
            completer.completeError(std::make_exception_ptr(std::runtime_error("second"))));
        clock.settle();
        // What arrives is 1 or "first"; the later 2, 3 and "second" leave no trace.
        QCOMPARE(received.value, firstIsError ? std::nullopt : std::optional<int>(1));
        QCOMPARE(received.error, firstIsError ? QStringLiteral("first") : QString());
    }

    void copiesShareOneAnswer()
    {
        FakeClock clock;
        Completer<int> completer;
        const Completer<int> copy = completer;
        // Equality means sharing the same answer. The fresh completer in the next check is just as
        // unanswered, yet not equal.
        QVERIFY(copy == completer);
        QVERIFY(!(Completer<int>() == completer));
        Received received;
        auto task = receive(completer, received);
        // Answering through a const copy works, as const covers the handle and not the shared
        // answer.
        QVERIFY(copy.safeComplete(5));
        QVERIFY(completer.isCompleted());
        clock.settle();
        QCOMPARE(received.value, std::optional<int>(5));
    }

    void voidCompleter()
    {
        FakeClock clock;
        Completer<> completer;
        Received received;
        auto task = receiveVoid(completer, received);
        clock.settle();
        // The event loop has run, but without an answer the waiter must stay suspended.
        QVERIFY(!received.resumed);
        QVERIFY(completer.safeComplete());
        QVERIFY(!completer.safeComplete());
        clock.settle();
        QVERIFY(received.resumed);
        QVERIFY(received.error.isEmpty());
    }

    void droppedUnansweredCompleterFailsItsWaiters()
    {
        FakeClock clock;
        Received received;
        Received receivedVoid;
        // Both tasks are declared outside the block so that they outlive the completers they wait
        // for.
        QCoro::Task<> task;
        QCoro::Task<> voidTask;
        {
            Completer<int> completer;
            Completer<> voidCompleter;
            // Only the future is passed on. With receive(), the coroutine's own copy would keep
            // the completer alive and the waiter would never fail.
            task = receiveTask(completer.future(), received);
            voidTask = receiveTask(voidCompleter.future(), receivedVoid);
            const Completer<int> copy = completer;
        }
        // The failure isn't delivered while the completer is being destroyed; like an answer, it
        // waits for the event loop.
        QVERIFY(!received.resumed);
        clock.settle();
        QVERIFY(received.resumed);
        QCOMPARE(received.error, QString::fromUtf8(AbandonedCompleterError().what()));
        QVERIFY(receivedVoid.resumed);
        QCOMPARE(receivedVoid.error, received.error);
    }

    void optionalReplyIsCompletedOnlyWhenPresent()
    {
        const std::optional<Completer<int>> none;
        // An absent reply gives the same false as one already answered, so callers need no check
        // of their own.
        QVERIFY(!safeComplete(none, 1));

        const std::optional<Completer<int>> reply = Completer<int>();
        QVERIFY(safeComplete(reply, 1));
        QVERIFY(!safeComplete(reply, 2));

        // The same rules for a completer without a value: first call true, second false, absent
        // false.
        const std::optional<Completer<>> voidReply = Completer<>();
        QVERIFY(safeComplete(voidReply));
        QVERIFY(!safeComplete(voidReply));
        QVERIFY(!safeComplete(std::optional<Completer<>>()));
    }
};

} // namespace orvia::test

using orvia::test::CompleterTest;
ORVIA_TEST(CompleterTest)
#include "completer_test.moc"
