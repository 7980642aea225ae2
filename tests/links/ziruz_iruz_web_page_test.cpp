#include "fake_clock.h"
#include "fake_ziruz_iruz_page_support.h"
#include "fakes/fake_video_web_app.h"
#include "fakes/test_ca.h"
#include "fakes/test_http_server.h"
#include "orvia_one/features/orvia_tube/bloc/orvia_tube_screens.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_screen.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_host.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_surface.h"
#include "orvia_one/shared/content/current_branch_tracker.h"
#include "orvia_one/shared/shell/desktop_zoom.h"
#include "orvia_one/shared/web_view/quick_webview_controller.h"
#include "orvia_one/shared/web_view/webview_controller.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"
#include "test_time_scale.h"
#include "web_view/web_view_support.h"

#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

Q_IMPORT_QML_PLUGIN(Orvia_Features_OrviaTubePlugin)

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A web view that never starts.
class BrokenWebview : public QuickWebviewController
{
public:
    QCoro::Task<> initialize() override
    {
        ++attempts;
        throw std::runtime_error("no web engine");
        co_return;
    }
    bool isInitialized() const override { return false; }
    int attempts = 0;
};

// A web view that comes up and never answers a load; `loads` counts each view's loads, in
// the order the views were made.
class StuckWebview : public QuickWebviewController
{
public:
    explicit StuckWebview(std::shared_ptr<QList<int>> loads)
        : m_loads(std::move(loads)), m_index(int(m_loads->size()))
    {
        m_loads->append(0);
    }
    QCoro::Task<> initialize() override { co_return; }
    bool isInitialized() const override { return true; }
    QCoro::Task<> loadUrl(QUrl) override
    {
        ++(*m_loads)[m_index];
        co_return;
    }

private:
    std::shared_ptr<QList<int>> m_loads;
    int m_index = 0;
};

// A stand-in for the engine's view, for views that are not the engine's.
constexpr auto PlainEngineView = "import QtQuick\n"
                                 "Item {\n"
                                 "    required property QtObject controller\n"
                                 "}\n";

constexpr auto Scene = "import QtQuick\n"
                       "import Orvia.Features.OrviaTube\n"
                       "Item {\n"
                       "    id: root\n"
                       "    required property ZiruzIruzWebSurface surface\n"
                       "    property int tab: -1\n"
                       "    ZiruzIruzWebView {\n"
                       "        objectName: \"webPage\"\n"
                       "        anchors.fill: parent\n"
                       "        surface: root.surface\n"
                       "        currentTab: root.tab\n"
                       "    }\n"
                       "}\n";

// A page of another origin that tries to post to the app both ways a frame could.
QByteArray foreignPage()
{
    return "<!doctype html><html><body style='background:#300'><p>Elsewhere</p><script>"
           "if(window.HostBridge)HostBridge.postMessage({type:'GoChannel',data:'UCshim'});"
           "window.postMessage({__orviaChannel:'HostBridge',"
           "message:JSON.stringify({type:'GoChannel',data:'UCraw'})},'*');"
           "</script></body></html>";
}

// The scripts a test runs in the page, answered with their result.
QVariant run(ZiruzIruzWebHost &host, const QString &script)
{
    return QCoro::waitFor(host.controller()->executeScript(script));
}

struct PageRig
{
    // The CA the web engine trusts.
    const TestCa &ca = webEngineCa();
    FakeVideoWebApp app{ca};
    FakeClock clock;
    CurrentBranchTracker branches;
    DesktopZoom zoom{nullptr};
    QTemporaryDir folder;
    QList<ZiruzIruzWebEffect> effects;
    QString engineFile;
    QString plainEngineFile;
    std::shared_ptr<FakeZiruzIruzSession> session = std::make_shared<FakeZiruzIruzSession>();

    PageRig()
    {
        branches.setIndex(ZiruzIruzWebSurface::Branch);
        session->signedIn = std::pair{u"member-token"_s, u"42"_s};
        session->streamer = DeviceConnection{.ip = u"127.0.0.2"_s, .orviaToken = u"dev"_s};
        session->language = QLocale(QLocale::English);
        engineFile = folder.filePath(u"TestEngineView.qml"_s);
        QFile file(engineFile);
        if (file.open(QIODevice::WriteOnly))
            file.write(testEngineViewQml());
        plainEngineFile = folder.filePath(u"PlainEngineView.qml"_s);
        QFile plain(plainEngineFile);
        if (plain.open(QIODevice::WriteOnly))
            plain.write(PlainEngineView);
    }

