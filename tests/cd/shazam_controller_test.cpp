/*
 * Drives a ShazamController against a fake streamer and a hand-moved clock to check when a song
 * search starts, ends and times out. A test sets the flags the streamer will report, adds a player
 * tick and waits for the player to settle before it reads the controller. Counters in the fake
 * show whether a command really reached the streamer, which the success of a call alone does not.
 * Each test builds its own rig, so clock, counters and flags start fresh.
 */
#include "fakes/fake_streamer_cd.h"
#include "now_playing/player_bloc_rig.h"
#include "orvia_one/features/now_playing/bloc/shazam_controller.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Song recognition over a player whose polls report `entries` in their key:value list.
struct ShazamRig
{
    ShazamRig()
    {
        // The handler captures this and reads the entries when a request arrives, so a change made
        // between two polls shows in the next answer. It also ties the handler to this rig's
        // address, so the rig must not be copied or moved.
        player.streamer.fake.route(streamer_port::StatePolling, "POST", u"/get_current_state"_s,
            [this](const std::shared_ptr<TestHttpExchange> &exchange) {
                Json reply = PlayerBlocRig::stateJson(player.answer);
                for (const QString &entry : std::as_const(entries))
                    reply["tempArr"].push_back(entry);
                exchange->respondJson(200, reply);
            });
    }

    // One poll that reports the streamer's search flags.
    [[nodiscard]] bool poll(const QString &mode, const QString &searching)
    {
        // Both flags are replaced on each call, so nothing from an earlier poll lingers in the
        // list.
        entries = {u"isShazamMode:"_s + mode, u"isShazamSearching:"_s + searching};
        player.bloc.add(PlayerTickEvent{});
        return player.settled();
    }
    [[nodiscard]] bool toggle()
    {
        // True means that the call did not fail, not that a search began; check searches() for
        // that.
        return !streamer_test_support::run(controller.toggle()).failed();
    }
    [[nodiscard]] int searches() { return player.streamer.fake.cd().shazamSearches; }
    [[nodiscard]] int cancels() { return player.streamer.fake.cd().shazamCancels; }

