#pragma once

#include "fakes/test_ca.h"
#include "fakes/test_http_server.h"

#include <QHostAddress>
#include <QString>

namespace orvia::test {

// The maker's video web app as a few pages on a loopback address over TLS from a test CA:
// the home page with three videos and a playlist card, a playlist page and the explore page.
// Every page asks the app for the member's user info once loaded, shows the member it was
// given ("Signed in as …"), and posts the bridge messages of the web app when its elements
// are clicked: a video card a track click of its position, the playlist card a new page, a
// card's "⋮" a more click at the click point. The elements have ids ("video-0" …,
// "playlist-card", "more-0") so a test clicks them through a script.
class FakeVideoWebApp
{
public:
    // Pages over TLS issued by `ca` (which must outlive this) for the address listened on.
    explicit FakeVideoWebApp(const TestCa &ca);

    bool listen(const QHostAddress &address = nextLoopbackAddress(), quint16 port = 0);
    // "https://<address>:<port>".
    [[nodiscard]] QString origin() const;
    [[nodiscard]] TestHttpServer &server() { return m_server; }

    // The same pages on `server` (the fake cloud's origin in the fake streamer program).
    static void serveOn(TestHttpServer &server);
    // The page bodies.
    [[nodiscard]] static QByteArray homePage();
    [[nodiscard]] static QByteArray playlistPage();
    [[nodiscard]] static QByteArray explorePage();

private:
    const TestCa &m_ca;
    TestHttpServer m_server;
};

} // namespace orvia::test
