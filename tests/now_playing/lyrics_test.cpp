/*
 * Checks the lyrics view's controller: which line is active, when lyrics are loaded or dropped,
 * and when the list is asked to scroll. Playback states go in through setPlayback(), a fake source
 * answers after a chosen delay, and the results come out as the active index, availability signals
 * and recorded scroll requests. Between two playback states the controller moves the position on
 * with the fake clock, so a test advances the clock to make the song run. A last test covers the
 * text scale, which is kept in the preferences.
 */
#include "core/lenient_json.h"
#include "core/orvia_preferences.h"
#include "fake_clock.h"
#include "orvia_one/features/now_playing/bloc/bugs_lyrics_controller.h"
#include "orvia_one/features/now_playing/bloc/lyrics_scale_controller.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Lets the list travel through QTest's data columns. The macro has to stand at global scope,
// outside the namespaces, and before the first addColumn or QFETCH of this type.
Q_DECLARE_METATYPE(QList<orvia::LyricLine>)

namespace orvia::test {

namespace lyrics_detail {

// Lyrics answered after `delayMs` on the fake clock, with every request noted.
class FakeLyrics final : public LyricsSource
{
public:
    // Keeps a reference, so the clock has to outlive the source.
    explicit FakeLyrics(Clock &clock) : m_clock(clock) { }

    // Not a coroutine itself: the request is noted during the call, whatever the delay. An entry
    // reads like "kugou:7:FLAC".
    QCoro::Task<QList<LyricLine>> kugouLyrics(QString songId, QString quality) override
    {
        requests.append(u"kugou:"_s + songId + u':' + quality);
        return answer();
    }
    // The last part comes from the track's raw JSON, so "bugs:42:BUGS" also shows that the source
    // was passed on.
    QCoro::Task<QList<LyricLine>> bugsLyrics(ContentItem track) override
    {
        requests.append(u"bugs:"_s + track.id + u':' + memberText(track.raw, "source"));
        return answer();
    }

    QList<LyricLine> lines;
    int delayMs = 0;
    QStringList requests;

private:
    // The reply is copied before the wait, so changing lines later does not alter an answer
    // already under way. Even with a delay of 0 the answer passes through the clock, and the tests
    // call settle() to let it arrive.
    QCoro::Task<QList<LyricLine>> answer()
    {
        const QList<LyricLine> reply = lines;
        co_await m_clock.delay(std::chrono::milliseconds(delayMs));
        co_return reply;
    }

    Clock &m_clock;
};

// Makes one line per time, in the order given; timed({0, 10.5}) gives "line at 0" and "line at
// 10.5". Times of 0 throughout serve as untimed lyrics.
QList<LyricLine> timed(std::initializer_list<double> times)
{
    QList<LyricLine> lines;
    for (const double time : times)
        lines.append({.text = u"line at "_s + QString::number(time), .timeSec = time});
    return lines;
}

// A playing state as a poll would bring it. A test that needs a pause clears isPlaying on the
// result.
PlaybackState playing(const QString &playType, const QString &trackId, int positionMs = 0,
    const QString &subAppJson = {})
{
    PlaybackState playback;
    playback.playType = playType;
    playback.trackId = trackId;
    playback.title = u"Song"_s;
    playback.isPlaying = true;
    playback.positionMs = positionMs;
    playback.subAppJson = subAppJson;
    return playback;
}

// The members depend on one another in the order they are declared: the source and the view use
// the clock, the view uses the source, and the tester watches the view's model. Reordering them
// would hand out references to objects not yet built.
struct LyricsRig
{
    LyricsRig()
    {
        // Connected before any playback is set, so scrolls holds every request from the first on.
        QObject::connect(
            &view, &BugsLyricsController::scrollRequested, &view, [this](int index, int ms) {
                scrolls.append({index, ms});
            });
    }

