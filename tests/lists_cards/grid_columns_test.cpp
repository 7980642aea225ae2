/*
 * Checks the rules that turn a window width into a number of grid columns, largely against fixed
 * tables. In the rows, the window first shrinks to an inner width, by 166 up to 900 and by 510
 * above that, and never below 0. The count then depends on that width, the base size of a cover
 * and whether covers are large. Further tests take the variants for single pages, the scroll
 * offset of an item, and a GridColumns object that follows the saved cover size.
 */
#include "core/cover_grid_store.h"
#include "temp_preferences.h"
#include "test_registry.h"
#include "ui_kit/grid_columns.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace orvia::test {

class GridColumnsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The worked counts of the product: inner width, then large / small covers for the music
    // base 230, the video base 360 and the radio base 484.
    void followsWorkedTable_data()
    {
        QTest::addColumn<qreal>("window");
        QTest::addColumn<qreal>("inner");
        QTest::addColumn<QList<int>>("counts");
        QTest::newRow("900") << 900.0 << 734.0 << QList<int>{3, 4, 2, 3, 1, 2};
        // A window of 1280 gives the same counts as one of 900: after the larger deduction only
        // 770 remains, against 734.
        QTest::newRow("1280") << 1280.0 << 770.0 << QList<int>{3, 4, 2, 3, 1, 2};
        QTest::newRow("1440") << 1440.0 << 930.0 << QList<int>{4, 5, 3, 4, 2, 3};
        QTest::newRow("1920") << 1920.0 << 1410.0 << QList<int>{6, 8, 4, 5, 3, 4};
        QTest::newRow("2560") << 2560.0 << 2050.0 << QList<int>{9, 12, 6, 8, 4, 6};
    }
    void followsWorkedTable()
    {
        QFETCH(qreal, window);
        QFETCH(qreal, inner);
        QFETCH(QList<int>, counts);
        QCOMPARE(desktopContentGridInnerWidth(window), inner);
        // Same order as the counts in the table: large before small, for each base in turn.
        const QList<int> got{
            desktopContentGridColumns(window, true, 230),
            desktopContentGridColumns(window, false, 230),
            desktopContentGridColumns(window, true, 360),
            desktopContentGridColumns(window, false, 360),
            desktopContentGridColumns(window, true, 484),
            desktopContentGridColumns(window, false, 484),
        };
        QCOMPARE(got, counts);
    }

    void innerWidthSwitchesPast900_data()
    {
        QTest::addColumn<qreal>("window");
        QTest::addColumn<qreal>("inner");
        QTest::newRow("compact at 900") << 900.0 << 734.0;
        // One pixel more costs 343 of inner width: 900 − 166 = 734, but 901 − 510 = 391.
        QTest::newRow("wide at 901") << 901.0 << 391.0;
        QTest::newRow("never negative") << 150.0 << 0.0;
        QTest::newRow("no width counts as wide") << qreal(NAN) << 0.0;
    }
    void innerWidthSwitchesPast900()
    {
        QFETCH(qreal, window);
        QFETCH(qreal, inner);
        const qreal got = desktopContentGridInnerWidth(window);
        // A NaN window may come out as NaN or as 0; both are accepted as no width.
        QCOMPARE(std::isnan(got) ? 0.0 : got, inner);
    }

    // A window of 200 has an inner width of 34, less than one cover, and still gets one column.
    // The saved 6 must not raise the count in these rules.
    void narrowWindowGivesOneColumnEverywhere()
    {
        const CoverSettings small{.large = false, .smallColumns = 6};
        QCOMPARE(musicGridColumns(200, {}), 1);
        QCOMPARE(musicGridColumns(200, small), 1);
        QCOMPARE(contentAllVideoGridColumns(200, small), 1);
        QCOMPARE(vuruzIridoAllGridColumns(200, {}), 1);
        QCOMPARE(contentVideoAlbumGridColumns(200, small), 1);
    }

    void smallCoversNeverFewerThanLarge()
    {
        // Steps of 7 from 0 land on 896 and 903, so both sides of the switch at 900 are covered.
        for (int width = 0; width <= 3000; width += 7) {
            for (const int base : {230, 360, 484}) {
                QVERIFY2(desktopContentGridColumns(width, false, base)
                        >= desktopContentGridColumns(width, true, base),
                    qPrintable(QStringLiteral("width %1 base %2").arg(width).arg(base)));
            }
        }
    }

    // With small covers this rule takes the saved number as it is, even where that gives fewer
    // columns than large covers: 6 against 9 at 2560. musicGridColumns() ignores the saved 6 and
    // computes 12, and large covers ignore it too.
    void allGridTakesSavedSmallColumns()
    {
        QCOMPARE(contentAllGridColumns(2560, {.large = false, .smallColumns = 6}), 6);
        QCOMPARE(contentAllGridColumns(900, {.large = false, .smallColumns = 9}), 9);
        QCOMPARE(musicGridColumns(2560, {.large = false, .smallColumns = 6}), 12);
        QCOMPARE(contentAllGridColumns(2560, {.large = true, .smallColumns = 6}), 9);
        // The library always takes the large-cover rule.
        QCOMPARE(libraryDesktopGridColumns(1920), 6);
    }

    // Video albums with small covers: cells of round(230 × 0.74) = 170.
    void videoAlbumSmallCoversUseTheirOwnUnit_data()
    {
        QTest::addColumn<qreal>("window");
        QTest::addColumn<int>("columns");
        // 20 is added to the inner width and to the 170 cell before dividing, and the result is
        // rounded down: 754 / 190 gives 3. That is no more than the large count, so it becomes 4;
        // in the other rows the quotient is already higher.
        QTest::newRow("734: 754 / 190 = 3, large 3, so 4") << 900.0 << 4;
        QTest::newRow("1410: 1430 / 190 = 7, large 6") << 1920.0 << 7;
        QTest::newRow("2050: 2070 / 190 = 10, large 9") << 2560.0 << 10;
    }
    void videoAlbumSmallCoversUseTheirOwnUnit()
    {
        QFETCH(qreal, window);
        QFETCH(int, columns);
        QCOMPARE(contentVideoAlbumGridColumns(window, {.large = false}), columns);
        // With large covers video albums have no unit of their own and must agree with the general
        // rule.
        QCOMPARE(contentVideoAlbumGridColumns(window, {.large = true}),
            contentAllGridColumns(window, {.large = true}));
    }

    void radioItemWidth()
    {
        // Inner width 930 (window 1440), two large columns.
        QCOMPARE(vuruzIridoAllWebItemWidth(1440, {}), 441.0);
    }

    // Whether the layout is wide comes in as a flag and decides first; only a wide one looks at
    // the orientation.
    void columnsForLayout_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<int>("columns");
        QTest::newRow("narrow") << false << 500.0 << 800.0 << 1;
        QTest::newRow("wide landscape") << true << 1200.0 << 800.0 << 3;
        QTest::newRow("wide portrait") << true << 800.0 << 1200.0 << 2;
    }
    void columnsForLayout()
    {
        QFETCH(bool, wide);
        QFETCH(qreal, width);
        QFETCH(qreal, height);
        QFETCH(int, columns);
        QCOMPARE(musicGenreGridColumns(width, height, wide), columns);
    }

    // The offset is the top padding plus the full rows above the item. Index 9 in 4 columns lies
    // in row 2: 16 + 2 × (200 + 16) = 448. Index 0 gives 0 and not the padding of 16, and zero
    // columns also give 0 instead of a division by zero.
    void scrollOffsetOfIndex()
    {
        const auto fixed = [](qreal) { return 200.0; };
        const QMarginsF padding(16, 16, 16, 16);
        QCOMPARE(equalColumnScrollOffsetForIndex(4, 0, fixed, padding, 1000), 0.0);
        QCOMPARE(equalColumnScrollOffsetForIndex(0, 9, fixed, padding, 1000), 0.0);
        QCOMPARE(equalColumnScrollOffsetForIndex(4, 9, fixed, padding, 1000), 448.0);
        // The row extent is computed from the cell width: (1000 − 32 − 36) / 4 = 233.
        QCOMPARE(equalColumnScrollOffsetForIndex(4, 4, contentCardGridExtent, padding, 1000),
            16.0 + 233 + 60 + 16);
    }

    // The saved cover size, including the old flag it falls back to, drives the QML rules.
    void followsSavedCoverSize()
    {
        TempPreferences prefs;
        // Braces are needed: with round brackets this line would declare a function that takes a
        // pointer named prefs.
        GridColumns columns{CoverGridStore(*prefs)};
        QVERIFY(columns.isCoverLarge());
        QCOMPARE(columns.smallColumns(), 6);
        // Written through a second store on the same preferences. The temporary lives until the
        // whole expression ends, so it outlasts the wait.
        QCoro::waitFor(CoverGridStore(*prefs).setCoverSize(MusicCoverSize::Small));
        QVERIFY(!columns.isCoverLarge());
        QSignalSpy changed(&columns, &GridColumns::coverSizeChanged);
        // The getter above already saw the new size, but the signal is expected from this call,
        // once.
        columns.musicCoverSizeChanged();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(columns.musicGridColumns(900, columns.isCoverLarge()), 4);
    }
};

ORVIA_TEST(GridColumnsTest)

} // namespace orvia::test

#include "grid_columns_test.moc"
