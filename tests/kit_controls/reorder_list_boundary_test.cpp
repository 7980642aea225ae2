/*
 * Feeds rectangles and scroll positions to a drag boundary and checks where the dragged row is
 * drawn, how the list should scroll and whether a tick is pending. The tests play the caller: they
 * give drag updates to `nearestPositionWithinBoundary()` and frames to `onTick()`, which returns
 * the next scroll offset. An update near an edge schedules a tick, and ticks go on until the end
 * is reached, the row leaves the edge or the drag is released. Metrics without anchors scroll by a
 * fixed step per tick, those with anchors by velocity and elapsed time.
 */
#include "test_registry.h"
#include "ui_kit/reorder_list_boundary.h"

#include <QTest>

#include <chrono>
#include <optional>

namespace orvia::test {

class ReorderListBoundaryTest : public QObject
{
    Q_OBJECT

    using Metrics = ReorderListBoundary::Metrics;
    using ScrollPosition = ReorderListBoundary::ScrollPosition;

    // A 400 x 600 view; rows of 90.
    static inline const QRectF View{0, 0, 400, 600};
    // A list of 3000 scrolled by 1000: content above and below the view.
    static inline const QRectF Middle{0, -1000, 400, 3000};
    // Rectangles are in the view's coordinates, so scrolling shows as a negative top. Here the
    // list's top meets the view's top; in `AtEnd`, -2400 + 3000 = 600 meets its bottom. Nothing is
    // left beyond that edge in either case.
    static inline const QRectF AtStart{0, 0, 400, 3000};
    static inline const QRectF AtEnd{0, -2400, 400, 3000};

    static QRectF row(qreal top, qreal height = 90, qreal left = 0, qreal width = 400)
    {
        return {left, top, width, height};
    }

private Q_SLOTS:
    void keepsTheRowOverTheVisibleList_data()
    {
        QTest::addColumn<QRectF>("content");
        QTest::addColumn<QRectF>("viewport");
        QTest::addColumn<QRectF>("dragged");
        QTest::addColumn<QRectF>("drawn");
        QTest::addColumn<qreal>("step");

        // `step` is in pixels per tick: negative towards the start of the list, positive towards
        // its end, 0 for no scrolling.
        QTest::addRow("fits, away from the edges") << Middle << View << row(250) << row(250) << 0.0;
        QTest::addRow("above the view: at its top, scrolling up")
            << Middle << View << row(-50) << row(0) << -16.0;
        // The lowest top that keeps the row inside the view is 600 - 90 = 510.
        QTest::addRow("below the view: at its bottom, scrolling down")
            << Middle << View << row(700) << row(510) << 16.0;
        QTest::addRow("dragged sideways: back over the list")
            << Middle << View << row(250, 90, 30) << row(250) << 0.0;
        // The margin is 72 px and includes its limit: a top of 72 scrolls, 73 does not. The row is
        // drawn where it was dragged, so scrolling begins before the row is held back.
        QTest::addRow("top within the margin") << Middle << View << row(72) << row(72) << -16.0;
        QTest::addRow("top just past the margin") << Middle << View << row(73) << row(73) << 0.0;
        // The same margin from below: 438 + 90 = 528, which is 600 - 72. One pixel higher the
        // bottom is at 527 and the list stays still.
        QTest::addRow("bottom within the margin") << Middle << View << row(438) << row(438) << 16.0;
        QTest::addRow("bottom just past the margin")
            << Middle << View << row(437) << row(437) << 0.0;
        // Being at the edge is not enough to scroll; content must also reach beyond the view on
        // that side.
        QTest::addRow("at the top, nothing above") << AtStart << View << row(-50) << row(0) << 0.0;
        QTest::addRow("at the bottom, nothing below")
            << AtEnd << View << row(700) << row(510) << 0.0;
        QTest::addRow("at the top, content only below")
            << AtStart << View << row(540) << row(510) << 16.0;
        // The row is held to the visible part of the list, here 0 to 300, so its lowest top is 300
        // - 90 = 210 although the view reaches 600.
        QTest::addRow("short list: held to its last row")
            << QRectF(0, 0, 400, 300) << View << row(280) << row(210) << 0.0;
        // A height of 700 cannot fit in 600, so the row goes to the top and is cut. It then
        // touches both margins, and the upward step wins.
        QTest::addRow("taller than the view: at its top-left, cut")
            << Middle << View << row(-40, 700) << row(0, 600) << -16.0;
        // Not fitting in one direction resets both: only the width is too large, yet the top goes
        // from 250 to 0. The step follows that drawn top, since 250 is outside both margins.
        QTest::addRow("wider than the view: at its top-left")
            << Middle << View << row(250, 90, 0, 500) << row(0) << -16.0;
        QTest::addRow("taller than a short list: cut to it, nothing beyond")
            << QRectF(0, 0, 400, 60) << View << row(10) << row(0, 60) << 0.0;
        // The list lies wholly below the view, so they share no area to hold the row in and the
        // view alone is used. Nothing lies above, hence no step; in the next row content lies
        // below, hence 16.
        QTest::addRow("list and view apart: held to the view")
            << QRectF(0, 700, 400, 300) << View << row(-40) << row(0) << 0.0;
        QTest::addRow("list and view apart, near the bottom: content beyond")
            << QRectF(0, 700, 400, 300) << View << row(560) << row(510) << 16.0;
        // Limits come from the view's own corner: the row stops at 50 and not at 0, and content
        // from -500 leaves something above to scroll to.
        QTest::addRow("view away from the origin")
            << QRectF(100, -500, 400, 3000) << QRectF(100, 50, 400, 600) << row(0, 90, 100)
            << row(50, 90, 100) << -16.0;
    }
    void keepsTheRowOverTheVisibleList()
    {
        QFETCH(QRectF, content);
        QFETCH(QRectF, viewport);
        QFETCH(QRectF, dragged);
        QFETCH(QRectF, drawn);
        QFETCH(qreal, step);
        ReorderListBoundary boundary;
        QCOMPARE(
            boundary.nearestPositionWithinBoundary(Metrics{content, viewport}, dragged), drawn);
        QCOMPARE(boundary.scrollStep(), step);
        // After a first update, a pending tick and a non-zero step go together. Later they can
        // differ, as when the row moves away from the edge before the tick.
        QCOMPARE(boundary.tickScheduled(), step != 0);
    }

