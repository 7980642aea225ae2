/*
 * Runs ContentNavigator over the app's router and route table and checks where each navigation
 * lands and what the opened page is given. A test builds a NavRig at a start location, starts a
 * navigation, lets the rig's fake clock and the event loop run, and then reads the router's
 * location and the page's extra. Navigations that are awaited go through open(), which also
 * reports whether they ended; the others are followed by settle(). The helpers that only choose a
 * route, classify a playlist or build an address are checked by their return value, without any
 * navigation.
 */
#include "core/detach.h"
#include "fake_clock.h"
#include "fakes/fake_content_source.h"
#include "models/content_module.h"
#include "orvia_one/router/content_all_route.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/route_page.h"
#include "orvia_one/shared/content/content_nav.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The base every expected web address is built on. A playlist url on another host, or on this host
// over plain http, is not opened.
const QString WebBase = u"https://tube.example"_s;

// Sets the flag only once the awaited navigation has finished, so a navigation that is still
// suspended leaves it false.
QCoro::Task<> recordEnd(QCoro::Task<> navigation, bool *ended)
{
    co_await std::move(navigation);
    *ended = true;
}

// A coroutine of its own, as the sign-in guard has to return a task. The answer is taken by value
// and so lives in the coroutine's frame.
QCoro::Task<bool> answerGuard(bool allow)
{
    co_return allow;
}

// The navigation over the app's router and route table, with sources for Tidal, the cloud
// home and the video service, and a sign-in guard that writes down what it was asked.
struct NavRig
{
    explicit NavRig(const QString &start = u"/home"_s)
        : router(createAppRouter(start, {}, clock))
        , navigator(ContentNavigator::Inputs{
              .sources = {.tidal = &tidal, .ziruzIruz = &tube, .orviaHome = &home},
              .signInGuard =
                  [this](ContentItem item, QString source) {
                      // Writes down the item id and the source exactly as they were passed, such
                      // as "a1 tidal_video", so a test sees both whether the guard was asked and
                      // with what.
                      guarded.append(item.id + u' ' + source);
                      // Reads allow when the guard is asked, not when the rig is built, so a test
                      // can still set it after constructing the rig.
                      return answerGuard(allow);
                  },
              .ziruzIruzWebBase = WebBase})
    { }

    [[nodiscard]] NavigationContext context() { return router->contextOf(-1); }
    // Lets the player close and the push land.
    void settle()
    {
        // Five steps of 100 ms make 500 ms of fake time. Events are processed after each step, so
        // that work released by one step can run before the clock moves on; a single jump of 500
        // ms would not give it that chance.
        for (int i = 0; i < 5; ++i) {
            clock.advance(100);
            QCoreApplication::processEvents();
        }
    }
    // Runs a navigation to its end; the player's closing waits for frames of the fake clock.
    [[nodiscard]] bool open(QCoro::Task<> navigation)
    {
        bool ended = false;
        // The task is kept in a local while settle() runs, and the flag is read afterwards. A
        // false result means the navigation had not ended within those 500 ms.
        QCoro::Task<> running = recordEnd(std::move(navigation), &ended);
        settle();
        return ended;
    }
    [[nodiscard]] const RoutePage &page() const { return router->currentPage(); }
    // An extra that holds no map gives an empty one, so a lookup on the wrong page yields empty
    // values and the comparison fails plainly.
    [[nodiscard]] QVariantMap extra() const { return page().state.extra.toMap(); }
    // The typed value of a view-all location.
    [[nodiscard]] ContentAllRoute listRoute() const
    {
        // If the extra holds another type, this gives a default-constructed ContentAllRoute, not
        // an error.
        return page().state.extra.value<ContentAllRoute>();
    }

