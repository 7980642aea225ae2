/*
 * Checks DetailItemsModel by handing it lists through setInputs and reading back its form, row
 * count, roles and taps. Rows are built by small helpers whose ids tell where a track came from,
 * so an expected order can be read from the ids alone. The later expectations build on the form,
 * which is derived from the inputs: plain rows, cards, or rows grouped under header lines that
 * shift the row numbers. Where a QAbstractItemModelTester is attached, it goes in before the first
 * setInputs, so it also watches the model fill and change.
 */
#include "orvia_one/features/detail/bloc/detail_items_model.h"
#include "test_registry.h"

#include "card_items.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Ids run from t0 to t(count-1), so an id gives the track's place in the list. The raw data holds
// a source alone, with no disc, track number or work.
QList<ContentItem> tracksOf(int count, const QByteArray &source)
{
    QList<ContentItem> list;
    for (int i = 0; i < count; ++i)
        list.append(
            cardItem(ContentItemKind::track, "{'source':'" + source + "'}", u"t%1"_s.arg(i)));
    return list;
}

// A Qobuz album of two discs of `perDisc` tracks, listed in `order` of (disc, track).
QList<ContentItem> twoDiscs(const QList<std::pair<int, int>> &order)
{
    QList<ContentItem> list;
    for (const auto &[disc, track] : order) {
        // The id repeats the disc and track, so {2, 1} becomes d2t1 and stays recognisable after
        // the model has reordered the list.
        list.append(cardItem(ContentItemKind::track,
            "{'source':'QOBUZ','media_number':" + QByteArray::number(disc)
                + ",'track_number':" + QByteArray::number(track) + "}",
            u"d%1t%2"_s.arg(disc).arg(track), u"Disc %1 track %2"_s.arg(disc).arg(track)));
    }
    return list;
}

