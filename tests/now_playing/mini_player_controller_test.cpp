/*
 * Drives the mini player bar and its volume control against a fake streamer and checks what they
 * show and what they send. State flows from the fake's playback fields through polls into the
 * player bloc and from there to the bar; buttons, seeks and volume steps go back as HTTP requests
 * that the fake records. Timers run on a fake clock that a test moves by hand, while requests take
 * real time, so a test has to wait for a request before it advances the clock past it. Fields set
 * on the fake before start() are part of the first answer; later ones show after a poll.
 */
#include "fakes/fake_streamer_control.h"
#include "mini_player_rig.h"
#include "orvia_one/app_state/events/app_events.h"
#include "resource/app_images.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// From 40: a notch that is sent (41), then one 60 ms later that is only shown (42). The send
// is waited for: the use case itself drops a queued value equal to the one in flight.
bool twoNotchesUp(MiniPlayerRig &rig)
{
    // A wheel delta of -120 is one notch up.
    rig.volume->wheel(-120);
    if (!waitUntil([&] { return rig.volumeSets().size() >= 1; }))
        return false;
    // 60 ms is long enough for the notch to count as a step of its own (over 50 ms) and too short
    // for another send (under 100 ms).
    rig.clock.advance(60);
    rig.volume->wheel(-120);
    // Holds if 42 is shown while 41 is still the one value sent, so a caller goes on with 42
    // waiting.
    return rig.bloc.volume() == 42 && rig.volumeSets() == QList<int>{41};
}

