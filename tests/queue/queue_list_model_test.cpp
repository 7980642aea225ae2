/*
 * Gives QueueListModel one list of rows after another and checks that it reaches the new list by
 * the expected removes, moves, inserts and data changes. The lists are written as short texts, one
 * character per row, which rowsOf turns into rows and titlesOf reads back. RowSignals has to be
 * made between the two setRows calls, so that filling the model is not counted. Rows are handed
 * over either as plain QueueRow lists or as QueueShownRows, which point into a list of items by
 * index.
 */
#include "orvia_one/shared/queue/queue_list_model.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <random>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// One row per character: its upper case is the entry's identity (the track record), the
// character itself its title, so "a" is entry "A" with other content.
QList<QueueRow> rowsOf(const QString &letters)
{
    QList<QueueRow> rows;
    for (const QChar letter : letters) {
        QueueRow row;
        row.item.setPlayTag(u"TIDAL"_s);
        row.item.setTrackJson(QString(letter.toUpper()));
        row.item.setTitle(QString(letter));
        rows.append(row);
    }
    return rows;
}

// Reads through index() and data(), as a view does, so the order seen is the one the model shows
// and not just the one it stores.
QString titlesOf(const QueueListModel &model)
{
    QString titles;
    for (int row = 0; row < model.rowCount(); ++row)
        titles += model.index(row).data(QueueListModel::TitleRole).toString();
    return titles;
}

// Distinct characters, `n` of them.
QString distinct(int n, int from = 0)
{
    // These characters have no upper case, so rowsOf gives each a title equal to its identity. The
    // offset keeps two blocks apart: distinct(50, 1000) shares nothing with distinct(400).
    QString letters;
    for (int i = 0; i < n; ++i)
        letters += QChar(char16_t(0x4E00 + from + i));
    return letters;
}

