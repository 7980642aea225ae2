/*
 * Checks which certificates an HTTP client accepts under a DeviceSecurityContext, and when that
 * context reads its root certificates. Test authorities issue certificates on the spot, a loopback
 * server presents them, and a client holding the context asks for a page, so the outcome shows the
 * verdict of a real handshake. The context takes the trusted roots and, separately, the streamer
 * roots; a chain under a streamer root may mismatch its name when the host is an IP address. The
 * last tests follow the reading of the roots, whose state all copies of a context share.
 */
#include "captured_log.h"
#include "core/clock.h"
#include "fakes/test_ca.h"
#include "fakes/test_http_server.h"
#include "http_test_support.h"
#include "services/http/device_security_context.h"
#include "services/http/http_client.h"
#include "services/http/orvia_dio_retry_interceptor.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace http_test_support;

// The tests keep no state in the class: each makes its own authorities and contexts. Requests run
// on Clock::instance(), not on a clock moved by hand.
class TlsTest : public QObject
{
    Q_OBJECT

private:
    // Serves `certificate` on a new loopback address and asks it for "/ok" with `context`.
    static Outcome askThroughTls(const TestCertificate &certificate, const QHostAddress &address,
        const DeviceSecurityContext &context)
    {
        TestHttpServer server;
        // The chain is served along with the certificate, so that a client knowing only the root
        // can be given what lies between the two.
        server.setTls(certificate.certificate, certificate.key, certificate.chain);
        server.route("GET", u"/ok"_s, TestHttpServer::reply(200, "secure"));
        // An empty outcome has neither response nor failure; the tests that expect an answer
        // report it as "no outcome".
        if (!server.listen(address))
            return {};
        // Each call makes its own client, so no connection opened under another context can be
        // reused.
        auto client = HttpClient::create(Clock::instance(), {.securityContext = context});
        return QCoro::waitFor(attempt(client, RequestOptions::get(server.url(u"/ok"_s))));
    }

private Q_SLOTS:
    void streamerChainsMayMismatchTheirIpName_data()
    {
        QTest::addColumn<bool>("throughIntermediate");
        QTest::addRow("issued by the streamer root") << false;
        QTest::addRow("issued by an intermediate under it") << true;
    }

    void streamerChainsMayMismatchTheirIpName()
    {
        QFETCH(bool, throughIntermediate);
        const TestCa streamerRoot(u"Streamer Root CA"_s);
        // Made for both rows, but it issues the device certificate only in the second.
        const TestCa intermediate = streamerRoot.intermediate(u"Streamer Issuing CA"_s);
        const TestCa &issuer = throughIntermediate ? intermediate : streamerRoot;
        // The name the device carries, never its LAN address.
        const TestCertificate device = issuer.issue(u"streamer.local"_s, {u"streamer.local"_s});

        // Only the root is given to the context, never the intermediate. The URL holds a loopback
        // address while the certificate names streamer.local, so the name mismatches in both rows.
        const Outcome outcome = askThroughTls(device, nextLoopbackAddress(),
            DeviceSecurityContext({streamerRoot.certificate()}, {streamerRoot.certificate()}));
        // Shows the failure's own text when there is no response, which tells a refused
        // certificate from a server that did not start.
        QVERIFY2(outcome.response, outcome.failure ? outcome.failure->what() : "no outcome");
        QCOMPARE(outcome.response->data.text(), u"secure"_s);
    }

    void refusesEveryOtherTlsError_data()
    {
        QTest::addColumn<QString>("issuer"); // "self", "other", "streamer", "unknown"
        QTest::addColumn<bool>("streamerIsStreamerRoot");
        QTest::addColumn<bool>("nameMatches");

        // The address matches and a streamer root is set, so what is left to refuse is the missing
        // trust in the certificate itself.
        QTest::addRow("self-signed, even with the right address") << u"self"_s << true << true;
        QTest::addRow("another trusted root, mismatched name") << u"other"_s << true << false;
        // The chain leads to a trusted root, but the list of streamer roots is empty, so nothing
        // excuses the mismatched name.
        QTest::addRow("streamer CA trusted but not a streamer root")
            << u"streamer"_s << false << false;
        // A matching address does not make up for a root that the context does not hold.
        QTest::addRow("an unknown CA, right address") << u"unknown"_s << true << true;
    }

