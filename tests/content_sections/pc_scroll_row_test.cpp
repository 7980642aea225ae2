#include "orvia_one/shared/content/sections/pc_scroll_row.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

namespace orvia::test {

class PcScrollRowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theArrowsKeepTenPixelsFromTheEnds_data()
    {
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<qreal>("maxOffset");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("right");
        QTest::addRow("everything fits") << 0.0 << 0.0 << false << false;
        QTest::addRow("ten pixels more is still all") << 0.0 << 10.0 << false << false;
        QTest::addRow("eleven pixels more") << 0.0 << 11.0 << false << true;
        QTest::addRow("five in") << 5.0 << 500.0 << false << true;
        QTest::addRow("ten in") << 10.0 << 500.0 << false << true;
        QTest::addRow("eleven in") << 11.0 << 500.0 << true << true;
        QTest::addRow("nine before the end") << 491.0 << 500.0 << true << false;
        QTest::addRow("eleven before the end") << 489.0 << 500.0 << true << true;
        QTest::addRow("at the end") << 500.0 << 500.0 << true << false;
    }

    void theArrowsKeepTenPixelsFromTheEnds()
    {
        QFETCH(qreal, offset);
        QFETCH(qreal, maxOffset);
        QFETCH(bool, left);
        QFETCH(bool, right);
        const PcScrollRowArrows arrows = pcScrollRowArrows(offset, maxOffset);
        QCOMPARE(arrows.left, left);
        QCOMPARE(arrows.right, right);
    }

    void aPageIsOneViewportWithinTheRow_data()
    {
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<qreal>("target");
        QTest::addRow("a page on") << 0.0 << true << 1020.0;
        QTest::addRow("near the end, to the end") << 1500.0 << true << 2000.0;
        QTest::addRow("a page back") << 1500.0 << false << 480.0;
        QTest::addRow("near the start, to 0") << 300.0 << false << 0.0;
    }

    void aPageIsOneViewportWithinTheRow()
    {
        QFETCH(qreal, offset);
        QFETCH(bool, forward);
        QFETCH(qreal, target);
        QCOMPARE(pcScrollRowPageTarget(offset, 1020, 2000, forward), target);
    }

    void theArrowsCentreOnTheCovers()
    {
        QCOMPARE(pcScrollRowArrowTop(302, 230), 90.0);
        QCOMPARE(pcScrollRowArrowTop(230, 0), 90.0);
        QCOMPARE(pcScrollRowArrowTop(131, 20), 0.0);
        QCOMPARE(pcScrollRowArrowTop(100, 400), 100.0);
    }

    // With a gutter the list is padded by it and the arrows stand inside it (60 from the
    // edges at 90); without, the list has 25 of inner padding and the arrows the edges.
    void theGutterPlacesListAndArrows()
    {
        PcScrollRowController row;
        row.setGutter(90);
        QCOMPARE(row.listInset(), 90.0);
        QCOMPARE(row.innerPadding(), 0.0);
        QCOMPARE(row.arrowInset(), 60.0);
        row.setGutter(30);
        QCOMPARE(row.arrowInset(), 0.0);
        row.setGutter(0);
        QCOMPARE(row.listInset(), 0.0);
        QCOMPARE(row.innerPadding(), 25.0);
        QCOMPARE(row.arrowInset(), 0.0);
    }

    // Both arrows stay hidden until the list is measured; then they follow the scroll
    // position, telling only when one flips. Paging asks the list for its content position.
    void theArrowsFollowTheList()
    {
        PcScrollRowController row;
        row.setGutter(90);
        QSignalSpy arrows(&row, &PcScrollRowController::arrowsChanged);
        QSignalSpy pages(&row, &PcScrollRowController::pageRequested);
        row.setContentWidth(2500);
        row.page(true);
        QCOMPARE(pages.count(), 0);
        QVERIFY(!row.canScrollLeft() && !row.canScrollRight());
        row.setViewportWidth(1020);
        QVERIFY(row.canScrollRight());
        QVERIFY(!row.canScrollLeft());
        QCOMPARE(arrows.count(), 1);
        row.setContentX(5);
        QCOMPARE(arrows.count(), 1);
        row.setContentX(11);
        QVERIFY(row.canScrollLeft());
        QCOMPARE(arrows.count(), 2);
        row.page(true);
        QCOMPARE(pages.count(), 1);
        QCOMPARE(row.pageTarget(), 1031.0);
        row.setContentX(1400);
        row.page(true);
        QCOMPARE(row.pageTarget(), 1480.0);

        // Without a gutter the list starts 25 before its first item.
        row.setGutter(0);
        row.setContentX(-25);
        QCOMPARE(row.offset(), 0.0);
        QCOMPARE(row.maxOffset(), 2500 + 50 - 1020.0);
        QVERIFY(!row.canScrollLeft());
        row.page(false);
        QCOMPARE(row.pageTarget(), -25.0);
        // A grown row shows the right arrow again at once.
        row.setContentX(2500 + 25 - 1020);
        QVERIFY(!row.canScrollRight());
        row.setContentWidth(3000);
        QVERIFY(row.canScrollRight());
        // With a fixed item width the last slot ends in its gap too.
        QCOMPARE(row.trailingGap(), 0.0);
        row.setSpacing(20);
        QCOMPARE(row.trailingGap(), 0.0);
        row.setItemWidth(230);
        QCOMPARE(row.trailingGap(), 20.0);
        QCOMPARE(row.maxOffset(), 3000 + 50 + 20 - 1020.0);
    }
};

ORVIA_TEST(PcScrollRowTest)

} // namespace orvia::test
#include "pc_scroll_row_test.moc"
