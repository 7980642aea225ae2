/*
 * Runs the DLNA description fetch, the SOAP browse client and the cover-art UDP channel against
 * servers and sockets opened by the tests themselves. Fetch tests start a coroutine that writes
 * into a shared outcome and then poll until it is marked done; browse tests block on the returned
 * task instead. Failures come back as text, because a throwing task cannot be waited for directly.
 * Fetches are timed by a fake clock, browses by the system clock. Routes and receiving sockets
 * must be in place before the call that needs them.
 */
#include "captured_log.h"
#include "data/discovery/cover_art_udp.h"
#include "data/discovery/dlna_browse_client.h"
#include "data/discovery/ssdp_dlna_discovery.h"
#include "fake_clock.h"
#include "fakes/test_http_server.h"
#include "services/http/http_response.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>
#include <QUrl>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Several tests edit this text: they look for "</root>" to insert padding and for "Shelf" to spoil
// the encoding. If either disappears, those rows no longer test what their names say. The control
// URL is relative so that resolving it is covered too.
const QByteArray Description
    = R"(<?xml version="1.0"?><root><device><friendlyName>Shelf</friendlyName><UDN>uuid:7</UDN><serviceList><service><serviceType>urn:schemas-upnp-org:service:ContentDirectory:1</serviceType><controlURL>/ctl</controlURL></service></serviceList></device></root>)"_ba;

// The outcome of one description fetch, filled in when it ends.
struct FetchOutcome
{
    // Set last, on success and on failure alike, so once it is true the other two fields are
    // final.
    bool done = false;
    std::optional<DlnaDevice> device;
    QString error;
};