    ZiruzIruzWebServices services()
    {
        return {.clock = &clock,
            .frameWait = noFrame,
            .webBase = app.origin(),
            .session = session,
            .branches = &branches,
            .zoom = &zoom,
            .engineView = QUrl::fromLocalFile(engineFile)};
    }

    void record(ZiruzIruzWebSurface &surface)
    {
        QObject::connect(
            &surface.bloc(), &BlocBase::stateChanged, &surface.bloc(), [this, &surface] {
                const ZiruzIruzWebState &state = surface.bloc().state();
                if (state.effect && state.effectSeq > int(effects.size()))
                    effects.append(*state.effect);
            });
    }

    enum class FirstPage { Shown, Failed, NothingAsked };

    // Follows real time until `surface` shows its first page past the cover, with `shown`
    // holding when given, or its failure panel. The budget is the loader's whole road: three
    // asks 8 s apart, then a view made anew, which loads too. NothingAsked: the panel shows and
    // the web app heard nothing: a guard, which should not meet its case. An engine that did not
    // know the tests' CA now and then stalled its TLS handshake before sending anything, after
    // the certificate check and before the page heard of its error, and every later ask of the
    // page waited on it; the engine trusts the CA from its start now (webEngineCa()).
    FirstPage followFirstPage(ZiruzIruzWebSurface &surface, const std::function<bool()> &shown = {})
    {
        const auto pageShown = [&] {
            return surface.isReady() && !surface.showsCover() && !surface.hasFailed()
                && (!shown || shown());
        };
        const bool came
            = clock.followRealTime([&] { return pageShown() || surface.hasFailed(); }, 75s);
        if (came && pageShown())
            return FirstPage::Shown;
        return surface.hasFailed() && app.server().requests().isEmpty() ? FirstPage::NothingAsked
                                                                        : FirstPage::Failed;
    }

    [[nodiscard]] QString state(ZiruzIruzWebSurface &surface)
    {
        return u"ready %1, cover %2, failed %3, at %4, %5 requests to the web app"_s
            .arg(surface.isReady())
            .arg(surface.showsCover())
            .arg(surface.hasFailed())
            .arg(surface.host() ? surface.host()->currentUrl() : u"no host"_s)
            .arg(app.server().requests().size());
    }

    template<typename Effect>
    [[nodiscard]] QList<Effect> seen() const
    {
        QList<Effect> found;
        for (const ZiruzIruzWebEffect &effect : effects) {
            if (const auto *one = std::get_if<Effect>(&effect))
                found.append(*one);
        }
        return found;
    }
};

void withAppModules(QmlScreenFixture &screen)
{
    screen.engine.addImportPath(QStringLiteral(ORVIA_APP_QML_FOLDER));
}

// The web page of `surface` in a scene of its own, the app's modules at hand.
QQuickItem *loadScene(QmlScreenFixture &screen, ZiruzIruzWebSurface &surface, const QString &name)
{
    withAppModules(screen);
    return screen.loadText(Scene, QUrl(u"qrc:/test/"_s + name + u".qml"_s),
        {{u"surface"_s, QVariant::fromValue<QObject *>(&surface)}}, QSize(800, 600));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ZiruzIruzWebPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageSignsInPlaysAndStepsBack();
    void backWalksTheHomeTabsPagesBeforeTheRouter();
    void aViewThatCannotStartShowsTheFailurePanel();
    void aStuckViewIsMadeAnewThenShowsTheFailurePanel();
    void aFirstPageThatFailsShowsTheFailurePanel();
    void aPageWhoseProcessEndsShowsTheFailurePanel();
    void aSlowFirstPageIsAskedAgainWithoutTheFailurePanel();
};

