#include "test_registry.h"
#include "ui_kit/reorder_list_boundary.h"

#include <QTest>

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

        QTest::addRow("fits, away from the edges") << Middle << View << row(250) << row(250) << 0.0;
        QTest::addRow("above the view: at its top, scrolling up")
            << Middle << View << row(-50) << row(0) << -16.0;
        QTest::addRow("below the view: at its bottom, scrolling down")
            << Middle << View << row(700) << row(510) << 16.0;
        QTest::addRow("dragged sideways: back over the list")
            << Middle << View << row(250, 90, 30) << row(250) << 0.0;
        QTest::addRow("top within the margin") << Middle << View << row(72) << row(72) << -16.0;
        QTest::addRow("top just past the margin") << Middle << View << row(73) << row(73) << 0.0;
        QTest::addRow("bottom within the margin") << Middle << View << row(438) << row(438) << 16.0;
        QTest::addRow("bottom just past the margin")
            << Middle << View << row(437) << row(437) << 0.0;
        QTest::addRow("at the top, nothing above") << AtStart << View << row(-50) << row(0) << 0.0;
        QTest::addRow("at the bottom, nothing below")
            << AtEnd << View << row(700) << row(510) << 0.0;
        QTest::addRow("at the top, content only below")
            << AtStart << View << row(540) << row(510) << 16.0;
        QTest::addRow("short list: held to its last row")
            << QRectF(0, 0, 400, 300) << View << row(280) << row(210) << 0.0;
        QTest::addRow("taller than the view: at its top-left, cut")
            << Middle << View << row(-40, 700) << row(0, 600) << -16.0;
        QTest::addRow("wider than the view: at its top-left")
            << Middle << View << row(250, 90, 0, 500) << row(0) << -16.0;
        QTest::addRow("taller than a short list: cut to it, nothing beyond")
            << QRectF(0, 0, 400, 60) << View << row(10) << row(0, 60) << 0.0;
        QTest::addRow("list and view apart: held to the view")
            << QRectF(0, 700, 400, 300) << View << row(-40) << row(0) << 0.0;
        QTest::addRow("list and view apart, near the bottom: content beyond")
            << QRectF(0, 700, 400, 300) << View << row(560) << row(510) << 16.0;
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
        QCOMPARE(boundary.tickScheduled(), step != 0);
    }

    // A list that cannot scroll, a horizontal one or one not laid out has no metrics.
    void withoutMetricsTheRowGoesWhereDragged()
    {
        ReorderListBoundary boundary;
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

        QTest::addRow("down to the end") << 0.0 << 40.0 << true << QList<qreal>{16, 32, 40};
        QTest::addRow("up to the start") << 40.0 << 40.0 << false << QList<qreal>{24, 8, 0};
        QTest::addRow("already at the end") << 40.0 << 40.0 << true << QList<qreal>{};
        QTest::addRow("already at the start") << 0.0 << 40.0 << false << QList<qreal>{};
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
        QVERIFY(!boundary.onTick(std::nullopt));
        QVERIFY(!boundary.tickScheduled());
    }

    // The pointer's release and its cancel are the same to the boundary: no step, no tick.
    void releaseStopsAtOnce()
    {
        ReorderListBoundary boundary;
        boundary.nearestPositionWithinBoundary(Metrics{Middle, View}, row(-50));
        QVERIFY(boundary.tickScheduled());
        boundary.release();
        QCOMPARE(boundary.scrollStep(), 0.0);
        QVERIFY(!boundary.tickScheduled());
        QVERIFY(!boundary.onTick(ScrollPosition{.pixels = 100, .minimum = 0, .maximum = 2400}));
    }
};

ORVIA_TEST(ReorderListBoundaryTest)

} // namespace orvia::test

#include "reorder_list_boundary_test.moc"
