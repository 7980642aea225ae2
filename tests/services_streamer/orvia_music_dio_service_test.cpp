/*
 * Runs the music service against a fake streamer and checks both directions: the requests it sends
 * and what it makes of the answers. Most tests build a StreamerRig, take the service from it,
 * drive a coroutine to its end with run, and then look at the outcome, at the requests the fake
 * received, or at the options recorded on the sending side. Database calls go to the music
 * database port with typed pages as results, control calls are POSTs with JSON bodies to the
 * control port. Routes set on the fake replace its built-in answers where a test needs a failure
 * or an odd body. Static helpers are tested directly on parsed JSON.
 */
#include "co_test.h"
#include "core/lenient_json.h"
#include "services/streamer/orvia_music_dio_service.h"
#include "streamer_test_support.h"
#include "test_registry.h"

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test::music_test_detail {

using MusicCall = std::function<QCoro::Task<>(OrviaMusicDioService &, const FakeStreamer &)>;

// The smallest queue entry the tests need. Its keys come out in this order, so the expected bodies
// below contain {"#fii":"1","#tit":"Tide"} byte for byte.
Json song(const QString &id)
{
    return Json{{"#fii", id}, {"#tit", "Tide"}};
}

} // namespace orvia::test::music_test_detail

// Q_DECLARE_METATYPE must stand at global scope, so the namespace is closed before it and opened
// again after it. It lets a test table carry a callable as a column, fetched later with QFETCH.
Q_DECLARE_METATYPE(orvia::test::music_test_detail::MusicCall)

namespace orvia::test {

using namespace streamer_test_support;
using music_test_detail::MusicCall;
using music_test_detail::song;

// Tests that send requests create a rig of their own, for table tests one per row, so a replaced
// route or a recorded request belongs to that row alone.
class OrviaMusicDioServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row holds a call and the exact request it must cause. MusicCall returns a task without
    // a value, so calls that yield a page are wrapped in discard, while postRandom fits as it is.
    void databaseRequests_data()
    {
        QTest::addColumn<MusicCall>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("body");

        using S = OrviaMusicDioService;
        using F = FakeStreamer;
        // The body defaults to empty, so the GET rows also assert that nothing was sent in the
        // body.
        const auto row = [](const char *name, MusicCall call, QByteArray method, QByteArray target,
                             QByteArray body = {}) {
            QTest::addRow("%s", name) << call << method << target << body;
        };
        // The query must keep the caller's order: sort comes before order here, which sorting the
        // keys by name would turn round.
        row(
            "a track page sends the caller's query in its order",
            [](S &s, const F &f) {
                return discard(s.fetchTracks(f.musicBase(),
                    Json{{"first_item_idx", 0}, {"max_item_count", 50}, {"sort", "title"},
                        {"order", "asc"}}));
            },
            "GET", "/v1/tracks?first_item_idx=0&max_item_count=50&sort=title&order=asc");
        // A default Json() stands for "no query", and the target must then end without a question
        // mark.
        row(
            "an empty query map sends no query",
            [](S &s, const F &f) { return discard(s.fetchAlbumsPage(f.musicBase(), Json())); },
            "GET", "/v1/albums");
        // The caller passes only the base address; sorting, direction, start and limit all come
        // from the service.
        row(
            "recent albums: at most 100, newest first",
            [](S &s, const F &f) { return discard(s.fetchRecentAlbums(f.musicBase())); }, "GET",
            "/v1/albums?sort=date_added&order=desc&first_item_idx=0&max_item_count=100");
        // The comma between the ids is sent as %2C, so the list stays one query value.
        row(
            "composers by id",
            [](S &s, const F &f) {
                return discard(s.fetchComposersPage(f.musicBase(), Json{{"ids", "c1,c2"}}));
            },
            "GET", "/v1/composers?ids=c1%2Cc2");
        row(
            "genres",
            [](S &s, const F &f) {
                return discard(s.fetchGenres(f.musicBase(), Json{{"max_item_count", 10000}}));
            },
            "GET", "/v1/genres?max_item_count=10000");
        row(
            "videos",
            [](S &s, const F &f) { return discard(s.fetchVideosPage(f.musicBase(), Json())); },
            "GET", "/v1/videos");
        row(
            "video albums",
            [](S &s, const F &f) { return discard(s.fetchVideoAlbumsPage(f.musicBase(), Json())); },
            "GET", "/v1/video_albums");
        row(
            "scanner", [](S &s, const F &f) { return discard(s.fetchScanner(f.musicBase())); },
            "GET", "/v1/scanner");
        // Look-ups by id are POSTs to the same path as the page request. The ids go out as text
        // and in the caller's order, 101 before 5.
        row(
            "tracks by id",
            [](S &s, const F &f) {
                return discard(s.fetchTracksByIds(f.musicBase(), {u"101"_s, u"5"_s}));
            },
            "POST", "/v1/tracks", sq("{'#trl':['101','5']}"));
        // An empty id list is still sent, unlike the empty queues in emptyListsSendNothing, which
        // cause no request.
        row(
            "albums by id, an empty list as []",
            [](S &s, const F &f) { return discard(s.fetchAlbumsByIds(f.musicBase(), {})); }, "POST",
            "/v1/albums", sq("{'#aml':[]}"));
        row(
            "artists by id",
            [](S &s, const F &f) { return discard(s.fetchArtistsByIds(f.musicBase(), {u"a1"_s})); },
            "POST", "/v1/artists", sq("{'#atl':['a1']}"));
        // Although this is a POST, the type travels in the query, and the default empty body of
        // the row is what must arrive.
        row(
            "random pool refresh: a query and no body",
            [](S &s, const F &f) { return s.postRandom(f.musicBase(), u"album"_s); }, "POST",
            "/v1/random?type=album");
    }

