#include "fake_clock.h"
#include "fake_ziruz_iruz_page_support.h"
#include "fakes/fake_video_site.h"
#include "fakes/test_ca.h"
#include "fakes/test_http_server.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_host.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_surface.h"
#include "orvia_one/shared/content/current_branch_tracker.h"
#include "orvia_one/shared/web_view/webview_controller.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"
#include "web_view/web_view_support.h"

#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

constexpr auto SiteScene = "import QtQuick\n"
                           "import Orvia.Features.OrviaTube\n"
                           "Item {\n"
                           "    id: root\n"
                           "    required property ZiruzIruzYoutubeSurface surface\n"
                           "    property int tab: 0\n"
                           "    ZiruzIruzYoutubeView {\n"
                           "        anchors.fill: parent\n"
                           "        surface: root.surface\n"
                           "        currentTab: root.tab\n"
                           "    }\n"
                           "}\n";

QVariant runIn(ZiruzIruzWebHost &host, const QString &script)
{
    return QCoro::waitFor(host.controller()->executeScript(script));
}

QCoro::Task<QList<Json>> tracksOf(QList<Json> tracks)
{
    co_return tracks;
}

struct SiteRig
{
    // The CA the web engine trusts.
    const TestCa &ca = webEngineCa();
    FakeVideoSite site{ca};
    FakeClock clock;
    CurrentBranchTracker branches;
    QTemporaryDir folder;
    QString engineFile;
    QStringList playlistsAsked;
    QList<ZiruzIruzYoutubePlayQueueEffect> sent;
    std::shared_ptr<FakeZiruzIruzSession> session = std::make_shared<FakeZiruzIruzSession>();

    SiteRig()
    {
        session->streamer = DeviceConnection{.ip = u"127.0.0.2"_s, .orviaToken = u"dev"_s};
        engineFile = folder.filePath(u"SiteEngineView.qml"_s);
        QFile file(engineFile);
        if (file.open(QIODevice::WriteOnly))
            file.write(testEngineViewQml());
    }

    ZiruzIruzYoutubeServices services()
    {
        ZiruzIruzYoutubeServices services;
        services.site = ZiruzIruzYoutubeSite::loopback(site.host());
        services.tubeCalls = ZiruzIruzYoutubeBloc::Tube{.playlistItems
            =
                [this](QString url) {
                    playlistsAsked.append(url);
                    return tracksOf(
                        {Json{{"videoId", "siteVideo01"}, {"title", "Evening Nocturne"}}});
                },
            .trackItems = [](QString) { return tracksOf({}); },
            .shortTrack = {},
            .setQueue =
                [this](ZiruzIruzYoutubePlayQueueEffect effect) {
                    sent.append(effect);
                    return doneTask();
                }};
        services.clock = &clock;
        services.frameWait = noFrame;
        services.session = session;
        services.branches = &branches;
        services.engineView = QUrl::fromLocalFile(engineFile);
        return services;
    }
    static QCoro::Task<> doneTask() { co_return; }
};

void withSiteModules(QmlScreenFixture &screen)
{
    screen.engine.addImportPath(QStringLiteral(ORVIA_APP_QML_FOLDER));
}

// The site's tab (tab 1) for `surface` in `screen`, loaded as the file `name`.
QQuickItem *showSiteTab(
    QmlScreenFixture &screen, ZiruzIruzYoutubeSurface &surface, const QString &name)
{
    withSiteModules(screen);
    return screen.loadText(SiteScene, QUrl(u"qrc:/test/"_s + name),
        {{u"surface"_s, QVariant::fromValue<QObject *>(&surface)}, {u"tab"_s, 1}}, QSize(800, 600));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ZiruzIruzYoutubePageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theSiteLoadsTamedAndQueuesWhatIsPicked();
    void thePageScriptsReportOnce();
    void aPageWhoseProcessEndsShowsTheFailurePanel();
};

