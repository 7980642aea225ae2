/*
 * Home feed pages, mostly built around a single module or card, are run through
 * TidalDto::homeModules() and the resulting rows are checked for visibility, layout, track limit,
 * order and subtitles. Each row is flattened to one line of text, so an unexpected extra or
 * missing row shows up as a list difference. The user id handed to homeModules() matters for
 * shortcut cards, where it decides whether a playlist counts as the user's own. Paging is tested
 * apart, through homeCursor().
 */
#include "test_registry.h"

#include "data/dtos/tidal_dto.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

Json homePage(const QByteArray &text)
{
    return Json::parse(text.toStdString());
}

// A row may have no layout at all; "-" keeps that visible in the compared line.
QString layoutName(const ContentModule &row)
{
    return row.layout ? contentModuleLayoutName(*row.layout) : u"-"_s;
}

// "title layout trackLimit: kind id, …" of a row.
QString described(const ContentModule &row)
{
    // The track limit also prints as "-" when unset, so "G trackList 5: track 2" has both values
    // and "P - -: album 6" has neither.
    QStringList items;
    for (const ContentItem &item : row.items)
        items.append(contentItemKindName(item.kind) + u" "_s + item.id);
    return row.title + u" "_s + layoutName(row) + u" "_s
        + (row.trackLimit ? QString::number(*row.trackLimit) : u"-"_s) + u": "_s
        + items.join(u", "_s);
}

