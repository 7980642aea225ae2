#include "core/json.h"
#include "fake_clock.h"
#include "fakes/test_http_server.h"
#include "orvia_one/features/rerovove/bloc/rerovove_injected_js.h"
#include "orvia_one/shared/web_view/in_app_web_view_host.h"
#include "orvia_one/shared/web_view/quick_webview_controller.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"
#include "web_view_support.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

QByteArray page(const QByteArray &body)
{
    return "<!doctype html><html><body>" + body + "</body></html>";
}

// One page of the classical-music web app on loopback with the app's script, posting to the
// two channels of the screen; the messages arrive decoded, with the channel they came by.
struct RerovovePageRig
{
    explicit RerovovePageRig(const QString &path, QString script)
    {
        server.listen();
        server.route("GET", u"/m/abc/"_s,
            TestHttpServer::reply(200,
                page("<button data-testid='start_watching' id='watch'>Watch</button>"
                     "<a id='play' href='/m/xyz/?play=1'>Play</a>"),
                "text/html"));
        server.route(
            "GET", u"/premium/"_s, TestHttpServer::reply(200, page("<p>premium</p>"), "text/html"));
        server.route(
            "*", u"/api/auth/logout"_s, TestHttpServer::reply(200, "{}", "application/json"));
        const auto take = [this](const QString &channel) {
            return [this, channel](const QString &text) {
                Json message = parseJson(text).value_or(Json::object());
                message["__channel"] = toStd(channel);
                received.append(message);
            };
        };
        host = std::make_unique<InAppWebViewHost>(
            InAppWebViewHost::Params{.url = QUrl(server.url(path)),
                .javaScriptChannels = {{u"OrviaRerovove"_s, take(u"OrviaRerovove"_s)},
                    {u"ReactNativeWebView"_s, take(u"ReactNativeWebView"_s)}},
                .channelOrigins = {server.baseUrl()},
                .injectedJavaScript = std::move(script)},
            InAppWebViewHost::Inputs{.controller = &controller,
                .cookies = nullptr,
                .clock = &clock,
                .frameWait = noFrame});
        screen.engine.addImportPath(QStringLiteral(ORVIA_APP_QML_FOLDER));
        root = screen.loadText(R"(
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
            QUrl(u"qrc:/test/RerovoveScene.qml"_s),
            {{u"controller"_s, QVariant::fromValue<QObject *>(&controller)}});
        host->start();
    }

    [[nodiscard]] int count(const char *type) const
    {
        int n = 0;
        for (const Json &message : received)
            n += message.value("type", std::string()) == type ? 1 : 0;
        return n;
    }
    bool waitFor(const char *type, int n = 1)
    {
        return waitUntil([&] { return count(type) >= n; }, scaledBudget(30s));
    }
    void run(const QString &script) { QCoro::waitFor(controller.executeScript(script)); }
    // Lets the page post what it would post, so that a count that must not grow is read late.
    void settle()
    {
        run(u"window.OrviaRerovove.postMessage({type:'marker'})"_s);
        const int expected = ++markers;
        QVERIFY(waitUntil([&] { return count("marker") >= expected; }, scaledBudget(30s)));
    }

    TestHttpServer server;
    FakeClock clock;
    QmlScreenFixture screen{u"links_"_s};
    QuickWebviewController controller;
    std::unique_ptr<InAppWebViewHost> host;
    QQuickItem *root = nullptr;
    QList<Json> received;
    int markers = 0;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class WebViewRerovovePageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void navigationIsReportedOncePerStep()
    {
        RerovovePageRig rig(u"/m/abc/"_s, RerovoveInjectedJs::free());
        QVERIFY(rig.root);
        QVERIFY(rig.waitFor("rerovoveJsReady"));
        const int before = rig.count("rerovoveNavUrlReport");
        rig.run(u"history.pushState({}, '', '/m/abc/next')"_s);
        QVERIFY(rig.waitFor("rerovoveNavUrlReport", before + 1));
        rig.run(u"history.back()"_s);
        QVERIFY(rig.waitFor("rerovoveNavUrlReport", before + 2));
        rig.settle();
        QCOMPARE(rig.count("rerovoveNavUrlReport"), before + 2);
    }