// What the page scripts post, seen in the page: the shorts entry of the guide posts one block
// for pointer down, click and the site's navigation event together; a pull of 80 px posts
// nothing, one of 81 px a refresh.
void ZiruzIruzYoutubePageTest::thePageScriptsReportOnce()
{
    SiteRig r;
    QVERIFY(r.site.listen());
    r.branches.setIndex(ZiruzIruzYoutubeSurface::Branch);
    ZiruzIruzYoutubeSurface surface(r.services());
    QmlScreenFixture screen(u"orvia_tube_"_s);
    QQuickItem *root = showSiteTab(screen, surface, u"YoutubeScripts.qml"_s);
    QVERIFY2(root, qPrintable(screen.errors));
    // As on the web app's page: a first load the engine leaves hanging is asked again, and the
    // budget covers its three asks 8 s apart with room to spare. Should the engine's handshake
    // with the site stall before anything is sent (as it did before the engine trusted the
    // tests' CA; the web app's page test says more), every ask waits on it: the test cannot
    // run then, and says so.
    const auto shown = [&] { return surface.host() && !surface.showsCover(); };
    const bool came
        = r.clock.followRealTime([&] { return shown() || surface.hasFailed(); }, 75s) && shown();
    if (!came && r.site.server().requests().isEmpty())
        QSKIP("the web engine sent the site no request");
    QVERIFY(came);
    ZiruzIruzWebHost *host = surface.host();
    QVERIFY(waitUntil(
        [&] {
            return runIn(*host,
                u"!!(window._ziruzIruzClickListening && window.HostBridge && document.getElementById('guide-shorts'))"_s)
                .toBool();
        },
        scaledBudget(15s)));
    // The page's posts are recorded on their way out.
    runIn(*host,
        u"window.__posts=[];window.__recording=true;(function(){var "
        u"o=window.HostBridge.postMessage;"
        "window.HostBridge.postMessage=function(m){window.__posts.push(JSON.parse(m));o(m);};})();true"_s);
    runIn(*host,
        u"var e=document.querySelector('#guide-shorts a');"
        "e.dispatchEvent(new PointerEvent('pointerdown',{bubbles:true,composed:true}));"
        "e.dispatchEvent(new MouseEvent('click',{bubbles:true,composed:true,cancelable:true}));"
        "e.dispatchEvent(new CustomEvent('yt-navigate-start',{bubbles:true,composed:true,cancelable:true}));true"_s);
    const QVariantList blocks = runIn(*host,
        u"window.__posts.filter(function(p){return p.type==='BLOCKED_CLICK';}).map(function(p){return p.data.url;})"_s)
                                    .toList();
    QCOMPARE(blocks, QVariantList{r.services().site.desktopHome() + u"shorts/"_s});

    const auto ready = [&] {
        return waitUntil(
            [&] {
                return runIn(*host,
                    u"!!(window._ziruzIruzScrollListening && window.HostBridge && document.getElementById('feed'))"_s)
                    .toBool();
            },
            scaledBudget(15s));
    };
    const auto pull = [&](int distance) {
        return runIn(*host,
            u"window.__posts=[];if(!window.__recording){window.__recording=true;(function(){var "
            u"o=window.HostBridge.postMessage;"
            "window.HostBridge.postMessage=function(m){window.__posts.push(JSON.parse(m));o(m);};})"
            "();}"
            "window.scrollTo(0,0);"
            "function t(y){return new "
            "Touch({identifier:1,target:document.body,clientX:20,clientY:y});}"
            "window.dispatchEvent(new TouchEvent('touchstart',{touches:[t(100)],bubbles:true}));"
            "window.dispatchEvent(new TouchEvent('touchmove',{touches:[t(100+%1)],bubbles:true}));"
            "window.dispatchEvent(new TouchEvent('touchend',{touches:[],bubbles:true}));"
            "window.__posts.filter(function(p){return p.type==='PullRefresh';}).length"_s.arg(
                distance))
            .toInt();
    };
    // A refresh reloads the page (and its record of posts with it).
    const auto homeLoads = [&] {
        qsizetype count = 0;
        for (const TestHttpRequest &request : r.site.server().requests())
            count += request.path == u"/"_s ? 1 : 0;
        return count;
    };
    // The shorts feed is refused: the page is reloaded with the refused-path toast.
    QVERIFY(waitUntil([&] { return homeLoads() == 2; }, scaledBudget(15s)));
    QTest::qWait(300);
    QVERIFY(ready());
    const qsizetype loads = homeLoads();
    QCOMPARE(pull(80), 0);
    QTest::qWait(300);
    QCOMPARE(homeLoads(), loads);
    QCOMPARE(pull(81), 1);
    QVERIFY(waitUntil([&] { return homeLoads() > loads; }, scaledBudget(15s)));
}

