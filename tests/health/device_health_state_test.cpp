/*
 * Checks what DeviceHealthState derives from its fields, and the static settled test of
 * DeviceHealthBloc, with no bloc, clock or network running. Three table-driven tests build a state
 * from a row and compare one derived value; the last follows a sleep suppression through copyWith.
 * In the tables a missing wifi overrides the status, and Degraded is a state in between: no error
 * kind, not settled, not unreachable.
 */
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using Status = DeviceHealthStatus;

class DeviceHealthStateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void errorKindFollowsStatus_data()
    {
        QTest::addColumn<Status>("status");
        QTest::addColumn<bool>("wifiOff");
        QTest::addColumn<DeviceErrorKind>("kind");

        QTest::addRow("online") << Status::Online << false << DeviceErrorKind::None;
        QTest::addRow("offline") << Status::Offline << false << DeviceErrorKind::ConnectFail;
        QTest::addRow("sleep") << Status::Sleep << false << DeviceErrorKind::Sleep;
        // Unknown has no error kind, yet isUnreachable() is true for the same state in the table
        // further down. Neither answer can be worked out from the other.
        QTest::addRow("unknown shows nothing yet")
            << Status::Unknown << false << DeviceErrorKind::None;
        QTest::addRow("degraded is not yet a failure")
            << Status::Degraded << false << DeviceErrorKind::None;
        QTest::addRow("no wifi wins over online")
            << Status::Online << true << DeviceErrorKind::Wifi;
        QTest::addRow("no wifi wins over offline")
            << Status::Offline << true << DeviceErrorKind::Wifi;
    }

    void errorKindFollowsStatus()
    {
        QFETCH(Status, status);
        QFETCH(bool, wifiOff);
        QFETCH(DeviceErrorKind, kind);
        // Designated initialisers must follow the order in which the fields are declared, and
        // those left out keep their defaults.
        const DeviceHealthState state{.status = status, .wifiOff = wifiOff};
        QCOMPARE(state.errorKind(), kind);
    }

    // Settled takes both a finished check and a final status: Online, Sleep or Offline.
    // HealthRig::make() loops on the same function, so a change to this rule also changes when the
    // rig takes the first cycle as done.
    void settledOnlyWithAVerdict_data()
    {
        QTest::addColumn<Status>("status");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("wifiOff");
        QTest::addColumn<bool>("settled");

        QTest::addRow("online, checked") << Status::Online << true << false << true;
        QTest::addRow("sleep, checked") << Status::Sleep << true << false << true;
        QTest::addRow("offline, checked") << Status::Offline << true << false << true;
        QTest::addRow("degraded, checked") << Status::Degraded << true << false << false;
        QTest::addRow("unknown, checked") << Status::Unknown << true << false << false;
        QTest::addRow("online, not checked") << Status::Online << false << false << false;
        // Without wifi there is nothing to wait for, so the state is settled with no check made
        // and the status still Unknown.
        QTest::addRow("no wifi, not checked") << Status::Unknown << false << true << true;
    }

    void settledOnlyWithAVerdict()
    {
        QFETCH(Status, status);
        QFETCH(bool, checked);
        QFETCH(bool, wifiOff);
        QFETCH(bool, settled);
        const DeviceHealthState state{.status = status, .wifiOff = wifiOff, .checked = checked};
        QCOMPARE(DeviceHealthBloc::setCheckSettled(state), settled);
    }

    void unreachableWithoutWifiOrAVerdictThatItAnswers_data()
    {
        QTest::addColumn<Status>("status");
        QTest::addColumn<bool>("wifiOff");
        QTest::addColumn<bool>("unreachable");

        QTest::addRow("online") << Status::Online << false << false;
        QTest::addRow("asleep still answers") << Status::Sleep << false << false;
        QTest::addRow("degraded is not yet a failure") << Status::Degraded << false << false;
        QTest::addRow("offline") << Status::Offline << false << true;
        // Until a check has succeeded the streamer counts as unreachable, while a single failure
        // after that (Degraded) does not make it so.
        QTest::addRow("not yet checked") << Status::Unknown << false << true;
        QTest::addRow("no wifi, even online") << Status::Online << true << true;
    }

    void unreachableWithoutWifiOrAVerdictThatItAnswers()
    {
        QFETCH(Status, status);
        QFETCH(bool, wifiOff);
        QFETCH(bool, unreachable);
        const DeviceHealthState state{.status = status, .wifiOff = wifiOff};
        QCOMPARE(state.isUnreachable(), unreachable);
    }

    void clearingTheSuppressionWinsOverANewOne()
    {
        // A fixed UTC time keeps the result independent of the machine's clock and time zone.
        const QDateTime at(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
        const DeviceHealthState suppressed
            = DeviceHealthState{}.copyWith({.suppressSleepUntil = at.addSecs(8)});
        QVERIFY(suppressed.sleepSuppressed(at));
        // The end is exclusive: suppressed from 12:00:00 until 12:00:08, sleep shows again at
        // exactly 12:00:08.
        QVERIFY(!suppressed.sleepSuppressed(at.addSecs(8)));

        // An absent field means "keep" in copyWith, so it cannot also mean "remove"; that takes a
        // flag of its own. With both a new end (12:00:20) and the flag given, the flag wins, and
        // the status passed along is still applied.
        const DeviceHealthState cleared = suppressed.copyWith({.status = Status::Sleep,
            .suppressSleepUntil = at.addSecs(20),
            .clearSuppressSleepUntil = true});
        QVERIFY(!cleared.suppressSleepUntil);
        QCOMPARE(cleared.status, Status::Sleep);
        // Fields not passed keep their value.
        QCOMPARE(suppressed.copyWith({.checked = true}).suppressSleepUntil, at.addSecs(8));
    }
};

ORVIA_TEST(DeviceHealthStateTest)

} // namespace orvia::test

#include "device_health_state_test.moc"