    // A list that cannot scroll, a horizontal one or one not laid out has no metrics.
    void withoutMetricsTheRowGoesWhereDragged()
    {
        ReorderListBoundary boundary;
        // With no metrics there are no limits, so even a top of -300 comes back unchanged.
        QCOMPARE(boundary.nearestPositionWithinBoundary(std::nullopt, row(-300)), row(-300));
        QCOMPARE(boundary.scrollStep(), 0.0);
        QVERIFY(!boundary.tickScheduled());
        QVERIFY(!ReorderListBoundary::allowed(std::nullopt));
    }

    void ticksUntilTheEnd_data()
    {
        QTest::addColumn<qreal>("pixels");
        QTest::addColumn<qreal>("maximum");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QList<qreal>>("jumps");

        // Each tick moves by 16 and is clamped to the range: 32 + 16 = 48 becomes 40. In the next
        // row 8 - 16 = -8 becomes 0.
        QTest::addRow("down to the end") << 0.0 << 40.0 << true << QList<qreal>{16, 32, 40};
        QTest::addRow("up to the start") << 40.0 << 40.0 << false << QList<qreal>{24, 8, 0};
        // At the end there is no target at all, instead of the same offset over and over; that is
        // what stops the ticking.
        QTest::addRow("already at the end") << 40.0 << 40.0 << true << QList<qreal>{};
        QTest::addRow("already at the start") << 0.0 << 40.0 << false << QList<qreal>{};
        // A position outside the range still gets one target: 50 + 16 is clamped to 40, and the
        // tick after that ends.
        QTest::addRow("pulled past the end: back to it")
            << 50.0 << 40.0 << true << QList<qreal>{40};
    }
    void ticksUntilTheEnd()
    {
        QFETCH(qreal, pixels);
        QFETCH(qreal, maximum);
        QFETCH(bool, down);
        QFETCH(QList<qreal>, jumps);
        ReorderListBoundary boundary;
        boundary.nearestPositionWithinBoundary(Metrics{Middle, View}, row(down ? 700 : -50));
        QVERIFY(boundary.tickScheduled());

        ScrollPosition position{.pixels = pixels, .minimum = 0, .maximum = maximum};
        QList<qreal> seen;
        // Feeds each target back as the new position, as a scrolled list would. An empty result
        // ends the loop, and the limit of 10 makes endless ticking fail instead of hang.
        while (const std::optional<qreal> target = boundary.onTick(position)) {
            QVERIFY(boundary.tickScheduled());
            seen.append(*target);
            position.pixels = *target;
            QVERIFY(seen.size() <= 10);
        }
        QCOMPARE(seen, jumps);
        QVERIFY(!boundary.tickScheduled());
        // A later update at the edge starts it again, here against the same end.
        boundary.nearestPositionWithinBoundary(Metrics{Middle, View}, row(down ? 700 : -50));
        QVERIFY(boundary.tickScheduled());
        QVERIFY(!boundary.onTick(position));
    }

