/*
 * Supplies the default probe targets in the base class and the real interfaces in the system
 * class. Both system listings go through upInterfaces(), which asks Qt anew on each call, so a
 * changed network shows at the next call. The free functions turn an adapter into a kind and a
 * score. On Linux the kind comes from name and type; elsewhere it stays Unknown, and both the
 * ranking and the virtual check rest on the name.
 */
#include "data/discovery/network_interface_source.h"

#include "data/discovery/discovery_address_rules.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The interfaces that are up, the loopback left out.
QList<QNetworkInterface> upInterfaces()
{
    QList<QNetworkInterface> up = QNetworkInterface::allInterfaces();
    up.removeIf([](const QNetworkInterface &interface) {
        const auto flags = interface.flags();
        return !flags.testFlag(QNetworkInterface::IsUp)
            || flags.testFlag(QNetworkInterface::IsLoopBack);
    });
    return up;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

NetworkInterfaceSource::~NetworkInterfaceSource() = default;

QStringList NetworkInterfaceSource::fallbackBases() const
{
    return discovery::softApBases();
}

QStringList NetworkInterfaceSource::broadcastTargets(const QStringList &bases) const
{
    QStringList targets{u"255.255.255.255"_s};
    for (const QString &base : bases) {
        const QString target = base + u".255"_s;
        if (!targets.contains(target))
            targets.append(target);
    }
    return targets;
}

QList<int> NetworkInterfaceSource::limitedBroadcastInterfaces() const
{
    return {};
}

QHostAddress NetworkInterfaceSource::udpBindAddress() const
{
    return QHostAddress(QHostAddress::AnyIPv4);
}

MdnsTransportOptions NetworkInterfaceSource::mdnsTransport() const
{
    return {};
}

MdnsTransportOptions SystemNetworkInterfaceSource::mdnsTransport() const
{
    MdnsTransportOptions options;
    options.viaSystemDaemon = true;
    return options;
}

QList<NetworkInterfaceAddress> SystemNetworkInterfaceSource::ipv4Addresses() const
{
    QList<NetworkInterfaceAddress> result;
    for (const QNetworkInterface &interface : upInterfaces()) {
#ifdef Q_OS_LINUX
        const NetworkInterfaceKind kind = linuxInterfaceKind(interface.name(), interface.type());
#else
        // Unknown makes interfaceScore() and isVirtualInterface() go by the name.
        const NetworkInterfaceKind kind = NetworkInterfaceKind::Unknown;
#endif
        // On Windows this is the adapter's readable name, which the name rules can work with;
        // elsewhere it is the same as name().
        const QString name = interface.humanReadableName();
        for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() != QAbstractSocket::IPv4Protocol || ip.isLoopback()
                || ip.isLinkLocal()) {
                continue;
            }
            // One entry per address: an interface with two usable IPv4 addresses appears twice,
            // with the same name and kind.
            result.append({name, ip.toString(), kind});
        }
    }
    return result;
}

QList<int> SystemNetworkInterfaceSource::limitedBroadcastInterfaces() const
{
    QList<int> indexes;
    for (const QNetworkInterface &interface : upInterfaces()) {
        // Qt gives index 0 when it does not know the index, and that cannot select an interface to
        // send from.
        if (!interface.flags().testFlag(QNetworkInterface::CanBroadcast) || interface.index() <= 0)
            continue;
        const QList<QNetworkAddressEntry> entries = interface.addressEntries();
        const bool hasIpv4 = std::any_of(entries.cbegin(), entries.cend(), [](const auto &entry) {
            return entry.ip().protocol() == QAbstractSocket::IPv4Protocol;
        });
        if (hasIpv4)
            indexes.append(interface.index());
    }
    return indexes;
}

NetworkInterfaceKind linuxInterfaceKind(const QString &name, QNetworkInterface::InterfaceType type)
{
    const QString lowered = name.toLower();
    // Tested first, so an adapter that Qt reports as virtual stays virtual even when its name
    // starts with "wl" or "en".
    if (discovery::isVirtualInterfaceName(lowered) || type == QNetworkInterface::Virtual)
        return NetworkInterfaceKind::Virtual;
    if (lowered.startsWith(u"wl"_s) || type == QNetworkInterface::Wifi)
        return NetworkInterfaceKind::Wifi;
    // Only the name decides here. An adapter of Qt's Ethernet type with another name stays Unknown
    // and is ranked by that name.
    if (lowered.startsWith(u"en"_s) || lowered.startsWith(u"eth"_s))
        return NetworkInterfaceKind::Ethernet;
    return NetworkInterfaceKind::Unknown;
}

bool isVirtualInterface(const NetworkInterfaceAddress &entry)
{
    // The name is checked as well because an Unknown kind says nothing about the adapter.
    return entry.kind == NetworkInterfaceKind::Virtual
        || discovery::isVirtualInterfaceName(entry.name.toLower());
}

int interfaceScore(const NetworkInterfaceAddress &entry)
{
    // The rows are written for the names of other systems; the kind picks the row that an
    // adapter of that kind would have there.
    switch (entry.kind) {
    case NetworkInterfaceKind::Wifi:
        return discovery::interfaceScore(u"wlan"_s, entry.ip);
    case NetworkInterfaceKind::Ethernet:
        return discovery::interfaceScore(u"eth"_s, entry.ip);
    case NetworkInterfaceKind::Virtual:
        return discovery::interfaceScore(u"tun"_s, entry.ip);
    case NetworkInterfaceKind::Unknown:
        break;
    }
    return discovery::interfaceScore(entry.name.toLower(), entry.ip);
}

} // namespace orvia
