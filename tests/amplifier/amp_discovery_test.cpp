#include "captured_log.h"
#include "data/discovery/amp_discovery.h"
#include "data/discovery/mdns_discovery_gate.h"
#include "data/discovery/orvia_device_discovery.h"
#include "discovery/fake_mdns_browser.h"
#include "discovery/netns_lab.h"
#include "discovery/test_network_source.h"
#include "fake_clock.h"
#include "fakes/fake_amplifier.h"
#include "fakes/fake_streamer_discovery.h"
#include "fakes/test_http_server.h"
#include "loopback.h"
#include "services_streamer/streamer_test_support.h"
#include "test_registry.h"

#include <QLoggingCategory>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace streamer_test_support;

// The amplifier search: the mapping of an information answer, and whole runs against fake
// amplifiers in a network namespace lab (loopback addresses are never listed as devices).
class AmpDiscoveryTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<NetnsLab> m_lab;
    // Real sockets in the namespace keep real time-outs.
    SystemClock m_clock;
    std::unique_ptr<MdnsDiscoveryGate> m_gate;

    static QCoro::Task<> nothingToDo() { co_return; }

    // Fake amplifiers on host-side lab addresses, all on the first one's port.
    struct Amps
    {
        std::vector<std::unique_ptr<FakeAmplifier>> units;
        quint16 port = 0;

        FakeAmplifier *start(const QString &address)
        {
            auto amp = std::make_unique<FakeAmplifier>();
            if (!amp->start(QHostAddress(address), port))
                return nullptr;
            port = amp->port();
            units.push_back(std::move(amp));
            return units.back().get();
        }
    };

    // The discoveries of one test browse inside one gate, fresh for each test.
    DeviceDiscoveryOptions withGate(DeviceDiscoveryOptions options) const
    {
        options.mdnsGate = m_gate.get();
        return options;
    }

    TestNetworkSource labNetwork(bool withAddress) const
    {
        TestNetworkSource network;
        if (withAddress)
            network.addresses
                = {{m_lab->hostInterface(), m_lab->hostAddress(), NetworkInterfaceKind::Ethernet}};
        network.bind = QHostAddress(m_lab->hostAddress());
        return network;
    }