    void refusesEveryOtherTlsError()
    {
        QFETCH(QString, issuer);
        QFETCH(bool, streamerIsStreamerRoot);
        QFETCH(bool, nameMatches);

        const TestCa streamerRoot(u"Streamer Root CA"_s);
        const TestCa otherRoot(u"Some Public Root"_s);
        const TestCa unknownRoot(u"Nobody Trusts Me"_s);
        // Chosen before the certificate is issued, because the certificate has to carry the
        // address in the rows where the name matches.
        const QHostAddress address = nextLoopbackAddress();
        // The URL's host is an IP address, so this list decides the match; the DNS name below
        // never fits it.
        const QList<QHostAddress> ips
            = nameMatches ? QList<QHostAddress>{address} : QList<QHostAddress>{};
        const QStringList names{u"elsewhere.example"_s};
        TestCertificate certificate;
        if (issuer == u"self"_s)
            certificate = TestCa::selfSigned(u"streamer"_s, names, ips);
        else if (issuer == u"other"_s)
            certificate = otherRoot.issue(u"elsewhere.example"_s, names, ips);
        else if (issuer == u"streamer"_s)
            certificate = streamerRoot.issue(u"streamer.local"_s, names, ips);
        else
            certificate = unknownRoot.issue(u"streamer.local"_s, names, ips);

        // The other root stands in for one of the system's roots.
        const DeviceSecurityContext context({otherRoot.certificate(), streamerRoot.certificate()},
            streamerIsStreamerRoot ? QList<QSslCertificate>{streamerRoot.certificate()}
                                   : QList<QSslCertificate>{});
        const Outcome outcome = askThroughTls(certificate, address, context);
        QVERIFY(outcome.failure);
        // A refused certificate is reported as Unknown, the kind for which the retry interceptor
        // goes by the message. The last check makes sure its text is not taken for a lost
        // connection, which would send the request again.
        QCOMPARE(outcome.failure->kind(), HttpFailureKind::Unknown);
        QVERIFY(!outcome.failure->sslErrors().isEmpty());
        QVERIFY(!outcome.failure->errorText().isEmpty());
        QVERIFY(!OrviaDioRetryInterceptor::isTransient(*outcome.failure));
    }

    void otherRootsMustMatchTheName()
    {
        const TestCa streamerRoot(u"Streamer Root CA"_s);
        const TestCa otherRoot(u"Some Public Root"_s);
        const QHostAddress address = nextLoopbackAddress();
        // Carries the server's address, unlike the "another trusted root" row of the test above.
        // The pair shows that such a root is trusted, but only with a matching name.
        const TestCertificate certificate
            = otherRoot.issue(u"service.example"_s, {u"service.example"_s}, {address});

        const Outcome outcome = askThroughTls(certificate, address,
            DeviceSecurityContext({otherRoot.certificate(), streamerRoot.certificate()},
                {streamerRoot.certificate()}));
        QVERIFY2(outcome.response, outcome.failure ? outcome.failure->what() : "no outcome");
    }

    // Calls acceptsErrors() directly with errors built by hand, so hosts can be tried that no test
    // server could listen on.
    void acceptsTheMismatchOnlyForAnIpAddressedHost()
    {
        const TestCa streamerRoot(u"Streamer Root CA"_s);
        const TestCertificate device = streamerRoot.issue(u"streamer.local"_s);
        const DeviceSecurityContext context(
            {streamerRoot.certificate()}, {streamerRoot.certificate()});
        const QList<QSslError> mismatch{QSslError(QSslError::HostNameMismatch, device.certificate)};
        // The chain holds the device certificate alone, without the root that issued it.
        const QList<QSslCertificate> chain{device.certificate};

        // IPv4 and bracketed IPv6 hosts both count as addresses; a host name, even a .local one,
        // does not.
        QVERIFY(context.acceptsErrors(QUrl(u"https://192.168.0.20:9283/x"_s), mismatch, chain));
        QVERIFY(context.acceptsErrors(QUrl(u"https://[fe80::1]:9283/x"_s), mismatch, chain));
        QVERIFY(!context.acceptsErrors(QUrl(u"https://other.local:9283/x"_s), mismatch, chain));
        // Every error in the list has to be excusable. The host is an IP address again, so it is
        // the expiry beside the mismatch that brings the refusal.
        const QList<QSslError> expired{QSslError(QSslError::HostNameMismatch, device.certificate),
            QSslError(QSslError::CertificateExpired, device.certificate)};
        QVERIFY(!context.acceptsErrors(QUrl(u"https://192.168.0.20/x"_s), expired, chain));
    }