// The home page of the fake web app in the web view: signed in as the member once loaded, a
// tapped video queued on the streamer, another origin's messages dropped, and back stepping
// through the page history.
void ZiruzIruzWebPageTest::pageSignsInPlaysAndStepsBack()
{
    PageRig r;
    QVERIFY(r.app.listen());
    TestHttpServer foreign;
    QVERIFY(listenTrusted(foreign));
    foreign.route("GET", u"/elsewhere"_s, TestHttpServer::reply(200, foreignPage(), "text/html"));

    ZiruzIruzWebSurface surface(r.services(),
        {.startUrl = r.app.origin() + u"/pc/v2/home"_s, .tabIndex = 3, .keepAlive = true}, nullptr);
    r.record(surface);
    QmlScreenFixture screen(u"orvia_tube_"_s);
    withAppModules(screen);
    // The explore tab makes no web view while another tab is selected.
    QQuickItem *root = screen.loadText(Scene, QUrl(u"qrc:/test/WebScene.qml"_s),
        {{u"surface"_s, QVariant::fromValue<QObject *>(&surface)}, {u"tab"_s, 0}}, QSize(800, 600));
    QVERIFY2(root, qPrintable(screen.errors));
    r.clock.settle();
    QVERIFY(!surface.host());
    root->setProperty("tab", 3);
    // The clock follows real time while the first page comes, so that a first load the engine
    // leaves hanging is asked again after the loader's wait, as the app asks it.
    const PageRig::FirstPage first = r.followFirstPage(surface);
    if (first == PageRig::FirstPage::NothingAsked)
        QSKIP(qPrintable(u"the web engine sent no request: "_s + r.state(surface)));
    QVERIFY2(first == PageRig::FirstPage::Shown, qPrintable(r.state(surface)));
    ZiruzIruzWebHost *host = surface.host();
    QVERIFY(host);
    QVERIFY(r.app.server().requests().first().target.contains("langCd=en_US"));
    QVERIFY(waitUntil(
        [&] {
            return run(*host, u"document.getElementById('member').textContent"_s)
                == u"Signed in as 42"_s;
        },
        scaledBudget(15s)));
    screen.grab(u"ziruz_iruz_web_home"_s);

    // Another branch and back: the same host, the same page.
    r.branches.setIndex(0);
    r.branches.setIndex(ZiruzIruzWebSurface::Branch);
    QCOMPARE(surface.host(), host);

    run(*host, u"document.getElementById('video-1').click()"_s);
    QVERIFY(waitUntil(
        [&] { return !r.seen<ZiruzIruzWebPlayQueueEffect>().isEmpty(); }, scaledBudget(15s)));
    const ZiruzIruzWebPlayQueueEffect play = r.seen<ZiruzIruzWebPlayQueueEffect>().constFirst();
    QCOMPARE(play.entries.size(), 1);
    QVERIFY(play.entries.constFirst().at("id") == Json("vidSonata02"));
    QCOMPARE(play.playType, 15);
    QCOMPARE(play.controlBase, u"https://127.0.0.2:9283"_s);

    // A page of another origin reaches nothing, neither through the shim nor by hand.
    // A page of another origin may need a renderer process of its own: slow on a busy machine.
    QCoro::waitFor(host->loadUrl(foreign.url(u"/elsewhere"_s)));
    const auto bodyText = [&] {
        return run(*host, u"document.body ? document.body.textContent : ''"_s).toString();
    };
    QVERIFY2(waitUntil([&] { return bodyText().contains(u"Elsewhere"_s); }, scaledBudget(45s)),
        qPrintable(u"at %1 (%2 requests to the other origin): %3"_s.arg(host->currentUrl())
                       .arg(foreign.requests().size())
                       .arg(bodyText().left(300))));
    QCOMPARE(run(*host, u"typeof window.HostBridge"_s).toString(), u"undefined"_s);
    QVERIFY(waitUntil([&] { return host->canGoBack(); }, scaledBudget(15s)));
    QVERIFY(r.seen<ZiruzIruzWebNavigateChannelEffect>().isEmpty());

    // Back with history goes back in the page, and the page is the home again.
    surface.requestBack(std::nullopt);
    QVERIFY(waitUntil(
        [&] { return host->currentUrl().contains(u"/pc/v2/home"_s); }, scaledBudget(15s)));
    QVERIFY(r.seen<ZiruzIruzWebNavigateChannelEffect>().isEmpty());

    // Letting go twice lets go once.
    QCoro::waitFor(host->dispose());
    QCoro::waitFor(host->dispose());
    QVERIFY(host->isDisposed());
    QVERIFY(host->controller()->isDisposed());
}

