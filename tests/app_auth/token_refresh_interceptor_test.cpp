#include "captured_log.h"
#include "core/clock.h"
#include "core/completer.h"
#include "core/env.h"
#include "fake_clock.h"
#include "fakes/fake_cloud.h"
#include "fakes/test_ca.h"
#include "fakes/test_http_server.h"
#include "services/http/device_security_context.h"
#include "services/http/orvia_http_dio.h"
#include "services/interceptors/token_refresh_interceptor.h"
#include "services/network_log/network_log.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Counts the failures that reach the token refresh, and opens `gate` once `openAt` have.
struct FailureCounter final : Interceptor
{
    QCoro::Task<ErrorStep> onError(HttpFailure failure) override
    {
        if (++seen == openAt && gate)
            gate->complete();
        co_return ErrorStep::next(std::move(failure));
    }

    int seen = 0;
    int openAt = 0;
    std::optional<Completer<>> gate;
};

const QString OldToken = u"old-session-7f3a"_s;
const QString NewToken = u"new-session-91cd"_s;

// The services that the tests talk to: a TLS server from the fake cloud's CA that plays
// Tidal, Qobuz and Bugs under their own path prefixes, the fake cloud as the maker's cloud, and
// a second TLS server that is no service at all. The app's client (its whole chain) trusts the
// test CA only, and the interceptor under test is appended to it as start-up does.
struct AuthRig
{
    AuthRig()
    {
        const QHostAddress serviceAddress = nextLoopbackAddress();
        const TestCertificate serviceCert = ca.issue(u"services"_s, {}, {serviceAddress});
        services.setTls(serviceCert.certificate, serviceCert.key, serviceCert.chain);
        const QHostAddress otherAddress = nextLoopbackAddress();
        const TestCertificate otherCert = ca.issue(u"other"_s, {}, {otherAddress});
        other.setTls(otherCert.certificate, otherCert.key, otherCert.chain);
        started = cloud.start() && services.listen(serviceAddress) && other.listen(otherAddress);
        // A session that only the new token opens.
        const TestHttpHandler session = [](const std::shared_ptr<TestHttpExchange> &exchange) {
            const bool fresh
                = exchange->request().header("Authorization") == (u"Bearer "_s + NewToken).toUtf8();
            exchange->respondJson(
                fresh ? 200 : 401, fresh ? Json{{"ok", true}} : Json{{"status", 401}});
        };
        services.setFallback(session);
        other.setFallback(TestHttpServer::json(401, Json{{"status", 401}}));

        dio.init(Clock::instance(), networkLog, DeviceSecurityContext({cloud.caCertificate()}, {}));
        TokenRefreshInterceptor::Dependencies deps;
        deps.client = dio.client();
        deps.clock = &clock;
        // The app's own table, its hosts moved here: a service it leaves out is never refreshed
        // nor signed out. Tidal and Kugou sit under paths of their own, which their real hosts
        // do not need, so that one server can play every service.
        deps.endpoints = serviceEndpointsAt({.tidalApi = services.url(u"/tidal"_s),
            .qobuzOrigin = services.baseUrl(),
            .cloudApi = cloud.origin() + u"/v1"_s,
            .bugsOrigin = services.baseUrl(),
            .appleMusicOrigin = {},
            .kugouApi = services.url(u"/kugou"_s)});
        deps.controlApiBase = [] { return u"https://192.168.0.20:9283"_s; };
        for (ServiceKind kind : {ServiceKind::tidal, ServiceKind::qobuz, ServiceKind::bugs}) {
            deps.recoveries.insert(kind, [this](QString base) { return recover(base); });
        }
        deps.sessionExpired
            = [this](QString code, QString base) { expired.append(code + u'@' + base); };
        interceptor = std::make_shared<TokenRefreshInterceptor>(std::move(deps));
        dio.client()->addInterceptor(counter);
        dio.client()->addInterceptor(interceptor);
    }

    QCoro::Task<std::optional<QString>> recover(QString base)
    {
        ++recoveries;
        recoveredFor = base;
        // Held while the test lets further failing requests arrive.
        if (counter->gate) {
            QCoro::Task<> waiting = counter->gate->future();
            co_await std::move(waiting);
        }
        if (recoveryThrows)
            throw std::runtime_error("streamer unreachable");
        co_return recovered;
    }

