/*
 * Small JSON answers go into TidalDto, and the ContentItem and ContentModule lists that come back
 * are flattened to short text lines for comparison. Expected values are written in that same text
 * form, so one string covers kind, id, title, subtitle and picture together, and a list comparison
 * also checks count and order. The tests widen step by step: single entries, whole answers, rows
 * of a page, then collections, categories and artist pictures. Optional values travel through the
 * test tables as plain text, with "(none)" for a missing hint and an empty string for a missing
 * result.
 */
#include "test_registry.h"

#include "data/dtos/tidal_dto.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Picture ids turn into addresses below this prefix: the dashes become slashes and a size is
// appended, so "ab-cd" ends as ab/cd/320x320.jpg. Values that are already addresses must come out
// without it.
const QString Images = u"https://resources.tidal.com/images/"_s;

Json parsed(const QByteArray &text)
{
    return Json::parse(text.toStdString());
}

// "kind id | title | subtitle | image" of each item.
QString described(const ContentItem &item)
{
    // A missing picture prints as "-", while an empty subtitle leaves nothing between its bars,
    // which is why expected lines such as "album 1 | x |  | -" hold two spaces in a row.
    return contentItemKindName(item.kind) + u" "_s + item.id + u" | "_s + item.title + u" | "_s
        + item.subtitle + u" | "_s + item.imageUrl.value_or(u"-"_s);
}

QStringList described(const QList<ContentItem> &items)
{
    QStringList lines;
    for (const ContentItem &item : items)
        lines.append(described(item));
    return lines;
}

// Shorter form for tests about which entries survive and as what kind; titles and pictures are not
// compared there.
QStringList kindsAndIds(const QList<ContentItem> &items)
{
    QStringList lines;
    for (const ContentItem &item : items)
        lines.append(contentItemKindName(item.kind) + u" "_s + item.id);
    return lines;
}

// The table column is a plain QString, so absence needs a marker. An empty text would not do: it
// would reach the mapper as a present but empty hint.
std::optional<QString> hintOf(const QString &text)
{
    return text == u"(none)"_s ? std::nullopt : std::optional(text);
}

