#include "captured_log.h"
#include "services/web_service_paths.h"
#include "services_rig.h"
#include "test_registry.h"

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace services_rig;
using AppleCall = ServiceCall;

} // namespace orvia::test

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using AppleContent = AppleMusicContentDioService;

template<class F>
AppleCall appleContent(F f)
{
    return [f](ServicesRig &r) { return dropped(f(r.service<AppleContent>())); };
}

const QString AppleDev = u"Bearer "_s + DeveloperToken;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The Apple Music services against the fake Apple Music API, the fake cloud and the fake
// streamer: what each request looks like on the wire, the token rule, paging, the library
// edits, the developer token and the streamer's queue and sign-out.
class AppleMusicServicesTest : public QObject
{
    Q_OBJECT

private:
    static void row(const char *name, AppleCall call, const char *method, QString path,
        QStringList query, QString authorization = AppleDev, QString userToken = UserToken)
    {
        QTest::addRow("%s", name) << call << QByteArray(method) << path << query << authorization
                                  << userToken;
    }

private Q_SLOTS:
    void requestsAreWrittenAsTheApiExpects_data()
    {
        QTest::addColumn<AppleCall>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("query");
        QTest::addColumn<QString>("authorization");
        QTest::addColumn<QString>("userToken");
        const QString d = DeveloperToken;
        const QString u = UserToken;
        const QString none = u"-"_s;

        row("album view: limit capped at 100", appleContent([d, u](AppleContent &s) {
            return s.catalogView(u"albums"_s, u"1"_s, u"related"_s, d, 150, 20, u"kr"_s, u);
        }),
            "GET", u"/v1/catalog/kr/albums/1/view/related"_s, {u"offset=20"_s, u"limit=100"_s});
        row("artist view: a smaller limit as given", appleContent([d, u](AppleContent &s) {
            return s.artistView(u"7"_s, u"top-songs"_s, d, 30, 0, u"kr"_s, u);
        }),
            "GET", u"/v1/catalog/kr/artists/7/view/top-songs"_s, {u"offset=0"_s, u"limit=30"_s});
        row("album detail: default include, no views, no stored login",
            appleContent([d](AppleContent &s) { return s.albumDetail(u"9"_s, d, u"kr"_s); }), "GET",
            u"/v1/catalog/kr/albums/9"_s, {u"include=tracks,artists"_s}, AppleDev, none);
        row("album detail with views", appleContent([d](AppleContent &s) {
            return s.albumDetail(u"9"_s, d, u"kr"_s, u"tracks"_s, u"other-versions"_s);
        }),
            "GET", u"/v1/catalog/kr/albums/9"_s, {u"include=tracks"_s, u"views=other-versions"_s},
            AppleDev, none);
        row("artist detail: appears-on by default",
            appleContent([d](AppleContent &s) { return s.artistDetail(u"7"_s, d, u"kr"_s); }),
            "GET", u"/v1/catalog/kr/artists/7"_s, {u"views=appears-on-albums"_s}, AppleDev, none);
        row("playlist detail: featured artists by default",
            appleContent([d](AppleContent &s) { return s.playlistDetail(u"pl.1"_s, d, u"kr"_s); }),
            "GET", u"/v1/catalog/kr/playlists/pl.1"_s, {u"views=featured-artists"_s}, AppleDev,
            none);
        row("album tracks: the first page",
            appleContent([d](AppleContent &s) { return s.albumTracks(u"9"_s, d, 300, u"kr"_s); }),
            "GET", u"/v1/catalog/kr/albums/9/tracks"_s, {u"offset=0"_s, u"limit=300"_s}, AppleDev,
            none);
        row("playlist tracks carry the user token", appleContent([d, u](AppleContent &s) {
            return s.playlistTracks(u"pl.1"_s, d, 100, u"kr"_s, u);
        }),
            "GET", u"/v1/catalog/kr/playlists/pl.1/tracks"_s, {u"offset=0"_s, u"limit=100"_s});
        row("search: limit capped at 25", appleContent([d](AppleContent &s) {
            return s.search(u"blue & green"_s, d, 40, u"kr"_s, u"albums,artists"_s);
        }),
            "GET", u"/v1/catalog/kr/search"_s,
            {u"term=blue & green"_s, u"types=albums,artists"_s, u"offset=0"_s, u"limit=25"_s},
            AppleDev, none);
        row("charts: no genre when empty, the limit uncapped", appleContent([d](AppleContent &s) {
            return s.charts(d, {}, 200, u"kr"_s, u"songs"_s);
        }),
            "GET", u"/v1/catalog/kr/charts"_s, {u"types=songs"_s, u"limit=200"_s, u"offset=0"_s},
            AppleDev, none);
        row("charts of a genre", appleContent([d](AppleContent &s) {
            return s.charts(d, u"14"_s, 20, u"kr"_s, u"albums"_s, 40);
        }),
            "GET", u"/v1/catalog/kr/charts"_s,
            {u"types=albums"_s, u"genre=14"_s, u"limit=20"_s, u"offset=40"_s}, AppleDev, none);
        row("curator playlists: limit capped at 10", appleContent([d, u](AppleContent &s) {
            return s.curatorPlaylists(u"976439548"_s, d, 20, 10, u"kr"_s, u);
        }),
            "GET", u"/v1/catalog/kr/apple-curators/976439548/playlists"_s,
            {u"offset=10"_s, u"limit=10"_s});
        row("genres: 100", appleContent([d](AppleContent &s) { return s.genreList(d, u"kr"_s); }),
            "GET", u"/v1/catalog/kr/genres"_s, {u"limit=100"_s}, AppleDev, none);
        row("songs by ids joined", appleContent([d](AppleContent &s) {
            return s.catalogSongs({u"1"_s, u"2"_s}, d, u"kr"_s);
        }),
            "GET", u"/v1/catalog/kr/songs"_s, {u"ids=1,2"_s}, AppleDev, none);
        row("artists by ids joined",
            appleContent([d](AppleContent &s) { return s.artistsByIds({u"5"_s}, d, u"kr"_s); }),
            "GET", u"/v1/catalog/kr/artists"_s, {u"ids=5"_s}, AppleDev, none);
        row("songs by ISRC", appleContent([d, u](AppleContent &s) {
            return s.songsByIsrc(u"USRC17607839"_s, d, u"kr"_s, u);
        }),
            "GET", u"/v1/catalog/kr/songs"_s, {u"filter[isrc]=USRC17607839"_s});
        row("recommendations",
            appleContent([d, u](AppleContent &s) { return s.recommendations(d, u); }), "GET",
            u"/v1/me/recommendations"_s, {});
        row("library list", appleContent([d, u](AppleContent &s) {
            return s.libraryList(u"playlists"_s, d, 50, u, 100);
        }),
            "GET", u"/v1/me/library/playlists"_s, {u"offset=100"_s, u"limit=50"_s});
        row("recently added: 25 from 0",
            appleContent([d, u](AppleContent &s) { return s.libraryRecentlyAdded(d, u); }), "GET",
            u"/v1/me/library/recently-added"_s, {u"offset=0"_s, u"limit=25"_s});
        row("library artist: the id is one segment", appleContent([d, u](AppleContent &s) {
            return s.libraryArtistDetail(u"r.a/b?c"_s, d, u);
        }),
            "GET", u"/v1/me/library/artists/r.a%2Fb%3Fc"_s, {u"include=catalog"_s});
        row("library artist albums: include only when given", appleContent([d, u](AppleContent &s) {
            return s.libraryArtistAlbums(u"r.1"_s, d, 100, u);
        }),
            "GET", u"/v1/me/library/artists/r.1/albums"_s, {u"offset=0"_s, u"limit=100"_s});
        row("library artist albums with the catalogue", appleContent([d, u](AppleContent &s) {
            return s.libraryArtistAlbums(u"r.1"_s, d, 100, u, u"catalog"_s, 100);
        }),
            "GET", u"/v1/me/library/artists/r.1/albums"_s,
            {u"offset=100"_s, u"limit=100"_s, u"include=catalog"_s});
        row("library artist's catalogue artist", appleContent([d, u](AppleContent &s) {
            return s.libraryResourceCatalog(u"r.1"_s, d, u);
        }),
            "GET", u"/v1/me/library/artists/r.1/catalog"_s, {});
        row("library album",
            appleContent([d, u](AppleContent &s) { return s.libraryAlbumDetail(u"l.1"_s, d, u); }),
            "GET", u"/v1/me/library/albums/l.1"_s, {u"include=tracks,artists"_s});
        row("library album tracks", appleContent([d, u](AppleContent &s) {
            return s.libraryAlbumTracks(u"l.1"_s, d, 100, u);
        }),
            "GET", u"/v1/me/library/albums/l.1/tracks"_s, {u"offset=0"_s, u"limit=100"_s});
        row("a storefront is one segment too",
            appleContent([d](AppleContent &s) { return s.albumDetail(u"9"_s, d, u"kr/../us"_s); }),
            "GET", u"/v1/catalog/kr%2F..%2Fus/albums/9"_s, {u"include=tracks,artists"_s}, AppleDev,
            none);
        row("no developer token at all: no Authorization",
            appleContent([u](AppleContent &s) { return s.recommendations({}, u); }), "GET",
            u"/v1/me/recommendations"_s, {}, none);
    }

