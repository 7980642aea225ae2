/*
 * Pins down the numbers and fallbacks behind the card sections: tile and button widths, chip rows,
 * colours read from text, and what the list models report to a view. The layout and colour helpers
 * are plain calls compared with fixed results, from a table where there are several edge cases.
 * The model tests feed a model through its setter and read it back through roles and signals, with
 * a QAbstractItemModelTester attached before the first change so that inconsistent signals fail
 * too.
 */
#include "card_items.h"
#include "models/content_module.h"
#include "orvia_one/shared/content/cards/content_credits_model.h"
#include "orvia_one/shared/content/cards/content_item_list_model.h"
#include "orvia_one/shared/content/cards/section_layouts.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The title fills both text arguments, so equal titles give equal items, and two lists that share
// titles share keys row by row.
QList<ContentItem> items(const QStringList &titles)
{
    QList<ContentItem> list;
    for (const QString &title : titles)
        list.append(cardItem(ContentItemKind::category, "{}", title, title));
    return list;
}

QStringList titlesOf(const ContentItemListModel &model)
{
    // Reads through data() as a view would; a role holding an unrelated type would give a default
    // face and fail the comparison.
    QStringList titles;
    for (int row = 0; row < model.count(); ++row) {
        titles.append(model.data(model.index(row), ContentItemListModel::FaceRole)
                          .value<ContentItemFace>()
                          .title);
    }
    return titles;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test runs a slot once per row of the slot with the same name plus _data. The class sits in a
// .cpp, so its Q_OBJECT code comes from the .moc include at the end.
class SectionLayoutsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tagTileWidth_data()
    {
        QTest::addColumn<qreal>("available");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<qreal>("width");
        // Three tiles share what is left after 48: (400 - 48) / 3 is about 117.3, while (300 - 48)
        // / 3 = 84 falls under the minimum of 110. The tablet figure fits five tiles: (1200 - 64)
        // / 5 = 227.2.
        QTest::addRow("400 wide") << 400.0 << false << 352.0 / 3;
        QTest::addRow("300 wide: raised to 110") << 300.0 << false << 110.0;
        QTest::addRow("a tablet 1200 wide") << 1200.0 << true << 227.2;
        QTest::addRow("a tablet 2000 wide: lowered to 280") << 2000.0 << true << 280.0;
    }
    void tagTileWidth()
    {
        QFETCH(qreal, available);
        QFETCH(bool, tablet);
        QFETCH(qreal, width);
        QCOMPARE(qobuzTagTileWidth(available, tablet), width);
    }

    void tagColoursRepeatEveryTen()
    {
        QCOMPARE(qobuzTagTileColors(0).first, QColor(0xFF4A5568));
        QCOMPARE(qobuzTagTileColors(0).second, QColor(0xFF2D3748));
        QCOMPARE(qobuzTagTileColors(9).second, QColor(0xFF0F172A));
        QCOMPARE(qobuzTagTileColors(10), qobuzTagTileColors(0));
        QCOMPARE(qobuzTagTileColors(13), qobuzTagTileColors(3));
    }

    void chipRows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("shown");
        QTest::addColumn<qreal>("band");
        // The heights fit 30 per row plus 8 between rows: 3 * 30 + 2 * 8 = 106 and 5 * 30 + 4 * 8
        // = 182. The row count is held between 1 and 5.
        QTest::addRow("0 rows: one") << 0 << 1 << 30.0;
        QTest::addRow("3 rows") << 3 << 3 << 106.0;
        QTest::addRow("9 rows: five") << 9 << 5 << 182.0;
    }
    void chipRows()
    {
        QFETCH(int, rows);
        QFETCH(int, shown);
        QCOMPARE(sectionChipRows(rows), shown);
        QFETCH(qreal, band);
        QCOMPARE(sectionChipBandHeight(shown), band);
    }

    void genreButtonWidth()
    {
        QCOMPARE(classicGenreButtonWidth(400, false), 348.0 / 3);
        QCOMPARE(classicGenreButtonWidth(1000, true), 918.0 / 6);
    }

    void hexColours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour"); // #AARRGGBB, "" for none
        QTest::addRow("six digits after a hash") << u"#1A2B3C"_s << u"#ff1a2b3c"_s;
        QTest::addRow("spaces round them") << u" # 1a2b3c "_s << u"#ff1a2b3c"_s;
        QTest::addRow("eight digits keep their alpha") << u"801A2B3C"_s << u"#801a2b3c"_s;
        // QColor itself would accept the three-digit form, so hexColor has to refuse it on its
        // own.
        QTest::addRow("three digits") << u"#abc"_s << u""_s;
        QTest::addRow("eight characters, not all digits") << u"#80ZZ2B3C"_s << u""_s;
        QTest::addRow("empty") << u""_s << u""_s;
    }
    void hexColours()
    {
        QFETCH(QString, text);
        QFETCH(QString, colour);
        const std::optional<QColor> read = hexColor(text);
        QCOMPARE(read ? read->name(QColor::HexArgb) : QString(), colour);
    }

    void genreColoursFallBack()
    {
        const std::pair<QColor, QColor> read
            = classicGenreColors(cardItem(ContentItemKind::category, "{'g1':'#102030'}"_ba));
        QCOMPARE(read.first, QColor(0xFF102030));
        QCOMPARE(read.second, QColor(0xFF333333));
        // Each colour falls back separately: "#abc" is refused for its length and 7 is not text,
        // so both defaults appear, whereas above the valid g1 survived a missing g2.
        const std::pair<QColor, QColor> fallback
            = classicGenreColors(cardItem(ContentItemKind::category, "{'g1':'#abc','g2':7}"_ba));
        QCOMPARE(fallback.first, QColor(0xFF1C1C1E));
        QCOMPARE(fallback.second, QColor(0xFF333333));
    }

    // A linked name opens an artist of the section's source ("TIDAL" without one); a plain name
    // opens nothing.
    void creditsNamesOpenArtists()
    {
        ContentCreditsModel model;
        QAbstractItemModelTester tester(&model);
        model.setCredits({ContentCredit{.role = u"Composer"_s,
                              .contributors = {{.name = u"Bach"_s, .id = u"a1"_s},
                                  {.name = u"Anon"_s, .id = std::nullopt}}},
                             ContentCredit{.role = u"Piano"_s, .contributors = {}}},
            QString());
        QCOMPARE(model.count(), 2);
        QCOMPARE(model.data(model.index(0), ContentCreditsModel::RoleTextRole).toString(),
            u"Composer"_s);
        auto *names = qobject_cast<ContentCreditNamesModel *>(
            model.data(model.index(0), ContentCreditsModel::NamesRole).value<QObject *>());
        // QVERIFY leaves the test on failure, so a role of the wrong type never reaches the
        // dereferences below.
        QVERIFY(names);
        QCOMPARE(names->rowCount(), 2);
        QVERIFY(names->data(names->index(0), ContentCreditNamesModel::LinkableRole).toBool());
        // Separated means another name follows: true for the first of two, false for the last.
        QVERIFY(names->data(names->index(0), ContentCreditNamesModel::SeparatedRole).toBool());
        QVERIFY(!names->data(names->index(1), ContentCreditNamesModel::LinkableRole).toBool());
        QVERIFY(!names->data(names->index(1), ContentCreditNamesModel::SeparatedRole).toBool());
        const ContentItem artist = names->data(names->index(0), ContentCreditNamesModel::FaceRole)
                                       .value<ContentItemFace>()
                                       .item;
        QCOMPARE(artist.kind, ContentItemKind::artist);
        QCOMPARE(artist.id, u"a1"_s);
        QCOMPARE(artist.title, u"Bach"_s);
        QVERIFY(artist.raw == Json({{"source", "TIDAL"}}));

        const ContentItem qobuz = creditArtistItem({.name = u"X"_s, .id = u"9"_s}, u"QOBUZ"_s);
        QVERIFY(qobuz.raw == Json({{"source", "QOBUZ"}}));
    }

    // Rows keep their place while the list keeps its keys; from the first that differs the
    // rest is replaced; an append is an insert only.
    void itemListKeepsRowsInPlace()
    {
        ContentItemListModel model;
        QAbstractItemModelTester tester(&model);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setItems(items({u"a"_s, u"b"_s}));
        model.setItems(items({u"a"_s, u"b"_s, u"c"_s}));
        // One insert per call: rows 0 and 1 first, then "c" alone. Argument 1 of rowsInserted is
        // the first new row, hence 2.
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(inserted.last().at(1).toInt(), 2);
        QCOMPARE(removed.count(), 0);

        QList<ContentItem> patched = items({u"a"_s, u"b"_s, u"c"_s});
        patched[1].subtitle = u"new"_s;
        model.setItems(patched);
        // A count of 1 also shows that the earlier append reported no change for the equal rows
        // "a" and "b".
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().at(0).toModelIndex().row(), 1);

        model.setItems(items({u"a"_s, u"x"_s}));
        // The lists part at row 1, so "b" and "c" leave in a single removal before "x" takes their
        // place.
        QCOMPARE(removed.count(), 1);
        QCOMPARE(titlesOf(model), (QStringList{u"a"_s, u"x"_s}));
        QCOMPARE(model.data(model.index(1), ContentItemListModel::PositionRole).toInt(), 1);
        model.setItems({});
        QCOMPARE(model.count(), 0);
    }
};

ORVIA_TEST(SectionLayoutsTest)

} // namespace orvia::test
#include "section_layouts_test.moc"
