/*
 * Drives a PlayerBloc through PlayerBlocRig and checks when it asks the streamer for its state and
 * what it does with the answers. Timers run on the rig's fake clock while requests go over real
 * sockets, so a step moves the clock or publishes an event, waits for settled(), then compares
 * polls() with a running total. That total counts from the rig's construction and includes the
 * request made by start(). Each test builds its own rig, so no count or timer carries over.
 */
#include "orvia_one/app_state/events/app_events.h"
#include "player_bloc_rig.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class PlayerBlocPollingTest : public QObject
{
    Q_OBJECT

    using Condition = PlayerBloc::PollCondition;

private Q_SLOTS:
    void pollsEveryHalfSecondWhilePlayingEveryTwoWhileIdleAndStopsAfterTenIdlePolls()
    {
        PlayerBlocRig rig;
        QVERIFY(rig.streamer.started);
        QVERIFY(rig.start());
        QCOMPARE(rig.polls(), 1);
        QVERIFY(rig.bloc.state().isLoaded);
        QCOMPARE(rig.bloc.state().playback.title, u"Song A"_s);

        QVERIFY(rig.advance(499));
        QCOMPARE(rig.polls(), 1);
        QVERIFY(rig.advance(1));
        QCOMPARE(rig.polls(), 2);

        rig.answer.playing = false;
        QVERIFY(rig.advance(500)); // idle poll 1, due while it still played
        QCOMPARE(rig.polls(), 3);
        QVERIFY(rig.advance(1999));
        QCOMPARE(rig.polls(), 3);
        QVERIFY(rig.advance(1)); // idle poll 2
        QCOMPARE(rig.polls(), 4);
        // Idle polls 3 to 10 are eight more requests, taking the total from 4 to 12. The tenth
        // idle answer schedules nothing, so the further minute below adds none.
        for (int idle = 3; idle <= 10; ++idle)
            QVERIFY(rig.advance(2000));
        QCOMPARE(rig.polls(), 12);
        QCOMPARE(rig.bloc.pollCondition(), Condition::Stopped);
        QVERIFY(rig.advance(60'000));
        QCOMPARE(rig.polls(), 12);

        // A notification's tick wakes polling up again.
        rig.bloc.add(PlayerTickEvent{});
        QVERIFY(rig.settled());
        QCOMPARE(rig.polls(), 13);
        // This answer is idle too, so Scheduled shows that the tick began a new idle count; going
        // on with the old one would have left polling stopped.
        QCOMPARE(rig.bloc.pollCondition(), Condition::Scheduled);
    }

    void aPlayingAnswerResetsTheIdleCount()
    {
        PlayerBlocRig rig;
        rig.answer.playing = false;
        QVERIFY(rig.start());
        for (int idle = 2; idle <= 9; ++idle)
            QVERIFY(rig.advance(2000));
        QCOMPARE(rig.polls(), 9);
        rig.answer.playing = true;
        // The timer was set by an idle answer, so the first playing answer still takes 2000 ms to
        // come. Four more follow 500 ms apart: 9 + 1 + 4 = 14.
        QVERIFY(rig.advance(2000));
        for (int playing = 0; playing < 4; ++playing)
            QVERIFY(rig.advance(500));
        QCOMPARE(rig.polls(), 14);
        rig.answer.playing = false;
        // This is the tenth idle answer of the test in total, so without the reset polling would
        // stop here.
        QVERIFY(rig.advance(500));
        QCOMPARE(rig.bloc.pollCondition(), Condition::Scheduled); // idle count began anew
    }

    // Polls that answer what is shown change nothing; the first answer that differs in any
    // part (the position, the title, the playing flag) shows at once.
    void onlyAnAnswerThatDiffersChangesTheState()
    {
        PlayerBlocRig rig;
        rig.answer.playing = false;
        QVERIFY(rig.start());
        // Attached after start(), so the change made by the first load is not counted.
        QSignalSpy changes(&rig.bloc, &PlayerBloc::stateChanged);
        for (int poll = 0; poll < 3; ++poll)
            QVERIFY(rig.advance(2000));
        QCOMPARE(rig.polls(), 4);
        QCOMPARE(changes.count(), 0);

        // One field changes per poll from here, which ties each new signal to that field.
        rig.answer.positionMs = 11'000;
        QVERIFY(rig.advance(2000));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(rig.bloc.state().playback.positionMs, 11'000);
        rig.answer.title = u"Song B"_s;
        QVERIFY(rig.advance(2000));
        QCOMPARE(changes.count(), 2);
        QCOMPARE(rig.bloc.state().playback.title, u"Song B"_s);
        rig.answer.playing = true;
        QVERIFY(rig.advance(2000));
        QCOMPARE(changes.count(), 3);
        QVERIFY(rig.bloc.state().playback.isPlaying);
    }

    void noPollWhileTheStreamerIsUnreachableUntilItIsBack()
    {
        PlayerBlocRig rig;
        rig.unreachable = true;
        QVERIFY(rig.start());
        QCOMPARE(rig.polls(), 0);
        QCOMPARE(rig.bloc.pollCondition(), Condition::Stopped);

        rig.unreachable = false;
        rig.events.publish(DeviceOnlineRestoredEvent{});
        // The clock is settled first because settled() returns at once while the bloc is not
        // Polling, and could pass before the event has taken effect.
        rig.clock.settle();
        QVERIFY(rig.settled());
        QCOMPARE(rig.polls(), 1);
        QCOMPARE(rig.bloc.pollCondition(), Condition::Scheduled);
    }

    void aDeviceSwitchResetsDropsTheLateAnswerAndRestartsPolling()
    {
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        QCOMPARE(rig.bloc.state().playback.title, u"Song A"_s);

        rig.holdPolls = true;
        // The clock is moved directly because rig.advance() would also wait for the answer that is
        // being held back.
        rig.clock.advance(500);
        QVERIFY(waitUntil([&] { return rig.held.size() == 1; }));
        rig.events.publish(DeviceSwitchStartedEvent{});
        rig.clock.settle();
        QCOMPARE(rig.bloc.state(), PlayerBlocState::emptyLoaded());

        // The old streamer answers after the switch began: nothing of it shows or schedules.
        rig.held.first()->respondJson(200, PlayerBlocRig::stateJson(rig.answer));
        QVERIFY(rig.settled());
        QCOMPARE(rig.bloc.state(), PlayerBlocState::emptyLoaded());
        QCOMPARE(rig.bloc.pollCondition(), Condition::Stopped);

        rig.holdPolls = false;
        rig.answer.title = u"Song B"_s;
        rig.events.publish(DeviceChangedEvent{.switched = true});
        rig.clock.settle();
        QVERIFY(rig.settled());
        QCOMPARE(rig.bloc.state().playback.title, u"Song B"_s);
        QCOMPARE(rig.bloc.pollCondition(), Condition::Scheduled);
    }

    void aChangeEventForTheSameDeviceKeepsTheTrackAndTheQuietGateHoldsEverything()
    {
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        // Polling is stopped so that the requests counted below come from the events, not from the
        // timer start() left.
        rig.bloc.add(PlayerStopEvent{});
        QSignalSpy changes(&rig.bloc, &PlayerBloc::stateChanged);

        rig.quiet = true;
        rig.events.publish(DeviceChangedEvent{});
        rig.events.publish(DeviceOnlineRestoredEvent{});
        rig.events.publish(AppResumedEvent{});
        rig.clock.settle();
        QVERIFY(rig.settled());
        // Events in the quiet time are dropped, not put off: after the gate opens the total is 2,
        // from the one event published then.
        QCOMPARE(rig.polls(), 1);

        rig.quiet = false;
        rig.events.publish(DeviceChangedEvent{.sameDevice = true});
        rig.clock.settle();
        QVERIFY(rig.settled());
        QCOMPARE(rig.polls(), 2);
        // A reset to empty followed by the same answer would have signalled, so zero shows the
        // track was never cleared.
        QCOMPARE(changes.count(), 0);
        QCOMPARE(rig.bloc.state().playback.title, u"Song A"_s);
    }

    void everyAppResumeFetchesAgain()
    {
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        for (int resume = 1; resume <= 3; ++resume) {
            // Stopping first means a Scheduled condition afterwards comes from the resume fetch.
            rig.bloc.add(PlayerStopEvent{});
            rig.events.publish(AppResumedEvent{});
            rig.clock.settle();
            QVERIFY(rig.settled());
            QCOMPARE(rig.polls(), 1 + resume);
            QCOMPARE(rig.bloc.pollCondition(), Condition::Scheduled);
        }
        // Also when the resume fetch got no answer.
        rig.bloc.add(PlayerStopEvent{});
        // Replaces the rig's own route, so polls now get a 500. The loop ended at 4 requests; the
        // failing resume makes 5 and the next one 6.
        rig.streamer.fake.route(streamer_port::StatePolling, "POST", u"/get_current_state"_s,
            TestHttpServer::reply(500));
        rig.events.publish(AppResumedEvent{});
        rig.clock.settle();
        QVERIFY(rig.settled());
        rig.bloc.add(PlayerStopEvent{});
        rig.events.publish(AppResumedEvent{});
        rig.clock.settle();
        QVERIFY(rig.settled());
        QCOMPARE(rig.polls(), 6);
    }

    void aNewerTickSupersedesTheRunningOne()
    {
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        rig.bloc.add(PlayerStopEvent{});
        rig.holdPolls = true;
        rig.bloc.add(PlayerTickEvent{});
        QVERIFY(waitUntil([&] { return rig.held.size() == 1; }));
        rig.bloc.add(PlayerTickEvent{});
        QVERIFY(waitUntil([&] { return rig.held.size() == 2; }));

        rig.answer.title = u"Song B"_s;
        // Only the newer request is answered. The older one stays open, and settled() must not go
        // on waiting for it.
        rig.held.at(1)->respondJson(200, PlayerBlocRig::stateJson(rig.answer));
        QVERIFY(rig.settled());
        QCOMPARE(rig.bloc.state().playback.title, u"Song B"_s);
        // One timer for both ticks: the next poll comes once.
        rig.holdPolls = false;
        QVERIFY(rig.advance(500));
        QCOMPARE(rig.polls(), 4);
        // The poll at 500 ms sets the next one for 1000 ms, so a fifth request by 999 ms could
        // only come from a second timer.
        QVERIFY(rig.advance(499));
        QCOMPARE(rig.polls(), 4);
    }

    void aTickSoonAfterAScheduledPollWaitsForIt()
    {
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        rig.bloc.add(PlayerStopEvent{});
        rig.bloc.scheduleStatePoll();
        rig.bloc.add(PlayerTickEvent{});
        QVERIFY(rig.settled());
        QCOMPARE(rig.polls(), 1);
        QCOMPARE(rig.bloc.pollCondition(), Condition::HeldOff);
        QVERIFY(rig.advance(500));
        QCOMPARE(rig.polls(), 2);
    }

    void aZeroDurationKeepsTheKnownOneForThreePolls()
    {
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        // The known duration is 180'000 ms, shown as 180 s. Three zero answers in a row leave it
        // standing; the fourth is taken as real and shows 0.
        rig.answer.durationMs = 0;
        for (int poll = 1; poll <= 3; ++poll) {
            QVERIFY(rig.advance(500));
            QCOMPARE(rig.bloc.state().playback.durationSec, 180);
        }
        QVERIFY(rig.advance(500));
        QCOMPARE(rig.bloc.state().playback.durationSec, 0);
    }
};

} // namespace orvia::test

using orvia::test::PlayerBlocPollingTest;
ORVIA_TEST(PlayerBlocPollingTest)
#include "player_bloc_polling_test.moc"
