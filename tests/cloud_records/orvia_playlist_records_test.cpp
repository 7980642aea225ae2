/*
 * Covers the reading of playlist lists by OrviaDto::playlists, from finding the list in a reply to
 * the id, subtitle, image, source and isOrvia flag of its items. One test reads a full page; the
 * others vary one aspect at a time, and several wrap a single entry in a page so that a row holds
 * nothing but that entry. The options forceSource and ownerSubtitle change how the source and the
 * subtitle are chosen, and the remaining tests run with the defaults. Values that are filled in or
 * normalised are checked in the raw record through rawText, because they are written back there.
 */
#include "cloud_records_support.h"
#include "data/dtos/orvia_dto.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace cloud_records;

class OrviaPlaylistRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A member playlist page as the cloud sends it.
    void readsMemberPlaylistPage()
    {
        // The first entry has an id written as a real and no flag; the second has a null id, a
        // padded client key and a flag of false.
        const Json page
            = reply("{'code':200,'data':{'totalCount':2,'playlists':["
                    "{'id':15.0,'title':'Late Night','trackCount':12,'ownerName':'mina',"
                    "'thumbnailUrl':['','https://img.example/15.jpg'],'source':'ORVIA'},"
                    "{'id':null,'clientKey':' 8812 ','title':'Mirrored','type':'PLAYLIST',"
                    "'source':'TIDAL','thumbnail':'https://img.example/t.jpg','isOrvia':false}]}}");

        const QList<ContentItem> items = OrviaDto::playlists(page, u"ORVIA"_s);
        QCOMPARE(items.size(), 2);
        QCOMPARE(OrviaDto::totalCountOf(page), std::optional<qint64>(2));

        const ContentItem &own = items.at(0);
        QCOMPARE(own.kind, ContentItemKind::playlist);
        QCOMPARE(own.id, u"15"_s);
        QCOMPARE(own.title, u"Late Night"_s);
        // By default the subtitle is built from the track count; the owner's name stays in the raw
        // record.
        QCOMPARE(own.subtitle, u"12 Songs"_s);
        // The empty text at the front of the image list is passed over.
        QCOMPARE(own.imageUrl, std::optional<QString>(u"https://img.example/15.jpg"_s));
        // The raw id is normalised too: an untouched 15.0 would be dumped as "15.0".
        QCOMPARE(rawText(own, "id"), u"15"_s);
        QCOMPARE(rawText(own, "isOrvia"), u"true"_s);
        QCOMPARE(rawText(own, "source"), u"ORVIA"_s);
        QCOMPARE(rawText(own, "clientKey"), u"<absent>"_s);
        QCOMPARE(rawText(own, "ownerName"), u"mina"_s);

        const ContentItem &mirrored = items.at(1);
        // The client key is trimmed before it becomes the id, and the trimmed form is written back
        // to the raw record.
        QCOMPARE(mirrored.id, u"8812"_s);
        QCOMPARE(mirrored.subtitle, QString());
        QCOMPARE(mirrored.imageUrl, std::optional<QString>(u"https://img.example/t.jpg"_s));
        QCOMPARE(rawText(mirrored, "clientKey"), u"8812"_s);
        // The null id remains in the raw record: rawText dumps it as "null", where a missing key
        // would give "<absent>".
        QCOMPARE(rawText(mirrored, "id"), u"null"_s);
        QCOMPARE(rawText(mirrored, "isOrvia"), u"false"_s);
        QCOMPARE(rawText(mirrored, "source"), u"TIDAL"_s);
    }

    void namesEntriesByPosition()
    {
        const Json page = reply("{'playlists':[{'id':1},{'clientKey':'k'},'junk',"
                                "{'title':'x'},{'trackCount':12},{'trackCount':null}]}");
        const QList<ContentItem> items = OrviaDto::playlists(page, u"ORVIA"_s);
        // The text 'junk' is dropped and takes no number, so the entry after it is object 2
        // counted from zero and becomes playlist_2, not playlist_3.
        QCOMPARE(idsOf(items),
            (QStringList{u"1"_s, u"k"_s, u"playlist_2"_s, u"playlist_3"_s, u"playlist_4"_s}));
        QCOMPARE(items.at(3).subtitle, u"12 Songs"_s);
        QCOMPARE(items.at(4).subtitle, QString());
        // A generated id goes to the item alone and is not written into the raw record.
        QCOMPARE(rawText(items.at(2), "id"), u"<absent>"_s);
    }

    void showsOwnerWhenAsked_data()
    {
        QTest::addColumn<Json>("entry");
        QTest::addColumn<QString>("subtitle");

        QTest::addRow("owner") << reply("{'id':1,'ownerName':'mina','trackCount':3}") << u"mina"_s;
        // Once the owner is asked for, the track count is no substitute: without an owner the
        // subtitle stays empty instead of reading "3 Songs".
        QTest::addRow("no owner") << reply("{'id':1,'trackCount':3}") << QString();
        // The word null is an ordinary name here, although the same word is treated as missing in
        // ids and image addresses.
        QTest::addRow("owner text is not cleaned")
            << reply("{'id':1,'ownerName':'null'}") << u"null"_s;
    }
    void showsOwnerWhenAsked()
    {
        QFETCH(Json, entry);
        QFETCH(QString, subtitle);
        Json page = Json::object();
        page["playlists"] = Json::array({entry});
        // The designated initializer sets one option and leaves the others at their defaults.
        const auto items = OrviaDto::playlists(page, u"ORVIA"_s, {.ownerSubtitle = true});
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0).subtitle, subtitle);
    }

    void resolvesSources_data()
    {
        QTest::addColumn<Json>("entry");
        QTest::addColumn<QString>("callerSource");
        QTest::addColumn<bool>("forceSource");
        QTest::addColumn<QString>("source");

        const Json tidal = reply("{'id':1,'source':'tidal'}");
        const Json kindOnly = reply("{'id':1,'type':'PLAYLIST'}");
        const Json orvia = reply("{'id':1,'source':'orvia'}");
        // Forcing a source does not put the caller's in place of the entry's: tidal is still used,
        // but in upper case.
        QTest::addRow("forced upper case") << tidal << u"ORVIA"_s << true << u"TIDAL"_s;
        QTest::addRow("own case kept") << tidal << u"ORVIA"_s << false << u"tidal"_s;
        // PLAYLIST says what the entry is, not where it comes from, so it is passed over and the
        // caller's source is used.
        QTest::addRow("kind word, forced") << kindOnly << u"ORVIA"_s << true << u"ORVIA"_s;
        QTest::addRow("kind word, caller's") << kindOnly << u"ORVIA"_s << false << u"ORVIA"_s;
        // With forceSource, an entry tagged orvia in any case of interest here yields to the
        // caller, so QOBUZ comes back.
        QTest::addRow("forced ORVIA gives the caller's")
            << orvia << u"QOBUZ"_s << true << u"QOBUZ"_s;
        // The search goes on past the kind word ALBUM to mediaType, whose value is trimmed but
        // keeps its letter case.
        QTest::addRow("media type after a kind word")
            << reply("{'id':1,'type':'ALBUM','mediaType':' Qobuz '}") << u"ORVIA"_s << false
            << u"Qobuz"_s;
        // A source of spaces counts as missing, and the search then moves into data, where
        // EntityType supplies BUGS.
        QTest::addRow("source under data")
            << reply("{'id':1,'source':' ','data':{'EntityType':'BUGS'}}") << u"ORVIA"_s << false
            << u"BUGS"_s;
        QTest::addRow("kind words under data too")
            << reply("{'id':1,'data':{'type':'music-videos'}}") << u"MUSIC"_s << false
            << u"MUSIC"_s;
    }
    void resolvesSources()
    {
        QFETCH(Json, entry);
        QFETCH(QString, callerSource);
        QFETCH(bool, forceSource);
        QFETCH(QString, source);
        Json page = Json::object();
        page["playlists"] = Json::array({entry});
        const auto items = OrviaDto::playlists(page, callerSource, {.forceSource = forceSource});
        QCOMPARE(items.size(), 1);
        QCOMPARE(rawText(items.at(0), "source"), source);
    }

    void tellsMirroredPlaylists_data()
    {
        QTest::addColumn<Json>("entry");
        QTest::addColumn<bool>("isOrvia");

        // A client key and a service source together make the flag false; the rows below change
        // one of the two and get true.
        QTest::addRow("client key of a service")
            << reply("{'clientKey':'ck','source':'QOBUZ'}") << false;
        QTest::addRow("service tag in lower case")
            << reply("{'clientKey':'ck','source':'amazon_music'}") << false;
        // MUSIC does not count as a service here, whereas amazon_music in the row above does.
        QTest::addRow("client key of the library")
            << reply("{'clientKey':'ck','source':'MUSIC'}") << true;
        QTest::addRow("service without client key") << reply("{'id':3,'source':'QOBUZ'}") << true;
        // An explicit flag is read before the client key and source are weighed, and the text '1'
        // means true.
        QTest::addRow("own flag wins")
            << reply("{'clientKey':'ck','source':'QOBUZ','isOrvia':'1'}") << true;
        QTest::addRow("nested flag")
            << reply("{'id':4,'source':'MUSIC','playlist':{'isOrvia':false}}") << false;
        // A flag that is present but null is read as false. Left out altogether, this entry would
        // give true, since it has no client key.
        QTest::addRow("null own flag reads false") << reply("{'id':4,'isOrvia':null}") << false;
    }
    void tellsMirroredPlaylists()
    {
        QFETCH(Json, entry);
        QFETCH(bool, isOrvia);
        Json page = Json::object();
        page["playlists"] = Json::array({entry});
        const auto items = OrviaDto::playlists(page, u"ORVIA"_s);
        QCOMPARE(items.size(), 1);
        QCOMPARE(rawText(items.at(0), "isOrvia"), isOrvia ? u"true"_s : u"false"_s);
    }

    void findsTheList_data()
    {
        QTest::addColumn<Json>("reply");
        QTest::addColumn<QStringList>("ids");

        QTest::addRow("under data")
            << reply("{'data':{'playlists':[{'id':1},{'id':2}]}}") << QStringList{u"1"_s, u"2"_s};
        QTest::addRow("recommends")
            << reply("{'recommends':[{'id':'r1'}]}") << QStringList{u"r1"_s};
        // A null counts as no list and lets recommends take over, but an empty list or a value of
        // another type, as in the next two rows, ends the search with no items.
        QTest::addRow("null playlists fall back")
            << reply("{'playlists':null,'recommends':[{'id':'r1'}]}") << QStringList{u"r1"_s};
        QTest::addRow("empty playlists do not fall back")
            << reply("{'playlists':[],'recommends':[{'id':'r1'}]}") << QStringList{};
        QTest::addRow("playlists that are no list")
            << reply("{'playlists':{'id':1},'recommends':[{'id':'r1'}]}") << QStringList{};
        QTest::addRow("nothing") << reply("{'code':200}") << QStringList{};
    }
    void findsTheList()
    {
        QFETCH(Json, reply);
        QFETCH(QStringList, ids);
        QCOMPARE(idsOf(OrviaDto::playlists(reply, u"ORVIA"_s)), ids);
    }

    void picksUsableImages_data()
    {
        QTest::addColumn<Json>("entry");
        QTest::addColumn<QString>("imageUrl"); // empty: none

        // A blank text, the word null and an ftp address are all unusable, which leaves the https
        // address at the end.
        QTest::addRow("last usable of a list")
            << reply("{'thumbnailUrl':['  ','null','ftp://x/a.jpg','https://img/a.jpg']}")
            << u"https://img/a.jpg"_s;
        // The scheme is compared without regard to case, but the address keeps its capitals;
        // trimming is the one change made to it.
        QTest::addRow("trimmed, scheme in any case")
            << reply("{'thumbnailUrl':' HTTPS://img/b.jpg '}") << u"HTTPS://img/b.jpg"_s;
        QTest::addRow("thumbnail after an unusable address")
            << reply("{'thumbnailUrl':'undefined','thumbnail':'https://img/c.jpg'}")
            << u"https://img/c.jpg"_s;
        // A picture is fetched, never read from this computer.
        QTest::addRow("file address")
            << reply("{'thumbnail':'file://localhost/etc/passwd'}") << QString();
        QTest::addRow("thumbnail after a file address")
            << reply("{'thumbnailUrl':'file:///c.jpg','thumbnail':'https://img/c.jpg'}")
            << u"https://img/c.jpg"_s;
        QTest::addRow("data address")
            << reply("{'thumbnail':'data:image/png;base64,AA'}") << QString();
        // An address without a scheme is refused; it is not completed from some base address.
        QTest::addRow("relative address") << reply("{'thumbnail':'/img/d.jpg'}") << QString();
        QTest::addRow("number") << reply("{'thumbnail':5}") << QString();
    }
    void picksUsableImages()
    {
        QFETCH(Json, entry);
        QFETCH(QString, imageUrl);
        Json page = Json::object();
        page["playlists"] = Json::array({entry});
        const auto items = OrviaDto::playlists(page, u"ORVIA"_s);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0).imageUrl.value_or(QString()), imageUrl);
        // The comparison above cannot tell a missing image from one holding an empty text, so this
        // line requires the optional itself to be empty.
        QCOMPARE(items.at(0).imageUrl.has_value(), !imageUrl.isEmpty());
    }
};

ORVIA_TEST(OrviaPlaylistRecordsTest)

} // namespace orvia::test

#include "orvia_playlist_records_test.moc"
