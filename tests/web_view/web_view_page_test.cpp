#include "fake_clock.h"
#include "fakes/test_http_server.h"
#include "orvia_one/features/web_view/web_view_screens.h"
#include "orvia_one/shared/shell/desktop_zoom.h"
#include "orvia_one/shared/web_view/in_app_web_view_host.h"
#include "orvia_one/shared/web_view/quick_webview_controller.h"
#include "orvia_one/shared/web_view/webview_controller.h"
#include "qml_screen_fixture.h"
#include "runner/start_up.h"
#include "test_registry.h"
#include "web_view_support.h"

#include <QCoroTask>
#include <QFile>
#include <QOpenGLContext>
#include <QRegularExpression>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_LinksPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_WebViewPlugin)

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The web engine's libraries mapped into this process.
QStringList webEngineLibraries()
{
    QFile maps(u"/proc/self/maps"_s);
    if (!maps.open(QIODevice::ReadOnly))
        return {u"(maps unreadable)"_s};
    QStringList found;
    static const QRegularExpression library(u"/(libQt6WebEngine[A-Za-z]*\\.so[^ ]*)$"_s);
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QRegularExpressionMatch match = library.match(QString::fromUtf8(line));
        if (match.hasMatch() && !found.contains(match.captured(1)))
            found.append(match.captured(1));
    }
    return found;
}

// True once the page's heading is drawn: light letters in the window's top left corner.
bool showsLightHeading(const QImage &shot)
{
    for (int y = 0; y < 80; y += 2) {
        for (int x = 0; x < 400; x += 2) {
            if (shot.pixelColor(x, y).lightness() > 150)
                return true;
        }
    }
    return false;
}

// A screen fixture whose engine finds the app's QML modules as the program's does.
void useAppModules(QmlScreenFixture &screen)
{
    screen.engine.addImportPath(QStringLiteral(ORVIA_APP_QML_FOLDER));
}

QByteArray html(const QByteArray &body)
{
    return "<!doctype html><html><body style='background:#202020;color:#ddd'>" + body
        + "</body></html>";
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class WebViewPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void webEngineLoadsWithTheFirstView();
    void channelTakesOnlyTheAllowedOrigin();
    void screenShowsThePageAndTheErrorPanel();
    void pageKeepsItsOwnScaleUnderTheZoom();
    void aSignInPageHasAWebProfileOfItsOwn();
};

// The app links nothing of the web engine: its libraries come with the first web view, and the
// view still finds the application prepared for it.
void WebViewPageTest::webEngineLoadsWithTheFirstView()
{
    QTest::failOnWarning(
        QRegularExpression(u"initiali[sz]"_s, QRegularExpression::CaseInsensitiveOption));
    // The shared context the engine starts from: a real one on OpenGL, one never created on the
    // software scene graph.
    QVERIFY(QOpenGLContext::globalShareContext());
    FakeClock clock;
    WebViewScreens screens({.clock = &clock, .router = nullptr, .frameWait = noFrame});
    QmlScreenFixture screen(u"links_"_s);
    useAppModules(screen);
    // No other test of this program has made a web view yet; the page itself is not one.
    QCOMPARE(webEngineLibraries(), QStringList());

    QQuickItem *page = screen.loadScreenPage(
        screens.screenPages(), u"InAppWebViewScreen"_s, {{u"params"_s, QVariantMap{}}});
    QVERIFY2(page, qPrintable(screen.errors));
    auto *host = page->property("host").value<InAppWebViewHost *>();
    QVERIFY(host);
    QVERIFY(waitUntil([&] { return host->isReady(); }, scaledBudget(30s)));
    const QStringList loaded = webEngineLibraries();
    QVERIFY2(loaded.filter(u"libQt6WebEngineCore"_s).size() == 1, qPrintable(loaded.join(u' ')));
    QVERIFY2(loaded.filter(u"libQt6WebEngineQuick"_s).size() == 1, qPrintable(loaded.join(u' ')));
    QVERIFY(!host->hasError());
}

