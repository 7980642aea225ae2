#include "test_registry.h"

#include "usecases/playlist/tidal_index_edits.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

QStringList letters(const QString &text)
{
    QStringList ids;
    for (const QChar letter : text)
        ids.append(QString(letter));
    return ids;
}

// The list a playlist holds after `plan` was sent: deletions highest first, then the runs in
// order, each at its position, as Tidal applies them.
QStringList applied(QStringList current, const TidalIndexEditPlan &plan)
{
    QList<int> deletions = plan.deletions;
    std::sort(deletions.begin(), deletions.end(), std::greater<>());
    for (const int position : deletions)
        current.removeAt(position);
    for (const TidalInsertRun &run : plan.insertions) {
        for (qsizetype i = 0; i < run.ids.size(); ++i)
            current.insert(run.at + i, run.ids.at(i));
    }
    return current;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// How an own Tidal playlist's items are turned into the edited list by index edits.
class TidalIndexEditsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void planKeepsALongestCommonRun_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("desired");
        QTest::addColumn<QList<int>>("deletions");
        // Each run as its position, a colon and its ids: "2:b".
        QTest::addColumn<QStringList>("insertions");
        QTest::addRow("equal lists ask for nothing")
            << u"abc"_s << u"abc"_s << QList<int>{} << QStringList{};
        QTest::addRow("a swap: one deletion, one insertion")
            << u"abc"_s << u"acb"_s << QList<int>{1} << QStringList{u"2:b"_s};
        QTest::addRow("into an empty playlist")
            << QString() << u"xy"_s << QList<int>{} << QStringList{u"0:x,y"_s};
        QTest::addRow("everything removed")
            << u"ab"_s << QString() << QList<int>{0, 1} << QStringList{};
        QTest::addRow("two runs inserted around kept items")
            << u"bd"_s << u"abcde"_s << QList<int>{} << QStringList{u"0:a"_s, u"2:c"_s, u"4:e"_s};
        QTest::addRow("deletions in the middle")
            << u"abcdef"_s << u"aef"_s << QList<int>{1, 2, 3} << QStringList{};
        QTest::addRow("a duplicate removed keeps one copy")
            << u"aab"_s << u"ab"_s << QList<int>{1} << QStringList{};
        QTest::addRow("a duplicate added")
            << u"ab"_s << u"abb"_s << QList<int>{} << QStringList{u"2:b"_s};
        QTest::addRow("a reversed list keeps one item")
            << u"abc"_s << u"cba"_s << QList<int>{0, 1} << QStringList{u"1:b,a"_s};
    }
    void planKeepsALongestCommonRun()
    {
        QFETCH(QString, current);
        QFETCH(QString, desired);
        QFETCH(QList<int>, deletions);
        QFETCH(QStringList, insertions);
        const TidalIndexEditPlan plan = planTidalIndexEdits(letters(current), letters(desired));
        QCOMPARE(plan.deletions, deletions);
        QStringList runs;
        for (const TidalInsertRun &run : plan.insertions)
            runs.append(QString::number(run.at) + u':' + run.ids.join(u','));
        QCOMPARE(runs, insertions);
        QCOMPARE(applied(letters(current), plan), letters(desired));
    }

    // Whatever the lists, the plan leaves the playlist in the wanted order.
    void everyPlanEndsInTheWantedOrder_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("desired");
        QTest::addRow("shuffled with new and gone items") << u"abcdefgh"_s << u"hxbdyagc"_s;
        QTest::addRow("many repeats") << u"aabbaabb"_s << u"babababa"_s;
        QTest::addRow("one item moved to the front") << u"abcdefg"_s << u"gabcdef"_s;
        QTest::addRow("disjoint lists") << u"abc"_s << u"xyz"_s;
    }
    void everyPlanEndsInTheWantedOrder()
    {
        QFETCH(QString, current);
        QFETCH(QString, desired);
        const TidalIndexEditPlan plan = planTidalIndexEdits(letters(current), letters(desired));
        QCOMPARE(applied(letters(current), plan), letters(desired));
        QCOMPARE(
            current.size() - plan.deletions.size() +
                [&plan] {
                    qsizetype inserted = 0;
                    for (const TidalInsertRun &run : plan.insertions)
                        inserted += run.ids.size();
                    return inserted;
                }(),
            desired.size());
    }

    void theKeptIndexesOfASwapAreTheFirstAndLast()
    {
        QCOMPARE(tidalKeepIndexes(letters(u"abc"_s), letters(u"acb"_s)), (QList<int>{0, 2}));
        QCOMPARE(tidalKeepIndexes(QStringList(), letters(u"ab"_s)), QList<int>{});
    }

    void deletionsGoHighestFirstInBatches_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<QString>("firstStart");
        QTest::addRow("none") << 0 << QList<int>{} << QString();
        QTest::addRow("two in one request") << 2 << QList<int>{2} << u"1,0"_s;
        QTest::addRow("450 in three requests") << 450 << QList<int>{200, 200, 50} << u"449,448"_s;
    }
    void deletionsGoHighestFirstInBatches()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, sizes);
        QFETCH(QString, firstStart);
        QList<int> positions;
        for (int i = 0; i < count; ++i)
            positions.append(i);
        const QStringList batches = tidalDeletionBatches(positions);
        QList<int> got;
        for (const QString &batch : batches)
            got.append(int(batch.split(u',').size()));
        QCOMPARE(got, sizes);
        if (!batches.isEmpty()) {
            QVERIFY(batches.first().startsWith(firstStart));
            QVERIFY(batches.last().endsWith(u"0"_s));
        }
    }

    void additionsFollowTheIdsSentBefore()
    {
        QStringList ids;
        for (int i = 0; i < 1200; ++i)
            ids.append(QString::number(i));
        const QList<TidalAddBatch> batches = tidalAddBatches(ids, 10);
        QCOMPARE(batches.size(), 3);
        QCOMPARE(batches.at(0).toIndex, 10);
        QCOMPARE(batches.at(1).toIndex, 510);
        QCOMPARE(batches.at(2).toIndex, 1010);
        QCOMPARE(batches.at(2).itemIds.split(u',').size(), 200);
        QVERIFY(batches.at(1).itemIds.startsWith(u"500,501"_s));
        QCOMPARE(tidalAddBatches(QStringList()).size(), 0);
    }
};

ORVIA_TEST(TidalIndexEditsTest)

} // namespace orvia::test

#include "tidal_index_edits_test.moc"