// A shown page whose render process is killed (the engine's own debug address for it): the
// host is let go and the failure panel shown; its retry brings the site up again.
void ZiruzIruzYoutubePageTest::aPageWhoseProcessEndsShowsTheFailurePanel()
{
    SiteRig r;
    QVERIFY(r.site.listen());
    r.branches.setIndex(ZiruzIruzYoutubeSurface::Branch);
    ZiruzIruzYoutubeSurface surface(r.services());
    QmlScreenFixture screen(u"orvia_tube_"_s);
    QQuickItem *root = showSiteTab(screen, surface, u"YoutubeGone.qml"_s);
    QVERIFY2(root, qPrintable(screen.errors));
    const auto shown = [&] {
        return r.clock.followRealTime(
            [&] {
                ZiruzIruzWebHost *host = surface.host();
                return host && !surface.showsCover()
                    && runIn(*host, u"document.getElementById('feed') ? 1 : 0"_s).toInt() == 1;
            },
            30s);
    };
    QVERIFY(shown());

    QCoro::waitFor(surface.host()->loadUrl(u"chrome://kill"_s));
    QVERIFY(waitUntil([&] { return surface.hasFailed(); }, scaledBudget(30s)));
    QVERIFY(!surface.host());
    QVERIFY(screen.find(u"youtubeFailed"_s)->isVisible());

    surface.retry();
    QVERIFY(!surface.hasFailed());
    QVERIFY(shown());
    QVERIFY(!screen.find(u"youtubeFailed"_s)->isVisible());
}