void WebViewPageTest::channelTakesOnlyTheAllowedOrigin()
{
    TestHttpServer allowed;
    TestHttpServer foreign;
    QVERIFY(allowed.listen());
    QVERIFY(foreign.listen());
    // The allowed page posts through its channel object and embeds a foreign frame that tries
    // both the channel object (which it must not have) and the raw message the object sends.
    allowed.route("GET", u"/page"_s,
        TestHttpServer::reply(200,
            html("<script>Bridge.postMessage('fromAllowed');Bridge.postMessage({n:1});</script>"
                 "<iframe onload=\"Bridge.postMessage('end')\" src='"
                + foreign.url(u"/frame"_s).toUtf8() + "'></iframe>"),
            "text/html"));
    foreign.route("GET", u"/frame"_s,
        TestHttpServer::reply(200,
            html("<script>if(window.Bridge)Bridge.postMessage('shimInForeign');"
                 "window.postMessage({__orviaChannel:'Bridge',message:'fromForeign'},'*');"
                 "parent.postMessage({__orviaChannel:'Bridge',message:'toParent'},'*');"
                 "</script>"),
            "text/html"));

    FakeClock clock;
    QmlScreenFixture screen(u"links_"_s);
    useAppModules(screen);
    QuickWebviewController controller;
    QStringList received;
    const QString origin = allowed.baseUrl();
    InAppWebViewHost host({.url = QUrl(allowed.url(u"/page"_s)),
                              .javaScriptChannels = {{u"Bridge"_s,
                                  [&received](const QString &m) { received.append(m); }}},
                              .channelOrigins = {origin}},
        {.controller = &controller, .cookies = nullptr, .clock = &clock, .frameWait = noFrame});
    QQuickItem *root = screen.loadText(R"(
import QtQuick
import Orvia.WebView
Item {
    id: root
    required property QtObject controller
    EngineWebView {
        anchors.fill: parent
        controller: root.controller
    }
}
)"_ba,
        QUrl(u"qrc:/test/ChannelScene.qml"_s),
        {{u"controller"_s, QVariant::fromValue<QObject *>(&controller)}});
    QVERIFY2(root, qPrintable(screen.errors));
    host.start();
    // The top page posts "end" once the foreign frame has loaded and run its script.
    QVERIFY(waitUntil([&] { return received.contains(u"end"_s); }, scaledBudget(30s)));
    QCOMPARE(foreign.requestCount(), 1);
    QCOMPARE(received, (QStringList{u"fromAllowed"_s, u"{\"n\":1}"_s, u"end"_s}));
}

