#include "captured_log.h"
#include "core/clock.h"
#include "data/discovery/network_interface_source.h"
#include "data/discovery/smb_discovery.h"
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
                QByteArray answer(56, '\0');
                answer[0] = query.data().at(0);
                answer[1] = query.data().at(1);
                answer[2] = static_cast<char>(0x84);
                answer.append('\x01');
                answer.append(name.leftJustified(15, ' ', true));
                answer.append("\x20\x04\x00", 3);
                m_socket.writeDatagram(answer, query.senderAddress(), query.senderPort());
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
