/*
 * Checks what happens to an exception thrown by a task that was handed to detach() and that nobody
 * awaits: it ends up as a single tagged line in the log. The helper tasks wait on
 * Clock::instance(), so each slot makes a FakeClock before it detaches anything and then advances
 * it to let the task finish. The lines are read from a CapturedLog that exists only for the length
 * of one test run.
 */
#include "captured_log.h"
#include "core/cancellation.h"
#include "core/clock.h"
#include "core/detach.h"
#include "fake_clock.h"
#include "test_registry.h"

#include <QLoggingCategory>
#include <QScopeGuard>
#include <QTest>

#include <stdexcept>

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Progress is taken by reference and counts how often the body got past its wait, so it must
// outlive the detached task.
QCoro::Task<int> failAfter(std::chrono::milliseconds delay, int &progress)
{
    // A zero delay skips the wait, so the exception is thrown during the call that creates the
    // task, before detach() is entered.
    if (delay > 0ms)
        co_await Clock::instance().delay(delay);
    ++progress;
    throw std::runtime_error("device refused");
}

QCoro::Task<int> succeedAfter(std::chrono::milliseconds delay, int &progress)
{
    co_await Clock::instance().delay(delay);
    ++progress;
    co_return 1;
}

// One type serves both cases and only isCancellation() differs, so the log level can't be chosen
// from the type alone.
class CalledOff : public MaybeCancelled
{
public:
    explicit CalledOff(bool cancelled) : m_cancelled(cancelled) { }
    [[nodiscard]] const char *what() const noexcept override { return "request ended"; }
    [[nodiscard]] bool isCancellation() const noexcept override { return m_cancelled; }

private:
    bool m_cancelled;
};

QCoro::Task<> throwCalledOff(bool cancelled)
{
    co_await Clock::instance().delay(1ms);
    throw CalledOff(cancelled);
}

QCoro::Task<> throwForeign()
{
    co_await Clock::instance().delay(1ms);
    // An int is no std::exception and has no what(), so a handler for std::exception alone would
    // miss it.
    throw 42;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class DetachTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each data row, so every run starts with no lines
    // collected.
    void init() { m_log.emplace(); }
    void cleanup() { m_log.reset(); }

    void logsWhatTheTaskThrowsWithItsTag_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addRow("throws before its first wait") << 0;
        QTest::addRow("throws after a wait") << 300;
    }
    void logsWhatTheTaskThrowsWithItsTag()
    {
        QFETCH(int, delayMs);
        FakeClock clock;
        int progress = 0;
        detach(failAfter(std::chrono::milliseconds(delayMs), progress), u"queue.markSeen"_qs);
        clock.advance(delayMs);
        QCOMPARE(progress, 1);
        // Exactly one line: the failure must be neither lost nor logged twice.
        QCOMPARE(m_log->lines().size(), 1);
        QVERIFY2(m_log->lines().first().contains(u"[caught] queue.markSeen | device refused"),
            qPrintable(m_log->lines().first()));
    }

    void finishedTaskLogsNothing()
    {
        FakeClock clock;
        int progress = 0;
        detach(succeedAfter(10ms, progress), u"player.poll"_qs);
        clock.advance(10);
        QCOMPARE(progress, 1);
        QVERIFY(m_log->lines().isEmpty());
    }

    void foreignExceptionIsLoggedToo()
    {
        FakeClock clock;
        detach(throwForeign(), u"runner.foreign"_qs);
        clock.advance(1);
        QCOMPARE(m_log->lines().size(), 1);
        // The check stops after the separator, leaving open which text follows for an exception
        // without a message.
        QVERIFY(m_log->lines().first().contains(u"[caught] runner.foreign | "));
    }

    // A request called off is routine; any other failure of the same kind is still an error.
    void aCancellationIsLoggedAtDebugOnly_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("expected");
        // The rows throw the same text; the flag alone turns the error line with its [caught] mark
        // into a debug line.
        QTest::addRow("cancelled")
            << true << u"[orvia.D] library.page | cancelled: request ended"_qs;
        QTest::addRow("failed") << false << u"[orvia.E] [caught] library.page | request ended"_qs;
    }
    void aCancellationIsLoggedAtDebugOnly()
    {
        QFETCH(bool, cancelled);
        QFETCH(QString, expected);
        // The cancelled row expects a debug line, so the category must let debug output through.
        QLoggingCategory::setFilterRules(u"orvia.debug=true"_s);
        // A failed check returns early from the slot, so a guard resets the filter rules for the
        // tests that follow.
        const auto restore = qScopeGuard([] { QLoggingCategory::setFilterRules({}); });
        FakeClock clock;
        detach(throwCalledOff(cancelled), u"library.page"_qs);
        clock.advance(1);
        QCOMPARE(m_log->lines().size(), 1);
        QVERIFY2(m_log->lines().first().contains(expected), qPrintable(m_log->lines().first()));
    }

private:
    // Optional so that the capture, which sets the logger's sink when made and clears it when
    // destroyed, can be renewed for each run.
    std::optional<CapturedLog> m_log;
};

} // namespace orvia::test

using orvia::test::DetachTest;
ORVIA_TEST(DetachTest)
#include "detach_test.moc"
