/*
 * Checks how records parsed from Bugs' JSON become ContentItem values, and how such an item is
 * later traced back to its Bugs record. Qt Test runs a test once for each row its _data twin adds,
 * so the cases are mainly rows of JSON text with the expected fields beside them. The first tests
 * feed maps to BugsDto; the later ones hand an item or its raw map to bugs_item_ids and ask for
 * the like type, the Bugs id or the first artist. No state passes from one row to the next.
 */
#include "test_registry.h"

#include "core/lenient_json.h"
#include "data/dtos/bugs_dto.h"
#include "services_streamer/streamer_test_support.h"
#include "sources/bugs/bugs_item_ids.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace streamer_test_support;

namespace {
namespace ORVIA_UNIT {

Json js(const char *text)
{
    return Json::parse(sq(text).toStdString());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Bugs' maps as the app's items, and which Bugs record an item names.
class BugsRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Values are filled in by position and fetched by name, so a new column needs a value in each
    // row, in the same order, and a QFETCH of the same type.
    void mapsBecomeItems_data()
    {
        QTest::addColumn<QByteArray>("map");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("id"); // "<none>": no item
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("image"); // empty: none
        QTest::addColumn<QByteArray>("marks"); // raw keys the item adds, beside "source"

        const int track = int(ContentItemKind::track);
        const int playlist = int(ContentItemKind::playlist);
        // 04:07 is 4 * 60 + 7 = 247 seconds. The image address is url, then the size 500, then
        // path, and the album's image wins over the track's own. Of the two artists the first, A,
        // becomes the subtitle.
        QTest::addRow("a track with an integer id and the album's image")
            << sq("{'track_id':7,'track_title':'T','artists':[{'artist_nm':'A'},{'artist_nm':'B'}],"
                  "'len':'04:07','album':{'image':{'url':'https://i.invalid/','path':'/t.jpg'}},"
                  "'image':{'url':'https://own.invalid/','path':'/o.jpg'}}")
            << track << u"7"_s << u"T"_s << u"A"_s << u"https://i.invalid/500/t.jpg"_s
            << sq("{'duration':247}");
        // With no album map to look into, the lookup goes on to the track's own image. The id is
        // text here and a number above; both are accepted.
        QTest::addRow("a track whose album is a text uses its own image")
            << sq("{'track_id':'8','album':'x','image':{'url':'https://own.invalid/','path':'/"
                  "o.jpg'}}")
            << track << u"8"_s << QString() << QString() << u"https://own.invalid/500/o.jpg"_s
            << "{}"_ba;
        QTest::addRow("three parts of length give no duration")
            << sq("{'track_id':9,'len':'1:02:03'}") << track << u"9"_s << QString() << QString()
            << QString() << "{}"_ba;
        QTest::addRow("a length that is no number gives no duration")
            << sq("{'track_id':9,'len':'ab:03'}") << track << u"9"_s << QString() << QString()
            << QString() << "{}"_ba;
        QTest::addRow("a numeric length gives no duration")
            << sq("{'track_id':9,'len':247}") << track << u"9"_s << QString() << QString()
            << QString() << "{}"_ba;
        QTest::addRow("a track without an id") << sq("{'track_title':'T'}") << track << u"<none>"_s
                                               << QString() << QString() << QString() << "{}"_ba;
        QTest::addRow("a track with an empty id") << sq("{'track_id':''}") << track << u"<none>"_s
                                                  << QString() << QString() << QString() << "{}"_ba;
        // Both ids are present and es_album_id wins: the id is 11, not 12, and no member mark is
        // added.
        QTest::addRow("an editor playlist") << sq(
            "{'es_album_id':11,'playlist_id':12,'title':'P','image':{'url':'u/','path':'/p'}}")
                                            << playlist << u"11"_s << u"P"_s << QString()
                                            << u"u/500/p"_s << "{}"_ba;
        // With playlist_id alone it is a member playlist: it gets the _bugsMyAlbum mark, and its
        // image uses size 350 in place of 500.
        QTest::addRow("a member playlist")
            << sq("{'playlist_id':12,'title':'Mine','image':{'url':'u/','path':'/p'}}") << playlist
            << u"12"_s << u"Mine"_s << QString() << u"u/350/p"_s << sq("{'_bugsMyAlbum':true}");
        // The key's presence is enough, even with an empty map as its value: the size goes back to
        // 500 while the member mark stays.
        QTest::addRow("a member playlist with a musicpd key")
            << sq("{'playlist_id':12,'musicpd':{},'image':{'url':'u/','path':'/p'}}") << playlist
            << u"12"_s << QString() << QString() << u"u/500/p"_s << sq("{'_bugsMyAlbum':true}");
        // Null has to count as absent; going by the key's mere presence would lose both the id 13
        // and the member mark.
        QTest::addRow("a null editor id falls through")
            << sq("{'es_album_id':null,'playlist_id':13}") << playlist << u"13"_s << QString()
            << QString() << QString() << sq("{'_bugsMyAlbum':true}");
        QTest::addRow("an image without a path")
            << sq("{'album_id':3,'title':'Al','image':{'url':'u/','path':''}}")
            << int(ContentItemKind::album) << u"3"_s << u"Al"_s << QString() << QString()
            << "{}"_ba;
        // The search does not skip ahead to B: when the first entry is no map, the subtitle stays
        // empty.
        QTest::addRow("an artists list led by no map")
            << sq("{'album_id':3,'artists':['x',{'artist_nm':'B'}]}") << int(ContentItemKind::album)
            << u"3"_s << QString() << QString() << QString() << "{}"_ba;
        QTest::addRow("an artist")
            << sq("{'artist_id':5,'artist_nm':'Ar','artists':{'artist_nm':'X'}}")
            << int(ContentItemKind::artist) << u"5"_s << u"Ar"_s << QString() << QString()
            << "{}"_ba;
        QTest::addRow("a music video with one artist map")
            << sq("{'mv_id':6,'mv_title':'V','artists':{'artist_nm':'X'}}")
            << int(ContentItemKind::video) << u"6"_s << u"V"_s << u"X"_s << QString() << "{}"_ba;
        // The album_id would do for an album, so it is the kind that rules the item out.
        QTest::addRow("a mix is none")
            << sq("{'album_id':3}") << int(ContentItemKind::mix) << u"<none>"_s << QString()
            << QString() << QString() << "{}"_ba;
        QTest::addRow("a category is none")
            << sq("{'album_id':3}") << int(ContentItemKind::category) << u"<none>"_s << QString()
            << QString() << QString() << "{}"_ba;
    }
    void mapsBecomeItems()
    {
        QFETCH(QByteArray, map);
        QFETCH(int, kind);
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, image);
        QFETCH(QByteArray, marks);
        Json record = Json::parse(map.toStdString());
        // A foreign source is planted so that the last comparison proves the conversion overwrites
        // the key instead of merely filling a gap.
        record["source"] = "TIDAL";
        const std::optional<ContentItem> item = BugsDto::item(record, ContentItemKind(kind));
        QCOMPARE(BugsDto::items({record}, ContentItemKind(kind)).size(), item ? 1 : 0);
        if (id == u"<none>") {
            QVERIFY(!item);
            return;
        }
        QVERIFY(item);
        QCOMPARE(int(item->kind), kind);
        QCOMPARE(item->id, id);
        QCOMPARE(item->title, title);
        QCOMPARE(item->subtitle, subtitle);
        QCOMPARE(item->imageUrl.value_or(QString()), image);
        // The raw map must be the whole input plus source BUGS and the row's marks. Comparing full
        // dumps catches a key that is lost or added unasked, such as a duration where the row
        // expects {}.
        Json expected = Json::parse(map.toStdString());
        expected["source"] = "BUGS";
        expected.update(Json::parse(marks.toStdString()));
        QCOMPARE(QString::fromStdString(item->raw.dump()), QString::fromStdString(expected.dump()));
    }

