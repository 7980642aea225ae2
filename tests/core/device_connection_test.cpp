/*
 * Checks the values derived from a DeviceConnection: the normalized host, the base address of each
 * service, the access-point tests, copying and comparing. Most of it is table-driven, with a _data
 * slot supplying the rows for the slot of the same name. The fields are optionals, and an absent
 * field means something different from an empty or false one throughout. The last slot covers Env,
 * whose bases depend on the build type.
 */
#include "core/device_connection.h"
#include "core/env.h"
#include "test_registry.h"

#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using OptionalText = std::optional<QString>;

class DeviceConnectionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void normalizesHost_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("host");
        QTest::addRow("IPv4 with blanks") << u" 192.168.0.10 "_s << u"192.168.0.10"_s;
        // The zone after the percent sign is dropped and brackets are added, since a bare IPv6
        // address can't be followed by a port in a URL.
        QTest::addRow("IPv6 with zone name") << u"fe80::1%eth0"_s << u"[fe80::1]"_s;
        QTest::addRow("bracketed IPv6 with zone") << u"[fe80::1%3]"_s << u"[fe80::1]"_s;
        QTest::addRow("bare loopback IPv6") << u"::1"_s << u"[::1]"_s;
        // Already bracketed, so no second pair may be added.
        QTest::addRow("bracketed IPv6 stays") << u"[::1]"_s << u"[::1]"_s;
        QTest::addRow("host name stays") << u"streamer.local"_s << u"streamer.local"_s;
    }
    void normalizesHost()
    {
        QFETCH(QString, address);
        QFETCH(QString, host);
        QCOMPARE(DeviceConnection::normalizeHost(address), host);
    }

    void derivesBases_data()
    {
        QTest::addColumn<DeviceConnection>("connection");
        // The expected columns are optionals because a connection without an address has no bases
        // at all.
        QTest::addColumn<OptionalText>("control");
        QTest::addColumn<OptionalText>("play");
        QTest::addColumn<OptionalText>("music");
        QTest::addColumn<OptionalText>("queueFile");
        QTest::addColumn<OptionalText>("statePolling");

        const OptionalText none;
        QTest::addRow("empty connection")
            << DeviceConnection{} << none << none << none << none << none;
        // Blanks alone count as no address, so no base is built around an empty host.
        QTest::addRow("blank address")
            << DeviceConnection{.ip = u"   "_s} << none << none << none << none << none;
        // With the flag absent, control and state polling use https; play, music and queue file
        // stay on http.
        QTest::addRow("IPv4, https by default") << DeviceConnection{.ip = u" 192.168.0.10 "_s}
                                                << OptionalText(u"https://192.168.0.10:9283"_s)
                                                << OptionalText(u"http://192.168.0.10:9283"_s)
                                                << OptionalText(u"http://192.168.0.10:8000"_s)
                                                << OptionalText(u"http://192.168.0.10:9285"_s)
                                                << OptionalText(u"https://192.168.0.10:9283"_s);
        // Only the control and state polling bases differ from the row above; the other three
        // don't depend on the flag.
        QTest::addRow("https off") << DeviceConnection{.ip = u"192.168.0.10"_s, .useHttps = false}
                                   << OptionalText(u"http://192.168.0.10:9283"_s)
                                   << OptionalText(u"http://192.168.0.10:9283"_s)
                                   << OptionalText(u"http://192.168.0.10:8000"_s)
                                   << OptionalText(u"http://192.168.0.10:9285"_s)
                                   << OptionalText(u"http://192.168.0.10:9283"_s);
        // API version 12 moves state polling to port 9300 over plain http, although the control
        // base stays on https.
        QTest::addRow("IPv6 with zone, api 12")
            << DeviceConnection{.ip = u"fe80::1%eth0"_s, .apiVersion = 12}
            << OptionalText(u"https://[fe80::1]:9283"_s) << OptionalText(u"http://[fe80::1]:9283"_s)
            << OptionalText(u"http://[fe80::1]:8000"_s) << OptionalText(u"http://[fe80::1]:9285"_s)
            << OptionalText(u"http://[fe80::1]:9300"_s);
        // This address is treated as a real host here, so all five bases exist.
        QTest::addRow("access-point host")
            << DeviceConnection{.ip = u"0.0.0.0"_s} << OptionalText(u"https://0.0.0.0:9283"_s)
            << OptionalText(u"http://0.0.0.0:9283"_s) << OptionalText(u"http://0.0.0.0:8000"_s)
            << OptionalText(u"http://0.0.0.0:9285"_s) << OptionalText(u"https://0.0.0.0:9283"_s);
    }
    void derivesBases()
    {
        QFETCH(DeviceConnection, connection);
        QFETCH(OptionalText, control);
        QFETCH(OptionalText, play);
        QFETCH(OptionalText, music);
        QFETCH(OptionalText, queueFile);
        QFETCH(OptionalText, statePolling);
        // Being connected and having a control base go together; the rows without an address
        // expect neither.
        QCOMPARE(connection.isConnected(), control.has_value());
        QCOMPARE(connection.controlApiBase(), control);
        QCOMPARE(connection.playApiBase(), play);
        QCOMPARE(connection.musicApiBase(), music);
        QCOMPARE(connection.queueFileBase(), queueFile);
        QCOMPARE(connection.statePollingApiBase(), statePolling);
    }

    void statePollingFollowsApiVersion_data()
    {
        QTest::addColumn<std::optional<int>>("apiVersion");
        QTest::addColumn<QString>("base");
        // Versions from 9 up poll on port 9300, version 8 on 9999, and lower or absent ones use
        // the control base.
        QTest::addRow("12") << std::optional<int>(12) << u"http://10.0.0.5:9300"_s;
        // The lowest version that polls on 9300, so this row and the next pin the boundary between
        // 8 and 9.
        QTest::addRow("9") << std::optional<int>(9) << u"http://10.0.0.5:9300"_s;
        QTest::addRow("8") << std::optional<int>(8) << u"http://10.0.0.5:9999"_s;
        QTest::addRow("7 keeps https control base")
            << std::optional<int>(7) << u"https://10.0.0.5:9283"_s;
        // Version 0 is present but still below 8, so it ends up with the same base as an absent
        // version.
        QTest::addRow("0") << std::optional<int>(0) << u"https://10.0.0.5:9283"_s;
        QTest::addRow("absent") << std::optional<int>() << u"https://10.0.0.5:9283"_s;
    }
    void statePollingFollowsApiVersion()
    {
        QFETCH(std::optional<int>, apiVersion);
        QFETCH(QString, base);
        const DeviceConnection connection{.ip = u"10.0.0.5"_s, .apiVersion = apiVersion};
        QCOMPARE(connection.statePollingApiBase(), OptionalText(base));
    }

    void recognisesAccessPointNetworks_data()
    {
        QTest::addColumn<OptionalText>("address");
        QTest::addColumn<bool>("onSoftApLan");
        QTest::addColumn<bool>("softApHost");
        QTest::addRow("absent") << OptionalText() << false << false;
        QTest::addRow("blank") << OptionalText(u"  "_s) << false << false;
        // The one row where both flags are true: this address is the access point itself, and is
        // recognized despite the blanks.
        QTest::addRow("0.0.0.0 with blanks") << OptionalText(u" 0.0.0.0 "_s) << true << true;
        // An address in a hotspot's range counts as being on such a network, but not as the access
        // point host.
        QTest::addRow("Windows hotspot") << OptionalText(u"192.168.137.20"_s) << true << false;
        QTest::addRow("iPhone tethering") << OptionalText(u"172.20.10.3"_s) << true << false;
        QTest::addRow("Android hotspot") << OptionalText(u"192.168.43.1"_s) << true << false;
        QTest::addRow("home LAN") << OptionalText(u"192.168.1.20"_s) << false << false;
        // The text starts with 192.168.43, so a prefix compared without its closing dot would
        // wrongly accept it.
        QTest::addRow("prefix without dot") << OptionalText(u"192.168.430.1"_s) << false << false;
    }
    void recognisesAccessPointNetworks()
    {
        QFETCH(OptionalText, address);
        QFETCH(bool, onSoftApLan);
        QFETCH(bool, softApHost);
        const DeviceConnection connection{.ip = address};
        // The static test takes the raw optional and must agree with the member called on a
        // connection with that address.
        QCOMPARE(DeviceConnection::isSoftApLanIp(address), onSoftApLan);
        QCOMPARE(connection.isOnSoftApLan(), onSoftApLan);
        QCOMPARE(connection.isSoftApHost(), softApHost);
        // A blank address is shown as an empty string that is present; only an absent address
        // gives an absent result.
        QCOMPARE(
            connection.displayIp(), address ? OptionalText(address->trimmed()) : OptionalText());
    }

    void copyWithSetsButNeverClears()
    {
        const DeviceConnection original{.ip = u"10.0.0.5"_s, .orviaToken = u"t"_s, .apiVersion = 9};
        // An absent field in the argument means "keep", so an empty argument changes nothing and
        // there is no way to clear a field.
        QCOMPARE(original.copyWith({}), original);

        // False is a value here, not a missing one, so it replaces the absent flag and the control
        // base changes to http.
        const DeviceConnection plain = original.copyWith({.useHttps = false});
        QCOMPARE(plain.controlApiBase(), OptionalText(u"http://10.0.0.5:9283"_s));
        QCOMPARE(plain.orviaToken, original.orviaToken);
        QCOMPARE(plain.apiVersion, original.apiVersion);
    }

    void equalityAndHashCoverEveryField()
    {
        // The two differ in the API version alone, so an equality that left this field out would
        // fail the next check.
        const DeviceConnection a{.ip = u"10.0.0.5"_s, .apiVersion = 8};
        const DeviceConnection b{.ip = u"10.0.0.5"_s, .apiVersion = 9};
        QVERIFY(a != b);
        QVERIFY(a == a.copyWith({}));
        // Equal connections must have equal hashes for QSet to work. Unequal ones may collide, so
        // that isn't checked.
        QCOMPARE(qHash(a), qHash(a.copyWith({})));
        // Absent and empty differ, so a set keeps both.
        const QSet<DeviceConnection> set{DeviceConnection{}, DeviceConnection{.name = QString()}};
        QCOMPARE(set.size(), 2);
    }

    void loadedStateCarriesTheConnection()
    {
        const DeviceConnection connection{.ip = u"10.0.0.5"_s};
        // The initial state holds no connection, which is reported as absent and not as an empty
        // DeviceConnection.
        QCOMPARE(loadedConnection(DeviceConnectionState{DeviceConnectionInitialState{}}),
            std::optional<DeviceConnection>());
        // The loaded state also carries a playback target; loadedConnection() returns the
        // connection without it.
        const DeviceConnectionState loaded
            = DeviceConnectionLoadedState{connection, PlaybackTarget::LocalPhone};
        QCOMPARE(loadedConnection(loaded), std::optional<DeviceConnection>(connection));
    }

    void envBasesFollowBuildType()
    {
        const Env &env = Env::current();
        // The tests rely on being built as production; another build type fails here before the
        // comparisons below.
        QCOMPARE(env.buildType(), BuildType::Production);
        QVERIFY(!env.isDevMode());

        const Env development(BuildType::Development);
        QVERIFY(development.isDevMode());
        // Both build types must agree on the scheme, path or closing slash checked here, so code
        // that appends a path works with either.
        for (const Env *e : {&env, &development}) {
            QVERIFY(e->orviaApiBase().startsWith(u"https://"));
            QVERIFY(e->orviaApiBase().endsWith(u"/v1"));
            QVERIFY(e->vuruzIridoApiBase().endsWith(u"/radio/v2"));
            QVERIFY(e->vuruzIridoRestApiBase().endsWith(u":18081/v2"));
            QVERIFY(e->rerovovePremiumUrl().endsWith(u'/'));
            QVERIFY(!e->ziruzIruzWebBase().endsWith(u'/'));
            QVERIFY(!e->rerovovePremiumDeviceRegisterApiBase().endsWith(u'/'));
        }
        // These three bases must differ, or a development build would talk to the production
        // service.
        QVERIFY(env.orviaApiBase() != development.orviaApiBase());
        QVERIFY(env.ziruzIruzWebBase() != development.ziruzIruzWebBase());
        QVERIFY(env.rerovovePremiumUrl() != development.rerovovePremiumUrl());
        // Development's radio REST base is the production cloud host on the radio port.
        QCOMPARE(development.vuruzIridoRestApiBase(),
            QString(env.orviaApiBase()).replace(u"/v1"_s, u":18081/v2"_s));
    }
};

} // namespace orvia::test

using orvia::test::DeviceConnectionTest;
ORVIA_TEST(DeviceConnectionTest)
#include "device_connection_test.moc"