    // Before the player: its fake streamer may still answer a late poll while the player's rig
    // ends, and the answer reads these.
    QStringList entries;
    PlayerBlocRig player;
    // Declared after the player because it is built from the player's parts, and therefore
    // destroyed before them. The spy below follows for the same reason: it connects to the
    // controller.
    ShazamController controller{{.busy = player.busy,
        .interceptor = player.player,
        .player = player.bloc,
        .clock = player.clock}};
    QSignalSpy timeouts{&controller, &ShazamController::timedOut};
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ShazamControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void doubleClickStartsOneSearch()
    {
        ShazamRig rig;
        QVERIFY(rig.player.streamer.started);
        QVERIFY(rig.toggle());
        QVERIFY(rig.controller.isSearching());
        rig.player.clock.advance(500);
        // This second toggle comes 500 ms after the first, inside the lock: it succeeds but sends
        // nothing, so the count stays at 1.
        QVERIFY(rig.toggle());
        QCOMPARE(rig.searches(), 1);

        // Past the lock a toggle starts anew; the old search ends without a time-out.
        rig.player.clock.advance(700);
        QVERIFY(rig.toggle());
        QCOMPARE(rig.searches(), 2);
        QVERIFY(rig.controller.isSearching());
        QCOMPARE(rig.timeouts.count(), 0);

        // The first search's limit does not end the second.
        rig.player.clock.advance(ShazamController::SearchLimit.count() - 1'200);
        // The clock now stands exactly SearchLimit after the first toggle: 500 + 700 + SearchLimit
        // - 1200. The second search began at 1200, so it still has 1200 ms to run.
        QVERIFY(rig.controller.isSearching());
        rig.player.clock.advance(1'200);
        QVERIFY(!rig.controller.isSearching());
        QCOMPARE(rig.timeouts.count(), 1);
    }

    void searchWithoutAnswerTimesOut()
    {
        ShazamRig rig;
        QVERIFY(rig.player.streamer.started);
        // The spy is attached before the start so that it sees both changes: the search beginning
        // and the search ending.
        QSignalSpy changes(&rig.controller, &ShazamController::changed);
        QVERIFY(!streamer_test_support::run(rig.controller.start()).failed());
        rig.player.clock.advance(ShazamController::SearchLimit.count() - 1);
        QCOMPARE(rig.timeouts.count(), 0);
        // The limit is inclusive: nothing happens one millisecond before it, and the time-out
        // fires on reaching it.
        rig.player.clock.advance(1);
        QCOMPARE(rig.timeouts.count(), 1);
        QVERIFY(!rig.controller.isSearching());
        QCOMPARE(changes.count(), 2);
        rig.player.clock.advance(ShazamController::SearchLimit);
        // A further full limit adds no time-out, so the timer fires once per search.
        QCOMPARE(rig.timeouts.count(), 1);
    }

    void resultEndsTheSearch()
    {
        ShazamRig rig;
        QVERIFY(rig.player.streamer.started);
        QVERIFY(rig.toggle());
        // The notification ends the search at once, without waiting for a poll. The poll that
        // follows reports the mode, after which the controller counts as active.
        rig.controller.onResultNoti();
        QVERIFY(!rig.controller.isSearching());
        QVERIFY(rig.controller.hasResult());
        QVERIFY(rig.poll(u"true"_s, u"false"_s));
        QVERIFY(rig.controller.isShazamActive());
        rig.player.clock.advance(ShazamController::SearchLimit);
        // The result also disarms the limit, so letting it pass afterwards reports nothing.
        QCOMPARE(rig.timeouts.count(), 0);

        // While the song shows, a toggle starts nothing; a poll without the mode ends it.
        QVERIFY(rig.toggle());
        QCOMPARE(rig.searches(), 1);
        QVERIFY(rig.poll(u"false"_s, u"false"_s));
        QVERIFY(!rig.controller.isShazamActive());
    }

    void streamerEndsTheSearch_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("timeouts");
        // A search that the streamer ends without a song is signalled as a time-out straight away,
        // well before the limit; one that ends with a song is not.
        QTest::addRow("without a song") << u"false"_s << false << 1;
        QTest::addRow("with a song") << u"true"_s << true << 0;
    }
    void streamerEndsTheSearch()
    {
        QFETCH(QString, mode);
        QFETCH(bool, active);
        QFETCH(int, timeouts);
        ShazamRig rig;
        QVERIFY(rig.player.streamer.started);
        QVERIFY(rig.toggle());
        QVERIFY(rig.poll(u"false"_s, u"true"_s));
        // The first poll confirms the running search and leaves it alone; the next one, with the
        // searching flag gone, ends it.
        QVERIFY(rig.controller.isSearching());
        QVERIFY(rig.poll(mode, u"false"_s));
        QVERIFY(!rig.controller.isSearching());
        QCOMPARE(rig.controller.isShazamActive(), active);
        QCOMPARE(rig.timeouts.count(), timeouts);
        rig.player.clock.advance(ShazamController::SearchLimit);
        // Running past the limit must not add a second time-out to the one already signalled.
        QCOMPARE(rig.timeouts.count(), timeouts);
    }

    void searchStartedOnTheStreamer()
    {
        ShazamRig rig;
        QVERIFY(rig.player.streamer.started);
        QVERIFY(rig.poll(u"false"_s, u"true"_s));
        // A search reported by the streamer alone does not count as the controller's own, so
        // isSearching() stays false and its end raises no time-out. The song mode is still taken
        // over from the poll.
        QVERIFY(!rig.controller.isSearching());
        QVERIFY(rig.poll(u"true"_s, u"false"_s));
        QVERIFY(rig.controller.isShazamActive());
        QCOMPARE(rig.timeouts.count(), 0);
        // A poll that carries neither entry leaves the flags.
        rig.entries.clear();
        // The tick is added directly because poll() would fill in both entries again.
        rig.player.bloc.add(PlayerTickEvent{});
        QVERIFY(rig.player.settled());
        QVERIFY(rig.controller.isShazamActive());
    }

    void cancel()
    {
        ShazamRig rig;
        QVERIFY(rig.player.streamer.started);
        QVERIFY(!streamer_test_support::run(rig.controller.cancel()).failed());
        // With no search running, cancel succeeds without sending anything to the streamer.
        QCOMPARE(rig.cancels(), 0);
        QVERIFY(rig.toggle());
        QVERIFY(!streamer_test_support::run(rig.controller.cancel()).failed());
        QCOMPARE(rig.cancels(), 1);
        QVERIFY(!rig.controller.isSearching());
        QVERIFY(!rig.controller.hasResult());
        rig.player.clock.advance(ShazamController::SearchLimit);
        // Cancelling disarms the limit as well, so no late time-out follows.
        QCOMPARE(rig.timeouts.count(), 0);
    }
};

} // namespace orvia::test

using orvia::test::ShazamControllerTest;
ORVIA_TEST(ShazamControllerTest)
#include "shazam_controller_test.moc"