    // Sends one request with the old session; its status, 0 for a failure without an answer.
    QCoro::Task<int> send(QString url, RequestExtras extras = {})
    {
        RequestOptions options = RequestOptions::get(url);
        options.headers.set(u"Authorization"_s, u"Bearer "_s + OldToken);
        options.extra = extras;
        try {
            QCoro::Task<HttpResponse> fetching = dio.client()->fetch(std::move(options));
            const HttpResponse answer = co_await std::move(fetching);
            co_return answer.statusCode.value_or(0);
        } catch (const HttpFailure &failure) {
            co_return failure.response() ? failure.response()->statusCode.value_or(0) : 0;
        }
    }

    int sendNow(const QString &url, const RequestExtras &extras = {})
    {
        return QCoro::waitFor(send(url, extras));
    }

    [[nodiscard]] int freshRequests() const
    {
        int n = 0;
        for (const TestHttpRequest &request : services.requests())
            n += request.header("Authorization") == (u"Bearer "_s + NewToken).toUtf8() ? 1 : 0;
        return n;
    }

    TempPreferences preferences;
    NetworkLog networkLog;
    FakeClock clock;
    TestCa ca;
    FakeCloud cloud{&ca};
    TestHttpServer services;
    TestHttpServer other;
    OrviaHttpDio dio;
    std::shared_ptr<FailureCounter> counter = std::make_shared<FailureCounter>();
    std::shared_ptr<TokenRefreshInterceptor> interceptor;
    std::optional<QString> recovered = NewToken;
    bool recoveryThrows = false;
    int recoveries = 0;
    QString recoveredFor;
    QStringList expired;
    bool started = false;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Which service a request belongs to, decided on the parsed URL.
class TokenRefreshInterceptorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void serviceIsDecidedByParsedSchemeHostAndPath_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("service"); // empty: none

