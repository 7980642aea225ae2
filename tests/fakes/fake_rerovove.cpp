/*
 * Serves the pages and JSON endpoints of a fake video service from handlers that the constructor
 * registers with the host. The page handlers send what the static page builders return, and those
 * share one frame with the sign-in script; the JSON handlers check the request and answer with
 * fixed data. The tokens tie the steps together: a page's sign-in stores MemberToken,
 * "/entitlement" trades that for MediaToken, and "/v2/media/<id>" wants MediaToken in its query.
 * The only state that requests change here is m_devices.
 */
#include "fakes/fake_rerovove.h"

#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// What every page of the service shares: the dark page, the sign-in button and the two lines
// that say whether the member is signed in, read when the document is ready and after a
// sign-in.
QByteArray rerovovePage(
    const QByteArray &title, const QByteArray &body, const QByteArray &script = {})
{
    // Title, body and script are pasted in as they stand, so a caller must pass text that is valid
    // where it lands; the title lands both in the head and in the heading. The auth entry sits
    // between single quotes in signIn(), so it must hold no single quote, backslash or line break.
    // The cookie takes it URI-encoded, because JSON has quotes and commas. A localStorage that
    // throws counts as signed out. The page's own script comes last, so it can use the shared
    // functions and the body's elements at once.
    return "<!doctype html><html><head><meta charset='utf-8'><title>" + title
        + "</title><style>body{background:#14110f;color:#eee;font-family:sans-serif;margin:0;"
          "padding:16px}.card{display:inline-block;width:180px;margin:6px;padding:10px;"
          "background:#2b2520;border-radius:6px;vertical-align:top}button,a{margin:4px;"
          "padding:6px 12px;color:#f2c879}h1{font-size:20px}</style></head><body>"
          "<h1 id='heading'>"
        + title
        + "</h1><p id='member'>Not signed in</p>"
          "<p id='cookie'>No cookie</p><button id='sign-in' onclick='signIn()'>Sign in</button>"
        + body
        + "<script>"
          "function signedIn(){try{return !!localStorage.getItem('jwapp.auth');}"
          "catch(e){return false;}}"
          "function hasCookie(){return document.cookie.split(';').some(function(p){"
          "return p.trim().indexOf('sym-auth=')===0;});}"
          "function show(){document.getElementById('member').textContent="
          "signedIn()?'Signed in':'Not signed in';"
          "document.getElementById('cookie').textContent=hasCookie()?'Cookie kept':'No cookie';}"
          "function signIn(){var auth='"
        + FakeRerovove::memberAuthEntry()
        + "';"
          "document.cookie='sym-auth='+encodeURIComponent(auth)"
          "+'; path=/; Secure; SameSite=Lax; max-age=31536000';"
          "localStorage.setItem('jwapp.auth',auth);show();}"
          "document.addEventListener('DOMContentLoaded',show);"
        + script + "</script></body></html>";
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

FakeRerovove::FakeRerovove(const TestCa *ca, QObject *parent)
    : QObject(parent), m_host(u"Fake Rerovove"_s, ca)
{
    // Registered here, so the routes are in place before a caller can reach start().
    addRoutes();
}

FakeRerovove::~FakeRerovove() = default;

QByteArray FakeRerovove::memberAuthEntry()
{
    // Gives {"accessToken":"rv-member-token","refreshToken":"rv-refresh-token"}. The entitlement
    // route compares with the same constant, so a token read from a signed-in page is accepted
    // there.
    return R"({"accessToken":")" + QByteArray(MemberToken)
        + R"(","refreshToken":"rv-refresh-token"})";
}

QByteArray FakeRerovove::watchPage()
{
    // The cards lead to a medium in two ways: the first button only carries its id in data-mediaid
    // and has no click handler in the page, while the second card is a plain link. The constants
    // are char pointers, so the QByteArray around them is what lets + join the text.
    return rerovovePage("Rerovove",
        "<div><div class='card' id='media-0'><b>Morning Etude</b><br>"
        "<button data-testid='start_watching' data-mediaid='"
            + QByteArray(FreeMedia)
            + "' id='watch-0'>Watch</button></div>"
              "<div class='card' id='media-1'><b>Night Sonata</b><br>"
              "<a id='media-link' href='/watch/m/"
            + QByteArray(OtherFreeMedia) + "/'>Open</a></div></div>");
}

QByteArray FakeRerovove::mediaPage(const QString &mediaId)
{
    // The id comes from the request and lands in the title, the heading and a link. Encoding keeps
    // quotes, angle brackets and slashes out of the markup: "a/b" becomes "a%2Fb", while
    // "rvMedia01" stays as it is.
    const QByteArray id = mediaId.toUtf8().toPercentEncoding();
    // Unlike the button on the watch page, this one has no data-mediaid; here a script has to take
    // the id from the address or the link.
    return rerovovePage("Media " + id,
        "<div class='card'><button data-testid='start_watching' id='watch'>Watch</button>"
        "<a id='play-link' href='/watch/m/"
            + id + "/?play=1'>Play</a></div>");
}