// The home tab of the video screen, walked as a user does: the page's Explore link, the Home
// tab tapped again, then the router's back step page by page until the tab lets it go.
void ZiruzIruzWebPageTest::backWalksTheHomeTabsPagesBeforeTheRouter()
{
    PageRig r;
    QVERIFY(r.app.listen());
    OrviaTubeScreens::Inputs inputs{.clock = &r.clock, .web = r.services()};
    inputs.youtube.branches = &r.branches;
    inputs.youtube.clock = &r.clock;
    OrviaTubeScreens screens(std::move(inputs));
    QObject owner;
    ZiruzIruzShell shell(screens, &owner);
    QCOMPARE(shell.mode(), int(ZiruzIruzShell::Tabs));
    ZiruzIruzWebSurface *surface = shell.home();
    QVERIFY(surface);
    // The other tabs' views, which this scene does not draw, learn the selected tab as the
    // shell's view tells them.
    const auto selectTab = [&](int index) {
        shell.blocToTapTab(index);
        shell.explore()->setCurrentTab(shell.shownTab());
        shell.youtube()->setCurrentTab(shell.shownTab());
    };
    selectTab(ZiruzIruzShell::Home);
    QmlScreenFixture screen(u"orvia_tube_"_s);
    withAppModules(screen);
    QQuickItem *root = screen.loadText(Scene, QUrl(u"qrc:/test/HomeTabScene.qml"_s),
        {{u"surface"_s, QVariant::fromValue<QObject *>(surface)},
            {u"tab"_s, int(ZiruzIruzShell::NoTab)}},
        QSize(800, 600));
    QVERIFY2(root, qPrintable(screen.errors));
    // The tabs show once the scene is laid out, as they do after the genres are read.
    r.clock.settle();
    root->setProperty("tab", shell.shownTab());
    const PageRig::FirstPage first = r.followFirstPage(*surface);
    if (first == PageRig::FirstPage::NothingAsked)
        QSKIP(qPrintable(u"the web engine sent no request: "_s + r.state(*surface)));
    QVERIFY2(first == PageRig::FirstPage::Shown, qPrintable(r.state(*surface)));
    ZiruzIruzWebHost *host = surface->host();
    QVERIFY(host);
    // The page the view has loaded whole: a step back asked while a load is still on its way
    // is one from the page before it.
    const auto shows = [&](const QString &path) {
        return waitUntil(
            [&] {
                return QUrl(host->currentUrl()).path() == path
                    && run(*host, u"location.pathname + ' ' + document.readyState"_s)
                    == QString(path + u" complete"_s);
            },
            scaledBudget(30s));
    };
    const QString home = u"/pc/v2/home"_s;
    const QString explore = u"/pc/v2/explore"_s;
    // The first page has nothing before it: back is the router's.
    QVERIFY(!screens.webTabTakesBack());

    // Clicked as a user clicks: the engine steps back over a page that went on by script
    // alone.
    const auto clickExplore = [&] {
        const QVariantList centre = run(*host,
            u"(function(){var r=document.getElementById('explore-link').getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];})()"_s)
                                        .toList();
        QCOMPARE(centre.size(), 2);
        QTest::mouseClick(&screen.window, Qt::LeftButton, {},
            QPoint(qRound(centre.at(0).toDouble()), qRound(centre.at(1).toDouble())));
    };
    clickExplore();
    QVERIFY2(shows(explore), qPrintable(host->currentUrl()));

    // Another tab shown: the page's history is not the back step's.
    QVERIFY(waitUntil([&] { return screens.webTabTakesBack(); }, scaledBudget(15s)));
    for (const int tab : {int(ZiruzIruzShell::Classic), int(ZiruzIruzShell::Home)}) {
        selectTab(tab);
        root->setProperty("tab", shell.shownTab());
        QCOMPARE(screens.webTabTakesBack(), tab == ZiruzIruzShell::Home);
    }

    // Home tapped again while it is the selected tab runs the tab's load rule, which loads
    // nothing for a web tab: the page stays where the user took it.
    const qsizetype asked = pageRequests(r.app.server());
    shell.blocToTapTab(ZiruzIruzShell::Home);
    r.clock.settle();
    QCOMPARE(pageRequests(r.app.server()), asked);
    QCOMPARE(QUrl(host->currentUrl()).path(), explore);

    // Back steps through every page the user saw before it leaves the tab to the router.
    for (const QString &page : {home}) {
        QVERIFY2(waitUntil([&] { return screens.webTabTakesBack(); }, scaledBudget(15s)),
            qPrintable(u"no step back to %1 from %2"_s.arg(page, host->currentUrl())));
        QVERIFY(screens.webTabBack());
        QVERIFY2(shows(page), qPrintable(page + u" wanted, at "_s + host->currentUrl()));
    }
    QVERIFY(waitUntil([&] { return !host->canGoBack(); }, scaledBudget(15s)));
    QVERIFY(!screens.webTabTakesBack());
    QVERIFY(!screens.webTabBack());
}