    void requestsAreWrittenAsTheApiExpects()
    {
        QFETCH(AppleCall, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QStringList, query);
        QFETCH(QString, authorization);
        QFETCH(QString, userToken);
        ServicesRig rig;
        QVERIFY(rig.started);

        const auto outcome = run(call(rig));
        Q_UNUSED(outcome); // a refused request (no token) fails; its shape is what counts
        QCOMPARE(rig.apple.requests().size(), 1);
        const TestHttpRequest request = rig.apple.requests().first();
        QCOMPARE(request.method, method);
        QCOMPARE(writtenPath(request), path);
        QCOMPARE(queryOf(request), query);
        QCOMPARE(headerOf(request, "Authorization"), authorization);
        QCOMPARE(headerOf(request, "Music-User-Token"), userToken);
        QVERIFY(rig.sent->last().extra.isTrue(u"skipOrviaAuth"_s));
    }

    void tokensFallBackToTheProviders_data()
    {
        QTest::addColumn<QString>("givenDev");
        QTest::addColumn<QString>("providedDev");
        QTest::addColumn<QString>("givenUser");
        QTest::addColumn<QString>("providedUser");
        QTest::addColumn<bool>("storedUserOnly");
        QTest::addColumn<QString>("authorization");
        QTest::addColumn<QString>("userToken");
        QTest::addRow("given tokens win")
            << u"d1"_s << u"d2"_s << u"u1"_s << u"u2"_s << false << u"Bearer d1"_s << u"u1"_s;
        QTest::addRow("empty ones fall back")
            << QString() << u"d2"_s << QString() << u"u2"_s << false << u"Bearer d2"_s << u"u2"_s;
        QTest::addRow("nothing anywhere: no headers")
            << QString() << QString() << QString() << QString() << false << u"-"_s << u"-"_s;
        QTest::addRow("stored login only: the provider's user")
            << u"d1"_s << QString() << QString() << u"u2"_s << true << u"Bearer d1"_s << u"u2"_s;
        QTest::addRow("stored login only, none stored")
            << u"d1"_s << QString() << QString() << QString() << true << u"Bearer d1"_s << u"-"_s;
    }