void WebViewPageTest::screenShowsThePageAndTheErrorPanel()
{
    TestHttpServer server;
    QVERIFY(server.listen());
    server.route("GET", u"/hello"_s,
        TestHttpServer::reply(
            200, html("<h1 style='font-family:sans-serif'>Loopback page</h1>"), "text/html"));
    FakeClock clock;
    WebViewScreens screens({.clock = &clock, .router = nullptr, .frameWait = noFrame});
    QmlScreenFixture screen(u"links_"_s);
    useAppModules(screen);
    QQuickItem *page = screen.loadScreenPage(screens.screenPages(), u"InAppWebViewScreen"_s,
        {{u"params"_s,
            QVariantMap{{u"url"_s, server.url(u"/hello"_s)}, {u"title"_s, u"Hello"_s}}}});
    QVERIFY2(page, qPrintable(screen.errors));
    auto *host = page->property("host").value<InAppWebViewHost *>();
    QVERIFY(host);
    QVERIFY(waitUntil([&] { return host->isReady() && !host->isLoading(); }, scaledBudget(30s)));
    // The engine draws the page a little after it reports it loaded: wait for its heading's
    // light letters in the top left corner.
    QVERIFY(waitUntil(
        [&] { return showsLightHeading(screen.window.grabWindow()); }, scaledBudget(15s)));
    screen.grab(u"web_view_page"_s);
    QVERIFY(!screen.find(u"webViewError"_s)->isVisible());

    // A page whose render process ends (killed through the engine's own debug address): the
    // error panel, not an empty view; its retry loads the page again.
    auto *controller = qobject_cast<WebviewController *>(host->controller());
    QVERIFY(controller);
    const auto heading = [&] {
        return QCoro::waitFor(
            controller->executeScript(u"document.querySelector('h1') ? "
                                      "document.querySelector('h1').textContent : ''"_s))
            .toString();
    };
    QCoro::waitFor(controller->loadUrl(QUrl(u"chrome://kill"_s)));
    QVERIFY(waitUntil([&] { return host->hasError(); }, scaledBudget(30s)));
    QVERIFY(screen.find(u"webViewError"_s)->isVisible());
    QCOMPARE(screen.find(u"webViewErrorText"_s)->property("text").toString(), u"load_failed"_s);
    const int loads = server.requestCount();
    host->retry();
    QVERIFY(waitUntil([&] { return !host->hasError() && !host->isLoading(); }, scaledBudget(30s)));
    QVERIFY(server.requestCount() > loads);
    QVERIFY(waitUntil([&] { return heading() == u"Loopback page"_s; }, scaledBudget(15s)));
    QVERIFY(!screen.find(u"webViewError"_s)->isVisible());

    // A page that cannot be reached: the error panel with its retry button.
    const quint16 closedPort = server.port();
    server.close();
    QQuickItem *failing = screen.loadScreenPage(screens.screenPages(), u"InAppWebViewScreen"_s,
        {{u"params"_s, QVariantMap{{u"url"_s, u"http://127.0.0.1:%1/gone"_s.arg(closedPort)}}}});
    QVERIFY(failing);
    auto *failingHost = failing->property("host").value<InAppWebViewHost *>();
    QVERIFY(waitUntil([&] { return failingHost->hasError(); }, scaledBudget(30s)));
    screen.grab(u"web_view_error"_s);
    QVERIFY(screen.find(u"webViewError"_s)->isVisible());
    // (The fixture's text walk would step into the engine's own items, which carry no type
    // information the sanitizer can check; the error text is found by its name instead.)
    QCOMPARE(screen.find(u"webViewErrorText"_s)->property("text").toString(), u"load_failed"_s);
}

// A service's sign-in page gets a web profile of its own, kept in memory, and no access to
// the files of this computer; other pages keep the shared one.
void WebViewPageTest::aSignInPageHasAWebProfileOfItsOwn()
{
    TestHttpServer server;
    QVERIFY(server.listen());
    server.route(
        "GET", u"/login"_s, TestHttpServer::reply(200, html("<p>Sign in</p>"), "text/html"));
    FakeClock clock;
    WebViewScreens screens({.clock = &clock, .router = nullptr, .frameWait = noFrame});
    QmlScreenFixture screen(u"links_"_s);
    useAppModules(screen);
    const auto viewOf = [&](bool signIn) -> QObject * {
        QQuickItem *page = screen.loadScreenPage(screens.screenPages(), u"InAppWebViewScreen"_s,
            {{u"params"_s,
                QVariantMap{{u"url"_s, server.url(u"/login"_s)}, {u"signIn"_s, signIn}}}});
        if (!page)
            return nullptr;
        auto *host = page->property("host").value<InAppWebViewHost *>();
        if (!host
            || !waitUntil([&] { return host->isReady() && !host->isLoading(); }, scaledBudget(30s)))
            return nullptr;
        QObject *slot = page->findChild<QObject *>(u"webViewSlot"_s);
        const QList<QQuickItem *> items
            = slot ? slot->findChildren<QQuickItem *>() : QList<QQuickItem *>();
        for (QQuickItem *item : items) {
            if (item->inherits("QQuickWebEngineView"))
                return item;
        }
        return nullptr;
    };
    QObject *signIn = viewOf(true);
    QVERIFY(signIn);
    QCOMPARE(signIn->objectName(), u"signInWebView"_s);
    QObject *ownProfile = signIn->property("profile").value<QObject *>();
    QVERIFY(ownProfile);
    QVERIFY(ownProfile->property("offTheRecord").toBool());
    QObject *settings = signIn->property("settings").value<QObject *>();
    QVERIFY(settings);
    QVERIFY(!settings->property("localContentCanAccessFileUrls").toBool());
    QVERIFY(!settings->property("localContentCanAccessRemoteUrls").toBool());
    screen.grab(u"web_view_sign_in"_s);

    QObject *other = viewOf(false);
    QVERIFY(other);
    QVERIFY(other->property("profile").value<QObject *>() != ownProfile);
}