    // A tag or theme becomes an item whose _viewAllPath names the list it opens: playlists for a
    // tag, further categories for a theme. Records without a usable id, here an empty tag_id and a
    // missing theme_code, are dropped, hence one item from two maps.
    void tagsAndThemesOpenTheirLists()
    {
        const QList<ContentItem> tags
            = BugsDto::tagItems({js("{'tag_id':4,'tag_nm':'Calm'}"), js("{'tag_id':''}")});
        QCOMPARE(tags.size(), 1);
        QCOMPARE(tags[0].id, u"bugstag:4"_s);
        QCOMPARE(tags[0].kind, ContentItemKind::category);
        QCOMPARE(tags[0].title, u"Calm"_s);
        QCOMPARE(memberText(tags[0].raw, "_viewAllPath"), u"bugs|tag|4"_s);
        QCOMPARE(memberText(tags[0].raw, "_viewAllType"), u"PLAYLIST"_s);
        const QList<ContentItem> themes = BugsDto::themeItems(
            {js("{'theme_code':'RAIN','theme_nm':'Rain'}"), js("{'theme_nm':'none'}")});
        QCOMPARE(themes.size(), 1);
        QCOMPARE(themes[0].id, u"bugstheme:RAIN"_s);
        QCOMPARE(memberText(themes[0].raw, "_viewAllPath"), u"bugs|theme|RAIN"_s);
        QCOMPARE(memberText(themes[0].raw, "_viewAllType"), u"CATEGORY"_s);
    }

