/*
 * Runs hand-written JSON replies through OrviaDto::playlistTracks and OrviaDto::folderContents and
 * checks the ContentItem lists that come out. Slots ending in _data fill a Qt Test table, and the
 * slot of the same name without the ending runs once per row. Artist lines are checked through
 * playlistTracks, and item ids and subtitles by kind through folderContents, so a parsing rule
 * shows up here as a field of the resulting item. Entries that cannot be used are expected to
 * vanish from the list without harming their neighbours.
 */
#include "cloud_records_support.h"
#include "data/dtos/orvia_dto.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace cloud_records;

// The class carries Q_OBJECT inside a .cpp, which is why the matching .moc is included at the end.
class OrviaTrackRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A playlist's tracks as the cloud sends them: services' tracks and videos side by side.
    void readsPlaylistTracks()
    {
        // Five entries go in and three come out: the object without an id and the bare string are
        // dropped.
        const Json answer = reply(
            "{'playlist':{'id':15,'tracks':["
            "{'id':1,'clientKey':'77001','type':'TIDAL','title':'So What',"
            "'artists':[{'name':'Miles Davis'},{'name':'John Coltrane'}],"
            "'thumbnailUrl':'https://img.example/1.jpg'},"
            "{'id':2,'clientKey':'dQw4w9','type':'youtube','title':'Clip','artistsString':'Band'},"
            "{'id':3,'type':'ZIRUZIRUZ','name':'Show'},"
            "{'title':'no id'},"
            "'junk']}}");

        const QList<ContentItem> items = OrviaDto::playlistTracks(answer, u"ORVIA"_s);
        // A client key wins over the id, so entry 1 becomes 77001. Entry 3 has no client key and
        // falls back to its id, the number 3 turned into text.
        QCOMPARE(idsOf(items), (QStringList{u"77001"_s, u"dQw4w9"_s, u"3"_s}));
        QCOMPARE(items.at(0).kind, ContentItemKind::track);
        QCOMPARE(items.at(0).title, u"So What"_s);
        QCOMPARE(items.at(0).subtitle, u"Miles Davis, John Coltrane"_s);
        QCOMPARE(items.at(0).imageUrl, std::optional<QString>(u"https://img.example/1.jpg"_s));
        // The entry's type is what ends up as the raw source. Tracks from a playlist get no
        // isOrvia flag at all, which differs from a false one.
        QCOMPARE(rawText(items.at(0), "source"), u"TIDAL"_s);
        QCOMPARE(rawText(items.at(0), "clientKey"), u"77001"_s);
        QCOMPARE(rawText(items.at(0), "isOrvia"), u"<absent>"_s);
        // The kind follows from the type, and the lower-case spelling is recognised too.
        QCOMPARE(items.at(1).kind, ContentItemKind::video);
        QCOMPARE(items.at(1).subtitle, u"Band"_s);
        QCOMPARE(items.at(2).kind, ContentItemKind::video);
        // This entry has no title, so its name takes that place.
        QCOMPARE(items.at(2).title, u"Show"_s);
        QCOMPARE(rawText(items.at(2), "source"), u"ZIRUZIRUZ"_s);
    }

    void findsPlaylistTrackLists_data()
    {
        QTest::addColumn<Json>("reply");
        QTest::addColumn<QStringList>("ids");

        QTest::addRow("tracks at the top")
            << reply("{'tracks':[{'id':1},{'id':2}]}") << QStringList{u"1"_s, u"2"_s};
        // In a paged reply the list sits one level deeper, under items.
        QTest::addRow("paged tracks")
            << reply("{'playlist':{'tracks':{'items':[{'id':5}]}}}") << QStringList{u"5"_s};
        // A playlist of the wrong type must not end the search: the list at the top is still
        // found.
        QTest::addRow("playlist that is no object")
            << reply("{'playlist':'x','tracks':[{'id':6}]}") << QStringList{u"6"_s};
        // The object here has an id of its own, yet it must not be taken for a single track.
        QTest::addRow("tracks that are no list") << reply("{'tracks':{'id':1}}") << QStringList{};
        QTest::addRow("no tracks") << reply("{'playlist':{}}") << QStringList{};
    }
    void findsPlaylistTrackLists()
    {
        // This local hides the reply() helper inside the body, so JSON has to be built in the
        // _data slot.
        QFETCH(Json, reply);
        QFETCH(QStringList, ids);
        QCOMPARE(idsOf(OrviaDto::playlistTracks(reply, u"ORVIA"_s)), ids);
    }

    void buildsArtistLines_data()
    {
        QTest::addColumn<Json>("track");
        QTest::addColumn<QString>("artists");

        // A performer under data comes before the artists list, whether it is an object or plain
        // text.
        QTest::addRow("performer object under data")
            << reply("{'data':{'performer':{'name':'P'}},'artists':['A']}") << u"P"_s;
        QTest::addRow("performer text under data")
            << reply("{'data':{'performer':'P2'},'artistsString':'S'}") << u"P2"_s;
        // The text 'null' counts as no value, so the search moves on to the artists.
        QTest::addRow("performer that says nothing")
            << reply("{'data':{'performer':'null'},'artists':['A']}") << u"A"_s;
        // Unusable parts are left out before joining, so no stray comma appears: five entries give
        // "A, B".
        QTest::addRow("artist texts") << reply("{'artists':['A','null','',5,'B']}") << u"A, B"_s;
        QTest::addRow("artist objects")
            << reply("{'artists':[{'name':'A'},{'artist_nm':'B'},{'id':1},{'name':''}]}")
            << u"A, B"_s;
        // An empty list at the top does not count as an answer; the one under data is tried next.
        QTest::addRow("artists under data")
            << reply("{'artists':[],'data':{'artists':[{'artist_nm':'K'},{'name':'L'}]}}")
            << u"K, L"_s;
        QTest::addRow("artist string") << reply("{'artists':'x','artistsString':'S'}") << u"S"_s;
        QTest::addRow("none") << reply("{'artistsString':'null'}") << QString();
    }
    void buildsArtistLines()
    {
        QFETCH(Json, track);
        QFETCH(QString, artists);
        // The rows leave out the id because it is added here. Without one the entry would be
        // dropped and the size check would fail.
        track["id"] = 1;
        Json answer = Json::object();
        answer["tracks"] = Json::array({track});
        const auto items = OrviaDto::playlistTracks(answer, u"ORVIA"_s);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0).subtitle, artists);
    }

    // Which id a library-folder entry gets, by kind.
    void choosesItemIds_data()
    {
        QTest::addColumn<ContentItemKind>("kind");
        QTest::addColumn<Json>("entry");
        QTest::addColumn<QString>("id"); // empty: the entry is dropped
        QTest::addColumn<QString>("isOrvia");

        const auto playlist = ContentItemKind::playlist;
        // With no isOrvia key a playlist counts as Orvia's own: its numeric id is used and the
        // flag is written as true.
        QTest::addRow("numeric playlist id wins")
            << playlist << reply("{'id':15,'clientKey':'abc'}") << u"15"_s << u"true"_s;
        // With the flag false the order turns round, and the client key wins over the numeric id.
        QTest::addRow("mirrored playlist by client key")
            << playlist << reply("{'id':15,'clientKey':'abc','isOrvia':false}") << u"abc"_s
            << u"false"_s;
        // A key that is present but null is not the same as a missing key, which would read true.
        QTest::addRow("null flag reads false")
            << playlist << reply("{'id':15,'clientKey':'abc','isOrvia':null}") << u"abc"_s
            << u"false"_s;
        QTest::addRow("flag text true")
            << playlist << reply("{'id':'15','clientKey':'abc','isOrvia':'true'}") << u"15"_s
            << u"true"_s;
        // The id is used for an own playlist when it is a number; 'x15' is not, so the client key
        // steps in while the flag stays true.
        QTest::addRow("non-numeric playlist id")
            << playlist << reply("{'id':'x15','clientKey':'abc'}") << u"abc"_s << u"true"_s;
        QTest::addRow("non-numeric id without client key")
            << playlist << reply("{'id':'x15'}") << u"x15"_s << u"true"_s;
        QTest::addRow("playlist without ids")
            << playlist << reply("{'title':'t'}") << QString() << QString();
        // A whole number written as 12.0 must become "12", without the decimal part.
        QTest::addRow("track by client key")
            << ContentItemKind::track << reply("{'id':15,'clientKey':12.0}") << u"12"_s
            << u"<absent>"_s;
        // Blanks are trimmed before the test for 'null', so this client key counts as missing.
        QTest::addRow("track by id")
            << ContentItemKind::track << reply("{'id':15,'clientKey':' null '}") << u"15"_s
            << u"<absent>"_s;
        QTest::addRow("album with its own flag")
            << ContentItemKind::album << reply("{'id':3,'isOrvia':1}") << u"3"_s << u"true"_s;
        QTest::addRow("artist with blank ids")
            << ContentItemKind::artist << reply("{'id':' ','clientKey':''}") << QString()
            << QString();
    }
    void choosesItemIds()
    {
        QFETCH(ContentItemKind, kind);
        QFETCH(Json, entry);
        QFETCH(QString, id);
        QFETCH(QString, isOrvia);
        Json answer = Json::object();
        answer["contents"] = Json::array({entry});
        const auto items = OrviaDto::folderContents(answer, kind);
        // A dropped entry leaves no item to read, so the flag and source checks below are skipped.
        if (id.isEmpty()) {
            QVERIFY(items.isEmpty());
            return;
        }
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0).kind, kind);
        QCOMPARE(items.at(0).id, id);
        QCOMPARE(rawText(items.at(0), "isOrvia"), isOrvia);
        // No row names a source, so this is the default.
        QCOMPARE(rawText(items.at(0), "source"), u"ORVIA"_s);
    }

    void readsFolderContents()
    {
        // The trailing 5 is no object and is dropped. The thumbnail comes as a list here, and its
        // first address becomes the image.
        const Json folder
            = reply("{'folderId':4,'contents':["
                    "{'id':'a1','title':'Kind of Blue','artists':['Miles Davis'],'source':'QOBUZ',"
                    "'thumbnail':['https://img.example/a1.jpg']},"
                    "{'id':'a2','name':'Named','type':'ALBUM'},5]}");
        const auto items = OrviaDto::folderContents(folder, ContentItemKind::album);
        QCOMPARE(idsOf(items), (QStringList{u"a1"_s, u"a2"_s}));
        QCOMPARE(items.at(0).subtitle, u"Miles Davis"_s);
        QCOMPARE(items.at(0).imageUrl, std::optional<QString>(u"https://img.example/a1.jpg"_s));
        QCOMPARE(rawText(items.at(0), "source"), u"QOBUZ"_s);
        QCOMPARE(items.at(1).title, u"Named"_s);
        // Unlike in a playlist's tracks, the type does not become the source here: 'ALBUM' is
        // passed over for the default.
        QCOMPARE(rawText(items.at(1), "source"), u"ORVIA"_s);
        QVERIFY(OrviaDto::folderContents(reply("{}"), ContentItemKind::album).isEmpty());
        QVERIFY(OrviaDto::folderContents(reply("{'contents':{'id':1}}"), ContentItemKind::album)
                    .isEmpty());
    }

    void subtitlesByKind_data()
    {
        QTest::addColumn<ContentItemKind>("kind");
        QTest::addColumn<QString>("subtitle");

        QTest::addRow("album") << ContentItemKind::album << u"A"_s;
        QTest::addRow("video") << ContentItemKind::video << u"A"_s;
        QTest::addRow("playlist") << ContentItemKind::playlist << u"owner"_s;
        QTest::addRow("artist") << ContentItemKind::artist << QString();
        QTest::addRow("mix") << ContentItemKind::mix << QString();
        QTest::addRow("unknown") << ContentItemKind::unknown << QString();
    }
    void subtitlesByKind()
    {
        QFETCH(ContentItemKind, kind);
        QFETCH(QString, subtitle);
        // The entry has both an artist and an owner, so the kind alone decides which one shows.
        const Json folder = reply("{'contents':[{'id':1,'artists':['A'],'ownerName':'owner'}]}");
        const auto items = OrviaDto::folderContents(folder, kind);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0).subtitle, subtitle);
    }
};

ORVIA_TEST(OrviaTrackRecordsTest)

} // namespace orvia::test

#include "orvia_track_records_test.moc"