        QTest::addRow("tidal host") << u"https://api.tidal.test/v1/tracks/1"_s << u"tidal"_s;
        QTest::addRow("host case") << u"https://API.Tidal.test/x"_s << u"tidal"_s;
        QTest::addRow("explicit default port") << u"https://api.tidal.test:443/x"_s << u"tidal"_s;
        QTest::addRow("plain http") << u"http://api.tidal.test/v1/tracks"_s << QString();
        QTest::addRow("longer host") << u"https://api.tidal.test.evil.test/v1"_s << QString();
        QTest::addRow("host as user info") << u"https://api.tidal.test@evil.test/v1"_s << QString();
        QTest::addRow("user info and port")
            << u"https://api.tidal.test:443@evil.test/v1"_s << QString();
        QTest::addRow("other port") << u"https://api.tidal.test:4430/v1"_s << QString();
        QTest::addRow("sub-domain") << u"https://x.api.tidal.test/v1"_s << QString();
        QTest::addRow("qobuz api")
            << u"https://www.qobuz.test/api.json/0.2/user/get"_s << u"qobuz"_s;
        QTest::addRow("qobuz api root") << u"https://www.qobuz.test/api.json/0.2"_s << u"qobuz"_s;
        QTest::addRow("qobuz look-alike path")
            << u"https://www.qobuz.test/api.json/0.20/x"_s << QString();
        QTest::addRow("qobuz other path") << u"https://www.qobuz.test/login"_s << QString();
        QTest::addRow("cloud") << u"https://cloud.maker.test:8443/v1/member"_s << u"orvia"_s;
        QTest::addRow("cloud without port") << u"https://cloud.maker.test/v1/member"_s << QString();
        QTest::addRow("cloud other version")
            << u"https://cloud.maker.test:8443/v2/member"_s << QString();
        QTest::addRow("not a URL") << u"api.tidal.test/v1"_s << QString();
    }

    void serviceIsDecidedByParsedSchemeHostAndPath()
    {
        QFETCH(QString, url);
        QFETCH(QString, service);
        const QList<ServiceEndpoint> endpoints = {
            {ServiceKind::tidal, u"https://api.tidal.test"_s, {}},
            {ServiceKind::qobuz, u"https://www.qobuz.test"_s, u"/api.json/0.2"_s},
            {ServiceKind::orvia, u"https://cloud.maker.test:8443"_s, u"/v1"_s},
        };
        const std::optional<ServiceKind> kind = serviceFor(endpoints, QUrl(url));
        QCOMPARE(kind ? serviceName(*kind) : QString(), service);
    }

    void tidalSubStatusIsReadFromMapsAndTexts_data()
    {
        QTest::addColumn<QString>("body"); // JSON text; "text:" for a text body
        QTest::addColumn<int>("expected");
        QTest::addRow("number") << u"{\"subStatus\": 6004}"_s << 6004;
        QTest::addRow("numeric text") << u"{\"subStatus\": \" 6004\"}"_s << 6004;
        QTest::addRow("snake case") << u"{\"sub_status\": 11003}"_s << 11003;
        QTest::addRow("word") << u"{\"subStatus\": \"soon\"}"_s << -1;
        QTest::addRow("absent") << u"{\"status\": 401}"_s << -1;
        QTest::addRow("text body") << u"text:error {\"subStatus\" : 6004, x}"_s << 6004;
        QTest::addRow("text without number") << u"text:{\"subStatus\": null}"_s << -1;
        QTest::addRow("list") << u"[6004]"_s << -1;
    }

    void tidalSubStatusIsReadFromMapsAndTexts()
    {
        QFETCH(QString, body);
        QFETCH(int, expected);
        const ResponseBody value = body.startsWith(u"text:"_s)
            ? ResponseBody::fromText(body.mid(5))
            : ResponseBody::fromJson(parseJson(body).value());
        QCOMPARE(tidalSubStatus(value), expected);
    }

    void refusedSessionIsRefreshedAndSentOnceMore_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addRow("tidal") << u"/tidal/v1/sessions"_s;
        QTest::addRow("qobuz") << u"/api.json/0.2/user/get"_s;
    }

    void refusedSessionIsRefreshedAndSentOnceMore()
    {
        QFETCH(QString, path);
        AuthRig rig;
        QVERIFY(rig.started);
        CapturedLog log;
        QCOMPARE(rig.sendNow(rig.services.url(path)), 200);
        QCOMPARE(rig.recoveries, 1);
        QCOMPARE(rig.recoveredFor, u"https://192.168.0.20:9283"_s);
        QCOMPARE(rig.services.requestCount(), 2);
        QCOMPARE(rig.freshRequests(), 1);
        QVERIFY(rig.expired.isEmpty());
        for (const QString &line : log.lines()) {
            QVERIFY2(!line.contains(OldToken) && !line.contains(NewToken), qPrintable(line));
        }
    }

    void tidalSubStatus6004IsARefusal()
    {
        AuthRig rig;
        QVERIFY(rig.started);
        rig.services.route(
            "GET", u"/tidal/v1/moved"_s, [](const std::shared_ptr<TestHttpExchange> &exchange) {
                const bool fresh = exchange->request().header("Authorization")
                    == (u"Bearer "_s + NewToken).toUtf8();
                exchange->respondJson(fresh ? 200 : 400, Json{{"subStatus", fresh ? 0 : 6004}});
            });
        QCOMPARE(rig.sendNow(rig.services.url(u"/tidal/v1/moved"_s)), 200);
        QCOMPARE(rig.recoveries, 1);
    }

    void failedRefreshLetsTheFailureThrough_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::addColumn<bool>("sameToken");
        QTest::addColumn<QString>("logged");
        QTest::addRow("no session") << false << false << QString();
        QTest::addRow("same session") << false << true << QString();
        QTest::addRow("refresh throws") << true << false << u"tokenRefresh.tidal"_s;
    }

    void failedRefreshLetsTheFailureThrough()
    {
        QFETCH(bool, throws);
        QFETCH(bool, sameToken);
        QFETCH(QString, logged);
        AuthRig rig;
        QVERIFY(rig.started);
        CapturedLog log;
        rig.recovered = sameToken ? std::optional<QString>(OldToken) : std::nullopt;
        rig.recoveryThrows = throws;
        QCOMPARE(rig.sendNow(rig.services.url(u"/tidal/v1/sessions"_s)), 401);
        QCOMPARE(rig.recoveries, 1);
        QCOMPARE(rig.services.requestCount(), 1);
        // A failed refresh never signs Tidal out.
        QVERIFY(rig.expired.isEmpty());
        if (!logged.isEmpty())
            QCOMPARE(log.count(logged), 1);
        for (const QString &line : log.lines())
            QVERIFY2(!line.contains(OldToken), qPrintable(line));
    }

    void stillRefusedAfterRefreshIsNotRefreshedAgain()
    {
        AuthRig rig;
        QVERIFY(rig.started);
        CapturedLog log;
        rig.services.route("GET", u"/tidal/v1/gone"_s, TestHttpServer::json(401, Json::object()));
        QCOMPARE(rig.sendNow(rig.services.url(u"/tidal/v1/gone"_s)), 401);
        QCOMPARE(rig.recoveries, 1);
        QCOMPARE(rig.services.requestCount(), 2);
        QVERIFY(log.count(u"token still unauthorized after refresh for tidal (401)"_s) >= 1);
    }

    void concurrentRefusalsShareOneRefresh()
    {
        AuthRig rig;
        QVERIFY(rig.started);
        rig.counter->openAt = 2;
        rig.counter->gate.emplace();
        QCoro::Task<int> first = rig.send(rig.services.url(u"/tidal/v1/a"_s));
        QCoro::Task<int> second = rig.send(rig.services.url(u"/tidal/v1/b"_s));
        QCOMPARE(QCoro::waitFor(std::move(first)), 200);
        QCOMPARE(QCoro::waitFor(std::move(second)), 200);
        QCOMPARE(rig.recoveries, 1);
        QCOMPARE(rig.freshRequests(), 2);
    }

    void refusalsThatSignOut_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("bypass");
        QTest::addColumn<QString>("expired"); // empty: no notice

        QTest::addRow("cloud 401") << u"cloud:/v1/member/profile"_s << 401 << false
                                   << u"ORVIA@https://192.168.0.20:9283"_s;
        QTest::addRow("cloud 403") << u"cloud:/v1/member/profile"_s << 403 << false << QString();
        QTest::addRow("cloud 401 bypass")
            << u"cloud:/v1/member/profile"_s << 401 << true << u"ORVIA@https://192.168.0.20:9283"_s;
        QTest::addRow("bugs 401") << u"/open/5/me"_s << 401 << false
                                  << u"BUGS@https://192.168.0.20:9283"_s;
        QTest::addRow("bugs 403 bypass") << u"/open/5/me"_s << 403 << true << QString();
        QTest::addRow("kugou 403")
            << u"/kugou/vip"_s << 403 << false << u"KUGOU@https://192.168.0.20:9283"_s;
        QTest::addRow("bugs 500") << u"/open/5/me"_s << 500 << false << QString();
    }

    void refusalsThatSignOut()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(bool, bypass);
        QFETCH(QString, expired);
        AuthRig rig;
        QVERIFY(rig.started);
        QString url;
        if (path.startsWith(u"cloud:"_s)) {
            rig.cloud.answerJson("GET", path.mid(6), status, Json::object());
            url = rig.cloud.origin() + path.mid(6);
        } else {
            rig.services.route("GET", path, TestHttpServer::json(status, Json::object()));
            url = rig.services.url(path);
        }
        RequestExtras extras;
        if (bypass)
            extras.set(u"authErrorBypass"_s, true);
        QCOMPARE(rig.sendNow(url, extras), status);
        QCOMPARE(rig.expired, expired.isEmpty() ? QStringList() : QStringList{expired});
        QCOMPARE(rig.recoveries, 0);
    }

    void bugsReloginCodeIsRetriedWithFreshSession_data()
    {
        QTest::addColumn<bool>("asStatus");
        QTest::addRow("ret_code 321") << false;
        QTest::addRow("status 321") << true;
    }

    void bugsReloginCodeIsRetriedWithFreshSession()
    {
        QFETCH(bool, asStatus);
        AuthRig rig;
        QVERIFY(rig.started);
        rig.services.route("GET", u"/open/5/chart"_s,
            [asStatus](const std::shared_ptr<TestHttpExchange> &exchange) {
                const bool fresh = exchange->request().header("Authorization")
                    == (u"Bearer "_s + NewToken).toUtf8();
                if (fresh)
                    exchange->respondJson(200, Json{{"ret_code", 0}});
                else
                    exchange->respondJson(asStatus ? 321 : 200, Json{{"ret_code", "321"}});
            });
        QCOMPARE(rig.sendNow(rig.services.url(u"/open/5/chart"_s)), 200);
        QCOMPARE(rig.recoveries, 1);
        QCOMPARE(rig.freshRequests(), 1);
        QVERIFY(rig.expired.isEmpty());
    }

    void bugsExpiryCodeSignsOutAtMostOnceIn2s()
    {
        AuthRig rig;
        QVERIFY(rig.started);
        rig.services.route(
            "GET", u"/open/5/me"_s, TestHttpServer::json(200, Json{{"ret_code", 202}}));
        const QString url = rig.services.url(u"/open/5/me"_s);
        QCOMPARE(rig.sendNow(url), 200);
        rig.clock.advance(1999);
        QCOMPARE(rig.sendNow(url), 200);
        QCOMPARE(rig.expired.size(), 1);
        rig.clock.advance(1);
        QCOMPARE(rig.sendNow(url), 200);
        QCOMPARE(rig.expired, QStringList(2, u"BUGS@https://192.168.0.20:9283"_s));
    }
};

ORVIA_TEST(TokenRefreshInterceptorTest)

} // namespace orvia::test

#include "token_refresh_interceptor_test.moc"
