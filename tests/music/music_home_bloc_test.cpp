/*
 * Checks how MusicHomeBloc moves between its Initial, Loading and Loaded phases while it reads
 * counts, recent albums and recommended artists from a fake streamer and keeps a snapshot per
 * device id. A rig test seeds the cache or sets the connection where needed, makes the bloc, and
 * triggers it by a direct call or a published device event. StateLog and signal spies record the
 * transitions, and the number of scanner reads tells a real reload from an ignored request. A
 * change of streamer is played by altering the rig's connection before the event is published.
 */
#include "music_home_rig.h"
#include "orvia_one/app_state/events/app_events.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using music_home_rig::HomeRig;
using Phase = MusicHomeState::Phase;

// These differ from the fake library, which reports 4 albums, so an album count of 7 on the page
// can only have come from the snapshot.
const LibraryCounts CachedCounts{.albums = 7, .tracks = 70, .artists = 5};

MusicAlbum cachedAlbum()
{
    return MusicAlbum{.id = u"cached"_s, .title = u"Cached Album"_s};
}

// Every state the holder went through, in order.
struct StateLog
{
    // Create the log before triggering the bloc, or the first states are missed. The connected
    // lambda holds the log's address, so the log must not be moved or copied while the bloc can
    // still emit.
    explicit StateLog(MusicHomeBloc &bloc)
    {
        // Copies the state at each signal, so an entry keeps its values when the bloc moves on.
        QObject::connect(&bloc, &MusicHomeBloc::stateChanged, &bloc,
            [this, &bloc] { states.append(bloc.state()); });
    }
    [[nodiscard]] QList<Phase> phases() const
    {
        QList<Phase> out;
        for (const MusicHomeState &state : states)
            out.append(state.phase);
        return out;
    }
    QList<MusicHomeState> states;
};