private Q_SLOTS:
    // The search's own lines are routine events, written at info and debug.
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(u"orvia.info=true\norvia.debug=true"_s);
        m_lab = std::make_unique<NetnsLab>(QList<int>{20, 21, 22, 23, 24});
    }
    void cleanupTestCase()
    {
        m_lab.reset();
        QLoggingCategory::setFilterRules({});
    }
    void init() { m_gate = std::make_unique<MdnsDiscoveryGate>(); }
    // A search that ended leaves its browse to stop at the next poll: wait for that.
    void cleanup()
    {
        const MdnsDiscoveryGate::Action idle = [] { return nothingToDo(); };
        QCoro::waitFor(m_gate->runExclusive(idle));
    }

    void informationMapping_data()
    {
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<QString>("probed");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("version");
        const QByteArray tb190
            = sq("{'hostname':'orvia-amp-7F3A','model':'TB190','ip':'10.1.2.3'}");
        QTest::addRow("suffix of the host name")
            << tb190 << u"10.1.2.9"_s << u"10.1.2.3"_s << u"TB190-7F3A"_s << u"TB190"_s;
        QTest::addRow("lower-case suffix")
            << sq("{'hostname':'amp-living','model':'TB290','ip':'10.1.2.3'}") << u"10.1.2.9"_s
            << u"10.1.2.3"_s << u"TB290"_s << u"TB290"_s;
        QTest::addRow("no host name") << sq("{'model':'TB290','ip':'10.1.2.3'}") << QString()
                                      << u"10.1.2.3"_s << u"TB290"_s << u"TB290"_s;
        QTest::addRow("link-local ip: the probed address")
            << sq("{'model':'TB190','ip':'169.254.7.1'}") << u" 10.1.2.9 "_s << u"10.1.2.9"_s
            << u"TB190"_s << u"TB190"_s;
        QTest::addRow("model kept untrimmed")
            << sq("{'model':' TB190','ip':'10.1.2.3'}") << QString() << u"10.1.2.3"_s << u" TB190"_s
            << u" TB190"_s;
        QTest::addRow("no model") << sq("{'hostname':'a-B1','ip':'10.1.2.3'}") << u"10.1.2.9"_s
                                  << QString() << QString() << QString();
        QTest::addRow("empty model") << sq("{'model':'','ip':'10.1.2.3'}") << u"10.1.2.9"_s
                                     << QString() << QString() << QString();
        QTest::addRow("no usable address")
            << sq("{'model':'TB190','ip':'127.0.0.5'}") << u"169.254.1.1"_s << QString()
            << QString() << QString();
    }
    void informationMapping()
    {
        QFETCH(QByteArray, info);
        QFETCH(QString, probed);
        QFETCH(QString, ip);
        QFETCH(QString, name);
        QFETCH(QString, version);
        const auto device = discovery::deviceFromAmpInfo(Json::parse(info), probed);
        if (ip.isEmpty()) {
            QCOMPARE(device, std::nullopt);
            return;
        }
        QCOMPARE(device,
            std::optional(DiscoveredDevice{.ip = ip,
                .name = name,
                .deviceType = u"AMP"_s,
                .deviceVersion = version,
                .deviceID = QString(),
                .isHttps = true,
                .apiVersion = 0}));
    }

    // Without a local address or a subnet to prefer: the broadcast and mDNS only, and the run
    // ends after exactly its time-out with nothing found.
    void runWithoutSubnetsEndsOnTime()
    {
        FakeClock clock;
        const CapturedLog log;
        FakeAmplifier amp;
        QVERIFY(amp.start());
        QVERIFY(amp.answerSearch());
        TestNetworkSource network;
        network.broadcast = {amp.address()};
        network.bind = nextLoopbackAddress();
        FakeMdnsNetwork mdns;
        OrviaDeviceDiscovery discovery(withGate({.network = &network,
            .browsers = mdns.factory(),
            .clock = &clock,
            .ampPort = amp.port()}));

        const auto stream = discovery.discoverAmps(10s, std::nullopt);
        QList<DiscoveredDevice> found;
        bool done = false;
        stream->listen([&found](const DiscoveredDevice &device) { found.append(device); },
            [&done] { done = true; });
        clock.settle();
        QVERIFY(waitUntil([&] { return amp.searchDatagrams() == 1; }));
        clock.advance(600);
        QVERIFY(waitUntil([&] { return amp.searchDatagrams() == 2; }));
        clock.advance(10'000 - 600 - 1);
        QVERIFY(!done);
        clock.advance(1);
        QVERIFY(done);
        QVERIFY(found.isEmpty());
        QCOMPARE(log.count(u"[discovery] amp start myIp=null bases=[] prefer=null"_s), 1);
        QCOMPARE(log.count(u"[discovery] amp subnet scan"_s), 0);
        QCOMPARE(mdns.browsersCreated, 1);
        clock.advance(250);
        QCOMPARE(mdns.browsersStopped, 1);
    }

    // One amplifier answers the broadcast, one only the scan; a streamer answering the same
    // broadcast is no amplifier. Each amplifier is listed once.
    void runFindsEachAmplifierOnce()
    {
        if (!m_lab->isUp())
            QSKIP(qPrintable(m_lab->unavailableReason()));
        const CapturedLog log;
        Amps amps;
        FakeAmplifier *byBroadcast = amps.start(m_lab->address(20));
        FakeAmplifier *byScan = amps.start(m_lab->address(21));
        QVERIFY(byBroadcast && byScan);
        QVERIFY(byBroadcast->answerSearch());
        // Only its broadcast answer lists it, whichever road is quicker.
        byBroadcast->server().route("GET", u"/api/v1/info"_s, TestHttpServer::reply(404));
        byScan->state().model = u"TB290"_s;
        byScan->state().hostname = u"amp-living"_s;
        FakeStreamerDiscovery streamer({.scheme = FakeStreamerDiscovery::Scheme::Http});
        QVERIFY(streamer.start(QHostAddress(m_lab->address(22))));

        TestNetworkSource network = labNetwork(true);
        network.broadcast = {byBroadcast->address(), streamer.ip()};
        FakeMdnsNetwork mdns;
        OrviaDeviceDiscovery discovery(withGate({.network = &network,
            .browsers = mdns.factory(),
            .clock = &m_clock,
            .ampPort = amps.port}));
        const auto stream = discovery.discoverAmps(20s, std::nullopt);
        QList<DiscoveredDevice> found;
        stream->listen([&found](const DiscoveredDevice &device) { found.append(device); });
        // A finished scan with the run still listening is routine, no error.
        QVERIFY(waitUntil(
            [&] { return log.count(u"amp subnet scan done"_s) == 1; }, scaledBudget(15s)));
        QCOMPARE(log.count(u"[orvia.W] [discovery] amp subnet scan done, still listening"_s), 1);
        stream->cancel();
        // The browse stops at its next poll; the fake mDNS network must outlive it.
        QVERIFY(waitUntil([&] { return mdns.browsersStopped == mdns.browsersCreated; }));

        QCOMPARE(found.size(), 2);
        const DiscoveredDevice first = found[0].ip == byBroadcast->address() ? found[0] : found[1];
        const DiscoveredDevice second = found[0].ip == byBroadcast->address() ? found[1] : found[0];
        QCOMPARE(first,
            (DiscoveredDevice{.ip = byBroadcast->address(),
                .name = u"TB190"_s,
                .deviceType = u"AMP"_s,
                .deviceVersion = u"TB190"_s}));
        QCOMPARE(second,
            (DiscoveredDevice{.ip = byScan->address(),
                .name = u"TB290"_s,
                .deviceType = u"AMP"_s,
                .deviceVersion = u"TB290"_s}));
        QVERIFY(streamer.searchDatagrams() >= 1);
        QCOMPARE(log.count(u"[discovery] +amp via udp("_s + byBroadcast->address() + u')'), 1);
        QCOMPARE(log.count(u"[discovery] +amp via http("_s + byScan->address() + u')'), 1);
        QCOMPARE(log.count(u"[discovery] amp subnet scan 253 hosts"_s), 1);
    }

    // The streamer's subnet is scanned (here one on loopback, where every host refuses at
    // once), and mDNS reports an amplifier that no scan reaches.
    void preferredSubnetAndMdnsAreSearched()
    {
        if (!m_lab->isUp())
            QSKIP(qPrintable(m_lab->unavailableReason()));
        const CapturedLog log;
        Amps amps;
        FakeAmplifier *announced = amps.start(m_lab->address(23));
        QVERIFY(announced);
        TestNetworkSource network = labNetwork(false);
        FakeMdnsNetwork mdns;
        MdnsService service;
        service.name = u"ORVIA-AMP-TB190"_s;
        service.type = u"_http._tcp"_s;
        service.hostAddresses = {announced->address()};
        mdns.services = {service};
        OrviaDeviceDiscovery discovery(withGate({.network = &network,
            .browsers = mdns.factory(),
            .clock = &m_clock,
            .ampPort = amps.port}));

        const QString prefer = u"127.200.200.9"_s;
        const auto stream = discovery.discoverAmps(20s, prefer);
        QList<DiscoveredDevice> found;
        stream->listen([&found](const DiscoveredDevice &device) { found.append(device); });
        QVERIFY(waitUntil(
            [&] { return log.count(u"amp subnet scan done"_s) == 1; }, scaledBudget(15s)));
        QVERIFY(waitUntil([&] { return found.size() == 1; }, scaledBudget(5s)));
        stream->cancel();
        // The browse stops at its next poll; the fake mDNS network must outlive it.
        QVERIFY(waitUntil([&] { return mdns.browsersStopped == mdns.browsersCreated; }));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].ip, announced->address());
        QCOMPARE(found[0].name, u"TB190-7F3A"_s);
        QCOMPARE(log.count(
                     u"[discovery] amp start myIp=null bases=[127.200.200] prefer=127.200.200.9"_s),
            1);
    }

    void probeOfOneAddress()
    {
        if (!m_lab->isUp())
            QSKIP(qPrintable(m_lab->unavailableReason()));
        Amps amps;
        FakeAmplifier *amp = amps.start(m_lab->address(24));
        QVERIFY(amp);
        amp->state().reportedIp = u"169.254.9.9"_s;
        TestNetworkSource network = labNetwork(true);
        FakeMdnsNetwork mdns;
        OrviaDeviceDiscovery discovery(withGate({.network = &network,
            .browsers = mdns.factory(),
            .clock = &m_clock,
            .ampPort = amps.port}));

        const auto device = run(discovery.fetchAmpDevice(u" "_s + amp->address() + u" "_s));
        QCOMPARE(device.value,
            std::optional(std::optional(DiscoveredDevice{.ip = amp->address(),
                .name = u"TB190-7F3A"_s,
                .deviceType = u"AMP"_s,
                .deviceVersion = u"TB190"_s})));

        amp->server().route("GET", u"/api/v1/info"_s, TestHttpServer::reply(404, "{}"));
        const auto missing = run(discovery.fetchAmpDevice(amp->address()));
        QVERIFY(!missing.failed());
        QCOMPARE(missing.value, std::optional<std::optional<DiscoveredDevice>>(std::in_place));

        amp->server().route("GET", u"/api/v1/info"_s, TestHttpServer::reply(200, "{not json"));
        QVERIFY(run(discovery.fetchAmpDevice(amp->address())).failed());

        // Nothing listens there: the connection error reaches the caller.
        QVERIFY(run(discovery.fetchAmpDevice(m_lab->address(30))).failed());
        QCOMPARE(run(discovery.fetchAmpDevice(u"  "_s)).value,
            std::optional<std::optional<DiscoveredDevice>>(std::in_place));
    }
};

} // namespace orvia::test

using orvia::test::AmpDiscoveryTest;
ORVIA_TEST(AmpDiscoveryTest)
#include "amp_discovery_test.moc"