    void databaseRequests()
    {
        QFETCH(MusicCall, call);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, body);
        StreamerRig rig;
        QVERIFY(rig.started);
        const auto outcome = run(call(rig.service<OrviaMusicDioService>(), rig.fake));
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
        // Checked first because last() must not be called on an empty list.
        QVERIFY(!rig.fake.requests().isEmpty());
        const FakeStreamerRequest &received = rig.fake.requests().last();
        QCOMPARE(received.port, streamer_port::MusicDatabase);
        QCOMPARE(received.request.method, method);
        QCOMPARE(received.request.target, target);
        QCOMPARE(received.request.body, body);
        QVERIFY(!received.request.hasHeader("authorization"));
    }

    // The value holds characters with a meaning in URLs: a raw & would start a new item, a raw #
    // would end the query and a raw + could be read as a space.
    void queryValuesArriveAsTheyWereGiven()
    {
        StreamerRig rig;
        // Text that would break a query written by hand: it must arrive as one value.
        const QString artist = u"Rock & Roll = #1 + 100% 한국어"_s;
        const auto outcome = run(rig.service<OrviaMusicDioService>().fetchTracks(
            rig.fake.musicBase(), Json{{"filter_type", "artist"}, {"filter_string", artist}}));
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
        const QUrlQuery query = rig.received(u"/v1/tracks"_s).request.query;
        // Exactly two items must arrive. Had the & gone out unescaped, the artist would have been
        // split after "Rock " and a third item would appear.
        QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 2);
        QCOMPARE(query.queryItemValue(u"filter_string"_s, QUrl::FullyDecoded), artist);
    }

    // Walks through the fake's small library: three albums read in windows of two, then a filter,
    // a count, the genres and the scanner. Each QVERIFY on value and data comes before the
    // dereference, since a failed call or an unreadable body leaves one of them empty.
    void pagesOfTheLibrary()
    {
        StreamerRig rig;
        auto &music = rig.service<OrviaMusicDioService>();
        const QString base = rig.fake.musicBase();

        const auto first
            = run(music.fetchAlbumsPage(base, Json{{"first_item_idx", 0}, {"max_item_count", 2}}));
        QVERIFY(first.value && first.value->data);
        const AlbumsResponse &page = *first.value->data;
        QVERIFY(page.albums);
        QCOMPARE(page.albums->size(), 2);
        QCOMPARE(page.albums->first().album, u"Amber"_s);
        QCOMPARE(page.albums->first().idx, u"0"_s);
        QCOMPARE(page.albums->first().trackIds, (QList<QString>{u"301"_s, u"302"_s, u"303"_s}));
        // One album is still to come, so eof is 0. The window starts at 0 and holds 2 items, which
        // makes 0 + 2 - 1 = 1 the last requested index.
        QCOMPARE(page.paging.eof, 0);
        QCOMPARE(page.paging.reqLastItemIdx, 1);

        // The second window starts at index 2 and finds only one album, so it is short and eof
        // becomes 1.
        const auto rest
            = run(music.fetchAlbumsPage(base, Json{{"first_item_idx", 2}, {"max_item_count", 2}}));
        QVERIFY(rest.value && rest.value->data);
        QCOMPARE(rest.value->data->albums->size(), 1);
        QCOMPARE(rest.value->data->paging.eof, 1);

        const auto byArtist = run(music.fetchAlbumsPage(base,
            Json{{"filter_type", "artist"}, {"filter_string", "Mira Sol"},
                {"filter_option", "equal"}}));
        QVERIFY(byArtist.value && byArtist.value->data);
        QCOMPARE(byArtist.value->data->albums->size(), 2);

        // With the count option only the total matters here; the test makes no claim about the
        // list of tracks.
        const auto tracks
            = run(music.fetchTracks(base, Json{{"option", "count"}, {"max_item_count", 10000}}));
        QVERIFY(tracks.value && tracks.value->data);
        QCOMPARE(tracks.value->data->paging.totalItemCount, 9);

        const auto genres = run(music.fetchGenres(base, Json()));
        QVERIFY(genres.value && genres.value->data && genres.value->data->genres);
        QCOMPARE(genres.value->data->genres->size(), 2);
        QCOMPARE(genres.value->data->genres->first().albumIds, (QList<QString>{u"1"_s, u"3"_s}));

        const auto scanner = run(music.fetchScanner(base));
        QVERIFY(scanner.value && scanner.value->data && scanner.value->data->status);
        QCOMPARE(scanner.value->data->status->first().dir, u"ALL"_s);
        // The scanner's counts are text fields while its status is an integer, hence "9" here and
        // 3 below. The count agrees with the total of 9 tracks above.
        QCOMPARE(scanner.value->data->status->first().audios, u"9"_s);
        QCOMPARE(scanner.value->data->status->first().status, 3);
    }

    // Shows the normalising step at work over HTTP: albums and artists arrive under compact keys,
    // yet are found in the albums and artists fields of the typed pages.
    void lookUpsByIdReadTheCompactList()
    {
        StreamerRig rig;
        auto &music = rig.service<OrviaMusicDioService>();
        const QString base = rig.fake.musicBase();
        // The fake answers these under "#aml" and "#atl", as streamers do.
        const auto albums = run(music.fetchAlbumsByIds(base, {u"2"_s}));
        QVERIFY(albums.value && albums.value->data && albums.value->data->albums);
        QCOMPARE(albums.value->data->albums->size(), 1);
        QCOMPARE(albums.value->data->albums->first().album, u"Coastlines"_s);

        const auto artists = run(music.fetchArtistsByIds(base, {u"a2"_s}));
        QVERIFY(artists.value && artists.value->data && artists.value->data->artists);
        QCOMPARE(artists.value->data->artists->first().artist, u"The Harbour Band"_s);

        const auto tracks = run(music.fetchTracksByIds(base, {u"202"_s}));
        QVERIFY(tracks.value && tracks.value->data && tracks.value->data->tracks);
        QCOMPARE(tracks.value->data->tracks->first().title, u"Gulls"_s);
    }

    // Pairs an answer with what normalizeDbListResponse must make of it for the compact key "#aml"
    // and the list key "albums".
    void lookUpAnswersAreNormalised_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("normalised");
        // The list is copied, not moved: "#aml" stays, and "albums" is added behind it.
        QTest::addRow("only the compact list") << sq(
            "{'#aml':[{'#abi':'1'}]}") << sq("{'#aml':[{'#abi':'1'}],'albums':[{'#abi':'1'}]}");
        // A null under the list key counts as missing and is filled in. The key keeps its place,
        // so "albums" still comes first.
        QTest::addRow("a null list key") << sq("{'albums':null,'#aml':[{'#abi':'1'}]}")
                                         << sq("{'albums':[{'#abi':'1'}],'#aml':[{'#abi':'1'}]}");
        // A list that is already there wins, even if the compact one differs: album 2 is kept and
        // album 1 is not copied over it.
        QTest::addRow("both lists: the list key stays")
            << sq("{'albums':[{'#abi':'2'}],'#aml':[{'#abi':'1'}]}")
            << sq("{'albums':[{'#abi':'2'}],'#aml':[{'#abi':'1'}]}");
        // Only an object can hold the two keys. A list, like the text in the next row, passes
        // through unchanged.
        QTest::addRow("a list answer") << sq("[{'#abi':'1'}]") << sq("[{'#abi':'1'}]");
        QTest::addRow("a text answer") << sq("'busy'") << sq("'busy'");
    }

    void lookUpAnswersAreNormalised()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, normalised);
        const Json result
            = OrviaMusicDioService::normalizeDbListResponse(*parseJson(body), "#aml", "albums");
        // Comparing bytes also pins the order of the keys, which a comparison of parsed values
        // might not notice.
        QCOMPARE(toJsonBytes(result), normalised);
    }

    void recommendedArtistsFollowTheRandomRefresh_data()
    {
        QTest::addColumn<int>("randomStatus");
        QTest::addRow("refresh answered") << 200;
        QTest::addRow("refresh unknown to the streamer") << 404;
        QTest::addRow("refresh failed") << 500;
    }

    // The service first asks the streamer to refresh its random pool and then reads the artists.
    // The refresh is optional: whether it answers 200, 404 or 500, the artists must still be
    // fetched.
    void recommendedArtistsFollowTheRandomRefresh()
    {
        QFETCH(int, randomStatus);
        StreamerRig rig;
        // For 200 the fake's own answer is used; only the failing rows replace the route.
        if (randomStatus != 200) {
            rig.fake.route(streamer_port::MusicDatabase, "POST", u"/v1/random"_s,
                TestHttpServer::reply(randomStatus, "no"));
        }
        const auto outcome = run(
            rig.service<OrviaMusicDioService>().fetchRecommendedArtists(rig.fake.musicBase()));
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
        QVERIFY(outcome.value->data && outcome.value->data->artists);
        const QList<FakeStreamerRequest> &requests = rig.fake.requests();
        // Two requests in all rows means that a failed refresh is not repeated, and the order
        // below shows that it went out before the artists were read.
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(0).request.target, QByteArray("/v1/random?type=artist"));
        QCOMPARE(
            requests.at(1).request.target, QByteArray("/v1/artists?sort=random&max_item_count=20"));
    }

    // Here no HTTP answer comes at all, a harder failure than the 404 and 500 above. postRandom
    // must still finish without an error, as fetchRecommendedArtists relies on going on after it.
    void randomRefreshNeverThrows()
    {
        StreamerRig rig;
        const auto outcome = run(rig.service<OrviaMusicDioService>().postRandom(
            refusedBase(streamer_port::MusicDatabase), u"track"_s));
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
    }

    // Separates two kinds of failure. If the streamer answered, the call finishes and the response
    // describes the trouble: a status with an errorException, or a 200 without data. If no
    // connection was made, the call itself fails with an HttpFailure. Callers therefore have to
    // look at data even when nothing was thrown.
    void databaseFailures()
    {
        StreamerRig rig;
        auto &music = rig.service<OrviaMusicDioService>();
        rig.fake.route(streamer_port::MusicDatabase, "GET", u"/v1/albums"_s,
            TestHttpServer::reply(500, "database busy"));
        const auto failed = run(music.fetchAlbumsPage(rig.fake.musicBase(), Json()));
        QVERIFY2(!failed.failed(), qPrintable(errorText(failed)));
        QCOMPARE(failed.value->statusCode, 500);
        QVERIFY(failed.value->errorException());

        // One unreadable item makes the whole page unreadable.
        rig.fake.route(streamer_port::MusicDatabase, "GET", u"/v1/tracks"_s,
            TestHttpServer::reply(
                200, sq("{'tracks':[{'#tit':'A'},{'#tit':['B']}]}"), "application/json"));
        const auto unreadable = run(music.fetchTracks(rig.fake.musicBase(), Json()));
        QVERIFY2(!unreadable.failed(), qPrintable(errorText(unreadable)));
        QCOMPARE(unreadable.value->statusCode, 200);
        QVERIFY(!unreadable.value->data);

        // The body stops inside the list, so it is not JSON at all. The result is the same as for
        // a readable body with a bad item: an answer without data.
        rig.fake.route(streamer_port::MusicDatabase, "GET", u"/v1/scanner"_s,
            TestHttpServer::reply(200, "{\"status\": [", "application/json"));
        const auto cut = run(music.fetchScanner(rig.fake.musicBase()));
        QVERIFY2(!cut.failed(), qPrintable(errorText(cut)));
        QVERIFY(!cut.value->data);

        // Nothing listens at this address, so there is no response to describe and the error comes
        // out of the coroutine.
        const auto refused = run(music.fetchScanner(refusedBase(streamer_port::MusicDatabase)));
        QVERIFY(refused.errorAs<HttpFailure>());
        QCOMPARE(refused.errorAs<HttpFailure>()->kind(), HttpFailureKind::ConnectionError);
    }

    // Each row holds a control call, the path it must reach and its exact body. Optional arguments
    // that are left out must leave out their key, rather than send it as null.
    void controlRequests_data()
    {
        QTest::addColumn<MusicCall>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");

        using S = OrviaMusicDioService;
        using F = FakeStreamer;
        const auto row = [](const char *name, MusicCall call, QString path, QByteArray body) {
            QTest::addRow("%s", name) << call << path << body;
        };
        // The position is not an argument of setQueue, yet play type 12 without a playlist sends
        // currentPosition 0. The next row, with type 16 and a playlist, sends none.
        row(
            "library queue from the start",
            [](S &s, const F &f) {
                return s.setQueue(f.controlBase(), 12, u"t1"_s, std::nullopt, 0, {song(u"1"_s)});
            },
            u"/music_song"_s,
            sq("{'music':[{'#fii':'1','#tit':'Tide'}],'currentPosition':0,'musicPlayType':12,"
               "'shuffle':0,'orviaToken':'t1'}"));
        row(
            "library queue with a playlist envelope",
            [](S &s, const F &f) {
                return s.setQueue(f.controlBase(), 16, u""_s, Json{{"id", 9}}, 1, {song(u"1"_s)});
            },
            u"/music_song"_s,
            sq("{'music':[{'#fii':'1','#tit':'Tide'}],'musicPlayType':16,'shuffle':1,"
               "'playlist':{'id':9}}"));
        // musicType 11 is added by the service in both USB rows. A false folder flag is left out
        // instead of being sent as false, and a missing position is left out as well.
        row(
            "USB files: no folder flag, no position",
            [](S &s, const F &f) {
                return s.setExternalUsbQueue(
                    f.controlBase(), std::nullopt, false, 12, 20, u"t1"_s, {song(u"1"_s)});
            },
            u"/external_usb"_s,
            sq("{'music':[{'#fii':'1','#tit':'Tide'}],'musicPlayType':12,'playType':20,"
               "'musicType':11,'orviaToken':'t1'}"));
        // The counterpart with all options turned round: the folder flag and position 2 appear
        // after musicType, and without a token there is no orviaToken key.
        row(
            "USB folder from a position",
            [](S &s, const F &f) {
                return s.setExternalUsbQueue(
                    f.controlBase(), 2, true, 13, 21, std::nullopt, {song(u"1"_s)});
            },
            u"/external_usb"_s,
            sq("{'music':[{'#fii':'1','#tit':'Tide'}],'musicPlayType':13,'playType':21,"
               "'musicType':11,'isFolderPlay':true,'currentPosition':2}"));
        // This call takes no token and sends no musicType; the two play types and shuffle are
        // passed on as given (15, 20 and 1).
        row(
            "network files: no token",
            [](S &s, const F &f) {
                return s.setNetworkMusicQueue(f.controlBase(), 15, 20, 1, {song(u"1"_s)});
            },
            u"/music_network_play"_s,
            sq("{'music':[{'#fii':'1','#tit':'Tide'}],'musicPlayType':15,'playType':20,"
               "'shuffle':1}"));
        // The caller's map is wrapped under data, and the token stands beside it, not inside it.
        row(
            "CD image",
            [](S &s, const F &f) {
                return s.setCdIsoPlay(f.controlBase(), u"t1"_s, Json{{"path", "/cd.iso"}});
            },
            u"/cd.iso.play"_s, sq("{'data':{'path':'/cd.iso'},'orviaToken':'t1'}"));
        row(
            "play a whole folder",
            [](S &s, const F &f) {
                return s.playFolderAll(f.controlBase(), u"/storage/usb1/Music"_s, u"t1"_s, 1);
            },
            u"/music.folder.all.play"_s,
            sq("{'path':'/storage/usb1/Music','shuffle':1,'orviaToken':'t1'}"));
        // Uses the same path as the USB queue. The body makes the difference: an empty music list
        // and musicType 10 instead of 11.
        row(
            "network share root",
            [](S &s, const F &f) {
                return discard(s.fetchNetworkShareRoot(f.controlBase(), u"t1"_s));
            },
            u"/external_usb"_s, sq("{'music':[],'musicType':10,'orviaToken':'t1'}"));
        row(
            "mounts: no token",
            [](S &s, const F &f) {
                return discard(s.fetchFolderMounts(f.controlBase(), u"VIDEO"_s));
            },
            u"/external_usb_get_mount"_s, sq("{'mediaType':'VIDEO'}"));
        // The share entry goes under fileInfo unchanged. The key orderstate is all lower case,
        // unlike its camel-case neighbours.
        row(
            "add a network share",
            [](S &s, const F &f) {
                return s.postNetworkShare(
                    f.controlBase(), Json{{"path", "smb://nas/music"}}, u"DIRECT"_s, u"t1"_s);
            },
            u"/remote_network_share"_s,
            sq("{'fileInfo':{'path':'smb://nas/music'},'orderstate':'DIRECT','orviaToken':'t1'}"));
        row(
            "favourite folders: no body",
            [](S &s, const F &f) { return discard(s.fetchFolderFavorites(f.controlBase())); },
            u"/media.album.folder.favs.get"_s, "");
        // A single favourite is still sent as a list with one entry, which gives adding and
        // removing the same body shape.
        row(
            "add a favourite folder",
            [](S &s, const F &f) {
                return s.addFolderFavorite(f.controlBase(), u"Jazz"_s, u"/storage/usb1/Jazz"_s);
            },
            u"/media.album.folder.fav.add"_s,
            sq("{'data':[{'albumFavName':'Jazz','albumFavPath':'/storage/usb1/Jazz'}]}"));
        row(
            "remove favourite folders",
            [](S &s, const F &f) {
                return s.deleteFolderFavorites(
                    f.controlBase(), {Json{{"albumFavName", "Jazz"}, {"albumFavPath", "/j"}}});
            },
            u"/media.album.folder.fav.delete"_s,
            sq("{'data':[{'albumFavName':'Jazz','albumFavPath':'/j'}]}"));
        row(
            "library sources: no body",
            [](S &s, const F &f) { return discard(s.fetchMediaLibrarySources(f.controlBase())); },
            u"/media_library"_s, "");
        // One call serves both adding and removing; the boolean argument is sent as isDelete and
        // decides which it is.
        row(
            "remove a library source",
            [](S &s, const F &f) {
                return s.postMediaLibraryAddDelete(
                    f.controlBase(), true, Json{{"path", "/storage/usb1"}}, u"t1"_s);
            },
            u"/media_library_add_delete"_s,
            sq("{'isDelete':true,'mediaFileInfo':{'path':'/storage/usb1'},'orviaToken':'t1'}"));
        // The position 0 is a real value and must be sent, in contrast to an optional that is not
        // set.
        row(
            "automatic rescan: no token",
            [](S &s, const F &f) {
                return s.postMediaLibraryAutoScan(
                    f.controlBase(), {Json{{"info", {{"automaticRescanTime", 3}}}}}, 0);
            },
            u"/remote_set_media_library_autoscan_list"_s,
            sq("{'mediaLibraryArr':[{'info':{'automaticRescanTime':3}}],'position':0}"));
        row(
            "database reset",
            [](S &s, const F &f) { return s.postMediaLibraryDbInit(f.controlBase(), u"t1"_s); },
            u"/media_library_db_init"_s, sq("{'orviaToken':'t1'}"));
        // Without a token the body is an empty object, not an empty body.
        row(
            "storage check done, without a token",
            [](S &s, const F &f) {
                return s.postMediaLibraryStorageCheckFinish(f.controlBase(), std::nullopt);
            },
            u"/media_library_storage_check_finish"_s, "{}");
        // Reading passes the caller's map on as the whole body, whereas writing, in the next row,
        // wraps it under musicData and adds the token.
        row(
            "metadata read: the caller's body",
            [](S &s, const F &f) {
                return discard(s.postMetaInfoGet(f.controlBase(), Json{{"path", "/a.flac"}}));
            },
            u"/meta_info_get"_s, sq("{'path':'/a.flac'}"));
        row(
            "metadata write",
            [](S &s, const F &f) {
                return discard(s.postMetaInfoSet(f.controlBase(), Json{{"title", "New"}}, u"t1"_s));
            },
            u"/meta_info_set"_s, sq("{'musicData':{'title':'New'},'orviaToken':'t1'}"));
        // The call names no type, so the MUSIC in the body is the default of fetchFileInfo.
        row(
            "file information of a music file",
            [](S &s, const F &f) {
                return discard(s.fetchFileInfo(f.controlBase(), u"/a.flac"_s, std::nullopt));
            },
            u"/music.file.info.get"_s, sq("{'rev1':{'filepath':'/a.flac','type':'MUSIC'}}"));
        // The connection details of the share go under info at the top level, beside rev1 and not
        // within it.
        row(
            "file information of an SMB video",
            [](S &s, const F &f) {
                return discard(s.fetchFileInfo(
                    f.controlBase(), u"/v.mkv"_s, Json{{"ip", "10.0.0.2"}}, u"VIDEO"_s));
            },
            u"/music.file.info.get"_s,
            sq("{'rev1':{'filepath':'/v.mkv','type':'VIDEO'},'info':{'ip':'10.0.0.2'}}"));
        row(
            "artwork upload",
            [](S &s, const F &f) {
                return s.postMusicImageUpload(f.controlBase(), Json{{"image", "abc"}});
            },
            u"/music_image_upload"_s, sq("{'data':{'image':'abc'}}"));
        // The key is musicPlaytype with a small t, while the queue bodies above spell it
        // musicPlayType. Making the two alike would break this request.
        row(
            "play type write, the streamer's key",
            [](S &s, const F &f) {
                return discard(s.setMusicPlayType(f.controlBase(), u"t1"_s, 15));
            },
            u"/set.music.play.type"_s, sq("{'musicPlaytype':15,'orviaToken':'t1'}"));
    }

    // The bodies are compared as bytes, so a change in key order fails here even if the JSON means
    // the same. The request is looked up by path, and its port and method are then checked
    // separately.
    void controlRequests()
    {
        QFETCH(MusicCall, call);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        StreamerRig rig;
        QVERIFY(rig.started);
        const auto outcome = run(call(rig.service<OrviaMusicDioService>(), rig.fake));
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
        const FakeStreamerRequest received = rig.received(path);
        QCOMPARE(received.port, streamer_port::Control);
        QCOMPARE(received.request.method, QByteArray("POST"));
        QCOMPARE(received.request.body, body);
    }

    // Play requests replace the port of the base address by the control port, while other control
    // calls use the base as it is given. One base with a wrong port shows both sides.
    void playRequestsNormaliseTheBaseAndTheOthersDoNot()
    {
        StreamerRig rig;
        auto &music = rig.service<OrviaMusicDioService>();
        // A base on another port: the play requests still reach the control port.
        const QString elsewhere = u"https://"_s + rig.fake.host() + u":1"_s;
        const auto played
            = run(music.setQueue(elsewhere, 12, std::nullopt, std::nullopt, 0, {song(u"1"_s)}));
        QVERIFY2(!played.failed(), qPrintable(errorText(played)));
        // The title reached the fake's state, so the request really arrived and was handled there,
        // despite port 1 in the base.
        QCOMPARE(rig.fake.state().titleName, u"Tide"_s);

        const auto listed = run(music.fetchMediaLibrarySources(elsewhere));
        QVERIFY(listed.errorAs<HttpFailure>());
        // The fake never saw this request, so its address is taken from the record on the sending
        // side. It still holds the port that was passed in.
        QCOMPARE(rig.sent->last().uri().toString(), elsewhere + u"/media_library"_s);
    }

    // With nothing to play or delete, the calls finish without an error and without touching the
    // streamer.
    void emptyListsSendNothing()
    {
        StreamerRig rig;
        auto &music = rig.service<OrviaMusicDioService>();
        const QString base = rig.fake.controlBase();
        QVERIFY(!run(music.setQueue(base, 12, u"t"_s, std::nullopt, 0, {})).failed());
        QVERIFY(!run(music.setExternalUsbQueue(base, 0, true, 12, 20, u"t"_s, {})).failed());
        QVERIFY(!run(music.setNetworkMusicQueue(base, 12, 20, 0, {})).failed());
        QVERIFY(!run(music.deleteFolderFavorites(base, {})).failed());
        // Checked once after all four calls, so a request from any one of them would make the
        // count differ from 0.
        QCOMPARE(rig.fake.requests().size(), 0);
    }

    // Lists which folders get the long or the short time-out. A timeoutMs of 0 means that the
    // caller gives none, and expectedMs is then the service's own choice.
    void folderListing_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<int>("expectedMs");
        QTest::addRow("USB folder: 60 s")
            << sq("{'path':'/storage/usb1/Music/Amber','uiPath':'USB1/Music/Amber'}") << 0 << 60000;
        QTest::addRow("share by smb: path: 10 s") << sq("{'path':'smb://nas/music'}") << 0 << 10000;
        // The mount path is matched without regard to case. This row has neither an smb: prefix
        // nor a display path, so the CIFS part alone brings the time down to 10 s.
        QTest::addRow("CIFS mount in capitals: 10 s")
            << sq("{'path':'/mnt/media_rw/CIFS/10.0.0.2/music'}") << 0 << 10000;
        QTest::addRow("smb: only in the display path: 10 s")
            << sq("{'path':'/x','uiPath':'SMB://nas'}") << 0 << 10000;
        QTest::addRow("a server entry: 10 s") << sq("{'isServer':true}") << 0 << 10000;
        // Only the JSON boolean true marks a server. The text "true" is ignored, and as "/x" is no
        // network path, 60 s applies.
        QTest::addRow("isServer as text is not the boolean")
            << sq("{'isServer':'true','path':'/x'}") << 0 << 60000;
        QTest::addRow("no path at all: 60 s") << QByteArray("{}") << 0 << 60000;
        // The share alone would get 10 s; the 5 s passed by the caller replace them.
        QTest::addRow("the caller's time-out wins")
            << sq("{'path':'smb://nas/music'}") << 5000 << 5000;
    }

    void folderListing()
    {
        QFETCH(QByteArray, folder);
        QFETCH(int, timeoutMs);
        QFETCH(int, expectedMs);
        StreamerRig rig;
        const Json entry = *parseJson(folder);
        const std::optional<std::chrono::milliseconds> timeout
            = timeoutMs ? std::optional(std::chrono::milliseconds(timeoutMs)) : std::nullopt;
        // The static helper knows nothing of a caller's time-out, so it is only compared when none
        // was given. The options checked below cover both cases.
        if (!timeout)
            QCOMPARE(OrviaMusicDioService::folderChildrenTimeout(entry).count(), expectedMs);
        const auto outcome = run(rig.service<OrviaMusicDioService>().fetchFolderChildren(
            rig.fake.controlBase(), entry, {u"flac"_s}, 3, u"t1"_s, timeout));
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));

        const RequestOptions &sent = rig.sent->last();
        // The listing is marked noRetry on the sending side.
        QVERIFY(sent.extra.isTrue(u"noRetry"_s));
        // A missing time-out would read as 0 ms, which no row expects, so it fails the comparison.
        QCOMPARE(sent.receiveTimeout.value_or(0ms).count(), expectedMs);
        const Json body = rig.receivedJson(u"/external_usb"_s);
        QCOMPARE(toJsonBytes(body.at("mediaSrcType")), sq("['flac']"));
        // The page appears twice in the request: 3 at the top, as the caller gave it, and one
        // lower inside the folder entry, checked at the end.
        QCOMPARE(body.value("page", 0), 3);
        QCOMPARE(body.value("musicType", 0), 10);
        QCOMPARE(memberText(body, "orviaToken"), u"t1"_s);
        QCOMPARE(body.at("music").size(), std::size_t(1));
        // The folder's own entry is the caller's map with the page one lower.
        Json inner = entry;
        // Page 3 minus one gives 2. The key is added behind the caller's own keys, which matters
        // because the texts are compared with their order.
        inner["page"] = 2;
        QCOMPARE(toJsonText(body.at("music").at(0)), toJsonText(inner));
    }

    // The same call against the fake's built-in folder, to see that the kinds asked for limit the
    // answer and that the listing comes back as it is.
    void folderListingThroughTheStreamer()
    {
        StreamerRig rig;
        const auto outcome
            = run(rig.service<OrviaMusicDioService>().fetchFolderChildren(rig.fake.controlBase(),
                Json{{"path", "/storage/usb1/Music/Amber"}}, {u"flac"_s}, 0, u"t"_s));
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
        const Json &listing = *outcome.value;
        // Three tracks; the cover is not one of the kinds asked for.
        QCOMPARE(listing.at("externalArr").size(), std::size_t(3));
        const Json sent = rig.receivedJson(u"/external_usb"_s);
        // The first page is 0, so the folder entry carries -1. The value is not held at 0.
        QCOMPARE(sent.at("music").at(0).value("page", 0), -1);
    }

    // The play type is first asked for by GET and, if that names none, by POST. Each row gives
    // both answers, the value expected and whether the POST had to be sent.
    void musicPlayTypeRead_data()
    {
        QTest::addColumn<int>("getStatus");
        QTest::addColumn<QByteArray>("getBody");
        QTest::addColumn<QByteArray>("postBody");
        QTest::addColumn<int>("expected"); // -1: none
        QTest::addColumn<bool>("posted");

        // The number may arrive as text: "15" is read as 15, and no POST follows.
        QTest::addRow("GET names it as text")
            << 200 << sq("{'musicPlayType':'15'}") << QByteArray("{}") << 15 << false;
        QTest::addRow("GET names none")
            << 200 << QByteArray("{}") << sq("{'musicPlayType':16}") << 16 << true;
        QTest::addRow("GET fails with a status")
            << 500 << QByteArray("{}") << sq("{'musicPlayType':13}") << 13 << true;
        // A getStatus of 0 is no HTTP status but tells the test to close the connection without an
        // answer. The POST must step in for that too.
        QTest::addRow("GET breaks off")
            << 0 << QByteArray() << sq("{'musicPlayType':12}") << 12 << true;
        // Accepts a lenient form in three ways at once: the value sits inside data, the key has a
        // small t, and 13.0 counts as 13.
        QTest::addRow("a real number inside data")
            << 200 << sq("{'data':{'musicPlaytype':13.0}}") << QByteArray("{}") << 13 << false;
        QTest::addRow("two data levels") << 200 << sq("{'data':{'data':{'musicPlayType':16}}}")
                                         << QByteArray("{}") << 16 << false;
        // If neither answer names a type the call still succeeds, with an empty optional that the
        // test turns into -1.
        QTest::addRow("the POST names none either")
            << 200 << QByteArray("{}") << sq("{'result':'ok'}") << -1 << true;
    }

    void musicPlayTypeRead()
    {
        QFETCH(int, getStatus);
        QFETCH(QByteArray, getBody);
        QFETCH(QByteArray, postBody);
        QFETCH(int, expected);
        QFETCH(bool, posted);
        StreamerRig rig;
        const QString path = u"/get.music.play.type"_s;
        // Both methods are routed on the same path before the call, so the fallback meets a known
        // answer instead of the fake's own.
        rig.fake.route(streamer_port::Control, "GET", path,
            getStatus ? TestHttpServer::reply(getStatus, getBody, "application/json")
                      : TestHttpServer::closeConnection());
        rig.fake.route(streamer_port::Control, "POST", path,
            TestHttpServer::reply(200, postBody, "application/json"));
        const auto outcome
            = run(rig.service<OrviaMusicDioService>().getMusicPlayType(rig.fake.controlBase()));
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
        // There are two layers here: value is the finished call's result, and that result is
        // itself an optional play type.
        QCOMPARE(outcome.value->value_or(-1), expected);
        const auto requests = rig.fake.requestsTo(path);
        QVERIFY(!requests.isEmpty());
        // The last request shows how far the service went. In the rows answered by GET, a needless
        // POST would stand last and fail the test.
        QCOMPARE(requests.last().request.method, posted ? QByteArray("POST") : QByteArray("GET"));
    }

    void musicPlayTypeWriteFallsBackToTheValueSent_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("expected");
        QTest::addRow("the streamer names none") << QByteArray("{}") << 12;
        QTest::addRow("the streamer names its own") << sq("{'musicPlaytype':13}") << 13;
    }

    // The service sends 12 and returns what the streamer reports. An answer of 13 wins over the
    // value sent; an answer that names none gives 12 back.
    void musicPlayTypeWriteFallsBackToTheValueSent()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, expected);
        StreamerRig rig;
        rig.fake.route(streamer_port::Control, "POST", u"/set.music.play.type"_s,
            TestHttpServer::reply(200, reply, "application/json"));
        const auto outcome = run(rig.service<OrviaMusicDioService>().setMusicPlayType(
            rig.fake.controlBase(), u"t"_s, 12));
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
        QCOMPARE(*outcome.value, expected);
    }

    // Shows how far readFileInfo unwraps an answer: not at all, one data level or two.
    void fileInformation_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("info");
        QTest::addRow("at the top") << sq("{'samplerate':44100}") << sq("{'samplerate':44100}");
        QTest::addRow("inside data") << sq("{'data':{'size':10}}") << sq("{'size':10}");
        QTest::addRow("two data levels") << sq("{'data':{'data':{'bit':24}}}") << sq("{'bit':24}");
        // The data level is removed even if nothing inside looks like file information, so the
        // caller gets {"result":1} and not the wrapper.
        QTest::addRow("nothing that looks like it")
            << sq("{'data':{'result':1}}") << sq("{'result':1}");
        // The result is an object in every row; a list at the top becomes an empty one.
        QTest::addRow("not a map") << sq("[1]") << QByteArray("{}");
    }

    void fileInformation()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, info);
        QCOMPARE(toJsonBytes(OrviaMusicDioService::readFileInfo(*parseJson(body))), info);
    }

    // Control calls that return a map give an empty object when the answer is not JSON, but a
    // failing status is still an error. This differs from the database calls, where a 500 comes
    // back inside the response.
    void mapAnswersOfAnotherShapeAreEmpty()
    {
        StreamerRig rig;
        auto &music = rig.service<OrviaMusicDioService>();
        rig.fake.route(streamer_port::Control, "POST", u"/media_library"_s,
            TestHttpServer::reply(200, "not json", "text/plain"));
        const auto text = run(music.fetchMediaLibrarySources(rig.fake.controlBase()));
        QVERIFY2(!text.failed(), qPrintable(errorText(text)));
        QCOMPARE(toJsonText(*text.value), u"{}"_s);

        // The cross-check on a path with the fake's own answer: a proper map must come through
        // with its data key and not be emptied too.
        const auto sources = run(music.fetchFolderFavorites(rig.fake.controlBase()));
        QVERIFY(sources.value);
        QVERIFY(sources.value->contains("data"));

        // Setting the route again replaces the text answer from above, so the same call now meets
        // a 500 and must fail with an HttpFailure instead of returning {}.
        rig.fake.route(streamer_port::Control, "POST", u"/media_library"_s,
            TestHttpServer::reply(500, "busy"));
        QVERIFY(run(music.fetchMediaLibrarySources(rig.fake.controlBase())).errorAs<HttpFailure>());
    }
};

} // namespace orvia::test

using orvia::test::OrviaMusicDioServiceTest;
ORVIA_TEST(OrviaMusicDioServiceTest)
#include "orvia_music_dio_service_test.moc"
