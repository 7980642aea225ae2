/*
 * Runs a NetworkFolderBloc over a TabRig that each case builds for itself, then changes the fake's
 * state or routes and checks the state the bloc ends up in. Loads are awaited through
 * run(blocToFetch()), while the effects of events and polls come later and are awaited with
 * waitForFake. Request counts taken from the rig tell a reload from an event that was ignored. The
 * bloc is given a pointer to the rig's events, so the rig is declared first and the bloc is closed
 * before it goes.
 */
#include "folder_tab_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace folder_tab_rig;

// The folder tab's source list over the fake streamer: loads, scanner counts, reloads.
class NetworkFolderBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aLoadBeforeTheFirstPollShowsSharesWithoutCountsAndThePollAddsThem()
    {
        TabRig s;
        QVERIFY(s.rig.started);
        NetworkFolderBloc bloc({.folders = s.folders, .events = &s.events});
        QCOMPARE(bloc.state().kind, NetworkFolderState::Kind::Loading);
        // Hold the scanner back: the share list arrives first.
        s.rig.fake.state().scannerStatus = QList<Json>{};
        const auto fetched = run(bloc.blocToFetch());
        // The outer value says that the task finished, and its data says that the load succeeded.
        QVERIFY(fetched.value && fetched.value->data == std::optional<bool>(true));
        QVERIFY(bloc.state().isReady());
        QCOMPARE(bloc.state().usbDevices.size(), 1);
        QCOMPARE(bloc.state().shares.size(), 2);
        QVERIFY(!bloc.state().shares.at(0).audios);

        // Just the scanner part is put back, and no second load is run, so counts that appear now
        // come from the poll.
        s.rig.fake.state().scannerStatus = FakeStreamerState::withStorage().scannerStatus;
        bloc.add(NetworkFolderScannerPolled{});
        QVERIFY(waitForFake([&] { return bloc.state().shares.at(0).audios.has_value(); }));
        QCOMPARE(bloc.state().shares.at(0).audios, std::optional<int>(12));
        QCOMPARE(bloc.state().shares.at(0).videos, std::optional<int>(3));
        // The share the scanner does not know stays without counts.
        QVERIFY(!bloc.state().shares.at(1).audios);
        bloc.close();
    }

    void aSwitchToAnotherStreamerReloadsAndAResyncDoesNot()
    {
        TabRig s;
        QVERIFY(s.rig.started);
        NetworkFolderBloc bloc({.folders = s.folders, .events = &s.events});
        QVERIFY(run(bloc.blocToFetch()).value);
        // Later counts are compared with this one, so the requests of the first load do not
        // matter.
        const int before = s.received(u"/external_usb"_s);

        s.events.publish(DeviceChangedEvent{.sameDevice = true, .resync = true});
        // Something after the resync that must be seen after it: a share-list change.
        s.rig.fake.state().networkShares.removeLast();
        s.events.publish(NetworkShareListChangedEvent{});
        // The removed last share is the one listed as the USB device, so an empty list shows that
        // the reload has been applied.
        QVERIFY(waitForFake([&] { return bloc.state().usbDevices.isEmpty(); }));
        // With before at 1 this expects 2; a reload caused by the resync as well would make it 3.
        QCOMPARE(s.received(u"/external_usb"_s), before + 1);

        s.events.publish(DeviceChangedEvent{.sameDevice = false, .switched = true});
        QVERIFY(waitForFake([&] { return s.received(u"/external_usb"_s) == before + 2; }));
        // A reload keeps the ready lists meanwhile: no loading state in between.
        QVERIFY(bloc.state().isReady());
        bloc.close();
    }

    void aFailedLoadIsTheErrorStateAndAFailedPollChangesNothing()
    {
        TabRig s;
        QVERIFY(s.rig.started);
        NetworkFolderBloc bloc({.folders = s.folders, .events = &s.events});
        QVERIFY(run(bloc.blocToFetch()).value);
        const NetworkFolderState ready = bloc.state();

        s.rig.fake.route(streamer_port::MusicDatabase, "GET", u"/v1/scanner"_s,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(500, Json::object());
            });
        // Taken before the poll is added, so the wait below cannot be satisfied by an earlier
        // request.
        const int polls = s.received(u"/v1/scanner"_s);
        bloc.add(NetworkFolderScannerPolled{});
        QVERIFY(waitForFake([&] { return s.received(u"/v1/scanner"_s) > polls; }));
        QCOMPARE(bloc.state(), ready);

        s.rig.fake.route(streamer_port::Control, "POST", u"/external_usb"_s,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(500, Json::object());
            });
        // A failed load still returns a value, which carries the error; the state then drops the
        // shares listed before.
        const auto failed = run(bloc.blocToFetch());
        QVERIFY(failed.value && failed.value->error);
        QVERIFY(bloc.state().isError());
        QVERIFY(bloc.state().shares.isEmpty());
        bloc.close();
    }
};

} // namespace orvia::test

using orvia::test::NetworkFolderBlocTest;
// The macro gets the unqualified name, hence the using-declaration above; the .moc include is
// needed because a Q_OBJECT class is defined in a .cpp file.
ORVIA_TEST(NetworkFolderBlocTest)
#include "network_folder_bloc_test.moc"
