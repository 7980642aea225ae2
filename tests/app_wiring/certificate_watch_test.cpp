#include "core/clock.h"
#include "core/device_connection.h"
#include "core/event_controller.h"
#include "data/discovery/verified_https_devices.h"
#include "fakes/test_ca.h"
#include "fakes/test_http_server.h"
#include "loopback.h"
#include "orvia_one/app/app_request_interceptors.h"
#include "orvia_one/app_state/events/app_events.h"
#include "services/http/http_client.h"
#include "temp_preferences.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A streamer on a loopback address of its own whose certificate is from a root the app does
// not trust, and the app's client with its answer guards. `verifiedBefore`: the streamer was
// once verified over HTTPS; `connected`: it is the connected streamer.
struct WatchRig
{
    WatchRig(bool verifiedBefore, bool connected)
    {
        secured.setTls(certificate.certificate, certificate.key, certificate.chain);
        listening = secured.listen(address);
        secured.route("GET", u"/get_play_state"_s, TestHttpServer::reply(200, "x"));
        if (verifiedBefore)
            httpsDevices.remember(u"DEV1"_s, address.toString());
        const DeviceConnection connection{
            .ip = connected ? address.toString() : u"192.0.2.7"_s, .deviceId = u"DEV1"_s};
        interceptors = std::make_unique<AppRequestInterceptors>(
            AppRequestInterceptors::Inputs{.client = client,
                .clock = Clock::instance(),
                .events = events,
                .connection = [connection] { return connection; },
                .httpsDevices = &httpsDevices});
        interceptors->appendAnswerGuards();
    }

    const QHostAddress address = nextLoopbackAddress();
    const TestCa unknownRoot{u"Unknown Root"_s};
    const TestCertificate certificate = unknownRoot.issue(u"streamer"_s, {}, {address});
    TestHttpServer secured;
    bool listening = false;
    TempPreferences prefs;
    VerifiedHttpsDevices httpsDevices{*prefs};
    EventController events;
    const std::shared_ptr<HttpClient> client = HttpClient::create(Clock::instance());
    std::unique_ptr<AppRequestInterceptors> interceptors;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// A streamer once verified over HTTPS whose certificate now does not verify is told to the
// user once, through the event the root turns into a notice; other hosts, and streamers never
// verified, are not.
class CertificateWatchTest : public QObject
{
    Q_OBJECT

    // True when the request failed on the certificate.
    static QCoro::Task<bool> fetchOnce(std::shared_ptr<HttpClient> client, QString url)
    {
        try {
            co_await client->fetch(RequestOptions::get(std::move(url)));
        } catch (const HttpFailure &failure) {
            co_return !failure.sslErrors().isEmpty();
        }
        co_return false;
    }

private Q_SLOTS:
    void aKnownStreamerWithAnUntrustedCertificateIsToldOnce_data()
    {
        QTest::addColumn<bool>("verifiedBefore");
        QTest::addColumn<bool>("connected"); // the request goes to the connected streamer
        QTest::addColumn<int>("told");
        QTest::addRow("known streamer") << true << true << 1;
        QTest::addRow("never verified over https") << false << true << 0;
        QTest::addRow("another host") << true << false << 0;
    }

    void aKnownStreamerWithAnUntrustedCertificateIsToldOnce()
    {
        QFETCH(bool, verifiedBefore);
        QFETCH(bool, connected);
        QFETCH(int, told);

        WatchRig rig(verifiedBefore, connected);
        QVERIFY(rig.listening);
        int published = 0;
        const EventSubscription subscription = rig.events.subscribe<DeviceCertificateRejectedEvent>(
            [&](const DeviceCertificateRejectedEvent &event) {
                ++published;
                QCOMPARE(event.address, rig.address.toString());
            });

        for (int i = 0; i < 3; ++i) {
            // Waited for on the test's own event loop: QCoro::waitFor's does not let the
            // network thread hand the reply its certificate errors.
            auto task = fetchOnce(rig.client, rig.secured.url(u"/get_play_state"_s));
            QTRY_VERIFY_WITH_TIMEOUT(task.isReady(), scaledMs(15000));
            QVERIFY(QCoro::waitFor(std::move(task)));
        }
        QCOMPARE(published, told);
    }

    // Once the known streamer's certificate failed, no request that carries its token goes
    // to that host, on its plain ports either; other requests still do.
    void noTokenGoesToAStreamerWhoseCertificateFailed_data()
    {
        QTest::addColumn<QString>("carrier"); // where the request holds the token
        QTest::addColumn<bool>("sent");
        QTest::addRow("a header") << u"header"_s << false;
        QTest::addRow("a body member") << u"body"_s << false;
        QTest::addRow("a query member") << u"query"_s << false;
        QTest::addRow("a body as text") << u"text"_s << false;
        QTest::addRow("no token") << QString() << true;
    }
    void noTokenGoesToAStreamerWhoseCertificateFailed()
    {
        QFETCH(QString, carrier);
        QFETCH(bool, sent);
        WatchRig rig(true, true);
        QVERIFY(rig.listening);
        TestHttpServer plain;
        QVERIFY(plain.listen(rig.address));
        plain.route("*", u"/get_current_state"_s, TestHttpServer::json(200, Json{{"code", "OK"}}));
        const std::shared_ptr<HttpClient> &client = rig.client;

        // Before the certificate failed the token goes.
        RequestOptions before = RequestOptions::get(plain.url(u"/get_current_state"_s));
        before.headers.set(u"orviaToken"_s, u"t-1"_s);
        QVERIFY(QCoro::waitFor(sendOnce(client, before)));
        QCOMPARE(plain.requestCount(), 1);
        auto rejected = fetchOnce(client, rig.secured.url(u"/get_play_state"_s));
        QTRY_VERIFY_WITH_TIMEOUT(rejected.isReady(), scaledMs(15000));
        QVERIFY(QCoro::waitFor(std::move(rejected)));
        plain.clearRequests();

        RequestOptions options = RequestOptions::post(plain.url(u"/get_current_state"_s));
        if (carrier == u"header"_s)
            options.headers.set(u"orviaToken"_s, u"t-1"_s);
        else if (carrier == u"body"_s)
            options.data = Json{{"orviaToken", "t-1"}, {"page", 1}};
        else if (carrier == u"query"_s)
            options.queryParameters["orviaToken"] = "t-1";
        else if (carrier == u"text"_s)
            options.data = u"{\"orviaToken\":\"t-1\"}"_s;
        else
            options.data = Json{{"page", 1}};
        const bool refused = !QCoro::waitFor(sendOnce(client, options));
        QCOMPARE(refused, !sent);
        QCOMPARE(plain.requestCount(), sent ? 1 : 0);
    }

    // True when the request was answered.
    static QCoro::Task<bool> sendOnce(std::shared_ptr<HttpClient> client, RequestOptions options)
    {
        try {
            co_await client->fetch(std::move(options));
        } catch (const HttpFailure &) {
            co_return false;
        }
        co_return true;
    }
};

} // namespace orvia::test

using orvia::test::CertificateWatchTest;
ORVIA_TEST(CertificateWatchTest)
#include "certificate_watch_test.moc"
