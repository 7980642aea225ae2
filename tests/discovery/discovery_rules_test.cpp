/*
 * Pins down the rules discovery applies before and after it talks to a device: which addresses
 * count, how interfaces rank, which JSON payloads describe a streamer and how such a payload
 * becomes a DiscoveredDevice. Inputs are literals, so no test needs a network or leaves state for
 * the next. The larger rules are tables: a method ending in _data adds rows, and Qt Test runs the
 * method of the same name once per row. The last test covers equality and the derived states of
 * the plain model records.
 */
#include "data/discovery/device_payload.h"
#include "data/discovery/discovery_address_rules.h"
#include "data/discovery/network_interface_source.h"
#include "models/discovered_device.h"
#include "models/folder_entry.h"
#include "models/media_library_source.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace orvia::discovery;

class DiscoveryRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addressRules_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("lanIp");
        QTest::addColumn<bool>("deviceIp");
        QTest::addColumn<bool>("connectable");

        QTest::addRow("private v4") << u"192.168.0.23"_s << true << true << true;
        QTest::addRow("public v4") << u"8.8.4.4"_s << true << true << true;
        QTest::addRow("access-point placeholder") << u"0.0.0.0"_s << false << true << false;
        QTest::addRow("loopback") << u"127.0.0.1"_s << false << false << false;
        QTest::addRow("link-local v4") << u"169.254.3.4"_s << false << false << false;
        QTest::addRow("CLAT") << u"192.0.0.4"_s << false << true << true;
        // From here malformed v4 text is refused as a whole: a part above 255, a part of four
        // digits, or three parts where four are needed.
        QTest::addRow("octet over 255") << u"192.168.0.256"_s << false << false << false;
        QTest::addRow("four digits") << u"10.0.0.1000"_s << false << false << false;
        QTest::addRow("three parts") << u"10.0.1"_s << false << false << false;
        // These characters are digits to Unicode. The rule accepts ASCII digits, so a general
        // digit test would wrongly let this row through.
        QTest::addRow("arabic-indic digits") << u"١٠.0.0.1"_s << false << false << false;
        QTest::addRow("host name") << u"streamer.local"_s << false << false << false;
        QTest::addRow("global v6") << u"2001:db8::5"_s << true << true << true;
        QTest::addRow("link-local v6 with zone") << u"fe80::1%eth0"_s << false << false << false;
        QTest::addRow("v6 loopback") << u"::1"_s << false << false << false;
        QTest::addRow("blank") << u"  "_s << false << false << false;
    }

    void addressRules()
    {
        QFETCH(QString, address);
        QFETCH(bool, lanIp);
        QFETCH(bool, deviceIp);
        QFETCH(bool, connectable);
        QCOMPARE(isUsableLanIp(address), lanIp);
        QCOMPARE(isUsableDeviceIp(address), deviceIp);
        QCOMPARE(isConnectableIp(address), connectable);
    }

    void urlHostsAndMatching()
    {
        // A v6 host needs brackets in a URL, and its zone is dropped because it has meaning on the
        // local machine alone. Outer blanks go too, and a host already in brackets is not wrapped
        // twice.
        QCOMPARE(hostForUrl(u"fe80::1%eth0"_s), u"[fe80::1]"_s);
        QCOMPARE(hostForUrl(u"  192.168.0.5 "_s), u"192.168.0.5"_s);
        QCOMPARE(hostForUrl(u"[2001:db8::1]"_s), u"[2001:db8::1]"_s);
        // Matching ignores brackets, letter case and zone, and compares v6 by value, so the short
        // and the written-out form of one address are equal.
        QVERIFY(hostsMatch(u"[FE80::1%eth0]"_s, u"fe80:0:0:0:0:0:0:1"_s));
        QVERIFY(hostsMatch(u" 192.168.0.5"_s, u"192.168.0.5"_s));
        // The comparison covers the whole host; a prefix test would take .5 for .50.
        QVERIFY(!hostsMatch(u"192.168.0.5"_s, u"192.168.0.50"_s));
        QVERIFY(!hostsMatch(std::nullopt, u"192.168.0.5"_s));
    }

    // Scores combine what the interface is with what its address looks like, and neighbouring rows
    // change one of the two. On Ethernet 192.168.x.x gives 100, an ordinary 172 address 90 and
    // 10.x.x.x 75. The names that rank as tunnels keep the same spacing 170 points lower: -70, -80
    // and -95. A change to one weight therefore moves several rows.
    void interfaceScores_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("score");

        const int unknown = int(NetworkInterfaceKind::Unknown);
        QTest::addRow("WLAN private") << u"WLAN"_s << u"192.168.0.23"_s << unknown << 130;
        QTest::addRow("Ethernet ten") << u"Ethernet"_s << u"10.0.0.5"_s << unknown << 75;
        QTest::addRow("Windows Ethernet") << u"Ethernet"_s << u"192.168.1.10"_s << unknown << 100;
        // With an unknown kind the name Wi-Fi earns no bonus, unlike WLAN: 30 against 130 for the
        // same sort of address. Ethernet at 100 therefore wins on such a machine.
        QTest::addRow("Windows Wi-Fi") << u"Wi-Fi"_s << u"192.168.1.11"_s << unknown << 30;
        // The .1 of a soft AP or hotspot range marks the machine that runs the network and adds
        // 25: 155 against 130 here, 135 against 110 for 172.20.10.x.
        QTest::addRow("soft AP gateway") << u"wlan0"_s << u"192.168.43.1"_s << unknown << 155;
        QTest::addRow("soft AP client") << u"wlan0"_s << u"192.168.43.10"_s << unknown << 130;
        QTest::addRow("hotspot gateway") << u"Ethernet"_s << u"172.20.10.1"_s << unknown << 135;
        QTest::addRow("hotspot client") << u"Ethernet"_s << u"172.20.10.3"_s << unknown << 110;
        QTest::addRow("other 172") << u"Ethernet"_s << u"172.16.5.5"_s << unknown << 90;
        QTest::addRow("public on ppp") << u"ppp0"_s << u"8.8.4.4"_s << unknown << -120;
        // Here the kind does the work that the name did above: wlp3s0 reaches the 130 of WLAN
        // because it is passed as Wifi.
        QTest::addRow("linux wifi")
            << u"wlp3s0"_s << u"192.168.0.9"_s << int(NetworkInterfaceKind::Wifi) << 130;
        QTest::addRow("linux ethernet")
            << u"enp0s31f6"_s << u"192.168.0.9"_s << int(NetworkInterfaceKind::Ethernet) << 100;
        QTest::addRow("linux bridge")
            << u"docker0"_s << u"172.17.0.1"_s << int(NetworkInterfaceKind::Virtual) << -80;
        // Adapters named virtual rank as tunnels whatever their kind says.
        QTest::addRow("windows WSL switch")
            << u"vEthernet (WSL)"_s << u"172.25.16.1"_s << unknown << -80;
        // Ends in .1 as well, but outside the soft AP and hotspot ranges this brings no gateway
        // bonus.
        QTest::addRow("VMware adapter")
            << u"VMware Network Adapter VMnet8"_s << u"192.168.5.1"_s << unknown << -70;
        QTest::addRow("VPN client") << u"Corp VPN"_s << u"10.8.0.2"_s << unknown << -95;
    }

    void interfaceScores()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(int, kind);
        QFETCH(int, score);
        QCOMPARE(interfaceScore({name, address, NetworkInterfaceKind(kind)}), score);
    }

    void linuxInterfaceKinds()
    {
        // The Qt type says Ethernet and the name still makes it Wifi, so the name has to be looked
        // at before the type.
        QCOMPARE(linuxInterfaceKind(u"wlp3s0"_s, QNetworkInterface::Ethernet),
            NetworkInterfaceKind::Wifi);
        QCOMPARE(linuxInterfaceKind(u"eth0"_s, QNetworkInterface::Ethernet),
            NetworkInterfaceKind::Ethernet);
        QCOMPARE(linuxInterfaceKind(u"enp0s3"_s, QNetworkInterface::Ethernet),
            NetworkInterfaceKind::Ethernet);
        // Bridges, containers, virtual machines and tunnels are all passed as Ethernet here; the
        // name alone must mark them Virtual. The last entry shows that "vpn" counts inside a name
        // and not just at its start.
        for (const QString &name :
            {u"docker0"_s, u"br-1a2b"_s, u"veth9f"_s, u"virbr0"_s, u"vmnet8"_s, u"tailscale0"_s,
                u"wg0"_s, u"tun0"_s, u"zerotier0"_s, u"vboxnet0"_s, u"myvpn"_s}) {
            QCOMPARE(linuxInterfaceKind(name, QNetworkInterface::Ethernet),
                NetworkInterfaceKind::Virtual);
        }
        // Neither the name nor the type says anything, so the kind stays Unknown and ranking is
        // left to the score rules.
        QCOMPARE(linuxInterfaceKind(u"foo0"_s, QNetworkInterface::Unknown),
            NetworkInterfaceKind::Unknown);
    }

    void payloadTest_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("orvia");

        // One filled identifying field is enough; the id row further down passes with no name at
        // all.
        QTest::addRow("name only") << R"({"deviceName":"Den"})"_ba << true;
        QTest::addRow("empty") << "{}"_ba << false;
        // Blank text and null count as absent, so having the keys does not make this a streamer.
        QTest::addRow("blank fields") << R"({"deviceName":"  ","deviceIP":null})"_ba << false;
        QTest::addRow("amplifier") << R"({"deviceType":"AMP","deviceName":"A"})"_ba << false;
        // The type is trimmed and compared without regard to case, and it outweighs a good
        // address.
        QTest::addRow("amplifier lower case")
            << R"({"deviceType":" amp ","deviceIP":"10.0.0.2"})"_ba << false;
        QTest::addRow("id other spelling") << R"({"deviceId":"ab"})"_ba << true;
        QTest::addRow("not an object") << R"(["deviceName"])"_ba << false;
    }

    void payloadTest()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, orvia);
        // The parse result is dereferenced without a check, so a new row must hold valid JSON,
        // even when it is not an object.
        QCOMPARE(isOrviaDevicePayload(*parseJson(payload)), orvia);
    }

    // The ip column doubles as the verdict: a row without one expects no device. isHttps is true
    // wherever the payload does not say otherwise, and a missing apiVersion becomes 0.
    void mapsPayloadToDevice_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<bool>("preferConnectable");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<bool>("isHttps");
        QTest::addColumn<int>("apiVersion");

        QTest::addRow("own address") << R"({"deviceIP":"192.168.0.40","apiVersion":9})"_ba
                                     << QString() << false << u"192.168.0.40"_s << true << 9;
        QTest::addRow("access point keeps placeholder")
            << R"({"deviceIP":"0.0.0.0","deviceID":"x"})"_ba << u"192.168.0.40"_s << false
            << u"0.0.0.0"_s << true << 0;
        QTest::addRow("access point prefers connectable")
            << R"({"deviceIP":"0.0.0.0","deviceID":"x"})"_ba << u"192.168.0.40"_s << true
            << u"192.168.0.40"_s << true << 0;
        QTest::addRow("connect address")
            << R"({"deviceIP":"","connectIP":"2001:db8::5","deviceName":"n"})"_ba << QString()
            << false << u"2001:db8::5"_s << true << 0;
        // Text is read as a flag too: "false" and "no" switch HTTPS off just as the JSON value
        // false does.
        QTest::addRow("https text false") << R"({"deviceIP":"10.0.0.2","isHttps":"false"})"_ba
                                          << QString() << false << u"10.0.0.2"_s << false << 0;
        QTest::addRow("https word no") << R"({"deviceIP":"10.0.0.2","isHttps":"no"})"_ba
                                       << QString() << false << u"10.0.0.2"_s << false << 0;
        QTest::addRow("https false") << R"({"deviceIP":"10.0.0.2","isHttps":false})"_ba << QString()
                                     << false << u"10.0.0.2"_s << false << 0;
        // Versions are read leniently: 9.7 is cut to 9, the text "9" counts as 9, and a word gives
        // 0 instead of rejecting the device.
        QTest::addRow("real api version") << R"({"deviceIP":"10.0.0.2","apiVersion":9.7})"_ba
                                          << QString() << false << u"10.0.0.2"_s << true << 9;
        QTest::addRow("text api version") << R"({"deviceIP":"10.0.0.2","apiVersion":"9"})"_ba
                                          << QString() << false << u"10.0.0.2"_s << true << 9;
        QTest::addRow("word api version") << R"({"deviceIP":"10.0.0.2","apiVersion":"nine"})"_ba
                                          << QString() << false << u"10.0.0.2"_s << true << 0;
        // A loopback address is no device address, and with no fallback to take its place the
        // payload gives no device. The last two columns are not compared for this row.
        QTest::addRow("loopback payload, no fallback")
            << R"({"deviceIP":"127.0.0.1","deviceName":"n"})"_ba << QString() << false << QString()
            << true << 0;
    }

    void mapsPayloadToDevice()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QString, fallback);
        QFETCH(bool, preferConnectable);
        QFETCH(QString, ip);
        QFETCH(bool, isHttps);
        QFETCH(int, apiVersion);
        const auto device = deviceFromData(*parseJson(payload),
            fallback.isEmpty() ? std::nullopt : std::optional<QString>(fallback),
            preferConnectable);
        if (ip.isEmpty()) {
            // Returning here matters, because the checks below dereference the device.
            QVERIFY(!device);
            return;
        }
        QVERIFY(device);
        QCOMPARE(device->ip, ip);
        QCOMPARE(device->isHttps, isHttps);
        QCOMPARE(device->apiVersion, apiVersion);
    }

    void deviceNamePayloadGetsTheProbedHost()
    {
        Json payload = Json{{"deviceName", "Den"}};
        // Accepting a payload may change it: with no address of its own it gets the probed host as
        // deviceIP. That is why deviceFromData below succeeds without a fallback.
        QVERIFY(acceptDeviceNamePayload(payload, u"192.168.0.40"_s));
        QCOMPARE(payloadText(payload, "deviceIP"), u"192.168.0.40"_s);
        const auto device = deviceFromData(payload, std::nullopt);
        QVERIFY(device);
        QCOMPARE(device->name, u"Den"_s);
        QCOMPARE(device->ip, u"192.168.0.40"_s);

        Json softAp = Json{{"deviceIP", "0.0.0.0"}, {"deviceName", "Den"}};
        QVERIFY(acceptDeviceNamePayload(softAp, u"192.168.0.40"_s));
        QCOMPARE(payloadText(softAp, "deviceIP"), u"0.0.0.0"_s);

        Json amp = Json{{"deviceType", "AMP"}};
        QVERIFY(!acceptDeviceNamePayload(amp, u"192.168.0.40"_s));
    }

    void attributeLookupIgnoresCase()
    {
        // The exact spelling comes with a blank value and is passed over, then DEVICEID answers
        // before deviceid. Returning the exact match first would give a blank id.
        const Json attributes = Json{{"deviceID", " "}, {"DEVICEID", "ab12"}, {"deviceid", "zz"}};
        QCOMPARE(attr(attributes, u"deviceID"_s), u"ab12"_s);
        // Null is passed over like a blank, so another spelling can still supply the value.
        QCOMPARE(attr(Json{{"deviceIP", nullptr}, {"DEVICEIP", "10.0.0.9"}}, u"deviceIP"_s),
            u"10.0.0.9"_s);
        QCOMPARE(attr(Json{{"x", "1"}}, u"deviceIP"_s), std::nullopt);
        QCOMPARE(connectHostFromAttrs(
                     Json{{"deviceIP", "0.0.0.0"}, {"connectIP", "2001:db8::5"}}, u"192.168.0.3"_s),
            u"2001:db8::5"_s);
        // The host given as argument is held to the same rule: a link-local v6 address is refused,
        // and nothing is left to return.
        QCOMPARE(connectHostFromAttrs(Json{{"deviceIP", "0.0.0.0"}}, u"fe80::1"_s), std::nullopt);
    }

    void records()
    {
        const DiscoveredDevice a{u"10.0.0.2"_s, u"n"_s, u"TK720"_s, u"1"_s, u"id"_s, true, 8};
        DiscoveredDevice b = a;
        b.apiVersion = 9;
        // Equality covers apiVersion, so a device whose version alone changed counts as a
        // different record.
        QVERIFY(a != b);

        MediaLibrarySource source;
        // A fresh source is in none of these states. The status values below then show that they
        // are separate answers: 4 is both spinning and deleting, 11 is neither spinning nor
        // finished, 7 is finished.
        QVERIFY(!source.isRunning() && !source.isDeleting() && !source.isFinished());
        source.status = 4;
        QVERIFY(source.isSpinning() && source.isDeleting());
        source.status = 11;
        QVERIFY(!source.isSpinning() && !source.isFinished());
        source.status = 7;
        QVERIFY(source.isFinished());
        MediaLibrarySource other = source;
        // The raw JSON takes no part in equality, so a source that differs there alone still
        // compares equal.
        other.raw = Json{{"x", 1}};
        QCOMPARE(other, source);

        NetworkFolderEntry login{u"nas"_s, QString(), u"192.168.0.8"_s, true};
        // The host alone yields a complete path, closed with a slash.
        QCOMPARE(login.smbDisplayPath(), u"smb://192.168.0.8/"_s);
        QCOMPARE(login.copyWith({.audios = 3}).audios, 3);
    }
};

ORVIA_TEST(DiscoveryRulesTest)

} // namespace orvia::test

#include "discovery_rules_test.moc"
