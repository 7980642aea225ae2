/*
 * Loads small QML scenes in a QmlFixture, sends them mouse and key events, and reads the outcome
 * from a `taps` count, signal spies, the window's cursor or item geometry. Gestures that depend on
 * time run on a FakeClock made before the fixture, so a long press or a drag's speed is exact
 * rather than a matter of real waiting. Rules that need no scene, such as slider keys and
 * indicator bars, are checked by calling their classes directly. Some tests also grab a picture of
 * the scene.
 */
#include "child_items.h"
#include "fake_clock.h"
#include "qml_fixture.h"
#include "stepped_animation_driver.h"
#include "test_registry.h"
#include "ui_kit/action_tap_debounce.h"
#include "ui_kit/app_images_qml.h"
#include "ui_kit/long_press_feedback.h"
#include "ui_kit/orvia_gesture_detector.h"
#include "ui_kit/playing_indicator_metrics.h"
#include "ui_kit/slider_key_area.h"

#include <QGuiApplication>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A scene with a text cursor beneath everything, so a detector that keeps "the cursor beneath"
// shows the I-beam rather than the hand.
QByteArray detectorScene(const QByteArray &detector)
{
    // The detector's text goes in last, so it lies above the text cursor area, and its handlers
    // reach the root's `taps` by plain name. It must be complete QML; the brace added at the end
    // closes the root, which is also the detector's parent item.
    return R"(
import QtQuick
import Ui.Kit
Item {
    width: 300; height: 200
    property int taps: 0
    MouseArea { anchors.fill: parent; cursorShape: Qt.IBeamCursor; hoverEnabled: true }
)" + detector
        + "\n}\n";
}

// Reads the window's cursor rather than an item's, because that is where Qt Quick puts the shape
// chosen from the items under the pointer. The move has to be settled first.
Qt::CursorShape cursorOver(QmlFixture &fixture, QPoint point)
{
    QTest::mouseMove(&fixture.window(), point);
    fixture.settle();
    return fixture.window().cursor().shape();
}

