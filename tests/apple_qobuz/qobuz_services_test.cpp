#include "dio_services_rig.h"
#include "models/qobuz_user.h"
#include "services/web_service_paths.h"
#include "services_rig.h"
#include "test_registry.h"

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace services_rig;
using QobuzCall = ServiceCall;

} // namespace orvia::test

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using QobuzContent = QobuzContentDioService;
const QString QobuzToken = u"qz-made-up-token"_s;

template<class F>
QobuzCall qobuzContent(F f)
{
    return [f](ServicesRig &r) { return dropped(f(r.service<QobuzContent>())); };
}

template<class F>
QobuzCall qobuzEdit(F f)
{
    return [f](ServicesRig &r) { return done(f(r.service<QobuzContent>())); };
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The Qobuz services against the fake Qobuz API and the fake streamer: the sign-in and the
// login handed to the streamer, each content request's shape, paging, the list readers, and
// the streamer's queue, download and quality calls.
class QobuzServicesTest : public QObject
{
    Q_OBJECT

private:
    static void row(const char *name, QobuzCall call, const char *method, QString path,
        QStringList query, QByteArray body = {})
    {
        QTest::addRow("%s", name) << call << QByteArray(method) << path << query << body;
    }

private Q_SLOTS:
    void signInHandsTheLoginToTheStreamer()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        rig.qobuz.addMember(12345, u"mina@example.invalid"_s, u"code one&two"_s);
        auto &auth = rig.service<QobuzAuthDioService>();

        const auto tokens = run(auth.exchangeToken(u"code one&two"_s));
        QVERIFY2(!tokens.failed(), qPrintable(errorText(tokens)));
        const TestHttpRequest exchange = *rig.qobuz.lastRequest();
        QCOMPARE(exchange.method, "POST");
        QCOMPARE(QString::fromLatin1(exchange.target),
            u"/api.json/0.2/oauth2/token?client_id="_s + ClientId + u"&client_secret="_s
                + ClientSecret + u"&redirect_uri="_s
                + QString::fromLatin1(QUrl::toPercentEncoding(rig.redirectUri()))
                + u"&code=code+one%26two&grant_type=authorization_code"_s);
        QVERIFY(exchange.body.isEmpty());
        QVERIFY(!exchange.hasHeader("Authorization"));
        QVERIFY(rig.sent->last().extra.isTrue(u"networkLogExclude"_s));
        QVERIFY(rig.sent->last().extra.isTrue(u"skipOrviaAuth"_s));
        const QString token = fromStd(tokens.value->at("access_token").get<std::string>());

        const auto user = run(auth.fetchUser(token));
        QVERIFY2(!user.failed(), qPrintable(errorText(user)));
        QCOMPARE(rig.qobuz.lastRequest()->header("Authorization"), "Bearer " + token.toUtf8());
        QCOMPARE(jt(user.value->at("id")), u"12345"_s);

        QobuzUser login;
        login.authToken = token;
        login.refreshToken = fromStd(tokens.value->at("refresh_token").get<std::string>());
        login.expiresIn = tokens.value->at("expires_in").get<qint64>();
        login.userId = u"12345"_s;
        login.email = u"mina@example.invalid"_s;
        login.credential = user.value->at("credential");
        auto &play = rig.service<QobuzPlayDioService>();
        QVERIFY(!run(play.setSessionInfo(rig.streamerAddress(), login.toLoginUserItem())).failed());
        const Json pushed = rig.streamerBody(u"/qobuz_set_session_info"_s);
        QCOMPARE(jt(pushed), jt(Json{{"QOBUZ_LoginUserItem", login.toLoginUserItem()}}));
        // The streamer reads every streaming right, those the account lacks as null.
        const Json &parameters
            = pushed.at("QOBUZ_LoginUserItem").at("user").at("credential").at("parameters");
        QVERIFY(parameters.contains("offline_streaming")
            && parameters.at("offline_streaming").is_null());
        QCOMPARE(jt(pushed.at("QOBUZ_LoginUserItem").at("user").at("id")), u"12345"_s);
        QVERIFY(rig.sent->last().extra.isTrue(u"networkLogExclude"_s));

        // Signing out sends the empty text, not an empty map.
        QVERIFY(!run(play.setSessionInfo(rig.streamerAddress(), Json(""))).failed());
        QCOMPARE(jt(rig.streamerBody(u"/qobuz_set_session_info"_s)),
            u"{\"QOBUZ_LoginUserItem\":\"\"}"_s);
    }

    void aCodeSignsInOnce()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        rig.qobuz.addMember(7, u"a@example.invalid"_s, u"c1"_s);
        auto &auth = rig.service<QobuzAuthDioService>();
        QVERIFY(!run(auth.exchangeToken(u"c1"_s)).failed());
        const auto again = run(auth.exchangeToken(u"c1"_s));
        const auto failure = again.errorAs<HttpFailure>();
        QVERIFY(failure && failure->response());
        QCOMPARE(failure->response()->statusCode, 400);
    }

    void anotherClientIsRefused()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        rig.qobuz.addMember(7, u"a@example.invalid"_s, u"c1"_s);
        QobuzConfig other = rig.qobuzConfig();
        other.clientSecret = u"0000000000othersecret00000000000"_s;
        configureQobuzServices(rig.services, other);
        const auto outcome = run(rig.service<QobuzAuthDioService>().exchangeToken(u"c1"_s));
        const auto failure = outcome.errorAs<HttpFailure>();
        QVERIFY(failure && failure->response());
        QCOMPARE(failure->response()->statusCode, 401);
    }

    void aBuildWithoutAClientSaysSo()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        QobuzConfig bare = rig.qobuzConfig();
        bare.clientId.clear();
        bare.clientSecret.clear();
        configureQobuzServices(rig.services, bare);
        const auto signIn = run(rig.service<QobuzAuthDioService>().exchangeToken(u"c1"_s));
        QVERIFY(signIn.errorAs<QobuzNotConfiguredError>());
        QVERIFY(errorText(signIn).contains(u"ORVIA_QOBUZ_CLIENT_ID"_s));
        const auto filters = run(rig.service<QobuzContent>().searchFilters(QobuzToken, u"US"_s));
        QVERIFY(filters.errorAs<QobuzNotConfiguredError>());
        QCOMPARE(rig.qobuz.requests().size(), 0);
    }

    void aStaleTokenFails()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        rig.qobuz.addMember(7, u"a@example.invalid"_s, u"c1"_s);
        const auto tokens = run(rig.service<QobuzAuthDioService>().exchangeToken(u"c1"_s));
        const QString token = fromStd(tokens.value->at("access_token").get<std::string>());
        rig.qobuz.expireToken(token);
        const auto user = run(rig.service<QobuzAuthDioService>().fetchUser(token));
        const auto failure = user.errorAs<HttpFailure>();
        QVERIFY(failure && failure->response());
        QCOMPARE(failure->response()->statusCode, 401);
    }

    void requestsAreWrittenAsTheApiExpects_data()
    {
        QTest::addColumn<QobuzCall>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("query");
        QTest::addColumn<QByteArray>("body");
        const QString t = QobuzToken;

        row("album: same-artist albums, 50 from 0",
            qobuzContent([t](QobuzContent &s) { return s.albumDetail(t, u"a1"_s); }), "GET",
            u"/album/get"_s,
            {u"album_id=a1"_s, u"extra=albumsFromSameArtist"_s, u"limit=50"_s, u"offset=0"_s});
        row("artist without extra",
            qobuzContent([t](QobuzContent &s) { return s.artistDetail(t, u"9"_s); }), "GET",
            u"/artist/get"_s, {u"artist_id=9"_s});
        row("artist with albums",
            qobuzContent([t](QobuzContent &s) { return s.artistDetail(t, u"9"_s, u"albums"_s); }),
            "GET", u"/artist/get"_s, {u"artist_id=9"_s, u"extra=albums"_s});
        row("similar artists",
            qobuzContent([t](QobuzContent &s) { return s.similarArtists(t, u"9"_s); }), "GET",
            u"/artist/getSimilarArtists"_s, {u"artist_id=9"_s, u"limit=20"_s, u"offset=0"_s});
        row("releases: newest first by default", qobuzContent([t](QobuzContent &s) {
            return s.artistReleasesList(t, u"9"_s, 30, u"album"_s);
        }),
            "GET", u"/artist/getReleasesList"_s,
            {u"artist_id=9"_s, u"release_type=album"_s, u"offset=0"_s, u"limit=30"_s,
                u"sort=release_date"_s, u"order=desc"_s});
        row("label",
            qobuzContent([t](QobuzContent &s) { return s.labelDetail(t, u"3"_s, 25, 50); }), "GET",
            u"/label/get"_s, {u"label_id=3"_s, u"extra=albums"_s, u"limit=25"_s, u"offset=50"_s});
        row("playlist with tracks", qobuzContent([t](QobuzContent &s) {
            return s.playlistDetail(t, u"77"_s, u"tracks"_s, 200, 400);
        }),
            "GET", u"/playlist/get"_s,
            {u"playlist_id=77"_s, u"limit=200"_s, u"offset=400"_s, u"extra=tracks"_s});
        row("track", qobuzContent([t](QobuzContent &s) { return s.trackDetail(t, u"5"_s); }), "GET",
            u"/track/get"_s, {u"track_id=5"_s});
        row("genres", qobuzContent([t](QobuzContent &s) { return s.genreList(t); }), "GET",
            u"/genre/list"_s, {});
        row("featured: empty genre ids still sent, no tags", qobuzContent([t](QobuzContent &s) {
            return s.getFeatured(t, u"album"_s, u"new-releases-full"_s, {}, 20);
        }),
            "GET", u"/album/getFeatured"_s,
            {u"type=new-releases-full"_s, u"genre_ids="_s, u"limit=20"_s, u"offset=0"_s});
        row("featured with tags", qobuzContent([t](QobuzContent &s) {
            return s.getFeatured(t, u"playlist"_s, u"editor-picks"_s, u"1,2"_s, 10, 10, u"hot"_s);
        }),
            "GET", u"/playlist/getFeatured"_s,
            {u"type=editor-picks"_s, u"genre_ids=1,2"_s, u"tags=hot"_s, u"limit=10"_s,
                u"offset=10"_s});
        row("featured: a kind is one segment", qobuzContent([t](QobuzContent &s) {
            return s.getFeatured(t, u"album/../user"_s, u"x"_s, {}, 1);
        }),
            "GET", u"/album%2F..%2Fuser/getFeatured"_s,
            {u"type=x"_s, u"genre_ids="_s, u"limit=1"_s, u"offset=0"_s});
        row("my list: no type for an empty entity", qobuzContent([t](QobuzContent &s) {
            return s.myList(t, u"playlist/getUserPlaylists"_s);
        }),
            "GET", u"/playlist/getUserPlaylists"_s,
            {u"order=desc"_s, u"sort=updated_at"_s, u"limit=50"_s, u"offset=0"_s});
        row("my favourite albums", qobuzContent([t](QobuzContent &s) {
            return s.myList(t, u"favorite/getUserFavorites"_s, u"albums"_s, 20, 40);
        }),
            "GET", u"/favorite/getUserFavorites"_s,
            {u"order=desc"_s, u"sort=updated_at"_s, u"limit=20"_s, u"offset=40"_s,
                u"type=albums"_s});
        row("search the catalogue",
            qobuzContent([t](QobuzContent &s) { return s.search(t, u"a b&c"_s, 10, {}); }), "GET",
            u"/catalog/search"_s, {u"query=a b&c"_s, u"limit=10"_s, u"offset=0"_s});
        row("search albums",
            qobuzContent([t](QobuzContent &s) { return s.search(t, u"x"_s, 10, u"album"_s, 20); }),
            "GET", u"/album/search"_s, {u"query=x"_s, u"limit=10"_s, u"offset=20"_s});
        row("search filters: the client id as app id",
            qobuzContent([t](QobuzContent &s) { return s.searchFilters(t, u"KR"_s); }), "GET",
            u"/admin/search-filter"_s, {u"app_id="_s + ClientId, u"zone=KR"_s});
        row("tailored lists", qobuzContent([t](QobuzContent &s) { return s.tailoredForYou(t); }),
            "GET", u"/dynamic-tracks/list"_s, {});
        row("tailored tracks",
            qobuzContent([t](QobuzContent &s) { return s.tailoredTracks(t, u"weekly"_s); }), "GET",
            u"/dynamic-tracks/get"_s, {u"type=weekly"_s});
        row("track radio", qobuzContent([t](QobuzContent &s) { return s.trackRadio(t, u"5"_s); }),
            "GET", u"/radio/track"_s, {u"track_id=5"_s});
        row("album radio", qobuzContent([t](QobuzContent &s) { return s.albumRadio(t, u"a"_s); }),
            "GET", u"/radio/album"_s, {u"album_id=a"_s});
        row("artist radio", qobuzContent([t](QobuzContent &s) { return s.artistRadio(t, u"9"_s); }),
            "GET", u"/radio/artist"_s, {u"artist_id=9"_s});
        row("suggestions: the seed as the body", qobuzContent([t](QobuzContent &s) {
            return s.suggest(t, js("{'limit':100,'listened_tracks_ids':[]}"));
        }),
            "POST", u"/dynamic/suggest"_s, {}, sq("{'limit':100,'listened_tracks_ids':[]}"));
        row("create: an empty track list in the query", qobuzContent([t](QobuzContent &s) {
            return s.createPlaylist(t, u"for rainy days"_s, u"Rain"_s);
        }),
            "POST", u"/playlist/create"_s,
            {u"name=Rain"_s, u"description=for rainy days"_s, u"track_ids="_s});
        row("update without tracks", qobuzContent([t](QobuzContent &s) {
            return s.updatePlaylist(t, u"d"_s, u"n"_s, u"77"_s);
        }),
            "POST", u"/playlist/update"_s, {u"playlist_id=77"_s, u"name=n"_s, u"description=d"_s});
        row("update clearing the tracks", qobuzContent([t](QobuzContent &s) {
            return s.updatePlaylist(t, u"d"_s, u"n"_s, u"77"_s, QString());
        }),
            "POST", u"/playlist/update"_s,
            {u"playlist_id=77"_s, u"name=n"_s, u"description=d"_s, u"track_ids="_s});
        row("add tracks", qobuzContent([t](QobuzContent &s) {
            return s.editPlaylistTracks(t, u"77"_s, u"1,2,3"_s);
        }),
            "POST", u"/playlist/addTracks"_s, {u"playlist_id=77"_s, u"track_ids=1,2,3"_s});
        row("delete tracks: the playlist's own track ids", qobuzContent([t](QobuzContent &s) {
            return s.editPlaylistTracks(t, u"77"_s, u"9,8"_s, u"deleteTracks"_s);
        }),
            "POST", u"/playlist/deleteTracks"_s,
            {u"playlist_id=77"_s, u"playlist_track_ids=9,8"_s});
        row("delete", qobuzContent([t](QobuzContent &s) { return s.deletePlaylist(t, u"77"_s); }),
            "POST", u"/playlist/delete"_s, {u"playlist_id=77"_s});
        row("follow",
            qobuzEdit([t](QobuzContent &s) { return s.playlistSubscribe(t, u"77"_s, true); }),
            "POST", u"/playlist/subscribe"_s, {u"playlist_id=77"_s});
        row("stop following",
            qobuzEdit([t](QobuzContent &s) { return s.playlistSubscribe(t, u"77"_s, false); }),
            "POST", u"/playlist/unsubscribe"_s, {u"playlist_id=77"_s});
        row("favourite albums only", qobuzEdit([t](QobuzContent &s) {
            return s.favoriteCreate(t, u"a1,a2"_s, std::nullopt, QString());
        }),
            "POST", u"/favorite/create"_s, {u"album_ids=a1,a2"_s});
        row("favourite removal without ids: no query at all", qobuzEdit([t](QobuzContent &s) {
            return s.favoriteDelete(t, std::nullopt, std::nullopt, std::nullopt);
        }),
            "POST", u"/favorite/delete"_s, {});
    }

    void requestsAreWrittenAsTheApiExpects()
    {
        QFETCH(QobuzCall, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QStringList, query);
        QFETCH(QByteArray, body);
        ServicesRig rig;
        QVERIFY(rig.started);

        static_cast<void>(run(call(rig))); // the fake refuses the made-up token: shape counts
        QCOMPARE(rig.qobuz.requests().size(), 1);
        const TestHttpRequest request = rig.qobuz.requests().first();
        QCOMPARE(request.method, method);
        QCOMPARE(writtenPath(request), u"/api.json/0.2"_s + path);
        QCOMPARE(queryOf(request), query);
        QCOMPARE(headerOf(request, "Authorization"), u"Bearer "_s + QobuzToken);
        if (body.isEmpty())
            QVERIFY(request.body.isEmpty());
        else
            QCOMPARE(jt(request.json()), jt(parseJson(body)));
    }

    void listPathsThatCouldLeaveTheirPlaceAreRefused_data()
    {
        QTest::addColumn<QString>("listPath");
        QTest::addRow("empty") << QString();
        QTest::addRow("absolute") << u"/user/login"_s;
        QTest::addRow("dot-dot") << u"favorite/../user/login"_s;
        QTest::addRow("a query of its own") << u"favorite/getUserFavorites?user_id=1"_s;
        QTest::addRow("a URL") << u"https://elsewhere.invalid/x"_s;
    }

    void listPathsThatCouldLeaveTheirPlaceAreRefused()
    {
        QFETCH(QString, listPath);
        ServicesRig rig;
        QVERIFY(rig.started);
        const auto outcome = run(rig.service<QobuzContent>().myList(QobuzToken, listPath));
        QVERIFY(outcome.errorAs<UnsafeServicePathError>());
        QCOMPARE(rig.qobuz.requests().size(), 0);
    }

    void contentIsReadPageByPage()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        rig.qobuz.addMember(7, u"a@example.invalid"_s, u"c1"_s);
        const auto tokens = run(rig.service<QobuzAuthDioService>().exchangeToken(u"c1"_s));
        const QString token = fromStd(tokens.value->at("access_token").get<std::string>());
        rig.qobuz.addPlaylist(u"77"_s, 5);
        rig.qobuz.addFavoriteAlbums(3);
        auto &content = rig.service<QobuzContent>();

        QStringList ids;
        for (int offset = 0; offset < 10; offset += 2) {
            const auto page = run(content.playlistDetail(token, u"77"_s, u"tracks"_s, 2, offset));
            QVERIFY2(!page.failed(), qPrintable(errorText(page)));
            const Json &items = page.value->at("tracks").at("items");
            for (const Json &track : items)
                ids.append(fromStd(track.at("id").get<std::string>()));
            if (offset + 2 >= page.value->at("tracks").at("total").get<int>())
                break;
        }
        QCOMPARE(ids, (QStringList{u"p77-1"_s, u"p77-2"_s, u"p77-3"_s, u"p77-4"_s, u"p77-5"_s}));

        const auto favourites
            = run(content.myList(token, u"favorite/getUserFavorites"_s, u"albums"_s, 2, 2));
        QVERIFY(!favourites.failed());
        QCOMPARE(favourites.value->at("albums").at("items").size(), 1u);
        QCOMPARE(jt(favourites.value->at("albums").at("items").front().at("id")), u"\"fav3\""_s);
    }

    void notFoundIsEmptyOnlyWhereAllowed()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        rig.qobuz.addMember(7, u"a@example.invalid"_s, u"c1"_s);
        const auto tokens = run(rig.service<QobuzAuthDioService>().exchangeToken(u"c1"_s));
        const QString token = fromStd(tokens.value->at("access_token").get<std::string>());
        auto &content = rig.service<QobuzContent>();
        const Json missing = js("{'status':'error','code':404}");
        rig.qobuz.answerJson("GET", u"/api.json/0.2/artist/get"_s, 404, missing);
        rig.qobuz.answerJson("GET", u"/api.json/0.2/artist/getSimilarArtists"_s, 404, missing);
        rig.qobuz.answerJson("GET", u"/api.json/0.2/label/get"_s, 404, missing);
        QCOMPARE(jt(run(content.artistDetail(token, u"1"_s)).value), u"{}"_s);
        QCOMPARE(jt(run(content.similarArtists(token, u"1"_s)).value), u"{}"_s);
        QCOMPARE(jt(run(content.labelDetail(token, u"1"_s, 10)).value), u"{}"_s);
        // An album the catalogue does not know is a failure the adapter sees.
        const auto album = run(content.albumDetail(token, u"nope"_s));
        const auto failure = album.errorAs<HttpFailure>();
        QVERIFY(failure && failure->response());
        QCOMPARE(failure->response()->statusCode, 404);
    }

    void listRepliesAreReadFromEveryShape_data()
    {
        QTest::addColumn<int>("reader"); // 0 genres, 1 tailored lists, 2 tailored tracks
        QTest::addColumn<Json>("body");
        QTest::addColumn<QString>("ids");
        QTest::addRow("genres") << 0 << js("{'genres':{'items':[{'id':1},2,{'id':3}]}}")
                                << u"1,3"_s;
        QTest::addRow("genres as a list") << 0 << js("{'genres':[{'id':1}]}") << QString();
        QTest::addRow("lists: a bare list") << 1 << js("[{'id':1},'x']") << u"1"_s;
        QTest::addRow("lists: items")
            << 1 << js("{'items':[{'id':2}],'dynamicList':[{'id':9}]}") << u"2"_s;
        QTest::addRow("lists: dynamicList without items")
            << 1 << js("{'dynamicList':[{'id':3}]}") << u"3"_s;
        QTest::addRow("lists: null items read dynamicList")
            << 1 << js("{'items':null,'dynamicList':[{'id':4}]}") << u"4"_s;
        QTest::addRow("lists: a text") << 1 << Json("x") << QString();
        QTest::addRow("tracks: tracks map") << 2 << js("{'tracks':{'items':[{'id':1}]}}") << u"1"_s;
        QTest::addRow("tracks: inside data")
            << 2 << js("{'data':{'tracks':{'items':[{'id':1}]}}}") << u"1"_s;
        QTest::addRow("tracks: items")
            << 2 << js("{'items':[{'id':1}],'tracks':[{'id':9}]}") << u"1"_s;
        QTest::addRow("tracks: a tracks list without items")
            << 2 << js("{'tracks':[{'id':1}]}") << u"1"_s;
        QTest::addRow("tracks: a bare list") << 2 << js("[{'id':1}]") << u"1"_s;
        QTest::addRow("tracks: a number") << 2 << Json(5) << QString();
        QTest::addRow("tracks: data that is a list is not read")
            << 2 << js("{'data':[{'id':1}]}") << QString();
    }

    void listRepliesAreReadFromEveryShape()
    {
        QFETCH(int, reader);
        QFETCH(Json, body);
        QFETCH(QString, ids);
        const Json list = reader == 0 ? QobuzContent::genresOf(body)
            : reader == 1             ? QobuzContent::tailoredListsOf(body)
                                      : QobuzContent::tailoredTracksOf(body);
        QVERIFY(list.is_array());
        QStringList read;
        for (const Json &entry : list)
            read.append(jt(entry.at("id")));
        QCOMPARE(read.join(u','), ids);
    }

    void queueBodiesReachTheStreamer()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        auto &play = rig.service<QobuzPlayDioService>();
        const Json tracks = js("[{'id':1},{'id':2}]");
        QVERIFY(!run(play.setQueue(rig.streamerAddress(), 16, std::nullopt, u"tok"_s, 1, tracks))
                     .failed());
        QCOMPARE(jt(rig.streamerBody(u"/qobuz_set_queue"_s)),
            jt(js("{'playType':16,'shuffle':1,'tracks':[{'id':1},{'id':2}],'currentPosition':0,"
                  "'orviaToken':'tok'}")));
        QVERIFY(!run(play.setQueue(rig.streamerAddress(), 12, js("{'id':'77','type':'qobuz'}"),
                         QString(), 0, tracks))
                     .failed());
        QCOMPARE(jt(rig.streamerBody(u"/qobuz_set_queue"_s)),
            jt(js("{'playType':12,'shuffle':0,'tracks':[{'id':1},{'id':2}],"
                  "'playlist':{'id':'77','type':'qobuz'}}")));
        QVERIFY(
            !run(play.setQueue(rig.streamerAddress(), 12, std::nullopt, u"tok"_s, 0, Json::array()))
                 .failed());
        QCOMPARE(rig.streamer.requestsTo(u"/qobuz_set_queue"_s).size(), 2);
    }

    void downloadsAreQueuedReadAndRetried()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        auto &play = rig.service<QobuzPlayDioService>();
        const QString address = rig.streamerAddress();
        QVERIFY(!run(play.downloadItem(address, Json::array())).failed());
        QCOMPARE(rig.streamer.requestsTo(u"/qobuz_download_item"_s).size(), 0);
        QVERIFY(!run(play.downloadItem(address, js("[{'qobuz_id':5}]"))).failed());
        QCOMPARE(
            jt(rig.streamerBody(u"/qobuz_download_item"_s)), jt(js("{'tracks':[{'qobuz_id':5}]}")));

        const Json state = js("{'info':[{'trackId':5,'state':'FINISHED','progress':100}]}");
        rig.streamer.route(streamer_port::Control, "POST", u"/qobuz_download_state_get"_s,
            TestHttpServer::json(200, state));
        QCOMPARE(jt(run(play.downloadStateGet(address)).value), jt(state));
        rig.streamer.route(streamer_port::Control, "POST", u"/qobuz_download_state_get"_s,
            TestHttpServer::json(200, js("[1]")));
        QCOMPARE(jt(run(play.downloadStateGet(address)).value), u"{}"_s);

        QVERIFY(!run(play.downloadStateClear(address)).failed());
        QVERIFY(!run(play.downloadRetry(address)).failed());
        for (const QString &path : {u"/qobuz_download_state_get"_s,
                 u"/qobuz_download_state_clear"_s, u"/qobuz_download_retry"_s}) {
            QVERIFY(rig.streamer.lastRequestTo(path));
            QVERIFY(rig.streamer.lastRequestTo(path)->request.body.isEmpty());
        }
    }

    void qualityIsABareNumber()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        QVERIFY(!run(rig.service<QobuzDeviceDioService>().setSoundQuality(rig.streamerAddress(), 2))
                     .failed());
        QCOMPARE(rig.streamer.lastRequestTo(u"/qobuz_set_sound_quality"_s)->request.body, "2");
    }

    void qualityIsReadFromEveryShape_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<int>("quality");
        QTest::addRow("data number")
            << QByteArray("{\"data\":1}") << QByteArray("application/json") << 1;
        QTest::addRow("data text")
            << QByteArray("{\"data\":\"3\"}") << QByteArray("application/json") << 3;
        QTest::addRow("bare number") << QByteArray("1") << QByteArray("application/json") << 1;
        QTest::addRow("bare text") << QByteArray("2") << QByteArray("text/plain") << 2;
        QTest::addRow("map without data")
            << QByteArray("{\"q\":2}") << QByteArray("application/json") << 0;
        QTest::addRow("no number") << QByteArray("high") << QByteArray("text/plain") << 0;
        QTest::addRow("a real number")
            << QByteArray("{\"data\":1.5}") << QByteArray("application/json") << 0;
    }

    void qualityIsReadFromEveryShape()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(int, quality);
        ServicesRig rig;
        QVERIFY(rig.started);
        rig.streamer.route(streamer_port::Control, "POST", u"/qobuz_get_sound_quality"_s,
            TestHttpServer::reply(200, body, contentType));
        const auto outcome
            = run(rig.service<QobuzDeviceDioService>().getSoundQuality(rig.streamerAddress()));
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
        QCOMPARE(*outcome.value, quality);
    }

    void aFailingStreamerIsHeardOf()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        rig.streamer.route(streamer_port::Control, "POST", u"/qobuz_set_session_info"_s,
            TestHttpServer::json(500, Json::object()));
        const auto outcome = run(
            rig.service<QobuzPlayDioService>().setSessionInfo(rig.streamerAddress(), Json("")));
        QVERIFY(outcome.errorAs<HttpFailure>());
    }
};

} // namespace orvia::test

using orvia::test::QobuzServicesTest;
ORVIA_TEST(QobuzServicesTest)
#include "qobuz_services_test.moc"