// A mute command that answers at once, without a request to the streamer.
QCoro::Task<bool> muteAnswer(bool taken)
{
    co_return taken;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class MiniPlayerControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsWhatTheStreamerPlays()
    {
        MiniPlayerRig rig;
        // Before the first answer: the empty playback.
        QVERIFY(!rig.mini.hasTrack());
        QCOMPARE(rig.mini.title(), QString());
        QCOMPARE(rig.mini.albumLine(), QString());
        QCOMPARE(rig.mini.placeholderAsset(), AppImages::serviceDefault(u"NONE"_s));

        QVERIFY(rig.start());
        QVERIFY(rig.mini.hasTrack());
        QCOMPARE(rig.mini.title(), u"Blue in Green"_s);
        QCOMPARE(rig.mini.albumLine(), u"Kind of Blue"_s);
        QCOMPARE(rig.mini.artistLine(), u"Miles Davis"_s);
        // The streamer's 61 s of 337 s, shown below as 1:01 and 5:37.
        QCOMPARE(rig.mini.seekValue(), 61.0);
        QCOMPARE(rig.mini.seekMaximum(), 337.0);
        QCOMPARE(rig.mini.elapsedText(), u"1:01"_s);
        QCOMPARE(rig.mini.totalText(), u"5:37"_s);
        QCOMPARE(rig.mini.playPauseIcon(), u"assets/images/png/play_pause_ico.png"_s);

        // The video service keeps its album line to itself.
        rig.fake().playType = u"YOUTUBE"_s;
        // The fake's new play type reaches the bar with the next poll, which is due within 500 ms.
        QVERIFY(rig.advance(500));
        QCOMPARE(rig.mini.albumLine(), QString());
    }

    void theBackgroundAndTheInputPicture_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("inputIcon");

        // The same address is given to the fake as its thumbnail in each row, so the play type and
        // the device decide what becomes of it.
        const QString art = u"http://127.0.0.1/art.jpg"_s;
        QTest::newRow("music: the art") << u"MUSIC"_s << u"TK290"_s << art << QString();
        QTest::newRow("video: no background") << u"VIDEO"_s << u"TK290"_s << QString() << QString();
        QTest::newRow("input on a TK721: the phono icon")
            << u"INOUT"_s << u"TK721"_s << u"assets/images/png/phono_on.png"_s
            << u"assets/images/png/phono_on.png"_s;
        QTest::newRow("input elsewhere: line in")
            << u"INOUT"_s << u"TK290"_s << u"assets/images/png/play_line_in.png"_s
            << u"assets/images/png/play_line_in.png"_s;
    }

    void theBackgroundAndTheInputPicture()
    {
        QFETCH(QString, playType);
        QFETCH(QString, deviceType);
        QFETCH(QString, background);
        QFETCH(QString, inputIcon);
        MiniPlayerRig rig;
        // Set before start(), as the input picture depends on the device type as well as on the
        // play type.
        rig.connection.type = deviceType;
        rig.fake().playType = playType;
        rig.fake().thumbnail = {u"http://127.0.0.1/art.jpg"_s};
        QVERIFY(rig.start());
        // The background is either a web address or a bundled asset. Art fills the first, the
        // input pictures the second, and a video leaves both empty.
        QCOMPARE(rig.mini.backgroundUrl().isEmpty() ? rig.mini.backgroundAsset()
                                                    : rig.mini.backgroundUrl(),
            background);
        QCOMPARE(rig.mini.inputIcon(), inputIcon);
        // The track area keeps whatever art the player holds, a video's too.
        QCOMPARE(rig.mini.coverUrl(), rig.bloc.artUrl().trimmed());
    }

    // The icon numbers do not follow the mode numbers: repeat mode 1 is rep3 and mode 2 is rep2.
    // Shuffle modes 1 and 2 share one icon.
    void transportIcons_data()
    {
        QTest::addColumn<int>("repeatMode");
        QTest::addColumn<int>("shuffleMode");
        QTest::addColumn<QString>("repeatIcon");
        QTest::addColumn<QString>("shuffleIcon");

        QTest::newRow("both off") << 0 << 0 << u"rep1_icon"_s << u"shu1_icon"_s;
        QTest::newRow("repeat one, shuffle on") << 1 << 1 << u"rep3_icon"_s << u"shu2_icon"_s;
        QTest::newRow("repeat all, shuffle 2") << 2 << 2 << u"rep2_icon"_s << u"shu2_icon"_s;
    }

    void transportIcons()
    {
        QFETCH(int, repeatMode);
        QFETCH(int, shuffleMode);
        QFETCH(QString, repeatIcon);
        QFETCH(QString, shuffleIcon);
        MiniPlayerRig rig;
        rig.fake().repeatMode = repeatMode;
        rig.fake().shuffleMode = shuffleMode;
        QVERIFY(rig.start());
        QCOMPARE(rig.mini.repeatIcon(), u"assets/images/png/%1.png"_s.arg(repeatIcon));
        QCOMPARE(rig.mini.shuffleIcon(), u"assets/images/png/%1.png"_s.arg(shuffleIcon));
    }

    // Both spellings of the play type count. An input does not bring the placeholder, although it
    // is no music track either.
    void anHqPlayerRowKeepsItsPlace_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<bool>("placeholder");
        QTest::newRow("HQ_PLAYER") << u"HQ_PLAYER"_s << true;
        QTest::newRow("HQPLAYER") << u"HQPLAYER"_s << true;
        QTest::newRow("MUSIC") << u"MUSIC"_s << false;
        QTest::newRow("INOUT") << u"INOUT"_s << false;
    }

    void anHqPlayerRowKeepsItsPlace()
    {
        QFETCH(QString, playType);
        QFETCH(bool, placeholder);
        MiniPlayerRig rig;
        rig.fake().playType = playType;
        QVERIFY(rig.start());
        QCOMPARE(rig.mini.showTransportPlaceholder(), placeholder);
    }

    // The button column holds the name of the controller's method, which the test calls through
    // the meta-object as QML would.
    void eachButtonSendsItsCommand_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("code");
        QTest::newRow("play/pause") << u"togglePlay"_s << 17;
        QTest::newRow("next") << u"next"_s << 18;
        QTest::newRow("previous") << u"previous"_s << 19;
        QTest::newRow("repeat") << u"repeat"_s << 24;
        QTest::newRow("shuffle") << u"shuffle"_s << 25;
    }

    void eachButtonSendsItsCommand()
    {
        QFETCH(QString, button);
        QFETCH(int, code);
        MiniPlayerRig rig;
        QVERIFY(rig.start());
        // Returns false if no invokable method has this name, so a renamed button fails here and
        // not in a later wait.
        QVERIFY(QMetaObject::invokeMethod(&rig.mini, qPrintable(button)));
        QVERIFY(rig.waitForRequests(u"/current_play_state"_s, 1));
        QCOMPARE(rig.commands().size(), 1);
        // No row expects 0, so a body without the field fails the comparison.
        QCOMPARE(
            Json::parse(rig.commands().constFirst().toStdString()).value("currentPlayState", 0),
            code);
        // A command that was taken stays silent.
        QCOMPARE(rig.toasts.message(), QString());
    }

    void aRefusedCommandShowsTheStreamersReason()
    {
        MiniPlayerRig rig;
        QVERIFY(rig.start());
        // Replaces the route after start(), so that the player is up and running when the command
        // is refused.
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/current_play_state"_s,
            TestHttpServer::json(500, Json{{"message", "device_busy"}}));
        rig.mini.togglePlay();
        QVERIFY(waitUntil([&] {
            rig.clock.settle();
            return !rig.toasts.message().isEmpty();
        }));
        QCOMPARE(rig.toasts.message(), u"device_busy"_s);
        // The bar still shows what the streamer plays.
        QVERIFY(rig.settled());
        QVERIFY(rig.mini.playPauseIcon().endsWith(u"play_pause_ico.png"_s));
    }

    // The icon shows the streamer's state, so the test waits until the player has learnt of the
    // pause and looks at the icon afterwards.
    void playPauseFollowsTheStreamer()
    {
        MiniPlayerRig rig;
        QVERIFY(rig.start());
        int changes = 0;
        connect(&rig.mini, &PcMiniPlayerController::playbackChanged, [&] { ++changes; });
        rig.mini.togglePlay();
        QVERIFY(rig.waitForRequests(u"/current_play_state"_s, 1));
        QVERIFY(waitUntil([&] {
            rig.clock.settle();
            return !rig.bloc.isPlaying();
        }));
        QCOMPARE(rig.mini.playPauseIcon(), u"assets/images/png/play_ico.png"_s);
        QVERIFY(changes >= 1);
    }

    // The release is rounded to a whole second before it is sent in milliseconds.
    void aDragMovesOnlyTheShownPositionUntilTheRelease_data()
    {
        QTest::addColumn<double>("releasedAt");
        QTest::addColumn<qint64>("sentMs");
        QTest::newRow("83.5 s seeks to 84 s") << 83.5 << qint64(84'000);
        QTest::newRow("83.4 s seeks to 83 s") << 83.4 << qint64(83'000);
    }

    void aDragMovesOnlyTheShownPositionUntilTheRelease()
    {
        QFETCH(double, releasedAt);
        QFETCH(qint64, sentMs);
        MiniPlayerRig rig;
        QVERIFY(rig.start());
        // 200 s is 3:20. The text follows the thumb, not the song.
        rig.mini.dragSeek(200);
        QCOMPARE(rig.mini.seekValue(), 200.0);
        QCOMPARE(rig.mini.elapsedText(), u"3:20"_s);
        // A poll that only moves the position leaves the thumb under the pointer.
        rig.fake().curPositionMs = 70'000;
        QVERIFY(rig.advance(500));
        // The player has taken the new position; the bar alone holds on to the dragged one.
        QCOMPARE(rig.bloc.positionSec(), 70);
        QCOMPARE(rig.mini.seekValue(), 200.0);
        // A new play type reshapes the bar and keeps the drag.
        rig.fake().playType = u"CDPLAY"_s;
        QVERIFY(rig.advance(500));
        QCOMPARE(rig.mini.seekValue(), 200.0);
        // Two drag positions would have been two seeks; nothing goes out before the release.
        QVERIFY(rig.commands().isEmpty());

        rig.mini.dragSeek(releasedAt);
        rig.mini.endSeek(releasedAt);
        QVERIFY(!rig.mini.isDragging());
        QVERIFY(rig.waitForRequests(u"/current_play_state"_s, 1));
        QCOMPARE(rig.commands().size(), 1);
        // -1 stands for a body without the field and matches neither row.
        QCOMPARE(Json::parse(rig.commands().constFirst().toStdString())
                     .value("currentPlaySeekto", qint64(-1)),
            sentMs);
    }

    // Times are cut to whole seconds, 125.6 s showing as 125. The buffer is the position plus the
    // seconds ahead, at most the maximum: 61 + 30 = 91, but 250 + 90 = 340 stops at 300.
    void theSeekBarsLimits_data()
    {
        QTest::addColumn<qint64>("positionMs");
        QTest::addColumn<qint64>("durationMs");
        QTest::addColumn<int>("bufferAhead");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("buffer");
        QTest::addColumn<QString>("elapsed");
        QTest::addColumn<QString>("total");

        // A maximum of 1 keeps the slider's range from being empty when the length is not known.
        QTest::newRow("no duration: disabled at 0 of 1")
            << qint64(30'000) << qint64(0) << 0 << false << 1.0 << 0.0 << 0.0 << u"0:00"_s
            << u"0:00"_s;
        // The value falls back to 0 while the buffer still counts from the reported 400 s and is
        // cut to 300.
        QTest::newRow("a position past the end shows 0")
            << qint64(400'000) << qint64(300'000) << 0 << true << 300.0 << 0.0 << 300.0 << u"0:00"_s
            << u"5:00"_s;
        QTest::newRow("within the track") << qint64(125'600) << qint64(300'000) << 0 << true
                                          << 300.0 << 125.0 << 125.0 << u"2:05"_s << u"5:00"_s;
        QTest::newRow("within the track, buffering ahead")
            << qint64(61'000) << qint64(337'000) << 30 << true << 337.0 << 61.0 << 91.0 << u"1:01"_s
            << u"5:37"_s;
        QTest::newRow("a buffer past the end stops at the maximum")
            << qint64(250'000) << qint64(300'000) << 90 << true << 300.0 << 250.0 << 300.0
            << u"4:10"_s << u"5:00"_s;
    }

    void theSeekBarsLimits()
    {
        QFETCH(qint64, positionMs);
        QFETCH(qint64, durationMs);
        QFETCH(int, bufferAhead);
        QFETCH(bool, enabled);
        QFETCH(double, maximum);
        QFETCH(double, value);
        QFETCH(double, buffer);
        QFETCH(QString, elapsed);
        QFETCH(QString, total);
        MiniPlayerRig rig;
        // All three are set before start(), so the limits are checked on the first answer, with no
        // clock time added to the position.
        rig.fake().curPositionMs = positionMs;
        rig.fake().durationMs = durationMs;
        rig.fake().bufferAheadSec = bufferAhead;
        QVERIFY(rig.start());
        QCOMPARE(rig.mini.isSeekEnabled(), enabled);
        QCOMPARE(rig.mini.seekMaximum(), maximum);
        QCOMPARE(rig.mini.seekValue(), value);
        QCOMPARE(rig.mini.seekBuffer(), buffer);
        QCOMPARE(rig.mini.elapsedText(), elapsed);
        QCOMPARE(rig.mini.totalText(), total);
    }

    void aTapRightAfterAControlIsNotTheBars()
    {
        MiniPlayerRig rig;
        QVERIFY(rig.start());
        // A touched control claims the next 300 ms. A tap in that time belongs to the control and
        // must not open the player.
        rig.mini.markTouch();
        rig.mini.tapBar();
        rig.clock.settle();
        QCOMPARE(rig.router->path(), u"/home"_s);
        // 299 ms after the touch, the last millisecond at which a tap is ignored.
        rig.clock.advance(299);
        rig.mini.tapBar();
        rig.clock.settle();
        QCOMPARE(rig.router->path(), u"/home"_s);

        // Exactly 300 ms after the touch. The ignored taps have not started the time again.
        rig.clock.advance(1);
        rig.mini.tapBar();
        rig.clock.settle();
        QCOMPARE(rig.router->path(), u"/player"_s);
        // The same tap with the player open closes it.
        rig.mini.tapBar();
        rig.clock.settle();
        QCOMPARE(rig.router->path(), u"/home"_s);
    }

    void theQueueButton()
    {
        MiniPlayerRig rig;
        QSignalSpy tabs(&rig.mini, &PcMiniPlayerController::playerTabRequested);
        rig.mini.openQueue();
        rig.clock.settle();
        QCOMPARE(rig.router->path(), u"/player"_s);
        // Opening the player is a matter of the route alone; no tab signal is sent for it.
        QCOMPARE(tabs.size(), 0);
        // With the player open it only asks the player for its queue tab.
        rig.mini.openQueue();
        rig.clock.settle();
        QCOMPARE(rig.router->path(), u"/player"_s);
        QCOMPARE(tabs.size(), 1);
        // The tab number of the queue.
        QCOMPARE(tabs.at(0).at(0).toInt(), 1);
    }

    void theVideoServicesRunUnderTheBar()
    {
        MiniPlayerRig rig;
        QVERIFY(!rig.mini.isContentUnderBar());
        QSignalSpy changes(&rig.mini, &PcMiniPlayerController::contentUnderBarChanged);
        // Goes from one video service straight to the other, without a stop at home.
        for (const QString &route : {u"/youtube"_s, u"/yt_music"_s}) {
            rig.router->go(route);
            rig.clock.settle();
            QCOMPARE(rig.router->path(), route);
            QVERIFY2(rig.mini.isContentUnderBar(), qPrintable(route));
        }
        rig.router->go(u"/home"_s);
        rig.clock.settle();
        QVERIFY(!rig.mini.isContentUnderBar());
        // One change on entering the first service and one on leaving the second. The step between
        // them keeps the value and must not signal.
        QCOMPARE(changes.count(), 2);
    }

    void theMuteButtonFlipsTheFlagOnceTaken_data()
    {
        QTest::addColumn<bool>("taken");
        QTest::newRow("taken: muted") << true;
        QTest::newRow("refused: unchanged") << false;
    }

    void theMuteButtonFlipsTheFlagOnceTaken()
    {
        QFETCH(bool, taken);
        MiniPlayerRig rig;
        QVERIFY(rig.start());
        int sent = 0;
        // A controller of its own, because the rig's sends real requests; here the answer to the
        // mute command is fixed by the row.
        PcMiniPlayerVolumeController volume(
            {.player = rig.bloc, .clock = rig.clock, .volumeKeys = rig.volumeKeys, .sendMute = [&] {
                 ++sent;
                 return muteAnswer(taken);
             }});
        QVERIFY(volume.isMuteAvailable());
        QCOMPARE(volume.muteIcon(), u"assets/images/png/remote_mute_off.png"_s);
        volume.toggleMute();
        rig.clock.settle();
        // Sent once in both rows. The flag itself follows the answer, so a refusal leaves the
        // player unmuted.
        QCOMPARE(sent, 1);
        QCOMPARE(rig.bloc.isMuted(), taken);
        QCOMPARE(volume.icon(),
            taken ? u"assets/images/png/remote_mute.png"_s
                  : u"assets/images/png/play_sound_ico.png"_s);
        // Without a mute command there is no button.
        QVERIFY(!PcMiniPlayerVolumeController(
            {.player = rig.bloc, .clock = rig.clock, .volumeKeys = rig.volumeKeys})
                     .isMuteAvailable());
    }

    // The whole way, unlike the test above: the command goes to the fake streamer, and both ends
    // must agree on the result.
    void theMuteButtonMutesTheStreamer()
    {
        MiniPlayerRig rig;
        FakeStreamerControl control(rig.streamer.fake, rig.clock);
        QVERIFY(rig.start());
        rig.volume->toggleMute();
        QVERIFY(waitUntil([&] {
            rig.clock.settle();
            return rig.bloc.isMuted();
        }));
        QVERIFY(rig.fake().muted);
        QCOMPARE(rig.volume->muteIcon(), u"assets/images/png/remote_mute_on.png"_s);
    }

    void theBarsPositionMovesOnBetweenPolls()
    {
        MiniPlayerRig rig;
        QVERIFY(rig.start());
        QSignalSpy moves(&rig.mini, &PcMiniPlayerController::seekChanged);
        // Moves the clock alone, without waiting for a poll's answer. The position comes from the
        // elapsed time: 61 + 1 = 62.
        rig.clock.advance(1'000);
        QCOMPARE(rig.mini.seekValue(), 62.0);
        QCOMPARE(rig.mini.elapsedText(), u"1:02"_s);
        QVERIFY(moves.count() >= 1);
        // A held thumb stays under the pointer.
        rig.mini.dragSeek(100);
        rig.fake().curPositionMs = 80'000;
        // This time a poll does bring a new position, 80 s, and the held thumb ignores it just as
        // it ignores the clock.
        QVERIFY(rig.advance(1'000));
        QCOMPARE(rig.mini.seekValue(), 100.0);
    }

    void aStalledStreamerIsShownAtMostASecondAhead()
    {
        MiniPlayerRig rig;
        QVERIFY(rig.start());
        // Counted after start(), which has done some polling already.
        const qsizetype pollsBefore = rig.streamer.fake.requestsTo(u"/get_current_state"_s).size();
        // The streamer keeps answering 61 s: the bar moves on with the clock all the same.
        QVERIFY(rig.advance(500));
        // 61.5 s by now, shown as 61; the next half second makes it 62.
        QCOMPARE(rig.mini.seekValue(), 61.0);
        QVERIFY(rig.advance(500));
        QCOMPARE(rig.mini.seekValue(), 62.0);
        // Polled no more often than every 500 ms while playing.
        QVERIFY(rig.streamer.fake.requestsTo(u"/get_current_state"_s).size() - pollsBefore <= 2);
        // A stalled streamer is shown at most a second ahead of what it reported.
        QVERIFY(rig.advance(500));
        QVERIFY(rig.advance(500));
        // Two seconds have passed since the 61 s were first reported. Without the limit the bar
        // would stand at 63.
        QCOMPARE(rig.mini.seekValue(), 62.0);
        // Its next position counts from when it came.
        rig.fake().curPositionMs = 90'400;
        QVERIFY(rig.advance(500));
        QCOMPARE(rig.mini.seekValue(), 90.0);
        rig.clock.advance(600);
        // 90.4 s plus 0.6 s is 91.0. Counting from the rounded 90 s would give 90.6 and still show
        // 90.
        QCOMPARE(rig.mini.seekValue(), 91.0);
    }

    void aPausedTrackStandsStill()
    {
        MiniPlayerRig rig;
        // Set before start(), so the player never believes that the song is running.
        rig.fake().isPlaying = false;
        QVERIFY(rig.start());
        rig.clock.advance(1'500);
        QCOMPARE(rig.mini.seekValue(), 61.0);
    }

    void theBarReadsTheStreamersVolume()
    {
        MiniPlayerRig rig;
        rig.fake().volume = 27;
        QVERIFY(rig.start());
        // Starting the player does not read the volume; the label stays at 0 until a read is asked
        // for.
        QCOMPARE(rig.volume->label(), u"0"_s);
        rig.volume->refresh();
        QVERIFY(waitUntil([&] {
            rig.clock.settle();
            return rig.volume->label() == u"27"_s;
        }));
        QCOMPARE(rig.volume->icon(), u"assets/images/png/play_sound_ico.png"_s);
    }

    // Back in the foreground the streamer's volume is read again (its own remote may have
    // moved it): once for every bar, which share the one controller.
    void aResumeReadsTheStreamersVolume()
    {
        MiniPlayerRig rig;
        rig.fake().volume = 27;
        QVERIFY(rig.start());
        QCOMPARE(rig.volume->label(), u"0"_s);
        // Makes the later count of 1 mean the resume alone.
        QCOMPARE(rig.volumeReads(), 0);
        rig.events.publish(AppResumedEvent{});
        // The event leads to a request over HTTP, so the label changes some real time after the
        // publish.
        QVERIFY(waitUntil([&] {
            rig.clock.settle();
            return rig.volume->label() == u"27"_s;
        }));
        // A second read would mean that more than one listener answers the same event.
        QCOMPARE(rig.volumeReads(), 1);
    }

    void thePopupClosesFiveSecondsAfterTheLastTouch()
    {
        MiniPlayerRig rig;
        rig.volume->togglePopup();
        QVERIFY(rig.volume->isPopupOpen());
        // One millisecond before the five seconds are up.
        rig.clock.advance(4999);
        QVERIFY(rig.volume->isPopupOpen());
        // Over the panel it stays; leaving starts the five seconds again.
        rig.volume->hoverPanel(true);
        // Twice the delay passes with the pointer over the panel, so the closing timer is really
        // stopped and not just started anew.
        rig.clock.advance(10'000);
        QVERIFY(rig.volume->isPopupOpen());
        rig.volume->hoverPanel(false);
        rig.clock.advance(4999);
        QVERIFY(rig.volume->isPopupOpen());
        rig.clock.advance(1);
        QVERIFY(!rig.volume->isPopupOpen());

        // The volume keys open it too.
        rig.events.publish(FooterShowVolumeEvent{});
        // The event is delivered through the clock's pending work, so the popup opens after this
        // and not within publish().
        rig.clock.settle();
        QVERIFY(rig.volume->isPopupOpen());
        // The button closes an open popup at once, without regard to the five seconds.
        rig.volume->togglePopup();
        QVERIFY(!rig.volume->isPopupOpen());
    }

    void wheelNotchesWithinFiftyMillisecondsAreOneStep()
    {
        MiniPlayerRig rig;
        QVERIFY(rig.start());
        rig.showVolume(40);
        // Notches at 0, 20 and 40 ms. The first makes the step to 41, the other two fall inside
        // its 50 ms and are dropped.
        for (int i = 0; i < 3; ++i) {
            rig.volume->wheel(-120);
            rig.clock.advance(20);
        }
        QCOMPARE(rig.volume->label(), u"41"_s);
        // 60 ms after the first.
        rig.volume->wheel(-120);
        // Just 20 ms after the last dropped notch, so the 50 ms count from the notch that was
        // taken. A steady roll therefore keeps stepping.
        QCOMPARE(rig.volume->label(), u"42"_s);
    }

    void steadyWheelStepsSendAtMostEveryHundredMilliseconds()
    {
        MiniPlayerRig rig;
        QVERIFY(rig.start());
        rig.showVolume(40);
        QVERIFY(twoNotchesUp(rig));
        // With the notches in twoNotchesUp() the times are 0, 60 and 120 ms.
        rig.clock.advance(60);
        rig.volume->wheel(-120); // 43, sent: 120 ms after the last send
        // Lets the send of 43 get out before the next notch, since the use case keeps just the
        // newest of its queued values.
        QVERIFY(waitUntil([&] { return rig.volumeSets().size() >= 2; }));
        rig.clock.advance(60);
        rig.volume->wheel(-120); // 44, shown only
        // 42 is missing for good: 43 replaced it before its waiting time was over.
        QCOMPARE(rig.volumeSets(), (QList<int>{41, 43}));
        QCOMPARE(rig.volume->label(), u"44"_s);
        // Each notch starts the 150 ms again, so 44 is due 150 ms after the fourth notch and not
        // after the third.
        rig.clock.advance(149);
        QCOMPARE(rig.volumeSets().size(), 2);
        // 150 ms after the last notch the waiting value goes.
        rig.clock.advance(1);
        QVERIFY(waitUntil([&] { return rig.volumeSets().size() >= 3; }));
        QCOMPARE(rig.volumeSets(), (QList<int>{41, 43, 44}));
        QCOMPARE(rig.volume->label(), u"44"_s);
    }

    void theWheelAtTheTop()
    {
        MiniPlayerRig rig;
        QVERIFY(rig.start());
        rig.showVolume(99);
        // From 99 a notch up is refused with a message, and the volume stays at 99.
        rig.volume->wheel(-120);
        QCOMPARE(rig.toasts.message(), u"max_vol_check"_s);
        QCOMPARE(rig.bloc.volume(), 99);
        // Down at 0 does nothing.
        rig.bloc.add(PlayerExternalVolumeEvent{.value = 0});
        // Gets past the 50 ms of the notch above; otherwise the next one would be dropped for
        // coming too soon and the test would prove nothing about 0.
        rig.clock.advance(100);
        rig.volume->wheel(120);
        QCOMPARE(rig.bloc.volume(), 0);
        // Neither notch reached the streamer, and neither did the volume set from outside.
        QVERIFY(rig.volumeSets().isEmpty());
    }

    void aWaitingWheelVolumeIsSentWhenTheBarGoes()
    {
        MiniPlayerRig rig;
        QVERIFY(rig.start());
        rig.showVolume(40);
        QVERIFY(twoNotchesUp(rig));
        // Destroys the controller while 42 still waits for its 150 ms. The clock is not advanced,
        // so the send has to come from the destruction.
        rig.volume.reset();
        rig.clock.settle();
        QVERIFY(waitUntil([&] { return rig.volumeSets().size() >= 2; }));
        QCOMPARE(rig.volumeSets(), (QList<int>{41, 42}));
    }

    void popupDragsSendAtMostEveryHundredMilliseconds()
    {
        MiniPlayerRig rig;
        QVERIFY(rig.start());
        rig.volume->togglePopup();
        // Each send is waited for: the use case itself sends only the newest of those queued.
        rig.volume->dragVolume(10.4); // 10, sent
        QVERIFY(waitUntil([&] { return rig.volumeSets().size() >= 1; }));
        rig.clock.advance(50);
        rig.volume->dragVolume(12); // too soon: shown only
        QCOMPARE(rig.volume->popupLabel(), u"12"_s);
        // 100 ms after the first send, which is just enough for the next. The 12 shown in between
        // is never sent.
        rig.clock.advance(50);
        rig.volume->dragVolume(14.5); // 15, sent
        QVERIFY(waitUntil([&] { return rig.volumeSets().size() >= 2; }));
        rig.clock.advance(20);
        // The release is sent at once, although the last send was 20 ms ago; otherwise the
        // streamer would stay at 15.
        rig.volume->endVolume(16);
        QVERIFY(waitUntil([&] { return rig.volumeSets().size() >= 3; }));
        QCOMPARE(rig.volumeSets(), (QList<int>{10, 15, 16}));
        // Counts from the released 16 and sends the result without any wait.
        rig.volume->step(-1);
        QVERIFY(waitUntil([&] { return rig.volumeSets().size() >= 4; }));
        QCOMPARE(rig.volumeSets().constLast(), 15);
    }
};

} // namespace orvia::test

using orvia::test::MiniPlayerControllerTest;
ORVIA_TEST(MiniPlayerControllerTest)
#include "mini_player_controller_test.moc"
