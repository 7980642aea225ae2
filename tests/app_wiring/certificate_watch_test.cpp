#include "core/clock.h"
#include "core/device_connection.h"
#include "core/event_controller.h"
#include "data/discovery/verified_https_devices.h"
#include "fakes/test_ca.h"
#include "fakes/test_http_server.h"
#include "loopback.h"
#include "orvia_one/app/app_request_interceptors.h"
#include "orvia_one/core/events/app_events.h"
#include "services/http/http_client.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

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

        // The streamer's certificate is from a root the app does not trust.
        const QHostAddress address = nextLoopbackAddress();
        const TestCa unknownRoot(u"Unknown Root"_s);
        const TestCertificate certificate = unknownRoot.issue(u"streamer"_s, {}, {address});
        TestHttpServer streamer;
        streamer.setTls(certificate.certificate, certificate.key, certificate.chain);
        QVERIFY(streamer.listen(address));
        streamer.route("GET", u"/get_play_state"_s, TestHttpServer::reply(200, "x"));

        TempPreferences prefs;
        VerifiedHttpsDevices httpsDevices(*prefs);
        if (verifiedBefore)
            httpsDevices.remember(u"DEV1"_s, streamer.address().toString());
        const DeviceConnection connection{
            .ip = connected ? streamer.address().toString() : u"192.0.2.7"_s,
            .deviceId = u"DEV1"_s};
        EventController events;
        int published = 0;
        const EventSubscription subscription = events.subscribe<DeviceCertificateRejectedEvent>(
            [&](const DeviceCertificateRejectedEvent &event) {
                ++published;
                QCOMPARE(event.address, streamer.address().toString());
            });
        const auto client = HttpClient::create(Clock::instance());
        AppRequestInterceptors interceptors({.client = client,
            .clock = Clock::instance(),
            .events = events,
            .connection = [connection] { return connection; },
            .httpsDevices = &httpsDevices});
        interceptors.appendAnswerGuards();

        for (int i = 0; i < 3; ++i) {
            // Waited for on the test's own event loop: QCoro::waitFor's does not let the
            // network thread hand the reply its certificate errors.
            auto task = fetchOnce(client, streamer.url(u"/get_play_state"_s));
            QTRY_VERIFY_WITH_TIMEOUT(task.isReady(), 15000);
            QVERIFY(QCoro::waitFor(std::move(task)));
        }
        QCOMPARE(published, told);
    }
};

} // namespace orvia::test

using orvia::test::CertificateWatchTest;
ORVIA_TEST(CertificateWatchTest)
#include "certificate_watch_test.moc"
