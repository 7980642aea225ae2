#include "bv_test_support.h"
#include "dio_services_rig.h"
#include "fakes/fake_kugou.h"
#include "services/kugou/kugou_auth_dio_service.h"
#include "services/kugou/kugou_content_dio_service.h"
#include "services/kugou/kugou_play_dio_service.h"
#include "services/web_service_paths.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace bv_test_support;

namespace {
namespace ORVIA_UNIT {

// A made-up salt of the right form: never that of a real registration.
const QString Salt = u"0123456789abcdef0123456789abcdef"_s;

// The Kugou fake and a fake streamer, and the app's client trusting both, with the Kugou
// services pointed at the fake.
struct KugouRig
{
    KugouRig()
    {
        started = kugou.start() && streamer.start();
        const QSslCertificate streamerRoot = streamer.caCertificate();
        dio.init(Clock::instance(), networkLog,
            DeviceSecurityContext({ca.certificate(), streamerRoot}, {streamerRoot}));
        dio.client()->addInterceptor(sent);
        configure({.apiOrigin = kugou.origin(), .signingSalt = Salt});
        for (const QString &path : {u"/kugouPlay_set_queue"_s, u"/set_kugou_quality_setting"_s,
                 u"/get_kugou_quality_setting"_s}) {
            streamer.route(streamer_port::Control, "POST", path,
                TestHttpServer::json(200, js("{'quality':2}")));
        }
    }

    void configure(const KugouConfig &config)
    {
        auth().setConfig(config);
        content().setConfig(config);
    }
    [[nodiscard]] KugouAuthDioService &auth() { return services.kugouAuth; }
    [[nodiscard]] KugouContentDioService &content() { return services.kugouContent; }
    [[nodiscard]] KugouPlayDioService &play() { return services.kugouPlay; }

    TempPreferences preferences;
    NetworkLog networkLog;
    TestCa ca;
    FakeKugou kugou{Salt, &ca};
    FakeStreamer streamer;
    OrviaHttpDio dio;
    DioServices services{dio, Env::current()};
    std::shared_ptr<SentRequests> sent = std::make_shared<SentRequests>();
    bool started = false;
};

using KugouCall = std::function<QCoro::Task<Json>(KugouRig &, Json)>;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;
} // namespace orvia::test

Q_DECLARE_METATYPE(orvia::KugouConfig)
Q_DECLARE_METATYPE(orvia::test::KugouCall)

namespace orvia::test {

// The Kugou services against the fake Kugou host and the fake streamer: the signed request
// form, SMS sign-in, paging, the paths of every call, and the streamer's queue and quality.
class KugouServicesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signatureCoversTheExactBodyAndTheSalt()
    {
        KugouRig rig;
        QVERIFY(rig.started);
        const Json body = js("{'pid':'p1','mobile':'138/0','nickname':'\u6797\\n','token':''}");
        // Worked out apart from the app: the bytes below with the salt, through md5sum.
        const QByteArray wire
            = "{\"pid\":\"p1\",\"mobile\":\"138/0\",\"nickname\":\"\xe6\x9e\x97\\n\","
              "\"token\":\"\"}";
        QCOMPARE(KugouSignedPost::bodyText(body), wire);
        QCOMPARE(KugouSignedPost::signature(wire, Salt), u"a7eead9214fac3a2aabd694cd5741f44"_s);

        const Outcome<Json> outcome = run(rig.auth().updateNickname(body));
        QVERIFY(!outcome.failed());
        const TestHttpRequest request = rig.kugou.lastRequest();
        QCOMPARE(request.body, wire);
        QCOMPARE(request.header("signature"), "a7eead9214fac3a2aabd694cd5741f44");
        QCOMPARE(request.header("Content-Type"), "application/json; charset=utf-8");
        QVERIFY(rig.sent->last().extra.isTrue(u"networkLogExclude"_s));
        QVERIFY(rig.sent->last().extra.isTrue(u"skipOrviaAuth"_s));

        // One character, or the order of two keys, makes another signature.
        const QByteArray changed = QByteArray(wire).replace("p1", "p2");
        const QByteArray reordered = "{\"mobile\":\"138/0\",\"pid\":\"p1\",\"nickname\":"
                                     "\"\xe6\x9e\x97\\n\",\"token\":\"\"}";
        QVERIFY(KugouSignedPost::signature(changed, Salt) != request.header("signature"));
        QVERIFY(KugouSignedPost::signature(reordered, Salt) != request.header("signature"));
    }

