/*
 * Checks how album tracks, recent items and favorites in a member's replies turn into ContentItem
 * values. A reply text goes through the reply helper into OrviaDto::memberAlbumTracks, recentItems
 * or favorites, and the results are compared through idsOf for order and ids and through rawText
 * for fields of the record kept in raw. The rows mostly settle precedence: which of several
 * competing fields supplies an id, title, source or count, and which entries are dropped. rawText
 * answers "<absent>" for a missing key, so a missing field and a JSON null stay distinguishable.
 */
#include "cloud_records_support.h"
#include "data/dtos/orvia_dto.h"
#include "test_registry.h"

#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace cloud_records;

class OrviaMemberRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsAlbumTrackIdsUnique_data()
    {
        QTest::addColumn<Json>("reply");
        QTest::addColumn<QStringList>("ids");

        // The first entry takes k; the second finds k in use and falls back to its own id, 2.
        QTest::addRow("same client key, own ids")
            << reply("{'tracks':[{'clientKey':'k','id':1},{'clientKey':'k','id':2}]}")
            << QStringList{u"k"_s, u"2"_s};
        // The entries take turns: the first gets k, the second falls back to 1, and the third
        // finds both in use and gets k#2.
        QTest::addRow("same client key and id") << reply(
            "{'tracks':[{'clientKey':'k','id':1},{'clientKey':'k','id':1},"
            "{'clientKey':'k','id':1}]}") << QStringList{u"k"_s, u"1"_s, u"k#2"_s};
        // The text 'x' is skipped and takes no number. The entry without an id is therefore the
        // fifth object, 4 when counted from zero; counting list elements would have named it 5.
        QTest::addRow("no ids at all, counted over objects")
            << reply("{'album':{'tracks':[{'id':1},{'id':2},'x',{'id':3},{'id':4},"
                     "{'title':'lost'}]}}")
            << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"orvia-album-track-4"_s};
        // The third entry has no id to fall back on, and k#2 already belongs to the first, so a
        // further suffix is added and gives k#2#2.
        QTest::addRow("a replacement already taken")
            << reply("{'tracks':[{'clientKey':'k#2'},{'clientKey':'k'},{'clientKey':'k'}]}")
            << QStringList{u"k#2"_s, u"k"_s, u"k#2#2"_s};
        QTest::addRow("paged tracks")
            << reply("{'album':{'tracks':{'items':[{'id':9}]}}}") << QStringList{u"9"_s};
        QTest::addRow("tracks that are no list")
            << reply("{'album':{'tracks':'none'}}") << QStringList{};
    }
    void keepsAlbumTrackIdsUnique()
    {
        QFETCH(Json, reply);
        QFETCH(QStringList, ids);
        const auto items = OrviaDto::memberAlbumTracks(reply, u"ORVIA"_s);
        QCOMPARE(idsOf(items), ids);
        // The items equal ids by now, so this proves them unique and also fails a row that expects
        // a repeated id by mistake.
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
    }

    // When two tracks share a client key, the second gets another id but keeps its title, and its
    // raw record still holds the shared client key k.
    void rebuildsOnlyTheIdOfADuplicate()
    {
        const Json answer = reply("{'tracks':[{'clientKey':'k','id':1,'title':'a'},"
                                  "{'clientKey':'k','id':1,'title':'b'}]}");
        const auto items = OrviaDto::memberAlbumTracks(answer, u"ORVIA"_s);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(1).id, u"1"_s);
        QCOMPARE(items.at(1).title, u"b"_s);
        QCOMPARE(rawText(items.at(1), "clientKey"), u"k"_s);
    }

    void flattensCarriedTracks_data()
    {
        QTest::addColumn<Json>("entry");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("clientKey");

        // The escaped quotes become \" once reply has swapped them, so data holds a JSON text
        // inside the JSON. It is decoded, the title in #tit is trimmed, and #idx supplies the id
        // 77 without creating a client key.
        QTest::addRow("library record as text")
            << reply("{'data':'  {\\'#tit\\':\\' So What \\',\\'#idx\\':77}'}") << u"77"_s
            << u"So What"_s << u"<absent>"_s;
        // The value of #fii serves as client key and as id, ahead of the id 5 in the same record.
        QTest::addRow("service record as an object")
            << reply("{'track':{'#fii':'fi-9','title':'Blue','id':5}}") << u"fi-9"_s << u"Blue"_s
            << u"fi-9"_s;
        // The entry's own title beats the nested one, but its id e1 does not win: #trk becomes the
        // client key, which ranks above both e1 and #idx.
        QTest::addRow("entry's own fields win")
            << reply("{'id':'e1','title':'Own','data':{'#tit':'Nested','#idx':2,'#trk':'t3'}}")
            << u"t3"_s << u"Own"_s << u"t3"_s;
        // A title of spaces counts as missing, so the nested name fills it, while the entry's own
        // id 4 stays.
        QTest::addRow("blank own title")
            << reply("{'id':4,'title':'  ','data':{'name':'From name'}}") << u"4"_s
            << u"From name"_s << u"<absent>"_s;
        QTest::addRow("data before track") << reply("{'data':{'#idx':1},'track':{'#idx':2}}")
                                           << u"1"_s << QString() << u"<absent>"_s;
        // Text that is no record does not block the search, so track is still consulted and gives
        // 2.
        QTest::addRow("track when data says nothing")
            << reply("{'data':'plain','track':{'#idx':2}}") << u"2"_s << QString() << u"<absent>"_s;
        // Broken JSON text is ignored without losing the entry. No id is left, so the name comes
        // from position 0, and the entry's own title is kept.
        QTest::addRow("text that does not decode")
            << reply("{'data':'{broken','title':'t'}") << u"orvia-album-track-0"_s << u"t"_s
            << u"<absent>"_s;
        // The text decodes, but to a list rather than an object, so nothing is taken from it and
        // the entry's own id is used.
        QTest::addRow("JSON text of a list")
            << reply("{'data':'[1]','id':3}") << u"3"_s << QString() << u"<absent>"_s;
    }
    void flattensCarriedTracks()
    {
        QFETCH(Json, entry);
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(QString, clientKey);
        Json answer = Json::object();
        // The entry is the sole member of the list, which is why a generated id ends in 0.
        answer["tracks"] = Json::array({entry});
        const auto items = OrviaDto::memberAlbumTracks(answer, u"ORVIA"_s);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0).kind, ContentItemKind::track);
        QCOMPARE(items.at(0).id, id);
        QCOMPARE(items.at(0).title, title);
        QCOMPARE(rawText(items.at(0), "clientKey"), clientKey);
    }

    // The member's recent albums as the cloud sends them.
    void readsRecentAlbums()
    {
        const Json answer = reply(
            "{'recentList':["
            "{'id':91,'type':'QOBUZ','playCount':3,'playDate':'2024-05-01 10:00',"
            "'album':{'id':'0724','title':'Kind of Blue','artists':[{'name':'Miles Davis'}],"
            "'playCount':99}},"
            "{'id':92,'recentId':'r-92','mediaType':'TIDAL','album':{'id':'t1','type':'BUGS'}},"
            "{'id':93,'album':'not an object'},"
            "{'id':94}]}");
        const auto items = OrviaDto::recentItems(answer, u"ALBUM"_s, u"ORVIA"_s);
        // Entries 93 and 94 carry no album object and are dropped, and the ids come from the
        // albums, not from the surrounding entries.
        QCOMPARE(idsOf(items), (QStringList{u"0724"_s, u"t1"_s}));

        const ContentItem &first = items.at(0);
        QCOMPARE(first.kind, ContentItemKind::album);
        QCOMPARE(first.subtitle, u"Miles Davis"_s);
        // This album has no type of its own, so the entry's type fills both type and source.
        QCOMPARE(rawText(first, "type"), u"QOBUZ"_s);
        QCOMPARE(rawText(first, "source"), u"QOBUZ"_s);
        // Without a recentId the entry's own id, 91, takes its place, which keeps it available
        // although the item's id is the album's.
        QCOMPARE(rawText(first, "recentId"), u"91"_s);
        // The entry's count of 3 wins over the 99 inside the album.
        QCOMPARE(rawText(first, "playCount"), u"3"_s);
        QCOMPARE(rawText(first, "playDate"), u"2024-05-01 10:00"_s);

        const ContentItem &second = items.at(1);
        // Here the album has a type, and it is kept over the entry's mediaType TIDAL.
        QCOMPARE(rawText(second, "type"), u"BUGS"_s);
        QCOMPARE(rawText(second, "recentId"), u"r-92"_s);
        // A count that neither record has stays absent instead of becoming zero.
        QCOMPARE(rawText(second, "playCount"), u"<absent>"_s);
    }

    void readsRecentPlaylists()
    {
        const Json answer = reply(
            "{'recentList':["
            "{'id':1,'isOrvia':false,'playlist':{'id':15,'clientKey':'ck','title':'Mirror'}},"
            "{'id':2,'isOrvia':false,'playlist':{'id':16,'clientKey':'ck2','isOrvia':true}},"
            "{'id':3,'playlist':{'id':17,'clientKey':'ck3','ownerName':'mina'}}]}");
        const auto items = OrviaDto::recentItems(answer, u"Playlist"_s, u"ORVIA"_s);
        // The client key becomes the id just for the playlist whose flag ends up false; the other
        // two have client keys as well but go by their own ids.
        QCOMPARE(idsOf(items), (QStringList{u"ck"_s, u"16"_s, u"17"_s}));
        // The flag is settled in steps: the first playlist has none and takes the entry's false,
        // the second keeps its own true against the entry's false, and the third finds none in
        // either place and reads true.
        QCOMPARE(rawText(items.at(0), "isOrvia"), u"false"_s);
        QCOMPARE(rawText(items.at(1), "isOrvia"), u"true"_s);
        QCOMPARE(rawText(items.at(2), "isOrvia"), u"true"_s);
        QCOMPARE(items.at(2).subtitle, u"mina"_s);
        QCOMPARE(rawText(items.at(2), "recentId"), u"3"_s);
    }

    void readsRecentsByType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<ContentItemKind>("kind");

        QTest::addRow("tracks") << u"track"_s << QStringList{u"t1"_s} << ContentItemKind::track;
        QTest::addRow("artists, upper case")
            << u"ARTIST"_s << QStringList{u"ar1"_s} << ContentItemKind::artist;
        // A type that is not supported gives an empty list. The loop over the items then checks
        // nothing, so the kind in such a row has no effect.
        QTest::addRow("videos are not recent")
            << u"video"_s << QStringList{} << ContentItemKind::unknown;
        QTest::addRow("empty type") << QString() << QStringList{} << ContentItemKind::unknown;
    }
    void readsRecentsByType()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, ids);
        QFETCH(ContentItemKind, kind);
        // One reply serves all the rows. The track without an id is dropped, and the album in
        // recentList must not show up among tracks or artists.
        const Json answer = reply("{'tracks':[{'id':'t1'},{'x':1}],'artistDtos':[{'id':'ar1'}],"
                                  "'recentList':[{'album':{'id':'a'}}]}");
        const auto items = OrviaDto::recentItems(answer, type, u"ORVIA"_s);
        QCOMPARE(idsOf(items), ids);
        for (const auto &item : items)
            QCOMPARE(item.kind, kind);
    }

    void readsFavorites_data()
    {
        QTest::addColumn<Json>("reply");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<ContentItemKind>("kind");

        // An album without an id is left out, unlike a playlist in the row further down.
        QTest::addRow("albums") << reply("{'albums':[{'id':'a1'},{'title':'no id'}]}") << u"Album"_s
                                << QStringList{u"a1"_s} << ContentItemKind::album;
        QTest::addRow("tracks") << reply("{'tracks':[{'clientKey':'c1','id':1}]}") << u"track"_s
                                << QStringList{u"c1"_s} << ContentItemKind::track;
        // Both artist lists are filled here, and artistDtos wins; the lists are not joined.
        QTest::addRow("artists") << reply("{'artistDtos':[{'id':'d1'}],'artists':[{'id':'x'}]}")
                                 << u"artist"_s << QStringList{u"d1"_s} << ContentItemKind::artist;
        QTest::addRow("artists when artistDtos is empty")
            << reply("{'artistDtos':[],'artists':[{'id':'x'}]}") << u"ARTIST"_s
            << QStringList{u"x"_s} << ContentItemKind::artist;
        // This list is not empty, but it yields no artist, so artists is read just as it is after
        // an empty artistDtos.
        QTest::addRow("artists when artistDtos holds no objects")
            << reply("{'artistDtos':['d'],'artists':[{'id':'x'}]}") << u"artist"_s
            << QStringList{u"x"_s} << ContentItemKind::artist;
        // A playlist without an id is kept under a name made from its position, counted from zero:
        // the second entry becomes playlist_1.
        QTest::addRow("playlists never skip")
            << reply("{'playlists':[{'id':1},{'title':'t'}]}") << u"playlist"_s
            << QStringList{u"1"_s, u"playlist_1"_s} << ContentItemKind::playlist;
        QTest::addRow("other type") << reply("{'albums':[{'id':'a1'}]}") << u"video"_s
                                    << QStringList{} << ContentItemKind::unknown;
    }
    void readsFavorites()
    {
        QFETCH(Json, reply);
        QFETCH(QString, type);
        QFETCH(QStringList, ids);
        QFETCH(ContentItemKind, kind);
        const auto items = OrviaDto::favorites(reply, type, u"ORVIA"_s);
        QCOMPARE(idsOf(items), ids);
        for (const auto &item : items)
            QCOMPARE(item.kind, kind);
    }

    // Favorites show the owner where the plain playlist reading would show "4 Songs", and they
    // keep the source in its own letter case. The client key together with a service as source
    // makes the flag false.
    void favoritePlaylistsShowTheirOwnerAndSource()
    {
        const Json answer = reply("{'playlists':[{'id':1,'ownerName':'mina','trackCount':4,"
                                  "'source':'tidal','clientKey':'ck'}]}");
        const auto items = OrviaDto::favorites(answer, u"playlist"_s, u"ORVIA"_s);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0).subtitle, u"mina"_s);
        QCOMPARE(rawText(items.at(0), "source"), u"tidal"_s);
        QCOMPARE(rawText(items.at(0), "isOrvia"), u"false"_s);
    }
};

ORVIA_TEST(OrviaMemberRecordsTest)

} // namespace orvia::test

#include "orvia_member_records_test.moc"