    FakeClock clock;
    FakeLyrics source{clock};
    BugsLyricsController view{source, clock};
    // Checks the line model's consistency at each change it signals and reports a breach as a
    // failure of the running test.
    QAbstractItemModelTester tester{
        view.lines(), QAbstractItemModelTester::FailureReportingMode::QtTest};
    QList<QPair<int, int>> scrolls;
};

using Scroll = QPair<int, int>;
using Availability = BugsLyricsController::Availability;

} // namespace lyrics_detail

using namespace lyrics_detail;

class LyricsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The active line is the last one whose time is not after the position: at 12.0 s with lines
    // at 0, 10.5 and 15 s that is index 1. A position before the first line gives 0, and no lines
    // give -1. Untimed lines have all started at 0, so the last one wins.
    void activeLineIsTheLastStarted_data()
    {
        QTest::addColumn<QList<LyricLine>>("lines");
        QTest::addColumn<double>("position");
        QTest::addColumn<int>("active");

        QTest::addRow("between the second and third") << timed({0, 10.5, 15}) << 12.0 << 1;
        QTest::addRow("before the second") << timed({0, 10.5, 15}) << 9.0 << 0;
        QTest::addRow("before the first line's time") << timed({5, 10}) << 2.0 << 0;
        QTest::addRow("on a line's time") << timed({5, 10}) << 10.0 << 1;
        QTest::addRow("past the end") << timed({5, 10}) << 99.0 << 1;
        QTest::addRow("no lines") << QList<LyricLine>{} << 3.0 << -1;
        QTest::addRow("untimed lines: the last") << timed({0, 0, 0}) << 30.0 << 2;
        QTest::addRow("untimed lines at the start") << timed({0, 0, 0}) << 0.0 << 2;
        QTest::addRow("one untimed line") << timed({0}) << 0.0 << 0;
    }

    void activeLineIsTheLastStarted()
    {
        QFETCH(QList<LyricLine>, lines);
        QFETCH(double, position);
        QFETCH(int, active);
        QCOMPARE(BugsLyricsController::activeIndexAt(lines, position), active);
    }