QStringList described(const QList<ContentModule> &rows)
{
    QStringList lines;
    for (const ContentModule &row : rows)
        lines.append(described(row));
    return lines;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The rows of Tidal's home feed as the home tab shows them.
class TidalHomeRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty row column means homeModules() must return nothing for that module.
    void rowsAreHiddenAndLaidOut_data()
    {
        QTest::addColumn<QByteArray>("module");
        QTest::addColumn<QString>("row");

        QTest::addRow("a banner by its sub-type is hidden")
            << R"({"type":"HORIZONTAL_LIST","subType":"BANNER","title":"B","items":[{"id":1,"title":"x","type":"ALBUM"}]})"_ba
            << u""_s;
        // Here the type itself says banner, and in lower case, while the row before has it in
        // upper case as a sub-type. Both must be hidden.
        QTest::addRow("a banner by its type is hidden")
            << R"({"type":"banner","title":"B","items":[{"id":1,"title":"x","type":"ALBUM"}]})"_ba
            << u""_s;
        // The match is on the module id, and this one has a number at its end; the title "C" gives
        // no hint of what the row is.
        QTest::addRow("the continue-listening row is hidden")
            << R"({"type":"HORIZONTAL_LIST","moduleId":"home_continue_listen_1","title":"C","items":[{"id":1,"type":"ALBUM"}]})"_ba
            << u""_s;
        // Blanks around the title and capital letters must not keep the row from being recognised.
        QTest::addRow("the recently played row is hidden")
            << R"({"type":"HORIZONTAL_LIST","title":"  Recently Played ","items":[{"id":1,"type":"ALBUM"}]})"_ba
            << u""_s;
        // There is no title here: the name is searched instead, and the words may stand inside a
        // longer text.
        QTest::addRow("a row named recently played is hidden")
            << R"({"type":"HORIZONTAL_LIST","name":"Your recently played","items":[{"id":1,"type":"ALBUM"}]})"_ba
            << u""_s;
        // The module id TRACK_GRID turns a compact grid into a track list limited to 5, and its
        // entries stay tracks instead of becoming albums.
        QTest::addRow("a compact grid of tracks is a track list")
            << R"({"type":"COMPACT_GRID_CARD","moduleId":"TRACK_GRID","title":"G","items":[{"id":2,"album":{"id":20},"artists":[]}]})"_ba
            << u"G trackList 5: track 2"_s;
        // Same row type with another module id: the grid layout stays, no limit is set, and track
        // 2 is shown as its album 20.
        QTest::addRow("another compact grid shows a track's album")
            << R"({"type":"COMPACT_GRID_CARD","moduleId":"MIXES","title":"G","items":[{"type":"TRACK","item":{"id":2,"album":{"id":20},"artists":[]}}]})"_ba
            << u"G compactGrid -: album 20"_s;
        QTest::addRow("a track list keeps its tracks")
            << R"({"type":"TRACK_LIST","title":"T","items":[{"id":3,"album":{"id":30},"artists":[]}]})"_ba
            << u"T trackList 5: track 3"_s;
        // The row type is unknown, so no layout is set, but cards that are all tracks still bring
        // the limit of 5.
        QTest::addRow("a row without a layout whose cards are all tracks")
            << R"({"type":"SOMETHING","title":"S","items":[{"type":"TRACK","id":4,"album":{"id":40},"artists":[]}]})"_ba
            << u"S - 5: track 4"_s;
        // A single album among the cards removes the limit. The track remains a track and is not
        // swapped for its album.
        QTest::addRow("a row without a layout with an album among its tracks")
            << R"({"type":"SOMETHING","title":"S","items":[{"type":"TRACK","id":4,"album":{"id":40},"artists":[]},{"type":"ALBUM","id":5,"title":"x"}]})"_ba
            << u"S - -: track 4, album 5"_s;
        QTest::addRow("a row without cards is left out")
            << R"({"type":"HORIZONTAL_LIST","title":"E","items":[]})"_ba << u""_s;
        // The row has no "items" of its own, so the paged list is used.
        QTest::addRow("cards read from a paged list when the row has none")
            << R"({"type":"HORIZONTAL_LIST","title":"P","pagedList":{"items":[{"type":"ALBUM","id":6,"title":"x"}]}})"_ba
            << u"P - -: album 6"_s;
    }
    void rowsAreHiddenAndLaidOut()
    {
        QFETCH(QByteArray, module);
        QFETCH(QString, row);
        // The module under test is the only entry of the page, so whatever comes back stems from
        // it.
        const Json page{{"items", Json::array({homePage(module)})}};
        const QList<ContentModule> rows = TidalDto::homeModules(page, u"4711"_s);
        QCOMPARE(described(rows), row.isEmpty() ? QStringList{} : QStringList{row});
        for (const ContentModule &each : rows) {
            QVERIFY(each.rawTitle);
            QCOMPARE(each.chipRows, 1);
        }
    }

    // The two-argument call moves track rows behind the others, and passing false keeps the page
    // order. Rows A and C keep their order relative to each other, giving B, A, C. C counts as a
    // track row through its sub-type, although its one card is an album.
    void trackRowsComeLastWhenAsked()
    {
        const Json page = homePage(
            R"({"items":[{"type":"TRACK_LIST","title":"A","items":[{"id":1,"album":{"id":10},"artists":[]}]},{"type":"ALBUM_LIST","title":"B","items":[{"id":2,"title":"x"}]},{"type":"HORIZONTAL_LIST","subType":"TRACK_LIST","title":"C","items":[{"id":3,"title":"x","type":"ALBUM"}]}]})"_ba);
        QStringList titles;
        for (const ContentModule &row : TidalDto::homeModules(page, u"1"_s))
            titles.append(row.title);
        QCOMPARE(titles, (QStringList{u"B"_s, u"A"_s, u"C"_s}));
        // The list is used again for the second call and must start empty.
        titles.clear();
        for (const ContentModule &row : TidalDto::homeModules(page, u"1"_s, false))
            titles.append(row.title);
        QCOMPARE(titles, (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    }

    // Without "items", modules nested in rows and modules directly on the page are both collected,
    // the nested ones first; neither source replaces the other.
    void modulesComeFromRowsThenThePageWhenThereAreNoItems()
    {
        const Json page = homePage(
            R"({"rows":[{"modules":[{"type":"ALBUM_LIST","title":"R1","items":[{"id":1,"title":"x"}]}]}],"modules":[{"type":"ALBUM_LIST","title":"M1","items":[{"id":2,"title":"x"}]}]})"_ba);
        QStringList titles;
        for (const ContentModule &row : TidalDto::homeModules(page, u"1"_s))
            titles.append(row.title);
        QCOMPARE(titles, (QStringList{u"R1"_s, u"M1"_s}));
    }

    // An empty subtitle column means no creator line is expected.
    void shortcutsAreSubtitledWithTheirCreator_data()
    {
        QTest::addColumn<QByteArray>("card");
        QTest::addColumn<QString>("subtitle");

        // The editorial playlist type is enough; the card names no creator.
        QTest::addRow("an editorial playlist")
            << R"({"type":"PLAYLIST","uuid":"p1","title":"x","attributes":{"playlistType":"EDITORIAL"}})"_ba
            << u"Created by TIDAL"_s;
        // The creator id is a number while the user id is passed as text, so the two must match
        // across types. On a match the creator's name is not shown.
        QTest::addRow("the user's own playlist, creator as a map")
            << R"({"type":"PLAYLIST","uuid":"p2","title":"x","creator":{"id":4711,"name":"Mina"}})"_ba
            << u"Created by me"_s;
        // The creator may also be the bare id as text instead of a map.
        QTest::addRow("the user's own playlist, creator as an id")
            << R"({"type":"PLAYLIST","uuid":"p3","title":"x","creator":"4711"})"_ba
            << u"Created by me"_s;
        QTest::addRow("another creator")
            << R"({"type":"PLAYLIST","uuid":"p4","title":"x","creator":{"id":9,"name":"Ana"}})"_ba
            << u"Created by Ana"_s;
        QTest::addRow("an album by its first artist")
            << R"({"type":"ALBUM","id":5,"title":"x","artists":[{"name":"Band"}]})"_ba
            << u"Created by Band"_s;
        QTest::addRow("an artist") << R"({"type":"ARTIST","id":6,"name":"Seven"})"_ba << u""_s;
        // The id belongs to someone else and the name is only blanks, so the subtitle stays empty
        // rather than ending after "Created by".
        QTest::addRow("nothing known")
            << R"({"type":"PLAYLIST","uuid":"p5","title":"x","creator":{"id":9,"name":"  "}})"_ba
            << u""_s;
    }
    void shortcutsAreSubtitledWithTheirCreator()
    {
        QFETCH(QByteArray, card);
        QFETCH(QString, subtitle);
        // Wraps the card in a shortcut row, marked as such by both type and module id. The
        // subtitle rule is checked for this layout only.
        const Json page{{"items",
            Json::array({Json{{"type", "SHORTCUT_LIST"}, {"moduleId", "SHORTCUT_LIST"},
                {"title", "Shortcuts"}, {"items", Json::array({homePage(card)})}}})}};
        const QList<ContentModule> rows = TidalDto::homeModules(page, u"4711"_s);
        // QCOMPARE leaves the function on a mismatch, so the first() calls below are not reached
        // with an empty list; the same goes for the item count.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(layoutName(rows.first()), u"shortcutGrid"_s);
        QCOMPARE(rows.first().items.size(), 1);
        QCOMPARE(rows.first().items.first().subtitle, subtitle);
    }

    void theCursorOfTheNextPage_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("cursor");

        QTest::addRow("in the page map first")
            << R"({"page":{"cursor":"a"},"cursor":"b"})"_ba << u"a"_s;
        // An empty cursor in the page map counts as missing, so the outer "b" is used.
        QTest::addRow("an empty page cursor falls back")
            << R"({"page":{"cursor":""},"cursor":"b"})"_ba << u"b"_s;
        QTest::addRow("an empty cursor is none") << R"({"cursor":""})"_ba << u"(none)"_s;
        // The number 5 is not converted to text.
        QTest::addRow("a cursor that is no text is none") << R"({"cursor":5})"_ba << u"(none)"_s;
        QTest::addRow("no cursor") << R"({"items":[]})"_ba << u"(none)"_s;
    }
    void theCursorOfTheNextPage()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, cursor);
        // "(none)" stands for an absent cursor. An empty string returned as a cursor would differ
        // from it and fail, so a caller can take a present value as a real next page.
        QCOMPARE(TidalDto::homeCursor(homePage(page)).value_or(u"(none)"_s), cursor);
    }
};

ORVIA_TEST(TidalHomeRowsTest)

} // namespace orvia::test

#include "tidal_home_rows_test.moc"