    void movingAwayFromTheEdgeStopsTheNextTick()
    {
        ReorderListBoundary boundary;
        boundary.nearestPositionWithinBoundary(Metrics{Middle, View}, row(700));
        const ScrollPosition position{.pixels = 100, .minimum = 0, .maximum = 2400};
        // `value_or(-1)` turns a missing target into a failed comparison and avoids reading an
        // empty optional.
        QCOMPARE(boundary.onTick(position).value_or(-1), 116.0);
        boundary.nearestPositionWithinBoundary(Metrics{Middle, View}, row(250));
        QCOMPARE(boundary.scrollStep(), 0.0);
        // Still the one pending tick, which now ends it.
        QVERIFY(boundary.tickScheduled());
        QVERIFY(!boundary.onTick(position));
        QVERIFY(!boundary.tickScheduled());
    }

    void tickWithoutAPositionStops()
    {
        ReorderListBoundary boundary;
        boundary.nearestPositionWithinBoundary(Metrics{Middle, View}, row(700));
        // The row is still at the edge, but without a position no target can be worked out, so the
        // tick is dropped and not retried.
        QVERIFY(!boundary.onTick(std::nullopt));
        QVERIFY(!boundary.tickScheduled());
    }

    // The pointer's release and its cancel are the same to the boundary: no step, no tick.
    // The anchored mode: a view of 400 x 600 scrolled by 300 of 1000, the home row (the top
    // anchor) partly above it, the settings row (the bottom anchor) below it.
    static Metrics anchored(std::optional<QRectF> home, std::optional<QRectF> last,
        qreal pixels = 300, qreal maximum = 1000)
    {
        // The default position of 300 lies well inside 0 to 1000, so neither end of the range can
        // stop a scroll by itself.
        return {.content = Middle,
            .viewport = View,
            .anchors = ReorderListBoundary::Anchors{.top = home,
                .bottom = last,
                .position = ScrollPosition{.pixels = pixels, .minimum = 0, .maximum = maximum}}};
    }

    void theAnchoredRowStaysNearTheFixedRows_data()
    {
        QTest::addColumn<std::optional<QRectF>>("home");
        QTest::addColumn<std::optional<QRectF>>("last");
        QTest::addColumn<QRectF>("dragged");
        QTest::addColumn<QRectF>("drawn");

        // With 16 px of slack and rows of equal height, the dragged top may run from 100 - 16 = 84
        // to 400 + 16 = 416, and its left edge may go down to 40 - 16 = 24.
        const QRectF home(40, 100, 300, 56);
        const QRectF last(40, 400, 300, 56);
        QTest::addRow("up to 16 px above the home row")
            << std::optional(home) << std::optional(last) << row(0, 56, 40, 300)
            << row(84, 56, 40, 300);
        QTest::addRow("down to 16 px below the settings row")
            << std::optional(home) << std::optional(last) << row(500, 56, 40, 300)
            << row(416, 56, 40, 300);
        QTest::addRow("sideways within 16 px of the fixed rows") << std::optional(
            home) << std::optional(last) << row(200, 56, 0, 300) << row(200, 56, 24, 300);
        // The slack above a home row at -200 would allow -216, so the view's top is the tighter
        // limit and wins.
        QTest::addRow("never out of the view")
            << std::optional(QRectF(40, -200, 300, 56)) << std::optional<QRectF>()
            << row(-300, 56, 40, 300) << row(0, 56, 40, 300);
        QTest::addRow("no anchors built: the view")
            << std::optional<QRectF>() << std::optional<QRectF>() << row(700, 56, 40, 300)
            << row(543, 56, 40, 300);
    }

    void theAnchoredRowStaysNearTheFixedRows()
    {
        QFETCH(std::optional<QRectF>, home);
        QFETCH(std::optional<QRectF>, last);
        QFETCH(QRectF, dragged);
        QFETCH(QRectF, drawn);
        ReorderListBoundary boundary;
        QCOMPARE(boundary.nearestPositionWithinBoundary(anchored(home, last), dragged), drawn);
    }