// The fake site in the tab: no web view before the video branch shows tab 1; then the desktop
// home under the cover, the music chip picked and nothing playing in the page; a branch switch
// and back keeps the page; play-all and shuffle on a playlist page queue its list (shuffle
// winning over the play-all words); a foreign page's message queues nothing; back steps back.
void ZiruzIruzYoutubePageTest::theSiteLoadsTamedAndQueuesWhatIsPicked()
{
    SiteRig r;
    QVERIFY(r.site.listen());
    TestHttpServer foreign;
    QVERIFY(listenTrusted(foreign));
    foreign.route("GET", u"/elsewhere"_s,
        TestHttpServer::reply(200,
            "<!doctype html><html><body><p>Elsewhere</p><script>window.postMessage({__orviaChannel:"
            "'HostBridge',message:JSON.stringify({type:'PLAY_ALL_CLICKED',data:{url:"
            "location.href+'?list=PLforeign'}})},'*');</script></body></html>",
            "text/html"));

    ZiruzIruzYoutubeSurface surface(r.services());
    QmlScreenFixture screen(u"orvia_tube_"_s);
    withSiteModules(screen);
    QQuickItem *root = screen.loadText(SiteScene, QUrl(u"qrc:/test/YoutubeScene.qml"_s),
        {{u"surface"_s, QVariant::fromValue<QObject *>(&surface)}, {u"tab"_s, 1}}, QSize(800, 600));
    QVERIFY2(root, qPrintable(screen.errors));
    r.clock.settle();
    // Another branch: no web view even with the tab selected.
    QVERIFY(!surface.host());
    root->setProperty("tab", 0);
    r.branches.setIndex(ZiruzIruzYoutubeSurface::Branch);
    r.clock.settle();
    QVERIFY(!surface.host());
    root->setProperty("tab", 1);
    QVERIFY(waitUntil([&] { return surface.host() != nullptr; }, scaledBudget(30s)));
    screen.grab(u"ziruz_iruz_youtube_cover"_s);
    ZiruzIruzWebHost *host = surface.host();
    QVERIFY(waitUntil(
        [&] { return host->currentUrl().startsWith(r.site.origin()) && !surface.showsCover(); },
        scaledBudget(30s)));
    QVERIFY(waitUntil(
        [&] {
            return runIn(*host,
                       u"var c=document.getElementById('chip-music');c?c.getAttribute('aria-selected'):''"_s)
                == u"true"_s;
        },
        scaledBudget(15s)));
    QCOMPARE(runIn(*host, u"var v=document.getElementById('player');v?(v.play(),v.paused):false"_s)
                 .toBool(),
        true);
    const qsizetype homeLoads = pageRequests(r.site.server());
    r.branches.setIndex(0);
    r.branches.setIndex(ZiruzIruzYoutubeSurface::Branch);
    QCOMPARE(surface.host(), host);
    QCOMPARE(pageRequests(r.site.server()), homeLoads);
    screen.grab(u"ziruz_iruz_youtube_home"_s);

    // A playlist page: its play-all posts the page's list; shuffle wins over "play all".
    const QString playlist = r.site.origin() + u"/playlist?list=PLsite1"_s;
    QCoro::waitFor(host->loadUrl(playlist));
    QVERIFY(waitUntil(
        [&] {
            return runIn(*host,
                u"document.getElementById('play-all') ? window._ziruzIruzClickListening === true : false"_s)
                .toBool();
        },
        scaledBudget(15s)));
    runIn(*host, u"document.querySelector('#play-all a').click()"_s);
    QVERIFY(waitUntil([&] { return r.sent.size() == 1; }, scaledBudget(15s)));
    QCOMPARE(r.playlistsAsked.constLast(), r.services().site.barePlaylistUrl(u"PLsite1"_s));
    QCOMPARE(r.sent.constFirst().shuffle, 0);
    QCOMPARE(r.sent.constFirst().playType, 15);
    runIn(*host, u"document.getElementById('shuffle').click()"_s);
    QVERIFY(waitUntil([&] { return r.sent.size() == 2; }, scaledBudget(15s)));
    QCOMPARE(r.sent.at(1).shuffle, 1);
    QVERIFY(waitUntil([&] { return host->canGoBack(); }, scaledBudget(15s)));

    // A page of another site posts nothing that queues.
    QCoro::waitFor(host->loadUrl(foreign.url(u"/elsewhere"_s)));
    QVERIFY(waitUntil(
        [&] {
            return runIn(*host, u"document.body ? document.body.textContent : ''"_s)
                .toString()
                .contains(u"Elsewhere"_s);
        },
        scaledBudget(15s)));
    QTest::qWait(300);
    QCOMPARE(r.sent.size(), 2);
    QCOMPARE(runIn(*host, u"typeof window.HostBridge"_s).toString(), u"undefined"_s);

    // Back is the tab's while it has history, and steps the page back.
    QVERIFY(waitUntil([&] { return surface.takesBack(); }, scaledBudget(15s)));
    surface.blocToBack();
    QVERIFY(waitUntil(
        [&] { return host->currentUrl().startsWith(r.site.origin()); }, scaledBudget(15s)));
}

ORVIA_TEST(ZiruzIruzYoutubePageTest)

} // namespace orvia::test

#include "ziruz_iruz_youtube_page_test.moc"