// Splits a JSON array into the list that favorites() and categoryItems() take, as those get
// entries rather than a whole answer.
QList<Json> entriesOf(const QByteArray &text)
{
    QList<Json> entries;
    for (const Json &entry : parsed(text))
        entries.append(entry);
    return entries;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Tidal's answers of every shape as items and rows.
class TidalDtoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // per row. Column names and types must match its QFETCH lines. An empty item column means the
    // entry must be dropped.
    void mapsEntriesOfEveryShape_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("item");

        // The artists list mixes objects with plain text: the blank name is skipped and the bare
        // "Y" counts as a name, giving "X, Y".
        QTest::addRow("first-generation album")
            << R"({"id":1,"title":"A","cover":"ab-cd","artists":[{"name":"X"},{"name":" "},"Y"]})"_ba
            << u"(none)"_s << u"album 1 | A | X, Y | "_s + Images + u"ab/cd/320x320.jpg"_s;
        // The track keeps its own id 5 and artist Z but has no cover, so the picture comes from
        // the album nested in it.
        QTest::addRow("track with its album")
            << R"({"id":5,"title":"T","album":{"id":9,"title":"Alb","cover":"11-22"},"artists":[{"name":"Z"}]})"_ba
            << u"(none)"_s << u"track 5 | T | Z | "_s + Images + u"11/22/320x320.jpg"_s;
        // Same record as above plus an album artist. With the ALBUM hint the nested album replaces
        // the track entirely: id 9, and the subtitle is Q from the album, not Z from the track.
        QTest::addRow("track read as an album gives its album")
            << R"({"id":5,"title":"T","album":{"id":9,"title":"Alb","cover":"11-22","artist":{"name":"Q"}},"artists":[{"name":"Z"}]})"_ba
            << u"ALBUM"_s << u"album 9 | Alb | Q | "_s + Images + u"11/22/320x320.jpg"_s;
        QTest::addRow("wrapped playlist")
            << R"({"type":"PLAYLIST","item":{"uuid":"u-1","title":"P","squareImage":"ab-cd","promotedArtists":[{"name":"N"}]}})"_ba
            << u"(none)"_s << u"playlist u-1 | P | N | "_s + Images + u"ab/cd/320x320.jpg"_s;
        // The first file has no href and is passed over. The second one's address is used as it
        // stands, without prefix or size.
        QTest::addRow("open API playlist")
            << R"({"id":"pl","attributes":{"name":"Open","playlistType":"EDITORIAL","coverArt":{"attributes":{"files":[{"nohref":1},{"href":"https://img/2.jpg"}]}}}})"_ba
            << u"(none)"_s << u"playlist pl | Open |  | https://img/2.jpg"_s;
        // SMALL wins although LARGE is written before it, so the choice goes by size name and not
        // by position in the text.
        QTest::addRow("mix with sizes, the smallest first")
            << R"({"id":"m1","mixType":"DAILY","title":"Mix","mixImages":{"LARGE":"https://l.jpg","SMALL":"https://s.jpg"}})"_ba
            << u"(none)"_s << u"mix m1 | Mix |  | https://s.jpg"_s;
        QTest::addRow("mix with a list of images")
            << R"({"id":"m2","mixImages":[{"url":""},{"url":"https://a.jpg"}],"titleTextInfo":{"text":"Daily"},"subtitleTextInfo":{"text":"Sub"}})"_ba
            << u"(none)"_s << u"mix m2 | Daily | Sub | https://a.jpg"_s;
        // A feed video takes its id from artifactId and a wide 550x400 picture; the
        // first-generation video in the next row has the same imageId but gets 320x320.
        QTest::addRow("home feed video")
            << R"({"artifactId":77,"imageId":"aa-bb","title":"V","featured":true})"_ba
            << u"(none)"_s << u"video 77 | V |  | "_s + Images + u"aa/bb/550x400.jpg"_s;
        QTest::addRow("first-generation video")
            << R"({"id":3,"imageId":"aa-bb","duration":200,"title":"Clip","artist":{"name":"W"}})"_ba
            << u"(none)"_s << u"video 3 | Clip | W | "_s + Images + u"aa/bb/320x320.jpg"_s;
        // An artist gets no subtitle, even when the record carries an artists list.
        QTest::addRow("artist with a picture")
            << R"({"id":7,"name":"Seven","picture":"pp-qq","artists":[{"name":"no"}]})"_ba
            << u"(none)"_s << u"artist 7 | Seven |  | "_s + Images + u"pp/qq/320x320.jpg"_s;
        QTest::addRow("open API artist by its own type")
            << R"({"id":"8","type":"ARTIST","attributes":{"name":"Eight","picture":{"href":" https://pic "}}})"_ba
            << u"(none)"_s << u"artist 8 | Eight |  | https://pic"_s;
        // The type says ARTIST, yet the hint gives an album. The hint is lower case here and upper
        // case further up; both spellings must work.
        QTest::addRow("a hint decides before the record's type")
            << R"({"id":"8","type":"ARTIST","title":"T","cover":"c-d"})"_ba << u"album"_s
            << u"album 8 | T |  | "_s + Images + u"c/d/320x320.jpg"_s;
        // The text "null" counts as no cover, but the entry is still mapped as an album, just
        // without a picture.
        QTest::addRow("cover that is null text") << R"({"id":1,"cover":"null","title":"x"})"_ba
                                                 << u"(none)"_s << u"album 1 | x |  | -"_s;
        // Empty parts between dashes and slashes are dropped, so "//ab--cd" gives ab/cd rather
        // than an address with doubled slashes.
        QTest::addRow("cover with runs of separators")
            << R"({"id":1,"cover":"//ab--cd","title":"x"})"_ba << u"(none)"_s
            << u"album 1 | x |  | "_s + Images + u"ab/cd/320x320.jpg"_s;
        QTest::addRow("cover that is already an address")
            << R"({"id":1,"cover":"http://x/y.png","title":"x"})"_ba << u"(none)"_s
            << u"album 1 | x |  | http://x/y.png"_s;
        // Id and name come from the inner record, while the outer picture "ee-ff" beats the inner
        // image "zz".
        QTest::addRow("entry picture laid over the wrapped record")
            << R"({"picture":"ee-ff","item":{"id":4,"name":"Four","image":"zz"}})"_ba << u"(none)"_s
            << u"artist 4 | Four |  | "_s + Images + u"ee/ff/320x320.jpg"_s;
        QTest::addRow("no kind") << R"({"id":1,"foo":2})"_ba << u"(none)"_s << QString();
        // The cover and title would do for an album, but an entry without an id is dropped.
        QTest::addRow("no id") << R"({"cover":"ab","title":"x"})"_ba << u"(none)"_s << QString();
        // The number 5 is not turned into the text "5"; the next usable key, header, supplies the
        // title.
        QTest::addRow("title of the wrong type is missing")
            << R"({"id":1,"cover":"ab","title":5,"header":"Head"})"_ba << u"(none)"_s
            << u"album 1 | Head |  | "_s + Images + u"ab/320x320.jpg"_s;
    }
    void mapsEntriesOfEveryShape()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QString, hint);
        QFETCH(QString, item);
        const QList<ContentItem> items = TidalDto::items({parsed(entry)}, hintOf(hint));
        QCOMPARE(described(items), item.isEmpty() ? QStringList{} : QStringList{item});
        // Mapped items must carry their source in the raw record. The empty default makes a
        // missing key fail the comparison instead of throwing.
        for (const ContentItem &mapped : items)
            QCOMPARE(mapped.raw.value("source", std::string()), std::string("TIDAL"));
    }

    void wholeAnswersKeepTheirViewType_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("viewType");
        QTest::addColumn<QStringList>("items");

        // Two rows share this answer, so only the view type can explain why one gives albums 10
        // and 20 and the other tracks 1 and 2.
        const QByteArray tracks
            = R"({"items":[{"id":1,"album":{"id":10,"cover":"a"},"artists":[]},{"id":2,"album":{"id":20,"cover":"b"},"artists":[]}]})"_ba;
        QTest::addRow("tracks as albums")
            << tracks << u"ALBUM"_s << QStringList{u"album 10"_s, u"album 20"_s};
        QTest::addRow("tracks as they are")
            << tracks << u"(none)"_s << QStringList{u"track 1"_s, u"track 2"_s};
        // MIXED is not forced onto the entries; each keeps its own type. The record may be wrapped
        // in "item" or in "data".
        QTest::addRow("mixed lets each entry decide")
            << R"([{"type":"ALBUM","item":{"id":3,"title":"A"}},{"type":"PLAYLIST","data":{"uuid":"p"}}])"_ba
            << u"MIXED"_s << QStringList{u"album 3"_s, u"playlist p"_s};
        // When no entry is of the wanted kind, the items are relabelled and keep their ids: album
        // 3 comes out as playlist 3.
        QTest::addRow("a kind none has relabels all")
            << R"([{"type":"ALBUM","item":{"id":3,"title":"A"}}])"_ba << u"PLAYLIST"_s
            << QStringList{u"playlist 3"_s};
        QTest::addRow("search answer by groups")
            << R"({"tracks":{"items":[]},"albums":{"items":[{"id":4,"cover":"c"}]}})"_ba
            << u"(none)"_s << QStringList{u"album 4"_s};
        // An object under "items" gives an empty list; it is not read as a single entry.
        QTest::addRow("items that are not a list")
            << R"({"items":{"id":1}})"_ba << u"(none)"_s << QStringList{};
        QTest::addRow("a page of rows")
            << R"({"rows":[{"modules":[{"type":"TRACK_LIST","title":"T","pagedList":{"items":[{"id":6,"album":{"id":60},"artists":[]}]}}]}]})"_ba
            << u"(none)"_s << QStringList{u"track 6"_s};
        // One entry may hold a whole list in "data". Its records are lifted to the top level in
        // order, and the 7, which is no record, is skipped.
        QTest::addRow("data lists are flattened")
            << R"({"items":[{"data":[{"id":1,"cover":"x"},7,{"id":2,"cover":"y"}]}]})"_ba
            << u"(none)"_s << QStringList{u"album 1"_s, u"album 2"_s};
    }
    void wholeAnswersKeepTheirViewType()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, viewType);
        QFETCH(QStringList, items);
        QCOMPARE(kindsAndIds(TidalDto::fromResponse(parsed(answer), hintOf(viewType))), items);
    }

    void rowsOfAPage_data()
    {
        QTest::addColumn<QByteArray>("module");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("type");

        // The view-all path has the form "tidalv2|path|itemId". From "pages/x?itemId=a%20b&foo=1"
        // the id is percent-decoded to "a b" and foo is dropped. Because the row shows cards,
        // track 1 appears as its album 10, and the view-all type follows as ALBUM.
        QTest::addRow("a card row shows a track's album")
            << R"({"type":"HORIZONTAL_LIST","title":"New","items":[{"type":"TRACK","item":{"id":1,"album":{"id":10,"cover":"a"},"artists":[]}}],"viewAll":"pages/x?itemId=a%20b&foo=1"})"_ba
            << QStringList{u"album 10"_s} << u"tidalv2|pages/x|a b"_s << u"ALBUM"_s;
        // An apiPath under showMore takes the other form: just the path without its leading slash,
        // with no prefix and no bars.
        QTest::addRow("a track row keeps tracks")
            << R"({"type":"TRACK_LIST","title":"Top","items":[{"id":1,"album":{"id":10},"artists":[]}],"showMore":{"apiPath":"/pages/top"}})"_ba
            << QStringList{u"track 1"_s} << u"pages/top"_s << u"TRACK"_s;
        QTest::addRow("a compact grid of tracks keeps tracks")
            << R"({"type":"COMPACT_GRID_CARD","moduleId":"TRACK_GRID","title":"G","items":[{"id":2,"album":{"id":20},"artists":[]}]})"_ba
            << QStringList{u"track 2"_s} << u""_s << u""_s;
        // itemId appears twice and the last value, 2, is the one kept. The cards have no type of
        // their own, so PLAYLIST comes from what they were mapped to.
        QTest::addRow("playlist cards without a type")
            << R"({"type":"PLAYLIST_LIST","title":"P","items":[{"uuid":"u","title":"x"}],"viewAll":"pages/p?itemId=1&itemId=2"})"_ba
            << QStringList{u"playlist u"_s} << u"tidalv2|pages/p|2"_s << u"PLAYLIST"_s;
        // Without an itemId the closing bar stays, leaving an empty third part.
        QTest::addRow("a card with artist roles")
            << R"({"type":"HORIZONTAL_LIST","title":"A","items":[{"id":7,"name":"Seven","artistRoles":[]}],"viewAll":"pages/a"})"_ba
            << QStringList{u"artist 7"_s} << u"tidalv2|pages/a|"_s << u"ARTIST"_s;
        // The cards map to two kinds, so no single kind can name the view-all page and the row's
        // own type is passed on.
        QTest::addRow("mixed cards take the row's type")
            << R"({"type":"HORIZONTAL_LIST","title":"M","items":[{"uuid":"u"},{"id":3,"artifactId":3,"imageId":"i"}],"viewAll":"pages/m"})"_ba
            << QStringList{u"playlist u"_s, u"video 3"_s} << u"tidalv2|pages/m|"_s
            << u"HORIZONTAL_LIST"_s;
        QTest::addRow("a row without items is left out")
            << R"({"type":"HORIZONTAL_LIST","title":"E","items":[]})"_ba << QStringList{} << u""_s
            << u""_s;
    }
    void rowsOfAPage()
    {
        QFETCH(QByteArray, module);
        QFETCH(QStringList, items);
        QFETCH(QString, path);
        QFETCH(QString, type);
        Json page = Json::object();
        // Json::array is spelled out because a braced list of pairs with text keys becomes an
        // object. The result is one row holding one module.
        page["rows"] = Json::array({Json{{"modules", Json::array({parsed(module)})}}});
        const QList<ContentModule> modules = TidalDto::modulesFromFeed(page);
        // A row without items must vanish from the page, not appear empty. The return also keeps
        // first() below from running on an empty list.
        if (items.isEmpty()) {
            QVERIFY(modules.isEmpty());
            return;
        }
        QCOMPARE(modules.size(), 1);
        const ContentModule &row = modules.first();
        QCOMPARE(kindsAndIds(row.items), items);
        QCOMPARE(row.title, fromStd(parsed(module)["title"].get<std::string>()));
        QVERIFY(row.rawTitle);
        QCOMPARE(row.chipRows, 1);
        // modulesFromFeed() leaves the layout unset even for a compact grid; homeModules() is the
        // function that fills it in.
        QVERIFY(!row.layout);
        // A missing view-all is replaced by a default one, so rows without a link expect empty
        // path and type.
        QCOMPARE(row.viewAll.value_or(ContentViewAll{}).path, path);
        QCOMPARE(row.viewAll.value_or(ContentViewAll{}).type, type);
    }

    // With neither "rows" nor "modules" in the page, the entries of "items" are themselves read as
    // rows. The card has no type, and becomes an album in an ALBUM_LIST row.
    void aPageWithoutRowsReadsItsModulesThenItsItems()
    {
        const Json page = parsed(
            R"({"items":[{"type":"ALBUM_LIST","title":"Albums","items":[{"id":1,"title":"x"}]}]})"_ba);
        const QList<ContentModule> modules = TidalDto::modulesFromFeed(page);
        QCOMPARE(modules.size(), 1);
        QCOMPARE(kindsAndIds(modules.first().items), QStringList{u"album 1"_s});
    }

    void collectionsAndCategories()
    {
        // The folder and the bare text are skipped. A playlist may sit under "data" or "playlist"
        // and be marked by itemType or type; both survive in order.
        const QList<ContentItem> playlists = TidalDto::myCollectionPlaylists(parsed(
            R"({"items":[{"itemType":"FOLDER","data":{"uuid":"f"}},{"itemType":"PLAYLIST","data":{"uuid":"p1","title":"One"}},{"type":"PLAYLIST","playlist":{"uuid":"p2"}},"junk"]})"_ba));
        QCOMPARE(kindsAndIds(playlists), (QStringList{u"playlist p1"_s, u"playlist p2"_s}));
        // The favourite mark is added by the mapper, as the input has none. The false default
        // makes a missing mark fail the check.
        for (const ContentItem &item : playlists)
            QVERIFY(item.raw.value("_tidalFavorite", false));

        const QList<ContentItem> favourites = TidalDto::favorites(
            entriesOf(
                R"([{"created":"x","item":{"id":5,"title":"Fav","album":{"id":1},"artists":[]}}])"_ba),
            u"track"_s);
        QCOMPARE(kindsAndIds(favourites), QStringList{u"track 5"_s});
        QVERIFY(favourites.first().raw.value("_tidalFavorite", false));

        // The id is the category type plus the path, or plus the name when there is no path:
        // "genres/jazz", then "genres/Blues". The last entry has a path but no name and is
        // dropped.
        const QList<ContentItem> genres = TidalDto::categoryItems(
            entriesOf(
                R"([{"name":"Jazz","path":"jazz","image":"g-h"},{"name":"Blues"},{"path":"none"}])"_ba),
            u"genres"_s);
        QCOMPARE(described(genres),
            (QStringList{u"category genres/jazz | Jazz |  | "_s + Images + u"g/h/320x320.jpg"_s,
                u"category genres/Blues | Blues |  | -"_s}));
    }

    void artistPicturesInAnyShape_data()
    {
        QTest::addColumn<QByteArray>("artist");
        QTest::addColumn<QString>("image");
        QTest::addRow("own picture") << R"({"picture":"a-b"})"_ba << Images + u"a/b/320x320.jpg"_s;
        // "null" does not end the search: the next key, image, is tried and gives c/d.
        QTest::addRow("null text skipped for the next key")
            << R"({"picture":"null","image":"c-d"})"_ba << Images + u"c/d/320x320.jpg"_s;
        QTest::addRow("in its data record") << R"({"data":{"selectedAlbumCoverFallback":"e-f"}})"_ba
                                            << Images + u"e/f/320x320.jpg"_s;
        QTest::addRow("an object naming its address")
            << R"({"attributes":{"picture":{"url":"https://p"}}})"_ba << u"https://p"_s;
        QTest::addRow("open API cover art")
            << R"({"attributes":{"coverArt":{"attributes":{"files":[{"href":"https://c"}]}}}})"_ba
            << u"https://c"_s;
        QTest::addRow("nothing") << R"({"name":"x"})"_ba << QString();
    }
    void artistPicturesInAnyShape()
    {
        QFETCH(QByteArray, artist);
        QFETCH(QString, image);
        // No picture and an empty address compare as equal here, which lets the last row expect an
        // empty string.
        QCOMPARE(TidalDto::artistImageUrl(parsed(artist)).value_or(QString()), image);
    }
};

ORVIA_TEST(TidalDtoTest)

} // namespace orvia::test

#include "tidal_dto_test.moc"
