/*
 * Loads the player's video, subtitle and lyrics QML into an offscreen window, clicks through it
 * with simulated mouse events and grabs a screenshot at the stages worth seeing. The C++
 * controllers and services go into the scene as properties, so the tests declare them before the
 * fixture and they outlive the window that uses them. A dialog is opened by starting a coroutine
 * that stays pending while the dialog is up; the test drives the window meanwhile, cancels the
 * dialog and waits for the coroutine to end before it goes on. Answers arrive asynchronously, so
 * checks on them sit in polling waits that settle the window on every pass.
 */
#include "dio_services_rig.h"
#include "orvia_one/features/now_playing/bloc/bugs_lyrics_controller.h"
#include "orvia_one/features/now_playing/bloc/lyrics_scale_controller.h"
#include "orvia_one/features/now_playing/bloc/player_panel_style.h"
#include "orvia_one/features/now_playing/bloc/rerovove_subtitle_button_controller.h"
#include "player_panels_rig.h"
#include "qml_screen_fixture.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace panels_screen_detail {

// The player panels' QML in an offscreen window (screenshots "player_panels_<name>"), built
// from a small scene that imports the app's module.
struct ScreenFixture : QmlScreenFixture
{
    ScreenFixture() : QmlScreenFixture(u"player_panels_"_s) { }
    ~ScreenFixture()
    {
        // The translator belongs to the application, which outlives this fixture: left installed,
        // it would go on translating texts in the tests that follow.
        QCoreApplication::removeTranslator(installAppTranslations(nullptr, English));
    }

    // Texts made in C++ when a dialog opens are translated then; grab() takes the translator
    // away again afterwards.
    void speakEnglish() { installAppTranslations(&engine, English); }

    const AppLocale English{u"en"_s, u"US"_s};

    // The URL only gives the inline text an address of its own. Callers wrap the result in
    // QVERIFY2 with the fixture's errors, so broken QML ends the test there and not at a null item
    // later.
    QQuickItem *scene(const QByteArray &qml, const QVariantMap &properties, QSize size)
    {
        return loadText(qml, QUrl(u"qrc:/player_panels_test/Scene.qml"_s), properties, size);
    }
};

// The dialogs over a plain background, as the player screen hosts them.
const QByteArray DialogScene = R"(
import QtQuick
import Ui.Kit
Item {
    id: scene
    required property DialogService service
    Rectangle { anchors.fill: parent; color: Theme.background }
    DialogHost { anchors.fill: parent; service: scene.service }
}
)";

// The button's place matters: subtitleButtonStates() clicks at window point 36,36, which is 16
// pixels inside a button at 20,20. The host comes last so that dialogs are drawn above the button.
const QByteArray SubtitleScene = R"(
import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying
Item {
    id: scene
    required property DialogService service
    required property RerovoveSubtitleButtonController controller
    Rectangle { anchors.fill: parent; color: Theme.background }
    RerovoveSubtitleButton { objectName: "subtitleButton"; x: 20; y: 20; controller: scene.controller }
    DialogHost { anchors.fill: parent; service: scene.service }
}
)";

// Lyrics that stand still at `timeSec` lines, or none.
class StillLyrics final : public LyricsSource
{
public:
    // Both calls hand out the same lines whatever the track, so the result does not depend on
    // which of them is asked. Set `lines` before the controller gets its playback.
    QCoro::Task<QList<LyricLine>> kugouLyrics(QString, QString) override { co_return lines; }
    QCoro::Task<QList<LyricLine>> bugsLyrics(ContentItem) override { co_return lines; }

    QList<LyricLine> lines;
};

// Thirty lines, four seconds apart when timed: i = 15 gives "The 16th line" at 60 seconds, and the
// last one starts at 116. Untimed lines all carry 0, which is what makes them untimed here.
QList<LyricLine> song(bool timedLines)
{
    QList<LyricLine> lines;
    for (int i = 0; i < 30; ++i)
        lines.append({.text = u"The %1th line of a long night song"_s.arg(i + 1),
            .timeSec = timedLines ? i * 4.0 : 0.0});
    return lines;
}

// A paused track, so that the sung line does not move on while the screen is being loaded and
// measured.
PlaybackState bugsAt(int positionMs)
{
    PlaybackState playback;
    playback.playType = u"BUGS"_s;
    playback.trackId = u"42"_s;
    playback.isPlaying = false;
    playback.positionMs = positionMs;
    return playback;
}

} // namespace panels_screen_detail

using namespace panels_screen_detail;