    void loadsTheStreamerRootWhenItIsThere()
    {
        const TestCa streamerRoot(u"Streamer Root CA"_s);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"rootCA.crt"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(streamerRoot.certificate().toPem());
        // Closing writes out what the file object still buffers, so that the loader finds the
        // complete certificate.
        file.close();

        const DeviceSecurityContext loaded = QCoro::waitFor(loadDeviceSecurityContext(path));
        // The root from the file is both a streamer root and one of the trusted authorities;
        // without the second the handshake would not trust the chain.
        QCOMPARE(loaded.streamerRoots(), QList<QSslCertificate>{streamerRoot.certificate()});
        QVERIFY(loaded.configuration().caCertificates().contains(streamerRoot.certificate()));

        // Starts capturing after the successful load, so that the single line counted below comes
        // from the missing file.
        CapturedLog log;
        const DeviceSecurityContext without
            = QCoro::waitFor(loadDeviceSecurityContext(folder.filePath(u"missing.crt"_s)));
        // A missing file is no error for the caller: it gets a usable context without streamer
        // roots, and the log tells why.
        QVERIFY(without.streamerRoots().isEmpty());
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().contains(u"rootCA 로드 실패: "_s));
    }

    // The system's roots are some hundred files. None is read when the context is made, nor
    // for a plain request; the first TLS request has them read, before it goes out.
    void readsTheRootsAtTheFirstTlsRequest()
    {
        const DeviceSecurityContext context
            = QCoro::waitFor(loadDeviceSecurityContext(QStringList{u"/nonexistent/rootCA.crt"_s}));
        QVERIFY(!context.hasReadRoots());

        TestHttpServer plain;
        plain.route("GET", u"/ok"_s, TestHttpServer::reply(200, "plain"));
        QVERIFY(plain.listen());
        auto client = HttpClient::create(Clock::instance(), {.securityContext = context});
        const Outcome plainOutcome
            = QCoro::waitFor(attempt(client, RequestOptions::get(plain.url(u"/ok"_s))));
        QVERIFY(plainOutcome.response);
        // The client was given this context, yet a request without TLS leaves the roots unread.
        QVERIFY(!context.hasReadRoots());

        // A streamer root the context does not hold: the handshake needs the roots, and
        // refuses the chain with them.
        const TestCa otherRoot(u"Other Streamer Root"_s);
        // The request works with the context handed to a new client, and the check on the local
        // object below sees the read all the same.
        const Outcome secure
            = askThroughTls(otherRoot.issue(u"streamer.local"_s, {u"streamer.local"_s}),
                nextLoopbackAddress(), context);
        QVERIFY(secure.failure && !secure.failure->sslErrors().isEmpty());
        QVERIFY(context.hasReadRoots());
        // The streamer file does not exist, so the authorities are exactly the system's, with
        // nothing added.
        QCOMPARE(
            context.configuration().caCertificates(), QSslConfiguration::systemCaCertificates());
    }

    // Read ahead of a request, the roots come from a worker: the caller's thread goes on
    // meanwhile, and every copy of the context has them once the task is done.
    void readsTheRootsOffTheCallersThread()
    {
        const DeviceSecurityContext context
            = DeviceSecurityContext::readOnFirstUse({u"/nonexistent/rootCA.crt"_s});
        // Copied before the read, to show that a copy does not freeze the state it was taken in.
        const DeviceSecurityContext copy = context;
        QCoro::Task<> reading = context.readRoots();
        // A read done on this thread inside the call would have left the task ready already.
        QVERIFY(!reading.isReady());
        QCoro::waitFor(std::move(reading));
        QVERIFY(copy.hasReadRoots());
        QCOMPARE(copy.configuration().caCertificates(), QSslConfiguration::systemCaCertificates());
    }

    // What waits for the roots reads none itself: it has them once a request or a read ahead
    // did, at once when they are there, and never after its receiver went.
    void handsTheRootsOnOnceSomeoneReadThem()
    {
        const DeviceSecurityContext context
            = DeviceSecurityContext::readOnFirstUse({u"/nonexistent/rootCA.crt"_s});
        QObject receiver;
        QList<QSslConfiguration> taken;
        // Registered before the roots are there, so the function is kept until someone reads them.
        context.whenRead(&receiver,
            [&taken](const QSslConfiguration &configuration) { taken.append(configuration); });
        int takenByGone = 0;
        {
            // Destroyed at the end of the block, before the read; its function must then be
            // dropped, not called late.
            QObject gone;
            context.whenRead(&gone, [&takenByGone](const QSslConfiguration &) { ++takenByGone; });
        }
        // Gives queued work a chance to run, so the empty list afterwards shows that registering
        // alone starts no read.
        QCoreApplication::processEvents();
        QVERIFY(taken.isEmpty());
        QVERIFY(!context.hasReadRoots());

        QCoro::waitFor(context.readRoots());
        // The hand-over may still be on its way when the read's task is done, so the test waits
        // for it.
        QVERIFY(waitUntil([&] { return !taken.isEmpty(); }));
        QCOMPARE(taken.size(), 1);
        QCOMPARE(taken.first().caCertificates(), QSslConfiguration::systemCaCertificates());
        // Checked after the living receiver was served, when a call for the destroyed one would
        // have had its chance too.
        QCOMPARE(takenByGone, 0);

        int takenLater = 0;
        context.whenRead(&receiver, [&takenLater](const QSslConfiguration &) { ++takenLater; });
        // Compared straight after the call, with no event loop in between: once the roots are
        // there, the function runs inside whenRead().
        QCOMPARE(takenLater, 1);
    }
};

} // namespace orvia::test

using orvia::test::TlsTest;
ORVIA_TEST(TlsTest)
#include "tls_test.moc"
