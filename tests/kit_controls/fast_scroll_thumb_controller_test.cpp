/*
 * Drives the fast-scroll thumb's controller without a list or a window, with a fake clock stepping
 * its hide timer and its frames. A small harness plays the list: it records the jumps asked for
 * and feeds each one back as the new offset. Scrolling shows the thumb and restarts the hide
 * delay. Dragging moves the thumb at once but the list only at the next frame, and images stay
 * deferred from the start of the drag until the last jump after its end.
 */
#include "fake_clock.h"
#include "test_registry.h"
#include "ui_kit/fast_scroll_thumb_controller.h"

#include <QSignalSpy>
#include <QTest>

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using Controller = FastScrollThumbController;

// A thumb over a list 1000 pixels longer than its viewport, on a 200-pixel track.
struct Thumb
{
    explicit Thumb(FakeClock &clock, bool autoHide = true)
        : controller(clock, [this](bool deferred) { deferrals.append(deferred); })
    {
        controller.setAutoHide(autoHide);
        controller.setTrackLength(200);
        controller.setMaxExtent(1000);
        controller.setListPresent(true);
        // Connected to feed the jump back, as a list would. With 1000 pixels of list on a
        // 200-pixel track, one track pixel stands for 5 list pixels, which the numbers in the
        // tests rest on.
        QObject::connect(
            &controller, &Controller::jumpRequested, &controller, [this](qreal offset) {
                jumps.append(offset);
                controller.setOffset(offset);
            });
    }

    // Both lists are declared before the controller and so outlive it: its destructor may still
    // call the deferral callback, which writes here.
    QList<bool> deferrals;
    QList<qreal> jumps;
    Controller controller;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class FastScrollThumbControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void autoHideShowsOnScrollAndHidesAfterTheLastOne()
    {
        FakeClock clock;
        Thumb thumb(clock);
        // Setting the lengths and the list is not scrolling, so the thumb is still hidden.
        QVERIFY(!thumb.controller.isShown());

        thumb.controller.setOffset(100);
        QVERIFY(thumb.controller.isShown());
        clock.advance(1000);
        thumb.controller.setOffset(200);
        // The second scroll at 1000 ms restarts the delay: at 2499 ms the thumb is still shown, at
        // 2500 it goes. Counted from the first scroll it would have gone at 1500.
        clock.advance(1499);
        QVERIFY(thumb.controller.isShown());
        clock.advance(1);
        QVERIFY(!thumb.controller.isShown());
    }

