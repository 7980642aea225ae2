/*
 * Serves three fixed HTML pages, home, playlist and watch, whose element names, ids and links let
 * a script find its way from one to the next. The constructor registers the pages and listen()
 * then sets up TLS and opens the port, so origin() and host() are of use only after listen() has
 * succeeded.
 */
#include "fakes/fake_video_site.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Wraps a page's body in the shared frame. Title and body go in as they are, without escaping, so
// both must already be valid HTML. The text colour is #111 unless a style defines the
// --yt-spec-text-primary variable.
QByteArray videoSitePage(const QByteArray &title, const QByteArray &body)
{
    return "<!doctype html><html><head><meta charset='utf-8'><title>" + title
        + "</"
          "title><style>body{background:#fff;color:var(--yt-spec-text-primary,#111);font-family:"
          "sans-serif;margin:0;padding:16px}"
          ".row{display:block;margin:8px 0;padding:10px;background:#eee}"
          "button{margin:4px;padding:8px 14px}</style></head><body><ytd-app><h1>"
        + title + "</h1>" + body + "</ytd-app></body></html>";
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Keeps only a reference to the CA, which must therefore outlive this object, as listen() issues
// from it.
FakeVideoSite::FakeVideoSite(const TestCa &ca) : m_ca(ca)
{
    serveOn(m_server);
}

void FakeVideoSite::serveOn(TestHttpServer &server)
{
    // Each page is built once, when its route is added. The watch page is thus the same for every
    // "v" in the link.
    const auto html = [](QByteArray body) {
        return TestHttpServer::reply(200, std::move(body), "text/html; charset=utf-8");
    };
    server.route("GET", u"/"_s, html(homePage()));
    server.route("GET", u"/playlist"_s, html(playlistPage()));
    server.route("GET", u"/watch"_s, html(watchPage()));
}

bool FakeVideoSite::listen(const QHostAddress &address, quint16 port)
{
    // The certificate is made for the address being listened on, so it can be issued only here,
    // and it is set before the port opens.
    const TestCertificate issued = m_ca.issue(address.toString(), {}, {address});
    m_server.setTls(issued.certificate, issued.key, issued.chain);
    return m_server.listen(address, port);
}

QString FakeVideoSite::origin() const
{
    return m_server.baseUrl();
}

QString FakeVideoSite::host() const
{
    const QUrl url(origin());
    return url.host() + u':' + QString::number(url.port());
}

QByteArray FakeVideoSite::homePage()
{
    // The "video-title" id repeats in each row, so a script has to go through the row, as in
    // "#video-row-1 #video-title". A click on the Music chip's button sets aria-selected on the
    // element around the button, not on the button. The empty 1200px block makes the page tall
    // enough to scroll in a smaller window.
    return videoSitePage("Video site",
        "<yt-chip-cloud-chip-renderer "
        "id='chip-all'><button>All</button></yt-chip-cloud-chip-renderer>"
        "<yt-chip-cloud-chip-renderer id='chip-music'><button "
        "onclick=\"this.parentNode.setAttribute('aria-selected','true')\">Music</button></"
        "yt-chip-cloud-chip-renderer>"
        "<ytd-rich-item-renderer class='row' id='video-row-0' video-id='siteVideo01'>"
        "<a id='video-title' href='/watch?v=siteVideo01'>Evening "
        "Nocturne</a></ytd-rich-item-renderer>"
        "<ytd-rich-item-renderer class='row' id='video-row-1' video-id='siteVideo02'>"
        "<a id='video-title' href='/watch?v=siteVideo02'>Harbour Waltz</a></ytd-rich-item-renderer>"
        "<a class='row' id='playlist-link' href='/playlist?list=PLsite1'>A playlist</a>"
        "<a class='row' id='channel-link' href='/@someone'>A channel</a>"
        "<ytd-guide-entry-renderer id='guide-shorts'><a "
        "href='/shorts'>Shorts</a></ytd-guide-entry-renderer>"
        "<div id='feed' style='height:1200px'></div>"
        "<video id='player' src='data:video/mp4;base64,' muted></video>");
}

QByteArray FakeVideoSite::playlistPage()
{
    // The play-all link sits inside its button, and a script's click() on the button does not
    // follow it; the click has to go to the link. Shuffle has no link or handler, so clicking it
    // leaves the page as it is.
    return videoSitePage("A playlist",
        "<button id='play-all' aria-label='Play all'><a "
        "href='/watch?v=siteVideo01&list=PLsite1'>Play all</a></button>"
        "<button id='shuffle' aria-label='Shuffle play all'>Shuffle</button>"
        "<ytd-playlist-video-renderer class='row' id='video-row-0' video-id='siteVideo01'>"
        "<a id='video-title' href='/watch?v=siteVideo01&list=PLsite1&index=1'>Evening Nocturne</a>"
        "</ytd-playlist-video-renderer>");
}

QByteArray FakeVideoSite::watchPage()
{
    return videoSitePage("Watching", "<p>A video page.</p>");
}

} // namespace orvia::test