// Callers drop the returned task, so the coroutine has to own what it uses: the location is taken
// by value and the outcome is shared. The clock is a bare pointer and must outlive the fetch,
// which is why tests wait for done before their locals go.
QCoro::Task<> fetchInto(Clock *clock, QString location, std::shared_ptr<FetchOutcome> outcome)
{
    try {
        outcome->device = co_await fetchDlnaDescription(*clock, location);
    } catch (const std::exception &error) {
        // An exception leaving here would end up in the dropped task and the test would just wait;
        // kept as text, it can be checked.
        outcome->error = QString::fromUtf8(error.what());
    }
    outcome->done = true;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The message of the failure a browse ends with; empty when it succeeds. (Waiting for a task
// that throws does not return in this QCoro.)
QCoro::Task<QString> browseFailure(DlnaBrowseClient *client, QString url, QString objectId)
{
    try {
        // The call itself sits inside the try as well, so a failure is turned into text whether it
        // comes from making the task or from awaiting it.
        auto browsing = client->browse(url, objectId, {}, 0);
        co_await std::move(browsing);
    } catch (const HttpFailure &failure) {
        co_return failure.message();
    } catch (const std::exception &error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

// What talks to media servers and the streamer over real loopback sockets: the description
// fetch and its bounds, the browse call's encodings and errors, and the cover-art channel.
class DlnaNetworkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsADescription()
    {
        // This clock is not advanced here, so no time limit measured on it can run out while the
        // real socket does its work.
        FakeClock clock;
        TestHttpServer server;
        QVERIFY(server.listen());
        server.route("GET", u"/d.xml"_s, TestHttpServer::reply(200, Description, "text/xml"));
        auto outcome = std::make_shared<FetchOutcome>();
        fetchInto(&clock, server.url(u"/d.xml"_s), outcome);
        QVERIFY(waitUntil([&] { return outcome->done; }));
        QVERIFY2(outcome->error.isEmpty(), qPrintable(outcome->error));
        QCOMPARE(outcome->device->name, u"Shelf"_s);
        // The description holds just "/ctl"; the result must be resolved against the address the
        // description came from.
        QCOMPARE(outcome->device->controlUrl, server.url(u"/ctl"_s));
    }

    // A server that sends its head at once and then one byte a second keeps the receive
    // time-out alive for ever: the whole answer must still be in within 3 s.
    void descriptionTricklingForEverIsGivenUp()
    {
        FakeClock clock;
        TestHttpServer server;
        QVERIFY(server.listen());
        server.route("GET", u"/d.xml"_s, TestHttpServer::hold());
        auto outcome = std::make_shared<FetchOutcome>();
        fetchInto(&clock, server.url(u"/d.xml"_s), outcome);
        // The request has to have arrived before first() is called, since the list is empty until
        // then.
        QVERIFY(waitUntil([&] { return !server.pending().isEmpty(); }));
        const auto exchange = server.pending().first();
        // Promises 100000 bytes, but at most 6 + 4 * 4 = 22 are sent, so the body cannot complete
        // and only a time limit can end the fetch.
        exchange->sendRaw("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n<root>"_ba);
        // Four steps of 900 ms make 3.6 s on the fake clock, just past the 3 s limit; three would
        // reach 2.7 s. The loop stops early if the fetch has already ended.
        for (int second = 0; second < 4 && !outcome->done; ++second) {
            exchange->sendRaw("<a/>"_ba);
            (void)waitUntil([] { return false; }, 50ms); // the bytes reach the client
            clock.advance(900ms);
        }
        QVERIFY(waitUntil([&] { return outcome->done; }, scaledBudget(1s)));
        // Both checks are needed: an empty device with no error would mean the answer was read and
        // merely described no usable server.
        QVERIFY(!outcome->device);
        QVERIFY(!outcome->error.isEmpty());
    }

    void refusesDescriptionsItCannotTrust_data()
    {
        QTest::addColumn<QByteArray>("body");

        QByteArray huge = Description;
        // The blanks go in before the closing tag, so the document stays well-formed and its size,
        // over 1 MiB, is the sole reason to refuse it.
        huge.insert(huge.indexOf("</root>"), QByteArray(1024 * 1024, ' '));
        QByteArray latin = Description;
        // 0xE9 opens a three-byte sequence in UTF-8, but "<" follows it. A browse answer with such
        // a byte is decoded with a replacement character; a description is refused.
        latin.replace("Shelf", "Caf\xE9");
        QTest::addRow("larger than a description") << huge;
        QTest::addRow("not UTF-8") << latin;
        QTest::addRow("truncated") << Description.left(Description.size() / 2);
    }
    void refusesDescriptionsItCannotTrust()
    {
        QFETCH(QByteArray, body);
        FakeClock clock;
        TestHttpServer server;
        QVERIFY(server.listen());
        // Status 200 and an XML content type keep the body as the one thing that can cause the
        // refusal.
        server.route("GET", u"/d.xml"_s, TestHttpServer::reply(200, body, "text/xml"));
        auto outcome = std::make_shared<FetchOutcome>();
        fetchInto(&clock, server.url(u"/d.xml"_s), outcome);
        QVERIFY(waitUntil([&] { return outcome->done; }));
        QVERIFY(!outcome->device);
        QVERIFY(!outcome->error.isEmpty());
    }

    void browseReadsUtf16AndReportsBadStatus()
    {
        SystemClock clock; // real sockets, real time-outs
        CapturedLog log;
        TestHttpServer server;
        QVERIFY(server.listen());
        const QString answer
            = uR"(<s:Envelope><s:Body><u:BrowseResponse><Result>&lt;DIDL-Lite&gt;&lt;item id="1"&gt;&lt;dc:title&gt;Ünï&lt;/dc:title&gt;&lt;/item&gt;&lt;/DIDL-Lite&gt;</Result></u:BrowseResponse></s:Body></s:Envelope>)"_s;
        // The mark FF FE announces little-endian, so the loop below writes the low byte first: Ü,
        // U+00DC, goes out as DC 00. The content type names no charset, which leaves the mark as
        // the hint.
        QByteArray body = "\xFF\xFE"_ba;
        for (const QChar c : answer)
            body.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        server.route("POST", u"/ctl"_s, TestHttpServer::reply(200, body, "text/xml"));
        // The body is longer than the error message may quote: of these 400 characters, 300 are
        // expected back.
        server.route("POST", u"/bad"_s, TestHttpServer::reply(500, QByteArray(400, 'x')));
        SoapDlnaBrowseClient client(clock);

        const DlnaBrowseResult result
            = QCoro::waitFor(client.browse(server.url(u"/ctl"_s), u"0"_s, {}, 0));
        QCOMPARE(result.entries.size(), 1);
        QCOMPARE(result.entries.first().title, u"Ünï"_s);
        const TestHttpRequest &request = server.requests().first();
        QCOMPARE(request.header("soapaction"),
            "\"urn:schemas-upnp-org:service:ContentDirectory:1#Browse\""_ba);
        QCOMPARE(request.header("content-type"), "text/xml; charset=\"utf-8\""_ba);
        QCOMPARE(request.header("connection").toLower(), "close"_ba);

        const QString message
            = QCoro::waitFor(browseFailure(&client, server.url(u"/bad"_s), u"7"_s));
        QCOMPARE(message, u"DLNA browse HTTP 500: "_s + QString(300, u'x'));
        // One failure gives exactly one log entry, carrying both the address and the object id.
        QCOMPARE(log.count(u"[dlna] browse failed "_s + server.url(u"/bad"_s) + u" id=7"_s), 1);
    }

    // A listing's pictures are taken only from the server's own host: one elsewhere, on this
    // machine or with no host at all is dropped, a relative one kept.
    void artComesOnlyFromTheServersOwnHost()
    {
        SystemClock clock; // real sockets, real time-outs
        TestHttpServer server;
        QVERIFY(server.listen());
        const QString own = server.url(u"/art/1.jpg"_s);
        const QString host = QUrl(own).host();
        // The address is escaped twice because it sits in XML that is itself escaped inside
        // Result: "&" becomes "&amp;amp;" and is unwrapped once by each reading.
        const auto item = [](int id, const QString &art) {
            return u"&lt;item id=\""_s + QString::number(id)
                + u"\"&gt;&lt;dc:title&gt;t&lt;/dc:title&gt;&lt;upnp:albumArtURI&gt;"_s
                + art.toHtmlEscaped().toHtmlEscaped() + u"&lt;/upnp:albumArtURI&gt;&lt;/item&gt;"_s;
        };
        // Items 1 and 7 name the server's own host, the last with scheme and host in capitals.
        // Items 2 and 3 name other addresses, and item 4 looks relative but carries a host. Item 5
        // has no host, and item 6 is truly relative.
        const QString answer = u"<s:Envelope><s:Body><u:BrowseResponse><Result>&lt;DIDL-Lite&gt;"_s
            + item(1, own) + item(2, u"http://192.0.2.7/art.jpg"_s)
            + item(3, u"http://127.0.0.1:9/art.jpg"_s) + item(4, u"//192.0.2.7/art.jpg"_s)
            + item(5, u"file:///etc/passwd"_s) + item(6, u"/art/6.jpg"_s)
            + item(7, u"HTTP://"_s + host.toUpper() + u"/7.jpg"_s)
            + u"&lt;/DIDL-Lite&gt;</Result></u:BrowseResponse></s:Body></s:Envelope>"_s;
        server.route("POST", u"/ctl"_s, TestHttpServer::reply(200, answer.toUtf8(), "text/xml"));
        SoapDlnaBrowseClient client(clock);

        const DlnaBrowseResult result
            = QCoro::waitFor(client.browse(server.url(u"/ctl"_s), u"0"_s, {}, 0));
        QStringList art;
        for (const DlnaEntry &entry : result.entries)
            art.append(entry.thumbnailUrl);
        QCOMPARE(art,
            (QStringList{own, {}, host == u"127.0.0.1"_s ? u"http://127.0.0.1:9/art.jpg"_s : u""_s,
                {}, {}, u"/art/6.jpg"_s, u"HTTP://"_s + host.toUpper() + u"/7.jpg"_s}));
    }

    // The answer is read on a worker; one that cannot be read fails that browse alone.
    void anUnreadableAnswerFailsItsBrowse_data()
    {
        QTest::addColumn<QByteArray>("body");
        // One body fails at its first characters, the other breaks off inside the escaped listing,
        // before Result is closed.
        QTest::addRow("not XML") << "<<< no listing here"_ba;
        QTest::addRow("truncated")
            << "<s:Envelope><s:Body><u:BrowseResponse><Result>&lt;DIDL-Lite&gt;&lt;item id=\"1"_ba;
    }
    void anUnreadableAnswerFailsItsBrowse()
    {
        QFETCH(QByteArray, body);
        SystemClock clock;
        CapturedLog log;
        TestHttpServer server;
        QVERIFY(server.listen());
        server.route("POST", u"/bad"_s, TestHttpServer::reply(200, body, "text/xml"));
        // Served to the same client after the failure, to show that nothing of the failed browse
        // lingers in it.
        server.route("POST", u"/good"_s,
            TestHttpServer::reply(200,
                "<s:Envelope><s:Body><u:BrowseResponse><Result>&lt;DIDL-Lite&gt;&lt;container "
                "id=\"9\"&gt;&lt;dc:title&gt;A&lt;/dc:title&gt;&lt;/container&gt;&lt;/DIDL-Lite&gt;"
                "</Result><TotalMatches>4</TotalMatches><NumberReturned>1</NumberReturned>"
                "</u:BrowseResponse></s:Body></s:Envelope>"_ba,
                "text/xml"));
        SoapDlnaBrowseClient client(clock);
        const QString failure
            = QCoro::waitFor(browseFailure(&client, server.url(u"/bad"_s), u"3"_s));
        QVERIFY(!failure.isEmpty());
        QCOMPARE(log.count(u"[dlna] browse failed "_s + server.url(u"/bad"_s) + u" id=3"_s), 1);
        const DlnaBrowseResult good
            = QCoro::waitFor(client.browse(server.url(u"/good"_s), u"0"_s, {}, 0));
        QCOMPARE(good.entries.size(), 1);
        // One entry from position 0 out of 4 in all: 0 + 1 < 4, so more must follow.
        QVERIFY(good.hasMore);
    }

    // Anyone on the LAN can send to the answer port; only the connected streamer's answers
    // reach the screens, and every listener gets each of them.
    void coverArtAnswersOnlyFromTheConnectedStreamer()
    {
        const QHostAddress streamer = nextLoopbackAddress();
        const QHostAddress stranger = nextLoopbackAddress();
        IoOrviaThumbUdp channel([streamer] { return streamer.toString(); });
        QVERIFY(channel.ensureListening());
        // Two spies on one signal stand for two listeners; each must get the answer once.
        QSignalSpy first(&channel, &OrviaThumbUdp::messageReceived);
        QSignalSpy second(&channel, &OrviaThumbUdp::messageReceived);

        QUdpSocket fromStranger;
        QUdpSocket fromStreamer;
        // Binding fixes the sender address the channel sees, which is what tells the two apart;
        // port 0 lets the system pick a free one.
        QVERIFY(fromStranger.bind(stranger, 0));
        QVERIFY(fromStreamer.bind(streamer, 0));
        // The stranger sends first, so if its datagram were let through it would show up in the
        // counts and in the path checked below.
        fromStranger.writeDatagram(
            R"({"filename":"x","path":"/evil.jpg"})"_ba, QHostAddress::LocalHost, 51053);
        fromStreamer.writeDatagram(
            R"({"filename":"a.flac","path":"/a.jpg"})"_ba, QHostAddress::LocalHost, 51053);
        QVERIFY(waitUntil([&] { return first.size() >= 1; }));
        (void)waitUntil([] { return false; }, 100ms); // room for a datagram that must not come
        QCOMPARE(first.size(), 1);
        QCOMPARE(second.size(), 1);
        QCOMPARE(first.first().first().value<OrviaThumbUdpMessage>().path, u"/a.jpg"_s);
    }

    void coverArtRequestGoesToTheStreamer()
    {
        const QHostAddress streamer = nextLoopbackAddress();
        QUdpSocket device;
        // Bound before any request goes out, because a datagram sent to an unbound port is lost.
        QVERIFY(device.bind(streamer, 51054));
        // No streamer is connected here, so the requests have to go by the address passed in each
        // call.
        IoOrviaThumbUdp channel([] { return std::optional<QString>(); });
        // The first three calls must send nothing: a blank host, an empty path, and a host name
        // where an address is expected. The fourth has stray blanks around address and path, which
        // are trimmed.
        channel.requestEmbeddedArt(u" "_s, u"/storage/USB/a.flac"_s);
        channel.requestEmbeddedArt(streamer.toString(), u""_s);
        channel.requestEmbeddedArt(u"streamer.local"_s, u"/storage/USB/a.flac"_s);
        channel.requestEmbeddedArt(u" "_s + streamer.toString(), u"/storage/USB/a.flac "_s);
        QVERIFY(waitUntil([&] { return device.hasPendingDatagrams(); }));
        // Reading the first datagram also checks the order: had the empty path been sent, it would
        // be read here instead.
        QCOMPARE(device.receiveDatagram().data(), "opn:0,/mnt/media_rw/USB/a.flac"_ba);
        (void)waitUntil([] { return false; }, 100ms); // room for a datagram that must not come
        QVERIFY(!device.hasPendingDatagrams());
    }
};

ORVIA_TEST(DlnaNetworkTest)

} // namespace orvia::test

#include "dlna_network_test.moc"