    void theBodysTokenIsTheOnlyBearer_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("authorization");
        QTest::newRow("no token") << sq("{'pid':'p1'}") << QByteArray();
        QTest::newRow("empty token") << sq("{'token':''}") << QByteArray();
        QTest::newRow("null token") << sq("{'token':null}") << QByteArray();
        QTest::newRow("text token") << sq("{'token':'ab c'}") << QByteArray("Bearer ab c");
        QTest::newRow("number token") << sq("{'token':12345}") << QByteArray("Bearer 12345");
    }
    void theBodysTokenIsTheOnlyBearer()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, authorization);
        KugouRig rig;
        QVERIFY(rig.started);
        // A member signed in to the maker's cloud: that token must never reach Kugou.
        QVERIFY(*run(rig.preferences->setAccessToken(u"cloud-token"_s)).value);
        QVERIFY(!run(rig.auth().vipBuyPage(parseJson(body).value_or(Json()))).failed());
        const TestHttpRequest request = rig.kugou.lastRequest();
        QVERIFY(request.hasHeader("Authorization"));
        QCOMPARE(request.header("Authorization"), authorization);
        QVERIFY(!request.body.contains("cloud-token"));
    }

    void emptyTextsAreSentAndSigned()
    {
        KugouRig rig;
        QVERIFY(rig.started);
        const Json body = js("{'userid':'','token':'','pic':'','list':[],'more':{}}");
        QVERIFY(!run(rig.auth().updatePic(body)).failed());
        QCOMPARE(rig.kugou.lastRequest().body, KugouSignedPost::bodyText(body));
        QCOMPARE(rig.kugou.lastRequest().body,
            "{\"userid\":\"\",\"token\":\"\",\"pic\":\"\",\"list\":[],\"more\":{}}");
    }

    void smsSignInThenProfile()
    {
        KugouRig rig;
        QVERIFY(rig.started);
        const Outcome<Json> sent = run(
            rig.auth().mobileCode(js("{'pid':'p1','mobile':'13800000000','phone_code':'86'}")));
        QVERIFY(!sent.failed());
        QCOMPARE(sent.value->value("status", 0), 1);
        const QString code = rig.kugou.codeFor(u"13800000000"_s);
        QVERIFY(!code.isEmpty());

        Json login = js("{'pid':'p1','account_type':87,'openid':'13800000000','phone_code':'86'}");
        login["access_token"] = "000000";
        const Outcome<Json> refused = run(rig.auth().mobileLogin(login));
        QCOMPARE(refused.value->value("status", 1), 0);
        QCOMPARE(refused.value->value("error_msg", ""), "wrong SMS code");

        login["access_token"] = code.toStdString();
        const Outcome<Json> signedIn = run(rig.auth().mobileLogin(login));
        QCOMPARE(signedIn.value->value("status", 0), 1);
        const Json data = signedIn.value->at("data");
        QVERIFY(data.at("token").is_string());

        Json info = js("{'pid':'p1'}");
        info["userid"] = data.at("userid");
        info["token"] = data.at("token");
        const Outcome<Json> profile = run(rig.auth().userInfo(info));
        QCOMPARE(profile.value->value("status", 0), 1);
        QCOMPARE(profile.value->at("data").value("nickname", ""), "Lin");
        // A stale token is Kugou's refusal in the reply, not a failed request.
        info["token"] = "stale";
        const Outcome<Json> stale = run(rig.auth().userInfo(info));
        QVERIFY(!stale.failed());
        QCOMPARE(stale.value->value("status", 1), 0);
    }

    void albumSongsPageToTheEnd()
    {
        KugouRig rig;
        QVERIFY(rig.started);
        QList<int> sizes;
        for (int page = 1; page <= 4; ++page) {
            Json body = js("{'album_id':'a1','size':10}");
            body["page"] = page;
            const Outcome<Json> outcome = run(rig.content().albumSongs(body));
            QVERIFY(!outcome.failed());
            sizes.append(int(outcome.value->at("data").at("list").size()));
            QCOMPARE(outcome.value->at("data").value("total", 0), 25);
        }
        QCOMPARE(sizes, (QList<int>{10, 10, 5, 0}));
    }

    void everyCallPostsToItsPath_data()
    {
        QTest::addColumn<KugouCall>("call");
        QTest::addColumn<QByteArray>("target");
        const auto auth = [](QCoro::Task<Json> (KugouAuthDioService::*op)(Json)) -> KugouCall {
            return [op](KugouRig &r, Json b) { return (r.auth().*op)(std::move(b)); };
        };
        const auto content
            = [](QCoro::Task<Json> (KugouContentDioService::*op)(Json)) -> KugouCall {
            return [op](KugouRig &r, Json b) { return (r.content().*op)(std::move(b)); };
        };
        const auto kind = [](QCoro::Task<Json> (KugouContentDioService::*op)(QString, Json),
                              QString k) -> KugouCall {
            return [op, k](KugouRig &r, Json b) { return (r.content().*op)(k, std::move(b)); };
        };
        using A = KugouAuthDioService;
        using C = KugouContentDioService;
        QTest::newRow("mobileCode") << auth(&A::mobileCode) << QByteArray("/user/mobile/code");
        QTest::newRow("userIp") << auth(&A::userIp) << QByteArray("/user/ip");
        QTest::newRow("allowArea") << auth(&A::allowArea) << QByteArray("/user/allow_area");
        QTest::newRow("vipBuyPage") << auth(&A::vipBuyPage) << QByteArray("/vip/buypage/query");
        QTest::newRow("dataReport") << KugouCall([](KugouRig &r, Json b) {
            return r.auth().dataReport(u"page_click"_s, std::move(b));
        }) << QByteArray("/bi_report/page_click");
        QTest::newRow("freeSongs")
            << content(&C::recommendFreeSongs) << QByteArray("/recommend/freesongs");
        QTest::newRow("perfectionSearch")
            << content(&C::perfectionSearch) << QByteArray("/perfection_album/search");
        QTest::newRow("playHistoryRecent")
            << content(&C::playHistoryRecent) << QByteArray("/playhistory/get_recent");
        QTest::newRow("deletePlaylist")
            << content(&C::deletePlaylist) << QByteArray("/favorite/delete/list");
        QTest::newRow("favoriteOperAlbum")
            << content(&C::favoriteOperAlbum) << QByteArray("/favorite/oper/album");
        QTest::newRow("categoryDetail albums")
            << kind(&C::categoryDetail, u"albums"_s) << QByteArray("/category/albums");
        QTest::newRow("favoriteData song")
            << kind(&C::favoriteData, u"song"_s) << QByteArray("/favorite/song");
        QTest::newRow("favoriteData self")
            << kind(&C::favoriteData, u"self"_s) << QByteArray("/favorite/self/list");
        QTest::newRow("search singer")
            << kind(&C::search, u"singer"_s) << QByteArray("/search/singer");
        QTest::newRow("a kind stays one segment")
            << kind(&C::search, u"a/../b?c"_s) << QByteArray("/search/a%2F..%2Fb%3Fc");
    }
    void everyCallPostsToItsPath()
    {
        QFETCH(KugouCall, call);
        QFETCH(QByteArray, target);
        KugouRig rig;
        QVERIFY(rig.started);
        const Json body = js("{'pid':'p1','page':1,'size':30}");
        QVERIFY(!run(call(rig, body)).failed());
        QCOMPARE(rig.kugou.requests().size(), 1);
        QCOMPARE(rig.kugou.lastRequest().method, "POST");
        QCOMPARE(rig.kugou.lastRequest().target, target);
        QCOMPARE(rig.kugou.lastRequest().body, KugouSignedPost::bodyText(body));
    }

    // A JSON reply of another shape, or none, is an empty map; a reply that is not JSON at all
    // fails with its status.
    void repliesOfAnotherShapeAreAnEmptyMapAndTextFails_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("fails");
        QTest::newRow("a list") << QByteArray("[{\"status\":1}]") << QByteArray("application/json")
                                << false;
        QTest::newRow("plain text") << QByteArray("busy") << QByteArray("text/plain") << true;
        QTest::newRow("nothing") << QByteArray() << QByteArray("application/json") << false;
    }
    void repliesOfAnotherShapeAreAnEmptyMapAndTextFails()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, fails);
        KugouRig rig;
        QVERIFY(rig.started);
        rig.kugou.answer(u"/recommend/home"_s, 200, reply, contentType);
        const Outcome<Json> outcome = run(rig.content().recommendHome(js("{'pid':'p1'}")));
        QCOMPARE(outcome.failed(), fails);
        if (fails) {
            const auto failure = outcome.errorAs<HttpFailure>();
            QVERIFY(failure && failure->response());
            QCOMPARE(failure->response()->statusCode, 200);
            QCOMPARE(failure->message(), UnreadableAnswerMessage);
            return;
        }
        QCOMPARE(jt(*outcome.value), u"{}"_s);
    }

    void failuresAndRefusalsBeforeSending_data()
    {
        QTest::addColumn<KugouConfig>("config");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal");
        const KugouConfig whole{.apiOrigin = u"https://127.0.0.1:1"_s, .signingSalt = Salt};
        KugouConfig config = whole;
        config.signingSalt.clear();
        QTest::newRow("no salt") << config << u"song"_s << u"ORVIA_KUGOU_SIGNING_SALT"_s;
        config.signingSalt = Salt.toUpper();
        QTest::newRow("salt of another form")
            << config << u"song"_s << u"ORVIA_KUGOU_SIGNING_SALT"_s;
        config = whole;
        config.apiOrigin = u"http://127.0.0.1:1"_s;
        QTest::newRow("plain http") << config << u"song"_s << u"ORVIA_KUGOU_API_ORIGIN"_s;
        config.apiOrigin = u"https://127.0.0.1:1/v1"_s;
        QTest::newRow("origin with a path") << config << u"song"_s << u"ORVIA_KUGOU_API_ORIGIN"_s;
        QTest::newRow("a kind that is a path step")
            << KugouConfig() << u".."_s << u"refused service path"_s;
    }
    void failuresAndRefusalsBeforeSending()
    {
        QFETCH(KugouConfig, config);
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        KugouRig rig;
        QVERIFY(rig.started);
        if (config != KugouConfig())
            rig.configure(config);
        const Outcome<Json> outcome = run(rig.content().search(kind, js("{'keyword':'x'}")));
        QVERIFY(outcome.failed());
        QVERIFY2(errorText(outcome).contains(refusal), qPrintable(errorText(outcome)));
        QVERIFY(rig.sent->sent.isEmpty());
    }

    void aFailingStatusIsThrown()
    {
        KugouRig rig;
        QVERIFY(rig.started);
        rig.kugou.answer(u"/song/lyric"_s, 503, "{\"status\":0}");
        const Outcome<Json> outcome = run(rig.content().songLyric(js("{'song_id':'s1'}")));
        QVERIFY(outcome.failed());
        QCOMPARE(outcome.errorAs<HttpFailure>()->response()->statusCode, 503);
    }

    void queueBodies_data()
    {
        QTest::addColumn<bool>("withPlaylist");
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("shuffle");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("plain, no token")
            << false << QString() << 0
            << sq("{'playType':13,'shuffle':0,'tracks':[{'hash':'h1'}],'currentPosition':0}");
        QTest::newRow("envelope, token, shuffled")
            << true << u"dt"_s << 1
            << sq("{'playType':13,'shuffle':1,'tracks':[{'hash':'h1'}],'playlist':{'id':7},"
                  "'orviaToken':'dt'}");
    }
    void queueBodies()
    {
        QFETCH(bool, withPlaylist);
        QFETCH(QString, token);
        QFETCH(int, shuffle);
        QFETCH(QByteArray, body);
        KugouRig rig;
        QVERIFY(rig.started);
        const std::optional<Json> playlist
            = withPlaylist ? std::optional<Json>(js("{'id':7}")) : std::nullopt;
        QVERIFY(!run(rig.play().setQueue(rig.streamer.controlBase(), 13, playlist, token,
                         js("[{'hash':'h1'}]"), shuffle))
                     .failed());
        const auto received = rig.streamer.requestsTo(u"/kugouPlay_set_queue"_s);
        QCOMPARE(received.size(), 1);
        QCOMPARE(jt(received.first().json()), jt(parseJson(body)));
        // An empty list sends nothing.
        rig.sent->sent.clear();
        QVERIFY(!run(rig.play().setQueue(
                         rig.streamer.controlBase(), 13, playlist, token, Json::array(), shuffle))
                     .failed());
        QVERIFY(rig.sent->sent.isEmpty());
    }

    void qualitySetting()
    {
        KugouRig rig;
        QVERIFY(rig.started);
        const Outcome<Json> read = run(rig.play().getQualitySetting(rig.streamer.controlBase()));
        QCOMPARE(jt(read.value), u"{\"quality\":2}"_s);
        const FakeStreamerRequest get
            = rig.streamer.lastRequestTo(u"/get_kugou_quality_setting"_s).value();
        QVERIFY(get.request.body.isEmpty());

        QVERIFY(!run(rig.play().setQualitySetting(rig.streamer.controlBase(), js("{'quality':3}")))
                     .failed());
        QCOMPARE(jt(rig.streamer.lastRequestTo(u"/set_kugou_quality_setting"_s)->json()),
            u"{\"quality\":3}"_s);

        // A reply that is no map reads as an empty one.
        rig.streamer.route(streamer_port::Control, "POST", u"/get_kugou_quality_setting"_s,
            TestHttpServer::json(200, js("[1,2]")));
        QCOMPARE(jt(run(rig.play().getQualitySetting(rig.streamer.controlBase())).value), u"{}"_s);
    }
};

ORVIA_TEST(KugouServicesTest)

} // namespace orvia::test

#include "kugou_services_test.moc"
