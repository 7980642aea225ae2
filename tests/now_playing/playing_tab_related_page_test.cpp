/*
 * Drives the player tab with synthetic wheel events and checks which page it lands on, both by the
 * page controller's index and by the y of the main page. TabRig holds the bloc, the controllers
 * and the window for the tab tests and loads the tab with a ListView as its related panel. Those
 * tests scroll through wheelDown() and wheelUp(), which move the clock and settle the scene before
 * returning. A smaller scene shows the swipe handles alone.
 */
#include "orvia_one/features/now_playing/bloc/playing_now_item.h"
#include "orvia_one/features/now_playing/bloc/playing_related_page_controller.h"
#include "orvia_one/features/now_playing/bloc/playing_tab_controller.h"
#include "orvia_one/features/now_playing/bloc/playing_track_view.h"
#include "player_bloc_rig.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace tab_related_detail {

// The tab as the player view places it, with a related panel of the test's own: a list of
// rows under the card naming what plays.
const QByteArray TabScene = R"(
import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying
Rectangle {
    id: scene
    required property PlayingTabController controller
    required property PlayingTrackView trackView
    required property playingNowItem item
    color: "black"
    PlayingTab {
        objectName: "tab"
        anchors.fill: parent
        controller: scene.controller
        trackView: scene.trackView
        relatedSupported: true
        relatedPanel: Component {
            Item {
                property Flickable list: rows
                ListView {
                    id: rows
                    objectName: "relatedRows"
                    anchors.fill: parent
                    model: 30
                    header: PlayingNowItemCard { width: ListView.view.width; item: scene.item }
                    delegate: KitText {
                        required property int index
                        height: 40
                        x: 20
                        text: "Related row " + index
                    }
                }
            }
        }
    }
}
)";

// Three stages of progress stacked in a column, plus a fourth handle with its arrow transparent
// and responsive off, the one expected to be disabled.
const QByteArray HandleScene = R"(
import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying
Rectangle {
    color: "#333333"
    Column {
        width: parent.width
        PlayingRelatedSwipeHandle { objectName: "closed"; width: parent.width; progress: 0 }
        PlayingRelatedSwipeHandle { objectName: "half"; width: parent.width; progress: 0.5 }
        PlayingRelatedSwipeHandle { objectName: "open"; width: parent.width; progress: 1 }
        PlayingRelatedSwipeHandle { objectName: "hidden"; width: parent.width; progress: 1;
            arrowOpacity: 0; responsive: false }
    }
}
)";

// Tracks made here differ only in id and title, so replacing one by another is a pure track
// change: source, artist and play state stay the same.
PlaybackState tidal(const QString &id, const QString &title)
{
    PlaybackState playback;
    playback.playType = u"TIDAL"_s;
    playback.trackId = id;
    playback.title = title;
    playback.artist = u"Bill Evans Trio"_s;
    playback.isPlaying = true;
    return playback;
}

// Member order matters. tab takes rig.bloc and screen takes rig.clock, so rig must be built first;
// screen comes after both controllers and is therefore destroyed before them, so the loaded scene
// never outlives the objects it was given.
struct TabRig
{
    explicit TabRig(QSize size)
    {
        // Set before loading, because the card's item is built from this playback once, in the
        // property map below.
        trackView.setPlayback(tidal(u"1"_s, u"Waltz for Debby"_s));
        root = screen.loadText(TabScene, QUrl(u"qrc:/tab_related_test/Scene.qml"_s),
            {{u"controller"_s, QVariant::fromValue(&tab)},
                {u"trackView"_s, QVariant::fromValue(&trackView)},
                {u"item"_s, QVariant::fromValue(PlayingNowItem::of(trackView.playback()))}},
            size);
    }

    // Needs a loaded scene with an item named "tab", so tests verify root before calling it.
    [[nodiscard]] PlayingRelatedPageController *pages() const
    {
        return screen.find(u"tab"_s)->property("pages").value<PlayingRelatedPageController *>();
    }

    void wheelDown(QPointF at) { wheel(at, -120); }
    void wheelUp(QPointF at) { wheel(at, 120); }
    // angle is in eighths of a degree: 120 is one notch of a common mouse wheel, and a negative
    // value scrolls down. The pixel delta is empty and there is no scroll phase, as with a plain
    // wheel rather than a touchpad.
    void wheel(QPointF at, int angle)
    {
        QWheelEvent wheel(at, screen.window.mapToGlobal(at), QPoint(), QPoint(0, angle),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&screen.window, &wheel);
        // The screen was given this same clock. Moving it on and settling here lets callers
        // compare positions right after the call.
        rig.clock.advance(300);
        QmlScreenFixture::settle();
    }

