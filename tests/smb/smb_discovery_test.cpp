/*
 * Checks the search for SMB hosts by each of its ways: the sweep of a subnet with names from
 * NetBIOS or reverse DNS, browsed mDNS services, and the search's own mDNS questions. A test fills
 * an SmbDiscoveryEnvironment with only the parts it needs, listens to the stream and compares the
 * devices as "name@ip". Tests with real sockets use the system clock and wait in the event loop.
 * Those with fakes move a FakeClock by hand, alternating with processEvents(), so seconds of
 * search take almost no real time.
 */
#include "captured_log.h"
#include "core/clock.h"
#include "data/discovery/network_interface_source.h"
#include "data/discovery/smb_discovery.h"
#include "fake_clock.h"
#include "fake_mdns_browser.h"
#include "nbstat_answer.h"
#include "platform/mdns_query_client.h"
#include "samba_server.h"
#include "test_registry.h"

#include <QLoggingCategory>
#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

#include <QCoroTask>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

// The macro specialises a Qt template, so it must stand outside any namespace and give the full
// name of the type.
Q_DECLARE_METATYPE(orvia::SmbDiscoveredDevice)

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The PC without interfaces: only the streamer's address can give a subnet to sweep.
class NoInterfaces final : public NetworkInterfaceSource
{
public:
    [[nodiscard]] QList<NetworkInterfaceAddress> ipv4Addresses() const override { return {}; }
};

// Answers every node status query with one unique file-server name.
class NameServer
{
public:
    // Port 0 takes any free port, which port() then hands to the search in place of the usual one.
    // The answers are sent from the event loop of the test's own thread, so a test has to keep
    // that loop running.
    explicit NameServer(const QByteArray &name)
    {
        m_socket.bind(QHostAddress(u"127.0.0.1"_s), 0);
        QObject::connect(&m_socket, &QUdpSocket::readyRead, &m_socket, [this, name] {
            // readyRead is not emitted again while datagrams are left unread, so a single signal
            // has to empty the queue.
            while (m_socket.hasPendingDatagrams()) {
                const QNetworkDatagram query = m_socket.receiveDatagram();
                // The answer repeats the id of the query, by which the asker can match it. The
                // type 0x20 is the NetBIOS suffix of the file server service, and `group` stays
                // false, which makes the name unique.
                m_socket.writeDatagram(nbstatAnswer(nbstatIdOf(query.data()), {{name, 0x20}}),
                    query.senderAddress(), query.senderPort());
            }
        });
    }

    [[nodiscard]] quint16 port() const { return m_socket.localPort(); }

private:
    QUdpSocket m_socket;
};

QStringList described(const QList<SmbDiscoveredDevice> &devices)
{
    // The order of discovery is kept, so a test can also check which device was reported first.
    QStringList lines;
    for (const SmbDiscoveredDevice &device : devices)
        lines.append(device.name + u'@' + device.ip);
    return lines;
}

