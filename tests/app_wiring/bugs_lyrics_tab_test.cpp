/*
 * Sends timed lyrics from a fake Bugs service through the app's lyrics source into the tab's
 * controller, then loads the QML screen over that same controller. The playback state names the
 * track to fetch and the position reached, from which the controller gets its rows and the active
 * one.
 */
#include "bugs/bugs_source_rig.h"
#include "qml_screen_fixture.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include "orvia_one/app/service_lyrics_source.h"
#include "orvia_one/features/now_playing/bloc/bugs_lyrics_controller.h"
#include "orvia_one/features/now_playing/bloc/lyrics_scale_controller.h"

#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace bugs_test_support;
using namespace bugs_source_rig;

// The player's lyrics tab over the app's lyrics source, for a Bugs track the streamer plays.
class BugsLyricsTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theTabFollowsBugsTimedLyrics()
    {
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        // Builds 1000|first, 3000|second and 6000|third as one string, each a start in
        // milliseconds and a text, with U+FF03 between entries.
        const QString timed
            = QStringList{u"1000|first"_s, u"3000|second"_s, u"6000|third"_s}.join(QChar(0xFF03));
        // Set before setPlayback, which leads to the request for track 7.
        s.r.bugs.answerJson("GET", u"/open/5/track/7/lyrics"_s, 200,
            Json{{"result", Json{{"time", toStd(timed)}, {"normal", "first\nsecond\nthird"}}}});
        ServiceLyricsSource lyrics(s.source, nullptr);
        BugsLyricsController tab(lyrics, Clock::instance());
        PlaybackState playing;
        playing.playType = u"BUGS"_s;
        playing.trackId = u"7"_s;
        playing.title = u"Track 7"_s;
        // 3500 lies between the starts 3000 and 6000, so the second line, index 1, is the active
        // one.
        playing.positionMs = 3500;
        playing.positionSec = 3;
        tab.setPlayback(playing);
        QTRY_VERIFY(tab.hasLines());
        QCOMPARE(tab.lines()->rowCount(), 3);
        QCOMPARE(tab.activeIndex(), 1);
        // A Kugou song without a Kugou source: no lyrics.
        QVERIFY(QCoro::waitFor(lyrics.kugouLyrics(u"1"_s, QString())).isEmpty());

        // The tab as the player shows it: every line, the sung one marked.
        TempPreferences prefs;
        LyricsScaleController scale(*prefs);
        // Declared after tab and scale, whose addresses the screen's properties hold, so the
        // screen is destroyed before them.
        QmlScreenFixture fixture(u"bugs_"_s);
        QVERIFY2(
            fixture.load(u"qrc:/Orvia/Features/NowPlaying/BugsLyricsScreen.qml"_s,
                {{u"controller"_s, QVariant::fromValue(&tab)},
                    {u"scaleController"_s, QVariant::fromValue(&scale)}, {u"isActive"_s, true}},
                {600, 500}),
            qPrintable(fixture.errors));
        QVERIFY(fixture.find(u"lyricsList"_s)->isVisible());
        QVERIFY(!fixture.find(u"lyricsEmpty"_s)->isVisible());
        // The filter matches substrings, so a count of 1 also shows that the line is not drawn
        // twice.
        QCOMPARE(fixture.visibleTexts().filter(u"second"_s).size(), 1);
        fixture.grab(u"lyrics_tab"_s);
    }
};

} // namespace orvia::test

using orvia::test::BugsLyricsTabTest;
ORVIA_TEST(BugsLyricsTabTest)
#include "bugs_lyrics_tab_test.moc"
