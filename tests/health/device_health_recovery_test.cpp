#include "core/clock.h"
#include "health_rig.h"
#include "orvia_one/app_state/events/app_events.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace health_rig;
using Status = DeviceHealthStatus;

namespace health_recovery_test {

// Where the streamer turns up after it left its saved address.
inline const QString MovedLanIp = u"192.168.7.31"_s;

DiscoveredDevice foundAt(const QString &ip, bool https = true)
{
    return DiscoveredDevice{.ip = ip,
        .name = u"Living Room"_s,
        .deviceType = u"TK720"_s,
        .deviceVersion = u"3.2.1"_s,
        .deviceID = u"AA:BB:CC:00:11:22"_s,
        .isHttps = https,
        .apiVersion = 9};
}

} // namespace health_recovery_test

using namespace health_recovery_test;

class DeviceHealthRecoveryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void vanishedStreamerThatComesBackIsOnlineAgain()
    {
        HealthRig rig;
        QVERIFY(rig.started);
        rig.make();
        const QHostAddress address = rig.fake.address();

        rig.fake.stop();
        rig.tickLettingTimePass();
        QCOMPARE(rig.bloc->state().status, Status::Offline);
        QVERIFY(rig.reconnects.isEmpty());

        // Past the 3 s spacing of the lookups by device id.
        rig.clock.advance(3'000);
        QVERIFY(rig.fake.start(address));
        rig.tickLettingTimePass();
        QCOMPARE(rig.bloc->state().status, Status::Online);
        QCOMPARE(rig.statuses, (QList<Status>{Status::Offline, Status::Online}));
        QVERIFY(rig.reconnects.isEmpty());
        QCOMPARE(rig.connection.ip, std::optional(StreamerLanIp));
    }

    // The saved address is silent and discovery finds the streamer's id elsewhere: the app
    // follows only a streamer that proves at the new address, over the streamer CA's TLS, that
    // it has the same device id; one without https is followed but gets no account secret.
    void movedStreamerIsFollowedOnlyWhenItsIdIsConfirmed_data()
    {
        QTest::addColumn<QString>("answering");
        QTest::addColumn<bool>("followed");
        QTest::addColumn<bool>("https");
        QTest::addColumn<int>("subnet");

        QTest::addRow("same id over trusted TLS: followed") << u"same"_s << true << true << 1;
        QTest::addRow("another id: not followed") << u"other id"_s << false << true << 2;
        QTest::addRow("certificate of another CA: not followed, no plain http")
            << u"untrusted"_s << false << true << 3;
        QTest::addRow("no https: followed, secrets held") << u"plain"_s << true << false << 4;
    }

    void movedStreamerIsFollowedOnlyWhenItsIdIsConfirmed()
    {
        QFETCH(QString, answering);
        QFETCH(bool, followed);
        QFETCH(bool, https);
        QFETCH(int, subnet);

        HealthRig rig;
        QVERIFY(rig.started);
        FakeStreamer moved(FakeStreamer::Options{.controlTls = answering != u"plain"_s});
        QVERIFY(moved.start(QHostAddress(u"127.35.%1.1"_s.arg(subnet))));
        HealthRig::answerNameProbe(moved);
        if (answering == u"other id"_s)
            moved.state().deviceId = u"DD:EE:FF:00:11:22"_s;
        if (answering != u"untrusted"_s && !moved.caCertificate().isNull())
            rig.trusted.append(moved.caCertificate());
        rig.requester->routes.insert(MovedLanIp, moved.host());
        rig.followReconnects = true;
        rig.make();
        QList<DeviceReconnectedEvent> notices;
        const EventSubscription heard = rig.events.subscribe<DeviceReconnectedEvent>(
            rig.bloc.get(), [&notices](const DeviceReconnectedEvent &e) { notices.append(e); });

        rig.fake.stop();
        rig.foundById = foundAt(MovedLanIp, https);
        rig.tickLettingTimePass();
        HealthRig::waitReal(20);
        rig.clock.settle();

        QCOMPARE(rig.nameProbes, 1);
        if (followed) {
            QCOMPARE(rig.reconnects.size(), 1);
            QCOMPARE(rig.reconnects.first().first, MovedLanIp);
            QCOMPARE(rig.reconnects.first().second, std::optional(https));
            QCOMPARE(rig.bloc->state().status, Status::Online);
            QCOMPARE(notices.size(), 1);
            QCOMPARE(notices.first().label, u"Living Room"_s);
            QCOMPARE(notices.first().address, std::optional(MovedLanIp));
        } else {
            QVERIFY(rig.reconnects.isEmpty());
            QCOMPARE(rig.bloc->state().status, Status::Offline);
            QVERIFY(notices.isEmpty());
        }
        QCOMPARE(rig.secretsHold.isHeld(u"AABBCC001122"_s), followed && !https);
    }

    // A streamer saved in access-point mode (no address of its own) is looked up by its id;
    // the app moves to the address found only after whoever answers there proved to have that
    // id, as with every other move.
    void softApStreamerFoundElsewhereIsFollowedOnlyWhenItsIdIsConfirmed_data()
    {
        QTest::addColumn<bool>("sameId");
        QTest::addColumn<int>("subnet");

        QTest::addRow("same id: followed") << true << 6;
        QTest::addRow("another id: not followed") << false << 7;
    }

    void softApStreamerFoundElsewhereIsFollowedOnlyWhenItsIdIsConfirmed()
    {
        QFETCH(bool, sameId);
        QFETCH(int, subnet);

        HealthRig rig;
        QVERIFY(rig.started);
        FakeStreamer found;
        QVERIFY(found.start(QHostAddress(u"127.35.%1.1"_s.arg(subnet))));
        HealthRig::answerNameProbe(found);
        if (!sameId)
            found.state().deviceId = u"DD:EE:FF:00:11:22"_s;
        rig.trusted.append(found.caCertificate());
        rig.requester->routes.insert(MovedLanIp, found.host());
        rig.followReconnects = true;
        rig.connection = HealthRig::streamer(9).copyWith({.ip = u"0.0.0.0"_s});
        rig.foundById = foundAt(MovedLanIp);
        rig.make();
        rig.nameProbes = 0;
        rig.reconnects.clear();
        rig.connection = HealthRig::streamer(9).copyWith({.ip = u"0.0.0.0"_s});

        // A start of the monitor, as the retry for a streamer in access-point mode makes.
        const DeviceHealthReply started;
        rig.bloc->add(
            DeviceHealthStartEvent{.completer = started, .fast = true, .skipLocationGate = true});
        for (int turn = 0; turn < 250 && !started.isCompleted(); ++turn) {
            rig.clock.settle();
            HealthRig::waitReal(20);
        }
        QVERIFY(started.isCompleted());

        QCOMPARE(rig.nameProbes, 1);
        if (sameId) {
            QCOMPARE(rig.reconnects.size(), 1);
            QCOMPARE(rig.reconnects.first().first, MovedLanIp);
            QCOMPARE(rig.connection.ip, std::optional(MovedLanIp));
        } else {
            QVERIFY(rig.reconnects.isEmpty());
            QCOMPARE(rig.connection.ip, std::optional(u"0.0.0.0"_s));
        }
    }

    // A lookup by device id that comes back after the poll was stopped (the app went to the
    // background) reconnects nothing, though the streamer is there.
    void lookupThatOutlivesAStopReconnectsNothing()
    {
        HealthRig rig;
        QVERIFY(rig.started);
        FakeStreamer moved;
        QVERIFY(moved.start(QHostAddress(u"127.35.5.1"_s)));
        HealthRig::answerNameProbe(moved);
        rig.trusted.append(moved.caCertificate());
        rig.requester->routes.insert(MovedLanIp, moved.host());
        rig.make();
        rig.fake.stop();
        rig.foundById = foundAt(MovedLanIp);

        // Stop as soon as the poll is on to the new address.
        rig.requester->onCall = [&rig] {
            if (rig.requester->calls.last().base.contains(MovedLanIp))
                rig.bloc->add(DeviceHealthStopEvent{});
        };
        rig.tickLettingTimePass();
        rig.requester->onCall = {};
        HealthRig::waitReal(20);
        rig.clock.settle();
        QVERIFY(rig.reconnects.isEmpty());
        QCOMPARE(rig.nameProbes, 0);
    }

    // This computer moves to another network whose saved streamer is another device that
    // answers: the screens are covered, the switch goes to that device after its identity was
    // confirmed, and the cover ends with the reconnect notice and a device change.
    void networkChangeSwitchesToTheStreamerSavedThere()
    {
        TempPreferences prefs;
        DeviceLocationHistoryStore history(*prefs, Clock::instance());
        HealthRig rig;
        QVERIFY(rig.started);
        FakeStreamer office;
        QVERIFY(office.start(QHostAddress(u"127.35.6.1"_s)));
        HealthRig::answerNameProbe(office);
        office.state().deviceId = u"0F:0F:0F:00:00:01"_s;
        office.state().deviceName = u"Office"_s;
        rig.trusted.append(office.caCertificate());
        const QString officeIp = u"192.168.8.40"_s;
        rig.requester->routes.insert(officeIp, office.host());

        const DeviceConnection officeStreamer{.ip = officeIp,
            .orviaToken = u"tok-2"_s,
            .name = u"Office"_s,
            .deviceId = u"0F0F0F000001"_s,
            .useHttps = true,
            .apiVersion = 9};
        QCoro::Task<> recording = history.recordConnection(OtherSubnetPhoneIp, officeStreamer);
        QVERIFY(prefs.flush());
        QCoro::waitFor(std::move(recording));
        rig.locationHistory = &history;
        rig.make();

        QList<DeviceReconnectedEvent> notices;
        QList<DeviceChangedEvent> changes;
        const EventSubscription heard = rig.events.subscribe<DeviceReconnectedEvent>(
            rig.bloc.get(), [&notices](const DeviceReconnectedEvent &e) { notices.append(e); });
        const EventSubscription changed = rig.events.subscribe<DeviceChangedEvent>(
            rig.bloc.get(), [&changes](const DeviceChangedEvent &e) { changes.append(e); });
        QSignalSpy states(rig.bloc.get(), &DeviceHealthBloc::stateChanged);
        bool covered = false;
        QObject::connect(rig.bloc.get(), &DeviceHealthBloc::stateChanged, rig.bloc.get(),
            [&] { covered = covered || rig.bloc->state().locationChecking; });

        rig.phoneIp = OtherSubnetPhoneIp;
        rig.connectivity.notifyChanged();
        for (int turn = 0;
             turn < 100 && !(rig.switches.size() == 1 && !rig.bloc->isLocationReconnecting());
             ++turn) {
            rig.clock.settle();
            HealthRig::waitReal(20);
        }

        QVERIFY(covered);
        QCOMPARE(rig.switches.size(), 1);
        QCOMPARE(rig.switches.first().ip, std::optional(officeIp));
        QCOMPARE(rig.switches.first().useHttps, std::optional(true));
        QVERIFY(!rig.bloc->isLocationReconnecting());
        QVERIFY(!rig.bloc->state().locationChecking);
        QCOMPARE(rig.bloc->state().status, Status::Online);
        QCOMPARE(rig.bloc->state().connectIp, OtherSubnetPhoneIp);
        rig.clock.settle();
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().label, u"Office"_s);
        QVERIFY(notices.first().confirmedOnline);
        QVERIFY(!changes.isEmpty());
        QVERIFY(!changes.last().sameDevice);
        QVERIFY(!rig.secretsHold.isHeld(u"0F0F0F000001"_s));
    }

    // The same, but the device answering at the saved address is not the saved one: no switch,
    // and with the current streamer silent this network is marked as failed.
    void networkChangeDoesNotSwitchToAStrangerAtTheSavedAddress()
    {
        TempPreferences prefs;
        DeviceLocationHistoryStore history(*prefs, Clock::instance());
        HealthRig rig;
        QVERIFY(rig.started);
        FakeStreamer stranger;
        QVERIFY(stranger.start(QHostAddress(u"127.35.7.1"_s)));
        HealthRig::answerNameProbe(stranger);
        stranger.state().deviceId = u"12:34:56:78:9A:BC"_s;
        rig.trusted.append(stranger.caCertificate());
        const QString officeIp = u"192.168.8.40"_s;
        rig.requester->routes.insert(officeIp, stranger.host());

        QCoro::Task<> recording = history.recordConnection(OtherSubnetPhoneIp,
            DeviceConnection{.ip = officeIp,
                .name = u"Office"_s,
                .deviceId = u"0F0F0F000001"_s,
                .useHttps = true,
                .apiVersion = 9});
        QVERIFY(prefs.flush());
        QCoro::waitFor(std::move(recording));
        rig.locationHistory = &history;
        rig.make();
        rig.fake.stop();

        rig.phoneIp = OtherSubnetPhoneIp;
        rig.connectivity.notifyChanged();
        for (int turn = 0; turn < 100 && !rig.bloc->locationGateFailedForPhoneLan(); ++turn) {
            rig.clock.settle();
            HealthRig::waitReal(20);
            if (turn % 10 == 9)
                rig.clock.advance(1'000);
        }
        QVERIFY(rig.switches.isEmpty());
        QVERIFY(rig.bloc->locationGateFailedForPhoneLan());
        QCOMPARE(rig.bloc->state().status, Status::Offline);
        QVERIFY(!rig.bloc->state().locationChecking);
    }
};

} // namespace orvia::test

using orvia::test::DeviceHealthRecoveryTest;
ORVIA_TEST(DeviceHealthRecoveryTest)
#include "device_health_recovery_test.moc"