// Under the window's content zoom the page's web view is laid out at its on-screen size and
// drawn unscaled, so the engine renders at the screen's resolution; clicks still land on it.
void WebViewPageTest::pageKeepsItsOwnScaleUnderTheZoom()
{
    TestHttpServer server;
    QVERIFY(server.listen());
    server.route("GET", u"/zoomed"_s,
        TestHttpServer::reply(
            200, html("<h1 style='font-family:sans-serif'>Zoomed page</h1>"), "text/html"));
    FakeClock clock;
    DesktopZoom zoom(nullptr);
    for (int i = 0; i < 5; ++i)
        zoom.zoomIn();
    QCOMPARE(zoom.level(), 2.0);
    WebViewScreens screens(
        {.clock = &clock, .router = nullptr, .frameWait = noFrame, .zoom = &zoom});
    QmlScreenFixture screen(u"links_"_s);
    useAppModules(screen);
    QQuickItem *root = screen.loadText(R"(
import QtQuick
import Orvia.Shared
import Orvia.Features.WebView
DesktopContentZoom {
    id: root
    required property WebViewScreens screens
    required property var pageParams
    InAppWebViewPage {
        objectName: "zoomedPage"
        anchors.fill: parent
        webViewScreens: root.screens
        params: root.pageParams
    }
}
)"_ba,
        QUrl(u"qrc:/test/ZoomedWebViewScene.qml"_s),
        {{u"zoom"_s, QVariant::fromValue<QObject *>(&zoom)},
            {u"screens"_s, QVariant::fromValue<QObject *>(&screens)},
            {u"pageParams"_s, QVariantMap{{u"url"_s, server.url(u"/zoomed"_s)}}}},
        QSize(900, 700));
    QVERIFY2(root, qPrintable(screen.errors));
    QQuickItem *page = screen.find(u"zoomedPage"_s);
    QVERIFY(page);
    auto *host = page->property("host").value<InAppWebViewHost *>();
    QVERIFY(host);
    QVERIFY(waitUntil([&] { return host->isReady() && !host->isLoading(); }, scaledBudget(30s)));
    // The page is laid out in half the window; its web view in the whole of it.
    QCOMPARE(page->width(), 450.0);
    QQuickItem *unzoomed = screen.find(u"unzoomedView"_s);
    QVERIFY(unzoomed && !unzoomed->childItems().isEmpty());
    auto *engineView = unzoomed->childItems().constFirst()->property("item").value<QQuickItem *>();
    QVERIFY(engineView);
    QCOMPARE(engineView->width(), 900.0);
    QCOMPARE(engineView->height(), 700.0);
    QCOMPARE(engineView->mapRectToScene(QRectF(0, 0, 900, 700)), QRectF(0, 0, 900, 700));
    QVERIFY(waitUntil(
        [&] { return showsLightHeading(screen.window.grabWindow()); }, scaledBudget(15s)));
    screen.grab(u"web_view_page_zoomed"_s);
}

ORVIA_TEST(WebViewPageTest)

} // namespace orvia::test

#include "web_view_page_test.moc"