// Taken from the style hints, so the tests follow the platform's own press-and-hold time instead
// of fixing a number.
int longPressDelay()
{
    return QGuiApplication::styleHints()->mousePressAndHoldInterval();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The class has no members of its own: each slot makes the scene or objects it needs, so no slot
// depends on another having run first. A slot with a `_data` partner runs once for each row.
class ControlsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A handler for tap or for tap down brings the hand; a long press or a vertical drag alone
    // leaves the I-beam beneath. The last row has a tap handler but asks for DeferCursor, which
    // wins over the hand.
    void handCursorOnlyWithATapHandler_data()
    {
        QTest::addColumn<QByteArray>("handlers");
        QTest::addColumn<int>("cursor");
        QTest::addRow("onTap") << "onTap: taps++"_ba << int(Qt::PointingHandCursor);
        QTest::addRow("onTapDown only") << "onTapDown: taps++"_ba << int(Qt::PointingHandCursor);
        QTest::addRow("onLongPress only") << "onLongPress: taps++"_ba << int(Qt::IBeamCursor);
        QTest::addRow("vertical drag only")
            << "onVerticalDragStart: taps++"_ba << int(Qt::IBeamCursor);
        QTest::addRow("deferred cursor")
            << "onTap: taps++; mouseCursor: OrviaGestureDetector.DeferCursor"_ba
            << int(Qt::IBeamCursor);
    }

    void handCursorOnlyWithATapHandler()
    {
        QFETCH(QByteArray, handlers);
        QFETCH(int, cursor);
        QmlFixture fixture;
        // The detector covers 50 to 150 both ways and has no child, so Opaque is set to make its
        // whole area count whatever the handlers are.
        QVERIFY2(fixture.load(detectorScene("OrviaGestureDetector { x: 50; y: 50; width: 100; "
                                            "height: 100; behavior: OrviaGestureDetector.Opaque; "
                                  + handlers + " }"),
                     {300, 200}),
            qPrintable(fixture.errors()));
        QCOMPARE(int(cursorOver(fixture, {100, 100})), cursor);
        // A point outside the detector shows the I-beam in every row, so a hand seen inside it
        // comes from the detector and not from the scene.
        QCOMPARE(int(cursorOver(fixture, {10, 10})), int(Qt::IBeamCursor));
    }

    // The child fills 20 by 20 of a 100 by 100 detector, so (10, 10) is on it and (80, 80) is in
    // the gap. With the behaviour unset, the gap takes no tap when there is a child but does when
    // there is none; Opaque makes the gap count in spite of the child.
    void hitTestFollowsTheBehaviour_data()
    {
        QTest::addColumn<QByteArray>("detector");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("taps");
        const QByteArray child = "Rectangle { width: 20; height: 20; color: 'red' }";
        QTest::addRow("child, unset behaviour, on the child")
            << "OrviaGestureDetector { width: 100; height: 100; onTap: taps++; " + child + " }"
            << QPoint(10, 10) << 1;
        QTest::addRow("child, unset behaviour, in the gap")
            << "OrviaGestureDetector { width: 100; height: 100; onTap: taps++; " + child + " }"
            << QPoint(80, 80) << 0;
        QTest::addRow("child, opaque, in the gap")
            << "OrviaGestureDetector { width: 100; height: 100; behavior: "
               "OrviaGestureDetector.Opaque; onTap: taps++; "
                + child + " }"
            << QPoint(80, 80) << 1;
        QTest::addRow("no child, unset behaviour (translucent)")
            << "OrviaGestureDetector { width: 100; height: 100; onTap: taps++ }"_ba
            << QPoint(80, 80) << 1;
    }

    void hitTestFollowsTheBehaviour()
    {
        QFETCH(QByteArray, detector);
        QFETCH(QPoint, point);
        QFETCH(int, taps);
        QmlFixture fixture;
        QQuickItem *root = fixture.load(detectorScene(detector));
        QVERIFY2(root, qPrintable(fixture.errors()));
        QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, point);
        QCOMPARE(root->property("taps").toInt(), taps);
    }

    void translucentUnsetRuleDependsOnChildren()
    {
        OrviaGestureDetector lonely;
        QCOMPARE(lonely.effectiveBehavior(), OrviaGestureDetector::HitTestBehavior::Translucent);
        // The behaviour is worked out from the children when asked, so the same detector changes
        // its answer as soon as it has one. The child is declared after its parent and is
        // therefore destroyed first, which takes it off the parent's list before the parent
        // deletes its children.
        QQuickItem child(&lonely);
        QCOMPARE(lonely.effectiveBehavior(), OrviaGestureDetector::HitTestBehavior::DeferToChild);
    }

    // A controller QML makes takes the clock installed on its engine (the singleton AppClock),
    // not whichever clock the process installed last.
    void qmlMadeControllersTakeTheirEnginesClock()
    {
        FakeClock engineClock;
        FakeClock elsewhere; // installed last: the process-wide clock
        // The engine is given the first clock explicitly, while the one made after it holds the
        // process-wide place. The two differ, so the test can tell which one the debounce reads.
        QmlFixture fixture(engineClock);
        QQuickItem *root = fixture.load(R"(
import QtQuick
import Ui.Kit
Item {
    property int taps: 0
    property bool clockShown: AppClock !== null
    property ActionTapDebounce debounce: ActionTapDebounce { onAccepted: taps++ }
})");
        QVERIFY2(root, qPrintable(fixture.errors()));
        QVERIFY(root->property("clockShown").toBool());
        auto *debounce
            = qobject_cast<ActionTapDebounce *>(root->property("debounce").value<QObject *>());
        QVERIFY(debounce);

        // Two taps with no time between them count as one.
        debounce->tap();
        debounce->tap();
        QCOMPARE(root->property("taps").toInt(), 1);
        // Advancing the process-wide clock by the full interval does not reopen the debounce, so
        // this tap is dropped as well. The same advance on the engine's clock lets the next one
        // through, making 2.
        elsewhere.advance(ActionTapDebounce::DefaultInterval);
        debounce->tap();
        QCOMPARE(root->property("taps").toInt(), 1);
        engineClock.advance(ActionTapDebounce::DefaultInterval);
        debounce->tap();
        QCOMPARE(root->property("taps").toInt(), 2);
    }

    void longPressFiresAfterTheToolkitDelayAndEndsOnRelease()
    {
        FakeClock clock;
        QmlFixture fixture;
        QQuickItem *root = fixture.load(detectorScene(R"(
OrviaGestureDetector {
    objectName: "detector"; width: 100; height: 100; behavior: OrviaGestureDetector.Opaque
    onTap: taps++
    onLongPress: {}
    onLongPressStart: {}
    onLongPressEnd: {}
    onLongPressCancel: {}
})"));
        QVERIFY2(root, qPrintable(fixture.errors()));
        auto *detector = qobject_cast<OrviaGestureDetector *>(fixture.find(u"detector"_s));
        QVERIFY(detector);
        QSignalSpy longPress(detector, &OrviaGestureDetector::longPress);
        QSignalSpy start(detector, &OrviaGestureDetector::longPressStart);
        QSignalSpy end(detector, &OrviaGestureDetector::longPressEnd);
        QSignalSpy cancel(detector, &OrviaGestureDetector::longPressCancel);

        QTest::mousePress(&fixture.window(), Qt::LeftButton, {}, {40, 40});
        // One millisecond short of the delay nothing has fired; the next one brings both the long
        // press and its start, while the button is still down.
        clock.advance(longPressDelay() - 1);
        QCOMPARE(longPress.count(), 0);
        clock.advance(1);
        QCOMPARE(longPress.count(), 1);
        QCOMPARE(start.count(), 1);
        QTest::mouseRelease(&fixture.window(), Qt::LeftButton, {}, {40, 40});
        QCOMPARE(end.count(), 1);
        QCOMPARE(cancel.count(), 0);
        // Releasing after a long press ends it and does not count as a tap as well.
        QCOMPARE(root->property("taps").toInt(), 0);

        // A quick click is a tap, and the long press that did not happen is cancelled.
        QTest::mousePress(&fixture.window(), Qt::LeftButton, {}, {40, 40});
        clock.advance(100);
        QTest::mouseRelease(&fixture.window(), Qt::LeftButton, {}, {40, 40});
        // The whole delay passes after the release, so a timer left running from the press would
        // fire here. The long press count stays at 1 from the first press.
        clock.advance(longPressDelay());
        QCOMPARE(root->property("taps").toInt(), 1);
        QCOMPARE(longPress.count(), 1);
        QCOMPARE(cancel.count(), 1);
    }

    void longPressFeedbackComesFirstOncePerPress()
    {
        FakeClock clock;
        QStringList order;
        const VoidCallback feedback = [&order] { order << u"feedback"_s; };
        // Without a callback the wrapper gives back an empty one rather than one that would only
        // play feedback, so a caller can still test whether there is anything to call.
        QVERIFY(!wrapLongPressFeedback(feedback, {}));
        const VoidCallback wrapped
            = wrapLongPressFeedback(feedback, [&order] { order << u"cb"_s; });
        wrapped();
        QCOMPARE(order, (QStringList{u"feedback"_s, u"cb"_s}));

        // The same list is used again for the detector's own signals, so the wrapper's two entries
        // have to go first.
        order.clear();
        QmlFixture fixture;
        QVERIFY(fixture.load(detectorScene(R"(
OrviaGestureDetector {
    objectName: "detector"; width: 100; height: 100; longPressFeedback: true
    onLongPress: {}
})")));
        auto *detector = qobject_cast<OrviaGestureDetector *>(fixture.find(u"detector"_s));
        connect(detector, &OrviaGestureDetector::longPressFeedbackRequested, this,
            [&order] { order << u"feedback"_s; });
        connect(detector, &OrviaGestureDetector::longPress, this, [&order] { order << u"cb"_s; });
        QTest::mousePress(&fixture.window(), Qt::LeftButton, {}, {40, 40});
        clock.advance(longPressDelay());
        QTest::mouseRelease(&fixture.window(), Qt::LeftButton, {}, {40, 40});
        // Comparing the whole list checks the order and the number together: a second feedback, at
        // the press or at the release, would make it longer.
        QCOMPARE(order, (QStringList{u"feedback"_s, u"cb"_s}));
    }

    void verticalDragStartsWhereItCrossesTheSlop()
    {
        FakeClock clock;
        QmlFixture fixture;
        QVERIFY(fixture.load(detectorScene(R"(
OrviaGestureDetector {
    objectName: "detector"; width: 100; height: 200
    behavior: OrviaGestureDetector.Opaque
    onTap: taps++
    onVerticalDragStart: {}
    onVerticalDragUpdate: {}
    onVerticalDragEnd: {}
})")));
        auto *detector = qobject_cast<OrviaGestureDetector *>(fixture.find(u"detector"_s));
        QSignalSpy start(detector, &OrviaGestureDetector::verticalDragStart);
        QSignalSpy update(detector, &OrviaGestureDetector::verticalDragUpdate);
        QSignalSpy end(detector, &OrviaGestureDetector::verticalDragEnd);
        // The drag distance comes from the platform, and the moves below are written relative to
        // it so that they cross it by exactly one pixel.
        const int slop = QGuiApplication::styleHints()->startDragDistance();

        QTest::mousePress(&fixture.window(), Qt::LeftButton, {}, {50, 20});
        QTest::mouseMove(&fixture.window(), {50, 20 + slop});
        // A move of exactly the slop is not yet a drag. From y = 20 to 21 + slop is slop + 1
        // pixels, and that starts it.
        QCOMPARE(start.count(), 0);
        QTest::mouseMove(&fixture.window(), {50, 21 + slop});
        QCOMPARE(start.count(), 1);
        // The start is reported at the point where the slop was crossed, not where the button went
        // down.
        QCOMPARE(start.first().first().toPointF(), QPointF(50, 21 + slop));
        // The clock gives the drag its speed: 20 pixels in 10 ms is 2000 pixels a second, the
        // value expected at the end. The update's second argument is the distance moved since the
        // start, 41 - 21 = 20.
        clock.advance(10);
        QTest::mouseMove(&fixture.window(), {50, 41 + slop});
        QCOMPARE(update.count(), 1);
        QCOMPARE(update.first().at(1).toReal(), 20.0);
        QTest::mouseRelease(&fixture.window(), Qt::LeftButton, {}, {50, 41 + slop});
        QCOMPARE(end.count(), 1);
        QCOMPARE(end.first().first().toReal(), 2000.0);
        // The detector also has a tap handler, but a press that became a drag must not tap. Its
        // parent item is the scene's root, which holds the count.
        QCOMPARE(fixture.find(u"detector"_s)->parentItem()->property("taps").toInt(), 0);
    }

    void inkWellWithoutTapHasNoInkAndTheArrow()
    {
        QmlFixture fixture;
        QQuickItem *root = fixture.load(detectorScene(R"(
OrviaInkWell { objectName: "plain"; x: 0; y: 0; width: 100; height: 40 }
OrviaInkWell {
    objectName: "tappable"; x: 0; y: 100; width: 100; height: 40; borderRadius: 8
    surfaceColor: Theme.divider
    onTap: taps++
    Text { anchors.centerIn: parent; text: "Tap"; color: Theme.textPrimary }
})"));
        QVERIFY2(root, qPrintable(fixture.errors()));
        auto *plain = qobject_cast<OrviaGestureDetector *>(fixture.find(u"plain"_s));
        auto *tappable = qobject_cast<OrviaGestureDetector *>(fixture.find(u"tappable"_s));
        QVERIFY(plain && tappable);
        QVERIFY(!plain->hasTapHandler());
        QVERIFY(tappable->hasTapHandler());
        // The I-beam area lies beneath this ink well too, so the arrow shows that an ink well
        // without a tap sets its own cursor where a bare detector would keep the one beneath.
        QCOMPARE(cursorOver(fixture, {50, 20}), Qt::ArrowCursor);
        QCOMPARE(cursorOver(fixture, {50, 120}), Qt::PointingHandCursor);

        QTest::mousePress(&fixture.window(), Qt::LeftButton, {}, {50, 20});
        // A press on the plain surface leaves it unpressed, so there is no state for ink to show.
        // The tappable one is held down while its picture is taken.
        QVERIFY(!plain->isPressed());
        QTest::mouseRelease(&fixture.window(), Qt::LeftButton, {}, {50, 20});
        QTest::mousePress(&fixture.window(), Qt::LeftButton, {}, {50, 120});
        QVERIFY(tappable->isPressed());
        fixture.grab(u"ink_well_pressed"_s);
        QTest::mouseRelease(&fixture.window(), Qt::LeftButton, {}, {50, 120});
        // Both surfaces were pressed and released, and the count is 1: the press on the plain one
        // reached no handler.
        QCOMPARE(root->property("taps").toInt(), 1);
    }

    // Tab stops on the tap surfaces only, in reading order, draws the ring on the one it holds,
    // and Space, Enter and Return tap it; a surface without a tap handler is passed over.
    void theKeyboardReachesAndTapsTapSurfaces()
    {
        QmlFixture fixture;
        QQuickItem *root = fixture.load(detectorScene(R"(
Column {
    OrviaInkWell { objectName: "first"; width: 100; height: 40; onTap: taps++ }
    OrviaInkWell { objectName: "plain"; width: 100; height: 40 }
    OrviaActionButton { objectName: "second"; width: 100; label: "Save"; onTap: taps += 10 }
    OrviaTogglePill { objectName: "third"; label: "Jazz"; selected: true; onTap: taps += 100 }
})"));
        QVERIFY2(root, qPrintable(fixture.errors()));
        QQuickWindow &window = fixture.window();
        window.requestActivate();
        // Key events go to the focus item of the active window, so the Tabs must wait until the
        // window has really become active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QStringList order;
        for (int press = 0; press < 3; ++press) {
            QTest::keyClick(&window, Qt::Key_Tab);
            QQuickItem *focused = window.activeFocusItem();
            QVERIFY(focused);
            order.append(focused->objectName());
            const QQuickItem *ring = nullptr;
            // The ring is looked for among the direct child items of whatever holds the focus, and
            // must be visible there, so a ring drawn on some other surface does not pass.
            for (QQuickItem *child : childItemsOf(focused)) {
                if (child->objectName() == u"focusRing"_s)
                    ring = child;
            }
            QVERIFY2(ring && ring->isVisible(), qPrintable(focused->objectName()));
        }
        // The plain ink well stands between the first and second stops in the column, and its
        // absence here shows that Tab skips it.
        QCOMPARE(order, (QStringList{u"first"_s, u"second"_s, u"third"_s}));
        QTest::keyClick(&window, Qt::Key_Space);
        QTest::keyClick(&window, Qt::Key_Return);
        QTest::keyClick(&window, Qt::Key_Enter);
        // The focus is still on the third surface, so each of the three keys adds 100. The
        // handlers add 1, 10 and 100, so a key that reached another surface would show in the sum.
        QCOMPARE(root->property("taps").toInt(), 300);
        QVERIFY(!fixture.find(u"first"_s)->findChild<QQuickItem *>(u"focusRing"_s)->isVisible());
    }

    // The keys of a slider drawn by hand; one whose value runs down the screen turns Up and
    // Down, Page Up and Page Down, so each moves the way it points.
    void sliderKeysMoveTheWayTheyPoint_data()
    {
        QTest::addColumn<bool>("downward");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        // Every row starts from 50: arrows move by 1, the page keys by 10, Home and End go to the
        // ends, and a letter key leaves the value alone.
        const std::pair<int, int> across[] = {{Qt::Key_Up, 51}, {Qt::Key_Down, 49},
            {Qt::Key_PageUp, 60}, {Qt::Key_PageDown, 40}, {Qt::Key_Right, 51}, {Qt::Key_Left, 49},
            {Qt::Key_Home, 0}, {Qt::Key_End, 100}, {Qt::Key_A, 50}};
        for (const auto &[key, to] : across) {
            QTest::addRow("up the screen, key %x", key) << false << key << to;
            // Left, Right, Home and End keep their meaning on a downward slider. For the turned
            // keys, 100 - to reverses the step because 50 is the middle of the range: Up goes to
            // 49 instead of 51, Page Up to 40 instead of 60.
            const bool turned = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp
                || key == Qt::Key_PageDown;
            QTest::addRow("down the screen, key %x", key)
                << true << key << (turned ? 100 - to : to);
        }
    }

    void sliderKeysMoveTheWayTheyPoint()
    {
        QFETCH(bool, downward);
        QFETCH(int, key);
        QFETCH(int, to);
        SliderKeyArea keys;
        // The minimum is left at its default, and the Home rows, which expect 0, rely on that.
        keys.setMaximumValue(100);
        keys.setValue(50);
        keys.setDownward(downward);
        QCOMPARE(keys.valueAfterKey(key, 50), to);
    }

    // For 28 the bar is 4 wide, a seventh of the size. The same share of 7 would be 1 and of 56
    // would be 8, but the rows expect the limits 2 and 6.
    void playingIndicatorBars_data()
    {
        QTest::addColumn<qreal>("size");
        QTest::addColumn<qreal>("barWidth");
        QTest::addRow("28") << 28.0 << 4.0;
        QTest::addRow("lower clamp") << 7.0 << 2.0;
        QTest::addRow("upper clamp") << 56.0 << 6.0;
    }

    void playingIndicatorBars()
    {
        QFETCH(qreal, size);
        QFETCH(qreal, barWidth);
        QCOMPARE(PlayingIndicatorMetrics::barWidth(size), barWidth);
        QCOMPARE(PlayingIndicatorMetrics::barX(size, 0), 0.0);
        // The first bar starts at 0 and the fourth ends exactly at the size, so the bars span the
        // full width even when their own width is clamped. At 28 the last one starts at 24.
        QCOMPARE(PlayingIndicatorMetrics::barX(size, 3) + barWidth, size);
        for (int i = 0; i < 4; ++i) {
            // A still indicator has every bar at half height, whatever its phase.
            QCOMPARE(PlayingIndicatorMetrics::barHeight(size, 0.3, i, false), size / 2);
            // A step of 0.125 is exact in binary, so the loop reaches t = 1 without drift and
            // checks both ends of the cycle. The small tolerance below allows for rounding in the
            // wave itself.
            for (qreal t = 0; t <= 1; t += 0.125) {
                const qreal h = PlayingIndicatorMetrics::barHeight(size, t, i, true);
                QVERIFY(h >= size * 0.3 - 1e-9 && h <= size + 1e-9);
            }
        }
        // Bar 0 peaks at t = 0.25, bar 1 (phase 0.35) is then past its peak.
        QCOMPARE(PlayingIndicatorMetrics::barHeight(size, 0.25, 0, true), size);
        QVERIFY(PlayingIndicatorMetrics::barHeight(size, 0.25, 1, true) < size);
    }

    void playingIndicatorFreezesAtHalfHeightAndResumes()
    {
        QmlFixture fixture;
        QQuickItem *root = fixture.load(R"(
import QtQuick
import Ui.Kit
Item {
    property bool playing: true
    PlayingIndicator { objectName: "a"; x: 20; y: 20; color: Theme.brand; size: 28; isPlaying: parent.playing }
    PlayingIndicator { objectName: "b"; x: 70; y: 20; color: Theme.brand; size: 28; isPlaying: false }
}
)",
            {120, 70});
        QVERIFY2(root, qPrintable(fixture.errors()));
        QQuickItem *a = fixture.find(u"a"_s);
        QQuickItem *b = fixture.find(u"b"_s);
        QCOMPARE(a->width(), 28.0);
        const QList<QQuickItem *> stillBars = b->childItems();
        QCOMPARE(stillBars.size(), 5); // four bars and the repeater
        for (QQuickItem *bar : stillBars) {
            // The repeater is in the child list as well but has no width, so this leaves it out.
            // The bars of a still indicator of 28 are 4 wide and 14 high, as the metrics give.
            if (bar->width() > 0) {
                QCOMPARE(bar->width(), 4.0);
                QCOMPARE(bar->height(), 14.0);
            }
        }
        root->setProperty("playing", false);
        fixture.settle();
        // The wave is read once the stop has settled and again after a further settle. An
        // animation still running would have moved it in between.
        const qreal frozen = a->property("wave").toReal();
        fixture.settle();
        QCOMPARE(a->property("wave").toReal(), frozen);
        fixture.grab(u"playing_indicator"_s);
    }

    void badgesKeepTheirSizesOverACover()
    {
        QmlFixture fixture;
        // The pictures that C++ alone asks the image paths for, filled in here.
        const AppImagesQml images;
        // The picture paths stand as %1 to %5 and are filled by a single arg call, which replaces
        // them in one pass, so a percent sign inside a path is not taken for another place.
        const QString scene = QString::fromUtf8(R"(
import QtQuick
import Ui.Kit
Item {
    Item {
        x: 20; y: 20; width: OrviaCardMetrics.cardWidth; height: OrviaCardMetrics.cardWidth
        AppImage { anchors.fill: parent; path: "%1"; fit: Image.PreserveAspectCrop }
        CardSourceBadge {
            objectName: "source"
            x: -Theme.sourceBadgeOverhang; y: -Theme.sourceBadgeOverhang
            path: AppImages.sourceBadge("QOBUZ"); badgeWidth: 45; badgeHeight: 45; fit: Image.PreserveAspectCrop
        }
    }
    KugouQualityBadge { objectName: "kugou"; x: 270; y: 20; path: AppImages.kugouQualityBadge("hires"); badgeWidth: 36; badgeHeight: 12 }
    CardSourceBadge { x: 270; y: 40; path: "%2"; badgeWidth: 18; badgeHeight: 14 }
    AppImage { objectName: "tinted"; x: 300; y: 40; width: 20; height: 20; path: AppImages.playInfoBadgeIcon("TIDAL", false, []); tint: Theme.textPrimary }
    AppImage { x: 330; y: 40; width: 24; height: 24; path: AppImages.heartStar(2) }
    Flow {
        x: 270; y: 80; width: 220; spacing: 4
        Repeater {
            model: ["QOBUZ", "APPLE_MUSIC", "BUGS", "YOUTUBE", "MUSIC", "TIDAL", "UNITED", "VIDEO", "KUGOU"]
            AppImage { required property string modelData; width: 28; height: 28; path: AppImages.sourceBadge(modelData) }
        }
        Repeater {
            model: ["ROON", "SPOTIFY", "AIRPLAY", "DLNA", "FM_TUNER", "CD", "HQ_PLAYER", "LIBRE"]
            AppImage { required property string modelData; width: 28; height: 28; path: AppImages.playType(modelData) }
        }
        AppImage { width: 36; height: 14; path: AppImages.audioQuality(["MQA"]) }
        AppImage { width: 80; height: 45; path: "%3" }
        AppImage { width: 45; height: 45; path: "%4" }
        AppImage { width: 45; height: 45; path: "%5" }
    }
}
)")
                                  .arg(images.serviceDefault(u"qobuz"_s),
                                      images.trackBadge(u"tidal"_s), images.radioBackground(3),
                                      images.radioDefault(4), images.libraryTileImage(u"b"_s, 7));
        QQuickItem *root = fixture.load(scene.toUtf8(), {500, 280});
        QVERIFY2(root, qPrintable(fixture.errors()));
        QQuickItem *source = fixture.find(u"source"_s);
        QCOMPARE(source->size(), QSizeF(45, 45));
        // The badge hangs over the card's top left corner: its position is relative to the card,
        // so the overhang shows as -5 both ways.
        QCOMPARE(source->position(), QPointF(-5, -5));
        QCOMPARE(fixture.find(u"kugou"_s)->size(), QSizeF(36, 12));
        fixture.grab(u"badges"_s);
        // The tinted form replaces the plain image: the overlay, a shader effect, on a GPU scene
        // graph; on the software one, which draws no shader effect, a painted canvas (whose
        // pixels effect_fallback_test.cpp checks). An untinted image makes neither.
        const bool software
            = fixture.window().rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
        // (Both are made by repeaters, which parent their items but do not own them.)
        const auto shownLayers = [](QQuickItem *image, const char *type) {
            const QList<QQuickItem *> layers = image->childItems();
            return std::count_if(layers.cbegin(), layers.cend(), [type](QQuickItem *item) {
                // Types defined in QML get a generated suffix on their class name, so the name is
                // matched by its beginning. Hidden layers are left out of the count.
                return QByteArray(item->metaObject()->className()).startsWith(type)
                    && item->isVisible();
            });
        };
        QQuickItem *tinted = fixture.find(u"tinted"_s);
        // Child 0 is the plain image. It must be hidden when there is a tint, or it would show
        // along with the tinted form.
        QVERIFY(!tinted->childItems().at(0)->isVisible());
        QCOMPARE(shownLayers(tinted, "DeferredEffect"), software ? 0 : 1);
        QCOMPARE(shownLayers(tinted, "QQuickCanvasItem"), software ? 1 : 0);
        QQuickItem *untinted = fixture.find(u"kugou"_s);
        QVERIFY(untinted->childItems().at(0)->isVisible());
        QCOMPARE(untinted->childItems().size(), 3); // the image and the two empty repeaters
    }

    // The spinner turns by the animation clock of the window's own thread, which Qt paces to
    // the display and falls back to a timer for when the display does not throttle frames
    // (no vsync, software rendering). A render-thread animator there redraws as fast as the
    // renderer can (hundreds of frames a second, several cores).
    void theSpinnerTurnsByTheWindowsAnimationClock()
    {
        SteppedAnimationDriver driver;
        // Installed before the scene is loaded, so the spinner's animation runs on this driver
        // from its start and moves when the test steps it.
        driver.install();
        QmlFixture fixture;
        QQuickItem *root = fixture.load(R"(
import QtQuick
import Ui.Kit
Item {
    width: 200; height: 200
    readonly property int turnMs: Theme.loadingTurnMs
    ContentLoadingCenter { size: 40 }
}
)");
        QVERIFY2(root, qPrintable(fixture.errors()));
        QQuickItem *arc = fixture.find(u"loadingArc"_s);
        QVERIFY(arc);
        const int quarter = root->property("turnMs").toInt() / 4;
        // The quarter is a whole-number division, so a turn shorter than 4 ms would give 0 and the
        // steps would move nothing.
        QVERIFY(quarter > 0);
        driver.step(quarter);
        const qreal first = arc->rotation();
        // Two quarters make half a turn, so the angle has grown but has not yet wrapped at 360. A
        // render-thread animator writes the property back when it stops, so a rotation that
        // changes with each step shows that the arc is turned on the window's thread.
        driver.step(quarter);
        QVERIFY2(arc->rotation() > first && arc->rotation() < 360,
            qPrintable(u"rotation %1 then %2"_s.arg(first).arg(arc->rotation())));
        // Hands animation timing back to Qt's default driver for the tests that run after this
        // one.
        driver.uninstall();
    }
};

ORVIA_TEST(ControlsTest)

} // namespace orvia::test

#include "controls_test.moc"
