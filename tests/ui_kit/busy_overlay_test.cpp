/*
 * Runs timed operations on a BusyController and checks when the BusyOverlayController over it
 * shows, blocks and hides. The operations, the overlay's hide delay and the controller's own time
 * limit run on one FakeClock, so advancing it by hand ends operations and fires timers at exact
 * milliseconds. A test starts operations with runFor, moves the clock and reads the overlay's
 * state; the last one also loads the QML overlay and clicks through it.
 */
#include "core/busy_controller.h"
#include "fake_clock.h"
#include "qml_fixture.h"
#include "test_registry.h"
#include "ui_kit/busy_overlay_controller.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace busy_overlay_test_detail {

QCoro::Task<> sleepOn(Clock *clock, int ms)
{
    // The operation stays suspended here until a test advances the clock by `ms` in all.
    co_await clock->delay(std::chrono::milliseconds(ms));
}

// Starts an operation of `ms` under the controller; the task runs on by itself.
void runFor(BusyController &busy, Clock &clock, int ms, BusyRunOptions options = {})
{
    // The lambda itself is no coroutine: it hands the clock's address and `ms` to sleepOn, whose
    // frame keeps its own copies, so nothing depends on the lambda once the sleep has begun.
    auto task = busy.run([&clock, ms] { return sleepOn(&clock, ms); }, options);
    Q_UNUSED(task);
}

// The app's overlay: zero show delay, 500 ms minimum, suppression read from a flag.
struct Fixture
{
    // The order matters: the busy controller and the overlay are built on the clock, and members
    // are destroyed in reverse, so the overlay goes first and the clock last.
    FakeClock clock;
    BusyController busy{clock};
    bool suppressed = false;
    BusyOverlayController overlay{&busy, 0ms, 500ms, clock};

    Fixture()
    {
        // The query captures `this`, so a Fixture must stay where it was made. Changing the flag
        // does not reach the overlay by itself; a test calls reconcile() afterwards.
        overlay.setSuppressionQuery([this] { return suppressed; });
    }
};

} // namespace busy_overlay_test_detail

using namespace busy_overlay_test_detail;

class BusyOverlayTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With the default options the overlay goes at 100 ms, when the operation ends, although the
    // minimum is 500 ms.
    void sendWithImmediateHideShowsOnlyWhileItRuns()
    {
        Fixture f;
        runFor(f.busy, f.clock, 100);
        f.clock.settle();
        QVERIFY(f.overlay.isVisible());
        QVERIFY(!f.overlay.isBlocking());
        f.clock.advance(100);
        QVERIFY(!f.overlay.isVisible());
    }

    // The operation ends at 200 ms but the minimum runs to 500: still up at 200 + 299 = 499, gone
    // at 500.
    void minimumShowTimeWithoutImmediateHide()
    {
        Fixture f;
        runFor(f.busy, f.clock, 200, {.block = false, .immediateHide = false});
        f.clock.settle();
        QVERIFY(f.overlay.isVisible());
        f.clock.advance(200);
        QVERIFY(f.overlay.isVisible());
        f.clock.advance(299);
        QVERIFY(f.overlay.isVisible());
        f.clock.advance(1);
        QVERIFY(!f.overlay.isVisible());
    }

    // The first operation ends at 200 and would let the overlay go at 500. The second starts at
    // 250 and runs to 1250, so the overlay is still up at 550 and hides at 1250.
    void newSendDuringTheMinimumKeepsItUpWithoutFlicker()
    {
        Fixture f;
        QSignalSpy changes(&f.overlay, &BusyOverlayController::changed);
        runFor(f.busy, f.clock, 200, {.block = false, .immediateHide = false});
        f.clock.advance(250);
        runFor(f.busy, f.clock, 1000);
        f.clock.advance(300);
        QVERIFY(f.overlay.isVisible());
        QCOMPARE(changes.count(), 1); // shown once, never hidden in between
        f.clock.advance(700);
        QVERIFY(!f.overlay.isVisible());
    }

    // The plain operation runs from 0 to 1000 and the blocking one from 100 to 300. The barrier
    // goes at 300 while the overlay stays until 1000.
    void blockingOperationAddsAndRemovesTheBarrier()
    {
        Fixture f;
        runFor(f.busy, f.clock, 1000);
        f.clock.advance(100);
        QVERIFY(f.overlay.isVisible() && !f.overlay.isBlocking());
        runFor(f.busy, f.clock, 200, {.block = true, .immediateHide = true});
        f.clock.settle();
        QVERIFY(f.overlay.isBlocking());
        f.clock.advance(200);
        QVERIFY(f.overlay.isVisible());
        QVERIFY(!f.overlay.isBlocking());
        f.clock.advance(700);
        QVERIFY(!f.overlay.isVisible());
    }

    // Suppression at 10 ms overrides the 500 ms minimum. The operation is still running when it is
    // lifted, so the overlay comes back.
    void suppressionHidesAtOnceAndReleasesTheIndicator()
    {
        Fixture f;
        runFor(f.busy, f.clock, 2000, {.block = false, .immediateHide = false});
        f.clock.advance(10);
        QVERIFY(f.overlay.isVisible());
        f.suppressed = true;
        f.overlay.reconcile();
        QVERIFY(!f.overlay.isVisible());
        f.suppressed = false;
        f.overlay.reconcile();
        QVERIFY(f.overlay.isVisible());
        f.clock.advance(2000);
    }

    void watchdogResetHidesThroughTheMinimumCheck()
    {
        Fixture f;
        runFor(f.busy, f.clock, 60'000);
        f.clock.advance(15'000);
        // The count drops to 0 at 15 s although the operation would sleep until 60 s. The 500 ms
        // minimum has long passed by then, so the overlay hides at once.
        QCOMPARE(f.busy.activeCount(), 0);
        QVERIFY(!f.overlay.isVisible());
        f.clock.advance(45'000);
    }

    void destroyedWithAPendingHideRunsNothing()
    {
        FakeClock clock;
        BusyController busy(clock);
        auto overlay = std::make_unique<BusyOverlayController>(&busy, 0ms, 500ms, clock);
        runFor(busy, clock, 100, {.block = false, .immediateHide = false});
        clock.advance(100);
        QVERIFY(overlay->isVisible());
        // The operation is over, so the one timer left is the overlay's hide, due at 500.
        // Destroying the overlay must cancel it, and the last advance runs past that time.
        QCOMPARE(clock.pendingTimers(), 1);
        overlay.reset();
        QCOMPARE(clock.pendingTimers(), 0);
        clock.advance(1000);
    }

    void overlayDrawsTheBarrierOnlyWhenBlocking()
    {
        Fixture f;
        QmlFixture fixture;
        QQuickItem *root = fixture.load(R"(
import QtQuick
import Ui.Kit
Item {
    id: scene
    required property BusyOverlayController controller
    property int clicks: 0
    Rectangle { anchors.fill: parent; color: Theme.divider }
    MouseArea { anchors.fill: parent; onClicked: scene.clicks++ }
    BusyOverlay { objectName: "overlay"; anchors.fill: parent; controller: scene.controller }
}
)",
            {300, 200}, {{u"controller"_s, QVariant::fromValue(&f.overlay)}});
        QVERIFY2(root, qPrintable(fixture.errors()));
        QVERIFY(!fixture.find(u"overlay"_s)->isVisible());
        runFor(f.busy, f.clock, 1000);
        f.clock.settle();
        fixture.settle();
        QVERIFY(fixture.find(u"overlay"_s)->isVisible());
        QVERIFY(!fixture.find(u"busyBarrier"_s)->isVisible());
        QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, {20, 20});
        // A visible overlay without the barrier lets the click through to the area beneath. Once
        // the barrier is up, the same click leaves the count at 1.
        QCOMPARE(root->property("clicks").toInt(), 1);

        runFor(f.busy, f.clock, 500, {.block = true, .immediateHide = true});
        f.clock.settle();
        fixture.settle();
        QVERIFY(fixture.find(u"busyBarrier"_s)->isVisible());
        QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, {20, 20});
        QCOMPARE(root->property("clicks").toInt(), 1);
        fixture.grab(u"busy_overlay_blocking"_s);
        f.clock.advance(1000);
    }
};

ORVIA_TEST(BusyOverlayTest)

} // namespace orvia::test

#include "busy_overlay_test.moc"
