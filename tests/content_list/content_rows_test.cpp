#include "test_registry.h"

#include "content_list_items.h"
#include "models/list_view_store.h"
#include "orvia_one/shared/content_list/content_all_list_model.h"
#include "orvia_one/shared/content_list/content_all_state.h"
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

// A model under the model tester, with its row signals logged.
struct WatchedModel
{
    ContentAllListModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    RowLog log{&model};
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
        WatchedModel watched;
        ContentAllListModel &model = watched.model;
        RowLog &log = watched.log;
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
        WatchedModel watched;
        ContentAllListModel &model = watched.model;
        RowLog &log = watched.log;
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
        WatchedModel watched;
        ContentAllListModel &model = watched.model;
        RowLog &log = watched.log;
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

    // A page after the held items: only its rows are told, in a plain list and in a sparse one
    // with or without a total, its items packed or not; the held rows keep their faces and
    // what they show.
    void aPageAppendedTellsOnlyItsRows_data()
    {
        QTest::addColumn<bool>("sparse");
        QTest::addColumn<std::optional<int>>("total");
        QTest::addColumn<bool>("packed");
        QTest::addColumn<QStringList>("signals");
        QTest::addColumn<int>("rows");
        QTest::newRow("plain") << false << std::optional<int>() << false
                               << QStringList{u"insert 3-5"_s} << 6;
        QTest::newRow("plain, packed")
            << false << std::optional<int>() << true << QStringList{u"insert 3-5"_s} << 6;
        QTest::newRow("sparse, no total")
            << true << std::optional<int>() << false << QStringList{u"insert 3-5"_s} << 6;
        QTest::newRow("sparse, total")
            << true << std::optional<int>(10) << false << QStringList{u"change 3-5"_s} << 10;
        QTest::newRow("sparse, total, packed")
            << true << std::optional<int>(10) << true << QStringList{u"change 3-5"_s} << 10;
        QTest::newRow("sparse, total grown")
            << true << std::optional<int>(12) << false
            << QStringList{u"insert 10-11"_s, u"change 3-5"_s} << 12;
        QTest::newRow("sparse, total shrunk") << true << std::optional<int>(7) << false
                                              << QStringList{u"remove 7-9"_s, u"change 3-5"_s} << 7;
    }
    void aPageAppendedTellsOnlyItsRows()
    {
        QFETCH(bool, sparse);
        QFETCH(std::optional<int>, total);
        QFETCH(bool, packed);
        QFETCH(QStringList, signals);
        QFETCH(int, rows);
        WatchedModel watched;
        ContentAllListModel &model = watched.model;
        RowLog &log = watched.log;
        QSignalSpy counts(&model, &ContentAllListModel::countChanged);
        const auto page = [packed](qint64 from, qint64 to) {
            return packed ? ContentItemList::packed(indexedStretch(from, to))
                          : ContentItemList(indexedStretch(from, to));
        };
        ContentItemList items = page(0, 2);
        model.setItems(items, total ? std::optional<int>(10) : std::nullopt, sparse);
        const QVariant face = model.data(model.index(1), ContentAllListModel::FaceRole);
        log.take();
        counts.clear();
        // The list grows in place: the model lets go of its share while it does.
        model.releaseItems();
        items.append(page(3, 5));
        model.appendItems(items, 3, total, sparse);
        QCOMPARE(log.take(), signals);
        QCOMPARE(model.count(), rows);
        QCOMPARE(counts.count(), rows == (sparse ? 10 : 3) ? 0 : 1);
        QCOMPARE(model.data(model.index(1), ContentAllListModel::FaceRole), face);
        for (int position = 0; position < 6; ++position) {
            QCOMPARE(model.rowForPosition(position), position);
            const QModelIndex row = model.index(position);
            QCOMPARE(model.data(row, ContentAllListModel::IdRole).toString(),
                u"a"_s + QString::number(position));
            QCOMPARE(model.data(row, ContentAllListModel::SelectionKeyRole).toString(),
                u"MUSIC::a"_s + QString::number(position));
            QCOMPARE(model.data(row, ContentAllListModel::AbsoluteIndexRole).toLongLong(),
                qlonglong(position));
            QCOMPARE(model.data(row, ContentAllListModel::ItemRole).value<ContentItem>(),
                indexedItem(position));
        }
        // A second page goes the same way.
        items.append(page(6, 6));
        model.appendItems(items, 6, total, sparse);
        QCOMPARE(model.rowForPosition(6), 6);
        QCOMPARE(model.positionAtOrAfterRow(6), 6);
    }

