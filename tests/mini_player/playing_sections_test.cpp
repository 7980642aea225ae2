/*
 * Drives the seek section, the volume section and the drag value pill through a rig with a fake
 * streamer and a hand-moved clock. A test sets what the streamer will report, starts the rig,
 * calls drag, release or press on a section, and then reads the section, the overlay it writes to
 * and the requests the streamer got. Streamer state changed after the start is seen once a further
 * poll has run. The pill, the drag throttle and the button hold are also tested alone, which
 * allows exact timelines without any requests. Timing rules are checked at their edges, since the
 * clock moves just as far as a test advances it.
 */
#include "orvia_one/features/now_playing/bloc/playing_drag_value_overlay.h"
#include "orvia_one/features/now_playing/bloc/playing_seek_section.h"
#include "orvia_one/features/now_playing/bloc/playing_volume_section.h"
#include "orvia_one/features/now_playing/bloc/volume_button_hold.h"
#include "orvia_one/features/now_playing/bloc/volume_drag_throttle.h"
#include "playing_sections_rig.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using Ms = std::chrono::milliseconds;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once per row.
// The class has no fields: the tests build their objects locally, so nothing carries over from one
// row or test to the next.
class PlayingSectionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Positions and durations go in as milliseconds and come out as seconds, while the buffer goes
    // in as seconds ahead of the position. In the first row 61'000 ms gives 61, and 61 + 30 gives
    // the buffer end of 91.
    void theSeekSectionsValues_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<qint64>("positionMs");
        QTest::addColumn<qint64>("durationMs");
        QTest::addColumn<int>("bufferAhead");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("buffer");
        QTest::addColumn<bool>("draggable");
        QTest::addColumn<QString>("elapsed");
        QTest::addColumn<QString>("total");

        QTest::newRow("within the track, buffering ahead")
            << u"A"_s << qint64(61'000) << qint64(337'000) << 30 << 61.0 << 337.0 << 91.0 << true
            << u"1:01"_s << u"5:37"_s;
        // The maximum falls back to 1 when the duration is 0, which keeps the slider's range from
        // being empty. The 30 s position is then dropped, for the value as well as for the elapsed
        // text.
        QTest::newRow("no duration: at 0 of 1, not draggable, times shown")
            << u"A"_s << qint64(30'000) << qint64(0) << 0 << 0.0 << 1.0 << 0.0 << false << u"0:00"_s
            << u"0:00"_s;
        // Without a title the duration still sets the maximum and dragging stays possible; the
        // value and buffer go to 0 and both texts are empty rather than "0:00".
        QTest::newRow("no track: at 0, no times")
            << QString() << qint64(30'000) << qint64(300'000) << 0 << 0.0 << 300.0 << 0.0 << true
            << QString() << QString();
        // The value resets to 0, but the buffer still counts from the reported position: 400 + 0
        // is cut to the maximum of 300.
        QTest::newRow("a position past the end shows 0")
            << u"A"_s << qint64(400'000) << qint64(300'000) << 0 << 0.0 << 300.0 << 300.0 << true
            << u"0:00"_s << u"5:00"_s;
        // 250 + 90 would be 340, so the buffer end is cut to 300 while the value stays at 250.
        QTest::newRow("a buffer past the end stops at the maximum")
            << u"A"_s << qint64(250'000) << qint64(300'000) << 90 << 250.0 << 300.0 << 300.0 << true
            << u"4:10"_s << u"5:00"_s;
    }

    void theSeekSectionsValues()
    {
        QFETCH(QString, title);
        QFETCH(qint64, positionMs);
        QFETCH(qint64, durationMs);
        QFETCH(int, bufferAhead);
        QFETCH(double, value);
        QFETCH(double, maximum);
        QFETCH(double, buffer);
        QFETCH(bool, draggable);
        QFETCH(QString, elapsed);
        QFETCH(QString, total);
        SectionsRig rig;
        rig.fake().titleName = title;
        rig.fake().curPositionMs = positionMs;
        rig.fake().durationMs = durationMs;
        rig.fake().bufferAheadSec = bufferAhead;
        // Paused, so the value is the reported position itself and does not move on with the
        // clock.
        rig.fake().isPlaying = false;
        QVERIFY(rig.start());
        const auto section = rig.seekSection();
        QCOMPARE(section->value(), value);
        QCOMPARE(section->maximum(), maximum);
        QCOMPARE(section->buffer(), buffer);
        QCOMPARE(section->isDraggable(), draggable);
        QCOMPARE(section->elapsedText(), elapsed);
        QCOMPARE(section->totalText(), total);
        // A track without a duration cannot be dragged.
        section->drag(10, NotLaidOut);
        QCOMPARE(section->isDragging(), draggable);
    }

    // The seek goes out as whole seconds in milliseconds, rounded to the nearest: 83.5 becomes
    // 84'000 and 83.4 becomes 83'000.
    void aHeldThumbIgnoresPollsAndTheReleaseSeeksOnce_data()
    {
        QTest::addColumn<double>("releasedAt");
        QTest::addColumn<qint64>("sentMs");
        QTest::newRow("83.5 s seeks to 84 s") << 83.5 << qint64(84'000);
        QTest::newRow("83.4 s seeks to 83 s") << 83.4 << qint64(83'000);
    }

    void aHeldThumbIgnoresPollsAndTheReleaseSeeksOnce()
    {
        QFETCH(double, releasedAt);
        QFETCH(qint64, sentMs);
        SectionsRig rig;
        QVERIFY(rig.start());
        const auto section = rig.seekSection();
        // The second argument is the slider's top edge, from which the pill takes its place. 200 s
        // reads as 3:20, in the section and in the pill alike.
        section->drag(200, 500);
        QCOMPARE(section->value(), 200.0);
        QCOMPARE(section->elapsedText(), u"3:20"_s);
        QVERIFY(rig.overlay.isShown());
        QVERIFY(!rig.overlay.isVolumeKind());
        QCOMPARE(rig.overlay.label(), u"3:20"_s);
        QCOMPARE(rig.overlay.top(), 500.0 - PlayingDragValueOverlay::SeekLift);

        // A poll during the drag does reach the bloc, which goes to 70, so the 200 below proves
        // that the section holds on to the dragged value. Without the check on the bloc the test
        // would also pass if no poll had come.
        rig.fake().curPositionMs = 70'000;
        QVERIFY(rig.advance(500));
        QCOMPARE(rig.bloc.positionSec(), 70);
        QCOMPARE(section->value(), 200.0);
        QVERIFY(rig.commands().isEmpty());

        // Moving the thumb sends nothing; the value passed to release is the one sent, so exactly
        // one request is expected.
        section->drag(releasedAt, 500);
        section->release(releasedAt, 500);
        QVERIFY(!section->isDragging());
        QVERIFY(rig.waitForRequests(u"/current_play_state"_s, 1));
        QCOMPARE(rig.commands().size(), 1);
        // The fallback of -1 matches no row, so a body without the key fails the comparison.
        QCOMPARE(Json::parse(rig.commands().constFirst().toStdString())
                     .value("currentPlaySeekto", qint64(-1)),
            sentMs);
        // The pill stays a second after the release, then goes.
        QVERIFY(rig.overlay.isShown());
        rig.clock.advance(999);
        QVERIFY(rig.overlay.isShown());
        rig.clock.advance(1);
        QVERIFY(!rig.overlay.isShown());
    }

    // The changed title is what marks a new track here. The section drops the dragged 120 and
    // shows the polled 61 s again; a seek sent now would land in the wrong track.
    void aNewTrackForgetsTheDragWithoutSeeking()
    {
        SectionsRig rig;
        QVERIFY(rig.start());
        const auto section = rig.seekSection();
        section->drag(120, NotLaidOut);
        QVERIFY(rig.overlay.isShown());
        rig.fake().titleName = u"So What"_s;
        QVERIFY(rig.advance(500));
        QVERIFY(!section->isDragging());
        QVERIFY(!rig.overlay.isShown());
        QCOMPARE(section->value(), 61.0);
        QVERIFY(rig.commands().isEmpty());
    }

    // The pointer is not const because the test destroys the section in the middle of a drag. The
    // pill must go at once, without the clock moving, as no release will come to schedule its
    // hide.
    void theSectionGoingHidesThePill()
    {
        SectionsRig rig;
        QVERIFY(rig.start());
        auto section = rig.seekSection();
        section->drag(120, NotLaidOut);
        QVERIFY(rig.overlay.isShown());
        section.reset();
        QVERIFY(!rig.overlay.isShown());
    }

    void thePositionMovesOnBetweenPolls()
    {
        SectionsRig rig;
        QVERIFY(rig.start());
        const auto section = rig.seekSection();
        QSignalSpy changes(section.get(), &PlayingSeekSectionController::changed);
        // Polls made up to here are subtracted below, so that the limit counts just the second
        // that follows.
        const qsizetype pollsBefore = rig.streamer.fake.requestsTo(u"/get_current_state"_s).size();
        // The streamer keeps answering 61 s: the bar moves on with the clock all the same.
        QVERIFY(rig.advance(500));
        QCOMPARE(section->value(), 61.0);
        QVERIFY(rig.advance(500));
        QCOMPARE(section->value(), 62.0);
        QCOMPARE(section->elapsedText(), u"1:02"_s);
        // Two advances give one signal: after 500 ms the shown second is still 61, and it changes
        // when the full 1000 ms have passed.
        QCOMPARE(changes.count(), 1);
        // Polled no more often than every 500 ms while playing.
        QVERIFY(rig.streamer.fake.requestsTo(u"/get_current_state"_s).size() - pollsBefore <= 2);
        // A stalled streamer is shown at most a second ahead of what it reported.
        QVERIFY(rig.advance(500));
        QVERIFY(rig.advance(500));
        // By now 2000 ms have passed, so a position that followed the clock without a limit would
        // show 63.
        QCOMPARE(section->value(), 62.0);
        // Its next position counts from when it came.
        rig.fake().curPositionMs = 90'400;
        QVERIFY(rig.advance(500));
        QCOMPARE(section->value(), 90.0);
        // The fraction of the reported position is kept: 90.4 + 0.6 reaches 91. Counting on from
        // the shown 90 would give 90.6 and still show 90.
        rig.clock.advance(600);
        QCOMPARE(section->value(), 91.0);
    }

    void aPausedTrackStandsStill()
    {
        SectionsRig rig;
        rig.fake().isPlaying = false;
        QVERIFY(rig.start());
        const auto section = rig.seekSection();
        // While playing, 1.5 s would be enough to move the shown second. The mini player's own
        // seek value must stand still as well.
        rig.clock.advance(1'500);
        QCOMPARE(section->value(), 61.0);
        QCOMPARE(rig.mini.seekValue(), 61.0);
    }

    // The three flags are independent. Radio and input hide the whole section yet leave the thumb
    // flag true, so a drag is still accepted there; HQ Player and Spotify show the section but
    // refuse the drag.
    void sourcesThatCannotSeek_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<bool>("thumb");
        QTest::addColumn<bool>("skipButtons");
        QTest::addColumn<bool>("shown");
        QTest::newRow("music") << u"MUSIC"_s << true << false << true;
        QTest::newRow("local video: skip buttons") << u"VIDEO"_s << true << true << true;
        QTest::newRow("HQ Player: no thumb") << u"HQ_PLAYER"_s << false << false << true;
        QTest::newRow("Spotify: no thumb") << u"SPOTIFY"_s << false << false << true;
        QTest::newRow("radio: no section") << u"RADIO"_s << true << false << false;
        QTest::newRow("input: no section") << u"INOUT"_s << true << false << false;
    }

    void sourcesThatCannotSeek()
    {
        QFETCH(QString, playType);
        QFETCH(bool, thumb);
        QFETCH(bool, skipButtons);
        QFETCH(bool, shown);
        SectionsRig rig;
        rig.fake().playType = playType;
        QVERIFY(rig.start());
        const auto section = rig.seekSection();
        QCOMPARE(section->isThumbShown(), thumb);
        QCOMPARE(section->skipButtonsShown(), skipButtons);
        QCOMPARE(section->isShown(), shown);
        section->drag(100, NotLaidOut);
        QCOMPARE(section->isDragging(), thumb);
        section->release(100, NotLaidOut);

        // The skip calls are made for every source. Where the buttons are not shown they must send
        // nothing, so the check does not rest on the buttons being hidden.
        section->skipForward();
        section->skipBack();
        if (skipButtons) {
            QVERIFY(rig.waitForRequests(u"/set_fast_move_seek"_s, 2));
            const QStringList bodies = rig.streamer.bodiesTo(u"/set_fast_move_seek"_s);
            // Each fallback is the opposite of the expected answer, so a missing "isPlus" fails
            // instead of passing by chance.
            QCOMPARE(Json::parse(bodies.at(0).toStdString()).value("isPlus", false), true);
            QCOMPARE(Json::parse(bodies.at(1).toStdString()).value("isPlus", true), false);
            QCOMPARE(Json::parse(bodies.at(0).toStdString()).value("moveValue", 0), 10000);
        } else {
            // The rig has to settle before the check for no requests, or one still on its way
            // would be missed.
            QVERIFY(rig.settled());
            QVERIFY(rig.streamer.fake.requestsTo(u"/set_fast_move_seek"_s).isEmpty());
        }
        // A release whose drag was refused must not send a seek either.
        if (!thumb)
            QVERIFY(rig.commands().isEmpty());
    }

    // The switch comes at exactly 100 hours: 360'000'000 ms / 3'600'000 = 100. Below that the
    // reserved text is the same for any duration tried here, so the slot does not depend on the
    // track's length.
    void theTimeSlotsKeepTheirWidth_data()
    {
        QTest::addColumn<qint64>("durationMs");
        QTest::addColumn<QString>("reserve");
        QTest::newRow("under 100 hours") << qint64(337'000) << u"99:59:59"_s;
        QTest::newRow("100 hours or more") << qint64(360'000'000) << u"100:00:00"_s;
    }

    void theTimeSlotsKeepTheirWidth()
    {
        QFETCH(qint64, durationMs);
        QFETCH(QString, reserve);
        SectionsRig rig;
        rig.fake().durationMs = durationMs;
        QVERIFY(rig.start());
        QCOMPARE(rig.seekSection()->reserveText(), reserve);
    }

    // The pill sits 90 above the slider: 500 - 90 = 410. Without a slider position 42 % of the
    // window height stands in for it, with 600 as the height while none is known: 252 - 90 = 162.
    // The result is then held between the top padding and 100 above the window's bottom: 10 - 90 =
    // -80 becomes 24, and 1200 - 90 = 1110 becomes 800.
    void thePillsPlace_data()
    {
        QTest::addColumn<qreal>("windowHeight");
        QTest::addColumn<qreal>("topPadding");
        QTest::addColumn<qreal>("sliderTop");
        QTest::addColumn<qreal>("top");
        QTest::newRow("above the slider") << 900.0 << 0.0 << 500.0 << 410.0;
        QTest::newRow("slider not laid out") << 900.0 << 0.0 << NotLaidOut << 0.42 * 900 - 90;
        QTest::newRow("no window size yet") << 0.0 << 0.0 << NotLaidOut << 0.42 * 600 - 90;
        QTest::newRow("slider at the top: the top padding") << 900.0 << 24.0 << 10.0 << 24.0;
        QTest::newRow("slider near the bottom: 100 px above it") << 900.0 << 0.0 << 1200.0 << 800.0;
    }

    void thePillsPlace()
    {
        QFETCH(qreal, windowHeight);
        QFETCH(qreal, topPadding);
        QFETCH(qreal, sliderTop);
        QFETCH(qreal, top);
        FakeClock clock;
        PlayingDragValueOverlay overlay(clock);
        overlay.setWindowHeight(windowHeight);
        overlay.setTopPadding(topPadding);
        overlay.showSeek(sliderTopFromQml(sliderTop), 10);
        QCOMPARE(overlay.top(), top);
    }

    void thePillsLabelsAndItsHide()
    {
        FakeClock clock;
        PlayingDragValueOverlay overlay(clock);
        // Seconds are rounded before they are split up: 3725.6 becomes 3726, which is 1 h, 2 min
        // and 6 s.
        overlay.showSeek(std::nullopt, 3725.6);
        QCOMPARE(overlay.label(), u"1:02:06"_s);
        // A label passed in replaces the number, so 45 shows as -15dB. The volume pill is lifted
        // by 100, not by the 90 of the seek pill: 600 - 100 = 500.
        overlay.showVolume(600.0, 45, u"-15dB"_s);
        QVERIFY(overlay.isVolumeKind());
        QCOMPARE(overlay.label(), u"-15dB"_s);
        QCOMPARE(overlay.top(), 500.0);
        overlay.showVolume(600.0, 40.5);
        QCOMPARE(overlay.label(), u"41"_s);
        overlay.scheduleHide();
        clock.advance(900);
        // A show before the hide keeps the pill.
        overlay.showVolume(600.0, 42);
        // 1400 ms after the hide was scheduled its 1000 ms are long over, so the second show must
        // have cancelled it.
        clock.advance(500);
        QVERIFY(overlay.isShown());
        overlay.scheduleHide();
        clock.advance(1000);
        QVERIFY(!overlay.isShown());
    }

    void theDragThrottle_data()
    {
        QTest::addColumn<std::optional<int>>("commitInterval");
        QTest::addColumn<QList<int>>("times");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QList<bool>>("commits");
        QTest::addColumn<QList<bool>>("passed");

        // The interval counts from the last value let through: 41 at 50 ms is too early, but 42 at
        // 100 ms passes, being 100 ms after the 40. At 250 ms the time would do, yet 42 is dropped
        // as a repeat.
        QTest::newRow("drags at most every 100 ms, new values only")
            << std::optional<int>() << QList<int>{0, 50, 100, 250, 400}
            << QList<int>{40, 41, 42, 42, 43} << QList<bool>{false, false, false, false, false}
            << QList<bool>{true, false, true, false, true};
        // The commit passes 10 ms after a drag with the same 40, so neither the drag interval nor
        // the check for repeats holds back a final value.
        QTest::newRow("without a commit interval every commit passes")
            << std::optional<int>() << QList<int>{0, 10} << QList<int>{40, 40}
            << QList<bool>{false, true} << QList<bool>{true, true};
        QTest::newRow("the same commit within 800 ms is dropped")
            << std::optional<int>(800) << QList<int>{0, 500, 1400} << QList<int>{30, 30, 30}
            << QList<bool>{true, true, true} << QList<bool>{true, false, true};
    }

    void theDragThrottle()
    {
        QFETCH(std::optional<int>, commitInterval);
        QFETCH(QList<int>, times);
        QFETCH(QList<int>, values);
        QFETCH(QList<bool>, commits);
        QFETCH(QList<bool>, passed);
        // The throttle has no clock of its own; the caller passes the time with each call, which
        // lets a row spell out its whole timeline.
        VolumeDragThrottle throttle(
            Ms(100), commitInterval ? std::optional<Ms>(Ms(*commitInterval)) : std::nullopt);
        for (qsizetype i = 0; i < times.size(); ++i) {
            const bool pass = commits.at(i) ? throttle.passCommit(values.at(i), Ms(times.at(i)))
                                            : throttle.passDrag(values.at(i), Ms(times.at(i)));
            QVERIFY2(pass == passed.at(i), qPrintable(u"step %1"_s.arg(i)));
        }
    }

    void aVolumeDragShowsAtOnceAndSendsAtMostEveryHundredMs()
    {
        SectionsRig rig;
        rig.fake().volume = 30;
        QVERIFY(rig.start());
        const auto section = rig.volumeSection();
        QVERIFY(rig.readVolumeInfo());
        // The thumb keeps the fraction while the label and the sent volume are whole numbers: 40.2
        // is shown as 40 and sent as 40.
        section->drag(40.2, 600);
        QCOMPARE(section->value(), 40.2);
        QCOMPARE(section->label(), u"40"_s);
        QVERIFY(rig.overlay.isVolumeKind());
        QCOMPARE(rig.overlay.label(), u"40"_s);
        QVERIFY(rig.volumesSent(1));
        rig.clock.advance(50);
        // At 50 ms the 44 comes too early and is never sent; the 47 at 100 ms is. The release at
        // that same moment sends 52 without waiting for the interval.
        section->drag(44, 600);
        rig.clock.advance(50);
        section->drag(47, 600);
        QVERIFY(rig.volumesSent(2));
        section->release(52, 600);
        QVERIFY(!section->isDragging());
        QVERIFY(rig.volumesSent(3));
        QCOMPARE(rig.volumeSets(), (QList<int>{40, 47, 52}));
        rig.clock.advance(1000);
        QVERIFY(!rig.overlay.isShown());
    }

    void aboveTheStreamersMaximumIsRefused()
    {
        SectionsRig rig;
        rig.fake().volume = 58;
        rig.fake().maxVolume = 60;
        QVERIFY(rig.start());
        const auto section = rig.volumeSection();
        QVERIFY(rig.readVolumeInfo());
        rig.showVolume(58);
        section->drag(60, 600);
        QCOMPARE(section->value(), 60.0);
        // Moving on by the full drag interval makes sure that 61 is stopped by the streamer's
        // maximum of 60 and not by the throttle.
        rig.clock.advance(100);
        section->drag(61, 600);
        QCOMPARE(section->value(), 60.0);
        QCOMPARE(rig.toasts.message(), u"max_vol_check"_s);
        // Down is always allowed.
        rig.clock.advance(100);
        section->drag(50, 600);
        QCOMPARE(section->value(), 50.0);
        // The drag to 50 and the release at 50 lead to a single request, so the final list holds
        // 50 once.
        section->release(50, 600);
        QVERIFY(rig.volumesSent(2));
        QCOMPARE(rig.volumeSets(), (QList<int>{60, 50}));
    }

    void aHeldPlusStepsOnceThenEvery150Ms()
    {
        SectionsRig rig;
        rig.fake().volume = 30;
        QVERIFY(rig.start());
        const auto section = rig.volumeSection();
        QVERIFY(rig.readVolumeInfo());
        rig.showVolume(30);
        // The press itself steps, from 30 to 31. The repeat starts 500 ms later and then runs
        // every 150 ms; after pressOut no timer may step again.
        section->pressAdd();
        QCOMPARE(rig.bloc.volume(), 31);
        rig.clock.advance(499);
        QCOMPARE(rig.bloc.volume(), 31);
        rig.clock.advance(1);
        QCOMPARE(rig.bloc.volume(), 32);
        rig.clock.advance(150);
        QCOMPARE(rig.bloc.volume(), 33);
        section->pressOut();
        rig.clock.advance(1000);
        QCOMPARE(rig.bloc.volume(), 33);
    }

    void aHoldStopsAtTheTop()
    {
        FakeClock clock;
        int volume = 97;
        QList<int> steps;
        QList<int> commits;
        // The callbacks hold references to the locals above, which therefore have to be declared
        // before the hold. Since current keeps answering 97 during the press, the hold must count
        // its steps itself to get from 98 to 99.
        VolumeButtonHold hold({.clock = clock,
            .current = [&] { return volume; },
            .maximum = [] { return 99; },
            .step =
                [&](int value) {
                    steps.append(value);
                    // The value is noted before this check, so the list has one entry at the first
                    // 98, which is refused, and two at the second, which is taken.
                    return value != 98 || steps.size() > 1;
                },
            .commit = [&](int value) { commits.append(value); }});
        hold.pressAdd();
        // One wait of 500 ms and four of 150 ms allow five repeats, more than are needed to reach
        // 99. The extra ones show that nothing is stepped beyond the maximum.
        for (int i = 0; i < 5; ++i)
            clock.advance(i == 0 ? 500 : 150);
        hold.pressOut();
        // The first step was refused and taken again; the top stops the steps.
        QCOMPARE(steps, (QList<int>{98, 98, 99}));
        QCOMPARE(commits, QList<int>{99});
        // A press that ends where it began commits nothing.
        volume = 99;
        // Already at the maximum, the press has no step to take, so its end has no new value to
        // commit.
        hold.pressAdd();
        hold.pressOut();
        QCOMPARE(commits, QList<int>{99});
    }

    void anUnsupportedVolumeIsSentWithoutBeingShown()
    {
        SectionsRig rig;
        rig.fake().volume = 30;
        rig.fake().volumeNotSupported = true;
        QVERIFY(rig.start());
        const auto section = rig.volumeSection();
        QVERIFY(rig.readVolumeInfo());
        rig.showVolume(30);
        section->drag(45, 600);
        // The value stays at 30 and the pill stays hidden, although the 45 is still sent.
        QCOMPARE(section->value(), 30.0);
        QVERIFY(!rig.overlay.isShown());
        QVERIFY(rig.volumesSent(1));
        // The row shows what the streamer reports, not the drag.
        QCOMPARE(section->value(), qreal(rig.bloc.volume()));
        // The release follows the drag with no time between them and is still sent, so both values
        // reach the streamer.
        section->release(48, 600);
        QVERIFY(rig.volumesSent(2));
        QCOMPARE(rig.volumeSets(), (QList<int>{45, 48}));
    }
};

} // namespace orvia::test

using orvia::test::PlayingSectionsTest;
// The registration stands outside the namespace, hence the using line before it. The .moc include
// after it is needed because a Q_OBJECT class defined in a .cpp file gets its meta-object code
// from there.
ORVIA_TEST(PlayingSectionsTest)
#include "playing_sections_test.moc"
