/*
 * Checks decideDeviceHealth, which turns one poll's answer and the state before it into a status,
 * a failure count, a change to the sleep suppression and whether to send a wake. Each row gives an
 * input and these four results, and one test body compares them. The rows go from a streamer that
 * answers awake, through one that answers asleep, to one that is silent, and end with silence
 * while the saved streamer is being looked for.
 */
#include "orvia_one/app_state/health/device_health_verdict.h"
#include "test_registry.h"

#include <QTest>

// Lets a QTest column hold the input struct. The macro specialises a Qt template, so it has to
// stand at global scope, outside the orvia namespaces.
Q_DECLARE_METATYPE(orvia::DeviceHealthVerdictInput)

namespace orvia::test {

using Status = DeviceHealthStatus;
using Suppression = DeviceHealthVerdict::Suppression;

namespace device_health_verdict_test {

constexpr DeviceHealthAnswer Awake{.online = true, .sleep = false};
// A sleeping streamer still answers, so online stays true; only Silent stands for a failed check.
constexpr DeviceHealthAnswer Asleep{.online = true, .sleep = true};
constexpr DeviceHealthAnswer Silent{.online = false, .sleep = false};

// A poll that may wake the streamer, with auto-wake on and the streamer's address known.
DeviceHealthVerdictInput wakingPoll(DeviceHealthVerdictInput input)
{
    input.wake = true;
    input.autoWake = true;
    input.canSendWake = true;
    return input;
}

} // namespace device_health_verdict_test

class DeviceHealthVerdictTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fields a row leaves out keep the struct's defaults, so each row names just what matters to
    // its case.
    void decidesFromThePollsAnswer_data()
    {
        namespace t = device_health_verdict_test;
        QTest::addColumn<DeviceHealthVerdictInput>("input");
        QTest::addColumn<Status>("status");
        QTest::addColumn<int>("failureCount");
        QTest::addColumn<Suppression>("suppression");
        QTest::addColumn<bool>("sendWake");

        // Any answer resets the count: the one earlier failure drops to 0, and the next silence
        // starts again at Degraded.
        QTest::addRow("awake: online, earlier failures forgotten")
            << DeviceHealthVerdictInput{.answer = t::Awake,
                   .current = Status::Degraded,
                   .failureCount = 1}
            << Status::Online << 0 << Suppression::Clear << false;
        QTest::addRow("asleep: sleep") << DeviceHealthVerdictInput{.answer = t::Asleep}
                                       << Status::Sleep << 0 << Suppression::Clear << false;
        // The status reads Online although the streamer said it sleeps, and HoldAfterWake starts
        // the time during which later sleep answers are passed over.
        QTest::addRow("asleep, waking poll: online for the hold, wake sent")
            << t::wakingPoll({.answer = t::Asleep}) << Status::Online << 0
            << Suppression::HoldAfterWake << true;
        // This row and the next two each leave out one of the three conditions that wakingPoll
        // sets. Any one missing gives plain Sleep with no wake sent.
        QTest::addRow("asleep, auto-wake off: sleep")
            << DeviceHealthVerdictInput{.answer = t::Asleep, .wake = true, .canSendWake = true}
            << Status::Sleep << 0 << Suppression::Clear << false;
        QTest::addRow("asleep, no address to wake: sleep")
            << DeviceHealthVerdictInput{.answer = t::Asleep, .wake = true, .autoWake = true}
            << Status::Sleep << 0 << Suppression::Clear << false;
        QTest::addRow("asleep, not a waking poll: sleep")
            << DeviceHealthVerdictInput{.answer = t::Asleep, .autoWake = true, .canSendWake = true}
            << Status::Sleep << 0 << Suppression::Clear << false;
        // Keep leaves the running hold as it is; Clear would end it at the first sleep answer,
        // while the streamer may still be waking.
        QTest::addRow("asleep within a wake's hold: online")
            << DeviceHealthVerdictInput{.answer = t::Asleep, .sleepSuppressed = true}
            << Status::Online << 0 << Suppression::Keep << false;
        // By count this would be Offline (1 earlier + 2 now = 3), but the hold comes first and
        // even resets the count to 0.
        QTest::addRow("silent within a wake's hold: online")
            << DeviceHealthVerdictInput{.answer = t::Silent,
                   .sleepSuppressed = true,
                   .failedChecks = 2,
                   .failureCount = 1}
            << Status::Online << 0 << Suppression::Keep << false;
        // The new count is the earlier one plus this poll's failed checks. A total of 1 is
        // Degraded and 2 is Offline: here 0 + 1 = 1, in the next row 1 + 1 = 2.
        QTest::addRow("first failure: degraded") << DeviceHealthVerdictInput{.answer = t::Silent,
            .current = Status::Online,
            .failedChecks = 1} << Status::Degraded
                                                 << 1 << Suppression::Keep << false;
        QTest::addRow("second failure: offline") << DeviceHealthVerdictInput{.answer = t::Silent,
            .current = Status::Degraded,
            .failedChecks = 1,
            .failureCount = 1} << Status::Offline << 2
                                                 << Suppression::Keep << false;
        // Failures within one poll add up as well: 0 + 2 = 2 goes straight from Online to Offline,
        // with no Degraded between.
        QTest::addRow("two failed checks in one poll: offline")
            << DeviceHealthVerdictInput{.answer = t::Silent,
                   .current = Status::Online,
                   .failedChecks = 2}
            << Status::Offline << 2 << Suppression::Keep << false;
        // A silent poll that reports no failed check is counted as one, so silence cannot leave
        // the count at 0.
        QTest::addRow("a failure counts once at least")
            << DeviceHealthVerdictInput{.answer = t::Silent,
                   .current = Status::Online,
                   .failedChecks = 0}
            << Status::Degraded << 1 << Suppression::Keep << false;
        // The sum is only 0 + 1 = 1, which would be Degraded. An Offline status does not soften on
        // a further failure, and the count is raised to 2 to match it.
        QTest::addRow("already offline: stays offline")
            << DeviceHealthVerdictInput{.answer = t::Silent,
                   .current = Status::Offline,
                   .failedChecks = 1}
            << Status::Offline << 2 << Suppression::Keep << false;
        // One failed check would give Degraded; immediateFail lifts the count to 2, so count and
        // status agree for the next poll.
        QTest::addRow("immediate failure: offline at once")
            << DeviceHealthVerdictInput{.answer = t::Silent,
                   .current = Status::Online,
                   .immediateFail = true,
                   .failedChecks = 1}
            << Status::Offline << 2 << Suppression::Keep << false;
        // The sleep overlay beats immediateFail. The count stays at 1, neither raised to 2 nor
        // increased by this poll's failure.
        QTest::addRow("immediate failure, asleep a moment ago: sleep, count kept")
            << DeviceHealthVerdictInput{.answer = t::Silent,
                   .current = Status::Online,
                   .preferSleepOverlay = true,
                   .immediateFail = true,
                   .failedChecks = 1,
                   .failureCount = 1}
            << Status::Sleep << 1 << Suppression::Keep << false;
        // While the streamer is being located, silence is not held against it: 1 + 2 would be
        // Offline, but the result is Degraded with the count back at 0.
        QTest::addRow("silent while the saved streamer is looked for: degraded")
            << DeviceHealthVerdictInput{.answer = t::Silent,
                   .current = Status::Online,
                   .checked = true,
                   .locating = true,
                   .failedChecks = 2,
                   .failureCount = 1}
            << Status::Degraded << 0 << Suppression::Keep << false;
        // The exception is an Offline that a checked cycle has confirmed. It stays, and the count
        // stays at 2 instead of growing to 3.
        QTest::addRow("silent while looked for, offline confirmed: stays offline")
            << DeviceHealthVerdictInput{.answer = t::Silent,
                   .current = Status::Offline,
                   .checked = true,
                   .locating = true,
                   .failedChecks = 1,
                   .failureCount = 2}
            << Status::Offline << 2 << Suppression::Keep << false;
        // The same input without checked: this Offline is not a confirmed verdict, so it gives way
        // to Degraded and the count is cleared.
        QTest::addRow("silent while looked for, offline of no checked cycle: degraded")
            << DeviceHealthVerdictInput{.answer = t::Silent,
                   .current = Status::Offline,
                   .locating = true,
                   .failedChecks = 1,
                   .failureCount = 2}
            << Status::Degraded << 0 << Suppression::Keep << false;
        // The overlay wins over Degraded here too, but the count goes to 0, unlike the immediate
        // failure above, which kept its 1.
        QTest::addRow("silent while looked for, asleep a moment ago: sleep")
            << DeviceHealthVerdictInput{.answer = t::Silent,
                   .current = Status::Online,
                   .locating = true,
                   .preferSleepOverlay = true,
                   .failedChecks = 1,
                   .failureCount = 1}
            << Status::Sleep << 0 << Suppression::Keep << false;
    }

    void decidesFromThePollsAnswer()
    {
        QFETCH(DeviceHealthVerdictInput, input);
        QFETCH(Status, status);
        QFETCH(int, failureCount);
        QFETCH(Suppression, suppression);
        QFETCH(bool, sendWake);

        // The results are compared one by one, so a failing row names the field that differs.
        const DeviceHealthVerdict verdict = decideDeviceHealth(input);
        QCOMPARE(verdict.status, status);
        QCOMPARE(verdict.failureCount, failureCount);
        QCOMPARE(verdict.suppression, suppression);
        QCOMPARE(verdict.sendWake, sendWake);
    }
};

ORVIA_TEST(DeviceHealthVerdictTest)

} // namespace orvia::test

#include "device_health_verdict_test.moc"