    // What does not simply follow the held items is diffed as any new list is: a count that is
    // not the one held, a let-go list that came back shorter, an item without an index.
    void anAppendThatDoesNotFollowIsDiffed()
    {
        WatchedModel watched;
        ContentAllListModel &model = watched.model;
        RowLog &log = watched.log;
        model.setItems(indexedStretch(0, 2), 10, true);
        log.take();
        model.appendItems(indexedStretch(0, 8), 2, 10, true);
        QCOMPARE(log.take(), QStringList{u"change 3-8"_s});
        QCOMPARE(model.rowForPosition(8), 8);
        model.releaseItems();
        model.setItems(indexedStretch(0, 1), std::nullopt, false);
        QCOMPARE(log.take(), (QStringList{u"remove 0-9"_s, u"insert 0-1"_s}));
        model.setItems(indexedStretch(0, 1), std::nullopt, true);
        log.take();
        model.appendItems(
            indexedStretch(0, 1) + QList<ContentItem>{plain(u"x"_s)}, 2, std::nullopt, true);
        QCOMPARE(log.take(), QStringList{u"insert 2-2"_s});
        QCOMPARE(titles(model), (QStringList{u""_s, u""_s, u"x"_s}));
    }

    // A stretch landing among the held items of a sparse list (a gap filled) fills its
    // placeholder rows: nothing inserted, moved or reset, the faces of the held rows kept, and
    // the row keys those of the list now. What has no placeholder to land on is diffed.
    void itemsInsertedAmongTheHeldFillTheirRows_data()
    {
        QTest::addColumn<QList<ContentItem>>("incoming");
        QTest::addColumn<QList<qsizetype>>("inserted");
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("signals");
        QTest::addColumn<int>("rows");

        // Held: 0-1 and 6-7 of 10 rows.
        QTest::addRow("a gap filled whole") << indexedStretch(2, 5) << QList<qsizetype>{2, 3, 4, 5}
                                            << 10 << QStringList{u"change 2-5"_s} << 10;
        QTest::addRow("two stretches")
            << indexedStretch(2, 2) + indexedStretch(8, 9) << QList<qsizetype>{2, 5, 6} << 10
            << QStringList{u"change 2-2"_s, u"change 8-9"_s} << 10;
        QTest::addRow("past the last row")
            << indexedStretch(9, 11) << QList<qsizetype>{4, 5, 6} << 10
            << QStringList{u"insert 10-11"_s, u"change 9-9"_s} << 12;
        QTest::addRow("among the held, with a larger total")
            << indexedStretch(2, 3) << QList<qsizetype>{2, 3} << 12
            << QStringList{u"insert 10-11"_s, u"change 2-3"_s} << 12;
    }
    void itemsInsertedAmongTheHeldFillTheirRows()
    {
        QFETCH(QList<ContentItem>, incoming);
        QFETCH(QList<qsizetype>, inserted);
        QFETCH(int, total);
        QFETCH(QStringList, signals);
        QFETCH(int, rows);
        WatchedModel watched;
        ContentAllListModel &model = watched.model;
        RowLog &log = watched.log;
        QList<ContentItem> held = indexedStretch(0, 1) + indexedStretch(6, 7);
        model.setItems(held, 10, true);
        const QVariant face = model.data(model.index(6), ContentAllListModel::FaceRole);
        QCOMPARE(model.rowKeys().at(6), contentSelectionKey(held.at(2)));
        log.take();

        QList<ContentItem> items = held;
        for (qsizetype i = 0; i < inserted.size(); ++i)
            items.insert(inserted.at(i), incoming.at(i));
        model.releaseItems();
        model.insertItems(items, inserted, total, true);
        QCOMPARE(log.take(), signals);
        QCOMPARE(model.count(), rows);
        QCOMPARE(model.data(model.index(6), ContentAllListModel::FaceRole), face);
        QStringList keys(rows);
        for (qsizetype position = 0; position < items.size(); ++position) {
            const int row = int(*contentListIdx(items.at(position)));
            QCOMPARE(model.rowForPosition(int(position)), row);
            QCOMPARE(model.positionForRow(row), int(position));
            QCOMPARE(model.data(model.index(row), ContentAllListModel::IdRole).toString(),
                items.at(position).id);
            keys[row] = contentSelectionKey(items.at(position));
        }
        QCOMPARE(model.rowKeys(), keys);
        // The next page after them still lands in place.
        items.append(indexedStretch(rows, rows));
        model.appendItems(items, items.size() - 1, rows + 1, true);
        QCOMPARE(model.rowForPosition(int(items.size() - 1)), rows);
        keys.append(contentSelectionKey(items.last()));
        QCOMPARE(model.rowKeys(), keys);
    }

