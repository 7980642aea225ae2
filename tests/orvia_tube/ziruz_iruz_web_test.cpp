/*
 * Checks the state holder behind an embedded web page, together with the plain helpers around it:
 * page addresses, injected scripts, readers of bridge data, sheet contents, cookies and load
 * errors. Tests of the state holder build a WebRig, add the events that a web view and its page
 * would raise, and read back the state. That state holds one current effect, which stays until
 * another replaces it, so tests compare effectSeq to tell a new effect from an old one. Time comes
 * from a fake clock that moves only when a test advances it. The helpers are checked directly,
 * mostly through tables of input and expected result.
 */
#include "core/env.h"
#include "core/lenient_json.h"
#include "fake_clock.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_bloc.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_contract.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_sheet_items.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_sheet_opener.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_surface.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_scripts.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/web_view/webview_controller.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

// sessionChanges keeps whole sessions in a test table, and QTest columns need a registered
// metatype. The macro has to stand at global scope, outside the orvia namespaces.
Q_DECLARE_METATYPE(orvia::ZiruzIruzWebSession)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Has no trailing slash, because the tests append paths that begin with one.
const QString Base = u"https://127.0.0.9:8443"_s;

// Text that does not parse becomes a default Json without any message, so a typing error in a
// literal shows up only in the checks that use the value.
Json json(const char *text)
{
    return parseJson(QByteArray(text)).value_or(Json());
}

ZiruzIruzWebSession member(
    QString token = u"token-a"_s, QString id = u"42"_s, QString device = u"127.0.0.2"_s)
{
    // The device is copied here while its neighbours are moved, because controlBase reads it again
    // further down and braced initialisers run in order. Moving it could leave controlBase without
    // a host.
    return {.accessToken = std::move(token),
        .orviaId = std::move(id),
        .deviceIp = device,
        .deviceToken = u"dev-token"_s,
        .controlBase = u"https://"_s + device + u":9283"_s,
        .genreIds = {3, 7},
        .langCd = u"ko_KR"_s,
        .languageValue = u"kr"_s};
}

// One web page's state holder on a fake clock, started on the web app's home.
struct WebRig
{
    // Must stay declared before the bloc, which receives its address: members are built in the
    // order of declaration and destroyed in reverse, so the clock outlives its user.
    FakeClock clock;
    bool listMode = false;
    QList<bool> viewTypes;
    // Both callbacks capture this, so they reach the rig's own listMode and viewTypes. A test sets
    // the first to steer the bloc and reads the second to see what was reported.
    ZiruzIruzWebBloc bloc{{.tube = nullptr,
        .clock = &clock,
        .webBase = Base,
        .listMode = [this] { return listMode; },
        .onViewType = [this](bool mode) { viewTypes.append(mode); },
        .isDev = false}};

    // Starting raises no effect, so effectSeq is still 0 when a test gets the rig.
    WebRig() { bloc.add(ZiruzIruzWebStarted{Base + u"/pc/v2/home"_s}); }

    [[nodiscard]] const ZiruzIruzWebState &state() const { return bloc.state(); }
    // Null means either no effect yet or a current effect of another type. The pointer leads into
    // the bloc's state, so fetch it again after adding an event, as moreClicks does.
    template<typename Effect>
    [[nodiscard]] const Effect *effect() const
    {
        return state().effect ? std::get_if<Effect>(&*state().effect) : nullptr;
    }
    // The session travels with each message rather than being kept by the rig, so a test can
    // change it for one message, for instance to take the streamer away.
    void message(const char *text, const ZiruzIruzWebSession &session = member())
    {
        bloc.add(ZiruzIruzWebBridgeMessage{json(text), session});
    }
    // The page finished loading `url` and the user info went in (the script ran).
    void finish(const QString &url, const ZiruzIruzWebSession &session = member())
    {
        bloc.add(ZiruzIruzWebPageFinished{url, session});
        bloc.add(ZiruzIruzWebUserInfoJsComplete{});
    }
};