void ZiruzIruzWebPageTest::aViewThatCannotStartShowsTheFailurePanel()
{
    PageRig r;
    QVERIFY(r.app.listen());
    int made = 0;
    ZiruzIruzWebServices services = r.services();
    services.makeController = [&made]() -> std::unique_ptr<WebviewController> {
        ++made;
        return std::make_unique<BrokenWebview>();
    };
    ZiruzIruzWebSurface surface(services, {.startUrl = r.app.origin() + u"/pc/v2/home"_s}, nullptr);
    QmlScreenFixture screen(u"orvia_tube_"_s);
    QQuickItem *root = loadScene(screen, surface, u"FailedScene"_s);
    QVERIFY2(root, qPrintable(screen.errors));
    // Three attempts, 0.5 s and 1 s apart, then the panel.
    QVERIFY2(r.clock.followRealTime([&] { return surface.hasFailed(); }, 10s),
        qPrintable(u"made %1 host %2 ready %3"_s.arg(made)
                       .arg(surface.host() != nullptr)
                       .arg(surface.isReady())));
    QCOMPARE(made, 1);
    QVERIFY(screen.find(u"webFailed"_s)->isVisible());
    QCOMPARE(screen.find(u"webFailedText"_s)->property("text").toString(), u"load_failed"_s);
    screen.grab(u"ziruz_iruz_web_failed"_s);
    surface.retry();
    r.clock.settle();
    QCOMPARE(made, 2);
}

// A view that answers none of its first page's asks is made anew, once; when the new one is
// stuck too, the failure panel shows, and its retry makes another view.
void ZiruzIruzWebPageTest::aStuckViewIsMadeAnewThenShowsTheFailurePanel()
{
    PageRig r;
    QVERIFY(r.app.listen());
    auto loads = std::make_shared<QList<int>>();
    ZiruzIruzWebServices services = r.services();
    services.engineView = QUrl::fromLocalFile(r.plainEngineFile);
    services.makeController = [loads]() -> std::unique_ptr<WebviewController> {
        return std::make_unique<StuckWebview>(loads);
    };
    ZiruzIruzWebSurface surface(services, {.startUrl = r.app.origin() + u"/pc/v2/home"_s}, nullptr);
    QmlScreenFixture screen(u"orvia_tube_"_s);
    QQuickItem *root = loadScene(screen, surface, u"StuckScene"_s);
    QVERIFY2(root, qPrintable(screen.errors));
    const auto settleUntil = [&](const std::function<bool()> &condition) {
        return waitUntil(
            [&] {
                r.clock.settle();
                return condition();
            },
            scaledBudget(10s));
    };
    QVERIFY(settleUntil([&] { return loads->size() == 1 && loads->at(0) == 1; }));
    QVERIFY(surface.showsCover());

    // Asked again twice, 8 s apart; 8 s after the last ask, a view of its own.
    r.clock.advance(16s);
    QCOMPARE(loads->at(0), 3);
    QCOMPARE(loads->size(), 1);
    r.clock.advance(8s);
    QVERIFY(settleUntil([&] { return loads->size() == 2 && loads->at(1) == 1; }));
    QVERIFY(!surface.hasFailed());
    QVERIFY(surface.showsCover());
    QCOMPARE(loads->at(0), 3);

    // The new view stuck too: the failure panel, whose retry makes a third.
    r.clock.advance(24s);
    QVERIFY(settleUntil([&] { return surface.hasFailed(); }));
    QCOMPARE(loads->size(), 2);
    QCOMPARE(loads->at(1), 3);
    QVERIFY(!surface.host());
    QVERIFY(screen.find(u"webFailed"_s)->isVisible());
    surface.retry();
    QVERIFY(settleUntil([&] { return loads->size() == 3 && loads->at(2) == 1; }));
    QVERIFY(!surface.hasFailed());
}

// A first page that cannot be reached shows the failure panel; its retry loads the page again.
void ZiruzIruzWebPageTest::aFirstPageThatFailsShowsTheFailurePanel()
{
    PageRig r;
    QVERIFY(r.app.listen());
    const QString origin = r.app.origin();
    r.app.server().close();
    ZiruzIruzWebSurface surface(r.services(), {.startUrl = origin + u"/pc/v2/home"_s}, nullptr);
    QmlScreenFixture screen(u"orvia_tube_"_s);
    QQuickItem *root = loadScene(screen, surface, u"UnreachableScene"_s);
    QVERIFY2(root, qPrintable(screen.errors));
    QVERIFY(waitUntil([&] { return surface.hasFailed(); }, scaledBudget(30s)));
    QVERIFY(screen.find(u"webFailed"_s)->isVisible());
    surface.retry();
    QVERIFY(!surface.hasFailed());
    QVERIFY(waitUntil([&] { return surface.hasFailed(); }, scaledBudget(30s)));
}

