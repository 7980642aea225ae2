/*
 * Builds three small HTML pages as strings and registers them as GET routes on a test HTTP server,
 * either the object's own or one the caller passes in. The home and playlist bodies first set
 * window.__tracks and then draw cards whose clicks hand that list and a position to HifiOrvia; a
 * shared frame is wrapped around each body. The constructor registers the routes, and listen()
 * then has a certificate issued for the address and opens the port, so origin() is useful only
 * after listen() has succeeded.
 */
#include "fakes/fake_video_web_app.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// What every page shares: the dark page, the sign-in line the user info fills in, and the
// request for it once the page is loaded.
QByteArray page(const QByteArray &title, const QByteArray &body)
{
    return "<!doctype html><html><head><meta charset='utf-8'><title>" + title
        + "</title><style>body{background:#101010;color:#eee;font-family:sans-serif;margin:0;"
          "padding:16px}.card{display:inline-block;width:150px;height:110px;margin:6px;"
          "background:#2a2a2a;border-radius:6px;padding:8px;vertical-align:top}"
          ".more{float:right;padding:0 6px}h1{font-size:20px}</style></head><body>"
          "<h1>"
        + title + "</h1><p id='member'>Not signed in</p>" + body
        + "<script>"
          "window.addEventListener('message',function(e){var d=e.data;"
          "if(d&&d.type==='userInfo'){window.__member=d;"
          "document.getElementById('member').textContent='Signed in as '+d.userIdValue;}});"
          "window.addEventListener('load',function(){"
          "if(window.HifiOrvia&&HifiOrvia.GetOrviaUserInfo)HifiOrvia.GetOrviaUserInfo();});"
          "</script></body></html>";
}

// The position is a zero-based index into window.__tracks, so cards must follow the order of that
// array: position 1 on the home page gives the ids video-1 and more-1 and stands for Night Sonata.
// The texts go into the markup as they are and must hold no HTML special characters.
QByteArray videoCard(int position, const QByteArray &id, const QByteArray &title)
{
    const QByteArray at = QByteArray::number(position);
    // The more sign lies inside the card, so its handler stops the click there; otherwise one
    // click would post the track click as well.
    return "<div class='card' id='video-" + at
        + "' onclick=\"HifiOrvia.ZiruzIruzTotalHomeTrackClick({tracks:window.__tracks,"
          "position:"
        + at + "})\"><span class='more' id='more-" + at
        + "' onclick=\"event.stopPropagation();HifiOrvia.ZiruzIruzTotalHomeMoreClick({position:"
        + at + ",pArr:window.__tracks,x:event.clientX,y:event.clientY})\">&#8942;</span>" + title
        + "<br><small>" + id + "</small></div>";
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

FakeVideoWebApp::FakeVideoWebApp(const TestCa &ca) : m_ca(ca)
{
    serveOn(m_server);
}

void FakeVideoWebApp::serveOn(TestHttpServer &server)
{
    const auto html = [](QByteArray body) {
        return TestHttpServer::reply(200, std::move(body), "text/html; charset=utf-8");
    };
    // Routes match on the path without its query, so the playlist card's link with plstId=pl-1
    // gets this playlist page, as a link with another plstId would.
    server.route("GET", u"/pc/v2/home"_s, html(homePage()));
    server.route("GET", u"/pc/v2/explore"_s, html(explorePage()));
    server.route("GET", u"/pc/v2/plst/detail"_s, html(playlistPage()));
}

bool FakeVideoWebApp::listen(const QHostAddress &address, quint16 port)
{
    // The address goes into the subject alternative names because a client that connects by IP
    // address checks the certificate against those entries. TLS is set before listening so that
    // the first connection is already encrypted.
    const TestCertificate issued = m_ca.issue(address.toString(), {}, {address});
    m_server.setTls(issued.certificate, issued.key, issued.chain);
    return m_server.listen(address, port);
}

QString FakeVideoWebApp::origin() const
{
    return m_server.baseUrl();
}

QByteArray FakeVideoWebApp::homePage()
{
    // Keys and titles stand both in the track list and in the cards below; change them together.
    return page("Video home",
        "<script>window.__tracks=[{id:'h-vid-a',clientKey:'vidEtude001',title:'Morning "
        "Etude',channelId:'ch-1',"
        "channelTitle:'Etudes',duration:'245'},{id:'h-vid-b',clientKey:'vidSonata02',title:'Night "
        "Sonata',channelId:'ch-1',"
        "duration:'312'},{id:'h-vid-c',clientKey:'vidPrelude3',title:'Rain "
        "Prelude',channelId:'ch-2',duration:'198'}];</script>"
            + videoCard(0, "vidEtude001", "Morning Etude")
            + videoCard(1, "vidSonata02", "Night Sonata")
            + videoCard(2, "vidPrelude3", "Rain Prelude")
            + "<div class='card' id='playlist-card' onclick=\"HifiOrvia.NewPageUrl({url:"
              "'/pc/v2/plst/detail?plstId=pl-1',title:'Quiet Pieces'})\">Playlist: Quiet "
              "Pieces</div>"
              "<p><a id='explore-link' href='/pc/v2/explore'>Explore</a></p>");
}

QByteArray FakeVideoWebApp::playlistPage()
{
    return page("Quiet Pieces",
        "<script>window.__tracks=[{id:'h-vid-p1',clientKey:'vidSlowAir1',title:'Slow "
        "Air',duration:'200'},"
        "{id:'h-vid-p2',clientKey:'vidLullaby2',title:'Lullaby',duration:'180'}];</script>"
            + videoCard(0, "vidSlowAir1", "Slow Air") + videoCard(1, "vidLullaby2", "Lullaby")
            + "<p><a id='explore-link' href='/pc/v2/explore'>Explore</a></p>");
}

QByteArray FakeVideoWebApp::explorePage()
{
    return page("Explore", "<p>Genres and charts</p>");
}

} // namespace orvia::test