    void tokensFallBackToTheProviders()
    {
        QFETCH(QString, givenDev);
        QFETCH(QString, providedDev);
        QFETCH(QString, givenUser);
        QFETCH(QString, providedUser);
        QFETCH(bool, storedUserOnly);
        QFETCH(QString, authorization);
        QFETCH(QString, userToken);
        ServicesRig rig;
        QVERIFY(rig.started);
        AppleContent &service = rig.service<AppleContent>();
        service.setDevTokenProvider([providedDev]() -> std::optional<QString> {
            return providedDev.isEmpty() ? std::nullopt : std::optional(providedDev);
        });
        service.setUserTokenProvider([providedUser]() -> std::optional<QString> {
            return providedUser.isEmpty() ? std::nullopt : std::optional(providedUser);
        });

        if (storedUserOnly)
            static_cast<void>(run(service.genreList(givenDev, u"kr"_s)));
        else
            static_cast<void>(run(service.recommendations(givenDev, givenUser)));
        QCOMPARE(rig.apple.requests().size(), 1);
        QCOMPARE(headerOf(rig.apple.requests().first(), "Authorization"), authorization);
        QCOMPARE(headerOf(rig.apple.requests().first(), "Music-User-Token"), userToken);
    }

    void notFoundGivesTheCannedReplies()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        AppleContent &service = rig.service<AppleContent>();
        const Json errors = js("{'errors':[{'status':'404'}]}");
        rig.apple.answerJson("GET", u"/v1/catalog/kr/albums/9/view/related"_s, 404, errors);
        rig.apple.answerJson("GET", u"/v1/me/library/artists/r.9"_s, 404, errors);
        rig.apple.answerJson("GET", u"/v1/catalog/kr/playlists/pl.9"_s, 404, errors);

