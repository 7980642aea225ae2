/*
 * Drives single SSDP discovery runs on loopback, with the protocol's timing under a fake clock
 * while datagrams and HTTP requests travel over real sockets. Advancing the clock therefore makes
 * a step due, and a short real wait then lets its packets arrive. The tests cover the three ways a
 * run can end: time-out after a server was found, cancellation by the listener, and a failed bind.
 * They read the outcome from the stream's callbacks and from the captured log, which needs the
 * info level switched on first.
 */
#include "captured_log.h"
#include "data/discovery/ssdp_dlna_discovery.h"
#include "discovery/test_network_source.h"
#include "fake_clock.h"
#include "fakes/test_http_server.h"
#include "loopback.h"
#include "test_registry.h"

#include <QLoggingCategory>
#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The control URL is relative, so it has to be resolved against the description's own address:
// /d.xml plus "ctl" gives /ctl.
const QByteArray RunDescription
    = R"(<?xml version="1.0"?><root><device><friendlyName>Den</friendlyName><serviceList><service><serviceType>urn:schemas-upnp-org:service:ContentDirectory:1</serviceType><controlURL>ctl</controlURL></service></serviceList></device></root>)"_ba;

// ST stays the same whatever was searched for, so the server's answers to three different searches
// are identical byte for byte.
QByteArray answer(const QString &location)
{
    return ("HTTP/1.1 200 OK\r\nCACHE-CONTROL: max-age=1800\r\nLocation: " + location.toUtf8()
        + "\r\nST: urn:schemas-upnp-org:device:MediaServer:1\r\n\r\n");
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// One discovery run on loopback with the fake clock: a server on 127.0.0.1 answering the
// unicast search, as a server on this PC does.
class SsdpRunTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The search's own lines are routine events, written at info.
    void initTestCase() { QLoggingCategory::setFilterRules(u"orvia.info=true"_s); }
    // Filter rules hold for the whole process; clearing them keeps info lines from leaking into
    // other tests.
    void cleanupTestCase() { QLoggingCategory::setFilterRules({}); }

    void findsEachServerOnceAndIgnoresForgedAnswers()
    {
        FakeClock clock;
        CapturedLog log;
        TestHttpServer server;
        QVERIFY(server.listen(QHostAddress(u"127.0.0.1"_s)));
        server.route("GET", u"/d.xml"_s, TestHttpServer::reply(200, RunDescription, "text/xml"));
        TestHttpServer decoy;
        QVERIFY(decoy.listen(QHostAddress(u"127.0.0.1"_s)));
        decoy.route("GET", u"/d.xml"_s, TestHttpServer::reply(200, RunDescription, "text/xml"));
        QUdpSocket responder;
        // Searches go to the fixed SSDP port, so the responder cannot take a free one as the
        // forger does.
        QVERIFY(responder.bind(QHostAddress(u"127.0.0.1"_s), 1900));
        QUdpSocket forger;
        // Another loopback address, so the forger's answers come from a host other than the one
        // their Location names.
        QVERIFY(forger.bind(QHostAddress(u"127.0.0.9"_s), 0));

        // The run binds an address of this test's own: searches of other tests' runs reach the
        // responder too, from other addresses, and nothing the run sends leaves this machine.
        TestNetworkSource network;
        network.bind = nextLoopbackAddress();
        SsdpDlnaDiscovery discovery(network, clock);
        // The searches this run sent that the responder holds; other runs' are dropped.
        QList<QNetworkDatagram> searches;
        const auto receive = [&] {
            while (responder.hasPendingDatagrams()) {
                QNetworkDatagram request = responder.receiveDatagram();
                // Going through the IPv4 number turns an IPv4-mapped IPv6 sender into plain IPv4,
                // which then compares equal to the bound address.
                if (QHostAddress(request.senderAddress().toIPv4Address()) == network.bind)
                    searches.append(std::move(request));
            }
        };
        const auto stream = discovery.discover();
        clock.advance(1s);
        receive();
        QVERIFY2(searches.isEmpty(), "nothing is sent before the listener listens");
        QList<DlnaDevice> found;
        bool done = false;
        stream->listen(
            [&found](const DlnaDevice &device) { found.append(device); }, [&done] { done = true; });

        // One millisecond short of the 400 ms at which the first search may go out. The real wait
        // gives a datagram sent too early time to show up.
        clock.advance(399ms);
        (void)waitUntil([] { return false; }, 50ms);
        receive();
        QVERIFY(searches.isEmpty());
        // Brings the run to 400 ms and 120 ms beyond. The clock then stands still, so all three
        // searches must be due within 520 ms of listening.
        clock.advance(1ms + 120ms);
        QStringList targets;
        bool mxTwo = true;
        QVERIFY(waitUntil([&] {
            receive();
            while (!searches.isEmpty()) {
                const QNetworkDatagram request = searches.takeFirst();
                // Collected in a flag because QVERIFY returns without a value, which a lambda that
                // returns bool cannot do.
                mxTwo = mxTwo && request.data().contains("\r\nMX: 2\r\n");
                targets.append(parseSsdpHeaders(request.data()).value(u"st"_s));
                const QString location = server.url(u"/d.xml"_s);
                // A stranger names the server's description first: it must not be fetched for
                // the stranger, nor keep the server's own answer from counting.
                forger.writeDatagram(
                    answer(location), request.senderAddress(), request.senderPort());
                // The second forgery names a server that nobody else mentions, so one request at
                // the decoy is enough to show that a forged answer was followed.
                forger.writeDatagram(
                    answer(decoy.url(u"/d.xml"_s)), request.senderAddress(), request.senderPort());
                (void)waitUntil([] { return false; }, 20ms);
                // Sent last, after a pause, so that the forgeries are already in when the server's
                // own answer arrives.
                responder.writeDatagram(
                    answer(location), request.senderAddress(), request.senderPort());
            }
            return targets.size() >= 3;
        }));
        QVERIFY(mxTwo);
        // Compares order and number: one search for each target, with no repeats so far.
        QCOMPARE(targets,
            QStringList({u"urn:schemas-upnp-org:device:MediaServer:1"_s,
                u"urn:schemas-upnp-org:device:MediaServer:2"_s,
                u"urn:schemas-upnp-org:service:ContentDirectory:1"_s}));
        QVERIFY(waitUntil([&] { return !found.isEmpty(); }));
        (void)waitUntil([] { return false; }, 100ms);
        // Nine answers went out, three searches times two forged and one real. They must come down
        // to one device, one fetch of the description and none from the decoy. The wait before
        // gives a second result time to appear.
        QCOMPARE(found.size(), 1);
        QCOMPARE(server.requestCount(), 1);
        QCOMPARE(decoy.requestCount(), 0);
        QCOMPARE(found.first().name, u"Den"_s);
        QCOMPARE(found.first().controlUrl, server.url(u"/ctl"_s));

        // Fake time again: it takes the run past the end of its search window, where the stream
        // reports done by itself.
        clock.advance(6s);
        QVERIFY(done);
        QCOMPARE(log.count(u"[dlna] discovery done (timeout) unique=1"_s), 1);
    }

    void cancellingEndsTheRunOnce()
    {
        FakeClock clock;
        CapturedLog log;
        TestNetworkSource network;
        network.bind = nextLoopbackAddress();
        SsdpDlnaDiscovery discovery(network, clock);
        const auto stream = discovery.discover();
        bool done = false;
        stream->listen([](const DlnaDevice &) {}, [&done] { done = true; });
        // Still before the first search is due at 400 ms, so the cancel has to drop timers that
        // are waiting.
        clock.advance(300ms);
        stream->cancel();
        clock.advance(10s);
        // A cancelled stream does not call its done callback, even once the window would have
        // closed.
        QVERIFY(!done);
        // The open prefix counts endings of any kind and the next check names the kind; together
        // they rule out a later time-out line.
        QCOMPARE(log.count(u"[dlna] discovery done ("_s), 1);
        QCOMPARE(log.count(u"[dlna] discovery done (cancelled) unique=0"_s), 1);
        QCOMPARE(clock.pendingTimers(), 0);
    }

    void endsAtOnceWhenNothingBinds()
    {
        FakeClock clock;
        CapturedLog log;
        TestNetworkSource network;
        network.bind = QHostAddress(u"192.0.2.1"_s); // not an address of this machine
        SsdpDlnaDiscovery discovery(network, clock);
        const auto stream = discovery.discover();
        bool done = false;
        stream->listen([](const DlnaDevice &) {}, [&done] { done = true; });
        // No clock step or event loop lies between listen() and this check, so the callback must
        // have run inside listen(). Unlike a cancel, a failed bind does report done.
        QVERIFY(done);
        QCOMPARE(log.count(u"[dlna] udp bind failed: "_s), 1);
        QCOMPARE(log.count(u"[dlna] discovery done (bind-failed)"_s), 1);
    }
};

ORVIA_TEST(SsdpRunTest)

} // namespace orvia::test

#include "ssdp_run_test.moc"
