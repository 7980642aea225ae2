#pragma once

#include "fakes/test_http_server.h"
#include "runner/start_up.h"
#include "web_engine_trust.h"

#include <QByteArray>
#include <QCoroTask>
#include <QtGlobal>

#include <algorithm>

namespace orvia::test {

// The application is prepared for web views as the program prepares it, before the application
// object, which the test main makes: this runs while the program's statics are made, once for
// every area whose tests open pages. The tests run as root, where Chromium's sandbox cannot
// start, so it is switched off for them (the documented switch); background networking,
// component updates and first-run work are off so the engine talks to nothing but the loopback
// pages, whose CA (webEngineCa()) the engine trusts from its start.
inline const bool webEngineReady = [] {
    trustTestCaInWebEngine();
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
        "--disable-background-networking --disable-component-update --no-first-run");
    runner::prepareScene();
    return true;
}();

// The app's engine view as the tests' pages load in it, found by its object name
// "rt-webview". Only when the engine could not be made to trust the tests' CA does it take the
// pages' certificates.
inline QByteArray testEngineViewQml()
{
    return QByteArray("import QtQuick\n"
                      "import Orvia.WebView\n"
                      "EngineWebView {\n"
                      "    objectName: \"rt-webview\"\n")
        + (webEngineTrustsTestCa() ? ""
                                   : "    onCertificateError: error => error.acceptCertificate()\n")
        + "}\n";
}

// Starts `server` over TLS on a loopback address of its own, with a certificate for that address
// from the CA the engine trusts.
inline bool listenTrusted(TestHttpServer &server)
{
    const QHostAddress address = nextLoopbackAddress();
    const TestCertificate issued = webEngineCa().issue(address.toString(), {}, {address});
    server.setTls(issued.certificate, issued.key, issued.chain);
    return server.listen(address);
}

// The requests `server` heard for its pages: the engine also asks on its own for a site's icon,
// at a moment of its own after a page has loaded.
inline qsizetype pageRequests(const TestHttpServer &server)
{
    return std::ranges::count_if(server.requests(),
        [](const TestHttpRequest &request) { return request.path != u"/favicon.ico"; });
}

// A frame wait that is over at once: the tests' views draw whenever they like.
inline QCoro::Task<> noFrame()
{
    co_return;
}

} // namespace orvia::test
