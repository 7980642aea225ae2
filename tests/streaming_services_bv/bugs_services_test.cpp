/*
 * Runs the Bugs services against a fake Bugs host and a fake streamer and compares the exact
 * requests they send and the values they make of the replies. A test builds a BvRig, takes a
 * service from it and runs a call to its end; the Outcome then holds either the value or the
 * error. Requests are read back from rig.bugs and rig.streamer as the servers got them, or from
 * rig.sent, which also keeps the client-side flags. Canned replies have to be set before the call
 * they are meant for. The last tests feed JSON straight to the static readers and need no rig.
 */
#include "bv_test_support.h"
#include "models/bugs_user.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace bv_test_support;

namespace {
namespace ORVIA_UNIT {

// A list call awaited for its request alone.
template<class Call>
QCoro::Task<Done> listed(Call call, BugsContentDioService &service, BugsCaller caller)
{
    // The reply is dropped, which turns calls with different result types into one task type that
    // fits a single test column. The call and the caller are taken by value so that they live in
    // the coroutine while it is suspended; the service is a reference and has to outlive it.
    co_await call(service, std::move(caller));
    co_return Done{};
}

} // namespace ORVIA_UNIT
} // namespace

// The Bugs services against the fake Bugs host and the fake streamer: sign-in, refresh,
// sign-out, session and queue pushes, content paging and the readers of replies.
class BugsServicesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codeExchangeSendsTheEncodedParametersInTheQuery()
    {
        BvRig rig;
        QVERIFY(rig.started);
        // The fake accepts the code it holds, so the exchange succeeds only if the code survives
        // encoding and decoding unchanged. It contains the characters that have a meaning in a
        // query.
        rig.member->code = u"a&b=c+d#e f"_s;
        const Outcome<Json> outcome
            = run(rig.service<BugsAuthDioService>().exchangeToken(u"a&b=c+d#e f"_s));
        QVERIFY(!outcome.failed());
        QCOMPARE(outcome.value->value("access_token", ""), rig.member->accessToken.toStdString());
        const TestHttpRequest request = rig.bugs.lastRequest();
        QCOMPARE(request.method, "POST");
        // Query values are form-encoded: the code a&b=c+d#e f becomes a%26b%3Dc%2Bd%23e+f, with
        // the blank as a plus and the real plus as %2B. Left as they are, the & would start a new
        // parameter and the # would cut off the rest.
        QCOMPARE(request.target,
            "/oauth/orvia-test-client/token?client_secret=t%26st+%3D%2B%23secret"
            "&grant_type=authorization_code&code=a%26b%3Dc%2Bd%23e+f");
        // All parameters travel in the query, so the POST has no body although it declares the
        // form type.
        QVERIFY(request.body.isEmpty());
        QCOMPARE(request.header("Content-Type"), "application/x-www-form-urlencoded");
        // No access token exists at this point, so there is none to send.
        QVERIFY(!request.hasHeader("Authorization"));
        // The secret and the code are part of the address, so the request is marked to be kept out
        // of the network log.
        QVERIFY(rig.sent->last().extra.isTrue(u"networkLogExclude"_s));
        QVERIFY(rig.sent->last().extra.isTrue(u"skipOrviaAuth"_s));
    }

    void refreshSendsOnlyTheSecretAndTheRefreshToken()
    {
        BvRig rig;
        QVERIFY(rig.started);
        (void)rig.caller();
        // Both tokens are copied before the refresh, because the fake member's own tokens change
        // with it.
        const QString oldAccess = rig.member->accessToken;
        const QString refresh = rig.member->refreshToken;
        const Outcome<Json> outcome = run(rig.service<BugsAuthDioService>().refreshToken(refresh));
        QVERIFY(!outcome.failed());
        // The whole target is compared, so any further parameter, such as the old access token,
        // would fail the test.
        QCOMPARE(rig.bugs.lastRequest().target,
            "/oauth/orvia-test-client/refreshtoken?client_secret=t%26st+%3D%2B%23secret"
            "&refresh_token="
                + refresh.toUtf8());
        QVERIFY(outcome.value->value("access_token", "") != oldAccess.toStdString());
        QVERIFY(rig.sent->last().extra.isTrue(u"networkLogExclude"_s));
        // The old access token no longer opens the member record; the new one does.
        QVERIFY(run(rig.service<BugsAuthDioService>().fetchUser(oldAccess)).failed());
        // The new token is taken from the reply and not from the fake's state, so this shows that
        // what the service returned is usable.
        const Outcome<Json> user = run(rig.service<BugsAuthDioService>().fetchUser(
            fromStd(outcome.value->value("access_token", ""))));
        QVERIFY(!user.failed());
        QCOMPARE(jt(user.value->at("result").at("nickname")), jt(Json("Mina")));
    }

    void failedExchangeIsThrown()
    {
        BvRig rig;
        QVERIFY(rig.started);
        const Outcome<Json> outcome
            = run(rig.service<BugsAuthDioService>().exchangeToken(u"unknown"_s));
        QVERIFY(outcome.failed());
        // The host's 400 arrives as an HttpFailure that still holds the response, so a caller can
        // tell a refused code from a broken connection.
        QCOMPARE(outcome.errorAs<HttpFailure>()->response()->statusCode, 400);
    }

    // Each row spoils one field of a complete configuration and names the setting the error has to
    // mention.
    void unconfiguredClientSendsNothingAndSaysSo_data()
    {
        QTest::addColumn<BugsConfig>("config");
        QTest::addColumn<QString>("missing");
        const BugsConfig whole{.oauthOrigin = u"https://127.0.0.1:1"_s,
            .apiOrigin = u"https://127.0.0.1:1"_s,
            .clientName = u"c"_s,
            .clientSecret = u"s"_s};
        // Every row starts again from the whole configuration; otherwise the faults would add up
        // and the message could name an earlier one.
        BugsConfig config = whole;
        config.clientSecret.clear();
        QTest::newRow("no secret") << config << u"ORVIA_BUGS_CLIENT_SECRET"_s;
        config = whole;
        // Plain http is refused even for the local machine, since the secret and the tokens travel
        // in these requests.
        config.oauthOrigin = u"http://127.0.0.1:1"_s;
        QTest::newRow("plain http origin") << config << u"ORVIA_BUGS_OAUTH_ORIGIN"_s;
        config = whole;
        // An origin is scheme, host and port alone. The service appends its own path, which would
        // end up inside the query here.
        config.oauthOrigin = u"https://127.0.0.1:1/x?y"_s;
        QTest::newRow("origin with a path") << config << u"ORVIA_BUGS_OAUTH_ORIGIN"_s;
        config = whole;
        // The client name becomes one segment of the path, where "a/../b" would lead to another
        // address.
        config.clientName = u"a/../b"_s;
        QTest::newRow("client name of two segments") << config << u"ORVIA_BUGS_CLIENT_NAME"_s;
    }
    void unconfiguredClientSendsNothingAndSaysSo()
    {
        QFETCH(BugsConfig, config);
        QFETCH(QString, missing);
        BvRig rig;
        QVERIFY(rig.started);
        rig.service<BugsAuthDioService>().setConfig(config);
        const Outcome<Json> outcome
            = run(rig.service<BugsAuthDioService>().exchangeToken(u"code-1"_s));
        QVERIFY(outcome.errorAs<ServiceSetupError>());
        QVERIFY2(errorText(outcome).contains(missing), qPrintable(errorText(outcome)));
        // The configuration is checked before anything is sent, so the secret never leaves in a
        // half-configured request.
        QVERIFY(rig.sent->sent.isEmpty());
    }

    // The status is 200 in each row, but the body is not a JSON object: an array, a bare string,
    // or no bytes at all.
    void memberRecordOfAnotherShapeIsAnEmptyMap_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("a list") << QByteArray("[{\"nickname\":\"x\"}]");
        QTest::newRow("a text") << QByteArray("\"member\"");
        QTest::newRow("nothing") << QByteArray();
    }
    void memberRecordOfAnotherShapeIsAnEmptyMap()
    {
        QFETCH(QByteArray, body);
        BvRig rig;
        QVERIFY(rig.started);
        rig.bugs.answer("GET", u"/open/5/member/info"_s, 200, body);
        const Outcome<Json> outcome = run(rig.service<BugsAuthDioService>().fetchUser(u"t"_s));
        QVERIFY(!outcome.failed());
        // Callers look up fields in the record, which works on an empty map but not on a list or a
        // text. The odd shape is therefore replaced and not reported as an error.
        QCOMPARE(jt(*outcome.value), jt(Json::object()));
        // The member record is asked for with the token given to the call, as a bearer token.
        QCOMPARE(rig.bugs.lastRequest().header("Authorization"), "Bearer t");
    }

    void signOutPushKeepsTheEmptiedTokens()
    {
        BvRig rig;
        QVERIFY(rig.started);
        const BugsUser signedIn{.accessToken = u"acc"_s,
            .refreshToken = u"ref"_s,
            .expiresIn = 3600,
            .tokenType = u"bearer"_s,
            .nickname = u"Mina"_s,
            .streamingYn = true};
        // A signed-in session is pushed first, so the sign-out below has tokens to replace.
        QVERIFY(!run(rig.service<BugsPlayDioService>().setSessionInfo(
                         rig.streamer.controlBase(), signedIn.toSessionItem()))
                     .failed());
        QCOMPARE(
            jt(rig.received(u"/bugs_set_session_info"_s).json()), jt(signedIn.toSessionItem()));

        // A default-made user gives a session item with the same keys and empty tokens, and that
        // is what signing out sends.
        const Json signedOut = BugsUser{}.toSessionItem();
        QVERIFY(!run(
            rig.service<BugsPlayDioService>().setSessionInfo(rig.streamer.controlBase(), signedOut))
                     .failed());
        const Json received = rig.received(u"/bugs_set_session_info"_s).json().value_or(Json());
        QCOMPARE(jt(received), jt(signedOut));
        // The keys have to arrive with empty texts. If they were dropped on the way, the streamer
        // would have nothing telling it to forget the tokens it holds.
        QCOMPARE(jt(received["BUGS_AccessToken"]), jt(Json("")));
        QCOMPARE(jt(received["BUGS_RefreshToken"]), jt(Json("")));
        QVERIFY(!received.contains("orviaToken"));
        // This flag marks the request as one whose empty values must be kept. The second flag
        // keeps the session out of the network log.
        QVERIFY(rig.sent->last().extra.isTrue(u"preserveEmptyValues"_s));
        QVERIFY(rig.sent->last().extra.isTrue(u"networkLogExclude"_s));
    }

    void queueBodies_data()
    {
        QTest::addColumn<bool>("musicVideos");
        QTest::addColumn<bool>("withPlaylist");
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("shuffle");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        // Without an envelope there is no playlist key. The token given to the call goes into the
        // body as orviaToken.
        QTest::newRow("tracks, no envelope, token")
            << false << false << u"dt"_s << 0 << u"/bugs_set_queue"_s
            << sq("{'playType':12,'shuffle':0,'tracks':[{'track_id':1}],'currentPosition':0,"
                  "'orviaToken':'dt'}");
        // Music videos change two things at once, the path and the key of the list, which is mvs
        // instead of tracks. An empty token leaves orviaToken out altogether, and currentPosition
        // is absent as well.
        QTest::newRow("music videos, envelope, empty token, shuffled")
            << true << true << QString() << 1 << u"/bugs_set_queue.video"_s
            << sq("{'playType':12,'shuffle':1,'mvs':[{'track_id':1}],'playlist':{'id':7}}");
    }
    void queueBodies()
    {
        QFETCH(bool, musicVideos);
        QFETCH(bool, withPlaylist);
        QFETCH(QString, token);
        QFETCH(int, shuffle);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        BvRig rig;
        QVERIFY(rig.started);
        // The envelope is optional: nullopt means no playlist key, which is not the same as an
        // empty playlist.
        const std::optional<Json> playlist
            = withPlaylist ? std::optional<Json>(js("{'id':7}")) : std::nullopt;
        QVERIFY(!run(rig.service<BugsPlayDioService>().setQueue(rig.streamer.controlBase(), 12,
                         playlist, token, js("[{'track_id':1}]"), musicVideos, shuffle))
                     .failed());
        QCOMPARE(jt(rig.received(path).json()), jt(parseJson(body)));
        // Both paths are counted together, so a queue sent twice, or sent to the other path as
        // well, fails here.
        QCOMPARE(rig.streamer.requestsTo(u"/bugs_set_queue"_s).size()
                + rig.streamer.requestsTo(u"/bugs_set_queue.video"_s).size(),
            1);
    }

    void emptyQueueSendsNothing()
    {
        BvRig rig;
        QVERIFY(rig.started);
        // An empty track list counts as done: the call succeeds and no request goes out, so
        // whatever the streamer is playing stays as it is.
        QVERIFY(!run(rig.service<BugsPlayDioService>().setQueue(rig.streamer.controlBase(), 12,
                         std::nullopt, u"dt"_s, Json::array(), false))
                     .failed());
        QVERIFY(rig.sent->sent.isEmpty());
    }

    void contentRequestsCarryTheDeviceIdFirstAndTheBearer_data()
    {
        using Call = BugsCall;
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("body");
        // Wraps a lambda over the service and the caller into the common call type, so that the
        // rows can use methods with different results.
        const auto list = [](auto f) -> Call {
            return [f](BugsContentDioService &s, BugsCaller c) {
                return ORVIA_UNIT::listed(f, s, std::move(c));
            };
        };
        using S = BugsContentDioService;
        // Content queries write a blank as %20, so the device "dev 1" becomes dev%201, whereas the
        // sign-in requests write it as a plus. The device id comes before the call's own
        // parameters in every row.
        QTest::newRow("stream info")
            << list([](S &s, BugsCaller c) { return s.streamInfo(c, u"12"_s, u"flac"_s); })
            << QByteArray("GET")
            << QByteArray(
                   "/open/5/track/12/streaming?device_id=dev%201&bitrate=flac&overwrite_session=Y")
            << QByteArray();
        // An id is escaped and not refused: ../a/b?c keeps its dots, but the slashes become %2F
        // and the question mark %3F, so it cannot leave its segment or start the query.
        QTest::newRow("an id is one segment")
            << list([](S &s, BugsCaller c) { return s.albumDetail(c, u"../a/b?c"_s); })
            << QByteArray("GET") << QByteArray("/open/5/album/..%2Fa%2Fb%3Fc?device_id=dev%201")
            << QByteArray();
        QTest::newRow("artist top tracks")
            << list([](S &s, BugsCaller c) { return s.artistTopTracks(c, u"9"_s); })
            << QByteArray("GET")
            << QByteArray("/open/5/artist/9/"
                          "track?device_id=dev%201&sort=POPULAR&filter=ALL&page=1&size=100")
            << QByteArray();
        QTest::newRow("daily chart: the fixed chart code")
            << list([](S &s, BugsCaller c) { return s.dailyChart(c, u"album"_s); })
            << QByteArray("GET")
            << QByteArray("/open/5/chart/album/day/20151?device_id=dev%201&page=1&size=50")
            << QByteArray();
        // An empty tag leaves tag_ids out; the next row shows it appended at the end when there is
        // one.
        QTest::newRow("editor playlists without a tag")
            << list([](S &s, BugsCaller c) {
                   return s.musicpdAlbumsPage(c, 2, 10, u"POPULAR"_s, u""_s);
               })
            << QByteArray("GET")
            << QByteArray("/open/5/musicpd/album?device_id=dev%201&sort=POPULAR&page=2&size=10")
            << QByteArray();
        QTest::newRow("editor playlists of a tag")
            << list([](S &s, BugsCaller c) {
                   return s.musicpdAlbumsPage(c, 1, 10, u"RECENT"_s, u"t 1"_s);
               })
            << QByteArray("GET")
            << QByteArray("/open/5/musicpd/"
                          "album?device_id=dev%201&sort=RECENT&page=1&size=10&tag_ids=t%201")
            << QByteArray();
        // Here the slash in the kind stays a real separator, while the search text is escaped, a&b
        // as a%26b.
        QTest::newRow("search with a total: kind of two segments")
            << list([](S &s, BugsCaller c) {
                   return s.searchWithTotal(c, u"musicpd/album"_s, u"a&b"_s, 1, 20);
               })
            << QByteArray("GET")
            << QByteArray("/open/5/search/musicpd/"
                          "album?device_id=dev%201&query=a%26b&sort=exact&page=1&size=20")
            << QByteArray();
        // This endpoint is asked for a page without a size, so the number of tracks on a page is
        // up to the host.
        QTest::newRow("my album tracks: page only")
            << list([](S &s, BugsCaller c) { return s.myAlbumTracksPage(c, u"77"_s, 3); })
            << QByteArray("GET") << QByteArray("/open/5/myalbum/77/track?device_id=dev%201&page=3")
            << QByteArray();
        // Calls that write send their content as a JSON body, and the device id still goes into
        // the query.
        QTest::newRow("create my album") << list([](S &s, BugsCaller c) {
            return s.createMyAlbum(c, u"Mix"_s, {3, 4});
        }) << QByteArray("POST") << QByteArray("/open/5/myalbum?device_id=dev%201")
                                         << sq("{'title':'Mix','track_ids':[3,4]}");
        QTest::newRow("rename my album")
            << list([](S &s, BugsCaller c) { return s.editMyAlbum(c, 501, u"New"_s); })
            << QByteArray("PUT") << QByteArray("/open/5/myalbum/501?device_id=dev%201")
            << sq("{'title':'New'}");
        // A DELETE that carries a body. The ids are playlist_track_ids, the entries within the
        // playlist.
        QTest::newRow("remove tracks of my album") << list([](S &s, BugsCaller c) {
            return s.deleteMyAlbumTracks(c, 501, {11, 12});
        }) << QByteArray("DELETE") << QByteArray("/open/5/myalbum/501/track?device_id=dev%201")
                                                   << sq("{'playlist_track_ids':[11,12]}");
        QTest::newRow("delete my albums")
            << list([](S &s, BugsCaller c) { return s.deleteMyAlbums(c, {501}); })
            << QByteArray("DELETE") << QByteArray("/open/5/myalbum?device_id=dev%201")
            << sq("{'playlist_ids':[501]}");
        QTest::newRow("like a track")
            << list([](S &s, BugsCaller c) { return s.like(c, u"track"_s, u"5"_s); })
            << QByteArray("POST") << QByteArray("/open/5/track/5/like?device_id=dev%201")
            << QByteArray();
        // Taking back a like differs by kind: for a track the id moves into the query as
        // track_ids, for the album in the next row it stays in the path. Liking a track has it in
        // the path.
        QTest::newRow("unlike a track: the id in the query")
            << list([](S &s, BugsCaller c) { return s.unlike(c, u"track"_s, u"5"_s); })
            << QByteArray("DELETE")
            << QByteArray("/open/5/track/like?device_id=dev%201&track_ids=5") << QByteArray();
        QTest::newRow("unlike an album")
            << list([](S &s, BugsCaller c) { return s.unlike(c, u"album"_s, u"8"_s); })
            << QByteArray("DELETE") << QByteArray("/open/5/album/8/like?device_id=dev%201")
            << QByteArray();
    }
    void contentRequestsCarryTheDeviceIdFirstAndTheBearer()
    {
        using Call = BugsCall;
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, body);
        BvRig rig;
        QVERIFY(rig.started);
        // The blank in the device id makes a missing escape visible in the targets.
        const BugsCaller caller = rig.caller(u"dev 1"_s);
        // Getting a caller may itself leave requests at the host. Clearing them makes the count
        // below that of the tested call alone.
        rig.bugs.clearRequests();
        (void)run(call(rig.service<BugsContentDioService>(), caller));
        // The outcome is ignored, since the fake need not know the ids used in the rows. What
        // counts is that exactly one request went out.
        QCOMPARE(rig.bugs.requests().size(), 1);
        const TestHttpRequest request = rig.bugs.lastRequest();
        QCOMPARE(request.method, method);
        QCOMPARE(request.target, target);
        QCOMPARE(request.header("Authorization"), "Bearer " + caller.token.toUtf8());
        // Both sides are parsed, so spacing in the body does not matter, and a row without a body
        // expects a request without JSON.
        QCOMPARE(jt(request.json()), jt(parseJson(body)));
    }

    // A kind may have several segments, as musicpd/album does, so its slashes cannot be escaped
    // like those of an id. Kinds that could change the address are refused instead.
    void refusedKindSendsNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("parent") << u"../member"_s;
        QTest::newRow("query") << u"track?x=1"_s;
        QTest::newRow("fragment") << u"track#x"_s;
        QTest::newRow("scheme") << u"https://elsewhere.invalid"_s;
        QTest::newRow("empty segment") << u"musicpd//album"_s;
    }
    void refusedKindSendsNothing()
    {
        QFETCH(QString, kind);
        BvRig rig;
        QVERIFY(rig.started);
        const BugsCaller caller = rig.caller();
        // Only what the refused call sends may count, so earlier entries are removed first.
        rig.sent->sent.clear();
        const auto outcome
            = run(rig.service<BugsContentDioService>().likedPage(caller, kind, 1, 20));
        QVERIFY(outcome.errorAs<ServiceSetupError>());
        QVERIFY(rig.sent->sent.isEmpty());
    }

    void chartPagesAddUpToTheCatalogue()
    {
        BvRig rig;
        QVERIFY(rig.started);
        const BugsCaller caller = rig.caller();
        auto &content = rig.service<BugsContentDioService>();
        QList<qint64> ids;
        QList<std::optional<qint64>> totals;
        // The catalogue has 45 tracks, so pages of 20 hold 20, 20 and 5.
        for (int page = 1; page <= 3; ++page) {
            const Outcome<BugsPage> outcome = run(content.realtimeChartPage(caller, page, 20));
            QVERIFY(!outcome.failed());
            totals.append(outcome.value->total);
            for (const Json &item : outcome.value->items)
                ids.append(item["track_id"].get<qint64>());
        }
        // The count with the first and last id shows that the pages neither overlap nor leave a
        // gap at the ends.
        QCOMPARE(ids.size(), 45);
        QCOMPARE(ids.first(), 1);
        QCOMPARE(ids.last(), 45);
        // Each page reports the total of the whole chart, not the number of items read up to then.
        QCOMPARE(totals, (QList<std::optional<qint64>>{45, 45, 45}));
        // The call without a page gives all 45 at once, more than one page of 20 would hold.
        const Outcome<QList<Json>> first = run(content.realtimeChart(caller));
        QCOMPARE(first.value->size(), 45);
    }

    void notFoundIsEmptyOnlyWhereAllowed()
    {
        BvRig rig;
        QVERIFY(rig.started);
        const BugsCaller caller = rig.caller();
        auto &content = rig.service<BugsContentDioService>();
        // The 404 is the artist's id here. An unknown artist gives an empty map and no error.
        const Outcome<Json> artist = run(content.artistDetail(caller, u"404"_s));
        QVERIFY(!artist.failed());
        QCOMPARE(jt(*artist.value), jt(Json::object()));
        const Outcome<Json> lyrics = run(content.lyrics(caller, u"3"_s));
        QCOMPARE(jt(*lyrics.value), jt(Json::object()));
        // A track that is not found stays an error, unlike an artist or lyrics, so a caller cannot
        // mistake an empty record for a track.
        const Outcome<Json> track = run(content.trackDetail(caller, u"999"_s));
        QVERIFY(track.failed());
        const Outcome<Json> known = run(content.trackDetail(caller, u"3"_s));
        QCOMPARE(jt((*known.value)["track_title"]), jt(Json("Track 3")));
        rig.bugs.answer("GET", u"/open/5/track/3/relation"_s, 404, "{}");
        const Outcome<QList<Json>> related = run(content.relatedTracks(caller, u"3"_s));
        QVERIFY(!related.failed());
        QVERIFY(related.value->isEmpty());
        // Replaces the canned 404 for the same path. Only not-found is read as an empty list; a
        // server error has to fail, or an outage would look like a track without related ones.
        rig.bugs.answer("GET", u"/open/5/track/3/relation"_s, 500, "{}");
        QVERIFY(run(content.relatedTracks(caller, u"3"_s)).failed());
    }

    void streamInfoGivesTheLink()
    {
        BvRig rig;
        QVERIFY(rig.started);
        const Outcome<Json> outcome
            = run(rig.service<BugsContentDioService>().streamInfo(rig.caller(), u"7"_s, u"flac"_s));
        // The id and the format passed in both show in the link, as 7 and flac.
        QCOMPARE(jt((*outcome.value)["url"]), jt(Json("https://stream.invalid/7.flac")));
    }

    void memberPlaylistsAndLikes()
    {
        BvRig rig;
        QVERIFY(rig.started);
        const BugsCaller caller = rig.caller();
        auto &content = rig.service<BugsContentDioService>();
        const Outcome<Json> created = run(content.createMyAlbum(caller, u"Mix"_s, {1, 2}));
        // createMyAlbum() hands back the whole reply, so the new id has to be taken from its
        // result.
        const qint64 id = (*created.value)["result"]["playlist_id"].get<qint64>();
        const Outcome<std::optional<Json>> detail
            = run(content.myAlbumDetail(caller, QString::number(id)));
        // The first star opens the Outcome's value, the second the optional record in it. The
        // title is at the top because myAlbumDetail() has already taken the record out of the
        // reply.
        QCOMPARE(jt((**detail.value)["title"]), jt(Json("Mix")));
        QCOMPARE(run(content.myAlbumsPage(caller, 1, 20)).value->items.size(), 1);
        const Outcome<std::optional<Json>> missing = run(content.myAlbumDetail(caller, u"1"_s));
        QVERIFY(!missing.failed());
        // A playlist that does not exist is a successful answer without a record, so the caller
        // can tell "gone" from "could not be read".
        QCOMPARE(*missing.value, std::nullopt);

        QVERIFY(!run(content.like(caller, u"track"_s, u"5"_s)).failed());
        QCOMPARE(jt(rig.bugs.likes()), jt(js("['track:5']")));
        QVERIFY(!run(content.unlike(caller, u"track"_s, u"5"_s)).failed());
        // The like is removed at the host, so the unlike request had the form the fake understands
        // and not merely a good status.
        QCOMPARE(jt(rig.bugs.likes()), jt(Json::array()));
    }

    void memberPlaylistRecordForms_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<std::optional<Json>>("expected");
        // Only a not-found or bad-request status says the playlist is gone; an accepted answer
        // without a record is a failed read.
        QTest::newRow("an empty map fails")
            << 200 << QByteArray("{}") << true << std::optional<Json>();
        QTest::newRow("an empty body fails")
            << 200 << QByteArray() << true << std::optional<Json>();
        QTest::newRow("a text body fails")
            << 200 << QByteArray("<html>busy</html>") << true << std::optional<Json>();
        // When the reply has a result, that alone is the record and the pager beside it is
        // dropped. The next row has no result key, so the map as a whole is taken.
        QTest::newRow("result alone") << 200 << sq("{'result':{'title':'A'},'pager':{}}") << false
                                      << std::optional<Json>(js("{'title':'A'}"));
        QTest::newRow("the whole map")
            << 200 << sq("{'title':'B'}") << false << std::optional<Json>(js("{'title':'B'}"));
        QTest::newRow("a list fails") << 200 << QByteArray("[1]") << true << std::optional<Json>();
        // A 400 is read as a playlist that is gone: no failure and no record. The 500 in the next
        // row says nothing about the playlist and so fails.
        QTest::newRow("400") << 400 << QByteArray("{}") << false << std::optional<Json>();
        QTest::newRow("500 fails") << 500 << QByteArray("{}") << true << std::optional<Json>();
    }
    void memberPlaylistRecordForms()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, fails);
        QFETCH(std::optional<Json>, expected);
        BvRig rig;
        QVERIFY(rig.started);
        rig.bugs.answer("GET", u"/open/5/myalbum/9"_s, status, body);
        const Outcome<std::optional<Json>> outcome
            = run(rig.service<BugsContentDioService>().myAlbumDetail(rig.caller(), u"9"_s));
        // The value is looked at only when no failure is expected, because a failed outcome has
        // none to open.
        QCOMPARE(outcome.failed(), fails);
        if (!fails)
            QCOMPARE(jt(*outcome.value), jt(expected));
    }

    void listItemsOfEitherShape_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("count");
        // Two of the five entries are maps; the number, the text and the null are left out, so
        // callers can look up keys in each item.
        QTest::newRow("top-level list") << sq("{'list':[{'a':1},2,'x',null,{'b':2}]}") << 2;
        QTest::newRow("list inside result") << sq("{'result':{'list':[{'a':1},{'b':2}]}}") << 2;
        // A reply that is itself an array gives nothing: items are taken from a list key, at the
        // top or inside result.
        QTest::newRow("a list reply") << sq("[{'a':1}]") << 0;
        QTest::newRow("no list") << sq("{'result':{'a':1}}") << 0;
    }
    void listItemsOfEitherShape()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, count);
        const QList<Json> items = BugsContentDioService::listOf(parseJson(reply).value_or(Json()));
        QCOMPARE(items.size(), count);
        for (const Json &item : items)
            QVERIFY(item.is_object());
    }

    // The total is worked out from the pager and from what has been read so far, which is (page -
    // 1) * size + count. Signs that this is the last page win over the total the host claims.
    void pageTotals_data()
    {
        QTest::addColumn<QByteArray>("pager");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("count");
        QTest::addColumn<std::optional<qint64>>("total");
        using T = std::optional<qint64>;
        // Read so far: (3 - 1) * 20 + 20 = 60. Since something remains but no total is given, the
        // answer is 61, just enough to show that there is another page; the 5 is not added.
        QTest::newRow("remaining items and no total: one more")
            << sq("{'remain_count':5}") << 3 << 20 << 20 << T(61);
        // The last-page flag overrules the 5 said to remain, so the total is the 60 read. The next
        // row gives the same with a true in place of the "Y".
        QTest::newRow("last page by its flag")
            << sq("{'remain_count':5,'last_yn':'Y'}") << 3 << 20 << 20 << T(60);
        QTest::newRow("last page by a true flag")
            << sq("{'remain_count':5,'last_yn':true}") << 3 << 20 << 20 << T(60);
        // A claimed total of 75 is above the 60 read and there is no sign of the end, so it is
        // taken as it is and the extra one is not needed.
        QTest::newRow("total above what was read")
            << sq("{'remain_count':5,'total_count':75}") << 3 << 20 << 20 << T(75);
        // A next page of 0 means there is none, so the 20 read win over the claimed 100. A null in
        // the next row means the same.
        QTest::newRow("no next page")
            << sq("{'next_page':0,'total_count':100}") << 1 << 20 << 20 << T(20);
        QTest::newRow("next page null")
            << sq("{'next_page':null,'total_count':100}") << 1 << 20 << 20 << T(20);
        // Without a next_page key nothing says that the list has ended, so the claimed 10 is
        // returned even though 20 items were counted.
        QTest::newRow("total as read") << sq("{'total_count':10}") << 1 << 20 << 20 << T(10);
        // A total written as text is read as a number here, which myAlbumTracksPageOf() does not
        // do.
        QTest::newRow("total as text")
            << sq("{'total_count':'120','next_page':2}") << 1 << 20 << 20 << T(120);
        // The short last page counts with its real length: (2 - 1) * 20 + 7 = 27, not 40 and not
        // the claimed 500.
        QTest::newRow("nothing remains")
            << sq("{'remain_count':0,'total_count':500}") << 2 << 20 << 7 << T(27);
        // Without a pager, or with an empty one, the total is unknown and not the 20 items read.
        QTest::newRow("no pager") << QByteArray() << 1 << 20 << 20 << T();
        QTest::newRow("empty pager") << sq("{}") << 1 << 20 << 20 << T();
    }
    void pageTotals()
    {
        QFETCH(QByteArray, pager);
        QFETCH(int, page);
        QFETCH(int, size);
        QFETCH(int, count);
        QFETCH(std::optional<qint64>, total);
        Json reply = Json::object();
        // An empty row leaves the pager key out entirely, which is a different case from the empty
        // map of the last row.
        if (!pager.isEmpty())
            reply["pager"] = *parseJson(pager);
        // The page and size are taken from the query the request was made with, since the reply
        // need not repeat them.
        Json query = Json::object();
        query["page"] = page;
        query["size"] = size;
        QCOMPARE(BugsContentDioService::pagerTotal(reply, count, query), total);
    }

    void myAlbumTrackPages_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("isLast");
        QTest::addColumn<std::optional<qint64>>("next");
        QTest::addColumn<std::optional<qint64>>("total");
        using T = std::optional<qint64>;
        QTest::newRow("numbers") << sq("{'pager':{'last_yn':'N','next_page':2,'total_count':120}}")
                                 << false << T(2) << T(120);
        // Numbers given as text are not accepted by this reader, so both the next page and the
        // total are absent. The lower-case y still counts as the last page.
        QTest::newRow("a total as text is absent")
            << sq("{'pager':{'last_yn':'y','next_page':'2','total_count':'120'}}") << true << T()
            << T();
        // A reply without a pager is treated as the last page, so a caller that reads until isLast
        // comes to an end.
        QTest::newRow("no pager: the last page") << sq("{'list':[]}") << true << T() << T();
    }
    void myAlbumTrackPages()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, isLast);
        QFETCH(std::optional<qint64>, next);
        QFETCH(std::optional<qint64>, total);
        const BugsMyAlbumTracksPage page
            = BugsContentDioService::myAlbumTracksPageOf(*parseJson(reply));
        QCOMPARE(page.isLast, isLast);
        QCOMPARE(page.nextPage, next);
        QCOMPARE(page.totalCount, total);
    }
};

ORVIA_TEST(BugsServicesTest)

} // namespace orvia::test

#include "bugs_services_test.moc"