// The reverse lookup: counts itself, and names the host `hostName` (none when empty).
QCoro::Task<std::optional<QString>> namedHost(QString hostName, int *lookups)
{
    // A QCoro task runs at once up to its first suspension, so the count rises with the call
    // itself. `hostName` is taken by value so that the coroutine keeps its own copy; `lookups`
    // must outlive the search.
    ++*lookups;
    co_return hostName.isEmpty() ? std::nullopt : std::optional<QString>(hostName);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The sweep of port 445 over loopback (the streamer's address gives 127.0.0.0/24), with a real
// smbd on 127.0.0.1.
class SmbDiscoveryTest : public QObject
{
    Q_OBJECT

private:
    SystemClock m_clock;
    NoInterfaces m_network;

    SmbDiscoveryEnvironment environment(quint16 smbPort, quint16 netbiosPort)
    {
        // Browsers and reverse look-up stay empty, so the sweep works alone unless a test fills
        // them in. The environment holds plain pointers to the clock and the network, which
        // therefore have to outlive the discovery made from it.
        return {.clock = &m_clock,
            .network = &m_network,
            .browsers = {},
            .trust = std::nullopt,
            .reverseLookup = {},
            .smbPort = smbPort,
            .netbiosPort = netbiosPort,
            .sweepControlPort = false};
    }

private Q_SLOTS:
    // The search's own lines are routine events, written at info and debug.
    void initTestCase()
    {
        // The tests count log lines, and lines that are filtered out cannot be counted. The rules
        // hold for the whole process, hence the reset in cleanupTestCase().
        QLoggingCategory::setFilterRules(u"orvia.info=true\norvia.debug=true"_s);
    }
    void cleanupTestCase() { QLoggingCategory::setFilterRules({}); }

    void namesTheServerByNetbios()
    {
        SambaServer server;
        ORVIA_REQUIRE_SAMBA(server);
        NameServer names("MYNAS");
        CapturedLog log;
        const auto discovery = createSmbDiscovery(environment(server.port(), names.port()));
        const auto stream = discovery->discover(u"127.0.0.200"_s, 60s);
        QList<SmbDiscoveredDevice> found;
        stream->listen([&found](const SmbDiscoveredDevice &device) { found.append(device); });
        QTRY_VERIFY_WITH_TIMEOUT(!found.isEmpty(), 10000);
        stream->cancel();
        QCOMPARE(described(found), QStringList{u"MYNAS@127.0.0.1"_s});
        QCOMPARE(log.count(u"[smb-discovery] done (cancelled) unique=1"_s), 1);
    }

    // Without a NetBIOS name the host is listed at once, and named by reverse DNS when that
    // gives a name; other names with "amp" in them are ordinary hosts.
    void namesTheServerByReverseDns_data()
    {
        QTest::addColumn<QString>("hostName");
        QTest::addColumn<QStringList>("expected");

        // The host is listed first under a name made from its address, then again under the first
        // label of its DNS name: "nas.example.lan" gives "nas".
        QTest::addRow("domain name")
            << u"nas.example.lan"_s
            << QStringList{u"SMB (127.0.0.1)@127.0.0.1"_s, u"nas@127.0.0.1"_s};
        QTest::addRow("mDNS name")
            << u"nas.local"_s << QStringList{u"SMB (127.0.0.1)@127.0.0.1"_s, u"nas@127.0.0.1"_s};
        QTest::addRow("campus pc")
            << u"CAMPUS-PC.lan"_s
            << QStringList{u"SMB (127.0.0.1)@127.0.0.1"_s, u"CAMPUS-PC@127.0.0.1"_s};
        // An amplifier's name adds no second line, while the line listed before the look-up
        // remains. "CAMPUS-PC" above also contains "AMP" but is an ordinary host.
        QTest::addRow("the maker's amplifier")
            << u"ORVIAAMP-1A2B.lan"_s << QStringList{u"SMB (127.0.0.1)@127.0.0.1"_s};
        QTest::addRow("no name") << QString() << QStringList{u"SMB (127.0.0.1)@127.0.0.1"_s};
    }

    void namesTheServerByReverseDns()
    {
        QFETCH(QString, hostName);
        QFETCH(QStringList, expected);
        SambaServer server;
        ORVIA_REQUIRE_SAMBA(server);
        CapturedLog log;
        QUdpSocket silent; // a name port where nobody answers
        // The port is bound but never read, so the name query simply gets no answer. An unbound
        // port could be refused at once, which is a different case.
        silent.bind(QHostAddress(u"127.0.0.1"_s), 0);
        SmbDiscoveryEnvironment env = environment(server.port(), silent.localPort());
        int lookups = 0;
        // The lambda only calls the coroutine and is not one itself. Captures live in the lambda
        // and not in a coroutine's frame, so `hostName` is handed over as a parameter, which the
        // frame copies.
        env.reverseLookup = [hostName, &lookups](QString) { return namedHost(hostName, &lookups); };
        const auto discovery = createSmbDiscovery(std::move(env));
        const auto stream = discovery->discover(u"127.0.0.200"_s, 60s);
        QList<SmbDiscoveredDevice> found;
        stream->listen([&found](const SmbDiscoveredDevice &device) { found.append(device); });
        // Waiting for a second device would fail in the rows that expect only one, so the test
        // waits for the look-up, which happens in all rows. The extra pass through the event loop
        // then lets its result reach the stream.
        QTRY_VERIFY_WITH_TIMEOUT(lookups > 0, 10000);
        QCoreApplication::processEvents();
        stream->cancel();
        QCOMPARE(described(found), expected);
    }

    // Services of both browsed types are listed by their IPv4 address; the maker's amplifiers
    // and services without an IPv4 address are not, and the browsers stop with the search.
    void listsMdnsServices()
    {
        FakeClock clock;
        FakeMdnsNetwork mdns;
        const auto service = [](const QString &name, const QStringList &addresses) {
            return MdnsService{.name = name,
                .type = u"_smb._tcp"_s,
                .hostAddresses = addresses,
                .hostName = std::nullopt,
                .port = 445,
                .attributes = {},
                .senderAddresses = {}};
        };
        // Each entry covers one rule: "My NAS" has an IPv6 address first and must be listed by its
        // IPv4 one, "ORVIAAMP-1A2B" is left out by name, "CAMPUS-PC" only resembles an amplifier,
        // and "Printer" has no IPv4 address.
        mdns.services = {service(u"My NAS"_s, {u"fe80::1%eth0"_s, u"10.0.0.40"_s}),
            service(u"ORVIAAMP-1A2B"_s, {u"10.0.0.41"_s}),
            service(u"CAMPUS-PC"_s, {u"10.0.0.42"_s}), service(u"Printer"_s, {u"fd00::5"_s})};
        CapturedLog log;
        SmbDiscoveryEnvironment env = environment(445, 137);
        env.clock = &clock;
        env.browsers = mdns.factory();
        const auto discovery = createSmbDiscovery(std::move(env));
        // Without a base address, and with a network that has no interfaces, there is no subnet to
        // sweep, so the devices can come only from mDNS.
        const auto stream = discovery->discover(std::nullopt, 10s);
        QList<SmbDiscoveredDevice> found;
        bool done = false;
        stream->listen([&found](const SmbDiscoveredDevice &device) { found.append(device); },
            [&done] { done = true; });
        // 60 steps of 250 ms allow 15 s of fake time for a search of 10 s, which should be done
        // after about 40. Events run before each step so that timers are set before the clock
        // moves.
        for (int step = 0; step < 60 && !done; ++step) {
            QCoreApplication::processEvents();
            clock.advance(250ms);
        }
        QVERIFY(done);
        QStringList names = described(found);
        names.sort();
        QCOMPARE(names, (QStringList{u"CAMPUS-PC@10.0.0.42"_s, u"My NAS@10.0.0.40"_s}));
        // The stream can be done before the browsers have been stopped, so the search gets one
        // more second of fake time to clean up.
        for (int step = 0; step < 4; ++step) {
            QCoreApplication::processEvents();
            clock.advance(250ms);
        }
        QCOMPARE(mdns.browsersCreated, 2);
        QCOMPARE(mdns.browsersStopped, 2);
    }

    void endsAfterItsTimeOut()
    {
        CapturedLog log;
        const auto discovery = createSmbDiscovery(environment(445, 137));
        const auto stream = discovery->discover(std::nullopt, 300ms);
        bool done = false;
        stream->listen([](const SmbDiscoveredDevice &) {}, [&done] { done = true; });
        // listen() must return before the end is reported; a callback from inside it would already
        // have set `done`.
        QVERIFY(!done);
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
        QVERIFY(stream->isClosed());
        QCOMPARE(log.count(u"[smb-discovery] subnet skip (no base ip)"_s), 1);
        QCOMPARE(log.count(u"[smb-discovery] done (timeout) unique=0"_s), 1);
    }
};

namespace {
namespace ORVIA_UNIT {

mdns::Name nameOf(const QString &dotted)
{
    // Splits at each dot and knows no escapes: "_smb._tcp.local" gives three labels. A label that
    // itself contains a dot has to be written as a list.
    return dotted.split(u'.');
}

mdns::ResourceRecord record(const mdns::Name &name, quint16 type)
{
    mdns::ResourceRecord record;
    record.name = name;
    record.type = type;
    return record;
}

mdns::ResourceRecord pointer(const QString &service, const mdns::Name &instance)
{
    // The helpers from here on build the chain that the search follows: a PTR record leads from a
    // service type to an instance, SRV from the instance to its host and port, and A from the host
    // to an IPv4 address.
    mdns::ResourceRecord pointer = record(nameOf(service), mdns::TypePtr);
    pointer.target = instance;
    return pointer;
}

mdns::ResourceRecord serviceRecord(const mdns::Name &instance, const QString &host)
{
    mdns::ResourceRecord service = record(instance, mdns::TypeSrv);
    service.srv.port = 445;
    service.srv.target = nameOf(host);
    return service;
}

mdns::ResourceRecord addressRecord(const QString &host, const QString &address)
{
    mdns::ResourceRecord a = record(nameOf(host), mdns::TypeA);
    a.address = QHostAddress(address);
    return a;
}

// A LAN of mDNS records: each question is answered at once with the records of its type and
// name, and its look-up then ends at its own time-out, as on the wire.
class FakeQueryClient final : public MdnsQueryClient
{
public:
    FakeQueryClient(Clock &clock, QList<mdns::ResourceRecord> records, int *stops)
        : m_clock(clock), m_records(std::move(records)), m_stops(stops)
    { }

    bool failStart = false;
    // Where each question is noted, if set. The list and the stop counter belong to the test, so
    // they can still be read after the search has dropped the client.
    QStringList *asked = nullptr;

    void start() override
    {
        // The text matters: the test expects it again in the log line of the failed phase.
        if (failStart)
            throw std::runtime_error("address in use");
    }

    std::shared_ptr<MdnsLookup> lookup(
        quint16 type, const mdns::Name &name, std::chrono::milliseconds timeout) override
    {
        // A question is noted as type number and name, as in "12 _smb._tcp.local" for PTR or "33
        // My NAS._smb._tcp.local" for SRV.
        if (asked)
            asked->append(QString::number(type) + u' ' + mdns::nameText(name));
        // The look-up runs on the fake clock, so it ends only when the test advances the time. The
        // records are offered before it is returned and wait there for the reader.
        auto lookup = std::make_shared<MdnsLookup>(m_clock, timeout);
        for (const mdns::ResourceRecord &record : std::as_const(m_records)) {
            if (record.type == type && mdns::sameName(record.name, name))
                lookup->offer(record);
        }
        return lookup;
    }

    void stop() override { ++*m_stops; }

private:
    Clock &m_clock;
    QList<mdns::ResourceRecord> m_records;
    int *m_stops;
};

} // namespace ORVIA_UNIT
} // namespace

// The SMB host search's own mDNS questions: service instances, their hosts and addresses.
class SmbRawMdnsTest : public QObject
{
    Q_OBJECT

private:
    struct Outcome
    {
        QStringList found;
        QStringList asked;
        int stops = 0;
    };

    static Outcome search(QList<mdns::ResourceRecord> records, bool failStart = false)
    {
        FakeClock clock;
        NoInterfaces network;
        Outcome outcome;
        SmbDiscoveryEnvironment env;
        env.clock = &clock;
        env.network = &network;
        // Only the raw mDNS phase is given a source here: no browsers are set and the network has
        // no interfaces. The client writes into `outcome` through pointers, so `outcome` has to
        // live as long as the search does.
        env.rawMdns = [&] {
            auto client = std::make_unique<FakeQueryClient>(clock, records, &outcome.stops);
            client->failStart = failStart;
            client->asked = &outcome.asked;
            return client;
        };
        env.sweepControlPort = false;
        const auto discovery = createSmbDiscovery(std::move(env));
        const auto stream = discovery->discover(std::nullopt, 12s);
        QList<SmbDiscoveredDevice> found;
        bool done = false;
        stream->listen([&found](const SmbDiscoveredDevice &device) { found.append(device); },
            [&done] { done = true; });
        // The search ends at 12 s; the run then finishes its look-up in hand and stops.
        for (int step = 0; step < 100 && (!done || outcome.stops == 0); ++step) {
            // 100 steps of 250 ms give up to 25 s of fake time. The loop leaves earlier once the
            // stream is done and the client has been stopped, so the stop count is settled before
            // it is returned.
            QCoreApplication::processEvents();
            clock.advance(250ms);
        }
        outcome.found = described(found);
        return outcome;
    }

private Q_SLOTS:
    void reportsEachInstanceOnceAndRetriesTheUnresolved()
    {
        const mdns::Name nas{u"My NAS"_s, u"_smb"_s, u"_tcp"_s, u"local"_s};
        const mdns::Name amp{u"ORVIA-AMP-01"_s, u"_smb"_s, u"_tcp"_s, u"local"_s};
        const mdns::Name onlyV6{u"Only6"_s, u"_smb"_s, u"_tcp"_s, u"local"_s};
        const mdns::Name campus{u"CAMPUS-PC"_s, u"_smb"_s, u"_tcp"_s, u"local"_s};
        // The label holds a backslash and 032, the DNS escape for the character with the decimal
        // code 32, a blank. The device is expected as "Office Printer".
        const mdns::Name printer{u"Office\\032Printer"_s, u"_http"_s, u"_tcp"_s, u"local"_s};
        CapturedLog log;
        // `nas` is announced under both service types and must still appear once. `amp` has a
        // complete chain, so only its name can keep it out. `onlyV6` has an SRV record, but its
        // host has no A record and stays unresolved. `printer` is found only through the HTTP
        // type.
        const Outcome outcome = search({pointer(u"_smb._tcp.local"_s, nas),
            pointer(u"_smb._tcp.local"_s, amp), pointer(u"_smb._tcp.local"_s, onlyV6),
            pointer(u"_smb._tcp.local"_s, campus), serviceRecord(campus, u"campus.local"_s),
            addressRecord(u"campus.local"_s, u"192.168.1.22"_s),
            pointer(u"_http._tcp.local"_s, printer), pointer(u"_http._tcp.local"_s, nas),
            serviceRecord(nas, u"nas.local"_s), addressRecord(u"nas.local"_s, u"192.168.1.20"_s),
            serviceRecord(amp, u"amp.local"_s), addressRecord(u"amp.local"_s, u"192.168.1.21"_s),
            serviceRecord(onlyV6, u"v6.local"_s), serviceRecord(printer, u"printer.local"_s),
            addressRecord(u"printer.local"_s, u"192.168.1.30"_s)});

        QCOMPARE(outcome.found,
            (QStringList{u"My NAS@192.168.1.20"_s, u"CAMPUS-PC@192.168.1.22"_s,
                u"Office Printer@192.168.1.30"_s}));
        // Ticks alternate between the types, starting with SMB.
        const QStringList ptrs = outcome.asked.filter(u"12 "_s);
        // Checked first, because the lines below take the first elements of the list.
        QVERIFY(ptrs.size() >= 3);
        QCOMPARE(ptrs.mid(0, 3),
            (QStringList{
                u"12 _smb._tcp.local"_s, u"12 _http._tcp.local"_s, u"12 _smb._tcp.local"_s}));
        // Reported once, never asked for again; the amplifier never asked for at all (a name
        // that merely holds "amp" is a host like any other); the
        // instance without an IPv4 address asked for again in the next SMB tick.
        QCOMPARE(outcome.asked.count(u"33 My NAS._smb._tcp.local"_s), 1);
        QCOMPARE(outcome.asked.filter(u"ORVIA-AMP"_s).size(), 0);
        // With three SMB ticks, for example, the SRV question for "Only6" is asked three times,
        // while "My NAS" was settled by the first.
        QCOMPARE(outcome.asked.count(u"33 Only6._smb._tcp.local"_s), ptrs.count(ptrs.first()));
        QCOMPARE(outcome.stops, 1);
    }

    void aClientThatCannotStartEndsOnlyItsOwnPhase()
    {
        CapturedLog log;
        const Outcome outcome = search({}, /*failStart=*/true);
        QVERIFY(outcome.found.isEmpty());
        QVERIFY(outcome.asked.isEmpty());
        QCOMPARE(log.count(u"[smb-discovery] raw-mdns failed: address in use"_s), 1);
        // stop() is expected even though start() threw, and the stream has to end in the usual
        // way.
        QCOMPARE(outcome.stops, 1);
    }

    // The client over real sockets against a responder on loopback: it asks the question, keeps
    // only the records that answer it, and ends the look-up at its time-out.
    void clientReadsTheAnswersToItsQuestion()
    {
        QUdpSocket responder;
        QVERIFY(responder.bind(QHostAddress(u"127.0.0.1"_s), 0));
        QList<mdns::Question> questions;
        connect(&responder, &QUdpSocket::readyRead, &responder, [&] {
            while (responder.hasPendingDatagrams()) {
                const QNetworkDatagram query = responder.receiveDatagram();
                const auto message = mdns::decodeMessage(query.data());
                // Data that cannot be decoded and messages that are themselves answers are passed
                // over; only queries are recorded and answered.
                if (!message || message->isResponse())
                    continue;
                questions.append(message->questions);
                mdns::Message answer;
                answer.flags = mdns::Message::ResponseFlag | mdns::Message::AuthoritativeFlag;
                // One record has the wrong name, one the right name but the wrong type, and only
                // the last answers the question. Its name is written "NAS.local" because DNS names
                // are compared without regard to case.
                answer.answers = {addressRecord(u"other.local"_s, u"192.168.1.9"_s),
                    serviceRecord(nameOf(u"nas.local"_s), u"x.local"_s),
                    addressRecord(u"NAS.local"_s, u"192.168.1.20"_s)};
                responder.writeDatagram(
                    mdns::encodeMessage(answer), query.senderAddress(), query.senderPort());
            }
        });
        MdnsTransportOptions options;
        // Questions go straight to the responder on loopback and not to the multicast group, so
        // the test needs no network and hears no other hosts.
        options.destinations = {{QHostAddress(u"127.0.0.1"_s), responder.localPort()}};
        options.bindAddress = QHostAddress(u"127.0.0.1"_s);
        SystemClock clock; // real sockets keep real time-outs
        const auto client = createMdnsQueryClient(options, clock);
        client->start();
        const auto lookup = client->lookup(mdns::TypeA, nameOf(u"nas.local"_s), 400ms);
        // waitFor() runs an event loop while it waits, which is what lets the responder, living in
        // the same thread, answer.
        const auto first = QCoro::waitFor(lookup->next(2s));
        QVERIFY(first);
        QCOMPARE(first->address, QHostAddress(u"192.168.1.20"_s));
        // The look-up lasts 400 ms and this wait up to 2 s, so the empty result comes from the end
        // of the look-up and not from the limit given here. It also shows that the two unsuitable
        // records were dropped.
        QCOMPARE(QCoro::waitFor(lookup->next(2s)), std::nullopt);
        QVERIFY(lookup->ended());
        // The question was sent once, not repeated during the 400 ms, and without the flag that
        // asks for a unicast reply.
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions.first().type, mdns::TypeA);
        QCOMPARE(questions.first().name, nameOf(u"nas.local"_s));
        QVERIFY(!questions.first().unicastResponse);
        client->stop();
    }
};

} // namespace orvia::test

using orvia::test::SmbDiscoveryTest;
using orvia::test::SmbRawMdnsTest;
ORVIA_TEST(SmbDiscoveryTest)
ORVIA_TEST(SmbRawMdnsTest)

#include "smb_discovery_test.moc"
