/*
 * Checks the orvia/local_network channel, whose listLocalIpv4 method answers with a list of
 * interface names and addresses. Each case puts a LocalNetworkChannel on the runner end of a
 * ChannelHub and calls it from the app end. One case supplies an invented interface list and
 * expects an exact answer; another reads the computer's real interfaces and can check only what
 * holds on any machine.
 */
#include "engine/channel_hub.h"
#include "engine/channel_test_support.h"
#include "runner/local_network_channel.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using engine::MethodReply;
using runner::LocalNetworkChannel;

class LocalNetworkChannelTest : public QObject
{
    Q_OBJECT

    static QVariantMap entry(const QString &name, const QString &ip)
    {
        // Maps are compared whole, so a further key in the channel's answer would fail the exact
        // case.
        return QVariantMap{{u"name"_s, name}, {u"ip"_s, ip}};
    }

private Q_SLOTS:
    // The app's fallback list of this computer's addresses: IPv4 addresses of interfaces that
    // are up, loopback left out, in the system's order, with the interface's name.
    void listsTheIpv4AddressesOfInterfacesThatAreUp()
    {
        using Flag = QNetworkInterface::InterfaceFlag;
        const QNetworkInterface::InterfaceFlags up = Flag::IsUp | Flag::IsRunning;
        // Three of the six remain. lo is up but loopback, fe80::1 is IPv6 and wlan0 lacks IsUp.
        // eth0 stays twice, once for each IPv4 address, with veth-lab between them: entries are
        // neither merged nor sorted by name.
        const QList<LocalNetworkChannel::InterfaceAddress> system{
            {u"lo"_s, up | Flag::IsLoopBack, QHostAddress(u"127.0.0.1"_s)},
            {u"eth0"_s, up, QHostAddress(u"192.168.7.20"_s)},
            {u"eth0"_s, up, QHostAddress(u"fe80::1"_s)},
            {u"wlan0"_s, Flag::CanBroadcast, QHostAddress(u"10.0.0.5"_s)},
            {u"veth-lab"_s, up, QHostAddress(u"198.18.0.1"_s)},
            {u"eth0"_s, up, QHostAddress(u"192.168.7.21"_s)},
        };
        engine::ChannelHub hub;
        // Declared after the hub, so the channel is destroyed first, while the hub it registered
        // with still exists.
        LocalNetworkChannel channel(hub.runnerEnd(), [system] { return system; });

        const QVariantList expected{entry(u"eth0"_s, u"192.168.7.20"_s),
            entry(u"veth-lab"_s, u"198.18.0.1"_s), entry(u"eth0"_s, u"192.168.7.21"_s)};
        QCOMPARE(callAndWait(hub.appEnd(), u"orvia/local_network"_s, u"listLocalIpv4"_s),
            MethodReply::success(expected));
    }

    // Over this computer's own interfaces: only IPv4 addresses of interfaces that are up and
    // are not the loopback, each under its interface's name.
    void answersThisComputersOwnAddresses()
    {
        engine::ChannelHub hub;
        LocalNetworkChannel channel(hub.runnerEnd());
        const MethodReply reply
            = callAndWait(hub.appEnd(), u"orvia/local_network"_s, u"listLocalIpv4"_s);
        QVERIFY(reply.isSuccess());
        // Needed before toList, which gives an empty list for a value it cannot convert; the loop
        // would then pass without checking anything.
        QCOMPARE(reply.value.typeId(), QMetaType::QVariantList);
        const QVariantList entries = reply.value.toList();
        // A computer with no address but the loopback gives an empty list, which passes.
        for (const QVariant &item : entries) {
            const QVariantMap map = item.toMap();
            // Text that is missing or does not parse gives a null address, whose protocol is not
            // IPv4, so the next check catches that too.
            const QHostAddress ip(map.value(u"ip"_s).toString());
            QCOMPARE(ip.protocol(), QAbstractSocket::IPv4Protocol);
            QVERIFY(!ip.isLoopback());
            // An unknown name gives an invalid interface, so this shows that the name is one the
            // system itself uses.
            const QNetworkInterface owner
                = QNetworkInterface::interfaceFromName(map.value(u"name"_s).toString());
            QVERIFY(owner.isValid());
            QVERIFY(owner.flags().testFlag(QNetworkInterface::IsUp));
        }
    }

    void answersOtherMethodsNotImplemented_data()
    {
        QTest::addColumn<QString>("method");
        // Differs from the real method name only in its first letter.
        QTest::addRow("names are case-sensitive") << u"ListLocalIpv4"_s;
        QTest::addRow("unknown") << u"listLocalIpv6"_s;
    }

    void answersOtherMethodsNotImplemented()
    {
        QFETCH(QString, method);
        engine::ChannelHub hub;
        LocalNetworkChannel channel(hub.runnerEnd());
        QCOMPARE(callAndWait(hub.appEnd(), u"orvia/local_network"_s, method),
            MethodReply::notImplemented());
    }

    void removesItsHandlerWhenGone()
    {
        engine::ChannelHub hub;
        {
            // The inner block ends the channel's life while the hub lives on. The call after it
            // must find no handler, as one left behind would lead to a destroyed object.
            LocalNetworkChannel channel(hub.runnerEnd());
        }
        QCOMPARE(callAndWait(hub.appEnd(), u"orvia/local_network"_s, u"listLocalIpv4"_s),
            MethodReply::notImplemented());
    }
};

ORVIA_TEST(LocalNetworkChannelTest)

} // namespace orvia::test

#include "local_network_channel_test.moc"
