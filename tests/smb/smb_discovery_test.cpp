#include "captured_log.h"
#include "core/clock.h"
#include "data/discovery/network_interface_source.h"
#include "data/discovery/smb_discovery.h"
#include "fake_clock.h"
#include "fake_mdns_browser.h"
#include "nbstat_answer.h"
#include "samba_server.h"
#include "test_registry.h"

#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(orvia::SmbDiscoveredDevice)

namespace orvia::test {

namespace {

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
    explicit NameServer(const QByteArray &name)
    {
        m_socket.bind(QHostAddress(u"127.0.0.1"_s), 0);
        QObject::connect(&m_socket, &QUdpSocket::readyRead, &m_socket, [this, name] {
            while (m_socket.hasPendingDatagrams()) {
                const QNetworkDatagram query = m_socket.receiveDatagram();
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
    QStringList lines;
    for (const SmbDiscoveredDevice &device : devices)
        lines.append(device.name + u'@' + device.ip);
    return lines;
}

} // namespace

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

        QTest::addRow("domain name")
            << u"nas.example.lan"_s
            << QStringList{u"SMB (127.0.0.1)@127.0.0.1"_s, u"nas@127.0.0.1"_s};
        QTest::addRow("mDNS name")
            << u"nas.local"_s << QStringList{u"SMB (127.0.0.1)@127.0.0.1"_s, u"nas@127.0.0.1"_s};
        QTest::addRow("campus pc")
            << u"CAMPUS-PC.lan"_s
            << QStringList{u"SMB (127.0.0.1)@127.0.0.1"_s, u"CAMPUS-PC@127.0.0.1"_s};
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
        silent.bind(QHostAddress(u"127.0.0.1"_s), 0);
        SmbDiscoveryEnvironment env = environment(server.port(), silent.localPort());
        int lookups = 0;
        env.reverseLookup = [hostName, &lookups](QString) -> QCoro::Task<std::optional<QString>> {
            ++lookups;
            co_return hostName.isEmpty() ? std::nullopt : std::optional<QString>(hostName);
        };
        const auto discovery = createSmbDiscovery(std::move(env));
        const auto stream = discovery->discover(u"127.0.0.200"_s, 60s);
        QList<SmbDiscoveredDevice> found;
        stream->listen([&found](const SmbDiscoveredDevice &device) { found.append(device); });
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
        mdns.services = {service(u"My NAS"_s, {u"fe80::1%eth0"_s, u"10.0.0.40"_s}),
            service(u"ORVIAAMP-1A2B"_s, {u"10.0.0.41"_s}),
            service(u"CAMPUS-PC"_s, {u"10.0.0.42"_s}), service(u"Printer"_s, {u"fd00::5"_s})};
        CapturedLog log;
        SmbDiscoveryEnvironment env = environment(445, 137);
        env.clock = &clock;
        env.browsers = mdns.factory();
        const auto discovery = createSmbDiscovery(std::move(env));
        const auto stream = discovery->discover(std::nullopt, 10s);
        QList<SmbDiscoveredDevice> found;
        bool done = false;
        stream->listen([&found](const SmbDiscoveredDevice &device) { found.append(device); },
            [&done] { done = true; });
        for (int step = 0; step < 60 && !done; ++step) {
            QCoreApplication::processEvents();
            clock.advance(250ms);
        }
        QVERIFY(done);
        QStringList names = described(found);
        names.sort();
        QCOMPARE(names, (QStringList{u"CAMPUS-PC@10.0.0.42"_s, u"My NAS@10.0.0.40"_s}));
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
        QVERIFY(!done);
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
        QVERIFY(stream->isClosed());
        QCOMPARE(log.count(u"[smb-discovery] subnet skip (no base ip)"_s), 1);
        QCOMPARE(log.count(u"[smb-discovery] done (timeout) unique=0"_s), 1);
    }
};

} // namespace orvia::test

using orvia::test::SmbDiscoveryTest;
ORVIA_TEST(SmbDiscoveryTest)
#include "smb_discovery_test.moc"