    // The speed by the row's depth into the 72 px band: 720 px/s at the edge, 360 at half of
    // it, never under 240; none while the anchor on that side is wholly in view.
    void theAnchoredSpeedGrowsTowardsTheEdge_data()
    {
        QTest::addColumn<std::optional<QRectF>>("home");
        QTest::addColumn<qreal>("rowTop");
        QTest::addColumn<qreal>("velocity");

        const std::optional<QRectF> partlyAbove = QRectF(40, -20, 300, 56);
        // The speed is proportional to the depth: a top at 36 is 72 - 36 = 36 px deep, giving 720
        // * 36 / 72 = 360. At 48 the depth is 24 and the result 240, just where the floor takes
        // over.
        QTest::addRow("36 px below the top") << partlyAbove << 36.0 << -360.0;
        QTest::addRow("at the top") << partlyAbove << 0.0 << -720.0;
        QTest::addRow("48 px below: the floor") << partlyAbove << 48.0 << -240.0;
        QTest::addRow("out of the band") << partlyAbove << 80.0 << 0.0;
        // The dragged row is at full depth, but a home row at 4 shows completely, so there is
        // nothing more to reveal on that side.
        QTest::addRow("the home row wholly in view")
            << std::optional(QRectF(40, 4, 300, 56)) << 0.0 << 0.0;
    }

    void theAnchoredSpeedGrowsTowardsTheEdge()
    {
        QFETCH(std::optional<QRectF>, home);
        QFETCH(qreal, rowTop);
        QFETCH(qreal, velocity);
        ReorderListBoundary boundary;
        (void)boundary.nearestPositionWithinBoundary(
            anchored(home, std::nullopt), row(rowTop, 56, 40, 300));
        QCOMPARE(boundary.velocity(), velocity);
        QCOMPARE(boundary.tickScheduled(), velocity != 0);
    }

    // Steps go by the time since the last frame, at most 32 ms of it; the edge closes once the
    // home row comes wholly into view.
    void theAnchoredTicksGoByTime()
    {
        using std::chrono::milliseconds;
        ReorderListBoundary boundary;
        const Metrics partlyAbove = anchored(QRectF(40, -20, 300, 56), std::nullopt);
        (void)boundary.nearestPositionWithinBoundary(partlyAbove, row(0, 56, 40, 300));
        QCOMPARE(boundary.velocity(), -720.0);
        const ScrollPosition at{.pixels = 300, .minimum = 0, .maximum = 1000};
        // The first tick has no earlier frame to measure from, so it only notes the time. An empty
        // result does not mean the end here; `tickScheduled()` tells the two apart.
        QCOMPARE(boundary.onTick(partlyAbove, at, milliseconds(1000)), std::nullopt);
        QVERIFY(boundary.tickScheduled());
        // 16 ms at 720 px/s is 11.52 px. `at` stays the same throughout, so each expected offset
        // counts from 300.
        const std::optional<qreal> step = boundary.onTick(partlyAbove, at, milliseconds(1016));
        QVERIFY(step);
        QCOMPARE(*step, 300 - 11.52);
        // A stalled frame moves no more than 32 ms worth: 23.04 px.
        const std::optional<qreal> capped = boundary.onTick(partlyAbove, at, milliseconds(1500));
        QVERIFY(capped);
        QCOMPARE(*capped, 300 - 23.04);
        const Metrics inView = anchored(QRectF(40, 4, 300, 56), std::nullopt);
        // No drag update comes between: the tick itself judges the new metrics, finds the home row
        // at 4 instead of -20, and ends the scroll.
        QCOMPARE(boundary.onTick(inView, at, milliseconds(1516)), std::nullopt);
        QVERIFY(!boundary.tickScheduled());
        QCOMPARE(boundary.velocity(), 0.0);
    }

    void releaseStopsAtOnce()
    {
        ReorderListBoundary boundary;
        boundary.nearestPositionWithinBoundary(Metrics{Middle, View}, row(-50));
        QVERIFY(boundary.tickScheduled());
        boundary.release();
        // Unlike moving away from the edge, a release clears the pending tick as well, and a frame
        // that still arrives gets no target.
        QCOMPARE(boundary.scrollStep(), 0.0);
        QVERIFY(!boundary.tickScheduled());
        QVERIFY(!boundary.onTick(ScrollPosition{.pixels = 100, .minimum = 0, .maximum = 2400}));
    }
};

ORVIA_TEST(ReorderListBoundaryTest)

} // namespace orvia::test

#include "reorder_list_boundary_test.moc"
