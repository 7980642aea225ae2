#include "captured_log.h"
#include "data/discovery/device_payload.h"
#include "data/discovery/local_network_ips.h"
#include "data/discovery/mdns_device_cache.h"
#include "data/discovery/mdns_discovery_gate.h"
#include "data/discovery/orvia_device_discovery.h"
#include "data/discovery/verified_https_devices.h"
#include "fake_mdns_browser.h"
#include "fakes/fake_streamer_discovery.h"
#include "fakes/test_http_server.h"
#include "netns_lab.h"
#include "required_tool.h"
#include "temp_preferences.h"
#include "test_network_source.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

// Discovery against streamers on a private /24 that a network namespace holds: the search run
// with all its roads, probes of one address, the search by device id, and a real mDNS peer.
class NetnsDiscoveryTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<NetnsLab> m_lab;
    // Real sockets in the namespace keep real time-outs.
    SystemClock m_clock;
    // What the discoveries of one test remember, fresh for each test.
    std::unique_ptr<MdnsDeviceCache> m_cache;
    std::unique_ptr<MdnsDiscoveryGate> m_gate;
    std::unique_ptr<LocalNetworkIps> m_localIps;

    DeviceDiscoveryOptions withMemory(DeviceDiscoveryOptions options) const
    {
        options.mdnsCache = m_cache.get();
        options.mdnsGate = m_gate.get();
        options.localIps = m_localIps.get();
        return options;
    }

    using Scheme = FakeStreamerDiscovery::Scheme;

    std::unique_ptr<FakeStreamerDiscovery> streamerAt(
        int octet, const QString &id, FakeStreamerDiscovery::Options options = {})
    {
        auto streamer = std::make_unique<FakeStreamerDiscovery>(options);
        if (!streamer->start(QHostAddress(m_lab->address(octet))))
            return nullptr;
        streamer->payload()["deviceID"] = toStd(id);
        streamer->payload()["deviceName"] = toStd(u"Streamer "_s + id);
        return streamer;
    }

    TestNetworkSource networkOf() const
    {
        TestNetworkSource network;
        network.addresses
            = {{m_lab->hostInterface(), m_lab->hostAddress(), NetworkInterfaceKind::Ethernet}};
        network.bind = QHostAddress(m_lab->hostAddress());
        return network;
    }

    static QCoro::Task<> nothingToDo() { co_return; }

    static DeviceSecurityContext trustOf(const QList<const FakeStreamerDiscovery *> &streamers)
    {
        QList<QSslCertificate> roots;
        for (const auto *streamer : streamers)
            roots.append(streamer->caCertificate());
        return DeviceSecurityContext(roots, roots);
    }

