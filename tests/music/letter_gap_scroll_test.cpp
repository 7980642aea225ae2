/*
 * Checks the scroll arithmetic that keeps a letter grid still while albums arrive above it:
 * finding the rows in view, measuring how far the top album moved down, and adding that distance
 * to the scroll position a single time. The first two are plain function calls on a made-up grid,
 * where rowsOf() supplies the row offsets and keys() the album lists. The last goes through a
 * PendingScrollShift shared between copies of the physics; the copy that uses it sets it back to
 * zero.
 */
#include "orvia_one/features/music/bloc/letter_gap_scroll.h"
#include "test_registry.h"

#include <QTest>

#include <bit>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Rows 100 high, `columns` a row, counted as the letter grid counts them.
ScrollOffsetFor rowsOf(int columns)
{
    // The integer division comes before the multiplication, so the column is dropped: with 3
    // columns, item 7 gives 7 / 3 * 100 = 200, the same as items 6 and 8. Raising the columns to
    // at least one also avoids a division by zero.
    return [columns](int index) { return qreal(index / std::max(columns, 1) * 100); };
}

QStringList keys(const QString &prefix, int from, int count)
{
    QStringList out;
    for (int i = from; i < from + count; ++i)
        out.append(prefix + QString::number(i));
    return out;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class LetterGapScrollTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsTheVisibleRows_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("count");
        QTest::addColumn<qreal>("pixels");
        QTest::addColumn<qreal>("viewport");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");

        QTest::addRow("no items") << 3 << 0 << 0.0 << 250.0 << 0 << 0;
        // The last index is inclusive: the rows at 0, 100 and 200 start above 250, so three rows
        // of three end at item 8.
        QTest::addRow("at the top") << 3 << 30 << 0.0 << 250.0 << 0 << 8;
        // The row at the top starts above the viewport: its first item is the first.
        QTest::addRow("half a row down") << 3 << 30 << 150.0 << 250.0 << 3 << 11;
        QTest::addRow("a row starting at the bottom edge is out")
            << 3 << 30 << 0.0 << 300.0 << 0 << 8;
        QTest::addRow("past the end") << 3 << 30 << 5000.0 << 250.0 << 27 << 29;
        // The view spans -50 to 200. Rows 0 and 1 show, while row 2 starts exactly on the bottom
        // edge and is out, hence 5.
        QTest::addRow("pulled above the top") << 3 << 30 << -50.0 << 250.0 << 0 << 5;
        QTest::addRow("a last row not full") << 4 << 10 << 200.0 << 400.0 << 8 << 9;
        QTest::addRow("no columns count as one") << 0 << 30 << 150.0 << 250.0 << 1 << 3;
    }

    void findsTheVisibleRows()
    {
        QFETCH(int, columns);
        QFETCH(int, count);
        QFETCH(qreal, pixels);
        QFETCH(qreal, viewport);
        QFETCH(int, first);
        QFETCH(int, last);

        // Counts the offset lookups. For 30 items the bit width is 5, so the limit checked below
        // is 2 * (5 + 1) = 12.
        int asked = 0;
        const ScrollOffsetFor rows = rowsOf(columns);
        const VisibleIndexRange range = visibleIndexRange(
            columns, count,
            [&](int index) {
                ++asked;
                return rows(index);
            },
            pixels, viewport);
        QCOMPARE(range.first, first);
        QCOMPARE(range.last, last);
        // Two binary searches, not a walk over the items.
        QVERIFY(asked <= 2 * (int(std::bit_width(unsigned(std::max(count, 1)))) + 1));
    }

    void aLongListIsSearchedNotWalked()
    {
        int asked = 0;
        const ScrollOffsetFor rows = rowsOf(5);
        const VisibleIndexRange range = visibleIndexRange(
            5, 2'000'000,
            [&](int index) {
                ++asked;
                return rows(index);
            },
            123'456.0, 800.0);
        // 123456 falls in row 1234, which starts at 123400; the bottom edge, 124256, falls in row
        // 1242. By the limit of the test above, two million items allow 2 * (21 + 1) = 44 lookups.
        QCOMPARE(range.first, 1234 * 5);
        QCOMPARE(range.last, 1242 * 5 + 4);
        QVERIFY(asked < 50);
    }

    void measuresWhatArrivedAboveTheTopRow_data()
    {
        QTest::addColumn<QStringList>("oldKeys");
        QTest::addColumn<QStringList>("newKeys");
        QTest::addColumn<qreal>("pixels");
        QTest::addColumn<qreal>("shift");

        const QStringList old = keys(u"a"_s, 0, 30);
        // At 500 the top row is row 5: its first album is a15.
        QTest::addRow("ten above, three columns: three rows")
            << old << keys(u"n"_s, 0, 10) + old << 500.0 << 300.0;
        // a15 goes from index 15 to 17, still row 5, so its offset does not change.
        QTest::addRow("two above stay in the row")
            << old << keys(u"n"_s, 0, 2) + old << 500.0 << 0.0;
        QTest::addRow("three above: one row") << old << keys(u"n"_s, 0, 3) + old << 550.0 << 100.0;
        QTest::addRow("inserted below the top row")
            << old << old.mid(0, 20) + keys(u"n"_s, 0, 9) + old.mid(20) << 500.0 << 0.0;
        QTest::addRow("the top album is gone")
            << old << old.mid(0, 15) + keys(u"n"_s, 0, 9) + old.mid(16) << 500.0 << 0.0;
        // a15 goes from index 15 to 12, one row higher. The list grows from 30 to 37 albums, yet a
        // move upwards gives no negative shift.
        QTest::addRow("the top album moved up")
            << old << old.mid(3) + keys(u"n"_s, 0, 10) << 500.0 << 0.0;
        QTest::addRow("no more rows than before")
            << old << keys(u"n"_s, 0, 3) + old.mid(3) << 500.0 << 0.0;
        QTest::addRow("nothing before") << QStringList() << old << 0.0 << 0.0;
        // An empty key fits many placeholders, so it cannot tell where the top album went.
        QStringList placeholders = old;
        placeholders[15].clear();
        QTest::addRow("a placeholder at the top is not followed")
            << placeholders << QStringList(30, QString()) + keys(u"n"_s, 0, 6) << 500.0 << 0.0;
    }

    void measuresWhatArrivedAboveTheTopRow()
    {
        QFETCH(QStringList, oldKeys);
        QFETCH(QStringList, newKeys);
        QFETCH(qreal, pixels);
        QFETCH(qreal, shift);

        QCOMPARE(insertedAboveShift(newKeys, oldKeys, 3, rowsOf(3), pixels), shift);
    }

    void thePhysicsAddsThePendingShiftOnce()
    {
        auto pending = std::make_shared<PendingScrollShift>();
        ShiftCompensatingScrollPhysics physics(pending);
        QCOMPARE(physics.adjustPositionForNewDimensions(120), 120.0);
        pending->value = 300;
        // A copy for another list shares the pending shift.
        ShiftCompensatingScrollPhysics moved = physics.applyTo(nullptr);
        QVERIFY(moved.pendingShift() == pending);
        QCOMPARE(moved.adjustPositionForNewDimensions(120), 420.0);
        // Using the shift clears it for both copies; otherwise the original would add the same 300
        // again in the next line.
        QCOMPARE(pending->value, 0.0);
        QCOMPARE(physics.adjustPositionForNewDimensions(120), 120.0);
        // Without a list there is nothing to move.
        pending->value = 50;
        // settle() reports false and keeps the 50, so the shift is not lost while no list is
        // attached.
        QVERIFY(!physics.settle(10));
        QCOMPARE(pending->value, 50.0);
    }

    void relayoutLeavesWhatIsNotShownAlone()
    {
        relayoutListSlivers(nullptr);
        QCOMPARE(flickableOffset(nullptr), 0.0);
        QCOMPARE(flickableMaxOffset(nullptr), 0.0);
    }
};

} // namespace orvia::test

using orvia::test::LetterGapScrollTest;
ORVIA_TEST(LetterGapScrollTest)

#include "letter_gap_scroll_test.moc"