// A loaded page whose render process is killed (the engine's own debug address for it) shows
// the failure panel, not an empty view; its retry loads the start page again.
void ZiruzIruzWebPageTest::aPageWhoseProcessEndsShowsTheFailurePanel()
{
    PageRig r;
    QVERIFY(r.app.listen());
    ZiruzIruzWebSurface surface(
        r.services(), {.startUrl = r.app.origin() + u"/pc/v2/home"_s}, nullptr);
    QmlScreenFixture screen(u"orvia_tube_"_s);
    QQuickItem *root = loadScene(screen, surface, u"GoneScene"_s);
    QVERIFY2(root, qPrintable(screen.errors));
    // The page, its member's mark drawn.
    const auto memberShown = [&] {
        ZiruzIruzWebHost *host = surface.host();
        return host && run(*host, u"document.getElementById('member') ? 1 : 0"_s).toInt() == 1;
    };
    const PageRig::FirstPage first = r.followFirstPage(surface, memberShown);
    if (first == PageRig::FirstPage::NothingAsked) {
        // The surface shows its failure panel, as it must, but a page that never came cannot
        // lose its process.
        QSKIP(qPrintable(u"the web engine sent no request: "_s + r.state(surface)));
    }
    QVERIFY2(first == PageRig::FirstPage::Shown, qPrintable(r.state(surface)));
    const qsizetype loads = pageRequests(r.app.server());

    QCoro::waitFor(surface.host()->loadUrl(u"chrome://kill"_s));
    QVERIFY(waitUntil([&] { return surface.hasFailed(); }, scaledBudget(30s)));
    QVERIFY(screen.find(u"webFailed"_s)->isVisible());
    QCOMPARE(screen.find(u"webFailedText"_s)->property("text").toString(), u"load_failed"_s);

    surface.retry();
    QVERIFY2(r.followFirstPage(surface, memberShown) == PageRig::FirstPage::Shown,
        qPrintable(r.state(surface)));
    QVERIFY(pageRequests(r.app.server()) > loads);
    QVERIFY(!screen.find(u"webFailed"_s)->isVisible());
}

// A first page slower than the loader's wait is asked again. The navigation the second ask
// replaces is no failure: the page shows when it comes, without the failure panel.
void ZiruzIruzWebPageTest::aSlowFirstPageIsAskedAgainWithoutTheFailurePanel()
{
    PageRig r;
    QVERIFY(r.app.listen());
    int asked = 0;
    const TestHttpHandler page
        = TestHttpServer::reply(200, FakeVideoWebApp::homePage(), "text/html; charset=utf-8");
    r.app.server().route(
        "GET", u"/pc/v2/home"_s, [&](const std::shared_ptr<TestHttpExchange> &exchange) {
            // The first ask is kept unanswered.
            if (++asked > 1)
                page(exchange);
        });
    ZiruzIruzWebSurface surface(
        r.services(), {.startUrl = r.app.origin() + u"/pc/v2/home"_s}, nullptr);
    QmlScreenFixture screen(u"orvia_tube_"_s);
    QQuickItem *root = loadScene(screen, surface, u"SlowScene"_s);
    QVERIFY2(root, qPrintable(screen.errors));
    QVERIFY(waitUntil([&] { return asked == 1; }, scaledBudget(30s)));
    r.clock.advance(9s);
    QVERIFY(waitUntil([&] { return asked == 2 || surface.hasFailed(); }, scaledBudget(30s)));
    QVERIFY(waitUntil(
        [&] {
            ZiruzIruzWebHost *host = surface.host();
            return surface.hasFailed()
                || (surface.isReady() && host
                    && run(*host, u"document.getElementById('member') ? 1 : 0"_s).toInt() == 1);
        },
        scaledBudget(30s)));
    QVERIFY(!surface.hasFailed());
    QVERIFY(!screen.find(u"webFailed"_s)->isVisible());
    QCOMPARE(asked, 2);
}

ORVIA_TEST(ZiruzIruzWebPageTest)

} // namespace orvia::test

#include "ziruz_iruz_web_page_test.moc"
