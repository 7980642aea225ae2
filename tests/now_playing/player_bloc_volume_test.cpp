/*
 * Checks how PlayerBloc shows and sends volume and mute, using PlayerBlocRig's fake clock and real
 * sockets. A volume set locally shows at once and is marked as held in localVolume; the next poll,
 * or a volume reported from outside, ends that hold. The mute flag has no such hold: it lasts
 * through polls and is dropped when the device is switched.
 */
#include "orvia_one/app_state/events/app_events.h"
#include "player_bloc_rig.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class PlayerBlocVolumeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aLocalVolumeShowsAtOnceAndEndsWhenThePollOrTheStreamerSpeaks()
    {
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        QSignalSpy volumeChanges(&rig.bloc, &PlayerBloc::volumeChanged);
        QSignalSpy playbackChanges(&rig.bloc, &PlayerBloc::playbackChanged);

        PlayerReply reply;
        rig.bloc.add(PlayerVolumeEvent{.value = 40, .reply = reply});
        QCOMPARE(rig.bloc.volume(), 40);
        QCOMPARE(rig.bloc.state().localVolume, std::optional(40));
        // An exact match is possible because the fake clock stands still between the event and
        // this check.
        QCOMPARE(rig.bloc.state().localVolumeAt, std::optional(rig.clock.monotonicNow()));
        QCOMPARE(volumeChanges.count(), 1);
        QCOMPARE(playbackChanges.count(), 0); // a volume alone redraws only the volume
        QCOMPARE(rig.await(reply.future()), std::optional(ResultValue<bool>::fromSuccess(true)));
        QVERIFY(rig.streamer.bodiesTo(u"/volume"_s).last().contains(u"\"volumeValue\":40"_s));

        // The poll carries no volume: the value stays, the hold is over.
        QVERIFY(rig.advance(500));
        // The rig's poll reply has "0" as its volume text, and that must not replace the 40.
        QCOMPARE(rig.bloc.volume(), 40);
        QCOMPARE(rig.bloc.state().localVolume, std::nullopt);

        // Nothing is sent and no poll runs here, so the external volume alone ends the hold and
        // puts 35 in place of 45.
        rig.bloc.add(PlayerVolumeEvent{.value = 45, .sendToDevice = false});
        rig.bloc.add(PlayerExternalVolumeEvent{.value = 35});
        QCOMPARE(rig.bloc.volume(), 35);
        QCOMPARE(rig.bloc.state().localVolume, std::nullopt);
    }

    void aFailedSendLeavesTheValueUntilTheNextPollEndsTheHold()
    {
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        // Only the volume route fails. State polls are still answered, and the one below can end
        // the hold.
        rig.streamer.fake.route(
            streamer_port::Control, "POST", u"/volume"_s, TestHttpServer::reply(500));
        PlayerReply reply;
        rig.bloc.add(PlayerVolumeEvent{.value = 50, .reply = reply});
        (void)rig.await(reply.future());
        // A failed send does not roll the value back: 50 stays on show even after the hold is
        // gone.
        QCOMPARE(rig.bloc.volume(), 50);
        QCOMPARE(rig.bloc.state().localVolume, std::optional(50));
        QVERIFY(rig.advance(500));
        QCOMPARE(rig.bloc.volume(), 50);
        QCOMPARE(rig.bloc.state().localVolume, std::nullopt);
    }

    void sendOnlyAndShowOnlyVolumes()
    {
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        QSignalSpy changes(&rig.bloc, &PlayerBloc::stateChanged);

        PlayerReply sent;
        rig.bloc.add(PlayerVolumeEvent{.value = 60, .reply = sent, .applyLocally = false});
        // The reply waits for the streamer's answer, whereas the show-only volume below completes
        // its reply before add() returns.
        QVERIFY(!sent.isCompleted());
        QCOMPARE(rig.await(sent.future()), std::optional(ResultValue<bool>::fromSuccess(true)));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(rig.streamer.bodiesTo(u"/volume"_s).size(), 1);

        PlayerReply shown;
        rig.bloc.add(PlayerVolumeEvent{.value = 70, .reply = shown, .sendToDevice = false});
        QVERIFY(shown.isCompleted());
        QCOMPARE(rig.bloc.volume(), 70);
        QCOMPARE(rig.streamer.bodiesTo(u"/volume"_s).size(), 1);
    }

    void muteTogglesFlipTheFlagAndPollsKeepIt()
    {
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        rig.bloc.blocToMuteToggle();
        QVERIFY(rig.bloc.isMuted());
        // The rig's poll answers say nothing of mute, so a poll must leave the flag as it was.
        QVERIFY(rig.advance(500));
        QVERIFY(rig.bloc.isMuted());
        rig.bloc.blocToMuteToggle();
        QVERIFY(!rig.bloc.isMuted());
        rig.bloc.add(PlayerExternalMuteEvent{.muted = true});
        QVERIFY(rig.advance(500));
        QVERIFY(rig.bloc.isMuted());
    }

    // The mute flag is kept in one place, so forgetting it on a device change forgets it for
    // every poll after.
    void aMuteFlagReadOnOneStreamerDoesNotShowOnTheNext()
    {
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        rig.streamer.fake.state().muted = true;
        rig.bloc.add(PlayerMuteRefreshEvent{});
        // settled() would not do here: it follows the state poll, not this separate read of the
        // mute flag.
        QVERIFY(waitUntil([&] { return rig.bloc.isMuted(); }));

        // The same fake stands in for the other streamer; its polls carry no mute flag.
        rig.events.publish(DeviceChangedEvent{.switched = true});
        rig.clock.settle();
        // Waits for the second request to arrive before settled() waits for its answer. The title
        // check then proves that the answer was applied before the flag is read.
        QVERIFY(waitUntil([&] { return rig.polls() == 2; }));
        QVERIFY(rig.settled());
        QCOMPARE(rig.bloc.state().playback.title, u"Song A"_s);
        // The fake's own muted state is still true, so the flag is false only because the bloc
        // forgot it.
        QVERIFY(!rig.bloc.isMuted());
    }
};

} // namespace orvia::test

using orvia::test::PlayerBlocVolumeTest;
ORVIA_TEST(PlayerBlocVolumeTest)
#include "player_bloc_volume_test.moc"
