#include "orvia_one/features/folder/bloc/folder_source_model.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

QList<FolderSourceRow> shares(int count)
{
    QList<FolderSourceRow> rows;
    for (int i = 0; i < count; ++i) {
        rows.append({.kind = FolderSourceRow::Kind::Share,
            .key = u"share\n10.0.0.1\nS%1/"_s.arg(i),
            .label = u"smb://10.0.0.1/S%1/"_s.arg(i)});
    }
    return rows;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The folder tab's source rows: changed row by row where that is cheap, at once where it is not.
class FolderSourceModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A long list in another order (or another list) is shown in one reset, not row by row.
    void aLongListInAnotherOrderIsShownAtOnce()
    {
        FolderSourceModel model;
        model.show(shares(5'000));
        QList<FolderSourceRow> reversed = shares(5'000);
        std::reverse(reversed.begin(), reversed.end());
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy counted(&model, &FolderSourceModel::countChanged);
        model.show(reversed);
        QCOMPARE(reset.size(), 1);
        QCOMPARE(moved.size(), 0);
        QCOMPARE(inserted.size(), 0);
        QCOMPARE(model.rows(), reversed);
        QCOMPARE(counted.size(), 0);
        model.show(shares(7'000));
        QCOMPARE(reset.size(), 2);
        QCOMPARE(counted.size(), 1);
        QCOMPARE(model.count(), 7'000);
    }

    // The same long list with new texts changes those rows in place; a short list is changed
    // row by row.
    void inPlaceAndShortChangesStayRowByRow()
    {
        FolderSourceModel model;
        model.show(shares(5'000));
        QList<FolderSourceRow> counted = shares(5'000);
        counted[7].detail = u"Scan finished"_s;
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.show(counted);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 7);

        FolderSourceModel few;
        few.show(shares(20));
        QList<FolderSourceRow> reordered = shares(20);
        std::reverse(reordered.begin(), reordered.end());
        QSignalSpy fewReset(&few, &QAbstractItemModel::modelReset);
        QSignalSpy fewMoved(&few, &QAbstractItemModel::rowsMoved);
        few.show(reordered);
        QCOMPARE(fewReset.size(), 0);
        QVERIFY(fewMoved.size() > 0);
        QCOMPARE(few.rows(), reordered);
    }
};

} // namespace orvia::test

using orvia::test::FolderSourceModelTest;
ORVIA_TEST(FolderSourceModelTest)
#include "folder_source_model_test.moc"