// The messages differ in shape: ContentPlay sends its data as a JSON string, ContentListPlay as an
// object whose position counts from zero, so 1 is "Piano Trio". post() targets the page's own
// window, so the page's listener hears these messages too; it lists only those with
// __orviaRerovoveHostPush set to true, which keeps its own out of "pushed". A pushed message may
// be an object or JSON text, and text that does not parse is dropped.
QByteArray FakeRerovove::premiumPage()
{
    // pushState changes the address without loading a page and fires no popstate, so the browse
    // link calls render() itself; the popstate listener covers going back. The load handler
    // renders as well, which sets the right heading when "/premium/browse" is opened directly.
    return rerovovePage("Rerovove Premium",
        "<div class='card'><b>Cello Suite</b><br><button id='play-one' "
        "onclick=\"post({type:'ContentPlay',data:JSON.stringify(tracks[0])})\">Play</button>"
        "<button id='play-all' onclick=\"post({type:'ContentListPlay',data:{arr:tracks,"
        "position:1,playType:'16'}})\">Play all</button></div>"
        "<div class='card'><button id='download-folder' onclick=\"post({type:'UsbPathSetting',"
        "data:{dovarude_vozezav_userid:'rv-user-1'}})\">Download folder</button>"
        "<a id='browse-link' href='/premium/browse' onclick=\"event.preventDefault();"
        "history.pushState({},'','/premium/browse');render();\">Browse</a></div>"
        "<p>From the app:</p><ul id='pushed'></ul>",
        "var tracks=[{contentId:'" + QByteArray(PremiumTrack)
            + "',title:'Cello Suite',duration:'1260'},"
              "{contentId:'rv-track-2',title:'Piano Trio',duration:'1820'}];"
              "function post(m){window.postMessage(m,'*');}"
              "function render(){document.getElementById('heading').textContent="
              "location.pathname.indexOf('/browse')>=0?'Browse':'Rerovove Premium';}"
              "window.addEventListener('popstate',render);"
              "window.addEventListener('message',function(e){var d=e.data;"
              "if(typeof d==='string'){try{d=JSON.parse(d);}catch(x){return;}}"
              "if(!d||d.__orviaRerovoveHostPush!==true)return;"
              "var li=document.createElement('li');li.textContent=d.type;"
              "document.getElementById('pushed').appendChild(li);});"
              "window.addEventListener('load',function(){render();post({type:'GetOrviaConfig'});"
              "post({type:'GetContents'});});");
}

void FakeRerovove::addRoutes()
{
    using Exchange = FakeServiceHost::Exchange;
    using Match = QRegularExpressionMatch;
    // The handlers outlive this method, so they capture this lambda by value.
    const auto html = [](const Exchange &exchange, const QByteArray &body) {
        exchange->respond(200, body, {{"Content-Type", "text/html; charset=utf-8"}});
    };
    m_host.route("GET", u"/watch/"_s,
        [html](const Exchange &exchange, const Match &) { html(exchange, watchPage()); });
    m_host.route(
        "GET", u"/watch/m/([^/]+)/"_s, [html](const Exchange &exchange, const Match &match) {
            html(exchange, mediaPage(match.captured(1)));
        });
    // Both addresses get the same body; the page's script picks the heading from the path.
    m_host.route("GET", u"/premium/(browse)?"_s,
        [html](const Exchange &exchange, const Match &) { html(exchange, premiumPage()); });
    m_host.route(
        "POST", u"/api/devices/register"_s, [this](const Exchange &exchange, const Match &) {
            // A body that is not JSON becomes null and fails is_object(). That test must come
            // first, as value() needs an object.
            const Json sent = exchange->request().json().value_or(Json());
            if (!sent.is_object() || sent.value("email", "").empty()
                || sent.value("deviceUuid", "").empty()) {
                exchange->respondJson(
                    400, Json::object({{"message", "email and deviceUuid required"}}));
                return;
            }
            // Only accepted registrations are kept, and a repeated one is appended again. The
            // append precedes the answer, so a test that has seen the 200 finds the body in
            // devices().
            m_devices.append(sent);
            exchange->respondJson(
                200, Json::object({{"access", Json::object({{"playable", true}})}}));
        });
    m_host.route("POST", u"/entitlement"_s, [](const Exchange &exchange, const Match &) {
        const Json sent = exchange->request().json().value_or(Json());
        // Points into `sent`, which must outlive it. The contains() test is needed because [] on a
        // const object requires the key to exist.
        const Json *credentials
            = sent.is_object() && sent.contains("credentials") ? &sent["credentials"] : nullptr;
        const bool known = credentials && credentials->is_object()
            && credentials->value("token", "") == MemberToken
            && sent.value("provider", "") == "cleeng";
        // A wrong token or provider is not an HTTP error: the answer is still 200, with "entitled"
        // false and no "token".
        Json body = Json::object();
        body["entitled"] = known;
        if (known)
            body["token"] = MediaToken;
        exchange->respondJson(200, body);
    });
    m_host.route("GET", u"/v2/media/([^/]+)"_s, [](const Exchange &exchange, const Match &match) {
        // A missing token reads as an empty string, so it gets the 403 as well.
        if (exchange->request().query.queryItemValue(u"token"_s) != QLatin1StringView(MediaToken)) {
            exchange->respondJson(403, Json::object({{"message", "token required"}}));
            return;
        }
        Json source = Json::object(
            {{"file", "https://media.invalid/" + match.captured(1).toStdString() + ".m3u8"},
                {"type", "application/vnd.apple.mpegurl"}});
        Json entry = Json::object(
            {{"mediaid", match.captured(1).toStdString()}, {"sources", Json::array({source})}});
        exchange->respondJson(200, Json::object({{"playlist", Json::array({entry})}}));
    });
}

} // namespace orvia::test