    void withoutAutoHideItIsAlwaysShown()
    {
        FakeClock clock;
        Thumb thumb(clock, false);
        QVERIFY(thumb.controller.isShown());
        thumb.controller.setOffset(300);
        clock.advance(10'000);
        QVERIFY(thumb.controller.isShown());

        // Switching auto-hide back on shows it briefly, then hides it.
        thumb.controller.setAutoHide(true);
        QVERIFY(thumb.controller.isShown());
        clock.advance(Controller::HideDelay);
        QVERIFY(!thumb.controller.isShown());
    }

    void trackIsActiveOnlyWhileTheListCanScroll()
    {
        FakeClock clock;
        Controller controller(clock, {});
        QSignalSpy changes(&controller, &Controller::trackActiveChanged);
        controller.setMaxExtent(0);
        controller.setListPresent(true);
        QVERIFY(!controller.isTrackActive());
        // Items arrive: the thumb appears without any scrolling.
        controller.setMaxExtent(400);
        QVERIFY(controller.isTrackActive());
        controller.setListPresent(false);
        QVERIFY(!controller.isTrackActive());
        // One change when the extent becomes 400 and one when the list goes. The extent of 0 and
        // the list's arrival before that changed nothing.
        QCOMPARE(changes.count(), 2);
    }

    void thumbPositionFollowsTheOffset_data()
    {
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<qreal>("thumbY");
        QTest::addRow("top") << 0.0 << 0.0;
        QTest::addRow("middle") << 500.0 << 100.0;
        QTest::addRow("end") << 1000.0 << 200.0;
        // 1200 / 5 would be 240, past the track, so the position is held at 200; -50 is held at 0
        // in the same way.
        QTest::addRow("overscrolled past the end") << 1200.0 << 200.0;
        QTest::addRow("overscrolled above the top") << -50.0 << 0.0;
    }

    void thumbPositionFollowsTheOffset()
    {
        QFETCH(qreal, offset);
        QFETCH(qreal, thumbY);
        FakeClock clock;
        Thumb thumb(clock);
        thumb.controller.setOffset(offset);
        QCOMPARE(thumb.controller.thumbY(), thumbY);
    }

    void dragMovesTheListOncePerFrameToTheLastTarget_data()
    {
        QTest::addColumn<qreal>("start");
        QTest::addColumn<QList<qreal>>("moves");
        QTest::addColumn<qreal>("offset");
        QTest::addRow("full track: top to end") << 0.0 << QList<qreal>{200} << 1000.0;
        QTest::addRow("full track: end to top") << 1000.0 << QList<qreal>{-200} << 0.0;
        // Five moves of 10 make 50 track pixels, which is 250 of the list, reached in one jump.
        QTest::addRow("many updates in one frame")
            << 0.0 << QList<qreal>{10, 10, 10, 10, 10} << 250.0;
        // 300 track pixels would be 1500 of the list and are held to 1000.
        QTest::addRow("beyond the end") << 0.0 << QList<qreal>{150, 150} << 1000.0;
        // An offset of 500 puts the thumb at 100; moving it by -140 gives -40, held to 0.
        QTest::addRow("beyond the top") << 500.0 << QList<qreal>{-40, -100} << 0.0;
    }

    void dragMovesTheListOncePerFrameToTheLastTarget()
    {
        QFETCH(qreal, start);
        QFETCH(QList<qreal>, moves);
        QFETCH(qreal, offset);
        FakeClock clock;
        Thumb thumb(clock);
        thumb.controller.setOffset(start);
        thumb.controller.dragStarted();
        for (const qreal dy : std::as_const(moves))
            thumb.controller.dragMoved(dy);
        // The moves only set a target; the list is not asked to jump before the frame has passed.
        QVERIFY(thumb.jumps.isEmpty());
        clock.advance(Controller::FrameInterval);
        // A single entry proves that the moves were gathered into one jump and the targets in
        // between dropped.
        QCOMPARE(thumb.jumps, QList<qreal>{offset});
        QCOMPARE(thumb.controller.offset(), offset);
    }

    void thumbFollowsTheFingerBeforeTheListJumps()
    {
        FakeClock clock;
        Thumb thumb(clock);
        thumb.controller.dragStarted();
        thumb.controller.dragMoved(100);
        QCOMPARE(thumb.controller.thumbY(), 100.0);
        // The list stays at 0 although the thumb stands where offset 500 would put it: during a
        // drag the thumb follows the finger, not the offset.
        QCOMPARE(thumb.controller.offset(), 0.0);
    }

    void aJumpOfLessThanHalfAPixelIsSkipped()
    {
        FakeClock clock;
        Thumb thumb(clock);
        thumb.controller.dragStarted();
        thumb.controller.dragMoved(0.08); // 0.4 pixels of list
        clock.advance(Controller::FrameInterval);
        QVERIFY(thumb.jumps.isEmpty());
        // The small target is dropped, not kept for a later frame.
        QVERIFY(!thumb.controller.pendingOffset());
    }

    void imagesWaitFromDragStartUntilTheListSettled()
    {
        FakeClock clock;
        Thumb thumb(clock);
        thumb.controller.dragStarted();
        QCOMPARE(thumb.deferrals, QList<bool>{true});
        thumb.controller.dragMoved(50);
        thumb.controller.dragEnded();
        // The jump of the last update comes first, in the same frame as the release.
        QCOMPARE(thumb.deferrals, QList<bool>{true});
        clock.advance(Controller::FrameInterval);
        QCOMPARE(thumb.jumps.size(), 1);
        // The jump is made before the images are released, so they load for the place where the
        // list came to rest.
        QCOMPARE(thumb.deferrals, (QList<bool>{true, false}));

        // The release restarted the hide timer.
        QVERIFY(thumb.controller.isShown());
        clock.advance(Controller::HideDelay);
        QVERIFY(!thumb.controller.isShown());
    }

    void pointerPositionsGiveTheMovement()
    {
        FakeClock clock;
        Thumb thumb(clock);
        // Only differences count, so a start of 300 may lie beyond the 200-pixel track. From 300
        // to 340 is 40 pixels, or 200 of the list.
        thumb.controller.dragStarted(300);
        thumb.controller.dragMovedTo(320);
        thumb.controller.dragMovedTo(340);
        clock.advance(Controller::FrameInterval);
        QCOMPARE(thumb.jumps, QList<qreal>{200});
    }

    void aNewDragKeepsTheImagesWaiting()
    {
        FakeClock clock;
        Thumb thumb(clock);
        thumb.controller.dragStarted();
        thumb.controller.dragEnded();
        // Starts before the frame that would have released the images, and so cancels that
        // release. It reports no second true either, as they are still deferred.
        thumb.controller.dragStarted();
        clock.advance(Controller::FrameInterval * 30);
        QCOMPARE(thumb.deferrals, QList<bool>{true});
        thumb.controller.dragEnded();
        clock.advance(Controller::FrameInterval);
        QCOMPARE(thumb.deferrals, (QList<bool>{true, false}));
    }

    void staysShownWhileDragged()
    {
        FakeClock clock;
        Thumb thumb(clock);
        thumb.controller.setOffset(10);
        thumb.controller.dragStarted();
        // Far beyond the hide delay: the scroll's timer must not hide a thumb that is being held.
        clock.advance(5000);
        QVERIFY(thumb.controller.isShown());
    }

    void destroyedMidDragReleasesTheImages()
    {
        FakeClock clock;
        QList<bool> deferrals;
        {
            // The inner scope ends the controller in mid-drag, while the clock and the list its
            // callback writes to are still there.
            Controller controller(clock, [&deferrals](bool deferred) { deferrals << deferred; });
            controller.setTrackLength(200);
            controller.setMaxExtent(1000);
            controller.setListPresent(true);
            controller.dragStarted();
        }
        QCOMPARE(deferrals, (QList<bool>{true, false}));
        // Runs what may still be scheduled on the clock; none of it may reach the destroyed
        // controller.
        clock.advance(1000);
    }

    void unchangedPaintIsNotRedrawn()
    {
        FakeClock clock;
        Thumb thumb(clock, false);
        // Auto-hide is off, so showing and hiding add no repaints to the count. The step from 0 to
        // 100 gives the one signal, and repeating 100 gives none.
        QSignalSpy paints(&thumb.controller, &Controller::paintChanged);
        thumb.controller.setOffset(100);
        thumb.controller.setOffset(100);
        QCOMPARE(paints.count(), 1);
    }
};

ORVIA_TEST(FastScrollThumbControllerTest)

} // namespace orvia::test

#include "fast_scroll_thumb_controller_test.moc"
