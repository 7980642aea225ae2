/*
 * Runs a CdBloc against a fake streamer and checks two sides of it: the CdState it holds and the
 * requests that reached the streamer. A fresh CdRig in each test keeps request counts and drive
 * settings from carrying over. Calls on the bloc return tasks that the rig runs to their end,
 * while events go over the rig's bus and must be delivered before their effect is checked. Most
 * tests fetch first, because play, eject and position changes work on a disc that has been read.
 */
#include "core/event_controller.h"
#include "dio_services_rig.h"
#include "fakes/fake_streamer_cd.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/cd/bloc/cd_bloc.h"
#include "repositories/process_streamer_rig.h"
#include "services/streamer/orvia_cd_dio_service.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using streamer_test_support::run;

namespace {
namespace ORVIA_UNIT {

// A CdBloc over the fake streamer's drive; `connected` false makes it see no streamer.
struct CdRig
{
    // The base is asked for through a callback that reads `connected` at each call, so a test can
    // cut the streamer off after the bloc has been built.
    CdRig()
        : bloc(
            {.drive = CdDrive(appDioServices().orviaCd), .events = events, .controlBase = [this] {
                 return connected ? streamer.connection().controlApiBase() : std::nullopt;
             }})
    { }

    [[nodiscard]] FakeCdDrive &drive() { return streamer.fake.cd(); }
    // Counts what really arrived at the fake, so a call the bloc turned down by itself leaves the
    // number as it was.
    [[nodiscard]] int requestsTo(const char *path) const
    {
        return int(streamer.fake.requestsTo(QString::fromLatin1(path)).size());
    }
    // False both for a task that ended without a value and for a result whose data is not true. It
    // tells how the call went, not what status the state has.
    [[nodiscard]] bool succeeded(QCoro::Task<ResultValue<bool>> reply)
    {
        const auto outcome = run(std::move(reply));
        return outcome.value && outcome.value->data == true;
    }
    // Lets the bus deliver what was published.
    void deliver() { QCoreApplication::processEvents(); }

    // Declaration order matters: the bloc is built from the streamer and the bus, so they come
    // before it and are destroyed after it.
    ProcessStreamerRig streamer;
    EventController events;
    bool connected = true;
    CdBloc bloc;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class CdBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Positions count from 0, so 1 is the second of the three tracks. The last track's 3'723'500
    // ms is 1 h 2 min 3.5 s, which shows that half seconds are kept.
    void fetchReadsTheDisc()
    {
        CdRig rig;
        QVERIFY(rig.streamer.started);
        QVERIFY(rig.bloc.isInitialLoading());
        rig.drive().playPosition = 1;
        QVERIFY(rig.succeeded(rig.bloc.fetch(false)));
        const CdState &state = rig.bloc.state();
        QCOMPARE(state.status, CdState::Status::Loaded);
        QCOMPARE(state.title, std::optional(u"Blue Train"_s));
        QCOMPARE(state.recordingLabel, std::optional(u"44.1kHz 16bit"_s));
        QCOMPARE(state.tracks.size(), 3);
        QCOMPARE(state.tracks.at(2).runningTimeMs, qint64(3'723'500));
        QCOMPARE(state.playPosition, std::optional(1));
        QCOMPARE(rig.bloc.playPosition(), 1);
    }

    void fetchWithoutStreamerDisconnects()
    {
        CdRig rig;
        QVERIFY(rig.streamer.started);
        QVERIFY(rig.succeeded(rig.bloc.fetch(false)));
        rig.connected = false;
        QVERIFY(!rig.succeeded(rig.bloc.fetch(false)));
        // Compared with a state that has nothing but its status set: title, tracks and position
        // must all be gone.
        QCOMPARE(rig.bloc.state(), (CdState{.status = CdState::Status::Disconnected}));
        // The one request is from the first fetch; without a base the second ends before it asks
        // the streamer.
        QCOMPARE(rig.requestsTo("/cd.list.get"), 1);
    }

    // A failed read keeps the disc; an unreadable answer is an error too, but the request
    // itself went through.
    void failedReadsKeepTheDisc()
    {
        CdRig rig;
        QVERIFY(rig.streamer.started);
        QVERIFY(rig.succeeded(rig.bloc.fetch(false)));
        // Routing the path again replaces the fake's normal answer, here after a good read so that
        // there is a disc to keep.
        rig.streamer.fake.route(
            streamer_port::Control, "POST", u"/cd.list.get"_s, TestHttpServer::reply(500));
        QVERIFY(!rig.succeeded(rig.bloc.fetch(true)));
        QCOMPARE(rig.bloc.state().status, CdState::Status::Error);
        QCOMPARE(rig.bloc.state().tracks.size(), 3);
        QVERIFY(!rig.bloc.state().refreshing);

        rig.streamer.fake.route(streamer_port::Control, "POST", u"/cd.list.get"_s,
            TestHttpServer::reply(200, "not json"_ba, "text/plain"_ba));
        // The spy starts after the failed read, so it counts this refresh alone: one change as it
        // begins and one as it ends in the error.
        QSignalSpy changes(&rig.bloc, &CdBloc::stateChanged);
        // A QCoro task runs from the call to its first wait, so the refreshing flag can be checked
        // before the answer is taken in.
        QCoro::Task<ResultValue<bool>> refreshing = rig.bloc.fetch(true);
        QVERIFY(rig.bloc.isRefreshing());
        QVERIFY(rig.succeeded(std::move(refreshing)));
        QCOMPARE(rig.bloc.state().status, CdState::Status::Error);
        QVERIFY(!rig.bloc.isRefreshing());
        QCOMPARE(changes.count(), 2);
    }