    void itemsNameTheirBugsRecord_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("itemId");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("likeType"); // empty: none
        QTest::addColumn<QString>("bugsId");

        const int track = int(ContentItemKind::track);
        const int playlist = int(ContentItemKind::playlist);
        // The id is trimmed but stays text: ' 0042 ' gives 0042, where a number would lose the
        // zeros.
        QTest::addRow("an editor playlist") << playlist << u"p"_s << sq("{'es_album_id':' 0042 '}")
                                            << u"musicpd/album"_s << u"0042"_s;
        QTest::addRow("a playlist with a musicpd key")
            << playlist << u"p"_s << sq("{'musicpd':true,'album_id':9}") << u"musicpd/album"_s
            << u"9"_s;
        // Blank after trimming counts as missing, so the id falls back to the item's own p.
        QTest::addRow("a blank editor id is no editor playlist")
            << playlist << u"p"_s << sq("{'es_album_id':'  '}") << QString() << u"p"_s;
        QTest::addRow("a member playlist has no like type")
            << playlist << u"12"_s << sq("{'playlist_id':12}") << QString() << u"12"_s;
        QTest::addRow("a track by its client key")
            << track << u"cloud-1"_s << sq("{'clientKey':'77'}") << u"track"_s << u"77"_s;
        // 5.0 must come out as 5, and the nested track_id outranks the outer clientKey.
        QTest::addRow("a track id in the data map comes before a client key on top")
            << track << u"x"_s << sq("{'clientKey':'77','data':{'track_id':5.0}}") << u"track"_s
            << u"5"_s;
        QTest::addRow("a null track id is passed over")
            << track << u"x"_s << sq("{'track_id':'null','clientKey':'8'}") << u"track"_s << u"8"_s;
        QTest::addRow("an album with neither key has its own id")
            << int(ContentItemKind::album) << u" 31 "_s << sq("{}") << u"album"_s << u"31"_s;
        QTest::addRow("an artist") << int(ContentItemKind::artist) << u"a"_s
                                   << sq("{'artist_id':66}") << u"artist"_s << u"66"_s;
        // The clientKey is taken although an mv_id is there: the result is c, not 3.
        QTest::addRow("a video has no like type")
            << int(ContentItemKind::video) << u"v"_s << sq("{'mv_id':3,'clientKey':'c'}")
            << QString() << u"c"_s;
    }
    void itemsNameTheirBugsRecord()
    {
        QFETCH(int, kind);
        QFETCH(QString, itemId);
        QFETCH(QByteArray, raw);
        QFETCH(QString, likeType);
        QFETCH(QString, bugsId);
        const ContentItem item{.kind = ContentItemKind(kind),
            .id = itemId,
            .title = {},
            .subtitle = {},
            .imageUrl = {},
            .raw = Json::parse(raw.toStdString())};
        QCOMPARE(bugs_item_ids::likeType(item).value_or(QString()), likeType);
        QCOMPARE(bugs_item_ids::bugsId(item), bugsId);
    }

    void theFirstArtistIsFound_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("artistId");
        // The list's first entry comes before the record's own artist_id: 1, not 3.
        QTest::addRow("the first of the artists")
            << sq("{'artists':[{'artist_id':1},{'artist_id':2}],'artist_id':3}") << u"1"_s;
        // The second entry's 2 is not tried; the lookup falls back to the record's own 3.
        QTest::addRow("an artists list led by no map")
            << sq("{'artists':['x',{'artist_id':2}],'artist_id':3}") << u"3"_s;
        QTest::addRow("the record's own artist") << sq("{'artist_id':'4'}") << u"4"_s;
        QTest::addRow("the data map's artists")
            << sq("{'data':{'artists':[{'artist_id':5}]}}") << u"5"_s;
        // A data value that is no map must be tolerated and yields an empty id.
        QTest::addRow("none") << sq("{'data':'x'}") << QString();
    }
    void theFirstArtistIsFound()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, artistId);
        QCOMPARE(bugs_item_ids::firstArtistId(Json::parse(raw.toStdString())), artistId);
    }
};

} // namespace orvia::test

using orvia::test::BugsRecordsTest;
// The class uses Q_OBJECT inside a .cpp file, so the .moc include below has to stay after it;
// without it the class's meta-object code would be missing from the build.
ORVIA_TEST(BugsRecordsTest)
#include "bugs_records_test.moc"
