#pragma once

#include "fakes/test_ca.h"
#include "fakes/test_http_server.h"

#include <QHostAddress>
#include <QString>

namespace orvia::test {

// The outside video site as a few loopback pages over TLS from a test CA, shaped as the site's
// own: the home feed with a chip bar (its music chip), video rows and a playlist link, a
// playlist page with its play-all and shuffle buttons, and a watch page. Nothing plays; the
// elements have ids ("play-all", "shuffle", "video-row-0", "playlist-link") so a test clicks
// them through a script.
class FakeVideoSite
{
public:
    explicit FakeVideoSite(const TestCa &ca);

    bool listen(const QHostAddress &address = nextLoopbackAddress(), quint16 port = 0);
    // "https://<address>:<port>".
    [[nodiscard]] QString origin() const;
    // "<address>:<port>", the site's one host.
    [[nodiscard]] QString host() const;
    [[nodiscard]] TestHttpServer &server() { return m_server; }

    // The same pages on `server` (the demo's site).
    static void serveOn(TestHttpServer &server);
    [[nodiscard]] static QByteArray homePage();
    [[nodiscard]] static QByteArray playlistPage();
    [[nodiscard]] static QByteArray watchPage();

private:
    const TestCa &m_ca;
    TestHttpServer m_server;
};

} // namespace orvia::test