    void followsTheSongFromThePolledPosition()
    {
        LyricsRig rig;
        rig.source.lines = timed({0, 5, 10});
        QSignalSpy availability(&rig.view, &BugsLyricsController::availabilityChanged);
        rig.view.setActive(true);
        rig.view.setPlayback(playing(u"BUGS"_s, u"42"_s, 1000));
        rig.clock.settle();
        QCOMPARE(rig.source.requests, QStringList{u"bugs:42:BUGS"_s});
        // Unknown when the load begins, then Available with the answer.
        QCOMPARE(availability.count(), 2);
        QCOMPARE(availability.first().first().value<Availability>(), Availability::Unknown);
        QCOMPARE(availability.last().first().value<Availability>(), Availability::Available);
        QCOMPARE(rig.view.lines()->rowCount(), 3);
        QCOMPARE(rig.view.activeIndex(), 0);
        QCOMPARE(rig.scrolls, (QList<Scroll>{{0, BugsLyricsController::EntryScrollMs}}));

        // 1.0 s from the poll plus 4 s on the clock lands exactly on the second line's time, which
        // counts as started.
        rig.clock.advance(4000); // 5.0 s between polls
        QCOMPARE(rig.view.activeIndex(), 1);
        QCOMPARE(rig.scrolls.last(), Scroll(1, BugsLyricsController::FollowScrollMs));

        // Paused: the position stands still.
        PlaybackState paused = playing(u"BUGS"_s, u"42"_s, 6000);
        // At 6 s the second line is active. Had the clock gone on counting, 16 s would have made
        // it the third.
        paused.isPlaying = false;
        rig.view.setPlayback(paused);
        rig.clock.advance(10'000);
        QCOMPARE(rig.view.activeIndex(), 1);
        // The same track in a new state does not load again.
        QCOMPARE(rig.source.requests.size(), 1);
    }

    void untimedLyricsMakeTheLastLineActive()
    {
        LyricsRig rig;
        rig.source.lines = timed({0, 0, 0, 0});
        rig.view.setActive(true);
        rig.view.setPlayback(playing(u"KUGOU"_s, u"9"_s, 0));
        // Lets the answer in and moves the song on by a second; the entry scroll goes straight to
        // the last line.
        rig.clock.advance(1000);
        QVERIFY(rig.view.hasLines());
        QCOMPARE(rig.view.activeIndex(), 3);
        QCOMPARE(rig.view.followIndex(), 3);
        QCOMPARE(rig.scrolls, (QList<Scroll>{{3, BugsLyricsController::EntryScrollMs}}));
        for (int row = 0; row < 4; ++row)
            QCOMPARE(rig.view.lines()->index(row).data(LyricLineListModel::ActiveRole).toBool(),
                row == 3);

        // The song runs on: the active line stays the last, and nothing scrolls again.
        rig.clock.advance(30'000);
        QCOMPARE(rig.view.activeIndex(), 3);
        QCOMPARE(rig.scrolls.size(), 1);
    }

    // For Kugou the quality is part of what identifies the loaded lyrics, for Bugs the track alone
    // is. The view is never made active here, so loading does not wait for the tab to be shown.
    void kugouReloadsPerQualityAndBugsDoesNot()
    {
        LyricsRig rig;
        rig.source.lines = timed({0, 5});
        const QString flac = uR"({"quality_label":"FLAC"})"_s;
        const QString high = uR"({"quality_label":"HIGH"})"_s;
        rig.view.setPlayback(playing(u"KUGOU"_s, u"7"_s, 0, flac));
        // Same track and quality, just a later position: no request.
        rig.view.setPlayback(playing(u"KUGOU"_s, u"7"_s, 500, flac));
        rig.view.setPlayback(playing(u"KUGOU"_s, u"7"_s, 900, high));
        rig.clock.settle();
        QCOMPARE(rig.source.requests, (QStringList{u"kugou:7:FLAC"_s, u"kugou:7:HIGH"_s}));

        rig.view.setPlayback(playing(u"BUGS"_s, u"8"_s, 0, flac));
        rig.view.setPlayback(playing(u"BUGS"_s, u"8"_s, 0, high));
        rig.clock.settle();
        // Two from Kugou and one from Bugs, whose second state differs in quality alone.
        QCOMPARE(rig.source.requests.size(), 3);
    }

    void anotherSourceClearsAtOnceAndComingBackLoadsAgain()
    {
        LyricsRig rig;
        rig.source.lines = timed({0, 5});
        QSignalSpy availability(&rig.view, &BugsLyricsController::availabilityChanged);
        rig.view.setPlayback(playing(u"BUGS"_s, u"1"_s));
        rig.clock.settle();
        QVERIFY(rig.view.hasLines());

        rig.view.setPlayback(playing(u"RADIO"_s, u"r"_s));
        // Checked before the clock settles, because the old lines must be gone within the
        // setPlayback() call itself.
        QVERIFY(!rig.view.hasLines());
        rig.clock.settle();
        QCOMPARE(availability.last().first().value<Availability>(), Availability::Unavailable);

        // A late answer of a load the reset overtook is dropped.
        rig.source.delayMs = 500;
        rig.view.setPlayback(playing(u"BUGS"_s, u"1"_s));
        QVERIFY(rig.view.isLoading());
        rig.clock.settle();
        QCOMPARE(availability.last().first().value<Availability>(), Availability::Unknown);
        rig.view.setPlayback(playing(u"RADIO"_s, u"r"_s));
        // 600 ms is past the 500 ms delay, so the overtaken answer has arrived by now and would
        // show if it were taken.
        rig.clock.advance(600);
        QVERIFY(!rig.view.hasLines());
        QCOMPARE(availability.last().first().value<Availability>(), Availability::Unavailable);
        // One request per switch to Bugs, although it is the same track both times: the switch to
        // radio forgot the lyrics, and radio itself asks for none.
        QCOMPARE(rig.source.requests.size(), 2);
    }

    // The lines are 2 s apart, so the active index is half the position in seconds, rounded down.
    // The active line goes on changing during a drag; it is the scrolling that waits.
    void aDragPausesFollowingUntilThreeSecondsAfterIt()
    {
        LyricsRig rig;
        rig.source.lines = timed({0, 2, 4, 6, 8, 10, 12});
        rig.view.setActive(true);
        rig.view.setPlayback(playing(u"BUGS"_s, u"1"_s, 4000));
        rig.clock.settle();
        QCOMPARE(rig.scrolls.last(), Scroll(2, BugsLyricsController::EntryScrollMs));

        rig.view.userScrollStarted();
        rig.clock.advance(2000); // line 3 is sung, the list stays where the user put it
        QCOMPARE(rig.view.activeIndex(), 3);
        QCOMPARE(rig.scrolls.size(), 1);
        rig.view.userScrollEnded();
        rig.clock.advance(2900);
        QCOMPARE(rig.scrolls.size(), 1);
        rig.clock.advance(100);
        QCOMPARE(rig.scrolls.last(), Scroll(4, BugsLyricsController::FollowScrollMs));
        QVERIFY(!rig.view.isUserScrolling());

        // Paused on the line shown: after a drag it is brought back all the same.
        PlaybackState paused = playing(u"BUGS"_s, u"1"_s, 9000);
        paused.isPlaying = false;
        rig.view.setPlayback(paused);
        QCOMPARE(rig.scrolls.size(), 2);
        rig.view.userScrollStarted();
        rig.view.userScrollEnded();
        rig.clock.advance(BugsLyricsController::SnapBackDelay.count());
        QCOMPARE(rig.scrolls.size(), 3);
        QCOMPARE(rig.scrolls.last(), Scroll(4, BugsLyricsController::FollowScrollMs));

        // A seek back during a pause ends it at once.
        rig.view.userScrollStarted();
        rig.view.setPlayback(playing(u"BUGS"_s, u"1"_s, 2500));
        QVERIFY(!rig.view.isUserScrolling());
        QCOMPARE(rig.scrolls.last(), Scroll(1, BugsLyricsController::FollowScrollMs));
    }

    void eachVisitOfTheTabBeginsWithTheEntryScroll()
    {
        LyricsRig rig;
        rig.source.lines = timed({0, 5, 10});
        rig.view.setPlayback(playing(u"BUGS"_s, u"1"_s, 6000));
        rig.clock.settle();
        QCOMPARE(rig.scrolls, QList<Scroll>{}); // not shown yet
        rig.view.setActive(true);
        QCOMPARE(rig.scrolls, (QList<Scroll>{{1, BugsLyricsController::EntryScrollMs}}));
        rig.view.setActive(false);
        rig.view.setActive(true);
        // The line has not changed between the visits; becoming active again is enough for a new
        // entry scroll.
        QCOMPARE(rig.scrolls.size(), 2);
        QCOMPARE(rig.scrolls.last(), Scroll(1, BugsLyricsController::EntryScrollMs));
        QCOMPARE(rig.view.followIndex(), 1);
    }

    void scaleCyclesThroughThreeStepsAndIsKept()
    {
        TempPreferences prefs;
        LyricsScaleController scale(*prefs);
        QCOMPARE(scale.label(), u"1X"_s);
        QList<int> stored;
        for (int tap = 0; tap < 3; ++tap) {
            scale.cycle();
            // The change has to be written out before the stored step is read back.
            QVERIFY(prefs.flush());
            stored.append(prefs->getLyricsEnlargement());
        }
        // The steps are stored as 1 to 3, and the third tap wraps round to 1.
        QCOMPARE(stored, (QList<int>{2, 3, 1}));
        QCOMPARE(scale.label(), u"1X"_s);
        QCOMPARE(scale.factor(), 1.0);

        scale.cycle();
        QVERIFY(prefs.flush());
        // A second controller on the same preferences starts from the stored step, as after a
        // restart.
        LyricsScaleController again(*prefs);
        QCOMPARE(again.label(), u"2X"_s);
        // The label names the step, not the factor: "2X" enlarges the text by 1.4.
        QCOMPARE(again.factor(), 1.4);
    }
};

} // namespace orvia::test

using orvia::test::LyricsTest;
ORVIA_TEST(LyricsTest)
#include "lyrics_test.moc"
