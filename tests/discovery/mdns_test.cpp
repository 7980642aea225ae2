/*
 * Tests mDNS discovery from the bytes of a message up to the devices reported and cached. The
 * helpers at the top build services and encoded answers, and supply small coroutines that write
 * what happened into shared lists. The gate and browse tests run on a fake clock, the latter with
 * a fake network too, so time moves only when a test advances it. The later tests drive the real
 * browser and transport over loopback sockets, and there they wait for a condition instead of
 * stepping time.
 */
#include "captured_log.h"
#include "data/discovery/device_mdns_browse.h"
#include "data/discovery/device_payload.h"
#include "data/discovery/mdns_device_cache.h"
#include "data/discovery/mdns_discovery_gate.h"
#include "fake_clock.h"
#include "fake_mdns_browser.h"
#include "fakes/test_http_server.h"
#include "loopback.h"
#include "platform/mdns_browser.h"
#include "platform/mdns_message.h"
#include "platform/mdns_transport.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

#include <algorithm>
#include <atomic>
#include <thread>

// Lets a service travel through a QTest data column, which stores its values as QVariant. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(orvia::MdnsService)

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace orvia::discovery;

namespace mdns_test_detail {

MdnsService streamer(
    QString name, QStringList hosts, mdns::TxtAttributes txt, QStringList senders = {})
{
    MdnsService service;
    service.name = std::move(name);
    service.type = u"_http._tcp"_s;
    service.hostAddresses = hosts;
    service.hostName = u"peer.local"_s;
    service.port = 9283;
    service.attributes = std::move(txt);
    service.senderAddresses = senders.isEmpty() ? hosts : senders;
    return service;
}

struct Report
{
    QString address;
    Json attributes;
};

// The callbacks in these tests are plain lambdas that call a coroutine like this one. By-value
// parameters are kept in the coroutine's frame, whereas the captures of a lambda that is itself a
// coroutine die with the lambda object, even if the coroutine is still suspended.
QCoro::Task<> record(std::shared_ptr<QList<Report>> reports, QString address, Json attributes)
{
    reports->append({address, attributes});
    co_return;
}

QCoro::Task<bool> confirmAndNote(
    std::shared_ptr<QStringList> asked, QString address, QString id, bool answer)
{
    asked->append(address + u' ' + id);
    co_return answer;
}

QCoro::Task<> noteAmp(std::shared_ptr<QStringList> reports, QString address)
{
    reports->append(address);
    co_return;
}

struct BrowseOutcome
{
    // Reports keep the order in which the callback was called, repeats included.
    QList<Report> reports;
    bool ended = false;
};

// One streamer browse: its events settle, then the caller's cancel test stops it.
BrowseOutcome browseStreamers(FakeClock &clock, MdnsBrowseEnvironment environment)
{
    const auto reports = std::make_shared<QList<Report>>();
    // The list is shared, so copies of the callback made by the browse still write to the one read
    // at the end.
    const DeviceServiceCallback callback = [reports](QString address, Json attributes) {
        return record(reports, address, attributes);
    };
    // Held by shared pointer because the predicate is kept by the browse, which may still be
    // running when this function returns with ended set to false.
    const auto stop = std::make_shared<bool>(false);
    auto browse
        = runDeviceMdnsDiscovery([stop] { return *stop; }, callback, std::move(environment));
    // Fake events are queued with a zero delay, and a resolved event is queued only after a found
    // event has led to a resolve() call. Hence two rounds.
    clock.settle();
    clock.settle();
    *stop = true;
    // The browse learns of the stop by polling its predicate. These 250 ms have to cover one poll
    // and the shutdown, or ended comes back false.
    clock.advance(250);
    return {*reports, browse.isReady()};
}

// Logs the gate's cancel flag on entry and again after 100 ms. The first entry shows whether a
// request leaked in from the previous holder, the second whether one arrived during this run. The
// failure comes last, so a failing step leaves the same entries as a good one.
QCoro::Task<> gatedStep(std::shared_ptr<QStringList> log, QString name, bool fail, Clock *clock,
    MdnsDiscoveryGate *gate)
{
    log->append(name + u" start"_s);
    log->append(name + (gate->isCancelRequested() ? u" cancelled"_s : u" fresh"_s));
    co_await clock->delay(100ms);
    log->append(name + (gate->isCancelRequested() ? u" cancelled"_s : u" fresh"_s));
    if (fail)
        throw std::runtime_error("browse failed");
}

QCoro::Task<> runGated(std::shared_ptr<QStringList> log, QString name, bool fail, Clock *clock,
    MdnsDiscoveryGate *gate)
{
    // An exception from the step comes back through runExclusive(). Catching it here puts it in
    // the log in its proper place, ahead of the next holder's start.
    try {
        // A named local lives in this coroutine's frame until the await is over, so the action
        // stays valid while it waits its turn behind other holders.
        const MdnsDiscoveryGate::Action action
            = [log, name, fail, clock, gate] { return gatedStep(log, name, fail, clock, gate); };
        co_await gate->runExclusive(action);
    } catch (const std::exception &) {
        log->append(name + u" failed"_s);
    }
}

// Encodes a complete answer for one instance: the PTR as the answer, with SRV, TXT and A as
// additionals. Tests index the decoded records in this order, so a new record belongs at the end.
// The PTR is named _http._tcp.local whatever the instance's own type is, which matters to the
// tests that need an unrelated answer.
QByteArray responseBytes(const mdns::Name &instance, const QHostAddress &address)
{
    mdns::Message answer;
    answer.flags = mdns::Message::ResponseFlag | mdns::Message::AuthoritativeFlag;
    mdns::ResourceRecord ptr;
    ptr.name = {u"_http"_s, u"_tcp"_s, u"local"_s};
    ptr.type = mdns::TypePtr;
    ptr.target = instance;
    mdns::ResourceRecord srv;
    srv.name = instance;
    srv.type = mdns::TypeSrv;
    srv.srv.port = 9283;
    // Must equal the name of the A record below, since that is the link from the instance to its
    // address.
    srv.srv.target = {u"peer"_s, u"local"_s};
    mdns::ResourceRecord txt;
    txt.name = instance;
    txt.type = mdns::TypeTxt;
    txt.txt = mdns::txtStrings({{u"deviceIP"_s, address.toString()}, {u"deviceID"_s, u"1A2B"_s}});
    mdns::ResourceRecord a;
    a.name = {u"peer"_s, u"local"_s};
    a.type = mdns::TypeA;
    a.address = address;
    answer.answers = {ptr};
    answer.additionals = {srv, txt, a};
    return mdns::encodeMessage(answer);
}

} // namespace mdns_test_detail