    // A new list after the first page of a long list of known total (a new order, a refresh,
    // one whose rows are no longer one per index): the rows change as the diff by keys has
    // them, the items are found at their rows, and the first page again, with one after it,
    // lands in place.
    void aNewListAfterTheFirstPageOfALongOne_data()
    {
        QTest::addColumn<QList<ContentItem>>("items");
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("signals");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("itemRows");

        QTest::addRow("a new order")
            << QList<ContentItem>{indexedItem(0), indexedItem(1, u"b1"_s), indexedItem(2, u"b2"_s)}
            << 100'000 << QStringList{u"change 1-2"_s} << 100'000 << QList<int>{0, 1, 2};
        QTest::addRow("a smaller total")
            << indexedStretch(0, 1) << 50 << QStringList{u"remove 50-99999"_s, u"change 2-2"_s}
            << 50 << QList<int>{0, 1};
        QTest::addRow("a larger total, an index further on")
            << indexedStretch(0, 2) + indexedStretch(4, 4) << 100'010
            << QStringList{u"insert 100000-100009"_s, u"change 4-4"_s} << 100'010
            << QList<int>{0, 1, 2, 4};
        QTest::addRow("none") << QList<ContentItem>{} << 100'000 << QStringList{u"remove 0-99999"_s}
                              << 0 << QList<int>{};
        QTest::addRow("an item without an index")
            << indexedStretch(0, 2) + QList<ContentItem>{plain(u"x"_s)} << 100'000
            << QStringList{u"insert 3-3"_s} << 100'001 << QList<int>{0, 1, 2, 3};
        QTest::addRow("indexes out of order")
            << QList<ContentItem>{indexedItem(5), indexedItem(3)} << 100'000
            << QStringList{u"insert 6-6"_s, u"change 0-2"_s, u"change 5-5"_s} << 100'001
            << QList<int>{5, 6};
    }
    void aNewListAfterTheFirstPageOfALongOne()
    {
        QFETCH(QList<ContentItem>, items);
        QFETCH(int, total);
        QFETCH(QStringList, signals);
        QFETCH(int, rows);
        QFETCH(QList<int>, itemRows);
        WatchedModel watched;
        ContentAllListModel &model = watched.model;
        RowLog &log = watched.log;
        model.setItems(indexedStretch(0, 2), 100'000, true);
        const QVariant face = model.data(model.index(0), ContentAllListModel::FaceRole);
        log.take();

        model.setItems(items, total, true);
        QCOMPARE(log.take(), signals);
        QCOMPARE(model.count(), rows);
        const QStringList keys = model.rowKeys();
        QCOMPARE(keys.size(), rows);
        for (qsizetype position = 0; position < items.size(); ++position) {
            const int row = itemRows.at(position);
            QCOMPARE(model.rowForPosition(int(position)), row);
            QCOMPARE(model.positionForRow(row), int(position));
            QCOMPARE(model.data(model.index(row), ContentAllListModel::IdRole).toString(),
                items.at(position).id);
            QCOMPARE(keys.at(row), contentSelectionKey(items.at(position)));
        }
        if (!items.isEmpty() && items.first() == indexedItem(0))
            QCOMPARE(model.data(model.index(0), ContentAllListModel::FaceRole), face);
        if (rows > 0) {
            QVERIFY(model.isPlaceholder(rows - 1));
            QCOMPARE(model.positionAtOrAfterRow(rows - 1), int(items.size()));
        }

        ContentItemList again = indexedStretch(0, 2);
        model.setItems(again, 100'000, true);
        QCOMPARE(model.count(), 100'000);
        log.take();
        model.releaseItems();
        again.append(ContentItemList(indexedStretch(3, 5)));
        model.appendItems(again, 3, 100'000, true);
        QCOMPARE(log.take(), QStringList{u"change 3-5"_s});
        for (int position = 0; position < 6; ++position)
            QCOMPARE(model.positionForRow(position), position);
        QVERIFY(model.isPlaceholder(6));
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
