#include "test_registry.h"

#include "content_list_items.h"
#include "core/list_view_store.h"
#include "orvia_one/shared/content_list/content_all_list_model.h"
#include "orvia_one/shared/content_list/view_mode_bloc.h"
#include "temp_preferences.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace content_list_items;

ContentItem plain(const QString &id, const QString &title = {})
{
    return ContentItem{.kind = ContentItemKind::playlist,
        .id = id,
        .title = title.isEmpty() ? id : title,
        .raw = Json{{"source", "TIDAL"}}};
}

// Every row signal of a model, as "insert 2-3", "remove 1-1", "change 7-8", "reset".
struct RowLog
{
    explicit RowLog(QAbstractItemModel *model)
    {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, model,
            [this](const QModelIndex &, int first, int last) { add(u"insert"_s, first, last); });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, model,
            [this](const QModelIndex &, int first, int last) { add(u"remove"_s, first, last); });
        QObject::connect(
            model, &QAbstractItemModel::rowsMoved, model, [this] { lines.append(u"move"_s); });
        QObject::connect(model, &QAbstractItemModel::dataChanged, model,
            [this](const QModelIndex &first, const QModelIndex &last) {
                add(u"change"_s, first.row(), last.row());
            });
        QObject::connect(
            model, &QAbstractItemModel::modelReset, model, [this] { lines.append(u"reset"_s); });
    }
    void add(const QString &what, int first, int last)
    {
        lines.append(what + u' ' + QString::number(first) + u'-' + QString::number(last));
    }
    QStringList take() { return std::exchange(lines, {}); }

    QStringList lines;
};

QStringList titles(const ContentAllListModel &model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row) {
        out.append(model.isPlaceholder(row)
                ? u"_"_s
                : model.data(model.index(row), ContentAllListModel::TitleRole).toString());
    }
    return out;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ContentRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aPlainListChangesRowByRow()
    {
        ContentAllListModel model;
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        RowLog log(&model);
        model.setItems({plain(u"a"_s), plain(u"b"_s), plain(u"c"_s)}, std::nullopt, false);
        QCOMPARE(log.take(), QStringList{u"insert 0-2"_s});
        model.setItems({plain(u"a"_s), plain(u"b"_s), plain(u"x"_s), plain(u"c"_s)}, 40, false);
        QCOMPARE(log.take(), QStringList{u"insert 2-2"_s});
        model.setItems({plain(u"a"_s), plain(u"x"_s), plain(u"c"_s, u"C!"_s)}, 40, false);
        QCOMPARE(log.take(), (QStringList{u"remove 1-1"_s, u"change 2-2"_s}));
        QCOMPARE(titles(model), (QStringList{u"a"_s, u"x"_s, u"C!"_s}));
        // A new order is one remove and one insert, never a move or a reset.
        model.setItems({plain(u"c"_s), plain(u"a"_s)}, std::nullopt, false);
        QCOMPARE(log.take(), (QStringList{u"remove 0-2"_s, u"insert 0-1"_s}));
        // The same list again changes nothing.
        model.setItems({plain(u"c"_s), plain(u"a"_s)}, std::nullopt, false);
        QVERIFY(log.take().isEmpty());
        QCOMPARE(model.rowForPosition(1), 1);
        QCOMPARE(model.data(model.index(0), ContentAllListModel::SelectionKeyRole).toString(),
            u"TIDAL::c"_s);
    }

    void aSparseListHoldsARowForEveryIndex()
    {
        ContentAllListModel model;
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        RowLog log(&model);
        model.setItems(indexedStretch(0, 4), std::nullopt, true);
        QCOMPARE(log.take(), QStringList{u"insert 0-4"_s});
        // The total arrives: placeholders after the items.
        model.setItems(indexedStretch(0, 4), 10, true);
        QCOMPARE(log.take(), QStringList{u"insert 5-9"_s});
        QVERIFY(model.isPlaceholder(7));
        QCOMPARE(
            model.data(model.index(7), ContentAllListModel::AbsoluteIndexRole).toLongLong(), 7);
        // A stretch in the middle fills its placeholders in place.
        model.setItems(indexedStretch(0, 4) + indexedStretch(7, 8), 10, true);
        QCOMPARE(log.take(), QStringList{u"change 7-8"_s});
        QCOMPARE(model.rowForPosition(5), 7);
        QCOMPARE(model.positionForRow(8), 6);
        QCOMPARE(model.positionForRow(6), -1);
        QCOMPARE(
            titles(model).mid(4, 6), (QStringList{u""_s, u"_"_s, u"_"_s, u""_s, u""_s, u"_"_s}));
        // An item that is gone and one that changed change their rows in place; the rows
        // between keep what they show.
        QList<ContentItem> next = indexedStretch(0, 4) + indexedStretch(7, 8);
        next.removeAt(2);
        next[5].title = u"Eight"_s;
        model.setItems(next, 10, true);
        QCOMPARE(log.take(), (QStringList{u"change 2-2"_s, u"change 8-8"_s}));
        QVERIFY(model.isPlaceholder(2));
        QCOMPARE(model.rowForPosition(2), 3);
        QCOMPARE(model.positionForRow(8), 5);
        QCOMPARE(titles(model).mid(2, 7),
            (QStringList{u"_"_s, u""_s, u""_s, u"_"_s, u"_"_s, u""_s, u"Eight"_s}));
    }

    void aSparseListWithoutATotalGrowsAtTheRightIndex()
    {
        ContentAllListModel model;
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        RowLog log(&model);
        model.setItems(indexedStretch(0, 4), std::nullopt, true);
        log.take();
        // A seek far ahead: the placeholders of the gap and the new items, in one insert.
        model.setItems(indexedStretch(0, 4) + indexedStretch(10, 11), std::nullopt, true);
        QCOMPARE(log.take(), QStringList{u"insert 5-11"_s});
        QCOMPARE(model.rowForPosition(5), 10);
        // A list that begins after index 0 keeps rows for the indexes before it.
        model.setItems(indexedStretch(3, 4) + indexedStretch(10, 11), std::nullopt, true);
        QCOMPARE(model.count(), 12);
        QVERIFY(model.isPlaceholder(0));
        QCOMPARE(log.take(), QStringList{u"change 0-2"_s});
    }

    void theViewModeIsOneAppWideChoice()
    {
        TempPreferences prefs;
        ListViewStore store(*prefs);
        ViewModeBloc mode(store);
        QVERIFY(!mode.isListMode()); // a grid without a stored choice
        QSignalSpy changes(&mode, &BlocBase::stateChanged);
        mode.blocToToggleViewMode();
        QVERIFY(mode.isListMode());
        QVERIFY(prefs.flush());
        QVERIFY(store.listMode());
        mode.blocToToggleViewMode();
        QVERIFY(!mode.isListMode());
        QVERIFY(prefs.flush());
        QVERIFY(!store.listMode());
        QCOMPARE(changes.count(), 2);
        // Setting the mode shown changes nothing and writes nothing.
        mode.blocToSetViewMode(false);
        QCOMPARE(changes.count(), 2);
        mode.blocToSetViewMode(true);
        QVERIFY(mode.isListMode());
        QVERIFY(prefs.flush());
        QVERIFY(!store.listMode());
        // The next start reads what was stored.
        QVERIFY(!ViewModeBloc(store).isListMode());
    }
};

} // namespace orvia::test

using orvia::test::ContentRowsTest;
ORVIA_TEST(ContentRowsTest)

#include "content_rows_test.moc"