// Qt Test runs the private slots as tests; a slot whose name ends in _data fills the rows for the
// slot of the same name without the suffix.
class MdnsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codecReadsWhatItWrites()
    {
        // The first label contains a dot. It has to come back as one label, not as two split at
        // the dot.
        const mdns::Name instance{u"ORVIAHIFI-TK720.1A2B"_s, u"_http"_s, u"_tcp"_s, u"local"_s};
        const auto decoded = mdns::decodeMessage(
            mdns_test_detail::responseBytes(instance, QHostAddress(u"10.0.0.7"_s)));
        QVERIFY(decoded);
        QVERIFY(decoded->isResponse());
        QCOMPARE(decoded->answers.size(), 1);
        QVERIFY(mdns::sameName(decoded->answers[0].target, instance));
        // The answers come first and the additionals after them, so index 0 is the PTR, 1 the SRV,
        // 2 the TXT and 3 the A record.
        const auto records = decoded->allRecords();
        QCOMPARE(records[1].srv.port, 9283);
        QCOMPARE(mdns::txtAttributes(records[2].txt).value(0).second, u"10.0.0.7"_s);
        QCOMPARE(records[3].address, QHostAddress(u"10.0.0.7"_s));
    }

    // The bytes are written by hand instead of with encodeMessage(), because a mistake made alike
    // in writer and reader would go unnoticed in the round trip above. A row marked false must be
    // refused as a whole, with no partial message.
    void codecFollowsCompressionAndRefusesMalformed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        const QByteArray header = QByteArray::fromHex("000084000000000100000000");
        QTest::addRow("pointer back") << (QByteArray::fromHex("000084000000000200000000")
            + QByteArray::fromHex("056c6f63616c00")
            + QByteArray::fromHex("000100010000007800040a000007")
            + QByteArray::fromHex("c00c000100010000007800040a000008"))
                                      << true;
        QTest::addRow("pointer to itself")
            << (header + QByteArray::fromHex("c00c000100010000007800040a000007")) << false;
        QTest::addRow("pointer forward")
            << (header + QByteArray::fromHex("c01e000100010000007800040a000007")) << false;
        QTest::addRow("cut short") << (header + QByteArray::fromHex("056c6f63")) << false;
        QTest::addRow("A record of five bytes")
            << (header + QByteArray::fromHex("00000100010000007800050a00000700")) << false;
        QTest::addRow("count beyond the bytes")
            << QByteArray::fromHex("0000840000ff000000000000") << false;
        // A DNS label holds at most 63 bytes, so 64 is the first length that has to be refused.
        QTest::addRow("label too long") << (header + QByteArray(1, char(64)) + QByteArray(64, 'a')
            + QByteArray::fromHex("00000100010000007800040a000007"))
                                        << false;
        QTest::addRow("trailing bytes")
            << (header + QByteArray::fromHex("00000100010000007800040a000007ff")) << false;
    }

    void codecFollowsCompressionAndRefusesMalformed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        const auto message = mdns::decodeMessage(bytes);
        // QCOMPARE leaves the function on a mismatch, so the message is dereferenced below only
        // when there is one.
        QCOMPARE(message.has_value(), valid);
        if (valid) {
            QCOMPARE(message->answers.size(), 2);
            // The second record's name is given by the pointer, so this shows that the pointer was
            // followed to the right place.
            QCOMPARE(message->answers[1].name, mdns::Name{u"local"_s});
        }
    }

    // Six strings give three pairs. The second deviceIP is dropped because keys match regardless
    // of case, "=x" has no key, and the empty string has nothing at all. "k=a=b" is split at its
    // first equals sign, giving the value "a=b".
    void txtAttributesKeepTheFirstOfAKey()
    {
        const auto attributes = mdns::txtAttributes(
            {"deviceIP=10.0.0.2", "DEVICEIP=10.0.0.3", "=x", "flag", "", "k=a=b"});
        QCOMPARE(attributes.size(), 3);
        QCOMPARE(attributes[0], std::make_pair(u"deviceIP"_s, u"10.0.0.2"_s));
        // QString treats null and empty as equal, so this accepts either for a key without a
        // value.
        QCOMPARE(attributes[1], std::make_pair(u"flag"_s, QString()));
        QCOMPARE(attributes[2], std::make_pair(u"k"_s, u"a=b"_s));
    }

    // A holds the gate for the first 100 ms and fails, B runs for the next 100 ms and is
    // cancelled, and C runs last. The log must show that a failure still hands the gate on and
    // that B's cancellation does not reach C.
    void gateRunsInCallOrderAndCancelsOnlyTheHolder()
    {
        FakeClock clock;
        MdnsDiscoveryGate gate;
        const auto log = std::make_shared<QStringList>();
        // A QCoro task starts running when it is called, so A already holds the gate when B and C
        // ask for it.
        auto first = mdns_test_detail::runGated(log, u"A"_s, true, &clock, &gate);
        auto second = mdns_test_detail::runGated(log, u"B"_s, false, &clock, &gate);
        auto third = mdns_test_detail::runGated(log, u"C"_s, false, &clock, &gate);
        clock.advance(100);
        clock.settle();
        // B is the holder by now. The second call must add nothing: if requests were counted, the
        // extra one would turn up in C's log as "cancelled".
        gate.cancelCurrent();
        gate.cancelCurrent();
        clock.advance(100);
        // The previous step ends B and lets C in, and this one covers C's own 100 ms.
        clock.advance(100);
        clock.settle();
        QVERIFY(!gate.isCancelRequested());
        gate.cancelCurrent(); // free gate: nothing to cancel
        QCOMPARE(*log,
            (QStringList{u"A start"_s, u"A fresh"_s, u"A fresh"_s, u"A failed"_s, u"B start"_s,
                u"B fresh"_s, u"B cancelled"_s, u"C start"_s, u"C fresh"_s, u"C fresh"_s}));
    }

    // The first half covers how addresses and ids are normalised, the second how entries are
    // looked up, narrowed and removed.
    void cacheFilesByAddressAndId()
    {
        MdnsDeviceCache cache;
        // Filed under the address given to put(), without its "%3" scope, and that address
        // replaces the payload's 169.254.7.7. The id is found without regard to dashes or case, so
        // "ab-cd" answers to "ABCD".
        cache.put(u"192.168.1.20%3"_s, Json{{"deviceIP", "169.254.7.7"}, {"deviceId", "ab-cd"}});
        const auto entry = cache.byDeviceId(u"ABCD"_s);
        QVERIFY(entry);
        QCOMPARE(payloadText(*entry, "deviceIP"), u"192.168.1.20"_s);
        // Link-local, unspecified and loopback addresses are not filed, so the id they carry stays
        // unknown.
        for (const QString &unusable : {u"fe80::1%eth0"_s, u"0.0.0.0"_s, u"127.0.0.1"_s})
            cache.put(unusable, Json{{"deviceID", "ee"}});
        QVERIFY(!cache.byDeviceId(u"ee"_s));
        // Nothing is left of this id once its dashes are ignored, and it must not match any entry.
        QVERIFY(!cache.byDeviceId(u"--"_s));

        cache.clear();
        cache.put(u"192.168.1.20"_s, Json{{"deviceID", "0x1F"}});
        cache.put(u"192.168.1.30"_s, Json{{"deviceID", "01f"}});
        // An entry without an id is still filed by address, and the snapshot sizes below count it.
        cache.put(u"10.0.0.7"_s, Json{{"deviceName", "no id"}});
        QCOMPARE(payloadText(*cache.byDeviceId(u"01F"_s), "deviceIP"), u"192.168.1.30"_s);
        cache.invalidateIp(u"192.168.1.20"_s);
        QVERIFY(cache.byDeviceId(u"01F"_s));
        QCOMPARE(cache.snapshot(u"192.168.1.5"_s).size(), 1);
        QCOMPARE(cache.snapshot(u"172.16.0.1"_s).size(), 2);
        QCOMPARE(cache.snapshot(u"host.local"_s).size(), 2);
        cache.invalidateDeviceId(u"01f"_s);
        QVERIFY(!cache.byDeviceId(u"01F"_s));
        QCOMPARE(cache.snapshot().size(), 1);
    }

    // A found event carries the TXT record but no host addresses, while a resolved one carries
    // both. That decides how many reports a row expects: two when the TXT address is usable by
    // itself, one when the address has to wait for the hosts.
    void streamerBrowseReportsAndCaches_data()
    {
        QTest::addColumn<MdnsService>("service");
        QTest::addColumn<QStringList>("reported");
        QTest::addColumn<QString>("connectIp");
        QTest::addColumn<QString>("cachedUnder");

        using mdns_test_detail::streamer;
        // The host address ends in a dot, but the expected addresses do not.
        QTest::addRow("TXT address, reported on found and on resolved")
            << streamer(u"ORVIAHIFI-TK720-1A2B"_s, {u"192.168.0.30."_s},
                   {{u"deviceIP"_s, u"192.168.0.30"_s}, {u"deviceID"_s, u"1A2B"_s}},
                   {u"192.168.0.30"_s})
            << QStringList{u"192.168.0.30"_s, u"192.168.0.30"_s} << QString() << u"192.168.0.30"_s;
        QTest::addRow("access point with a global IPv6 address")
            << streamer(u"orviahifi-tk450-77"_s, {u"fe80::1%4"_s, u"2001:db8::5"_s},
                   {{u"deviceIP"_s, u"0.0.0.0"_s}, {u"deviceType"_s, u"TK450"_s}})
            << QStringList{u"2001:db8::5"_s} << u"2001:db8::5"_s << u"2001:db8::5"_s;
        QTest::addRow("access point with only its own subnet")
            << streamer(u"ORVIAHIFI-TK450-78"_s, {u"192.168.43.1"_s},
                   {{u"deviceIP"_s, u"0.0.0.0"_s}, {u"deviceID"_s, u"78"_s}})
            << QStringList{u"0.0.0.0"_s} << QString() << QString();
        // The upper-case key is read like deviceIP. The TXT record has no deviceID, and the device
        // is reported without being cached.
        QTest::addRow("no identity, reported, not cached")
            << streamer(u"ORVIAHIFI-X"_s, {u"192.168.0.31"_s}, {{u"DEVICEIP"_s, u"192.168.0.31"_s}})
            << QStringList{u"192.168.0.31"_s, u"192.168.0.31"_s} << QString() << QString();
        QTest::addRow("an amplifier name is not a streamer")
            << streamer(u"orviahifi-amp-01"_s, {u"192.168.0.32"_s}, {{u"deviceID"_s, u"32"_s}})
            << QStringList{} << QString() << QString();
        QTest::addRow("address named by another host, not confirmed") << streamer(
            u"ORVIAHIFI-TK720-99"_s, {u"192.168.0.99"_s},
            {{u"deviceIP"_s, u"192.168.0.99"_s}, {u"deviceID"_s, u"99"_s}},
            {u"192.168.0.66"_s}) << QStringList{} << QString() << QString();
    }

    void streamerBrowseReportsAndCaches()
    {
        QFETCH(MdnsService, service);
        QFETCH(QStringList, reported);
        QFETCH(QString, connectIp);
        QFETCH(QString, cachedUnder);

        FakeClock clock;
        FakeMdnsNetwork network;
        network.services = {service};
        const auto asked = std::make_shared<QStringList>();
        MdnsDiscoveryGate gate;
        MdnsDeviceCache cache;
        MdnsBrowseEnvironment environment;
        // The environment points at the locals above, so they have to outlive the browse.
        environment.browsers = network.factory();
        environment.clock = &clock;
        environment.gate = &gate;
        environment.cache = &cache;
        // Refuses whatever it is asked, so no report in this table can be owed to a confirmation.
        environment.confirmAddress = [asked](QString address, QString id) {
            return mdns_test_detail::confirmAndNote(asked, address, id, false);
        };
        const auto outcome = mdns_test_detail::browseStreamers(clock, environment);
        QVERIFY(outcome.ended);
        // However the browse ends, its one browser has to be stopped.
        QCOMPARE(network.browsersStopped, 1);
        const auto *reports = &outcome.reports;

        QStringList addresses;
        for (const auto &report : std::as_const(*reports))
            addresses.append(report.address);
        QCOMPARE(addresses, reported);
        if (!reports->isEmpty()) {
            // The last report is the fullest one, made after resolving where that happened. An
            // empty connectIp column means that payloadText() must come back empty.
            QCOMPARE(payloadText(reports->last().attributes, "connectIP"), connectIp);
            if (!connectIp.isEmpty())
                QCOMPARE(payloadText(reports->last().attributes, "deviceIP"), u"0.0.0.0"_s);
        }
        const auto cached = cache.snapshot();
        // Two reports of one device must still make a single cache entry, as in the first row.
        QCOMPARE(cached.size(), cachedUnder.isEmpty() ? 0 : 1);
        if (!cachedUnder.isEmpty())
            QCOMPARE(payloadText(*cached.first(), "deviceIP"), cachedUnder);
    }

    // The same service as in the table's last row, with the confirmation now answering yes. The
    // claimed address is then both reported and cached.
    void confirmedAddressIsReported()
    {
        FakeClock clock;
        FakeMdnsNetwork network;
        network.services = {mdns_test_detail::streamer(u"ORVIAHIFI-TK720-99"_s, {u"192.168.0.99"_s},
            {{u"deviceIP"_s, u"192.168.0.99"_s}, {u"deviceID"_s, u"99"_s}}, {u"192.168.0.66"_s})};
        const auto asked = std::make_shared<QStringList>();
        MdnsDiscoveryGate gate;
        MdnsDeviceCache cache;
        MdnsBrowseEnvironment environment;
        environment.browsers = network.factory();
        environment.clock = &clock;
        environment.gate = &gate;
        environment.cache = &cache;
        environment.confirmAddress = [asked](QString address, QString id) {
            return mdns_test_detail::confirmAndNote(asked, address, id, true);
        };
        const auto outcome = mdns_test_detail::browseStreamers(clock, environment);
        QVERIFY(outcome.ended);
        const auto *reports = &outcome.reports;
        // value(0) gives a default for an empty list, so a missing question or report fails the
        // comparison instead of tripping an assertion.
        QCOMPARE(asked->value(0), u"192.168.0.99 99"_s);
        QCOMPARE(reports->value(0).address, u"192.168.0.99"_s);
        QCOMPARE(cache.snapshot().size(), 1);
    }

    // Both predicates stay false, so only the gate can end these browses. The second must wait its
    // turn without opening a browser, then start fresh once the first has been cancelled.
    void gateCancelEndsTheBrowseWithinAPoll()
    {
        FakeClock clock;
        FakeMdnsNetwork network;
        MdnsDiscoveryGate gate;
        MdnsDeviceCache cache;
        MdnsBrowseEnvironment environment;
        environment.browsers = network.factory();
        environment.clock = &clock;
        environment.gate = &gate;
        environment.cache = &cache;
        // This lambda may be a coroutine itself because it captures nothing.
        const DeviceServiceCallback ignore = [](QString, Json) -> QCoro::Task<> { co_return; };
        auto first = runDeviceMdnsDiscovery([] { return false; }, ignore, environment);
        auto second = runDeviceMdnsDiscovery([] { return false; }, ignore, environment);
        clock.advance(1000);
        // A full second has passed and the second browse still has no browser, because it is
        // waiting at the gate.
        QCOMPARE(network.browsersCreated, 1);
        gate.cancelCurrent();
        clock.advance(250);
        QVERIFY(first.isReady());
        QCOMPARE(network.browsersStopped, 1);
        // The same 250 ms cover the end of the first browse and the start of the second.
        QCOMPARE(network.browsersCreated, 2);
        QVERIFY(!second.isReady());
        // The request that ended the first browse must be gone, or the second would end at its
        // first poll.
        QVERIFY(!gate.isCancelRequested());
        gate.cancelCurrent();
        clock.advance(250);
        QVERIFY(second.isReady());
    }

    void amplifierBrowseReportsAmplifiers()
    {
        FakeClock clock;
        FakeMdnsNetwork network;
        network.services = {
            mdns_test_detail::streamer(u"ORVIA-AMP-TB190"_s, {u"169.254.10.2"_s}, {}),
            mdns_test_detail::streamer(u"OrviaAmp 12"_s, {}, {{u"deviceIP"_s, u"192.168.0.12"_s}}),
            mdns_test_detail::streamer(u"ORVIAHIFI-TK720-1"_s, {u"192.168.0.13"_s}, {})};
        const auto reports = std::make_shared<QStringList>();
        MdnsDiscoveryGate gate;
        MdnsDeviceCache cache;
        MdnsBrowseEnvironment environment;
        environment.browsers = network.factory();
        environment.clock = &clock;
        environment.gate = &gate;
        environment.cache = &cache;
        const AmpServiceCallback callback
            = [reports](QString address) { return mdns_test_detail::noteAmp(reports, address); };
        // Captured by reference, so it is declared ahead of the browse that polls it.
        bool stop = false;
        auto browse = runAmpMdnsDiscovery([&stop] { return stop; }, callback, environment);
        clock.settle();
        clock.settle();
        stop = true;
        clock.advance(250);
        QVERIFY(browse.isReady());
        // Found: the second by its TXT address; resolved: the TB190 by its link-local host
        // address, which the streamer rules would refuse.
        QCOMPARE(*reports, (QStringList{u"192.168.0.12"_s, u"169.254.10.2"_s}));
    }

    // The app's own browser against a responder on loopback that first sends rubbish.
    void browserResolvesOverUdpAndIgnoresMalformedAnswers()
    {
        const QHostAddress responderAddress = nextLoopbackAddress();
        QUdpSocket responder;
        // Port 0 lets the system choose, so the bind has to come before localPort() is read for
        // the options.
        QVERIFY(responder.bind(responderAddress, 0));
        const mdns::Name instance{u"ORVIAHIFI-TK720-1A2B"_s, u"_http"_s, u"_tcp"_s, u"local"_s};
        int queries = 0;
        connect(&responder, &QUdpSocket::readyRead, &responder, [&] {
            while (responder.hasPendingDatagrams()) {
                const QNetworkDatagram query = responder.receiveDatagram();
                const auto message = mdns::decodeMessage(query.data());
                if (!message || message->isResponse())
                    continue;
                ++queries;
                const auto reply = [&](const QByteArray &bytes) {
                    responder.writeDatagram(
                        bytes, query.senderAddress(), quint16(query.senderPort()));
                };
                // The bad replies go first, so the browser must drop each one and keep reading to
                // reach the good one.
                reply("not dns at all");
                // Cut after 40 bytes, this lacks records that its header announces.
                reply(mdns_test_detail::responseBytes(instance, responderAddress).left(40));
                // Holds the same records as the good answer with only the flags cleared, so
                // nothing but the missing response flag can be the reason to ignore it.
                mdns::Message asQuery = *mdns::decodeMessage(
                    mdns_test_detail::responseBytes(instance, responderAddress));
                asQuery.flags = 0;
                reply(mdns::encodeMessage(asQuery)); // a query, not an answer
                reply(mdns_test_detail::responseBytes(instance, responderAddress));
            }
        });

        MdnsTransportOptions options;
        options.destinations = {{responderAddress, responder.localPort()}};
        options.bindAddress = nextLoopbackAddress();
        SystemClock clock; // real sockets keep real time-outs
        MdnsServiceBrowser browser(u"_http._tcp"_s, options, clock);
        QList<MdnsEvent> events;
        browser.setEventHandler([&events](const MdnsEvent &event) { events.append(event); });
        QCoro::waitFor(browser.prepare());
        QCoro::waitFor(browser.start());
        QVERIFY(waitUntil([&] { return !events.isEmpty(); }));
        QCOMPARE(events.first().kind, MdnsEventKind::ServiceFound);
        QCOMPARE(events.first().service.name, u"ORVIAHIFI-TK720-1A2B"_s);
        // The found service goes back as it came; the browser adds host, address and port from the
        // records it holds or asks for.
        QCoro::waitFor(browser.resolve(events.first().service));
        QVERIFY(waitUntil([&] { return events.size() >= 2; }));
        const MdnsService resolved = events[1].service;
        QCOMPARE(events[1].kind, MdnsEventKind::ServiceResolved);
        QCOMPARE(resolved.hostAddresses, QStringList{responderAddress.toString()});
        QCOMPARE(resolved.hostName, u"peer.local"_s);
        QCOMPARE(resolved.port, 9283);
        QCOMPARE(resolved.senderAddresses, QStringList{responderAddress.toString()});
        QCOMPARE(resolved.attributes.value(1).second, u"1A2B"_s);
        // The browser may send several queries, and each one brings the whole set of replies
        // again. Repeats and bad replies must add no events beyond the found and the resolved one.
        QCOMPARE(events.size(), 2);
        QVERIFY(queries >= 1);
        // Stopped while the list that the handler writes to still exists.
        QCoro::waitFor(browser.stop());
    }

    // A flood of names never seen before keeps a bounded number of instances (each record found
    // its entry by a search through all of them, and none was ever let go), and an instance
    // found before it still resolves.
    void aFloodOfNewNamesKeepsABoundedNumberOfInstances()
    {
        SystemClock clock;
        // No responder is set up at this destination; the test feeds its messages straight into
        // handleMessage().
        MdnsServiceBrowser browser(u"_http._tcp"_s,
            {.destinations = {{nextLoopbackAddress(), 5353}}, .bindAddress = nextLoopbackAddress()},
            clock);
        QList<MdnsEvent> events;
        browser.setEventHandler([&events](const MdnsEvent &event) { events.append(event); });
        QCoro::waitFor(browser.prepare());
        QCoro::waitFor(browser.start());
        const QHostAddress peer = nextLoopbackAddress();
        const mdns::Name known{u"ORVIAHIFI-KNOWN"_s, u"_http"_s, u"_tcp"_s, u"local"_s};
        browser.handleMessage(
            *mdns::decodeMessage(mdns_test_detail::responseBytes(known, peer)), peer);
        // The event is there as soon as handleMessage() returns, so no waiting is needed here or
        // after the flood.
        QCOMPARE(events.size(), 1);

        // Opened after the known instance is in, so it captures only what the flood causes.
        const CapturedLog log;
        mdns::Message flood;
        flood.flags = mdns::Message::ResponseFlag;
        // Each name comes complete with PTR, SRV and address. The loop has to exceed MaxInstances,
        // so raising that limit towards 1,000 calls for more names here.
        for (int i = 0; i < 1'000; ++i) {
            const mdns::Name name{u"FLOOD-%1"_s.arg(i), u"_http"_s, u"_tcp"_s, u"local"_s};
            mdns::ResourceRecord ptr;
            ptr.name = {u"_http"_s, u"_tcp"_s, u"local"_s};
            ptr.type = mdns::TypePtr;
            ptr.target = name;
            mdns::ResourceRecord srv;
            srv.name = name;
            srv.type = mdns::TypeSrv;
            srv.srv.port = 80;
            srv.srv.target = {u"host-%1"_s.arg(i), u"local"_s};
            mdns::ResourceRecord a;
            a.name = srv.srv.target;
            a.type = mdns::TypeA;
            a.address = peer;
            flood.answers.append(ptr);
            flood.additionals.append({srv, a});
        }
        browser.handleMessage(flood, peer);
        const auto found = std::count_if(events.cbegin(), events.cend(),
            [](const MdnsEvent &event) { return event.kind == MdnsEventKind::ServiceFound; });
        // The count includes the known instance, so the flood itself adds one fewer than the
        // limit.
        QCOMPARE(found, MdnsServiceBrowser::MaxInstances);
        // One line for the whole flood, not one for each name turned away.
        QCOMPARE(log.count(u"further ones are ignored"_s), 1);

        events.clear();
        // Only the name is filled in, so the address in the resolved event must come from what the
        // browser kept from before the flood.
        MdnsService wanted;
        wanted.name = u"ORVIAHIFI-KNOWN"_s;
        QCoro::waitFor(browser.resolve(wanted));
        QVERIFY(waitUntil([&] { return !events.isEmpty(); }));
        QCOMPARE(events.first().kind, MdnsEventKind::ServiceResolved);
        QCOMPARE(events.first().service.hostAddresses, QStringList{peer.toString()});
        QCoro::waitFor(browser.stop());
    }

    // A burst of datagrams at the querier's port costs a bounded amount of work per turn of
    // the event loop: answers naming nothing it asked are dropped unread, and past a turn's
    // budget of decoded answers the rest of the burst is dropped; what comes later is read.
    void aFloodIsDroppedBeforeItIsDecoded_data()
    {
        QTest::addColumn<int>("unasked"); // answers about another service
        QTest::addColumn<int>("answers"); // answers to the question asked
        // The number that reaches the receiver; the rest of the burst must show up as dropped.
        QTest::addColumn<int>("received");
        QTest::addRow("answers about other names") << 100 << 1 << 1;
        // Forty answers over the budget, so exactly forty are to be dropped even though they
        // answer the question.
        QTest::addRow("more answers than a turn decodes")
            << 0 << MdnsTransport::DecodedPerTurn + 40 << MdnsTransport::DecodedPerTurn;
    }
    void aFloodIsDroppedBeforeItIsDecoded()
    {
        QFETCH(int, unasked);
        QFETCH(int, answers);
        QFETCH(int, received);
        const QHostAddress responderAddress = nextLoopbackAddress();
        QUdpSocket responder;
        QVERIFY(responder.bind(responderAddress, 0));
        const mdns::Name asked{u"Asked"_s, u"_http"_s, u"_tcp"_s, u"local"_s};
        const mdns::Name other{u"Other"_s, u"_ipp"_s, u"_tcp"_s, u"local"_s};
        const QByteArray answer = mdns_test_detail::responseBytes(asked, responderAddress);
        QByteArray unrelated = mdns_test_detail::responseBytes(other, responderAddress);
        // responseBytes() names the PTR _http._tcp.local even for this instance, which would make
        // it an answer to the question. The new label is as long as the old one, so the length
        // fields and any offsets in the encoded message still hold.
        unrelated.replace("\x05_http", "\x05_ippx");
        // Kept outside the handler so that one more answer can be sent after the burst.
        QHostAddress querier;
        quint16 querierPort = 0;
        connect(&responder, &QUdpSocket::readyRead, &responder, [&] {
            while (responder.hasPendingDatagrams()) {
                const QNetworkDatagram query = responder.receiveDatagram();
                querier = query.senderAddress();
                querierPort = quint16(query.senderPort());
                // The whole burst before the querier's next turn.
                for (int i = 0; i < unasked; ++i)
                    responder.writeDatagram(unrelated, querier, querierPort);
                // Sent after the unrelated ones, so in the first row the single wanted answer
                // comes behind 100 datagrams that must be dropped first.
                for (int i = 0; i < answers; ++i)
                    responder.writeDatagram(answer, querier, querierPort);
            }
        });

        MdnsTransport transport({.destinations = {{responderAddress, responder.localPort()}},
            .bindAddress = nextLoopbackAddress()});
        int reached = 0;
        transport.setReceiver([&](const mdns::Message &, const QHostAddress &) { ++reached; });
        QVERIFY(transport.open());
        mdns::Message query;
        query.questions = {{.name = {u"_http"_s, u"_tcp"_s, u"local"_s}, .type = mdns::TypePtr}};
        // Sent once only. Each query that arrives sets off a full burst, so a second would upset
        // the exact counts below.
        transport.send(query);
        // Each datagram ends up either dropped or received, so the sum tells when the whole burst
        // has been dealt with.
        QVERIFY(
            waitUntil([&] { return transport.droppedDatagrams() + reached >= unasked + answers; }));
        QCOMPARE(reached, received);
        QCOMPARE(transport.droppedDatagrams(), qint64(unasked + answers - received));

        // A later answer is read as ever.
        responder.writeDatagram(answer, querier, querierPort);
        QVERIFY(waitUntil([&] { return reached == received + 1; }));
    }

    // Datagrams dropped for naming nothing asked count against a turn's budget too: a peer
    // that sends them faster than they are dropped cannot keep one turn going.
    void aFloodOfUnaskedAnswersIsReadInBoundedTurns()
    {
        const QHostAddress responderAddress = nextLoopbackAddress();
        QUdpSocket responder;
        QVERIFY(responder.bind(responderAddress, 0));
        const mdns::Name other{u"Other"_s, u"_ipp"_s, u"_tcp"_s, u"local"_s};
        QByteArray unrelated = mdns_test_detail::responseBytes(other, responderAddress);
        unrelated.replace("\x05_http", "\x05_ippx");
        // Keeps the query for its sender address and port, which are where the flood will be
        // aimed.
        QNetworkDatagram query;
        connect(&responder, &QUdpSocket::readyRead, &responder,
            [&] { query = responder.receiveDatagram(); });
        MdnsTransport transport({.destinations = {{responderAddress, responder.localPort()}},
            .bindAddress = nextLoopbackAddress()});
        transport.setReceiver([](const mdns::Message &, const QHostAddress &) {});
        QVERIFY(transport.open());
        mdns::Message question;
        question.questions = {{.name = {u"_http"_s, u"_tcp"_s, u"local"_s}, .type = mdns::TypePtr}};
        transport.send(question);
        // senderPort() is -1 until a datagram has been received.
        QVERIFY(waitUntil([&] { return query.senderPort() > 0; }));

        // The flood comes from a thread of its own, unthrottled, while this one turns.
        std::atomic<bool> flooding = true;
        // Address and port are copied into the thread, while the flag and the payload are shared
        // by reference and have to outlive it. The socket is created inside because a QObject
        // belongs to the thread that makes it.
        std::thread flood([&, to = query.senderAddress(), port = quint16(query.senderPort())] {
            QUdpSocket sender;
            while (flooding)
                sender.writeDatagram(unrelated, to, port);
        });
        // QVERIFY returns early on failure, and destroying a thread that is still joinable ends
        // the program. The flag is cleared before the join, or the loop would never finish and the
        // join would block.
        const auto stop = qScopeGuard([&] {
            flooding = false;
            flood.join();
        });
        qint64 before = 0;
        qint64 mostInATurn = 0;
        // A zero timer fires about once per pass of the event loop, so the growth of the drop
        // counter between two ticks is what one turn dropped. Going from 300 to 420, for example,
        // records 120.
        QTimer eachTurn;
        connect(&eachTurn, &QTimer::timeout, this, [&] {
            mostInATurn = std::max(mostInATurn, transport.droppedDatagrams() - before);
            before = transport.droppedDatagrams();
        });
        eachTurn.start(0);
        // Twenty budgets' worth of drops cannot fit into one turn that keeps its limit, so by then
        // the timer has sampled a good number of turns.
        QVERIFY(waitUntil(
            [&] { return transport.droppedDatagrams() > 20 * MdnsTransport::DroppedPerTurn; }));
        QCOMPARE_LE(mostInATurn, qint64(MdnsTransport::DroppedPerTurn));
    }
};

ORVIA_TEST(MdnsTest)

} // namespace orvia::test

#include "mdns_test.moc"