// Qt Test runs the private slots as tests, and a slot with the suffix _data supplies the rows for
// the slot it is named after.
class PanelsScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void videoSettingsDialogs()
    {
        VideoPanelRig rig;
        // The delay dialog asks the streamer for this value when it opens. It shows as "-150 ms",
        // and one press of plus makes it -100, a step of 50.
        rig.control.state().subtitleDelay = -150;
        ScreenFixture fixture;
        QVERIFY2(fixture.scene(
                     DialogScene, {{u"service"_s, QVariant::fromValue(&rig.dialogs)}}, {600, 640}),
            qPrintable(fixture.errors));

        fixture.speakEnglish();
        // Kept in a variable and not awaited: the task ends only after the menu is closed, and the
        // test has to click in the menu before that.
        QCoro::Task<> menu = rig.panel.showPlayingVideoSubtitleMenu();
        fixture.settle();
        // The rows are looked up by key, and the failure message names the key whose row is
        // missing.
        for (const QString &key : PlayingVideoSettingsDialogs::menuKeys())
            QVERIFY2(fixture.find(u"menuRow_"_s + key), qPrintable(key));
        fixture.grab(u"vlc_menu"_s);
        // The click below opens a new dialog, and the grab just above has taken the translator
        // away.
        fixture.speakEnglish();
        // mouseClick() wants window coordinates, so the point inside the row is mapped to the
        // scene first.
        QTest::mouseClick(&fixture.window, Qt::LeftButton, {},
            fixture.find(u"menuRow_subtitles_delay"_s)->mapToScene({20, 10}).toPoint());
        QVERIFY(rig.waitForRequests(u"/get_delay_track"_s, 1));
        // The request arriving at the streamer does not mean that its answer has come back, so the
        // dialog is waited for separately.
        QVERIFY(waitUntil([&] {
            fixture.settle();
            return fixture.find(u"delayValue"_s) != nullptr;
        }));
        QCOMPARE(fixture.find(u"delayValue"_s)->property("text").toString(), u"-150 ms"_s);
        fixture.grab(u"delay_dialog"_s);
        QTest::mouseClick(&fixture.window, Qt::LeftButton, {},
            fixture.find(u"delayPlus"_s)->mapToScene({10, 10}).toPoint());
        QVERIFY(rig.waitForRequests(u"/set_delay_track"_s, 1));
        // The request and the new label are two separate effects of the press, and both have to
        // happen.
        QVERIFY(waitUntil([&] {
            fixture.settle();
            return fixture.find(u"delayValue"_s)->property("text").toString() == u"-100 ms"_s;
        }));
        // Cancelling the delay dialog also ends the menu task that led to it.
        rig.dialogs.topDialog()->cancel();
        QVERIFY(waitUntil([&] { return menu.isReady(); }));

        fixture.speakEnglish();
        QCoro::Task<> again = rig.panel.showPlayingVideoSubtitleMenu();
        fixture.speakEnglish();
        // This time the row is chosen from C++, without a click, so the test waits for the picker
        // itself before the grab.
        rig.panel.chooseMenuRow(u"subtext_track_select"_s);
        QVERIFY(rig.waitForDialog(OrviaDialogRequest::Kind::Picker));
        fixture.settle();
        fixture.grab(u"subtitle_track_picker"_s);
        rig.dialogs.topDialog()->cancel();
        QVERIFY(waitUntil([&] { return again.isReady(); }));

        fixture.speakEnglish();
        QCoro::Task<> ratio = rig.panel.showPlayingVideoRatioDialog();
        QVERIFY(rig.waitForDialog(OrviaDialogRequest::Kind::Picker));
        fixture.settle();
        fixture.grab(u"ratio_picker"_s);
        rig.dialogs.topDialog()->cancel();
        QVERIFY(waitUntil([&] { return ratio.isReady(); }));
    }

    void subtitleButtonStates()
    {
        ProcessStreamerRig streamer;
        DialogService dialogs;
        const QString base = streamer.fake.controlBase();
        // The lambda keeps its own copy of the base address, so the controller can call it at any
        // time.
        RerovoveSubtitleButtonController button({.services = appDioServices(),
            .dialogs = dialogs,
            .controlBase = [base] { return std::optional<QString>(base); }});
        ScreenFixture fixture;
        QVERIFY2(fixture.scene(SubtitleScene,
                     {{u"service"_s, QVariant::fromValue(&dialogs)},
                         {u"controller"_s, QVariant::fromValue(&button)}},
                     {480, 420}),
            qPrintable(fixture.errors));
        PlaybackState playback;
        playback.playType = u"TIDAL"_s;
        button.setPlayback(playback);
        // find() returns the item even while it is hidden, so its visibility can be asked.
        QVERIFY(!fixture.find(u"subtitleButton"_s)->isVisible());
        fixture.grab(u"subtitle_button_hidden"_s);

        playback.playType = u"DOVARUDE_VOZEZAV"_s;
        button.setPlayback(playback);
        // The button may not be shown as soon as the playback is set, so the test waits for the
        // controller first and then lets the window catch up.
        QVERIFY(waitUntil([&] { return button.isShown(); }));
        fixture.settle();
        QVERIFY(fixture.find(u"subtitleButton"_s)->isVisible());
        fixture.grab(u"subtitle_button_shown"_s);

        fixture.speakEnglish();
        QTest::mouseClick(&fixture.window, Qt::LeftButton, {}, {36, 36});
        QVERIFY(waitUntil([&] { return dialogs.topDialog() != nullptr; }));
        fixture.settle();
        QCOMPARE(dialogs.topDialog()->optionLabels(), (QStringList{u"English"_s, u"Korean"_s}));
        fixture.grab(u"subtitle_picker"_s);
        dialogs.topDialog()->cancel();
        fixture.settle();
    }

    void lyricsScreen_data()
    {
        QTest::addColumn<bool>("timedLines");
        QTest::addColumn<bool>("empty");
        // Each tap raises the scale by one, so 0 taps read "1X" and 1 tap reads "2X". In the
        // "empty" row timedLines has no effect, as no lines are made.
        QTest::addColumn<int>("taps");

        QTest::addRow("synced") << true << false << 0;
        QTest::addRow("unsynced") << false << false << 0;
        QTest::addRow("empty") << true << true << 0;
        QTest::addRow("synced 2X") << true << false << 1;
    }

    void lyricsScreen()
    {
        QFETCH(bool, timedLines);
        QFETCH(bool, empty);
        QFETCH(int, taps);

        FakeClock clock;
        TempPreferences prefs;
        StillLyrics source;
        source.lines = empty ? QList<LyricLine>{} : song(timedLines);
        BugsLyricsController lyrics(source, clock);
        LyricsScaleController scale(*prefs);
        lyrics.setPlayback(bugsAt(60'000)); // line 16 of the timed song
        clock.settle();

        ScreenFixture fixture;
        QVERIFY2(
            fixture.load(u"qrc:/Orvia/Features/NowPlaying/BugsLyricsScreen.qml"_s,
                {{u"controller"_s, QVariant::fromValue(&lyrics)},
                    {u"scaleController"_s, QVariant::fromValue(&scale)}, {u"isActive"_s, true}},
                {600, 700}),
            qPrintable(fixture.errors));
        for (int tap = 0; tap < taps; ++tap)
            QTest::mouseClick(&fixture.window, Qt::LeftButton, {},
                fixture.find(u"lyricsScaleButton"_s)->mapToScene({18, 18}).toPoint());
        clock.advance(1000);
        fixture.settle();
        QCOMPARE(fixture.find(u"scaleLabel"_s)->property("text").toString(),
            QString::number(taps + 1) + u'X');

        QQuickItem *list = fixture.find(u"lyricsList"_s);
        QCOMPARE(list->isVisible(), !empty);
        QCOMPARE(fixture.find(u"lyricsEmpty"_s)->isVisible(), empty);
        if (!empty) {
            // At 60 seconds the timed song is at 60 / 4 = index 15. Untimed lines all start at 0
            // and so have all begun, which leaves the last one, index 29, as the active line.
            QCOMPARE(lyrics.activeIndex(), timedLines ? 15 : 29);
            // Synced lyrics bring the sung line to just above the middle (the scroll is drawn
            // in real time); untimed ones sing their last line, so the list goes to its end.
            if (timedLines)
                QVERIFY(waitUntil([&] {
                    fixture.settle();
                    const auto *line = list->property("currentItem").value<QQuickItem *>();
                    // y() counts from the top of the list's content, so taking contentY away gives
                    // the distance from the visible top edge. Without a current item the wait
                    // simply goes on.
                    const qreal top = line ? line->y() - list->property("contentY").toReal() : 0;
                    return line
                        && qAbs(top - PlayerPanelStyle::lyricsFocusShare() * list->height()) < 1;
                }));
            else
                QVERIFY(waitUntil([&] {
                    fixture.settle();
                    // A list whose content fits its height is at its end without scrolling;
                    // contentY above 0 shows that it really moved.
                    return list->property("atYEnd").toBool()
                        && list->property("contentY").toReal() > 0;
                }));
        }
        const QString name = empty ? u"empty"_s : timedLines ? u"synced"_s : u"unsynced"_s;
        fixture.grab(u"lyrics_"_s + name + (taps ? u"_2x"_s : QString()));
    }
};

} // namespace orvia::test

using orvia::test::PanelsScreenTest;
ORVIA_TEST(PanelsScreenTest)
#include "panels_screen_test.moc"
