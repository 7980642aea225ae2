/*
 * Checks the rules that decide how a playlist card is treated, first on cards built from short
 * JSON texts and then through reads against the fake cloud. The rules answer whether a card is the
 * member's, which id, sort order and media types to ask with, and which fields a fetched record
 * may overwrite. The reads then show them at work: a card goes in, the request the fake received
 * is inspected, and the returned page is compared. A first page also leaves its record in a detail
 * memory that the caller passes in and empties afterwards.
 */
#include "cloud_test_support.h"
#include "core/lenient_json.h"
#include "demo_data.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "sources/cloud/cloud_source_reads.h"
#include "sources/cloud/orvia_sync_detail.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace cloud_test_support;
using namespace orvia_sync_detail;

namespace {
namespace ORVIA_UNIT {

// Builds a card with nothing but a kind, an id and raw, so a result can come from these alone. A
// raw text that does not parse becomes an empty object.
ContentItem cardOf(ContentItemKind kind, const QString &id, const QByteArray &raw)
{
    return ContentItem{.kind = kind,
        .id = id,
        .title = {},
        .subtitle = {},
        .imageUrl = {},
        .raw = parseJson(raw).value_or(Json::object())};
}

// Reads a single-quoted text; one that does not parse becomes a JSON null, unlike the empty object
// of the helper above.
Json recordOf(const char *text)
{
    return parseJson(sq(text)).value_or(Json());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Which cards are the member's cloud playlists and how their tracks are asked for, the record a
// first page leaves for the detail header, and the pages read from the cloud.
class CloudPlaylistRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void whoseTracksComeFromTheCloud_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("synced");
        QTest::addColumn<bool>("member");
        QTest::addColumn<bool>("imported");
        QTest::addColumn<bool>("cloudTracks");

        // The kind travels through the table as an int and is cast back in the slot, which spares
        // declaring the enum as a metatype.
        const int playlist = int(ContentItemKind::playlist);
        QTest::addRow("cloud flag true")
            << playlist << sq("{'isOrvia': true}") << true << true << false << true;
        // The lenient test takes the text '1' for true, the member test does not. Such a card
        // still gets its tracks from the cloud.
        QTest::addRow("cloud flag as the text 1 is lenient only")
            << playlist << sq("{'isOrvia': '1'}") << true << false << false << true;
        // The flag is also looked for in the nested playlist, with blanks and case ignored, but as
        // a text it still does not make a member playlist.
        QTest::addRow("the nested playlist's flag")
            << playlist << sq("{'playlist': {'isOrvia': ' TRUE '}}") << true << false << false
            << true;
        // The source UNITED would speak for a member playlist, but the nested flag that is plainly
        // false marks the card as imported and outranks it. Its tracks are in the cloud all the
        // same.
        QTest::addRow("imported: never a member playlist, whatever its source")
            << playlist << sq("{'source': 'UNITED', 'playlist': {'isOrvia': false}}") << false
            << false << true << true;
        // The source alone makes this a member playlist; without a flag it does not count as
        // synced.
        QTest::addRow("a united source") << playlist << sq("{'source': 'orvia_home', 'id': 5}")
                                         << false << true << false << true;
        // These three rows belong together. A numeric id leads to the cloud when nothing else is
        // known, and either a QOBUZ type or a client key is enough to prevent that.
        QTest::addRow("Qobuz-tagged with a numeric id")
            << playlist << sq("{'type': 'QOBUZ', 'id': 12}") << false << false << false << false;
        QTest::addRow("untagged with a numeric id")
            << playlist << sq("{'id': 12}") << false << false << false << true;
        QTest::addRow("untagged with a client key")
            << playlist << sq("{'id': 12, 'clientKey': 'k'}") << false << false << false << false;
        QTest::addRow("the video service's type")
            << playlist << sq("{'type': 'youtube'}") << false << false << false << true;
        // The kind is decisive: on an album even a true flag counts for nothing in the four
        // answers.
        QTest::addRow("not a playlist") << int(ContentItemKind::album) << sq("{'isOrvia': true}")
                                        << false << false << false << false;
    }
    void whoseTracksComeFromTheCloud()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, raw);
        QFETCH(bool, synced);
        QFETCH(bool, member);
        QFETCH(bool, imported);
        QFETCH(bool, cloudTracks);
        const ContentItem item = cardOf(ContentItemKind(kind), u"p"_s, raw);
        QCOMPARE(orviaSyncPlaylistItem(item), synced);
        QCOMPARE(isOrviaMemberPlaylist(item), member);
        QCOMPARE(isServiceImportedPlaylist(item), imported);
        QCOMPARE(useOrviaMemberPlaylistTracks(item), cloudTracks);
    }

    void howTracksAreAskedFor_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("nativeId");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("mediaTypes");

        // With an empty raw the card's own id p is used, along with the defaults DESC and UNITED.
        QTest::addRow("nothing") << sq("{}") << u"p"_s << u"DESC"_s << u"UNITED"_s;
        // The client key wins over the uuid and is trimmed, ' 44 ' to "44", and the type is put in
        // capitals.
        QTest::addRow("client key, ascending, a service type") << sq(
            "{'clientKey': ' 44 ', 'uuid': 'u', '_trackSortAscending': true, 'type': 'qobuz'}")
                                                               << u"44"_s << u"ASC"_s << u"QOBUZ"_s;
        // Ascending order takes a real true; the text 'true' leaves the default DESC. With no type
        // given, the source names the media.
        QTest::addRow("uuid, a text flag is not ascending, the source")
            << sq("{'uuid': ' u-1 ', '_trackSortAscending': 'true', 'source': 'Tidal'}") << u"u-1"_s
            << u"DESC"_s << u"TIDAL"_s;
        QTest::addRow("the cloud's own tags are united")
            << sq("{'type': 'ORVIA_HOME'}") << u"p"_s << u"DESC"_s << u"UNITED"_s;
    }
    void howTracksAreAskedFor()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, nativeId);
        QFETCH(QString, sort);
        QFETCH(QString, mediaTypes);
        const ContentItem item = cardOf(ContentItemKind::playlist, u"p"_s, raw);
        QCOMPARE(nativePlaylistRequestId(item), nativeId);
        QCOMPARE(orviaPlaylistTrackSortType(item), sort);
        QCOMPARE(orviaPlaylistTracksMediaTypes(item), mediaTypes);
    }

    void theHeaderKeepsTheCloudFlagAndOwner_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QByteArray>("fetched");
        QTest::addColumn<QByteArray>("header");

        // The fetched record brings the new title and adds the track count, but the flag and the
        // owner stay as the card had them: true and 3, not false and 9.
        QTest::addRow("fetched keys win but the flag and owner")
            << sq("{'title': 'Old', 'isOrvia': true, 'ownerId': 3}")
            << sq("{'title': 'New', 'isOrvia': false, 'ownerId': 9, 'trackCount': 4}")
            << sq("{'title':'New','isOrvia':true,'ownerId':3,'trackCount':4}");
        // The nested flag and owner are copied to the top level, where they beat the fetched
        // false. The nested playlist itself stays in place.
        QTest::addRow("the nested playlist's flag and owner")
            << sq("{'playlist': {'isOrvia': true, 'ownerId': 7}}") << sq("{'isOrvia': false}")
            << sq("{'playlist':{'isOrvia':true,'ownerId':7},'isOrvia':true,'ownerId':7}");
        // A text is not a flag worth keeping, so the fetched false replaces it.
        QTest::addRow("a text flag does not survive")
            << sq("{'isOrvia': 'true'}") << sq("{'isOrvia': false}") << sq("{'isOrvia':false}");
    }
    void theHeaderKeepsTheCloudFlagAndOwner()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QByteArray, fetched);
        QFETCH(QByteArray, header);
        const Json built = orviaPlaylistHeaderRaw(
            parseJson(raw).value_or(Json()), parseJson(fetched).value_or(Json()));
        // Both sides pass through the same parser and printer, so the spacing in the rows has no
        // effect.
        QCOMPARE(toJsonText(built), toJsonText(parseJson(header).value_or(Json())));
    }

    void theDetailMemoryIsTakenOnce()
    {
        OrviaPlaylistDetailMemory memory;
        // The card's id is x while its raw holds 4242. The record is found under the raw id, and
        // as a number it has to match the text key.
        const ContentItem playlist = cardOf(ContentItemKind::playlist, u"x"_s, sq("{'id': 4242}"));
        // The key is trimmed, so this entry and the next share one place and the later one wins.
        // The blank key that follows must not leave a record for a card without an id.
        memory.rememberOrviaPlaylistDetail(u" 4242 "_s, recordOf("{'title': 'First'}"));
        memory.rememberOrviaPlaylistDetail(u"4242"_s, recordOf("{'title': 'Second'}"));
        memory.rememberOrviaPlaylistDetail(u"  "_s, recordOf("{'title': 'Nobody'}"));
        const std::optional<Json> taken = memory.takeOrviaPlaylistDetail(playlist);
        QVERIFY(taken);
        QCOMPARE(memberText(*taken, "title"), u"Second"_s);
        // Taking a record also removes it, so an old record cannot turn up again at the next
        // opening.
        QCOMPARE(memory.takeOrviaPlaylistDetail(playlist), std::optional<Json>());
        // A card with neither an id nor a raw id finds nothing, not even the record that was
        // offered under the blank key.
        QCOMPARE(memory.takeOrviaPlaylistDetail(cardOf(ContentItemKind::playlist, {}, "{}")),
            std::optional<Json>());
    }

    // A page is asked by number (offset / limit); the first page leaves the playlist record for
    // the detail header, a later page does not replace it.
    void pagesAskByNumberAndTheFirstLeavesTheRecord()
    {
        CloudRig r;
        QVERIFY(r.started);
        Json tracks = Json::array();
        // Track i has the id 9000 + i and the title T followed by i, so a title tells its place in
        // the list.
        for (int i = 1; i <= 260; ++i)
            tracks.push_back(Json{{"id", 9000 + i}, {"title", "T" + std::to_string(i)}});
        r.cloud.playlists().push_back(Json{
            {"id", 31}, {"title", "Long"}, {"trackCount", 260}, {"tracks", std::move(tracks)}});
        OrviaPlaylistDioService *playlists = &r.service<OrviaPlaylistDioService>();
        OrviaPlaylistDetailMemory memory;
        const ContentItem playlist
            = cardOf(ContentItemKind::playlist, u"31"_s, sq("{'id': 31, 'isOrvia': true}"));
        // Asks for one page of 100. No cloud copy flag is given, and the same memory is passed
        // each time, so a later page would have the chance to overwrite the record.
        const auto page = [&](int offset) {
            return run(cloud_source_reads::playlistTracksPage(playlists,
                {.playlist = playlist,
                    .limit = 100,
                    .offset = offset,
                    .mediaTypes = u"QOBUZ"_s,
                    .source = u"QOBUZ"_s,
                    .sortType = u"ASC"_s,
                    .token = r.token(),
                    .detail = &memory}));
        };

        const auto first = page(0);
        QVERIFY(first);
        QCOMPARE(first->items.size(), 100);
        QCOMPARE(first->total, std::optional(260));
        // The title changes between the two reads. Had the later page stored its record too, the
        // memory would give "Renamed" at the end.
        r.cloud.playlists()[0]["title"] = "Renamed";
        // Offset 250 divided by 100 gives page 2, which starts at track 201 and not at 251. It
        // holds tracks 201 to 260, hence 60 items with T201 first.
        const auto third = page(250);
        QVERIFY(third);
        QCOMPARE(third->items.size(), 60);
        QCOMPARE(third->items.first().title, u"T201"_s);

        const QList<TestHttpRequest> asked = r.cloud.requestsTo(u"/v1/member/playlist/31"_s);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0).query.queryItemValue(u"page"_s), u"0"_s);
        QCOMPARE(asked.at(1).query.queryItemValue(u"page"_s), u"2"_s);
        QCOMPARE(asked.at(1).query.queryItemValue(u"sortType"_s), u"ASC"_s);
        // The card's own flag is true, yet false is sent: the query follows the flag of the
        // request, and none was given there.
        QCOMPARE(asked.at(1).query.queryItemValue(u"isOrvia"_s), u"false"_s);
        const std::optional<Json> record = memory.takeOrviaPlaylistDetail(playlist);
        QVERIFY(record);
        QCOMPARE(memberText(*record, "title"), u"Long"_s);
    }

    void theCloudCopyFlagIsSentAsAsked_data()
    {
        QTest::addColumn<QString>("mediaTypes");
        QTest::addColumn<int>("isOrvia"); // -1: not given
        QTest::addColumn<QString>("sent"); // the "isOrvia" sent, empty: none

        QTest::addRow("with media types, none given") << u"TIDAL"_s << -1 << u"false"_s;
        QTest::addRow("with media types, true") << u"UNITED"_s << 1 << u"true"_s;
        // Without media types a given true is dropped as well, so a caller cannot send the flag on
        // its own.
        QTest::addRow("the query without media types sends neither") << QString() << 1 << QString();
    }
    void theCloudCopyFlagIsSentAsAsked()
    {
        QFETCH(QString, mediaTypes);
        QFETCH(int, isOrvia);
        QFETCH(QString, sent);
        CloudRig r;
        QVERIFY(r.started);
        r.cloud.playlists().push_back(Json{{"id", 32}, {"title", "Short"},
            {"tracks", Json::array({Json{{"id", 1}, {"title", "One"}}})}});
        // Turns the column into three states: -1 leaves the flag unset, 1 makes it true and 0
        // would make it false.
        std::optional<bool> flag;
        if (isOrvia >= 0)
            flag = isOrvia == 1;
        const auto page
            = run(cloud_source_reads::playlistTracksPage(&r.service<OrviaPlaylistDioService>(),
                {.playlist = cardOf(ContentItemKind::playlist, u"32"_s, sq("{'id': 32}")),
                    .limit = 50,
                    .offset = 0,
                    .mediaTypes = mediaTypes,
                    .source = u"TIDAL"_s,
                    .token = r.token(),
                    .isOrvia = flag}));
        QVERIFY(page);
        QCOMPARE(page->items.size(), 1);
        const QList<TestHttpRequest> asked = r.cloud.requestsTo(u"/v1/member/playlist/32"_s);
        QCOMPARE(asked.size(), 1);
        // A missing query item reads as an empty text, so one comparison covers both a sent value
        // and none.
        QCOMPARE(asked.first().query.queryItemValue(u"isOrvia"_s), sent);
        QCOMPARE(asked.first().query.queryItemValue(u"mediaTypes"_s), mediaTypes);
    }

    // The demo member's playlists open with the tracks they count, as the video service's
    // "My" tab asks for them.
    void theDemoPlaylistsOpenWithTheirTracks()
    {
        const std::optional<Json> demo = demoData("demo_cloud.json"_L1);
        QVERIFY(demo && demo->contains("playlists"));
        CloudRig r;
        QVERIFY(r.started);
        for (const Json &playlist : demo->at("playlists"))
            r.cloud.playlists().push_back(playlist);
        // With no playlists the loop below would pass without having checked anything.
        QVERIFY(!r.cloud.playlists().empty());
        for (const Json &playlist : demo->at("playlists")) {
            const qint64 id = playlist.value("id", qint64(0));
            const QString key = QString::number(id);
            // The limit of 500 is meant to bring a whole playlist in one page, as the items of
            // this single page are compared with the playlist's full count.
            const auto page
                = run(cloud_source_reads::playlistTracksPage(&r.service<OrviaPlaylistDioService>(),
                    {.playlist = cardOf(ContentItemKind::playlist, key,
                         (u"{\"id\": "_s + key + u", \"isOrvia\": true}"_s).toUtf8()),
                        .limit = 500,
                        .offset = 0,
                        .mediaTypes = u"YOUTUBE"_s,
                        .source = u"ORVIA_TUBE"_s,
                        .token = r.token(),
                        .isOrvia = true}));
            QVERIFY2(page, qPrintable(key));
            // A demo playlist without a trackCount gives -1, which no list size can equal, so it
            // fails here.
            QCOMPARE(page->items.size(), playlist.value("trackCount", -1));
        }
    }

    void aFeedEntryOfVideosReadsThemAsVideos()
    {
        CloudRig r;
        QVERIFY(r.started);
        // The fake keeps feed tracks under the entry's id written as text. The second element is
        // no record and must be passed over, which is why both the size and the total are 1.
        r.cloud.feedTracks()["61"]
            = recordOf("[{'videoId': 'vidAAAAAAA1', 'title': 'Live', 'id': 1}, 'not a record']");
        // The card is a track, but its mediaType youtube decides how the entries are read: they
        // come back as videos.
        const ContentItem entry
            = cardOf(ContentItemKind::track, u"61"_s, sq("{'id': 61, 'mediaType': 'youtube'}"));
        const auto page = run(cloud_source_reads::feedEntryTracks(
            &r.service<OrviaPlaylistDioService>(), entry, r.token()));
        QVERIFY(page);
        QCOMPARE(page->items.size(), 1);
        QCOMPARE(page->items.first().kind, ContentItemKind::video);
        QCOMPARE(page->total, std::optional(1));
    }

    void aMemberAlbumWithoutACountCountsItsTracks()
    {
        CloudRig r;
        QVERIFY(r.started);
        // The album carries no track count on purpose, so the total has to come from the tracks
        // themselves.
        r.cloud.memberAlbums()["40"] = Json{{"id", 40},
            {"tracks",
                Json::array({Json{{"id", 1}, {"title", "A"}}, Json{{"id", 2}, {"title", "B"}},
                    Json{{"id", 3}, {"title", "C"}}})}};
        // The request below goes to album 40, so the id in raw is used and not the card's own id
        // a.
        const ContentItem album = cardOf(ContentItemKind::album, u"a"_s, sq("{'id': 40}"));
        // Starting at 2 with two to a page gives page 1. Of the tracks A, B and C that page holds
        // C alone.
        const auto page = run(cloud_source_reads::memberAlbumTracksPage(
            &r.service<OrviaPlaylistDioService>(), album, 2, r.token(), u"MUSIC"_s, 2));
        QVERIFY(page);
        QCOMPARE(page->items.size(), 1);
        QCOMPARE(page->items.first().title, u"C"_s);
        // The total counts the tracks this page brought, 1, and not the three the album has.
        QCOMPARE(page->total, std::optional(1));
        const QList<TestHttpRequest> asked = r.cloud.requestsTo(u"/v1/member/album/40"_s);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().query.queryItemValue(u"page"_s), u"1"_s);
    }
};

ORVIA_TEST(CloudPlaylistRulesTest)

} // namespace orvia::test
#include "cloud_playlist_rules_test.moc"
