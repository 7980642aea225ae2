#include "data/discovery/smb_host_names.h"
#include "data/discovery/smb_scan_bases.h"
#include "nbstat_answer.h"
#include "test_registry.h"

#include <QTest>

Q_DECLARE_METATYPE(orvia::NetworkInterfaceAddress)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using discovery::NetbiosNamePort;

class SmbNamesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleansNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");

        QTest::addRow("trimmed") << u"  NAS01 "_s << u"NAS01"_s;
        QTest::addRow("empty") << u" "_s << u"SMB (192.168.0.40)"_s;
        QTest::addRow("the address") << u"192.168.0.40"_s << u"SMB (192.168.0.40)"_s;
        QTest::addRow("two addresses")
            << u"NAS (192.168.0.40) (10.0.0.40)"_s << u"NAS (192.168.0.40)"_s;
        QTest::addRow("one address") << u"NAS (192.168.0.40)"_s << u"NAS (192.168.0.40)"_s;
    }

    void cleansNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(discovery::cleanSmbName(name, u"192.168.0.40"_s), expected);
    }

    // Only the maker's amplifiers are left out; other names that merely hold "amp" are hosts.
    void dropsOnlyTheMakersAmplifiers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("amplifier");

        QTest::addRow("campus pc") << u"CAMPUS-PC"_s << false;
        QTest::addRow("sample nas") << u"SAMPLE-NAS"_s << false;
        QTest::addRow("lamp") << u"lamp"_s << false;
        QTest::addRow("amp alone") << u"AMP-01"_s << false;
        QTest::addRow("maker's amplifier") << u"ORVIAAMP"_s << true;
        QTest::addRow("maker's amplifier, with hyphen") << u"Orvia-Amp Kitchen"_s << true;
        QTest::addRow("maker's amplifier, numbered") << u" orviaamp-1234"_s << true;
    }

    void dropsOnlyTheMakersAmplifiers()
    {
        QFETCH(QString, name);
        QFETCH(bool, amplifier);
        QCOMPARE(discovery::isSmbAmpName(name), amplifier);
    }

    void choosesTheBetterName_data()
    {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("better");

        QTest::addRow("same") << u"MYNAS"_s << u"MYNAS"_s << false;
        QTest::addRow("over a placeholder") << u"MYNAS"_s << u"SMB (10.0.0.4)"_s << true;
        QTest::addRow("over the address") << u"MYNAS"_s << u"10.0.0.4"_s << true;
        QTest::addRow("placeholder over a name") << u"SMB (10.0.0.4)"_s << u"MYNAS"_s << false;
        QTest::addRow("mDNS over NetBIOS") << u"My NAS"_s << u"MYNAS"_s << true;
        QTest::addRow("NetBIOS over mDNS") << u"MYNAS"_s << u"My NAS"_s << false;
        QTest::addRow("first proper name stays") << u"OTHER"_s << u"MYNAS"_s << false;
        QTest::addRow("master browser never wins")
            << u"__MSBROWSE__"_s << u"SMB (10.0.0.4)"_s << false;
        QTest::addRow("master browser is replaced") << u"MYNAS"_s << u"__MSBROWSE__"_s << true;
    }

    void choosesTheBetterName()
    {
        QFETCH(QString, candidate);
        QFETCH(QString, current);
        QFETCH(bool, better);
        QCOMPARE(discovery::isBetterSmbName(candidate, current, u"10.0.0.4"_s), better);
    }

    void buildsTheNodeStatusRequest()
    {
        const QByteArray expected = "\x12\x34\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x20"
                                    "CKAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\x00\x00\x21\x00\x01"_ba;
        QCOMPARE(discovery::buildNbstatQuery(0x1234), expected);
        QCOMPARE(expected.size(), 50);
        QCOMPARE(NetbiosNamePort, 137);
    }

    void readsTheNodeStatusAnswer_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QString>("expected"); // empty: no name

        const quint16 id = 0x4321;
        QTest::addRow("too short") << QByteArray(56, '\0') << QString();
        QTest::addRow("file server among others")
            << nbstatAnswer(id, {{"MYNAS", 0x00}, {"WORKGROUP", 0x00, true}, {"MYNAS", 0x20}})
            << u"MYNAS"_s;
        QTest::addRow("the workgroup is a group name, not the host") << nbstatAnswer(
            id, {{"WORKGROUP", 0x00, true}, {"MYNAS", 0x20}, {"WORKGROUP", 0x1E, true}})
                                                                     << u"MYNAS"_s;
        QTest::addRow("file server before workstation")
            << nbstatAnswer(id, {{"DESK", 0x00}, {"FILES", 0x20}}) << u"FILES"_s;
        QTest::addRow("workstation when no file server")
            << nbstatAnswer(id, {{"WORKGROUP", 0x00, true}, {"DESK", 0x00}}) << u"DESK"_s;
        QTest::addRow("master browser skipped") << nbstatAnswer(
            id, {{"\x01\x02__MSBROWSE__\x02", 0x01, true}, {"__MSBROWSE__", 0x00}, {"MYNAS", 0x00}})
                                                << u"MYNAS"_s;
        QTest::addRow("only domain browser names")
            << nbstatAnswer(id, {{"WORKGROUP", 0x1D}}) << QString();
        QTest::addRow("another query's answer")
            << nbstatAnswer(0x4322, {{"MYNAS", 0x20}}) << QString();
        QTest::addRow("a request, not an answer") << [] {
            QByteArray request = nbstatAnswer(0x4321, {{"MYNAS", 0x20}});
            request[2] = '\0';
            return request;
        }() << QString();
        QTest::addRow("count 21") << nbstatAnswer(id, {{"MYNAS", 0x20}}, 56, 21) << QString();
        QTest::addRow("count found at 62") << [] {
            QByteArray answer = nbstatAnswer(0x4321, {{"MYNAS", 0x20}}, 62);
            answer[56] = '\0';
            return answer;
        }() << u"MYNAS"_s;
        QTest::addRow("blank entries only")
            << nbstatAnswer(id, {{QByteArray(15, '\0'), 0x20}}) << QString();
    }

    void readsTheNodeStatusAnswer()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(QString, expected);
        const std::optional<QString> name = discovery::parseNbstatResponse(datagram, 0x4321);
        QCOMPARE(name.value_or(QString()), expected);
    }

    void shortensReverseDnsNames_data()
    {
        QTest::addColumn<QString>("hostName");
        QTest::addColumn<QString>("expected");

        QTest::addRow("mDNS name") << u"nas.local"_s << u"nas"_s;
        QTest::addRow("domain name") << u"nas.example.lan"_s << u"nas"_s;
        QTest::addRow("dotted mDNS name") << u"a.b.local"_s << u"a.b"_s;
        QTest::addRow("the address") << u"10.0.0.5"_s << QString();
        QTest::addRow("another address") << u"10.0.0.6"_s << QString();
        QTest::addRow("empty") << u" "_s << QString();
    }

    void shortensReverseDnsNames()
    {
        QFETCH(QString, hostName);
        QFETCH(QString, expected);
        QCOMPARE(
            discovery::shortReverseDnsName(hostName, u"10.0.0.5"_s).value_or(QString()), expected);
    }

    void takesTheInstanceOfAServiceName_data()
    {
        QTest::addColumn<QString>("domainName");
        QTest::addColumn<QString>("expected");

        QTest::addRow("smb") << u"My NAS._smb._tcp.local"_s << u"My NAS"_s;
        QTest::addRow("http, escaped blank")
            << u"Office\\032Printer._http._tcp.local"_s << u"Office Printer"_s;
        QTest::addRow("case kept, type any case") << u"Media-PC._SMB._TCP.local"_s << u"Media-PC"_s;
        QTest::addRow("dots in the instance") << u"v1.2 box._smb._tcp.local"_s << u"v1.2 box"_s;
        QTest::addRow("other backslashes stay") << u"a\\b\\12._smb._tcp.local"_s << u"a\\b\\12"_s;
        QTest::addRow("no instance") << u"._smb._tcp.local"_s << u"._smb._tcp.local"_s;
        QTest::addRow("other type") << u" host.local "_s << u"host.local"_s;
    }

    void takesTheInstanceOfAServiceName()
    {
        QFETCH(QString, domainName);
        QFETCH(QString, expected);
        QCOMPARE(discovery::instanceNameFromPtr(domainName), expected);
    }

    void ranksInterfaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("score");

        QTest::addRow("wi-fi") << u"wi-fi"_s << u"192.168.0.23"_s << 130;
        QTest::addRow("wsl") << u"vethernet (wsl)"_s << u"172.25.16.1"_s << -180;
        QTest::addRow("ethernet") << u"ethernet"_s << u"192.168.0.23"_s << 100;
        QTest::addRow("ethernet, 10/8") << u"ethernet"_s << u"10.1.2.3"_s << 75;
        QTest::addRow("korean ethernet") << u"이더넷"_s << u"192.168.1.5"_s << 100;
        QTest::addRow("mobile data") << u"rmnet0"_s << u"10.64.0.2"_s << -75;
        QTest::addRow("en0") << u"en0"_s << u"192.168.0.2"_s << 130;
        QTest::addRow("en1") << u"en1"_s << u"192.168.0.2"_s << 140;
        QTest::addRow("iphone hotspot") << u"wlan0"_s << u"172.20.10.2"_s << 140;
        QTest::addRow("tunnel") << u"utun3"_s << u"10.8.0.2"_s << -95;
    }

    void ranksInterfaces()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(int, score);
        QCOMPARE(discovery::smbInterfaceScore(name, address), score);
    }

    void choosesScanBases_data()
    {
        QTest::addColumn<QString>("streamer");
        QTest::addColumn<QList<NetworkInterfaceAddress>>("interfaces");
        QTest::addColumn<QStringList>("bases");

        const QList<NetworkInterfaceAddress> home{
            {u"Wi-Fi"_s, u"192.168.5.9"_s}, {u"Ethernet"_s, u"10.1.2.3"_s}};
        QTest::addRow("the streamer decides")
            << u" 192.168.0.50 "_s << home << QStringList{u"192.168.0.50"_s};
        QTest::addRow("no streamer")
            << QString() << home << QStringList{u"192.168.5.9"_s, u"10.1.2.3"_s};
        QTest::addRow("unspecified streamer")
            << u"0.0.0.0"_s << home << QStringList{u"192.168.5.9"_s, u"10.1.2.3"_s};
        QTest::addRow("IPv6 streamer")
            << u"fe80::1"_s << home << QStringList{u"192.168.5.9"_s, u"10.1.2.3"_s};
        QTest::addRow("virtual adapter sinks")
            << QString()
            << QList<NetworkInterfaceAddress>{{u"Wi-Fi"_s, u"192.168.0.23"_s},
                   {u"vEthernet (WSL)"_s, u"172.25.16.1"_s}}
            << QStringList{u"192.168.0.23"_s};
        QTest::addRow("one base per /24")
            << QString()
            << QList<NetworkInterfaceAddress>{{u"Ethernet"_s, u"192.168.0.23"_s},
                   {u"Wi-Fi"_s, u"192.168.0.24"_s}}
            << QStringList{u"192.168.0.24"_s};
        QTest::addRow("only mobile data")
            << QString() << QList<NetworkInterfaceAddress>{{u"rmnet0"_s, u"10.64.0.2"_s}}
            << QStringList{u"10.64.0.2"_s};
        QTest::addRow("no private address")
            << QString()
            << QList<NetworkInterfaceAddress>{{u"eth0"_s, u"8.8.4.4"_s},
                   {u"eth1"_s, u"169.254.1.1"_s}, {u"eth2"_s, u"192.0.0.4"_s},
                   {u"lo"_s, u"127.0.0.1"_s}}
            << QStringList{};
    }

    void choosesScanBases()
    {
        QFETCH(QString, streamer);
        QFETCH(QList<NetworkInterfaceAddress>, interfaces);
        QFETCH(QStringList, bases);
        const std::optional<QString> address
            = streamer.isNull() ? std::nullopt : std::optional<QString>(streamer);
        QCOMPARE(discovery::smbScanBases(address, discovery::smbLanCandidates(interfaces)), bases);
    }

    void listsEachInterfaceAddressOnce()
    {
        const QList<discovery::SmbLanCandidate> candidates = discovery::smbLanCandidates(
            {{u"Wi-Fi"_s, u"192.168.0.2"_s}, {u"wi-fi"_s, u"192.168.0.2"_s}});
        QCOMPARE(
            candidates, (QList<discovery::SmbLanCandidate>{{u"wi-fi"_s, u"192.168.0.2"_s, 130}}));
    }
};

} // namespace orvia::test

using orvia::test::SmbNamesTest;
ORVIA_TEST(SmbNamesTest)
#include "smb_names_test.moc"