    void aWatchClickPlaysOnlyWithAToken()
    {
        RerovovePageRig rig(u"/m/abc/"_s, RerovoveInjectedJs::free());
        QVERIFY(rig.waitFor("rerovoveJsReady"));
        // Without any sign-in nothing is posted, and the click still stops at the script.
        rig.run(u"window.clicked = 0; document.getElementById('watch').addEventListener('click', "
                "function () { window.clicked++; }); document.getElementById('watch').click();"_s);
        rig.settle();
        QCOMPARE(rig.count("playVideo"), 0);
        QCOMPARE(QCoro::waitFor(rig.controller.executeScript(u"window.clicked"_s)).toInt(), 0);
        rig.run(u"localStorage.setItem('jwapp.auth', "
                u"JSON.stringify({accessToken:'tok',refreshToken:'r'}));"
                "document.getElementById('watch').click();"_s);
        QVERIFY(rig.waitFor("playVideo"));
        QVERIFY(rig.waitFor("saveRerovoveSession"));
        Json play;
        for (const Json &message : std::as_const(rig.received)) {
            if (message.value("type", std::string()) == "playVideo")
                play = message;
        }
        QCOMPARE(play.value("mediaId", std::string()), std::string("abc"));
        QCOMPARE(play.value("authToken", std::string()), std::string("tok"));
        QCOMPARE(play.value("__channel", std::string()), std::string("OrviaRerovove"));
    }

    // The page's clock is read through Date.now, which the test sets.
    void oneLogoutReportPerBurst()
    {
        RerovovePageRig rig(u"/m/abc/"_s, RerovoveInjectedJs::free());
        QVERIFY(rig.waitFor("rerovoveJsReady"));
        rig.run(
            u"Date.now = function () { return window.__now; }; window.__now = 100000;"
            "fetch('/api/auth/logout', {method: 'POST'});"
            "window.__now = 101400; var r = new XMLHttpRequest(); r.open('POST', '/api/auth/logout'); r.send();"_s);
        rig.settle();
        QCOMPARE(rig.count("saveRerovoveSession"), 1);
        rig.run(
            u"window.__now = 101600; var r2 = new XMLHttpRequest(); r2.open('POST', '/API/Auth/Logout'); r2.send();"_s);
        QVERIFY(rig.waitFor("saveRerovoveSession", 2));
        for (const Json &message : std::as_const(rig.received)) {
            if (message.value("type", std::string()) == "saveRerovoveSession")
                QCOMPARE(message.value("hasAuth", true), false);
        }
    }

    void thePremiumRelayPassesOnlyThePagesOwnMessages()
    {
        RerovovePageRig rig(u"/premium/"_s, RerovoveInjectedJs::premium(u"android"_s));
        QVERIFY(rig.waitFor("rerovoveJsReady"));
        QCOMPARE(QCoro::waitFor(rig.controller.executeScript(u"window.__ORVIA_PARENT_ENV__"_s))
                     .toString(),
            u"android"_s);
        rig.run(
            u"window.postMessage({type:'SetQueue',data:{}}, '*');"
            "window.postMessage({type:'ContentPlay',data:{},__orviaRerovoveHostPush:true}, '*');"
            "window.postMessage('not json', '*');"
            "window.postMessage(JSON.stringify({type:'GetOrviaConfig'}), '*');"_s);
        QVERIFY(rig.waitFor("GetOrviaConfig"));
        rig.settle();
        QCOMPARE(rig.count("SetQueue"), 0);
        QCOMPARE(rig.count("ContentPlay"), 0);
        Json relayed;
        for (const Json &message : std::as_const(rig.received)) {
            if (message.value("type", std::string()) == "GetOrviaConfig")
                relayed = message;
        }
        QCOMPARE(relayed.value("__channel", std::string()), std::string("ReactNativeWebView"));
    }
};

} // namespace orvia::test

using orvia::test::WebViewRerovovePageTest;
ORVIA_TEST(WebViewRerovovePageTest)
#include "web_view_rerovove_page_test.moc"