    PlayerBlocRig rig;
    PlayingTabController tab{{.player = rig.bloc}};
    PlayingTrackView trackView{{}};
    QmlScreenFixture screen{u"playing_tab_"_s, rig.clock};
    QQuickItem *root = nullptr;
};

} // namespace tab_related_detail

using namespace tab_related_detail;

class PlayingTabRelatedPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // In a narrow window the wheel pages to the related content below the panel; a new track
    // brings the main panel back.
    void theWheelOpensTheRelatedPageInANarrowWindow()
    {
        TabRig tab({800, 700});
        QVERIFY2(tab.root, qPrintable(tab.screen.errors));
        QVERIFY(tab.screen.find(u"relatedRows"_s));
        QCOMPARE(tab.screen.find(u"mainPage"_s)->y(), 0.0);
        tab.screen.grab(u"main_panel"_s);

        // One notch turns the page: the main page goes from y 0 to -700, exactly the window's
        // height.
        tab.wheelDown({400, 300});
        QCOMPARE(tab.pages()->currentPage(), 1);
        QCOMPARE(tab.screen.find(u"mainPage"_s)->y(), -700.0);
        tab.screen.grab(u"related_open"_s);

        // No wheel event and no clock step follow: the new track alone must bring the page index
        // from 1 back to 0.
        tab.trackView.setPlayback(tidal(u"2"_s, u"My Foolish Heart"_s));
        QmlScreenFixture::settle();
        QCOMPARE(tab.pages()->currentPage(), 0);
        QCOMPARE(tab.screen.find(u"mainPage"_s)->y(), 0.0);
    }

    // The related list scrolled down keeps the wheel in the list; back at its top, the wheel
    // returns to the main panel.
    void theWheelLeavesTheRelatedPageOnlyFromTheListTop()
    {
        TabRig tab({800, 700});
        QVERIFY2(tab.root, qPrintable(tab.screen.errors));
        tab.wheelDown({400, 300});
        QCOMPARE(tab.pages()->currentPage(), 1);
        QQuickItem *rows = tab.screen.find(u"relatedRows"_s);
        // With a header, a ListView's top is originY and not 0. A header 80 high, for example,
        // puts originY at -80, and 200 below the top is then contentY 120.
        rows->setProperty("contentY", rows->property("originY").toReal() + 200);
        QVERIFY(!tab.pages()->listAtTop());
        tab.wheelUp({400, 300});
        QCOMPARE(tab.pages()->currentPage(), 1);
        // From here the same wheel event that left page 1 open a moment ago must turn back to page
        // 0.
        rows->setProperty("contentY", rows->property("originY"));
        QVERIFY(tab.pages()->listAtTop());
        tab.wheelUp({400, 300});
        QCOMPARE(tab.pages()->currentPage(), 0);
        QCOMPARE(tab.screen.find(u"mainPage"_s)->y(), 0.0);
    }

    // Wider, the related content stands beside the tab: no page below, and the wheel does
    // nothing.
    void aWideWindowOffersNoRelatedPage()
    {
        // The height is the same as in the tests above and only the width grows, from 800 to 1000,
        // so the width alone decides that the related rows are absent.
        TabRig tab({1000, 700});
        QVERIFY2(tab.root, qPrintable(tab.screen.errors));
        QVERIFY(!tab.screen.find(u"relatedRows"_s));
        tab.wheelDown({400, 300});
        QCOMPARE(tab.screen.find(u"mainPage"_s)->y(), 0.0);
    }

    // The turning of the arrow is only recorded in the picture. The checks cover the enabled
    // state: on at progress 0, off for the handle that is not responsive.
    void theSwipeHandleTurnsAsThePageOpens()
    {
        PlayerBlocRig rig;
        QmlScreenFixture screen(u"playing_tab_"_s, rig.clock);
        QVERIFY2(screen.loadText(
                     HandleScene, QUrl(u"qrc:/tab_related_test/Handle.qml"_s), {}, {360, 200}),
            qPrintable(screen.errors));
        QVERIFY(screen.find(u"closed"_s)->isEnabled());
        QVERIFY(!screen.find(u"hidden"_s)->isEnabled());
        screen.grab(u"swipe_handles"_s);
    }
};

ORVIA_TEST(PlayingTabRelatedPageTest)

} // namespace orvia::test

#include "playing_tab_related_page_test.moc"