// Makes a GET on the path answer 404 from this call on. Calling it after a good fetch breaks just
// the later reads; calling it before the first fetch leaves the page with nothing to show.
void failRoute(HomeRig &rig, const QString &path)
{
    rig.library.rig.fake.route(streamer_port::MusicDatabase, "GET", path,
        [](const std::shared_ptr<TestHttpExchange> &exchange) {
            exchange->respond(404, "missing");
        });
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The music home's state holder against the fake streamer's library and a real feed cache.
class MusicHomeBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstOpenShowsTheStreamersSnapshotAtOnceThenFreshData()
    {
        HomeRig rig;
        QVERIFY(rig.library.rig.started);
        // The write is awaited before the first load, so the snapshot is certain to be there when
        // the bloc looks for it.
        rig.await(rig.cache.write(
            {cachedAlbum()}, {}, CachedCounts, rig.deviceId(), QDateTime::currentDateTimeUtc()));
        MusicHomeBloc &bloc = rig.make();
        StateLog log(bloc);

        bloc.blocToFirstLoad();
        QVERIFY(rig.waitFor([&] { return log.states.size() == 2; }));

        // The snapshot itself counts as Loaded, so with one in the cache the page goes straight to
        // content and no Loading phase appears.
        QCOMPARE(log.phases(), (QList<Phase>{Phase::Loaded, Phase::Loaded}));
        QCOMPARE(log.states.first().counts, CachedCounts);
        const MusicHomeState fresh = bloc.state();
        // 4 albums is the fake library's own count, against 7 in the snapshot, so the second state
        // is fresh data.
        QCOMPARE(fresh.counts.albums, 4);
        QVERIFY(!fresh.albums.isEmpty());
        QVERIFY(!fresh.artists.isEmpty());
        // The fresh data replaces the snapshot in the cache.
        QVERIFY(rig.waitFor([&] {
            const auto entry = rig.cached(rig.deviceId());
            return entry && entry->counts == fresh.counts;
        }));
    }

    void firstOpenWithoutASnapshotShowsLoadingFirst_data()
    {
        QTest::addColumn<bool>("otherStreamersSnapshot");
        QTest::addRow("no snapshot at all") << false;
        QTest::addRow("only another streamer's") << true;
    }
    void firstOpenWithoutASnapshotShowsLoadingFirst()
    {
        QFETCH(bool, otherStreamersSnapshot);
        HomeRig rig;
        QVERIFY(rig.library.rig.started);
        if (otherStreamersSnapshot) {
            // Stored under a different device id. Showing it would put one streamer's music on
            // another's page, so the bloc must act as if the cache were empty.
            rig.await(rig.cache.write(
                {cachedAlbum()}, {}, CachedCounts, u"OTHER"_s, QDateTime::currentDateTimeUtc()));
        }
        MusicHomeBloc &bloc = rig.make();
        StateLog log(bloc);

        bloc.blocToFirstLoad();
        QVERIFY(rig.waitFor([&] { return bloc.isLoaded(); }));

        QCOMPARE(log.phases(), (QList<Phase>{Phase::Loading, Phase::Loaded}));
        QCOMPARE(bloc.state().counts.albums, 4);
    }

    void previewsHoldTheFirstTenOfEachList()
    {
        // Two more than the preview limit, so 12 albums have to be cut to 10, while the empty
        // artist list stays at 0.
        const QList<MusicAlbum> albums(12, cachedAlbum());
        const MusicHomeState state = MusicHomeState::loaded(CachedCounts, albums, {});
        QCOMPARE(state.previewAlbums().size(), 10);
        QCOMPARE(state.previewArtists().size(), 0);
        // Replacing the lists, even by empty ones, leaves the counts alone; a recent refresh
        // relies on this.
        QCOMPARE(state.withLists({}, {}).counts, CachedCounts);
    }

    // A fetch consists of three reads, and one row breaks one of them. Any single failure has to
    // fail the whole fetch.
    void aFailingReadKeepsTheShownPageAndItsCache_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addRow("counts") << u"/v1/scanner"_s;
        QTest::addRow("recent albums") << u"/v1/albums"_s;
        QTest::addRow("recommended artists") << u"/v1/artists"_s;
    }
    void aFailingReadKeepsTheShownPageAndItsCache()
    {
        QFETCH(QString, path);
        HomeRig rig;
        QVERIFY(rig.library.rig.started);
        MusicHomeBloc &bloc = rig.make();
        QVERIFY(rig.await(bloc.blocToFetch()).data == std::optional<bool>(true));
        const MusicHomeState shown = bloc.state();
        // The cache entry can appear after the fetch has already returned, so it is waited for;
        // otherwise the check at the end could run against an empty cache.
        QVERIFY(rig.waitFor([&] { return rig.cached(rig.deviceId()).has_value(); }));
        // Created after the first fetch, so it counts only changes made by the failing one.
        QSignalSpy changes(&bloc, &MusicHomeBloc::stateChanged);

        failRoute(rig, path);
        const ResultValue<> reply = rig.await(bloc.blocToFetch());

        QVERIFY(reply.error);
        // Not even a Loading state may appear: the shown page stays untouched while the error goes
        // back to the caller.
        QCOMPARE(changes.count(), 0);
        QCOMPARE(bloc.state(), shown);
        const auto entry = rig.cached(rig.deviceId());
        QVERIFY(entry);
        QCOMPARE(entry->counts, shown.counts);
    }

    void aFailingReadWithNothingShownShowsZeroCounts()
    {
        HomeRig rig;
        QVERIFY(rig.library.rig.started);
        // Just the albums are broken, yet the counts must come out as zero too, since a fetch with
        // one failed read shows none of its results.
        failRoute(rig, u"/v1/albums"_s);
        MusicHomeBloc &bloc = rig.make();

        const ResultValue<> reply = rig.await(bloc.blocToFetch());

        QVERIFY(reply.error);
        // The page ends in Loaded with empty content and does not wait for data that will not
        // come.
        QCOMPARE(bloc.state(), MusicHomeState::loaded({}, {}, {}));
    }

    void aFailingRecentRefreshKeepsTheLists()
    {
        HomeRig rig;
        QVERIFY(rig.library.rig.started);
        MusicHomeBloc &bloc = rig.make();
        QVERIFY(rig.await(bloc.blocToFetch()).data);
        const MusicHomeState shown = bloc.state();

        // The artists read alone fails. Comparing the whole state afterwards shows that albums
        // from the same refresh were not applied by themselves.
        failRoute(rig, u"/v1/artists"_s);
        const ResultValue<> reply = rig.await(bloc.blocToRefreshRecent());

        QVERIFY(reply.error);
        QCOMPARE(bloc.state(), shown);
    }

    void aRecentRefreshKeepsTheCounts()
    {
        HomeRig rig;
        QVERIFY(rig.library.rig.started);
        MusicHomeBloc &bloc = rig.make();
        QVERIFY(rig.await(bloc.blocToFetch()).data);
        // The counts come from the scanner route, so an unchanged number of reads there proves
        // that the refresh did not ask for them again.
        const int scans = rig.scannerReads();

        QVERIFY(rig.await(bloc.blocToRefreshRecent()).data == std::optional<bool>(true));

        QCOMPARE(rig.scannerReads(), scans);
        QCOMPARE(bloc.state().counts.albums, 4);
    }

    void aRecentRefreshBeforeAnythingIsShownLoadsEverything()
    {
        HomeRig rig;
        QVERIFY(rig.library.rig.started);
        MusicHomeBloc &bloc = rig.make();

        const ResultValue<> reply = rig.await(bloc.blocToRefreshRecent());

        QVERIFY(reply.data == std::optional<bool>(true));
        // With nothing shown there are no counts to keep, so the refresh turns into a full fetch,
        // seen here as one scanner read.
        QCOMPARE(rig.scannerReads(), 1);
        QCOMPARE(bloc.state().counts.albums, 4);
    }

    void deviceChangesForOneStreamerWithinFourSecondsReloadOnce()
    {
        HomeRig rig;
        QVERIFY(rig.library.rig.started);
        MusicHomeBloc &bloc = rig.make();
        QVERIFY(rig.await(bloc.blocToFetch()).data);
        // The next streamer's reads fail, so its data never shows.
        rig.library.connection.deviceId = u"NEXT"_s;
        failRoute(rig, u"/v1/scanner"_s);
        const int scans = rig.scannerReads();

        rig.events.publish(DeviceChangedEvent{});
        rig.events.publish(DeviceChangedEvent{});
        // A read that answers 404 still counts, so one more read for two events shows that the
        // second was absorbed.
        QVERIFY(rig.waitFor([&] { return rig.scannerReads() == scans + 1; }));
        // The old streamer's data may not stay under the new one, so the failed reload ends in the
        // zero page and not in the previous content.
        QVERIFY(rig.waitFor([&] { return bloc.state() == MusicHomeState::loaded({}, {}, {}); }));
        // One second is well inside the 4 second window, so the third event must not start a
        // reload.
        rig.clock.advance(1'000);
        rig.events.publish(DeviceChangedEvent{});
        // Gives an unwanted reload the chance to reach the scanner; without it the unchanged count
        // below would prove little.
        rig.clock.settle();
        QCOMPARE(rig.scannerReads(), scans + 1);

        // Past the 4 s, a streamer whose data is still not shown reloads again.
        rig.clock.advance(MusicHomeBloc::DeviceChangeDebounce);
        // The clock now stands about 5 seconds after the first events, the 1 second step plus the
        // debounce time, so this event is accepted.
        rig.events.publish(DeviceChangedEvent{});
        QVERIFY(rig.waitFor([&] { return rig.scannerReads() == scans + 2; }));
        QVERIFY(rig.waitFor([&] { return bloc.isLoaded(); }));
    }

    // Two separate reasons to ignore the event: the connected id is the one already shown, or the
    // id differs but the event says it is the same device. The second row changes the id so that
    // the flag alone decides.
    void aDeviceChangeForTheShownStreamerOrTheSameDeviceIsIgnored_data()
    {
        QTest::addColumn<bool>("sameDevice");
        QTest::addRow("the shown streamer") << false;
        QTest::addRow("flagged as the same device") << true;
    }
    void aDeviceChangeForTheShownStreamerOrTheSameDeviceIsIgnored()
    {
        QFETCH(bool, sameDevice);
        HomeRig rig;
        QVERIFY(rig.library.rig.started);
        MusicHomeBloc &bloc = rig.make();
        QVERIFY(rig.await(bloc.blocToFetch()).data);
        if (sameDevice)
            rig.library.connection.deviceId = u"NEXT"_s;
        const int scans = rig.scannerReads();
        QSignalSpy changes(&bloc, &MusicHomeBloc::stateChanged);

        rig.events.publish(DeviceChangedEvent{.sameDevice = sameDevice});
        // Lets any wrongly started work run before its absence is checked.
        rig.clock.settle();

        QCOMPARE(changes.count(), 0);
        QCOMPARE(rig.scannerReads(), scans);
    }

    void aSwitchToAnotherStreamerEmptiesThePageAndTheCache()
    {
        HomeRig rig;
        QVERIFY(rig.library.rig.started);
        MusicHomeBloc &bloc = rig.make();
        QVERIFY(rig.await(bloc.blocToFetch()).data);
        QVERIFY(rig.waitFor([&] { return rig.cached(rig.deviceId()).has_value(); }));

        // A switch flagged as the same device must leave page and cache alone; the unflagged one
        // below is the real change.
        rig.events.publish(DeviceSwitchStartedEvent{.sameDevice = true});
        rig.clock.settle();
        QVERIFY(bloc.isLoaded());

        rig.events.publish(DeviceSwitchStartedEvent{});
        // The entry is removed some time after the event, so its disappearance is waited for. The
        // connection is unchanged here, so deviceId() still names the streamer whose snapshot must
        // go.
        QVERIFY(rig.waitFor([&] { return !rig.cached(rig.deviceId()).has_value(); }));
        QCOMPARE(bloc.state().phase, Phase::Loading);
    }

    void aNewAddressOfTheSameStreamerShowsItsSnapshotWhileNothingIsShown()
    {
        HomeRig rig;
        QVERIFY(rig.library.rig.started);
        rig.await(rig.cache.write(
            {cachedAlbum()}, {}, CachedCounts, rig.deviceId(), QDateTime::currentDateTimeUtc()));
        MusicHomeBloc &bloc = rig.make();
        StateLog log(bloc);

        // The flag says the device is the same, which is ignored once that streamer's data is
        // shown. With nothing shown yet it has to load, snapshot first and fresh data second.
        bloc.blocToDeviceChanged(true);
        QVERIFY(rig.waitFor([&] { return log.states.size() == 2; }));

        QCOMPARE(log.phases(), (QList<Phase>{Phase::Loaded, Phase::Loaded}));
        QCOMPARE(log.states.first().counts, CachedCounts);
        QCOMPARE(bloc.state().counts.albums, 4);
    }

    void demoDataShowsOnlyWhileNoStreamerIsConnected()
    {
        HomeRig rig;
        QVERIFY(rig.library.rig.started);
        // Kept aside so that the same streamer can come back after the connection has been
        // cleared.
        const DeviceConnection streamer = rig.library.connection;
        rig.library.connection = {};
        MusicHomeBloc &bloc = rig.make();

        QVERIFY(rig.await(bloc.blocToFetch()).data);
        QCOMPARE(bloc.state().counts, (LibraryCounts{128, 1764, 92}));
        // Demo data is never cached.
        QVERIFY(!rig.cached(QString()).has_value());

        // The streamer comes: whatever the change says, the demo data goes.
        rig.library.connection = streamer;
        StateLog log(bloc);
        // The same flag makes the bloc ignore the event while a streamer's data is shown; demo
        // data is the exception.
        rig.events.publish(DeviceChangedEvent{.sameDevice = true});
        QVERIFY(rig.waitFor([&] { return bloc.state().counts.albums == 4; }));
        // Loading comes first, so the demo content is cleared before the streamer's data arrives.
        QCOMPARE(log.phases(), (QList<Phase>{Phase::Loading, Phase::Loaded}));
    }

    void aStreamersAnswerIsDroppedWhenTheStreamerWentMeanwhile()
    {
        HomeRig rig;
        QVERIFY(rig.library.rig.started);
        MusicHomeBloc &bloc = rig.make();

        // A QCoro task starts running when it is called, so the fetch is already under way for the
        // streamer when the connection is cleared on the next line.
        QCoro::Task<ResultValue<>> reply = bloc.blocToFetch();
        rig.library.connection = {};
        const ResultValue<> answer = rig.await(std::move(reply));

        // Dropping the answer is not an error: the caller gets success, while the phase stays
        // Initial because nothing was applied.
        QVERIFY(answer.data == std::optional<bool>(true));
        QCOMPARE(bloc.state().phase, Phase::Initial);
    }

    void aNewerFetchDropsTheOlderAnswer()
    {
        HomeRig rig;
        QVERIFY(rig.library.rig.started);
        MusicHomeBloc &bloc = rig.make();
        StateLog log(bloc);

        QCoro::Task<ResultValue<>> first = bloc.blocToFetch();
        // Started before the first is awaited, so the two fetches overlap and the older one is out
        // of date when its answer arrives.
        QCoro::Task<ResultValue<>> second = bloc.blocToFetch();

        QVERIFY(rig.await(std::move(first)).data == std::optional<bool>(true));
        QVERIFY(rig.await(std::move(second)).data == std::optional<bool>(true));
        // Both callers get success but the state changes once. A plain fetch also emits no Loading
        // phase, unlike a first load without a snapshot.
        QCOMPARE(log.phases(), QList<Phase>{Phase::Loaded});
    }
};

} // namespace orvia::test

using orvia::test::MusicHomeBlocTest;
ORVIA_TEST(MusicHomeBlocTest)

#include "music_home_bloc_test.moc"