    // Rows count from 0 in the bloc and from 1 on the wire: play(2) sends position 3, and the
    // state then holds 2.
    void playSendsTheTrackNumber()
    {
        CdRig rig;
        QVERIFY(rig.streamer.started);
        QVERIFY(rig.succeeded(rig.bloc.fetch(false)));
        QVERIFY(rig.succeeded(rig.bloc.play(2)));
        QCOMPARE(rig.streamer.bodiesTo(u"/cd.play"_s), QStringList{u"{\"position\":3}"_s});
        QCOMPARE(rig.bloc.state().playPosition, std::optional(2));

        // With three tracks the rows are 0 to 2, so 3 is the first one past the end. Neither this
        // call, nor -1, nor the play without a streamer may add to the single /cd.play request.
        QVERIFY(!rig.succeeded(rig.bloc.play(3)));
        QVERIFY(!rig.succeeded(rig.bloc.play(-1)));
        rig.connected = false;
        QVERIFY(!rig.succeeded(rig.bloc.play(0)));
        QCOMPARE(rig.requestsTo("/cd.play"), 1);
        QCOMPARE(rig.bloc.state().playPosition, std::optional(2));
    }

    void failedPlayChangesNothing()
    {
        CdRig rig;
        QVERIFY(rig.streamer.started);
        QVERIFY(rig.succeeded(rig.bloc.fetch(false)));
        rig.streamer.fake.route(
            streamer_port::Control, "POST", u"/cd.play"_s, TestHttpServer::reply(500));
        // A full copy, so that a change to any compared field shows, not just one to the position.
        const CdState before = rig.bloc.state();
        QVERIFY(!rig.succeeded(rig.bloc.play(0)));
        QCOMPARE(rig.bloc.state(), before);
    }

    // The disc goes before the streamer answers, and stays gone when the eject fails.
    void ejectClearsTheDiscAtOnce_data()
    {
        QTest::addColumn<int>("status");
        QTest::addRow("ejected") << 200;
        QTest::addRow("eject failed") << 500;
    }
    void ejectClearsTheDiscAtOnce()
    {
        QFETCH(int, status);
        CdRig rig;
        QVERIFY(rig.streamer.started);
        QVERIFY(rig.succeeded(rig.bloc.fetch(false)));
        if (status != 200)
            rig.streamer.fake.route(
                streamer_port::Control, "POST", u"/cd.out"_s, TestHttpServer::reply(status));
        // The task is held, not run to its end, so the next check sees the state between the
        // request and its answer.
        QCoro::Task<ResultValue<bool>> ejecting = rig.bloc.eject();
        QCOMPARE(
            rig.bloc.state(), (CdState{.status = CdState::Status::Loaded, .refreshing = true}));
        // The caller still learns of a failed eject (500 gives false), though the state ends the
        // same in both rows.
        QCOMPARE(rig.succeeded(std::move(ejecting)), status == 200);
        QCOMPARE(rig.bloc.state(), (CdState{.status = CdState::Status::Loaded}));
        // Still the first fetch's read: ejecting does not read the list again.
        QCOMPARE(rig.requestsTo("/cd.list.get"), 1);
    }

    // The drive starts at 1, a position none of the messages carries, so a result of 1 means the
    // message was ignored. A number is taken as it stands, without the shift by one that play
    // makes, and a number in quotes is read too.
    void positionNotifications_data()
    {
        QTest::addColumn<QString>("messageType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("position");
        QTest::addRow("number") << u"cd_play_position_noti"_s << "{\"position\":4}"_ba << 4;
        QTest::addRow("text") << u"cd_play_position_noti"_s << "{\"position\":\"3\"}"_ba << 3;
        QTest::addRow("unreadable") << u"cd_play_position_noti"_s << "{\"position\":\"x\"}"_ba << 1;
        QTest::addRow("missing") << u"cd_play_position_noti"_s << "{}"_ba << 1;
        QTest::addRow("another notification") << u"queue_play"_s << "{\"position\":4}"_ba << 1;
    }
    void positionNotifications()
    {
        QFETCH(QString, messageType);
        QFETCH(QByteArray, body);
        QFETCH(int, position);
        CdRig rig;
        QVERIFY(rig.streamer.started);
        rig.drive().playPosition = 1;
        QVERIFY(rig.succeeded(rig.bloc.fetch(false)));
        // The parsed body is dereferenced unchecked, so each row must hold valid JSON; in the
        // "unreadable" row it is the value that cannot be read, not the document.
        rig.events.publish(DeviceNotiEvent{.messageType = messageType, .body = *parseJson(body)});
        rig.deliver();
        QCOMPARE(rig.bloc.playPosition(), position);
    }

    // A resync of the same device reads nothing, while a switch to another one starts a fetch
    // without being asked. That fetch runs on its own, hence the wait for Loaded.
    void anotherStreamerReadsItsDrive()
    {
        CdRig rig;
        QVERIFY(rig.streamer.started);
        rig.events.publish(DeviceChangedEvent{.sameDevice = true, .resync = true});
        rig.deliver();
        QCOMPARE(rig.requestsTo("/cd.list.get"), 0);
        rig.events.publish(DeviceChangedEvent{.switched = true});
        rig.deliver();
        QVERIFY(waitUntil([&rig] { return rig.bloc.state().status == CdState::Status::Loaded; }));
        QCOMPARE(rig.requestsTo("/cd.list.get"), 1);

        // Once closed, the bloc no longer answers the bus: a second switch leaves the count at 1.
        rig.bloc.close();
        rig.events.publish(DeviceChangedEvent{.switched = true});
        rig.deliver();
        QCOMPARE(rig.requestsTo("/cd.list.get"), 1);
    }
};

} // namespace orvia::test

using orvia::test::CdBlocTest;
ORVIA_TEST(CdBlocTest)
#include "cd_bloc_test.moc"