private Q_SLOTS:
    // The search's own lines are routine events, written at info and debug.
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(u"orvia.info=true\norvia.debug=true"_s);
        m_lab = std::make_unique<NetnsLab>(QList<int>{20, 21, 22, 23, 24, 25, 26});
        if (!m_lab->isUp())
            QSKIP(qPrintable(m_lab->unavailableReason()));
    }
    void cleanupTestCase()
    {
        m_lab.reset();
        QLoggingCategory::setFilterRules({});
    }
    void init()
    {
        m_cache = std::make_unique<MdnsDeviceCache>();
        m_gate = std::make_unique<MdnsDiscoveryGate>();
        m_localIps = std::make_unique<LocalNetworkIps>(m_clock);
    }
    // A search that has its answer leaves its browse to stop at the next poll: wait for that
    // (the gate frees once every browse queued before has ended).
    void cleanup()
    {
        const MdnsDiscoveryGate::Action idle = [] { return nothingToDo(); };
        QCoro::waitFor(m_gate->runExclusive(idle));
    }

    // One streamer answers the broadcast, mDNS and the scan, and is listed once; one is only
    // found by the scan; one answers the broadcast naming another streamer's address, and is
    // listed at its own address instead; one names an address where it does answer with its
    // own id, and is listed there.
    void runMergesRoadsAndScansTheSubnet()
    {
        auto everywhere = streamerAt(20, u"A0"_s);
        auto scanOnly = streamerAt(21, u"B1"_s, {.udp = false});
        auto pointsElsewhere = streamerAt(22, u"C2"_s);
        auto other = streamerAt(23, u"D3"_s, {.udp = false});
        auto secondPort = streamerAt(24, u"E4"_s);
        auto secondHome = streamerAt(25, u"E4"_s, {.udp = false});
        QVERIFY(everywhere && scanOnly && pointsElsewhere && other && secondPort && secondHome);
        pointsElsewhere->payload()["deviceIP"] = toStd(m_lab->address(23));
        pointsElsewhere->setDeviceNameReply(404, "{}");
        secondPort->payload()["deviceIP"] = toStd(m_lab->address(25));
        secondPort->setDeviceNameReply(404, "{}");

        TestNetworkSource network = networkOf();
        network.broadcast = {everywhere->ip(), pointsElsewhere->ip(), secondPort->ip()};
        FakeMdnsNetwork mdns;
        MdnsService announced;
        announced.name = u"ORVIAHIFI-TK720-A0"_s;
        announced.type = u"_http._tcp"_s;
        announced.hostAddresses = {everywhere->ip()};
        announced.senderAddresses = {everywhere->ip()};
        announced.attributes = {{u"deviceIP"_s, everywhere->ip()}, {u"deviceID"_s, u"A0"_s},
            {u"deviceType"_s, u"TK720"_s}};
        mdns.services = {announced};
        OrviaDeviceDiscovery discovery(withMemory({.network = &network,
            .browsers = mdns.factory(),
            .securityContext = trustOf({everywhere.get(), scanOnly.get(), pointsElsewhere.get(),
                other.get(), secondPort.get(), secondHome.get()}),
            .clock = &m_clock}));

        const auto stream = discovery.discover();
        QList<DiscoveredDevice> found;
        bool done = false;
        stream->listen([&found](const DiscoveredDevice &device) { found.append(device); },
            [&done] { done = true; });
        QVERIFY(waitUntil([&] { return found.size() >= 5; }, scaledBudget(25s)));
        stream->cancel();
        QVERIFY(waitUntil([&] { return mdns.browsersStopped == mdns.browsersCreated; }));

        QHash<QString, DiscoveredDevice> byId;
        for (const DiscoveredDevice &device : std::as_const(found))
            byId.insert(device.deviceID, device);
        QCOMPARE(found.size(), 5);
        QCOMPARE(byId.value(u"A0"_s).ip, everywhere->ip());
        QCOMPARE(byId.value(u"B1"_s).ip, scanOnly->ip());
        QCOMPARE(byId.value(u"C2"_s).ip, pointsElsewhere->ip());
        QCOMPARE(byId.value(u"D3"_s).ip, other->ip());
        QCOMPARE(byId.value(u"E4"_s).ip, secondHome->ip());
        QVERIFY(byId.value(u"B1"_s).isHttps);
        QVERIFY(everywhere->searchDatagrams() >= 1);
        QVERIFY(!scanOnly->deviceNameRequests().isEmpty());
    }

    // The search screen starts a run while the one started before it still waits for the
    // streamer's answer. The old run ends ("stream-closed") and lists nothing more, but the
    // answer it then gets is the streamer's: the run that took over lists it, even though its
    // own probe of that host is cut.
    void supersededRunsLateAnswerReachesTheRunAfterIt()
    {
        auto streamer = streamerAt(20, u"A0"_s, {.udp = false});
        QVERIFY(streamer);
        streamer->holdDeviceNameAnswers(true);
        // No address of its own: no subnet scan, only the cached address is probed.
        TestNetworkSource network;
        network.bind = QHostAddress(m_lab->hostAddress());
        FakeMdnsNetwork mdns;
        OrviaDeviceDiscovery discovery(withMemory({.network = &network,
            .browsers = mdns.factory(),
            .securityContext = trustOf({streamer.get()}),
            .clock = &m_clock}));
        m_cache->put(streamer->ip(), Json{{"deviceIP", toStd(streamer->ip())}, {"deviceID", "A0"}});
        const CapturedLog log;

        const auto startUp = discovery.discover();
        QList<DiscoveredDevice> listedByStartUp;
        startUp->listen([&](const DiscoveredDevice &device) { listedByStartUp.append(device); });
        QVERIFY(waitUntil([&] { return streamer->heldAnswers() == 1; }));
        startUp->cancel();
        const auto screen = discovery.discover();
        QList<DiscoveredDevice> listed;
        screen->listen([&](const DiscoveredDevice &device) { listed.append(device); });
        // Both requests wait within the probes' 2 s.
        QVERIFY(waitUntil([&] { return streamer->heldAnswers() == 2; }, scaledBudget(1s)));
        QCOMPARE(log.count(u"[discovery] done (stream-closed) unique=0"_s), 1);

        streamer->releaseHeldAnswer(0);
        QVERIFY(waitUntil([&] { return log.count(u"via https("_s) == 1 || !listed.isEmpty(); }));
        streamer->dropHeldAnswer(1);
        const bool found = waitUntil([&] { return !listed.isEmpty(); }, scaledBudget(1s));
        // The address answered, so it stays in the cache for the next search.
        const bool dropped = waitUntil([&] { return log.count(u"drop stale cache"_s) > 0; }, 300ms);
        screen->cancel();
        QVERIFY(waitUntil([&] { return mdns.browsersStopped == mdns.browsersCreated; }));
        QVERIFY(found);
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().ip, streamer->ip());
        QVERIFY(listed.first().isHttps);
        QVERIFY(listedByStartUp.isEmpty());
        QVERIFY(!dropped);
        QVERIFY(m_cache->byDeviceId(u"A0"_s));
    }

    // The repository ships no streamer root: one the user put in the app's configuration
    // folder is trusted. Without either file one line names both places.
    void streamerRootFromTheUsersConfigFolderIsTrusted()
    {
        auto streamer = streamerAt(20, u"A0"_s, {.udp = false});
        QVERIFY(streamer);
        QTemporaryDir folder;
        const QString asset = folder.filePath(u"data/assets/certs/rootCA.crt"_s);
        const QString config = folder.filePath(u"config/orvia_one"_s);
        const QString userCa = userStreamerRootCaPath(config);
        QCOMPARE(userCa, config + u"/certs/rootCA.crt"_s);
        const CapturedLog log;
        // The roots are read when first used, and each context is used at once below.
        const DeviceSecurityContext without
            = QCoro::waitFor(loadDeviceSecurityContext(QStringList{asset, userCa}));
        QVERIFY(without.streamerRoots().isEmpty());
        QVERIFY(QDir().mkpath(config + u"/certs"_s));
        QFile file(userCa);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(streamer->caCertificate().toPem());
        file.close();
        const DeviceSecurityContext trust
            = QCoro::waitFor(loadDeviceSecurityContext(QStringList{asset, userCa}));
        QCOMPARE(trust.streamerRoots(), QList<QSslCertificate>{streamer->caCertificate()});
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().contains(u"rootCA 로드 실패: "_s));
        QVERIFY2(log.lines().first().contains(asset) && log.lines().first().contains(userCa),
            qPrintable(log.lines().first()));
        // A damaged file is named even when the other one is read.
        QVERIFY(QDir().mkpath(folder.filePath(u"data/assets/certs"_s)));
        QFile damaged(asset);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a certificate");
        damaged.close();
        const DeviceSecurityContext both
            = QCoro::waitFor(loadDeviceSecurityContext(QStringList{asset, userCa}));
        QCOMPARE(both.streamerRoots(), QList<QSslCertificate>{streamer->caCertificate()});
        QCOMPARE(log.lines().size(), 2);
        QVERIFY(log.lines().last().contains(asset) && !log.lines().last().contains(userCa));
        QCOMPARE(both.streamerRoots(), QList<QSslCertificate>{streamer->caCertificate()});
        QVERIFY(without.streamerRoots().isEmpty());
        QCOMPARE(trust.streamerRoots(), QList<QSslCertificate>{streamer->caCertificate()});

        TestNetworkSource network = networkOf();
        FakeMdnsNetwork mdns;
        OrviaDeviceDiscovery discovery(withMemory({.network = &network,
            .browsers = mdns.factory(),
            .securityContext = trust,
            .clock = &m_clock}));
        const auto device = QCoro::waitFor(discovery.fetchDevice(streamer->ip(), 2s));
        QVERIFY(device && device->isHttps);
    }

    // A streamer whose certificate comes from a root the app does not trust is reported as
    // such, once, and never listed; its plain answer on the same port is not taken instead.
    void untrustedCertificateIsReportedNotListed()
    {
        auto streamer = streamerAt(20, u"A0"_s, {.scheme = Scheme::Both, .udp = false});
        QVERIFY(streamer);
        TestNetworkSource network;
        network.bind = QHostAddress(m_lab->hostAddress());
        FakeMdnsNetwork mdns;
        const TestCa appRoot(u"Another Streamer Root"_s);
        OrviaDeviceDiscovery discovery(withMemory({.network = &network,
            .browsers = mdns.factory(),
            .securityContext
            = DeviceSecurityContext({appRoot.certificate()}, {appRoot.certificate()}),
            .clock = &m_clock}));
        m_cache->put(streamer->ip(), Json{{"deviceIP", toStd(streamer->ip())}, {"deviceID", "A0"}});

        const auto stream = discovery.discover();
        QList<DiscoveredDevice> listed;
        QStringList untrusted;
        stream->listen([&](const DiscoveredDevice &device) { listed.append(device); }, {},
            [&](const QString &host) { untrusted.append(host); });
        const auto plainAnswered = [&] {
            for (const auto &request : streamer->deviceNameRequests()) {
                if (!request.tls)
                    return true;
            }
            return false;
        };
        QVERIFY(waitUntil([&] { return !untrusted.isEmpty() && plainAnswered(); }));
        QVERIFY(!waitUntil([&] { return !listed.isEmpty() || untrusted.size() > 1; }, 300ms));
        stream->cancel();
        QVERIFY(waitUntil([&] { return mdns.browsersStopped == mdns.browsersCreated; }));
        QCOMPARE(untrusted, QStringList{streamer->ip()});
    }

    void typedAddressProbedOverHttpsThenHttp()
    {
        auto https = streamerAt(20, u"A0"_s, {.udp = false});
        auto plain = streamerAt(24, u"E4"_s, {.scheme = Scheme::Http, .udp = false});
        auto untrustedBoth = streamerAt(
            25, u"F5"_s, {.scheme = Scheme::Both, .trustedCertificate = false, .udp = false});
        auto trustedBoth = streamerAt(26, u"F6"_s, {.scheme = Scheme::Both, .udp = false});
        QVERIFY(https && plain && untrustedBoth && trustedBoth);
        TestNetworkSource network = networkOf();
        FakeMdnsNetwork mdns;
        OrviaDeviceDiscovery discovery(withMemory({.network = &network,
            .browsers = mdns.factory(),
            .securityContext = trustOf({https.get(), plain.get(), trustedBoth.get()}),
            .clock = &m_clock}));

        const auto secure
            = QCoro::waitFor(discovery.fetchDevice(u" "_s + https->ip() + u" "_s, 2s));
        QVERIFY(secure);
        QCOMPARE(secure->ip, https->ip());
        QVERIFY(secure->isHttps);
        QCOMPARE(secure->name, u"Streamer A0"_s);
        const auto request = https->deviceNameRequests().value(0);
        QVERIFY(request.tls);
        QCOMPARE(request.body, "{}");
        QCOMPARE(request.contentType, "application/json; charset=utf-8");

        const auto plainDevice = QCoro::waitFor(discovery.fetchDevice(plain->ip(), 2s));
        QVERIFY(plainDevice);
        QVERIFY(!plainDevice->isHttps);

        const auto both = QCoro::waitFor(discovery.fetchDevice(trustedBoth->ip(), 2s));
        QVERIFY(both);
        QVERIFY(both->isHttps);

        // The certificate does not verify: the plain answer from the same host is not taken.
        const auto refused = QCoro::waitFor(discovery.fetchDevice(untrustedBoth->ip(), 2s));
        QVERIFY(!refused);
        bool plainAnswered = false;
        for (const auto &seen : untrustedBoth->deviceNameRequests())
            plainAnswered = plainAnswered || !seen.tls;
        QVERIFY(plainAnswered);

        QVERIFY(!QCoro::waitFor(discovery.fetchDevice(u"   "_s, 2s)));
        QVERIFY(!QCoro::waitFor(discovery.fetchDevice(m_lab->address(77), 2s)));
    }

    // Once a streamer has answered over verified HTTPS, a handshake that is later cut (no
    // certificate error) does not send the app to plain HTTP, also after a restart; a streamer
    // never seen over HTTPS may still be asked over HTTP (firmware without HTTPS).
    void streamerSeenOverHttpsIsNeverAskedOverHttp_data()
    {
        QTest::addColumn<bool>("seenOverHttps");
        QTest::addRow("seen over https before") << true;
        QTest::addRow("never seen over https") << false;
    }

    void streamerSeenOverHttpsIsNeverAskedOverHttp()
    {
        QFETCH(bool, seenOverHttps);
        auto streamer = streamerAt(20, u"A0"_s, {.udp = false});
        QVERIFY(streamer);
        TempPreferences prefs;
        TestNetworkSource network = networkOf();
        FakeMdnsNetwork mdns;
        if (seenOverHttps) {
            VerifiedHttpsDevices verified(*prefs);
            OrviaDeviceDiscovery discovery(withMemory({.network = &network,
                .browsers = mdns.factory(),
                .securityContext = trustOf({streamer.get()}),
                .clock = &m_clock,
                .httpsDevices = &verified}));
            const auto secure = QCoro::waitFor(discovery.fetchDevice(streamer->ip(), 2s));
            QVERIFY(secure && secure->isHttps);
            QVERIFY(verified.contains(u"a0"_s));
            prefs.restart();
        }
        VerifiedHttpsDevices verified(*prefs);
        OrviaDeviceDiscovery discovery(withMemory({.network = &network,
            .browsers = mdns.factory(),
            .securityContext = trustOf({streamer.get()}),
            .clock = &m_clock,
            .httpsDevices = &verified}));
        streamer->setScheme(Scheme::PlainDroppingTls);
        const auto device = QCoro::waitFor(discovery.fetchDevice(streamer->ip(), 2s));

        int plainRequests = 0;
        for (const auto &request : streamer->deviceNameRequests())
            plainRequests += request.tls ? 0 : 1;
        if (seenOverHttps) {
            QVERIFY(!device);
            QCOMPARE(plainRequests, 0);
        } else {
            QVERIFY(device);
            QVERIFY(!device->isHttps);
            QCOMPARE(plainRequests, 1);
        }
    }

    void searchByDeviceIdUsesTheCacheThenTheLan()
    {
        auto cached = streamerAt(20, u"A0"_s, {.udp = false});
        auto onLan = streamerAt(21, u"B1"_s, {.udp = false});
        QVERIFY(cached && onLan);
        TestNetworkSource network = networkOf();
        network.fallback = {m_lab->subnet()};
        FakeMdnsNetwork mdns;
        OrviaDeviceDiscovery discovery(withMemory({.network = &network,
            .browsers = mdns.factory(),
            .securityContext = trustOf({cached.get(), onLan.get()}),
            .clock = &m_clock}));

        m_cache->put(cached->ip(), Json{{"deviceID", "a0"}, {"deviceName", "Cached"}});
        const auto fromCache = QCoro::waitFor(discovery.findIpByDeviceId(u"A0"_s, 3s, true, false));
        QVERIFY(fromCache);
        QCOMPARE(fromCache->ip, cached->ip());
        QCOMPARE(fromCache->name, u"Cached"_s);
        QVERIFY(cached->deviceNameRequests().isEmpty());

        const auto fromLan = QCoro::waitFor(discovery.findIpByDeviceId(u"b-1"_s, 3s, false, false));
        QVERIFY(fromLan);
        QCOMPARE(fromLan->ip, onLan->ip());
        QCOMPARE(fromLan->deviceID, u"B1"_s);
    }

    // A real mDNS responder: avahi-daemon in the namespace announces a streamer.
    void avahiAnnouncementIsBrowsed()
    {
        const QString address = m_lab->namespaceAddress();
        // What a streamer at the namespace's address announces.
        FakeStreamerDiscovery announcer;
        announcer.payload()["deviceIP"] = toStd(address);
        announcer.payload()["deviceID"] = "1A2B";
        announcer.payload()["deviceName"] = "Avahi Peer";
        QString error;
        if (!m_lab->publishService(
                u"ORVIAHIFI-TK720-1A2B"_s, u"_http._tcp"_s, 9283, announcer.mdnsTxt(), &error)) {
            ORVIA_REQUIRE_TOOL(u"no mDNS peer: "_s + error);
        }
        TestNetworkSource network = networkOf();
        network.mdns.destinations = {{QHostAddress(address), 5353}};
        network.mdns.bindAddress = QHostAddress(m_lab->hostAddress());
        OrviaDeviceDiscovery discovery(withMemory({.network = &network, .clock = &m_clock}));

        const auto devices = QCoro::waitFor(discovery.browseOrviaDevices(15s, u"1A2B"_s));
        QCOMPARE(devices.size(), 1);
        QCOMPARE(devices.first().ip, address);
        QCOMPARE(devices.first().deviceID, u"1A2B"_s);
        QCOMPARE(devices.first().name, u"Avahi Peer"_s);
        const auto cached = m_cache->byDeviceId(u"1a2b"_s);
        QVERIFY(cached);
        QCOMPARE(discovery::payloadText(*cached, "deviceIP"), address);
        QVERIFY(QCoro::waitFor(discovery.probeDeviceMdns(address, std::nullopt, 10s, false)));
    }
};

ORVIA_TEST(NetnsDiscoveryTest)

} // namespace orvia::test

#include "netns_discovery_test.moc"