// Track 2 has the id h2 and the clientKey vidNum00002. The two differ on purpose of comparison: a
// test can tell which of them ended up in a queue or a history. One arg call fills all three
// places marked %1.
QList<Json> fiveTracks()
{
    QList<Json> tracks;
    for (int i = 0; i < 5; ++i)
        tracks.append(json(qPrintable(
            u"{\"id\":\"h%1\",\"clientKey\":\"vidNum0000%1\",\"title\":\"Video %1\"}"_s.arg(i))));
    return tracks;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test runs the private slots and pairs a slot with the one of the same name ending in _data,
// calling it once per row. The class has no fields and each test builds its own rig, so no state
// passes from one row to the next.
class ZiruzIruzWebTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The pages' scripts come from the tab's resources: a script the build left out would be
    // an empty text, which the pages run without complaint.
    void scriptsAreTheResources_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("marker");
        const ZiruzIruzYoutubeSite site = ZiruzIruzYoutubeSite::loopback(u"127.0.0.9:8443"_s);
        // The opening shared by the scripts made for a site, including the address given to
        // loopback above. The test also uses its beginning to recognise these rows and check them
        // further.
        const QString siteOpening = u"(function(){var S={site:\"127.0.0.9:8443\""_s;
        QTest::addRow("page bridge") << ziruzIruzInjectedScript() << u"// 1: the page globals"_s
                                     << u"window.HifiOrvia = api;"_s;
        QTest::addRow("outside tap") << ziruzIruzOutsideTapScript() << u"(function () {"_s
                                     << u"addEventListener('pointerdown'"_s;
        QTest::addRow("outside tap removal")
            << ziruzIruzOutsideTapRemovalScript() << u"(function () {"_s
            << u"removeEventListener('pointerdown'"_s;
        QTest::addRow("dark cookie")
            << ziruzIruzYoutubeDarkCookieScript(site) << siteOpening << u"PREF=f6=400"_s;
        QTest::addRow("layout") << ziruzIruzYoutubeLayoutScript(site) << siteOpening
                                << u"_orvia_dark"_s;
        QTest::addRow("behaviour") << ziruzIruzYoutubeBehaviourScript(site) << siteOpening
                                   << u"'pushState','replaceState'"_s;
        QTest::addRow("sign-in dark") << ziruzIruzYoutubeSignInDarkScript(site) << siteOpening
                                      << u"var h=hostOf();var u=location.href"_s;
        QTest::addRow("passkeys off")
            << ziruzIruzYoutubePasskeyOffScript(site) << siteOpening << u"PublicKeyCredential"_s;
    }

    void scriptsAreTheResources()
    {
        QFETCH(QString, script);
        QFETCH(QString, opening);
        QFETCH(QString, marker);
        // The first 80 characters are printed on failure, which tells an empty script from one
        // that merely begins differently.
        QVERIFY2(script.startsWith(opening), qPrintable(script.left(80)));
        QVERIFY(script.contains(marker));
        // The site's scripts carry the host helpers before their own body.
        if (opening.startsWith(u"(function(){var S="_s)) {
            // The expected order is the site's values, the helpers, then the script's own body,
            // since the body calls hostOf. A missing helper gives -1, which is never greater than
            // another indexOf result, so the next check also proves that the helper is there.
            const qsizetype helpers = script.indexOf(u"function hostOf(){"_s);
            QVERIFY(helpers > script.indexOf(u"accountLabel:"_s));
            QVERIFY(helpers < script.indexOf(marker));
            // The function opened in the first characters has to be closed and called at the very
            // end, or the script would not run as one unit.
            QVERIFY(script.endsWith(u"\n})();"_s));
        }
    }

    void pageAddresses_data()
    {
        // The helpers are called while the rows are built, so the slot itself only compares two
        // finished texts. A crash in a helper would therefore appear in the _data function.
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("expected");
        // A bare name, a full path and the mobile path all lead to the same desktop page.
        QTest::addRow("home") << ziruzIruzWebV2Url(Base, u"home"_s) << Base + u"/pc/v2/home"_s;
        QTest::addRow("pc v2 home")
            << ziruzIruzWebV2Url(Base, u"/pc/v2/home"_s) << Base + u"/pc/v2/home"_s;
        QTest::addRow("mobile v2 home")
            << ziruzIruzWebV2Url(Base, u"mobile/v2/home"_s) << Base + u"/pc/v2/home"_s;
        // An old path gets v2 inserted after pc, while the next row shows that a path which
        // already has it does not get it twice.
        QTest::addRow("old playlist path") << ziruzIruzResolveUrl(Base, u"pc/plst/detail?id=1"_s)
                                           << Base + u"/pc/v2/plst/detail?id=1"_s;
        QTest::addRow("new playlist path kept") << ziruzIruzResolveUrl(
            Base, u"/pc/v2/plst/detail?id=1"_s) << Base + u"/pc/v2/plst/detail?id=1"_s;
        // An existing langCd is kept, unlike an existing viewType, which is replaced further down.
        // Swapping the two rules would override the language a page chose for itself.
        QTest::addRow("the page's own langCd wins")
            << ziruzIruzUrlWithLangCd(Base + u"/pc/v2/home?langCd=ja_JP"_s, u"ko_KR"_s)
            << Base + u"/pc/v2/home?langCd=ja_JP"_s;
        QTest::addRow("langCd added last") << ziruzIruzUrlWithLangCd(Base + u"/pc/v2/home?a=1"_s,
            u"ko_KR"_s) << Base + u"/pc/v2/home?a=1&langCd=ko_KR"_s;
        // True stands for LIST and false for GRID. The replaced value keeps its place in the
        // query, so b=2 still comes after it.
        QTest::addRow("viewType overwritten")
            << ziruzIruzUrlWithViewType(Base + u"/pc/v2/home?viewType=GRID&b=2"_s, true)
            << Base + u"/pc/v2/home?viewType=LIST&b=2"_s;
        QTest::addRow("viewType added") << ziruzIruzUrlWithViewType(Base + u"/pc/v2/home"_s, false)
                                        << Base + u"/pc/v2/home?viewType=GRID"_s;
        // Text that is not an address comes back unchanged instead of becoming an empty or
        // half-built one.
        QTest::addRow("no address stays")
            << ziruzIruzUrlWithViewType(u"not a url"_s, true) << u"not a url"_s;
        QTest::addRow("langCd stripped")
            << ziruzIruzStripLangCd(Base + u"/pc/v2/home?langCd=ko_KR&viewType=GRID"_s)
            << Base + u"/pc/v2/home?viewType=GRID"_s;
        // Only the fragment is dropped and the query stays: addresses that differ just in #top
        // share a key, while a=1 and a=2 would not.
        QTest::addRow("key without fragment") << ziruzIruzUserInfoUrlKey(
            Base + u"/pc/v2/home?a=1#top"_s) << Base + u"/pc/v2/home?a=1"_s;
        QTest::addRow("user page") << ziruzIruzUserPageUrl(Base, 123, u"en_US"_s)
                                   << Base + u"/pc/v2/user/123?langCd=en_US"_s;
    }
    void pageAddresses()
    {
        QFETCH(QString, made);
        QFETCH(QString, expected);
        QCOMPARE(made, expected);
    }

    void languages_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("langCd");
        QTest::addColumn<QString>("value");
        QTest::addRow("Korean") << QLocale(QLocale::Korean) << u"ko_KR"_s << u"kr"_s;
        // There are two fallbacks: the C locale gives Korean, while a real language outside the
        // supported ones, such as Swedish below, gives US English.
        QTest::addRow("no locale") << QLocale::c() << u"ko_KR"_s << u"kr"_s;
        // For Chinese the territory decides, so the language alone is not enough to choose between
        // zh_TW and zh_CN.
        QTest::addRow("Taiwan") << QLocale(QLocale::Chinese, QLocale::Taiwan) << u"zh_TW"_s
                                << u"tw"_s;
        QTest::addRow("China") << QLocale(QLocale::Chinese, QLocale::China) << u"zh_CN"_s
                               << u"cn"_s;
        QTest::addRow("Dutch") << QLocale(QLocale::Dutch) << u"nl_NL"_s << u"nl"_s;
        QTest::addRow("Swedish") << QLocale(QLocale::Swedish) << u"en_US"_s << u"us"_s;
    }
    void languages()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, langCd);
        QFETCH(QString, value);
        QCOMPARE(ziruzIruzWebLanguageOf(locale), (ZiruzIruzWebLanguage{langCd, value}));
    }

    // Data given as the text of a JSON object reads like the object; other text stays text.
    void readers()
    {
        // Spaces around the object text do not keep it from being read as an object.
        QVERIFY(ziruzIruzBridgePayload(Json(" {\"channelId\":\"c1\"} "))
            == json("{\"channelId\":\"c1\"}"));
        QVERIFY(ziruzIruzParseBridgeData(Json("UCabc")) == Json("UCabc"));
        // Blank text counts as no data, not as a text of three spaces.
        QVERIFY(ziruzIruzParseBridgeData(Json("   ")) == Json());
        // The channel id is looked for in the data first, either as a member or as the plain text
        // itself, and then on the message. With neither there is no id, rather than an empty one.
        QVERIFY(ziruzIruzReadChannelId(Json("{\"channelId\":\"c1\"}"), Json::object()) == u"c1"_s);
        QVERIFY(ziruzIruzReadChannelId(Json("UCabc"), Json::object()) == u"UCabc"_s);
        QVERIFY(ziruzIruzReadChannelId(Json(), json("{\"channelId\":\"top\"}")) == u"top"_s);
        QVERIFY(ziruzIruzReadChannelId(Json(), Json::object()) == std::nullopt);
        // Pages may send a coordinate as a number or as numeric text. Text such as left gives no
        // coordinate instead of 0, which would be a real position.
        QVERIFY(ziruzIruzWebClickCoord(json("{\"x\":\"12.5\"}"), "x") == 12.5);
        QVERIFY(ziruzIruzWebClickCoord(json("{\"x\":7}"), "x") == 7.0);
        QVERIFY(ziruzIruzWebClickCoord(json("{\"x\":\"left\"}"), "x") == std::nullopt);
        // An object without pArr counts as a list of one track. Within pArr, entries that are not
        // objects are dropped, so the 3 below disappears, and plain text gives an empty list.
        QVERIFY(
            ziruzIruzTrackList(json("{\"id\":\"v1\"}")) == QList<Json>{json("{\"id\":\"v1\"}")});
        QVERIFY(ziruzIruzTrackList(json("{\"pArr\":[{\"id\":\"a\"},3]}"))
            == QList<Json>{json("{\"id\":\"a\"}")});
        QVERIFY(ziruzIruzTrackList(Json("text")) == QList<Json>());
        // Case and surrounding spaces do not matter, but an unknown name such as TILES gives no
        // answer, so it cannot be mistaken for GRID.
        QVERIFY(ziruzIruzReadPlaylistViewType(Json(" {\"viewType\":\" list \"} "), Json::object())
            == true);
        QVERIFY(ziruzIruzReadPlaylistViewType(Json(), json("{\"viewType\":\"GRID\"}")) == false);
        QVERIFY(ziruzIruzReadPlaylistViewType(Json(), json("{\"viewType\":\"TILES\"}"))
            == std::nullopt);
    }

    // Only a loopback https origin may stand in for the web app: the member's token goes to
    // its pages.
    void webOriginIsTakenOnlyForLoopbackHttps_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("taken");
        QTest::addRow("loopback https") << u"https://127.0.0.9:8443"_s << true;
        QTest::addRow("plain http") << u"http://127.0.0.9:8443"_s << false;
        QTest::addRow("a named host") << u"https://web.example.invalid"_s << false;
        QTest::addRow("a LAN address") << u"https://192.168.1.4:8443"_s << false;
        QTest::addRow("with a path") << u"https://127.0.0.9:8443/pc"_s << false;
    }
    void webOriginIsTakenOnlyForLoopbackHttps()
    {
        QFETCH(QString, origin);
        QFETCH(bool, taken);
        const Env production(BuildType::Production);
        // A refused origin leaves the production address in place rather than an empty one. The
        // last check shows that the API address does not follow the web origin, even when that
        // origin is taken.
        const Env env = production.withZiruzIruzWebOrigin(origin);
        QCOMPARE(env.ziruzIruzWebBase(), taken ? origin : production.ziruzIruzWebBase());
        QCOMPARE(env.orviaApiBase(), production.orviaApiBase());
    }

    void userInfoGoesOncePerPage()
    {
        WebRig r;
        // Added by hand instead of through finish, because the test has to look at the state
        // between the sending of the script and the report that it ran.
        r.bloc.add(ZiruzIruzWebPageFinished{Base + u"/pc/v2/home"_s, member()});
        const auto *sent = r.effect<ZiruzIruzWebRunJsEffect>();
        QVERIFY(sent);
        QVERIFY(sent->script.contains(u"\"tokenValue\":\"token-a\""_s));
        // The session's genreIds, 3 and 7, go out under this name as numbers, not as texts.
        QVERIFY(sent->script.contains(u"\"rcmnCate\":[3,7]"_s));
        QVERIFY(
            sent->script.startsWith(u"window.dispatchEvent(new MessageEvent('message', {data: "_s));
        QVERIFY(r.state().userInfoReloadPending);
        // The effect itself stays in the state after this, so only an unchanged count proves that
        // the following events sent nothing.
        const int afterSend = r.state().effectSeq;
        // While the page reloads for the user info, every request is ignored.
        r.message(R"({"type":"GetOrviaUserInfo"})");
        // The script having run does not end the wait for the reload: a request straight after it
        // still raises no effect.
        r.bloc.add(ZiruzIruzWebUserInfoJsComplete{});
        r.message(R"({"type":"GetOrviaUserInfo"})");
        QCOMPARE(r.state().effectSeq, afterSend);
        // The reload shows the cover, and its end sends nothing more.
        r.bloc.add(ZiruzIruzWebPageStarted{Base + u"/pc/v2/home"_s});
        QVERIFY(r.state().loading);
        r.bloc.add(ZiruzIruzWebPageFinished{Base + u"/pc/v2/home"_s, member()});
        QCOMPARE(r.state().effectSeq, afterSend);
        QVERIFY(!r.state().loading);
        // A request within 2 s of the send is dropped; a later one sends again.
        r.clock.advance(1999);
        r.message(R"({"type":"GetOrviaUserInfo"})");
        QCOMPARE(r.state().effectSeq, afterSend);
        r.clock.advance(1);
        r.message(R"({"type":"GetOrviaUserInfo"})");
        QCOMPARE(r.state().effectSeq, afterSend + 1);
        QVERIFY(r.effect<ZiruzIruzWebRunJsEffect>());
    }

    // The token goes only into the web app's own pages: a page of another site the web app
    // opened gets nothing, and its cover still lifts.
    void anotherSitesPageGetsNoUserInfo()
    {
        WebRig r;
        // A second start moves the rig from the web app's home to an address outside webBase,
        // which is what the bloc has to notice.
        r.bloc.add(ZiruzIruzWebStarted{u"https://pages.example.invalid/x"_s});
        r.bloc.add(ZiruzIruzWebPageFinished{u"https://pages.example.invalid/x"_s, member()});
        // The count is still 0, so nothing was sent since the rig was built, not even by the
        // page's finish.
        QCOMPARE(r.state().effectSeq, 0);
        QVERIFY(!r.state().loading);
        QVERIFY(!r.state().firstLoad);
        // Signing out there runs no logout in that page either.
        r.bloc.add(ZiruzIruzWebSessionSync{member()});
        r.bloc.add(ZiruzIruzWebSessionSync{ZiruzIruzWebSession{}});
        QCOMPARE(r.state().effectSeq, 0);
    }

    void sessionChanges_data()
    {
        QTest::addColumn<ZiruzIruzWebSession>("next");
        QTest::addColumn<QString>("expected"); // none, reload, resend, logout
        QTest::addRow("same session") << member() << u"none"_s;
        // A different account reloads the page, while a change of streamer alone, in the next row,
        // only sends the user info again and leaves the page open.
        QTest::addRow("another account") << member(u"token-b"_s, u"43"_s) << u"reload"_s;
        QTest::addRow("another streamer")
            << member(u"token-a"_s, u"42"_s, u"127.0.0.3"_s) << u"resend"_s;
        QTest::addRow("signed out") << ZiruzIruzWebSession{} << u"logout"_s;
    }
    void sessionChanges()
    {
        QFETCH(ZiruzIruzWebSession, next);
        QFETCH(QString, expected);
        WebRig r;
        // finish sends the user info and reports the script as run, and the second page finish
        // ends the reload that this causes. The row then starts from a settled page with nothing
        // pending.
        r.finish(Base + u"/pc/v2/home"_s);
        r.bloc.add(ZiruzIruzWebPageFinished{Base + u"/pc/v2/home"_s, member()});
        // The first sign-in while the page is open records the session and reloads nothing.
        const int before = r.state().effectSeq;
        r.bloc.add(ZiruzIruzWebSessionSync{member()});
        QCOMPARE(r.state().effectSeq, before);
        QCOMPARE(r.state().prevAccessToken, u"token-a"_s);
        // Goes well past the 2 s window after the first send, so a missing resend cannot be put
        // down to that limit.
        r.clock.advance(5000);
        r.bloc.add(ZiruzIruzWebSessionSync{next});
        if (expected == u"none") {
            QCOMPARE(r.state().effectSeq, before);
        } else if (expected == u"reload") {
            QVERIFY(r.effect<ZiruzIruzWebReloadEffect>());
        } else if (expected == u"resend") {
            const auto *sent = r.effect<ZiruzIruzWebRunJsEffect>();
            QVERIFY(sent);
            // Looks for the new device in the script, since repeating the earlier user info would
            // also be a script effect.
            QVERIFY(sent->script.contains(u"\"deviceIpValue\":\"127.0.0.3\""_s));
        } else {
            QCOMPARE(r.effect<ZiruzIruzWebRunJsEffect>()->script, u"logout()"_s);
        }
    }

    void trackClicks_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("queued");
        const QStringList all{u"vidNum00000"_s, u"vidNum00001"_s, u"vidNum00002"_s,
            u"vidNum00003"_s, u"vidNum00004"_s};
        // A position inside the list queues that one track, and the other two rows queue the whole
        // list. Here 2 gives only vidNum00002, while 7 in a list of five gives all.
        QTest::addRow("inside the list") << 2 << QStringList{u"vidNum00002"_s};
        QTest::addRow("past the end") << 7 << all;
        QTest::addRow("absent") << -1 << all;
    }
    void trackClicks()
    {
        QFETCH(int, position);
        QFETCH(QStringList, queued);
        WebRig r;
        Json data = Json::object();
        Json tracks = Json::array();
        for (const Json &track : fiveTracks())
            tracks.push_back(track);
        data["tracks"] = tracks;
        // -1 is the table's sign for a click without a position, so the member is left out rather
        // than sent as -1.
        if (position >= 0)
            data["position"] = position;
        data["isShufflePlay"] = true;
        Json message = Json::object();
        message["type"] = "ZiruzIruzTotalHomeTrackClick";
        message["data"] = toJsonText(data); // the page sends its data as JSON text
        QList<ZiruzIruzWebEffect> effects;
        // One click raises two effects and the state keeps only the latest, so each is copied when
        // its change is signalled. Reading the state afterwards would show just the history. Any
        // state change with an effect set is recorded, so the size check also rules out a further
        // change.
        QObject::connect(&r.bloc, &BlocBase::stateChanged, &r.bloc, [&] {
            if (r.state().effect)
                effects.append(*r.state().effect);
        });
        r.bloc.add(ZiruzIruzWebBridgeMessage{message, member()});
        QCOMPARE(effects.size(), 2);
        const auto *play = std::get_if<ZiruzIruzWebPlayQueueEffect>(&effects.at(0));
        QVERIFY(play);
        QStringList ids;
        for (const Json &entry : play->entries)
            ids.append(memberText(entry, "id"));
        // A queued entry carries the track's clientKey as its id: the track h2 arrives as
        // vidNum00002.
        QCOMPARE(ids, queued);
        QCOMPARE(play->playType, 15);
        // The page's true is passed on as the number 1.
        QCOMPARE(play->shuffle, 1);
        QCOMPARE(play->controlBase, u"https://127.0.0.2:9283"_s);
        QCOMPARE(play->deviceToken, u"dev-token"_s);
        const auto *history = std::get_if<ZiruzIruzWebPostWebMessageEffect>(&effects.at(1));
        QVERIFY(history);
        QCOMPARE(memberText(history->object, "type"), u"trackHist"_s);
        // The history names all five tracks in every row, even when the position queued just one.
        QCOMPARE(history->object.at("item").size(), size_t(5));
    }

    void trackHistoryReadsThePositionsOfEachEntry()
    {
        WebRig r;
        // Each entry brings its own list and its own position, counted from 0, so position 1 picks
        // a1 from the first and b1 from the second.
        r.message(R"({"type":"ZiruzIruzTotalHomeTracksClick","data":{"tracks":[
            {"pArr":[{"id":"a0"},{"id":"a1"}],"position":1},
            {"pArr":[{"id":"b0"},{"id":"b1"}],"position":1}]}})");
        const auto *history = r.effect<ZiruzIruzWebPostWebMessageEffect>();
        QVERIFY(history);
        QVERIFY(history->object == json(R"({"type":"trackHist","item":["a1","b1"]})"));
    }

    // Without a streamer the page's play says why and queues nothing.
    void playWithoutAStreamerShowsAToast()
    {
        WebRig r;
        ZiruzIruzWebSession session = member();
        // Only the control address is removed and the device's ip and token stay, so it is the
        // control address that decides whether playing is possible.
        session.controlBase.reset();
        r.message(
            R"({"type":"ZiruzIruzTotalHomeTrackClick","data":{"tracks":[{"id":"h1","clientKey":"v1"}]}})",
            session);
        QVERIFY(r.state().effect);
        QVERIFY(
            r.effect<ZiruzIruzWebPostWebMessageEffect>()->object.at("item") == json(R"(["h1"])"));
        // The toast came just before the history.
        QCOMPARE(r.state().effectSeq, 2);
    }

    void userPages_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("opened");
        // 51 is a proper number and still opens no page, unlike 77 and 123 below, so this row
        // covers an exception of its own and not the parsing.
        QTest::addRow("id 51") << QByteArray(R"({"type":"UserDetailPage","data":{"item":51}})")
                               << QString();
        QTest::addRow("not a number")
            << QByteArray(R"({"type":"UserDetailPage","data":{"userId":"abc"}})") << QString();
        QTest::addRow("digits") << QByteArray(
            R"({"type":"ZiruzIruzTotalHomeUserDetailPage","data":{"userId":"123"}})")
                                << Base + u"/pc/v2/user/123?langCd=ko_KR"_s;
        // Without data the number is read from the message itself, just as the channel id is.
        QTest::addRow("on the message itself")
            << QByteArray(R"({"type":"UserDetailPage","item":77})")
            << Base + u"/pc/v2/user/77?langCd=ko_KR"_s;
    }
    void userPages()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, opened);
        WebRig r;
        r.message(message.constData());
        const auto *web = r.effect<ZiruzIruzWebNavigateWebEffect>();
        // A message that opens nothing leaves no such effect, which is compared as an empty
        // address to match the table.
        QCOMPARE(web ? web->url : QString(), opened);
    }

    void pageMessages()
    {
        WebRig r;
        Json newPage = json(R"({"type":"NewPageUrl"})");
        // The data is JSON text inside the message, not an object, so this also covers unpacking.
        // The relative old path comes out with the base and v2 added.
        newPage["data"] = R"({"url":"pc/plst/detail?id=9","title":"List","fullpage":true})";
        r.bloc.add(ZiruzIruzWebBridgeMessage{newPage, member()});
        QCOMPARE(*r.effect<ZiruzIruzWebNavigateWebEffect>(),
            (ZiruzIruzWebNavigateWebEffect{Base + u"/pc/v2/plst/detail?id=9"_s, u"List"_s, true}));
        r.message(R"({"type":"GoChannel","data":"UCabc"})");
        QCOMPARE(r.effect<ZiruzIruzWebNavigateChannelEffect>()->channelId, u"UCabc"_s);
        r.message(R"({"type":"PlaylistViewTypeChanged","data":{"viewType":"LIST"}})");
        // The view type is reported through the callback given to the bloc, not as an effect, so
        // the rig's list is the place to look.
        QCOMPARE(r.viewTypes, QList<bool>{true});
        // A pull moves the indicator, unless a refresh runs.
        r.message(R"({"type":"PullProgress","data":40})");
        QCOMPARE(r.state().pullDistance, 40.0);
        r.message(R"({"type":"PullRefresh"})");
        QVERIFY(r.effect<ZiruzIruzWebReloadEffect>());
        QVERIFY(r.state().refreshing);
        // The refresh has set the distance to 80 and holds it there: the 10 sent now is ignored.
        r.message(R"({"type":"PullProgress","data":10})");
        QCOMPARE(r.state().pullDistance, 80.0);
        // Messages of no known type, or with a type that is no text, change nothing.
        const ZiruzIruzWebState before = r.state();
        r.message(R"({"type":"Unknown"})");
        r.message(R"({"type":5})");
        // Compares the whole state, including effectSeq, so repeating an earlier effect would fail
        // here too.
        QCOMPARE(r.state(), before);
    }

    void moreClicks()
    {
        WebRig r;
        // x is sent as text and y as a number, and both have to arrive as numbers.
        r.message(R"({"type":"ZiruzIruzTotalHomeMoreClick","data":{"position":1,"x":"200","y":100,
            "pArr":[{"id":"a"},{"id":"b"}]}})");
        const auto *sheet = r.effect<ZiruzIruzWebShowMoreSheetEffect>();
        QVERIFY(sheet);
        QVERIFY(!sheet->playlistFlag);
        QCOMPARE(sheet->tracks.size(), 2);
        QCOMPARE(sheet->position, 1);
        QCOMPARE(sheet->x, 200.0);
        QCOMPARE(sheet->y, 100.0);
        // This time the tracks lie inside the playlist, and the sheet has to receive them from
        // there.
        r.message(R"({"type":"ZiruzIruzTotalHomePlaylistMoreClick","data":{"playlist":{"id":"p1",
            "tracks":[{"id":"t1"}]}}})");
        sheet = r.effect<ZiruzIruzWebShowMoreSheetEffect>();
        QVERIFY(sheet->playlistFlag);
        QVERIFY(sheet->tracks == QList<Json>{json(R"({"id":"t1"})")});
    }

    void backIntercept()
    {
        WebRig r;
        QSignalSpy changes(&r.bloc, &BlocBase::stateChanged);
        // Nothing differs from the initial state, so no change may be signalled.
        r.bloc.add(ZiruzIruzWebBackInterceptSync{false, member()});
        QCOMPARE(changes.count(), 0);
        r.bloc.add(ZiruzIruzWebBackInterceptSync{true, member()});
        QVERIFY(r.state().interceptBack);
        ZiruzIruzWebSession canPop = member();
        // Going back is intercepted when either the event's flag or the session's routerCanPop is
        // set. With the flag now false, the session alone keeps it on. The state therefore stays
        // equal, and the count remains at 1.
        canPop.routerCanPop = true;
        r.bloc.add(ZiruzIruzWebBackInterceptSync{false, canPop});
        QVERIFY(r.state().interceptBack);
        QCOMPARE(changes.count(), 1);
        r.message(R"({"type":"Close"})");
        QVERIFY(r.effect<ZiruzIruzWebGoBackWebViewEffect>());
    }

    void sheetAnchor_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("sized");
        QTest::addColumn<QPointF>("anchor");
        // Page coordinates are divided by the zoom: 200 / 1.25 is 160 and 100 / 1.25 is 80.
        QTest::addRow("zoom 1.25") << 1.25 << true << QPointF(160, 80);
        QTest::addRow("zoom 1") << 1.0 << true << QPointF(200, 100);
        // So close to 1 the zoom is ignored. Dividing by 1.0005 would give about 199.9 instead of
        // 200.
        QTest::addRow("within a thousandth of 1") << 1.0005 << true << QPointF(200, 100);
        // A zoom of 0 leaves the point as it is, which avoids a division by zero.
        QTest::addRow("no zoom") << 0.0 << true << QPointF(200, 100);
        // (-1, -1) is the table's sign for no anchor, because a column of points cannot hold an
        // empty optional.
        QTest::addRow("a view without size") << 1.25 << false << QPointF(-1, -1);
    }
    void sheetAnchor()
    {
        QFETCH(double, zoom);
        QFETCH(bool, sized);
        QFETCH(QPointF, anchor);
        const std::optional<QPointF> found
            = ZiruzIruzWebSheetOpener::anchorInView(200.0, 100.0, zoom, sized);
        QCOMPARE(found.value_or(QPointF(-1, -1)), anchor);
        QCOMPARE(
            ZiruzIruzWebSheetOpener::anchorInView(std::nullopt, 100.0, 1.0, true), std::nullopt);
    }

    void sheetItems_data()
    {
        QTest::addColumn<bool>("playlistFlag");
        QTest::addColumn<QByteArray>("tracks");
        QTest::addColumn<QByteArray>("playlist"); // empty: the click names none
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("id"); // empty: no sheet
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("index"); // -1: none
        QTest::addColumn<QString>("parentId"); // empty: none
        const QByteArray two
            = R"([{"videoId":"aaaaaaaaaaa","title":"A"},{"videoId":"bbbbbbbbbbb","title":"B"}])";
        QTest::addRow("the video at the click's position")
            << false << two << QByteArray() << 1 << u"bbbbbbbbbbb"_s << u"B"_s << 1 << QString();
        // A position past the end falls back to the first video and reports index 0, whereas a
        // track click past the end queues the whole list.
        QTest::addRow("a position off the list takes the first video")
            << false << two << QByteArray() << 5 << u"aaaaaaaaaaa"_s << u"A"_s << 0 << QString();
        // The playlist has no id here, so its url serves as the parent's id. With neither of them,
        // as in the next row, the video gets no parent.
        QTest::addRow("a video with the playlist it came from")
            << false << two << QByteArray(R"({"url":"list-1","title":"L"})") << 0
            << u"aaaaaaaaaaa"_s << u"A"_s << 0 << u"list-1"_s;
        QTest::addRow("a playlist without id or url is no parent")
            << false << two << QByteArray(R"({"title":"L"})") << 0 << u"aaaaaaaaaaa"_s << u"A"_s
            << 0 << QString();
        QTest::addRow("a video click without videos shows nothing")
            << false << QByteArray("[]") << QByteArray() << 0 << QString() << QString() << -1
            << QString();
        QTest::addRow("a playlist by its id and name")
            << true << two << QByteArray(R"({"id":"list-2","name":"N"})") << 0 << u"list-2"_s
            << u"N"_s << -1 << QString();
        // With no playlist named, the sheet still opens as a playlist and borrows the first
        // video's id and title, but it has no index.
        QTest::addRow("a bare playlist takes the first video's id and title")
            << true << two << QByteArray() << 0 << u"aaaaaaaaaaa"_s << u"A"_s << -1 << QString();
    }
    void sheetItems()
    {
        QFETCH(bool, playlistFlag);
        QFETCH(QByteArray, tracks);
        QFETCH(QByteArray, playlist);
        QFETCH(int, position);
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(int, index);
        QFETCH(QString, parentId);
        ZiruzIruzWebShowMoreSheetEffect effect{.playlistFlag = playlistFlag,
            .tracks = {},
            .playlist
            = playlist.isEmpty() ? std::nullopt : std::optional<Json>(json(playlist.constData())),
            .position = position};
        for (const Json &track : json(tracks.constData()))
            effect.tracks.append(track);
        const std::optional<ZiruzIruzWebSheetItems> items = ZiruzIruzWebSheetItems::read(effect);
        // An empty id in the table means that no sheet may open, and such a row ends here because
        // there is nothing further to read.
        QCOMPARE(items.has_value(), !id.isEmpty());
        if (!items)
            return;
        QCOMPARE(items->item.id, id);
        QCOMPARE(items->item.title, title);
        QCOMPARE(items->index.value_or(-1), index);
        // Siblings belong to a video's sheet only. A playlist's sheet carries the tracks in its
        // raw record instead.
        QCOMPARE(items->siblings.has_value(), !playlistFlag);
        QCOMPARE(items->parentPlaylist ? items->parentPlaylist->id : QString(), parentId);
        if (playlistFlag) {
            // A playlist's record carries the click's tracks for the sheet's actions.
            QCOMPARE(items->item.kind, ContentItemKind::playlist);
            // The size is fixed at 2 because both playlist rows use the same two videos.
            QCOMPARE(items->item.raw.at("tracks").size(), std::size_t(2));
            QCOMPARE(memberText(items->item.raw, "source"), u"ZIRUZIRUZ"_s);
        }
    }

    void cookieMaps_data()
    {
        QTest::addColumn<QVariantMap>("map");
        QTest::addColumn<qint64>("expiresMs"); // -1: a session cookie
        QTest::addColumn<int>("sameSite");
        QTest::addRow("session") << QVariantMap{{u"expires"_s, -1.0}, {u"sameSite"_s, 0}}
                                 << qint64(-1) << 0;
        // 0 is a real moment, the start of 1970, and must not be taken for the -1 that marks a
        // session cookie.
        QTest::addRow("the epoch")
            << QVariantMap{{u"expires"_s, 0.0}, {u"sameSite"_s, 2}} << qint64(0) << 2;
        // The map counts in seconds and the cookie keeps whole milliseconds, so 1700000000.1234
        // becomes 1700000000123 and the last digit is lost.
        QTest::addRow("milliseconds")
            << QVariantMap{{u"expires"_s, 1700000000.1234}, {u"sameSite"_s, 1}}
            << qint64(1700000000123) << 1;
        // Both an unknown policy number and a missing one become 1.
        QTest::addRow("an unknown policy")
            << QVariantMap{{u"expires"_s, -1.0}, {u"sameSite"_s, 7}} << qint64(-1) << 1;
        QTest::addRow("no policy") << QVariantMap{} << qint64(-1) << 1;
    }
    void cookieMaps()
    {
        QFETCH(QVariantMap, map);
        QFETCH(qint64, expiresMs);
        QFETCH(int, sameSite);
        map.insert(u"name"_s, u"PREF"_s);
        map.insert(u"domain"_s, u".example.invalid"_s);
        const WebviewCookie cookie = WebviewCookie::fromMap(map);
        // A session cookie has an invalid date, which is turned into the table's -1.
        QCOMPARE(
            cookie.expires.isValid() ? cookie.expires.toMSecsSinceEpoch() : qint64(-1), expiresMs);
        QCOMPARE(int(cookie.sameSite), sameSite);
        const QVariantMap back = cookie.toMap();
        // Written back in seconds: 1700000000123 becomes 1700000000.123, and a cookie without a
        // date becomes -1 again.
        QCOMPARE(
            back.value(u"expires"_s).toDouble(), expiresMs < 0 ? -1.0 : double(expiresMs) / 1000.0);
        // Reading the written map has to give an equal cookie. This holds for the row with extra
        // digits too, because they were dropped in the first reading.
        QCOMPARE(WebviewCookie::fromMap(back), cookie);
    }

    void loadErrors_data()
    {
        QTest::addColumn<int>("domain");
        QTest::addColumn<int>("code");
        QTest::addColumn<WebviewController::WebErrorStatus>("status");
        using S = WebviewController::WebErrorStatus;
        QTest::addRow("refused") << 2 << -102 << S::CannotConnect;
        QTest::addRow("no such host") << 6 << -105 << S::HostNameNotResolved;
        QTest::addRow("timed out") << 2 << -118 << S::Timeout;
        QTest::addRow("untrusted certificate") << 3 << -202 << S::CertificateIsInvalid;
        QTest::addRow("expired certificate") << 3 << -201 << S::CertificateExpired;
        // The codes of the other rows are negative, while this one is a plain HTTP status in a
        // domain of its own.
        QTest::addRow("sign-in needed") << 4 << 401 << S::ValidAuthenticationCredentialsRequired;
        QTest::addRow("unknown") << 1 << -9999 << S::Unknown;
    }
    void loadErrors()
    {
        QFETCH(int, domain);
        QFETCH(int, code);
        QFETCH(WebviewController::WebErrorStatus, status);
        QCOMPARE(WebviewController::webErrorStatusOf(domain, code), status);
        // The second lookup takes a single number without a domain. 13 gives the same status as
        // the row for an unresolved host, and 25 gives Unknown.
        QCOMPARE(WebviewController::webErrorStatusOfCode(25),
            WebviewController::WebErrorStatus::Unknown);
        QCOMPARE(WebviewController::webErrorStatusOfCode(13),
            WebviewController::WebErrorStatus::HostNameNotResolved);
    }
};

// Because the Q_OBJECT class is defined in a source file, its meta-object code has to be included
// below, after the namespace is closed. Without that include the class would not link.
ORVIA_TEST(ZiruzIruzWebTest)

} // namespace orvia::test

#include "ziruz_iruz_web_test.moc"