// The model's row signals from the moment this is made, under a model tester.
struct RowSignals
{
    // The tester is fatal: a signal that does not match the model's contents stops the run at that
    // point, before the counts are compared.
    explicit RowSignals(QueueListModel &model)
        : tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal)
        , removed(&model, &QAbstractItemModel::rowsRemoved)
        , moved(&model, &QAbstractItemModel::rowsMoved)
        , inserted(&model, &QAbstractItemModel::rowsInserted)
        , changed(&model, &QAbstractItemModel::dataChanged)
        , reset(&model, &QAbstractItemModel::modelReset)
    { }

    QAbstractItemModelTester tester;
    QSignalSpy removed;
    QSignalSpy moved;
    QSignalSpy inserted;
    QSignalSpy changed;
    QSignalSpy reset;
};
} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class QueueListModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // -1: not counted.
    void appliesTheDifferenceAsRowChanges_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("removes");
        QTest::addColumn<int>("moves");
        QTest::addColumn<int>("inserts");
        QTest::addColumn<int>("changes");

        QTest::addRow("nothing changed") << u"ABC"_s << u"ABC"_s << 0 << 0 << 0 << 0;
        // One move, not a remove and an insert, which would also give the right order.
        QTest::addRow("first moved to the end") << u"ABCDE"_s << u"BCDEA"_s << 0 << 1 << 0 << 0;
        QTest::addRow("last moved to the front") << u"ABCDE"_s << u"EABCD"_s << 0 << 1 << 0 << 0;
        // A, C and D keep their order and stay; only B and E move.
        QTest::addRow("two swapped") << u"ABCDE"_s << u"AECDB"_s << 0 << 2 << 0 << 0;
        // Just one row can stay in place when the order is reversed, so four rows need three
        // moves.
        QTest::addRow("reversed") << u"ABCD"_s << u"DCBA"_s << 0 << 3 << 0 << 0;
        QTest::addRow("one deleted") << u"ABCDE"_s << u"ABDE"_s << 1 << 0 << 0 << 0;
        // B and D are not neighbours and need a remove each. In the next row B, C and D go
        // together and make a single signal.
        QTest::addRow("two apart deleted") << u"ABCDE"_s << u"ACE"_s << 2 << 0 << 0 << 0;
        QTest::addRow("a run deleted") << u"ABCDE"_s << u"AE"_s << 1 << 0 << 0 << 0;
        QTest::addRow("a run inserted") << u"ABC"_s << u"ABXYC"_s << 0 << 0 << 1 << 0;
        QTest::addRow("inserted at both ends") << u"ABC"_s << u"XABCY"_s << 0 << 0 << 2 << 0;
        QTest::addRow("all replaced") << u"ABC"_s << u"XYZ"_s << 1 << 0 << 1 << 0;
        QTest::addRow("emptied") << u"ABC"_s << QString() << 1 << 0 << 0 << 0;
        QTest::addRow("filled") << QString() << u"ABC"_s << 0 << 0 << 1 << 0;
        // The lower case letter has the same identity with another title, so the row stays and is
        // only reported as changed.
        QTest::addRow("content of one changed") << u"ABC"_s << u"AbC"_s << 0 << 0 << 0 << 1;
        // Both A rows have the same identity. They have to be matched one to one, which leaves a
        // single move.
        QTest::addRow("repeated entry moved") << u"AAB"_s << u"ABA"_s << 0 << 1 << 0 << 0;
        // C is removed, A moves behind D, and X is inserted at the front.
        QTest::addRow("moved, deleted and inserted")
            << u"ABCDE"_s << u"XBDAE"_s << 1 << 1 << 1 << 0;
        QTest::addRow("moved and changed") << u"ABCD"_s << u"BCDa"_s << 0 << 1 << 0 << 1;
        const QString many = distinct(3000);
        QTest::addRow("long queue, first moved to the end")
            << many << many.mid(1) + many.first(1) << 0 << 1 << 0 << 0;
        QTest::addRow("long queue, one deleted")
            << many << many.first(1500) + many.mid(1501) << 1 << 0 << 0 << 0;
        // The seed is fixed, but the order std::shuffle makes of it may differ between standard
        // libraries, so the row signals are not counted. The first 300 of 400 entries stay and 50
        // new ones follow. No kept entry has new content, hence 0 changes.
        QString shuffled = distinct(400);
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
        QTest::addRow("shuffled, some replaced")
            << distinct(400) << shuffled.first(300) + distinct(50, 1000) << -1 << -1 << -1 << 0;
    }
    void appliesTheDifferenceAsRowChanges()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, removes);
        QFETCH(int, moves);
        QFETCH(int, inserts);
        QFETCH(int, changes);

        QueueListModel model;
        model.setRows(rowsOf(before));
        const RowSignals seen(model);

        model.setRows(rowsOf(after));

        QCOMPARE(titlesOf(model), after);
        // The titles alone would miss a wrong value in another field; this compares whole rows.
        QCOMPARE(model.rows(), rowsOf(after));
        // A reset would also end in the right rows, but views would lose their place and
        // selection.
        QCOMPARE(seen.reset.count(), 0);
        if (removes >= 0)
            QCOMPARE(seen.removed.count(), removes);
        if (moves >= 0)
            QCOMPARE(seen.moved.count(), moves);
        if (inserts >= 0)
            QCOMPARE(seen.inserted.count(), inserts);
        QCOMPARE(seen.changed.count(), changes);
    }

    // The holder hands its own list over with the rows: the same list, or an equal one read
    // again, is known without keying the entries; a change of marks alone is dataChanged for
    // those rows and roles only; rows over the same list that come and go are removes and
    // inserts.
    void appliesRowsOverAHandedList_data()
    {
        QTest::addColumn<QList<int>>("beforeEntries");
        QTest::addColumn<int>("beforeCurrent");
        QTest::addColumn<QList<int>>("afterEntries");
        QTest::addColumn<int>("afterCurrent");
        QTest::addColumn<bool>("readAgain"); // the after list an equal copy, not the same list
        QTest::addColumn<int>("removes");
        QTest::addColumn<int>("inserts");
        QTest::addColumn<int>("changes");
        QTest::addColumn<QList<int>>("roles");

        const QList<int> all{0, 1, 2, 3, 4};
        const QList<int> none;
        QTest::addRow("the same list") << all << 1 << all << 1 << false << 0 << 0 << 0 << none;
        QTest::addRow("an equal list read again")
            << all << 1 << all << 1 << true << 0 << 0 << 0 << none;
        // Row 1 loses the mark and row 2 gets it. They are neighbours, so one dataChanged covers
        // both; in the next case rows 0 and 4 need two.
        QTest::addRow("the next row plays") << all << 1 << all << 2 << false << 0 << 0 << 1
                                            << QList<int>{QueueListModel::IsCurrentRole};
        QTest::addRow("a row far away plays") << all << 0 << all << 4 << false << 0 << 0 << 2
                                              << QList<int>{QueueListModel::IsCurrentRole};
        QTest::addRow("the next row plays in a list read again")
            << all << 1 << all << 2 << true << 0 << 0 << 1
            << QList<int>{QueueListModel::IsCurrentRole};
        // Rows 0, 2 and 4 go, none next to another, so three removes. Clearing the filter is the
        // mirror image, with three inserts.
        QTest::addRow("a filter over the same list")
            << all << 1 << QList<int>{1, 3} << 1 << false << 3 << 0 << 0 << none;
        QTest::addRow("the filter cleared")
            << QList<int>{1, 3} << 3 << all << 3 << false << 0 << 3 << 0 << none;
        // Rows 1 to 3 go as one run. The playing row is among them, so its mark vanishes with it
        // and no data change is due.
        QTest::addRow("a filter over a list read again, the playing row gone")
            << all << 2 << QList<int>{0, 4} << 2 << true << 1 << 0 << 0 << none;
    }
    void appliesRowsOverAHandedList()
    {
        QFETCH(QList<int>, beforeEntries);
        QFETCH(int, beforeCurrent);
        QFETCH(QList<int>, afterEntries);
        QFETCH(int, afterCurrent);
        QFETCH(bool, readAgain);
        QFETCH(int, removes);
        QFETCH(int, inserts);
        QFETCH(int, changes);
        QFETCH(QList<int>, roles);

        const QList<QueueRow> entries = rowsOf(u"ABCDE"_s);
        // Each call copies the entries into a list of its own.
        const auto shownOf = [&entries](const QList<int> &shown, int current) {
            QueueShownRows rows;
            for (const QueueRow &row : entries)
                rows.items.append(row.item);
            for (const int entry : shown)
                rows.rows.append(
                    {.entry = entry, .queueIndex = entry, .isCurrent = entry == current});
            return rows;
        };
        const QueueShownRows before = shownOf(beforeEntries, beforeCurrent);
        QueueShownRows after = shownOf(afterEntries, afterCurrent);
        // Assigning a QList shares its data, which makes this the same list and not merely an
        // equal one.
        if (!readAgain)
            after.items = before.items;
        // Checks the setup itself: the two lists must share their storage exactly when readAgain
        // is false, or a row would test the wrong case.
        QVERIFY(readAgain != (after.items.constData() == before.items.constData()));

        QueueListModel model;
        model.setRows(before);
        const RowSignals seen(model);
        model.setRows(after);

        QCOMPARE(model.rows(), after.toRows());
        QCOMPARE(seen.reset.count(), 0);
        QCOMPARE(seen.removed.count(), removes);
        QCOMPARE(seen.moved.count(), 0);
        QCOMPARE(seen.inserted.count(), inserts);
        QCOMPARE(seen.changed.count(), changes);
        // Gathers each role once over all the signals, since two signals may name the same one.
        // The third argument of dataChanged is the list of roles.
        QList<int> changedRoles;
        for (const QList<QVariant> &signal : seen.changed) {
            for (const int role : signal.at(2).value<QList<int>>()) {
                if (!changedRoles.contains(role))
                    changedRoles.append(role);
            }
        }
        QCOMPARE(changedRoles, roles);
    }

    void namesTheChangedRoles()
    {
        QueueListModel model;
        QList<QueueRow> rows = rowsOf(u"ABC"_s);
        model.setRows(rows);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // Row 1 changes its mark, row 2 its mark and its title. One signal is expected for both,
        // naming the roles of either row. FaceRole comes with the title: in
        // appliesRowsOverAHandedList a mark alone names only IsCurrentRole.
        rows[1].isCurrent = true;
        rows[2].isCurrent = true;
        rows[2].item.setTitle(u"c"_s);
        model.setRows(rows);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
        QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 2);
        QCOMPARE(changed.at(0).at(2).value<QList<int>>(),
            (QList<int>{QueueListModel::TitleRole, QueueListModel::IsCurrentRole,
                QueueListModel::FaceRole}));
    }

    void countFollowsTheRows()
    {
        QueueListModel model;
        QSignalSpy counted(&model, &QueueListModel::countChanged);
        model.setRows(rowsOf(u"AB"_s));
        // Only the order changes here, so countChanged must not come a second time.
        model.setRows(rowsOf(u"BA"_s));
        QCOMPARE(counted.count(), 1);
        QCOMPARE(model.count(), 2);
    }

    void formatsDurations_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        // A length of 0 means not known and gives an empty text, not 0:00.
        QTest::addRow("unknown") << 0 << QString();
        QTest::addRow("under a minute") << 7 << u"0:07"_s;
        QTest::addRow("minutes") << 337 << u"5:37"_s;
        // 3723 = 1 * 3600 + 2 * 60 + 3. Minutes are padded to two digits only when hours stand
        // before them; seconds are padded in each case here.
        QTest::addRow("an hour and more") << 3723 << u"1:02:03"_s;
    }
    void formatsDurations()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(QueueListModel::durationText(seconds), text);
    }
};

ORVIA_TEST(QueueListModelTest)

} // namespace orvia::test

#include "queue_list_model_test.moc"