    // Members are built in the order they are declared. The clock has to come before the router,
    // which receives it in the constructor, and the navigator is given pointers to the three
    // sources above it.
    FakeClock clock;
    FakeContentSource tidal{u"tidal"_s};
    FakeContentSource tube{u"ZIRUZIRUZ"_s};
    FakeContentSource home{u"orvia_home"_s};
    std::unique_ptr<PlayerAwareGoRouter> router;
    ContentNavigator navigator;
    QStringList guarded;
    bool allow = true;
};

// The title is derived from the id, so item p9 is called "Title p9" and tests can predict it. The
// raw JSON defaults to an empty object, for tests that need no service fields.
ContentItem itemOf(ContentItemKind kind, const QString &id, const QByteArray &raw = "{}")
{
    ContentItem item;
    item.kind = kind;
    item.id = id;
    item.title = u"Title "_s + id;
    item.raw = Json::parse(raw.toStdString());
    return item;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Each test, and each row of a data-driven one, builds its own NavRig if it needs one, so no page
// stack or guard record carries over to the next.
class ContentNavTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Indexes 0 to 16 name a branch. The rows take both ends and some between, then step just
    // outside on either side: 17 and -1 both fall back to the services route.
    void detailRouteOfEveryBranch_data()
    {
        QTest::addColumn<int>("branch");
        QTest::addColumn<QString>("route");
        QTest::addRow("home") << 0 << u"/home/content_detail"_s;
        QTest::addRow("library") << 1 << u"/library/content_detail"_s;
        QTest::addRow("tidal") << 3 << u"/tidal/content_detail"_s;
        QTest::addRow("video service") << 7 << u"/orvia_tube/content_detail"_s;
        QTest::addRow("kugou") << 12 << u"/kugou/content_detail"_s;
        QTest::addRow("setting") << 16 << u"/setting/content_detail"_s;
        QTest::addRow("past the end: services") << 17 << u"/services/content_detail"_s;
        QTest::addRow("negative: services") << -1 << u"/services/content_detail"_s;
    }
    void detailRouteOfEveryBranch()
    {
        QFETCH(int, branch);
        QFETCH(QString, route);
        QCOMPARE(detailRouteForBranch(branch), route);
    }

    // The guard column tells the sources apart: the cloud's own (ORVIA, united in any case) open
    // without a check, the others ask first. A row with an empty provider expects the location to
    // stay at its start.
    void opensTheDetailOnTheBranchInView_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("allow");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("guarded");
        QTest::addColumn<QString>("provider"); // the detail page's provider key
        QTest::addRow("a cloud item from home: no sign-in check")
            << u"/home"_s << u"ORVIA"_s << true << u"/home/content_detail"_s << QStringList{}
            << u"orviaHome"_s;
        QTest::addRow("a united item, lower case: no check")
            << u"/home"_s << u"united"_s << true << u"/home/content_detail"_s << QStringList{}
            << u"orviaHome"_s;
        QTest::addRow("a Tidal item from the library, after the Tidal check")
            << u"/library"_s << u"TIDAL"_s << true << u"/library/content_detail"_s
            << QStringList{u"a1 TIDAL"_s} << u"tidal"_s;
        QTest::addRow("a Tidal item from the music tab")
            << u"/music"_s << u"tidal_video"_s << true << u"/music/content_detail"_s
            << QStringList{u"a1 tidal_video"_s} << u"tidal"_s;
        QTest::addRow("a refused sign-in opens nothing")
            << u"/library"_s << u"TIDAL"_s << false << u"/library"_s << QStringList{u"a1 TIDAL"_s}
            << QString();
        // Here the guard says yes and still nothing opens, so passing the check alone is not
        // enough: the source also needs a provider.
        QTest::addRow("no provider for a disc: nothing after the check")
            << u"/home"_s << u"CD"_s << true << u"/home"_s << QStringList{u"a1 CD"_s} << QString();
        QTest::addRow("a source without an interceptor yet")
            << u"/home"_s << u"QOBUZ"_s << true << u"/home"_s << QStringList{u"a1 QOBUZ"_s}
            << QString();
        // The player is the start location and has no detail route of its own in this table; once
        // it has closed, the detail lands under home.
        QTest::addRow("from the full-window player: it closes first")
            << u"/player"_s << u"ORVIA"_s << true << u"/home/content_detail"_s << QStringList{}
            << u"orviaHome"_s;
    }
    void opensTheDetailOnTheBranchInView()
    {
        QFETCH(QString, start);
        QFETCH(QString, source);
        QFETCH(bool, allow);
        QFETCH(QString, location);
        QFETCH(QStringList, guarded);
        QFETCH(QString, provider);
        NavRig rig(start);
        rig.allow = allow;
        const ContentItem album = itemOf(ContentItemKind::album, u"a1"_s);
        QVERIFY(rig.open(rig.navigator.navigateToDetail(rig.context(), album, source)));
        QCOMPARE(rig.router->location(), location);
        QCOMPARE(rig.guarded, guarded);
        // When nothing opened, the current page is still the start page and carries no item or
        // provider to compare.
        if (provider.isEmpty())
            return;
        // The source reaches the page as the caller wrote it: "united" stays in lower case
        // although its provider is orviaHome.
        QCOMPARE(rig.extra().value(u"source"_s).toString(), source);
        QCOMPARE(rig.extra().value(u"item"_s).value<ContentItem>(), album);
        QCOMPARE(rig.page().screen.screen, u"DetailScreen"_s);
        QCOMPARE(rig.page().screen.arguments.value(u"provider"_s).toString(), provider);
    }

    // A plain video-service playlist opens as the service's web page and never asks the guard.
    void aForeignVideoPlaylistOpensAsAWebPage()
    {
        NavRig rig(u"/library"_s);
        // The raw url has the old path /mobile/plst/detail. It opens with v2 put in after "mobile"
        // and the query kept.
        const ContentItem playlist = itemOf(ContentItemKind::playlist, u"p9"_s,
            "{\"url\":\"https://tube.example/mobile/plst/"
            "detail?plstId=p9\",\"source\":\"youtube\"}");
        QVERIFY(rig.open(rig.navigator.navigateToDetail(rig.context(), playlist, u"YOUTUBE"_s)));
        // The page opens on the video service's branch although the navigation started in the
        // library.
        QCOMPARE(rig.router->location(), u"/orvia_tube/web"_s);
        QVERIFY(rig.guarded.isEmpty());
        QCOMPARE(rig.extra().value(u"url"_s).toString(),
            u"https://tube.example/mobile/v2/plst/detail?plstId=p9"_s);
        QCOMPARE(rig.extra().value(u"title"_s).toString(), u"Title p9"_s);
        QCOMPARE(rig.page().screen.screen, u"ZiruzIruzWebScreen"_s);
    }

    // Two ways lead to true, both for playlists only: a url with a video source and no entity
    // type, or an isOrvia that is explicitly false together with a video type. The fields may sit
    // on the item or on its nested playlist, and the texts are compared without regard to case.
    void foreignVideoPlaylists_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("foreign");
        const int playlist = int(ContentItemKind::playlist);
        QTest::addRow("own url, video source, no entity type")
            << playlist << QByteArray("{\"url\":\"https://x\",\"source\":\"YOUTUBE\"}") << true;
        QTest::addRow("the nested playlist's url")
            << playlist << QByteArray("{\"playlist\":{\"url\":\" u \"},\"source\":\"ziruziruz\"}")
            << true;
        QTest::addRow("an entity type makes it the cloud's")
            << playlist
            << QByteArray("{\"url\":\"https://x\",\"source\":\"YOUTUBE\",\"entityType\":\"PL\"}")
            << false;
        QTest::addRow("not an Orvia playlist, type YOUTUBE")
            << playlist << QByteArray("{\"isOrvia\":false,\"type\":\"youtube\"}") << true;
        // A missing isOrvia does not count as false. Otherwise a cloud playlist that merely lacks
        // the field would be sent to the web page.
        QTest::addRow("isOrvia missing: the cloud's")
            << playlist << QByteArray("{\"type\":\"YOUTUBE\"}") << false;
        // The value is trimmed and may be text: " 0 " here and "FALSE" in the next row both count
        // as false.
        QTest::addRow("isOrvia \"0\" on the nested playlist, its type")
            << playlist << QByteArray("{\"playlist\":{\"isOrvia\":\" 0 \",\"type\":\"YOUTUBE\"}}")
            << true;
        QTest::addRow("isOrvia \"FALSE\", the media type")
            << playlist << QByteArray("{\"isOrvia\":\"FALSE\",\"mediaType\":\"YOUTUBE\"}") << true;
        QTest::addRow("not an Orvia playlist of Tidal")
            << playlist << QByteArray("{\"isOrvia\":false,\"type\":\"TIDAL\"}") << false;
        QTest::addRow("an album never")
            << int(ContentItemKind::album)
            << QByteArray("{\"url\":\"https://x\",\"source\":\"YOUTUBE\"}") << false;
    }
    void foreignVideoPlaylists()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, raw);
        QFETCH(bool, foreign);
        QCOMPARE(isZiruzIruzForeignPlaylist(itemOf(ContentItemKind(kind), u"p1"_s, raw)), foreign);
    }

    // The playlist's own url wins if it is relative. One that is refused gives way to the page by
    // id, where the id is the nested client key, then the item's client key, then the playlist id,
    // then the item's own id.
    void webAddressOfAVideoPlaylist_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("url");
        QTest::addRow("its own relative url, an old path moved to v2")
            << u"p1"_s << QByteArray("{\"url\":\"pc/plst/detail?plstId=5\"}")
            << u"https://tube.example/pc/v2/plst/detail?plstId=5"_s;
        QTest::addRow("an old mobile path moves to v2")
            << u"p1"_s << QByteArray("{\"url\":\"/mobile/plst/detail?plstId=5\"}")
            << u"https://tube.example/mobile/v2/plst/detail?plstId=5"_s;
        // The fallback uses the client key c7, not the item id p1, so refusing the url does not
        // upset the order of the ids.
        QTest::addRow("another site's url is not opened: the page by id")
            << u"p1"_s
            << QByteArray("{\"url\":\"https://elsewhere.example/x\",\"clientKey\":\"c7\"}")
            << u"https://tube.example/pc/v2/plst/detail?plstId=c7"_s;
        QTest::addRow("plain http is not opened")
            << u"p1"_s << QByteArray("{\"url\":\"http://tube.example/x\"}")
            << u"https://tube.example/pc/v2/plst/detail?plstId=p1"_s;
        QTest::addRow("the nested client key first")
            << u"p1"_s << QByteArray("{\"playlist\":{\"clientKey\":\"n1\"},\"clientKey\":\"c1\"}")
            << u"https://tube.example/pc/v2/plst/detail?plstId=n1"_s;
        QTest::addRow("then the playlist id")
            << u"p1"_s << QByteArray("{\"playlistId\":\"q2\"}")
            << u"https://tube.example/pc/v2/plst/detail?plstId=q2"_s;
        // Left as it is, a&b would end the value at "a" and begin a second parameter named b.
        // Encoded as a%26b it stays one id.
        QTest::addRow("an id is one query value")
            << u"a&b"_s << QByteArray("{}")
            << u"https://tube.example/pc/v2/plst/detail?plstId=a%26b"_s;
    }
    void webAddressOfAVideoPlaylist()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, raw);
        QFETCH(QString, url);
        // The rig is here for the navigator's web base. Building the address navigates nowhere, so
        // nothing has to settle.
        NavRig rig;
        QCOMPARE(
            rig.navigator.ziruzIruzPlaylistDetailUrl(itemOf(ContentItemKind::playlist, id, raw)),
            url);
    }

    void videoServiceAddresses()
    {
        // Three spellings of one page give the same address: a bare name, a full pc/v2 path, and a
        // mobile/v2 path, which is turned into the pc one.
        QCOMPARE(ziruzIruzWebV2Url(WebBase, u"home"_s), u"https://tube.example/pc/v2/home"_s);
        QCOMPARE(
            ziruzIruzWebV2Url(WebBase, u"/pc/v2/home"_s), u"https://tube.example/pc/v2/home"_s);
        QCOMPARE(
            ziruzIruzWebV2Url(WebBase, u"mobile/v2/home"_s), u"https://tube.example/pc/v2/home"_s);
        // An absolute url keeps its host, even a foreign one, and just has its old path moved to
        // v2. Turning down other sites is left to ziruzIruzPlaylistDetailUrl.
        QCOMPARE(ziruzIruzResolveUrl(WebBase, u"https://a.example/pc/plst/detail"_s),
            u"https://a.example/pc/v2/plst/detail"_s);
        // A path that is already v2 must not gain a second v2 segment.
        QCOMPARE(ziruzIruzResolveUrl(WebBase, u"/pc/v2/plst/detail"_s),
            u"https://tube.example/pc/v2/plst/detail"_s);
        QVERIFY(isZiruzIruzPlayTypeText(u"youTube"_s));
        QVERIFY(!isZiruzIruzPlayTypeText(u"TIDAL"_s));
        // Only the JSON boolean true asks for a refresh; the text "true" does not.
        QVERIFY(shouldRefreshArtistImage(
            itemOf(ContentItemKind::artist, u"1"_s, "{\"_refreshArtistImage\":true}")));
        QVERIFY(!shouldRefreshArtistImage(
            itemOf(ContentItemKind::artist, u"1"_s, "{\"_refreshArtistImage\":\"true\"}")));
    }

    // An id under genres/ becomes the base path of the genre page unchanged. For any other
    // category "/playlists" is appended, so moods/calm lists moods/calm/playlists.
    void aCategoryOpensItsPage_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("path"); // the genre's base path or the list's path
        QTest::addRow("a genre") << u"genres/rock"_s << u"/content/genre"_s << u"genres/rock"_s;
        QTest::addRow("any other category: its playlists")
            << u"moods/calm"_s << u"/content/all"_s << u"moods/calm/playlists"_s;
    }
    void aCategoryOpensItsPage()
    {
        QFETCH(QString, id);
        QFETCH(QString, location);
        QFETCH(QString, path);
        NavRig rig;
        // This navigation does not go through open(), so settle() has to let the push land before
        // the location is read.
        rig.navigator.openCategory(rig.context(), itemOf(ContentItemKind::category, id));
        rig.settle();
        QCOMPARE(rig.router->location(), location);
        // The two pages carry different extras: the genre page a plain map, the list a typed
        // ContentAllRoute whose source holds the ContentViewAll.
        if (location == u"/content/genre") {
            QCOMPARE(rig.extra().value(u"title"_s).toString(), u"Title "_s + id);
            QCOMPARE(rig.extra().value(u"basePath"_s).toString(), path);
            return;
        }
        QCOMPARE(rig.listRoute().title, u"Title "_s + id);
        const auto list = rig.listRoute().source.value<ContentViewAll>();
        QCOMPARE(list, (ContentViewAll{.path = path, .type = u"PLAYLIST"_s}));
    }

    // The tag is trimmed first and then encoded into the path: " rock & roll " becomes
    // rock%20%26%20roll. Without a given title, the trimmed but unencoded tag is shown.
    void aTagOpensItsPlaylists_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("title"); // "<none>": not given
        QTest::addColumn<QString>("path"); // empty: nothing opens
        QTest::addColumn<QString>("shownTitle");
        QTest::addRow("blank: nothing") << u"   "_s << u"<none>"_s << QString() << QString();
        QTest::addRow("a blank and & are encoded, the title keeps them")
            << u" rock & roll "_s << u"<none>"_s << u"playlist/tag|rock%20%26%20roll"_s
            << u"rock & roll"_s;
        QTest::addRow("a given title, trimmed")
            << u"jazz"_s << u" Late jazz "_s << u"playlist/tag|jazz"_s << u"Late jazz"_s;
    }
    void aTagOpensItsPlaylists()
    {
        QFETCH(QString, tag);
        QFETCH(QString, title);
        QFETCH(QString, path);
        QFETCH(QString, shownTitle);
        NavRig rig(u"/library"_s);
        rig.navigator.navigateToPlaylistTag(
            rig.context(), tag, title == u"<none>" ? std::nullopt : std::optional(title));
        rig.settle();
        // A blank tag must leave the library in view. The other rows leave it: their list opens at
        // /home/all, not on the branch the call came from.
        if (path.isEmpty()) {
            QCOMPARE(rig.router->location(), u"/library"_s);
            return;
        }
        QCOMPARE(rig.router->location(), u"/home/all"_s);
        QCOMPARE(rig.listRoute().source.value<ContentViewAll>(),
            (ContentViewAll{.path = path, .type = u"PLAYLIST"_s}));
        QCOMPARE(rig.listRoute().title, shownTitle);
    }

    // On the service's own branch the page goes on top of what is there; from another branch
    // the service's root comes first.
    void aServicePageOpensOnItsBranch_data()
    {
        // Before the call the Qobuz branch holds two pages, its root and /qobuz/all. Pushing on
        // top makes 3. Coming from home resets the branch to its root and adds the detail, which
        // makes 2. Kugou opens nothing, so its 2 are the untouched pages.
        QTest::addColumn<QString>("playType");
        QTest::addColumn<bool>("fromHome");
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("stack"); // pages on the Qobuz branch afterwards
        QTest::addRow("Qobuz while on Qobuz: pushed on top")
            << u"QOBUZ"_s << false << u"/qobuz/detail"_s << 3;
        QTest::addRow("Qobuz from home: its root first")
            << u"qobuz"_s << true << u"/qobuz/detail"_s << 2;
        QTest::addRow("Kugou: nothing") << u"KUGOU"_s << true << u"/home"_s << 2;
    }
    void aServicePageOpensOnItsBranch()
    {
        QFETCH(QString, playType);
        QFETCH(bool, fromHome);
        QFETCH(QString, location);
        QFETCH(int, stack);
        NavRig rig(u"/qobuz"_s);
        // The push is detached rather than awaited; settle() lets the page land. It gives the
        // branch a second page, without which a reset to the root could not be told from a plain
        // push.
        detach(rig.router->push(u"/qobuz/all"_s, viewAllRouteExtra({}, u"All"_s)), u"test"_s);
        rig.settle();
        if (fromHome) {
            // Branch 0 is home. Leaving Qobuz keeps its pages, as the Kugou row still counts both
            // of them.
            rig.router->goBranch(0);
            rig.settle();
        }
        const QVariant page = QVariant::fromValue(itemOf(ContentItemKind::album, u"q1"_s));
        // The play type is matched without regard to case: "qobuz" and "QOBUZ" both open the route
        // passed as the last argument.
        QVERIFY(rig.open(rig.navigator.navigateToServiceDetail(
            rig.context(), page, playType, u"/qobuz/detail"_s)));
        QCOMPARE(rig.router->location(), location);
        // Counts the pages of branch 4, Qobuz, by its index and not through the current page,
        // because in the Kugou row home is still in view.
        QCOMPARE(rig.router->branchNavigator(4)->pages().size(), stack);
    }
};

ORVIA_TEST(ContentNavTest)

} // namespace orvia::test

#include "content_nav_test.moc"