        const auto view = run(service.catalogView(
            u"albums"_s, u"9"_s, u"related"_s, DeveloperToken, 10, 0, u"kr"_s, UserToken));
        QCOMPARE(jt(view.value), jt(js("{'data':[]}")));
        const auto album = run(service.albumDetail(u"missing"_s, DeveloperToken, u"kr"_s));
        QCOMPARE(jt(album.value), jt(Json::object()));
        const auto artist = run(service.libraryArtistDetail(u"r.9"_s, DeveloperToken, UserToken));
        QCOMPARE(jt(artist.value), jt(Json::object()));
        // The playlist detail has no such tolerance: the adapter hears of the 404.
        const auto playlist = run(service.playlistDetail(u"pl.9"_s, DeveloperToken, u"kr"_s));
        const auto failure = playlist.errorAs<HttpFailure>();
        QVERIFY(failure && failure->response());
        QCOMPARE(failure->response()->statusCode, 404);
    }

    // A JSON answer of another shape reads as an empty map; a page that is not JSON is no
    // answer of the service's at all and fails, with its status.
    void answersOfAnotherShapeAreEmptyMapsAndAPageFails()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        AppleContent &service = rig.service<AppleContent>();
        rig.apple.answer("GET", u"/v1/me/recommendations"_s, 200, "[1,2]");
        rig.apple.answer("GET", u"/v1/catalog/kr/genres"_s, 200, "<html>busy</html>", "text/html");
        QCOMPARE(
            jt(run(service.recommendations(DeveloperToken, UserToken)).value), jt(Json::object()));
        const auto outcome = run(service.genreList(DeveloperToken, u"kr"_s));
        const auto failure = outcome.errorAs<HttpFailure>();
        QVERIFY(failure && failure->response());
        QCOMPARE(failure->response()->statusCode, 200);
        QCOMPARE(failure->message(), UnreadableAnswerMessage);
    }

    void refusedTokensFailClearly()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        const auto outcome
            = run(rig.service<AppleContent>().libraryList(u"songs"_s, u"stale"_s, 10, UserToken));
        const auto failure = outcome.errorAs<HttpFailure>();
        QVERIFY(failure && failure->response());
        QCOMPARE(failure->response()->statusCode, 401);
    }

    void nextPathsAreNormalised_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("path");
        QTest::addRow("empty") << u"  "_s << QString();
        QTest::addRow("/v1/ with a query")
            << u"/v1/me/library/songs?offset=25"_s << u"/me/library/songs?offset=25"_s;
        QTest::addRow("v1/ without the slash") << u"v1/catalog/kr/albums/1/tracks?offset=2"_s
                                               << u"/catalog/kr/albums/1/tracks?offset=2"_s;
        QTest::addRow("relative without a slash")
            << u"me/library/songs"_s << u"/me/library/songs"_s;
        QTest::addRow("a path that only looks like v1") << u"/v1x/a"_s << u"/v1x/a"_s;
        QTest::addRow("absolute URL of another host")
            << u"https://elsewhere.invalid/v1/catalog/kr/charts?types=songs&offset=20"_s
            << u"/catalog/kr/charts?types=songs&offset=20"_s;
        QTest::addRow("absolute URL of the bare version") << u"HTTP://x.invalid/v1"_s << QString();
        QTest::addRow("trimmed") << u" /v1/me/x \n"_s << u"/me/x"_s;
    }

    void nextPathsAreNormalised()
    {
        QFETCH(QString, next);
        QFETCH(QString, path);
        QCOMPARE(AppleContent::normalisedNextPath(next), path);
    }

    void nextPagesAreFollowedOnTheApiBase()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        rig.apple.addAlbum(u"1"_s, 5);
        AppleContent &service = rig.service<AppleContent>();

        QStringList ids;
        auto page = run(service.albumTracks(u"1"_s, DeveloperToken, 2, u"kr"_s));
        for (int pages = 0; page.value && pages < 5; ++pages) {
            for (const Json &track : page.value->value("data", Json::array()))
                ids.append(fromStd(track.value("id", std::string())));
            const Json *next = member(*page.value, "next");
            if (!next)
                break;
            // The second page is asked for by an absolute URL of the public host: it still
            // reaches the configured base.
            const QString path = fromStd(next->get<std::string>());
            page = run(
                service.getByNextPath(pages == 0 ? u"https://api.music.apple.com"_s + path : path,
                    DeveloperToken, UserToken));
        }
        QCOMPARE(ids, (QStringList{u"1-1"_s, u"1-2"_s, u"1-3"_s, u"1-4"_s, u"1-5"_s}));
        QCOMPARE(rig.apple.requests().size(), 3);
        QCOMPARE(
            rig.apple.requests().at(1).target, "/v1/catalog/kr/albums/1/tracks?offset=2&limit=2");
        QCOMPARE(
            rig.apple.requests().at(2).target, "/v1/catalog/kr/albums/1/tracks?offset=4&limit=2");
    }

    void libraryPlaylistTracksPage()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        rig.apple.addLibraryPlaylist(u"p.1"_s, 3);
        AppleContent &service = rig.service<AppleContent>();
        const auto first
            = run(service.libraryPlaylistTracks(u"p.1"_s, DeveloperToken, 2, UserToken));
        QVERIFY(first.value);
        QCOMPARE(first.value->at("data").size(), 2u);
        const auto second = run(service.getByNextPath(
            fromStd(first.value->at("next").get<std::string>()), DeveloperToken, UserToken));
        QVERIFY(second.value);
        QCOMPARE(second.value->at("data").size(), 1u);
        QVERIFY(!member(*second.value, "next"));
    }

    void nextPathsThatCouldLeaveTheirPlaceAreRefused_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addRow("a dot-dot step") << u"/v1/catalog/kr/../../me/library"_s;
        QTest::addRow("an escaped dot-dot step") << u"/v1/catalog/%2e%2e/me"_s;
        QTest::addRow("an escaped slash") << u"/v1/catalog/a%2Fb"_s;
        QTest::addRow("a fragment") << u"/v1/me/library#x"_s;
        QTest::addRow("a fragment in the query") << u"/v1/me/library?offset=1#x"_s;
        QTest::addRow("a scheme of another kind") << u"javascript:alert(1)"_s;
        QTest::addRow("a backslash") << u"/v1/me\\..\\x"_s;
        QTest::addRow("dot-dot in an absolute URL") << u"https://x.invalid/v1/a/../../b"_s;
    }

    void nextPathsThatCouldLeaveTheirPlaceAreRefused()
    {
        QFETCH(QString, next);
        ServicesRig rig;
        QVERIFY(rig.started);
        const auto outcome
            = run(rig.service<AppleContent>().getByNextPath(next, DeveloperToken, UserToken));
        QVERIFY(outcome.errorAs<UnsafeServicePathError>());
        QCOMPARE(rig.apple.requests().size(), 0);
    }

    void idsThatAreDotStepsAreRefused()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        const auto outcome = run(
            rig.service<AppleContent>().libraryArtistDetail(u".."_s, DeveloperToken, UserToken));
        QVERIFY(outcome.errorAs<UnsafeServicePathError>());
        QCOMPARE(rig.apple.requests().size(), 0);
    }

    void playlistsByIdsGoInChunksAndSkipAFailingOne()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        CapturedLog log;
        QStringList ids;
        for (int i = 0; i < 60; ++i) {
            ids.append(u"pl."_s + QString::number(i));
            rig.apple.addPlaylist(ids.last(), i == 30);
        }
        const auto outcome
            = run(rig.service<AppleContent>().playlistsByIds(ids, DeveloperToken, u"kr"_s));
        QVERIFY(!outcome.failed());
        const Json &playlists = *outcome.value;
        QCOMPARE(playlists.size(), 35u);
        QCOMPARE(jt(playlists.front().at("id")), jt(Json("pl.0")));
        QCOMPARE(jt(playlists[24].at("id")), jt(Json("pl.24")));
        QCOMPARE(jt(playlists[25].at("id")), jt(Json("pl.50")));
        QCOMPARE(rig.apple.requests().size(), 3);
        const QList<qsizetype> sizes{25, 25, 10};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(rig.apple.requests()
                         .at(i)
                         .query.queryItemValue(u"ids"_s, QUrl::FullyDecoded)
                         .split(u',')
                         .size(),
                sizes.at(i));
        }
        QCOMPARE(log.count(u"apple music playlists by id"_s), 1);
    }

    void emptyIdListsSendNothing()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        AppleContent &service = rig.service<AppleContent>();
        QCOMPARE(
            jt(run(service.catalogSongs({}, DeveloperToken, u"kr"_s)).value), jt(Json::object()));
        QCOMPARE(
            jt(run(service.artistsByIds({}, DeveloperToken, u"kr"_s)).value), jt(Json::object()));
        QCOMPARE(
            jt(run(service.playlistsByIds({}, DeveloperToken, u"kr"_s)).value), jt(Json::array()));
        QVERIFY(!run(
            service.addLibraryPlaylistTracks(u"p.1"_s, DeveloperToken, Json::array(), UserToken))
                     .failed());
        QCOMPARE(rig.apple.requests().size(), 0);
    }

    void libraryPlaylistIsCreatedAndFilled()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        AppleContent &service = rig.service<AppleContent>();
        const auto created
            = run(service.createLibraryPlaylist(u"   "_s, DeveloperToken, u" Mix "_s, UserToken));
        QVERIFY2(!created.failed(), qPrintable(errorText(created)));
        QCOMPARE(jt(rig.apple.lastRequest()->json()),
            jt(js("{'attributes':{'name':' Mix '},'favCnt':0}")));
        QCOMPARE(rig.apple.lastRequest()->header("Content-Type"), "application/json");
        const QString id = fromStd(created.value->at("data").front().at("id").get<std::string>());

        const Json tracks
            = js("[{'id':'1440','type':'songs'},{'id':'i.7','type':'library-songs'}]");
        const auto added
            = run(service.addLibraryPlaylistTracks(id, DeveloperToken, tracks, UserToken));
        QVERIFY2(!added.failed(), qPrintable(errorText(added)));
        QCOMPARE(jt(rig.apple.lastRequest()->json()), jt(Json({{"data", tracks}})));
        QCOMPARE(jt(rig.apple.libraryPlaylistTracks(id)), jt(tracks));
        QCOMPARE(rig.sent->last().responseType, ResponseType::Plain);

        const auto described = run(
            service.createLibraryPlaylist(u" rainy days "_s, DeveloperToken, u"Mix"_s, UserToken));
        QVERIFY(!described.failed());
        QCOMPARE(jt(rig.apple.lastRequest()->json()),
            jt(js("{'attributes':{'name':'Mix','description':'rainy days'},'favCnt':0}")));
    }

    void libraryAddSkipsLibraryIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addRow("blank") << u"  "_s;
        QTest::addRow("library song") << u"i.AbC"_s;
        QTest::addRow("library album, upper case") << u"L.xyz"_s;
        QTest::addRow("library playlist, padded") << u" p.9 "_s;
    }

    void libraryAddSkipsLibraryIds()
    {
        QFETCH(QString, id);
        ServicesRig rig;
        QVERIFY(rig.started);
        const auto outcome = run(
            rig.service<AppleContent>().libraryAdd(u"albums"_s, id, DeveloperToken, UserToken));
        QVERIFY(!outcome.failed());
        QCOMPARE(rig.apple.requests().size(), 0);
    }

    void libraryAddCountsAnItemAlreadyThereAsDone()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        AppleContent &service = rig.service<AppleContent>();
        QVERIFY(
            !run(service.libraryAdd(u"albums"_s, u" 1440 "_s, DeveloperToken, UserToken)).failed());
        QCOMPARE(rig.apple.lastRequest()->target, "/v1/me/library?ids[albums]=1440");
        QVERIFY(rig.apple.lastRequest()->body.isEmpty());
        QCOMPARE(rig.apple.library(), QSet<QString>{u"albums:1440"_s});
        // Again: the API answers 409.
        QVERIFY(
            !run(service.libraryAdd(u"albums"_s, u"1440"_s, DeveloperToken, UserToken)).failed());
        QCOMPARE(rig.apple.requests().size(), 2);
        // An id that needs encoding reaches the API whole.
        QVERIFY(
            !run(service.libraryAdd(u"songs"_s, u"a&b=c"_s, DeveloperToken, UserToken)).failed());
        QVERIFY(rig.apple.library().contains(u"songs:a&b=c"_s));
    }

    void libraryAddTakesA400ButLogsIt()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        CapturedLog log;
        AppleContent &service = rig.service<AppleContent>();
        rig.apple.answer("POST", u"/v1/me/library"_s, 400, "{\"errors\":[]}");
        QVERIFY(!run(service.libraryAdd(u"albums"_s, u"7"_s, DeveloperToken, UserToken)).failed());
        QCOMPARE(log.count(u"apple music library add answered 400"_s), 1);
        QCOMPARE(log.count(DeveloperToken), 0);
        QCOMPARE(log.count(UserToken), 0);

        rig.apple.answer("POST", u"/v1/me/library"_s, 500, "{}");
        const auto failed = run(service.libraryAdd(u"albums"_s, u"7"_s, DeveloperToken, UserToken));
        QVERIFY(failed.errorAs<HttpFailure>());
    }

    void developerTokenRepliesAreReduced_data()
    {
        QTest::addColumn<Json>("body");
        QTest::addColumn<QString>("token");
        QTest::addRow("bare text") << Json("tok") << u"tok"_s;
        QTest::addRow("empty text") << Json("") << QString();
        QTest::addRow("a list") << js("['tok']") << QString();
        QTest::addRow("null") << Json() << QString();
        QTest::addRow("externalToken text") << js("{'externalToken':'e1','token':'t'}") << u"e1"_s;
        QTest::addRow("externalToken map") << js("{'externalToken':{'token':'e2'}}") << u"e2"_s;
        QTest::addRow("empty externalToken goes on to token")
            << js("{'externalToken':'','token':'t3'}") << u"t3"_s;
        QTest::addRow("token map") << js("{'token':{'token':'t4'}}") << u"t4"_s;
        QTest::addRow("data text without token") << js("{'data':'d5'}") << u"d5"_s;
        QTest::addRow("data map without token") << js("{'data':{'token':'d6'}}") << u"d6"_s;
        QTest::addRow("null token reads data") << js("{'token':null,'data':'d7'}") << u"d7"_s;
        QTest::addRow("empty token hides data") << js("{'token':'','data':'d8'}") << QString();
        QTest::addRow("numeric token") << js("{'token':12}") << QString();
    }

    void developerTokenRepliesAreReduced()
    {
        QFETCH(Json, body);
        QFETCH(QString, token);
        QCOMPARE(AppleMusicAuthDioService::parseShazamDevToken(body), token);
    }

    void developerTokenIsFetchedForTheMemberAndAgain()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        auto &auth = rig.service<AppleMusicAuthDioService>();
        const QString path = u"/v1/member/external/token"_s;
        rig.cloud.answerJson("GET", path, 200, js("{'externalToken':{'token':'dev-1'}}"));
        QCOMPARE(run(auth.fetchShazamDevToken(u"acct"_s)).value, u"dev-1"_s);
        QCOMPARE(rig.cloud.lastRequest()->target, "/v1/member/external/token?type=SHAZAM");
        QCOMPARE(rig.cloud.lastRequest()->header("Authorization"), "Bearer acct");
        QVERIFY(rig.sent->last().extra.isTrue(u"networkLogExclude"_s));
        QVERIFY(rig.sent->last().extra.isTrue(u"skipOrviaAuth"_s));

        // Fetching again replaces the token; the bare text form reads too.
        rig.cloud.answer("GET", path, 200, "dev-2", "text/plain");
        QCOMPARE(run(auth.fetchShazamDevToken(u"acct"_s)).value, u"dev-2"_s);
        // No account token: no Authorization at all.
        QCOMPARE(run(auth.fetchShazamDevToken({})).value, u"dev-2"_s);
        QVERIFY(!rig.cloud.lastRequest()->hasHeader("Authorization"));
        // An answer of another shape is no token.
        rig.cloud.answer("GET", path, 200, "[\"dev-3\"]");
        QCOMPARE(run(auth.fetchShazamDevToken(u"acct"_s)).value, QString());
        rig.cloud.answer("GET", path, 503, "{}");
        QVERIFY(run(auth.fetchShazamDevToken(u"acct"_s)).errorAs<HttpFailure>());
    }

    void storefrontIsTheFirstId()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        auto &auth = rig.service<AppleMusicAuthDioService>();
        QCOMPARE(run(auth.fetchStorefront(DeveloperToken, UserToken)).value, u"kr"_s);
        QCOMPARE(rig.apple.lastRequest()->header("Music-User-Token"), UserToken.toUtf8());

        for (const char *body :
            {"{\"data\":[]}", "{\"data\":[{\"id\":5}]}", "{\"data\":[\"kr\"]}", "{}", "\"kr\""}) {
            rig.apple.answer("GET", u"/v1/me/storefront"_s, 200, body);
            QCOMPARE(run(auth.fetchStorefront(DeveloperToken, UserToken)).value, QString());
        }
    }

    void storefrontAlwaysSendsTheBearer()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        const auto outcome
            = run(rig.service<AppleMusicAuthDioService>().fetchStorefront({}, UserToken));
        QVERIFY(outcome.errorAs<HttpFailure>()); // the fake refuses the empty bearer
        QVERIFY(rig.apple.lastRequest()->hasHeader("Authorization"));
        QCOMPARE(rig.apple.lastRequest()->header("Authorization").trimmed(), "Bearer");
    }

    void queueBodiesReachTheStreamer_data()
    {
        QTest::addColumn<std::optional<Json>>("playlist");
        QTest::addColumn<std::optional<QString>>("token");
        QTest::addColumn<int>("shuffle");
        QTest::addColumn<QByteArray>("body");
        const Json tracks = js("[{'id':'1'}]");
        QTest::addRow("no envelope: the position stays, the token goes last")
            << std::optional<Json>() << std::optional<QString>(u"tok"_s) << 0
            << sq("{'playType':12,'shuffle':0,'tracks':[{'id':'1'}],'currentPosition':0,"
                  "'orviaToken':'tok'}");
        QTest::addRow("an envelope replaces the position")
            << std::optional<Json>(js("{'id':5,'type':'apple_music'}"))
            << std::optional<QString>(u"tok"_s) << 1
            << sq("{'playType':12,'shuffle':1,'tracks':[{'id':'1'}],"
                  "'playlist':{'id':5,'type':'apple_music'},'orviaToken':'tok'}");
        QTest::addRow("an empty device token is left out")
            << std::optional<Json>() << std::optional<QString>(QString()) << 0
            << sq("{'playType':12,'shuffle':0,'tracks':[{'id':'1'}],'currentPosition':0}");
        QTest::addRow("no device token")
            << std::optional<Json>() << std::optional<QString>() << 0
            << sq("{'playType':12,'shuffle':0,'tracks':[{'id':'1'}],'currentPosition':0}");
    }

    void queueBodiesReachTheStreamer()
    {
        QFETCH(std::optional<Json>, playlist);
        QFETCH(std::optional<QString>, token);
        QFETCH(int, shuffle);
        QFETCH(QByteArray, body);
        ServicesRig rig;
        QVERIFY(rig.started);
        const auto outcome = run(rig.service<AppleMusicPlayDioService>().setQueue(
            rig.streamerAddress(), 12, playlist, token, js("[{'id':'1'}]"), shuffle));
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
        const auto request = rig.streamer.lastRequestTo(u"/apple_music_set_queue"_s);
        QVERIFY(request);
        QCOMPARE(request->port, streamer_port::Control);
        QCOMPARE(toJsonText(request->json().value_or(Json())), toJsonText(*parseJson(body)));
    }

    void emptyQueuesSendNothing()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        auto &play = rig.service<AppleMusicPlayDioService>();
        QVERIFY(!run(play.setQueue(rig.streamerAddress(), 12, {}, u"t"_s, Json::array())).failed());
        QVERIFY(
            !run(play.setQueue(rig.streamerAddress(), 12, {}, u"t"_s, Json::object())).failed());
        QCOMPARE(rig.streamer.requestsTo(u"/apple_music_set_queue"_s).size(), 0);
    }

    void signOutSendsTheEmptyLogin()
    {
        ServicesRig rig;
        QVERIFY(rig.started);
        auto &play = rig.service<AppleMusicPlayDioService>();
        QVERIFY(!run(play.setSessionInfo(rig.streamerAddress())).failed());
        QCOMPARE(toJsonText(rig.streamerBody(u"/apple_music_set_session_info"_s)),
            u"{\"APPLE_MUSIC_LoginUserItem\":\"\"}"_s);

        rig.streamer.route(streamer_port::Control, "POST", u"/apple_music_set_session_info"_s,
            TestHttpServer::json(500, Json::object()));
        QVERIFY(run(play.setSessionInfo(rig.streamerAddress())).errorAs<HttpFailure>());
    }
};

} // namespace orvia::test

using orvia::test::AppleMusicServicesTest;
ORVIA_TEST(AppleMusicServicesTest)
#include "apple_music_services_test.moc"