QVariant roleAt(const DetailItemsModel &model, int row, DetailItemsModel::Role role)
{
    return model.data(model.index(row), role);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// How a detail page's rows are laid out and what a tap on one hands the page.
class DetailItemsModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theFirstRowChoosesTheForm_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("listView");
        QTest::addColumn<int>("form");
        const int rowsForm = int(DetailItemsForm::Rows);
        const int cards = int(DetailItemsForm::Cards);
        const int videos = int(DetailItemsForm::Videos);
        QTest::addRow("tracks") << int(ContentItemKind::track) << "{}"_ba << false << rowsForm;
        // A video's source matters in grid mode: VIDEO is laid out as rows, YOUTUBE as the video
        // form.
        QTest::addRow("library videos, grid mode")
            << int(ContentItemKind::video) << "{'source':'VIDEO'}"_ba << false << rowsForm;
        QTest::addRow("other videos, grid mode")
            << int(ContentItemKind::video) << "{'source':'YOUTUBE'}"_ba << false << videos;
        QTest::addRow("other videos, list mode")
            << int(ContentItemKind::video) << "{}"_ba << true << rowsForm;
        QTest::addRow("an album first, tracks after")
            << int(ContentItemKind::album) << "{}"_ba << false << cards;
        // List mode is on here and the answer is still cards, so the switch does not turn artists
        // into rows as it does videos.
        QTest::addRow("artists") << int(ContentItemKind::artist) << "{}"_ba << true << cards;
    }
    void theFirstRowChoosesTheForm()
    {
        QFETCH(int, first);
        QFETCH(QByteArray, raw);
        QFETCH(bool, listView);
        QFETCH(int, form);
        // Three tracks follow the row under test. A form taken from a later row, or from the most
        // frequent kind, would come out as Rows and fail the album, artist and YouTube cases.
        QList<ContentItem> rows{cardItem(ContentItemKind(first), raw, u"f"_s)};
        rows.append(tracksOf(3, "TIDAL"));
        const DetailItemsInputs inputs{.rows = rows, .items = rows, .listView = listView};
        QCOMPARE(int(detailItemsFormFor(inputs)), form);
    }

    void aSingleDiscAlbumIsNumberedOneToTwelve()
    {
        DetailItemsModel model;
        QAbstractItemModelTester tester(&model);
        const QList<ContentItem> rows = tracksOf(12, "TIDAL");
        // Grouping is allowed here, but the tracks name neither a disc nor a work, so the form
        // must stay Rows and the count must stay 12, with no header added.
        model.setInputs({.rows = rows,
                            .items = rows,
                            .showTrackNumber = true,
                            .enableMultiAlbum = true,
                            .providerId = u"tidal"_s},
            true);
        QCOMPARE(model.form(), DetailItemsModel::Form::Rows);
        QCOMPARE(model.count(), 12);
        // The raw data has no track_number, so the number can come only from the row's place: t0
        // shows 1 and t11 shows 12.
        for (int i = 0; i < 12; ++i)
            QCOMPARE(roleAt(model, i, DetailItemsModel::TrackNumberRole).toInt(), i + 1);
        // Numbering off: no number.
        model.setInputs({.rows = rows, .items = rows, .providerId = u"tidal"_s}, true);
        // The role has to answer -1 itself; an unanswered role would be an invalid QVariant, which
        // toInt turns into 0.
        QCOMPARE(roleAt(model, 0, DetailItemsModel::TrackNumberRole).toInt(), -1);
    }

    void aTwoDiscQobuzAlbumIsGroupedUnderItsDiscs()
    {
        DetailItemsModel model;
        QAbstractItemModelTester tester(&model);
        const QList<ContentItem> rows = twoDiscs({{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}});
        model.setInputs({.rows = rows,
                            .items = rows,
                            .showTrackNumber = true,
                            .enableMultiAlbum = true,
                            .providerId = u"QOBUZ"_s},
            true);
        QCOMPARE(model.form(), DetailItemsModel::Form::GroupedRows);
        // Five tracks and two disc headers make seven rows.
        QCOMPARE(model.count(), 7);
        QStringList shape;
        for (int row = 0; row < model.count(); ++row) {
            if (roleAt(model, row, DetailItemsModel::EntryRole).value<DetailItemsModel::Entry>()
                == DetailItemsModel::Entry::DiscHeader) {
                QVERIFY(roleAt(model, row, DetailItemsModel::ShowDiscIconRole).toBool());
                QVERIFY(roleAt(model, row, DetailItemsModel::ShowViewAllRole).toBool());
                shape.append(roleAt(model, row, DetailItemsModel::DiscTitleRole).toString());
            } else {
                shape.append(
                    QString::number(roleAt(model, row, DetailItemsModel::TrackNumberRole).toInt()));
            }
        }
        // Track numbers start again at 1 under the second header instead of running on to 3, 4 and
        // 5.
        QCOMPARE(
            shape, (QStringList{u"CD 1"_s, u"1"_s, u"2"_s, u"CD 2"_s, u"1"_s, u"2"_s, u"3"_s}));

        // Row 3 is the CD 2 header, after the CD 1 header at row 0 and its tracks at rows 1 and 2.
        // A header hands out its disc's tracks and gives no tap.
        const std::optional<MultiAlbumDiscGroup> second = model.discViewAllAt(3);
        QVERIFY(second);
        QCOMPARE(second->title, u"CD 2"_s);
        QCOMPARE(second->tracks.size(), 3);
        QVERIFY(!model.tapAt(3));

        // Without a view-all action on the page, no header offers the link.
        model.setInputs(
            {.rows = rows, .items = rows, .enableMultiAlbum = true, .providerId = u"QOBUZ"_s},
            false);
        QVERIFY(!model.discViewAllAt(3));
    }

    void severalWorksShowAWorkLineWhereTheWorkChanges()
    {
        DetailItemsModel model;
        QList<ContentItem> rows;
        for (const auto &[id, work] : QList<std::pair<QString, QByteArray>>{
                 {u"a"_s, "Sonata 1"}, {u"b"_s, "Sonata 1"}, {u"c"_s, "Sonata 2"}}) {
            rows.append(
                cardItem(ContentItemKind::track, "{'source':'TIDAL','work':'" + work + "'}", id));
        }
        model.setInputs(
            {.rows = rows, .items = rows, .enableMultiAlbum = true, .providerId = u"tidal"_s},
            true);
        // No track names a disc, so the differing works alone are enough to group the rows.
        QCOMPARE(model.form(), DetailItemsModel::Form::GroupedRows);
        QStringList works;
        for (int row = 0; row < model.count(); ++row)
            works.append(roleAt(model, row, DetailItemsModel::WorkTitleRole).toString());
        // Three tracks give five rows, with work lines at rows 0 and 3. Track b shares its work
        // with a, so no line comes between them.
        QCOMPARE(works, (QStringList{u"Sonata 1"_s, {}, {}, u"Sonata 2"_s, {}}));
    }

    // A library album sorted otherwise than by disc: a grouped row plays from its place in the
    // grouped order, with that order as its list.
    void aGroupedRowPlaysFromItsPlaceInTheGroupedOrder()
    {
        DetailItemsModel model;
        // Loaded as d2t1, d1t2, d2t2, d1t1, so the loaded order differs from the grouped one and
        // the two cannot be mistaken for each other.
        const QList<ContentItem> loaded = twoDiscs({{2, 1}, {1, 2}, {2, 2}, {1, 1}});
        model.setInputs(
            {.rows = loaded, .items = loaded, .enableMultiAlbum = true, .providerId = u"QOBUZ"_s},
            false);
        // Rows: CD 1, d1t1, d1t2, CD 2, d2t1, d2t2.
        const std::optional<DetailItemsModel::Tap> tap = model.tapAt(4);
        QVERIFY(tap);
        QCOMPARE(tap->item.id, u"d2t1"_s);
        // Two headers stand above row 4, at rows 0 and 3, so the index is 4 - 2 = 2. It must point
        // into siblings; neither the row number 4 nor the loaded position 0 would find d2t1 there.
        QCOMPARE(tap->index, 2);
        QStringList order;
        for (const ContentItem &item : tap->siblings)
            order.append(item.id);
        QCOMPARE(order, (QStringList{u"d1t1"_s, u"d1t2"_s, u"d2t1"_s, u"d2t2"_s}));
    }

    void aPlainRowPlaysAmongEveryLoadedRow()
    {
        DetailItemsModel model;
        const QList<ContentItem> items = tracksOf(250, "TIDAL");
        // The window shows 100 rows of 250 loaded items. A plain row's tap takes its siblings from
        // items, which works because rows is the front part of items and index 5 means the same
        // track in both.
        model.setInputs(
            {.rows = items.mid(0, 100), .items = items, .providerId = u"tidal"_s}, false);
        const std::optional<DetailItemsModel::Tap> tap = model.tapAt(5);
        QVERIFY(tap);
        QCOMPARE(tap->index, 5);
        QCOMPARE(tap->siblings.size(), 250);

        // A card grid counts in its own rows.
        QList<ContentItem> albums;
        for (int i = 0; i < 4; ++i)
            albums.append(cardItem(ContentItemKind::album, "{}"_ba, u"a%1"_s.arg(i)));
        model.setInputs({.rows = albums.mid(0, 2), .items = albums}, false);
        QCOMPARE(model.form(), DetailItemsModel::Form::Cards);
        // Four albums are loaded and two are shown; the tap carries the two shown.
        QCOMPARE(model.tapAt(1)->siblings.size(), 2);
    }

    void aGrowingWindowOnlyInsertsItsNewRows()
    {
        DetailItemsModel model;
        QAbstractItemModelTester tester(&model);
        const QList<ContentItem> items = tracksOf(250, "TIDAL");
        model.setInputs({.rows = items.mid(0, 100), .items = items}, false);
        // The spies are created after the first fill, so they count only what growing the window
        // from 100 to 200 rows emits.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        model.setInputs({.rows = items.mid(0, 200), .items = items}, false);
        QCOMPARE(model.count(), 200);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(removes.count(), 0);
        QCOMPARE(inserts.count(), 1);
        // The arguments of rowsInserted are parent, first and last, with last included: 100 to 199
        // is the hundred new rows in a single insert.
        QCOMPARE(inserts.first().at(1).toInt(), 100);
        QCOMPARE(inserts.first().at(2).toInt(), 199);
    }
};

ORVIA_TEST(DetailItemsModelTest)

} // namespace orvia::test

#include "detail_items_model_test.moc"
