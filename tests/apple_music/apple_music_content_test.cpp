/*
 * Checks how the Apple Music source tells ids apart, turns items into the streamer's queue
 * records, plays them and reads lists page by page. The id and record checks call the functions
 * directly, while the others go through a rig that holds a test server, the app's stored login,
 * the streamer's own login and its connection. Such a test brings these into the state it needs,
 * runs one or more calls and compares the result with the requests and queue bodies the rig
 * recorded. The order of calls matters for track lists, since a later page is reached through the
 * link an earlier one left behind.
 */
#include "apple_music_rig.h"
#include "demo_data.h"
#include "test_registry.h"

#include "core/lenient_json.h"
#include "sources/apple_music/apple_music_catalog_ids.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace apple_music_rig;

namespace {
namespace ORVIA_UNIT {

// The same id stands in the raw records of libraryArtistsResolve_data. The test builds its
// answered paths from this constant, so changing one without the other would leave the requests
// without their answers.
const QString LibraryArtist = u"r.AbCdEf"_s;

QStringList idsOf(const QList<ContentItem> &items)
{
    QStringList ids;
    for (const ContentItem &item : items)
        ids.append(item.id);
    return ids;
}

// Reads the ids of a queue body in the order they are sent. A body without `tracks` gives an empty
// list, so the comparison fails with a readable difference.
QStringList trackIdsOf(const Json &body)
{
    QStringList ids;
    for (const Json &track : body.value("tracks", Json::array()))
        ids.append(memberText(track, "id"));
    return ids;
}

// Handed straight to the resolver, so that test needs no sign-in. The "kr" here is also why its
// search answer is set under /v1/catalog/kr.
AppleMusicAuthContext context()
{
    return {.developerToken = DeveloperToken, .storefront = u"kr"_s, .userToken = UserToken};
}

// `count` songs "<prefix>1"… as a view batch answers them.
Json songs(const QString &prefix, int count, int from = 1)
{
    // `from` moves the numbering: songs("t", 2, 4) gives t4 and t5, which lets a second page
    // differ from the first. The songs carry play parameters because a song without them is left
    // out of the queue.
    Json data = Json::array();
    for (int i = from; i < from + count; ++i) {
        data.push_back(Json{{"id", toStd(prefix + QString::number(i))}, {"type", "songs"},
            {"attributes", {{"name", "S"}, {"playParams", {{"id", "x"}}}}}});
    }
    return data;
}

} // namespace ORVIA_UNIT
} // namespace

class AppleMusicContentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The id spaces.

    void idTests_data()
    {
        // The prefix decides, after trimming and without regard to case: "p." is a library
        // playlist, while "l." and "i." are other library items. "pl." is a catalogue playlist and
        // must not be taken for "p."; both count as Apple playlists.
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("library");
        QTest::addColumn<bool>("libraryPlaylist");
        QTest::addColumn<bool>("applePlaylist");
        QTest::addRow("catalogue playlist") << u"pl.abc"_s << false << false << true;
        QTest::addRow("library playlist") << u"p.abc"_s << true << true << true;
        QTest::addRow("library playlist, spaces and case") << u"  P.Abc "_s << true << true << true;
        QTest::addRow("catalogue playlist in capitals") << u" PL.abc"_s << false << false << true;
        QTest::addRow("library album") << u"l.xyz"_s << true << false << false;
        QTest::addRow("library song") << u"I.123"_s << true << false << false;
        QTest::addRow("catalogue song") << u"1440818839"_s << false << false << false;
    }

    void idTests()
    {
        QFETCH(QString, id);
        QFETCH(bool, library);
        QFETCH(bool, libraryPlaylist);
        QFETCH(bool, applePlaylist);
        QCOMPARE(apple_music_ids::isLibraryResourceId(id), library);
        QCOMPARE(apple_music_ids::isLibraryPlaylistId(id), libraryPlaylist);
        QCOMPARE(apple_music_ids::looksLikeApplePlaylistId(id), applePlaylist);
    }

    // An empty `catalogId` means that no catalogue id can be had from the record. The id may come
    // from the play parameters, the catalogue relation or the item's own id, as long as it is not
    // a library one.
    void catalogueIdsOfLibraryItems_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("catalogId");
        QTest::addRow("library song naming its catalogue song")
            << u"{'id':'i.1','type':'library-songs','attributes':{'playParams':{'id':'i.1',"
               "'isLibrary':true,'catalogId':'555'}}}"_s
            << u"555"_s;
        // The play parameters do hold an id here, but it is the library's own "i.1", which must
        // not be passed off as a catalogue id.
        QTest::addRow("library song without a catalogue song")
            << u"{'id':'i.1','type':'library-songs','attributes':{'playParams':{'id':'i.1',"
               "'isLibrary':true}}}"_s
            << QString();
        QTest::addRow("catalogue album") << u"{'id':'1440','type':'albums'}"_s << u"1440"_s;
        QTest::addRow("library album with a catalogue relation")
            << u"{'id':'l.9','type':'library-albums','relationships':{'catalog':{'data':"
               "[{'id':'777'}]}}}"_s
            << u"777"_s;
        QTest::addRow("library album alone")
            << u"{'id':'l.9','type':'library-albums'}"_s << QString();
        QTest::addRow("play id of a catalogue playlist")
            << u"{'id':'p.1','type':'library-playlists','attributes':{'playParams':"
               "{'id':'pl.cat','isLibrary':false}}}"_s
            << u"pl.cat"_s;
        // "abc" has no library prefix, so the id alone would pass for a catalogue one. The library
        // type rules it out.
        QTest::addRow("a library type with a plain id")
            << u"{'id':'abc','type':'library-artists'}"_s << QString();
    }

    void catalogueIdsOfLibraryItems()
    {
        QFETCH(QString, resource);
        QFETCH(QString, catalogId);
        const Json raw = jq(resource);
        // Songs, playlists and artists go in as albums too, so the expected ids have to come from
        // the raw record and the id, not from the kind.
        const ContentItem item{
            .kind = ContentItemKind::album, .id = memberText(raw, "id"), .raw = raw};
        QCOMPARE(apple_music_ids::catalogIdForLibraryAdd(item), catalogId);
    }

    // An Apple id beside the item's own wins: "pl.cat" over "p.lib", and `applemusic_id` over the
    // cloud's number 123. It is trimmed but keeps its case, "P.Mine". A client key that does not
    // look like an Apple playlist, "abc", gives an empty string.
    void applePlaylistIds()
    {
        QCOMPARE(apple_music_ids::applePlaylistId(
                     itemOf("{'id':'p.lib','type':'library-playlists','clientKey':'pl.cat'}")),
            u"pl.cat"_s);
        ContentItem cloud{.kind = ContentItemKind::playlist,
            .id = u"123"_s,
            .raw = js("{'applemusic_id':' P.Mine ','id':123}")};
        QCOMPARE(apple_music_ids::applePlaylistId(cloud), u"P.Mine"_s);
        cloud.raw = js("{'id':123,'clientKey':'abc'}");
        QCOMPARE(apple_music_ids::applePlaylistId(cloud), QString());
    }

    // Either sign is enough by itself: the "r." prefix under the plain type, or the library type
    // with a numeric id.
    void libraryArtistsAreTold()
    {
        QVERIFY(!apple_music_ids::isLibraryArtistItem(itemOf("{'id':'178834','type':'artists'}")));
        QVERIFY(apple_music_ids::isLibraryArtistItem(itemOf("{'id':'r.x','type':'artists'}")));
        QVERIFY(apple_music_ids::isLibraryArtistItem(
            itemOf("{'id':'178834','type':'library-artists'}")));
    }

    // Each strategy of the library artist's catalogue id, the ones before it finding nothing.
    void libraryArtistsResolve_data()
    {
        // An empty column means that the step finds nothing. `requests` shows how far the search
        // for the id went: none for the item's own parameters, one when the catalogue relation
        // answers, two when the library artist does, and four for the rows that get as far as the
        // name search.
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("catalogRelation");
        QTest::addColumn<QString>("libraryArtist");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("requests");
        const QString self = u"{'id':'r.AbCdEf','type':'library-artists','attributes':"
                             "{'name':'Nina Blue'}}"_s;
        const QString found = u"{'results':{'artists':{'data':[{'id':'pl.x','attributes':"
                              "{'name':'nina blue'}},{'id':'4242','attributes':"
                              "{'name':' Nina Blue '}}]}}}"_s;
        QTest::addRow("its own play parameters")
            << u"{'id':'r.AbCdEf','type':'library-artists','attributes':{'name':'N',"
               "'playParams':{'catalogId':'99'}}}"_s
            << QString() << QString() << QString() << u"99"_s << 0;
        QTest::addRow("the catalogue relation")
            << self << u"{'data':[{'id':'321','type':'artists'}]}"_s << QString() << QString()
            << u"321"_s << 1;
        // The included records are looked through in order, and the artist "x" is passed over
        // because its id is not a number; 654 is taken.
        QTest::addRow("the library artist's included catalogue artist")
            << self << QString()
            << u"{'data':[{'id':'r.AbCdEf'}],'included':[{'type':'artists','id':'x'},"
               "{'type':'artists','id':'654'}]}"_s
            << QString() << u"654"_s << 2;
        // The second hit is named " Nina Blue " with spaces around it, so names have to be trimmed
        // before they are compared.
        QTest::addRow("the exact name, a non-numeric hit passed over")
            << self << QString() << QString() << found << u"4242"_s << 4;
        QTest::addRow("a partial name does not match")
            << self << QString() << QString()
            << u"{'results':{'artists':{'data':[{'id':'1','attributes':{'name':'Nina Blue Band'}}]}}}"_s
            << QString() << 4;
    }

    void libraryArtistsResolve()
    {
        QFETCH(QString, raw);
        QFETCH(QString, catalogRelation);
        QFETCH(QString, libraryArtist);
        QFETCH(QString, search);
        QFETCH(QString, expected);
        QFETCH(int, requests);
        AppleRig r;
        QVERIFY(r.started);
        const auto body = [](const QString &text) { return jq(text); };
        const QString artist = u"/v1/me/library/artists/"_s + ORVIA_UNIT::LibraryArtist;
        // Without a relation the server answers 404 explicitly, and the resolver has to go on to
        // its next step instead of failing on it.
        r.apple.answerJson("GET", artist + u"/catalog"_s, catalogRelation.isEmpty() ? 404 : 200,
            body(catalogRelation.isEmpty() ? u"{}"_s : catalogRelation));
        if (!libraryArtist.isEmpty())
            r.apple.answerJson("GET", artist, 200, body(libraryArtist));
        if (!search.isEmpty())
            r.apple.answerJson("GET", u"/v1/catalog/kr/search"_s, 200, body(search));
        // The temporary byte array lives until the end of this statement, so the pointer holds for
        // the length of the call.
        const ContentItem item = itemOf(QString(raw).toUtf8().constData());
        const auto id = run(r.source.resolveLibraryArtistCatalogId(item, ORVIA_UNIT::context()));
        // Finding no artist is a success with an empty id, not an error: the last row expects an
        // optional that holds an empty string.
        QCOMPARE(id.value, std::optional(expected));
        QCOMPARE(int(r.apple.requests().size()), requests);
    }

    // The streamer's queue records.

    void deviceTracks_data()
    {
        // An empty `sent` means that the item is left out. The other rows give the full record, so
        // a member too many fails as well as one missing.
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("sent");
        // The catalogue id 555 replaces the library id in both places, the type becomes "songs"
        // and isLibrary turns false. `source` is removed from the record.
        QTest::addRow("library song under its catalogue id")
            << u"{'id':'i.1','type':'library-songs','source':'APPLE_MUSIC','attributes':"
               "{'playParams':{'id':'i.1','isLibrary':true,'catalogId':'555'},"
               "'durationInMillis':1000}}"_s
            << u"{'id':'555','type':'songs','attributes':{'playParams':{'id':'555',"
               "'isLibrary':false,'catalogId':'555'},'durationInMillis':1000}}"_s;
        QTest::addRow("a raw duration becomes the length in milliseconds")
            << u"{'id':'1','type':'songs','duration':215000,'attributes':{'playParams':{}}}"_s
            << u"{'id':'1','type':'songs','attributes':{'playParams':{},"
               "'durationInMillis':215000}}"_s;
        // The raw duration of 5 does not overwrite the 7, but it is still removed from the top
        // level.
        QTest::addRow("a length already there is kept")
            << u"{'id':'1','type':'songs','duration':5,'attributes':{'playParams':{},"
               "'durationInMillis':7}}"_s
            << u"{'id':'1','type':'songs','attributes':{'playParams':{},'durationInMillis':7}}"_s;
        // The inner song is sent by itself: neither the wrapper's id 9 nor its source appears.
        QTest::addRow("a cloud entry wraps the song")
            << u"{'id':'9','source':'APPLE_MUSIC','data':{'id':'2','type':'songs',"
               "'attributes':{'playParams':{}}}}"_s
            << u"{'id':'2','type':'songs','attributes':{'playParams':{}}}"_s;
        QTest::addRow("a music video is left out")
            << u"{'id':'3','type':'music-videos','attributes':{'playParams':{}}}"_s << QString();
        // What counts is whether the member is there: the empty play parameters in the rows above
        // are enough for a song to be sent.
        QTest::addRow("a song without play parameters is left out")
            << u"{'id':'4','type':'songs','attributes':{}}"_s << QString();
    }

    void deviceTracks()
    {
        QFETCH(QString, raw);
        QFETCH(QString, sent);
        const Json record = jq(raw);
        // The item's id "x" appears in no expected record, so the ids sent must come from the raw
        // record.
        const ContentItem item{.kind = ContentItemKind::track, .id = u"x"_s, .raw = record};
        const QList<Json> tracks = AppleMusicSource::deviceTracksFromSongItems({item});
        if (sent.isEmpty()) {
            QVERIFY(tracks.isEmpty());
            return;
        }
        QCOMPARE(tracks.size(), 1);
        QCOMPARE(toJsonText(tracks.front()), toJsonText(jq(sent)));
    }

    // Playing.

    void playingReadsTheStreamersLoginBeforeEverySend()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        const ContentItem song = itemOf("{'id':'1','type':'songs','attributes':{'name':'A',"
                                        "'playParams':{'id':'1'}}}");
        // Two plays in a row must read the streamer's login twice. A login remembered from the
        // first play would leave the count at 1 and miss a sign-out in between.
        QVERIFY(!run(r.source.play(song, QueuePlayMode::replace)).failed());
        QVERIFY(!run(r.source.play(song, QueuePlayMode::nextAdd, true)).failed());
        QCOMPARE(r.sessionReads(), 2);
        QCOMPARE(r.queueSends(), 2);
        const Json body = r.lastQueueBody();
        // The body is that of the second play, nextAdd with shuffle on. The fallbacks differ from
        // the expected values, so a missing member fails instead of passing for a 0.
        QCOMPARE(body.value("playType", 0), 16);
        QCOMPARE(body.value("shuffle", -1), 1);
        QCOMPARE(body.value("currentPosition", -1), 0);
        QCOMPARE(body.value("orviaToken", ""), "tok-1");
        QCOMPARE(ORVIA_UNIT::trackIdsOf(body), QStringList{u"1"_s});
        QVERIFY(!body["tracks"][0].contains("source"));
    }

    // `setup` picks the one thing that the test takes away; the numbers must match its conditions.
    void playingNamesWhatIsMissing_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<QString>("key");
        QTest::addRow("no streamer") << 0 << u"no_connected_device"_s;
        QTest::addRow("no login in the app") << 1 << u"apple_music_login_required"_s;
        QTest::addRow("no storefront in the app") << 2 << u"apple_music_storefront_missing"_s;
        QTest::addRow("the streamer signed out") << 3 << u"apple_music_login_required"_s;
        QTest::addRow("nothing playable") << 4 << u"no_playable_tracks"_s;
    }

    void playingNamesWhatIsMissing()
    {
        QFETCH(int, setup);
        QFETCH(QString, key);
        AppleRig r;
        QVERIFY(r.started);
        // Starts from a state in which playing works, so the error can only come from the one
        // thing changed below.
        r.signedIn();
        ContentItem song = itemOf("{'id':'1','type':'songs','attributes':{'playParams':{}}}");
        if (setup == 0)
            r.connection = DeviceConnection{};
        if (setup == 1)
            (void)r.store().clear();
        // Saves the user again with a token but no storefront, which is told apart from having no
        // login.
        if (setup == 2)
            (void)r.store().save(AppleMusicUser{.userToken = UserToken});
        // The app stays signed in here and only the streamer's own session is emptied. The key is
        // the same as for a missing login in the app.
        if (setup == 3)
            r.streamerSession() = Json();
        if (setup == 4)
            song = itemOf("{'id':'2','type':'music-videos','attributes':{'playParams':{}}}");
        QCOMPARE(appErrorKey(run(r.source.play(song, QueuePlayMode::replace)).error), key);
        // Whatever is missing must be found before the queue is sent, so the streamer keeps
        // playing what it had.
        QCOMPARE(r.queueSends(), 0);
    }

    // Unlike play(), playAll() does not ask for a login: the same kind of song is sent with nobody
    // signed in. An empty list succeeds without a send, and a missing streamer is still an error.
    void playAllGoesOnWithoutALogin()
    {
        AppleRig r;
        QVERIFY(r.started);
        const ContentItem song = itemOf("{'id':'1','type':'songs','attributes':{'playParams':{}}}");
        QVERIFY(!run(r.source.playAll({}, false)).failed());
        QCOMPARE(r.queueSends(), 0);
        QVERIFY(!run(r.source.playAll({song}, false)).failed());
        QCOMPARE(r.queueSends(), 1);
        QCOMPARE(r.lastQueueBody().value("playType", 0), 15);
        QCOMPARE(r.lastQueueBody().value("shuffle", -1), 0);
        r.connection = DeviceConnection{};
        QCOMPARE(appErrorKey(run(r.source.playAll({song}, true)).error), u"no_connected_device"_s);
    }

    void playFromOutsideTheListDoesNothing()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        const QList<ContentItem> list{
            itemOf("{'id':'1','type':'songs','attributes':{'playParams':{}}}"),
            itemOf("{'id':'2','type':'songs','attributes':{'playParams':{}}}")};
        // The valid indexes are 0 and 1, so 2 is just past the end and -1 just before the start.
        // Both succeed and send nothing, leaving the count at 0 for the check below.
        QVERIFY(!run(r.source.playFrom(list, 2, QueueFromMode::play, std::nullopt)).failed());
        QVERIFY(!run(r.source.playFrom(list, -1, QueueFromMode::play, std::nullopt)).failed());
        QCOMPARE(r.queueSends(), 0);
        // Starting at index 1 sends "2" without the song before it. The mode shows in the play
        // type: 19 here, against 15 for playAll() and 16 for nextAdd.
        QVERIFY(!run(r.source.playFrom(list, 1, QueueFromMode::end, std::nullopt)).failed());
        QCOMPARE(r.lastQueueBody().value("playType", 0), 19);
        QCOMPARE(ORVIA_UNIT::trackIdsOf(r.lastQueueBody()), QStringList{u"2"_s});
    }

    // The tracks are sent under their catalogue ids 5001 to 5003 and marked as not from the
    // library, though the playlist is a library one. The body describes the playlist and, unlike
    // that of a single song, has no currentPosition.
    void aLibraryPlaylistPlaysUnderCatalogueIdsWithItsEnvelope()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        r.apple.addLibraryPlaylist(u"p.mine"_s, 3);
        const ContentItem playlist
            = itemOf("{'id':'p.mine','type':'library-playlists','attributes':{'name':'Mine'}}");
        QList<int> progress;
        QVERIFY(!run(
            r.source.playWithProgress(
                playlist, QueuePlayMode::replace, [&progress](int collected, std::optional<int>) {
                    progress.append(collected);
                })).failed());
        const Json body = r.lastQueueBody();
        QCOMPARE(ORVIA_UNIT::trackIdsOf(body), (QStringList{u"5001"_s, u"5002"_s, u"5003"_s}));
        QCOMPARE(body["tracks"][0]["attributes"]["playParams"].value("isLibrary", true), false);
        QVERIFY(body.contains("playlist"));
        QVERIFY(!body.contains("currentPosition"));
        // The three tracks fit one page, so progress is reported once, with the number collected
        // so far.
        QCOMPARE(progress, QList<int>{3});
    }

    // The demo's Apple Music and cloud: every album of the classical releases opens with its
    // tracks.
    void theDemoDataOpensItsClassicalReleases()
    {
        const std::optional<Json> services = demoData("demo_services.json"_L1);
        const std::optional<Json> cloud = demoData("demo_cloud.json"_L1);
        QVERIFY(
            services && services->contains("appleMusic") && cloud && cloud->contains("classic"));
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        const Json apple = services->at("appleMusic");
        // Both the fixed answers and the catalogue have to be in place before the first album is
        // opened.
        r.apple.host().answerAll(apple.value("answers", Json::array()));
        r.apple.addCatalogue(apple.value("catalogue", Json::object()));
        QStringList opened;
        for (const ContentModule &row : AppleMusicDto::classicModules(
                 cloud->at("classic").value("categories", Json::object()))) {
            for (const ContentItem &item : row.items) {
                QCOMPARE(item.kind, ContentItemKind::album);
                const auto tracks = run(r.source.detailItemsPage(item));
                QVERIFY2(tracks.value, qPrintable(appErrorKey(tracks.error)));
                QVERIFY2(!tracks.value->items.isEmpty(), qPrintable(item.id));
                // The total equals the items on the page, so the album fits its first page and no
                // track is cut off.
                QCOMPARE(tracks.value->total, std::optional(int(tracks.value->items.size())));
                opened.append(item.id);
            }
        }
        // Sorted because the order of the rows is not what is checked. The comparison still
        // catches an album that is missing or listed twice.
        opened.sort();
        QCOMPARE(opened, (QStringList{u"am3"_s, u"am4"_s}));
    }

    // The first page brings all 12 tracks and names 12 as the total, so no second request is made
    // just to find an empty page.
    void anAlbumStopsOnceItsTotalIsReached()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        r.apple.addAlbum(u"1200"_s, 12);
        QVERIFY(!run(r.source.play(itemOf("{'id':'1200','type':'albums'}"), QueuePlayMode::replace))
                     .failed());
        QCOMPARE(ORVIA_UNIT::trackIdsOf(r.lastQueueBody()).size(), 12);
        QCOMPARE(r.appleRequestsTo(u"/v1/catalog/kr/albums/1200/tracks"_s), 1);
    }

    // With 100 tracks a page, 100 pages make 10,000, and the last 50 of the 10,050 are not
    // collected. Reaching the bound is not an error: what was gathered is played. Without it, a
    // list that keeps naming a next page would not end.
    void collectingStopsAfterAHundredPages()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        r.apple.addLibraryPlaylist(u"p.long"_s, 10'050);
        QVERIFY(!run(r.source.play(itemOf("{'id':'p.long','type':'library-playlists'}"),
                         QueuePlayMode::replace))
                     .failed());
        QCOMPARE(ORVIA_UNIT::trackIdsOf(r.lastQueueBody()).size(), 10'000);
        QCOMPARE(r.appleRequestsTo(u"/v1/me/library/playlists/p.long/tracks"_s), 100);
    }

    void anArtistPlaysItsTopSongs()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        const QString view = u"/v1/catalog/kr/artists/77/view/top-songs"_s;
        // The songs come from this view, and play() succeeds although the test sets no answer for
        // artist 77 itself. The counts go by the exact path, so the view's request does not add to
        // the artist's.
        r.apple.answerJson("GET", view, 200, Json{{"data", ORVIA_UNIT::songs(u"t"_s, 5)}});
        QVERIFY(!run(r.source.play(itemOf("{'id':'77','type':'artists'}"), QueuePlayMode::replace))
                     .failed());
        QCOMPARE(ORVIA_UNIT::trackIdsOf(r.lastQueueBody()).size(), 5);
        QCOMPARE(r.appleRequestsTo(u"/v1/catalog/kr/artists/77"_s), 1);
        QCOMPARE(r.appleRequestsTo(view), 1);
    }

    // Track lists.

    void continuationsFollowTheNextLinks()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        // Five tracks at two a page give 5-1 and 5-2, then 5-3 and 5-4, then 5-5 alone.
        r.apple.addAlbum(u"5"_s, 5);
        const ContentItem album = itemOf("{'id':'5','type':'albums'}");
        const QString tracks = u"/v1/catalog/kr/albums/5/tracks"_s;
        // Page two before page one: nothing to follow, nothing sent.
        QCOMPARE(run(r.source.detailItemsPage(album, 2, 2)).value, std::optional(ContentPage{}));
        // An offset without a known link gives an empty page and no error; the service is not
        // asked by a guessed offset.
        QCOMPARE(r.appleRequestsTo(tracks), 0);
        const auto first = run(r.source.detailItemsPage(album, 2, 0));
        QCOMPARE(ORVIA_UNIT::idsOf(first.value->items), (QStringList{u"5-1"_s, u"5-2"_s}));
        QCOMPARE(first.value->total, std::optional(5));
        // The same page two, asked twice (two screens on one list), is the same page.
        for (int i = 0; i < 2; ++i) {
            const auto second = run(r.source.detailItemsPage(album, 2, 2));
            QCOMPARE(ORVIA_UNIT::idsOf(second.value->items), (QStringList{u"5-3"_s, u"5-4"_s}));
        }
        const auto last = run(r.source.detailItemsPage(album, 2, 4));
        QCOMPARE(ORVIA_UNIT::idsOf(last.value->items), QStringList{u"5-5"_s});
        // Counted only now, after the repeated page two, so the check at the end concerns the page
        // past the last one alone.
        const int sent = r.appleRequestsTo(tracks);
        // The last page named no next one: the page after it is empty without a request.
        QCOMPARE(run(r.source.detailItemsPage(album, 2, 5)).value, std::optional(ContentPage{}));
        QCOMPARE(r.appleRequestsTo(tracks), sent);
    }

    // The links kept for the pages after the first belong to the member who read them: after
    // a sign-out and another member's sign-in, page two of the same list is not the first
    // member's page two (nothing is followed or sent), and the new member's own first page
    // gives them links of their own.
    void continuationsGoWithTheMember()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        r.apple.addAlbum(u"5"_s, 5);
        const ContentItem album = itemOf("{'id':'5','type':'albums'}");
        const QString tracks = u"/v1/catalog/kr/albums/5/tracks"_s;
        // Reading page one leaves a link to page two behind, which the second member must not be
        // given.
        QCOMPARE(run(r.source.detailItemsPage(album, 2, 0)).value->items.size(), 2);

        const QString otherToken = u"user-token-of-another-member"_s;
        // The server has to know the new token before it is used. The change of member then goes
        // through the store alone, without a word to the source, which has to notice it by itself.
        r.apple.addMember(otherToken, u"kr"_s);
        (void)r.store().save(AppleMusicUser{
            .userToken = otherToken, .storefront = u"kr"_s, .displayName = u"Jun"_s});
        const int sent = r.appleRequestsTo(tracks);
        // The first member's link would have given 5-3 and 5-4 here.
        QCOMPARE(run(r.source.detailItemsPage(album, 2, 2)).value, std::optional(ContentPage{}));
        QCOMPARE(r.appleRequestsTo(tracks), sent);

        QCOMPARE(run(r.source.detailItemsPage(album, 2, 0)).value->items.size(), 2);
        const auto second = run(r.source.detailItemsPage(album, 2, 2));
        QCOMPARE(ORVIA_UNIT::idsOf(second.value->items), (QStringList{u"5-3"_s, u"5-4"_s}));
    }

    void nestedAndFlatAnswersGiveTheSamePage()
    {
        const Json flat = js("{'data':[{'id':'1','type':'songs'}],'next':'/v1/x?offset=1',"
                             "'meta':{'total':'9'}}");
        // Here the tracks hang under the album's relationships. The page has to take items and
        // link from there; otherwise album "a" itself would turn up as a track.
        const Json nested = js("{'data':[{'id':'a','type':'albums','relationships':{'tracks':"
                               "{'data':[{'id':'1','type':'songs'}],'next':'/v1/x?offset=1',"
                               "'meta':{'total':'9'}}}}]}");
        const auto flatPage = AppleMusicSource::parseTracksPage(flat);
        const auto nestedPage = AppleMusicSource::parseTracksPage(nested);
        QCOMPARE(flatPage.items, nestedPage.items);
        QCOMPARE(flatPage.next, nestedPage.next);
        // A nested total given as text counts, a flat one does not.
        QCOMPARE(nestedPage.total, std::optional(9));
        QCOMPARE(flatPage.total, std::nullopt);
    }

    void tracksTakeThePlaylistImage()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        r.apple.addLibraryPlaylist(u"p.art"_s, 1);
        // The artwork belongs to the playlist, and its template is filled with 100 by 100 for the
        // track's image.
        ContentItem playlist
            = itemOf("{'id':'p.art','type':'library-playlists','attributes':"
                     "{'artwork':{'url':'https://is1-ssl.mzstatic.com/a/{w}x{h}bb.jpg'}}}");
        const auto page = run(r.source.detailItemsPage(playlist));
        QCOMPARE(page.value->items.size(), 1);
        QCOMPARE(page.value->items.front().imageUrl,
            std::optional(u"https://is1-ssl.mzstatic.com/a/100x100bb.jpg"_s));
    }

    void feedEntriesHaveOnePage()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        // The entry stands for itself, so its total is 1 even at offset 100, and the service is
        // not asked.
        ContentItem entry{.kind = ContentItemKind::track,
            .id = u"9"_s,
            .raw = js("{'dataType':'EXTERNAL_TRACK','clientKey':'9'}")};
        QCOMPARE(run(r.source.detailItemsPage(entry, 100, 100)).value->total, std::optional(1));
        QCOMPARE(r.apple.requests().size(), 0);
    }

    void anArtistPageAnnouncesMoreWhileTheServiceHasMore()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        const QString view = u"/v1/catalog/kr/artists/77/view/top-songs"_s;
        r.apple.answerJson("GET", view, 200,
            Json{{"data", ORVIA_UNIT::songs(u"t"_s, 3)}, {"next", "/v1/more?offset=3"}});
        const auto page
            = run(r.source.detailItemsPage(itemOf("{'id':'77','type':'artists'}"), 3, 0));
        QCOMPARE(page.value->items.size(), 3);
        // A next link counts as one more item: 0 + 3 + 1 = 4, where the service gave no total of
        // its own.
        QCOMPARE(page.value->total, std::optional(4));
        // Replaces the answer for the same path. Without a next link the total is exact, 3 + 2 =
        // 5.
        r.apple.answerJson("GET", view, 200, Json{{"data", ORVIA_UNIT::songs(u"t"_s, 2, 4)}});
        const auto last
            = run(r.source.detailItemsPage(itemOf("{'id':'77','type':'artists'}"), 3, 3));
        QCOMPARE(last.value->total, std::optional(5));
    }

    // View-all lists.

    void viewAllPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("answeredPath");
        QTest::addColumn<Json>("answer");
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("total"); // -1: none
        // The songs come in two forms, with and without a next link, since the totals below depend
        // on whether one is there.
        const Json three{{"data", ORVIA_UNIT::songs(u"s"_s, 3)}};
        Json threeMore = three;
        threeMore["next"] = "/v1/n?offset=3";
        const Json embedded{{"data",
            Json::array(
                {Json{{"id", "77"}, {"type", "artists"}, {"views", {{"top-songs", three}}}}})}};
        // The view inside the artist's own answer saves a second request. It fills the limit of 3
        // and announces one more, 0 + 3 + 1 = 4, though it has no next link. The later page below
        // has none either and ends at 3 + 3 = 6.
        QTest::addRow("artist view, first page answered by the detail")
            << u"applemusicartist/77/top-songs"_s << 3 << 0 << u"/v1/catalog/kr/artists/77"_s
            << embedded << QStringList{u"/v1/catalog/kr/artists/77?views=top-songs"_s} << 3 << 4;
        QTest::addRow("artist view, a later page")
            << u"applemusicartist/77/top-songs"_s << 3 << 3
            << u"/v1/catalog/kr/artists/77/view/top-songs"_s << three
            << QStringList{u"/v1/catalog/kr/artists/77/view/top-songs?offset=3&limit=3"_s} << 3
            << 6;
        // A path with an empty part gives an empty page without a total, and no request is sent.
        // It is not an error.
        QTest::addRow("artist path ending in its first slash")
            << u"applemusicartist/77/"_s << 3 << 0 << QString() << Json() << QStringList() << 0
            << -1;
        QTest::addRow("artist path beginning with it")
            << u"applemusicartist//top-songs"_s << 3 << 0 << QString() << Json() << QStringList()
            << 0 << -1;
        // The answer holds three songs for a limit of two, and the page keeps two. The total of 13
        // lies past the 10 + 2 reached so far, so the list goes on.
        QTest::addRow("album view, later page")
            << u"applemusicalbum/5/other-versions"_s << 2 << 10
            << u"/v1/catalog/kr/albums/5/view/other-versions"_s << threeMore
            << QStringList{u"/v1/catalog/kr/albums/5/view/other-versions?offset=10&limit=2"_s} << 2
            << 13;
        // The answer holds three songs whatever was asked. The offset therefore moves on by what
        // came, 0, 3, 6, 9, and the limit is what is still missing, capped at ten: 12 becomes 10,
        // then 9, 6 and 3. The link still there at the end makes the total 12 + 1 = 13.
        QTest::addRow("curator in batches of ten")
            << u"applemusiccurator/c1"_s << 12 << 0
            << u"/v1/catalog/kr/apple-curators/c1/playlists"_s << threeMore
            << QStringList{u"/v1/catalog/kr/apple-curators/c1/playlists?offset=0&limit=10"_s,
                   u"/v1/catalog/kr/apple-curators/c1/playlists?offset=3&limit=9"_s,
                   u"/v1/catalog/kr/apple-curators/c1/playlists?offset=6&limit=6"_s,
                   u"/v1/catalog/kr/apple-curators/c1/playlists?offset=9&limit=3"_s}
            << 12 << 13;
        // A chart is asked once, even though three of 20 came with a next link. The link shows
        // only in the total, 0 + 3 + 1 = 4.
        QTest::addRow("song chart of a genre")
            << u"applemusicchart/songs/34"_s << 20 << 0 << u"/v1/catalog/kr/charts"_s
            << Json{{"results", {{"songs", Json::array({threeMore})}}}}
            << QStringList{u"/v1/catalog/kr/charts?types=songs&genre=34&limit=20&offset=0"_s} << 3
            << 4;
        // The "-" means no genre, and the parameter is left out of the request altogether. Without
        // a next link a chart gives no total, unlike an artist view.
        QTest::addRow("song chart without a genre")
            << u"applemusicchart/songs/-"_s << 20 << 0 << u"/v1/catalog/kr/charts"_s
            << Json{{"results", {{"songs", Json::array({three})}}}}
            << QStringList{u"/v1/catalog/kr/charts?types=songs&limit=20&offset=0"_s} << 3 << -1;
        // The genre part has to be there even when no genre is meant: without the "-" the path is
        // not taken for a chart, and nothing is sent.
        QTest::addRow("chart type without a genre part")
            << u"applemusicchart/songs"_s << 20 << 0 << QString() << Json() << QStringList() << 0
            << -1;
        QTest::addRow("an unknown path")
            << u"elsewhere/1"_s << 20 << 0 << QString() << Json() << QStringList() << 0 << -1;
    }

    void viewAllPaths()
    {
        QFETCH(QString, path);
        QFETCH(int, limit);
        QFETCH(int, offset);
        QFETCH(QString, answeredPath);
        QFETCH(Json, answer);
        QFETCH(QStringList, targets);
        QFETCH(int, count);
        QFETCH(int, total);
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        (void)run(r.session.ensureShazamToken());
        if (!answeredPath.isEmpty())
            r.apple.answerJson("GET", answeredPath, 200, answer);
        const auto page = run(r.source.viewAllPage(ContentViewAll{.path = path}, limit, offset));
        QVERIFY2(page.value, qPrintable(errorText(page)));
        // Whole targets are compared, so the number of requests, their order and their query
        // parameters all count. Rows with an empty list prove that nothing was sent.
        QCOMPARE(r.appleTargets(), targets);
        QCOMPARE(page.value->items.size(), count);
        QCOMPARE(page.value->total, total < 0 ? std::nullopt : std::optional(total));
    }

    void libraryListsNeedTheLoginAndMarkOwnPlaylists()
    {
        AppleRig r;
        QVERIFY(r.started);
        const ContentViewAll link{.path = u"applemusiclibrary/playlists"_s};
        // Unlike a search, a library list without a login is an error, not an empty page.
        QCOMPARE(appErrorKey(run(r.source.viewAllPage(link, 10, 0)).error),
            u"apple_music_login_required"_s);
        r.signedIn();
        r.apple.answerJson("GET", u"/v1/me/library/playlists"_s, 200,
            js("{'data':[{'id':'p.1','type':'library-playlists'}],'next':'/v1/me/library/"
               "playlists?offset=1'}"));
        const auto page = run(r.source.viewAllPage(link, 1, 0));
        QCOMPARE(page.value->items.size(), 1);
        // The mark is not in the answer; the source adds it to the raw record. The fallback is
        // false, so a playlist left unmarked fails.
        QVERIFY(page.value->items.front().raw.value("_appleMyPlaylist", false));
        // One item read and a next link: 0 + 1 + 1 = 2.
        QCOMPARE(page.value->total, std::optional(2));
    }

    void recentlyAddedReportsMoreWhenABatchIsFull()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        // The same 25 songs answer both requests and carry no next link, so a full batch is the
        // only sign that more may follow.
        r.apple.answerJson("GET", u"/v1/me/library/recently-added"_s, 200,
            Json{{"data", ORVIA_UNIT::songs(u"r"_s, 25)}});
        const auto page = run(r.source.viewAllPage(
            ContentViewAll{.path = u"applemusiclibrary/recently-added"_s}, 30, 0));
        // The 30 are asked as 25 + 5, but the second answer brings 25 again and is kept whole,
        // which makes 50. The second batch was filled too, so the total is 50 + 1 = 51.
        QCOMPARE(page.value->items.size(), 50);
        QCOMPARE(r.appleTargets(),
            (QStringList{u"/v1/me/library/recently-added?offset=0&limit=25"_s,
                u"/v1/me/library/recently-added?offset=25&limit=5"_s}));
        QCOMPARE(page.value->total, std::optional(51));
    }
};

// As the class is defined in this source file, its generated meta-object code has to be included
// below.
ORVIA_TEST(AppleMusicContentTest)

} // namespace orvia::test

#include "apple_music_content_test.moc"
