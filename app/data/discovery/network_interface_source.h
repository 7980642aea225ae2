#pragma once

#include "platform/mdns_transport.h"

#include <QHostAddress>
#include <QList>
#include <QNetworkInterface>
#include <QString>
#include <QStringList>

namespace orvia {

// What kind of adapter an address sits on, where the platform tells more than the name does.
enum class NetworkInterfaceKind {
    Unknown, // ranked by its name alone
    Wifi,
    Ethernet,
    Virtual, // bridges, containers, VPNs and tunnels
};

// One IPv4 address of the PC and the interface that carries it.
struct NetworkInterfaceAddress
{
    QString name;
    QString ip;
    NetworkInterfaceKind kind = NetworkInterfaceKind::Unknown;

    friend bool operator==(const NetworkInterfaceAddress &, const NetworkInterfaceAddress &)
        = default;
};

// Everything discovery needs to know about the PC's network and where its probes may go: the
// interfaces and their addresses, the fallback subnets, the broadcast targets, the UDP bind
// address and the mDNS destinations. Discovery reads all of them from one source, so a test
// can point every road at loopback or at a network namespace of its own.
class NetworkInterfaceSource
{
public:
    virtual ~NetworkInterfaceSource();

    // The IPv4 addresses of the PC's interfaces, interface by interface in the system's order,
    // loopback and link-local addresses left out. May throw when the system cannot list them.
    [[nodiscard]] virtual QList<NetworkInterfaceAddress> ipv4Addresses() const = 0;

    // The /24 subnets tried when the PC has no address of its own, and by the search for a
    // device id: the five access-point and tethering subnets.
    [[nodiscard]] virtual QStringList fallbackBases() const;
    // Where the search datagram goes for `bases`: "255.255.255.255", then each base + ".255".
    [[nodiscard]] virtual QStringList broadcastTargets(const QStringList &bases) const;
    // The interfaces (system indexes) the datagram to "255.255.255.255" leaves by, one copy
    // each; none: one copy where the routes send it. A LAN without a default route has no
    // route for it, so only a copy given its interface goes out there.
    [[nodiscard]] virtual QList<int> limitedBroadcastInterfaces() const;
    // The address the search's UDP socket binds: the IPv4 wildcard.
    [[nodiscard]] virtual QHostAddress udpBindAddress() const;
    // Where mDNS queries go: the mDNS groups.
    [[nodiscard]] virtual MdnsTransportOptions mdnsTransport() const;
};

// The system's interfaces through QNetworkInterface: up and running, not loopback. The root
// keeps one and hands it to discovery and to the connectivity source.
class SystemNetworkInterfaceSource : public NetworkInterfaceSource
{
public:
    [[nodiscard]] QList<NetworkInterfaceAddress> ipv4Addresses() const override;
    // Those that are up, not loopback, can broadcast and hold an IPv4 address.
    [[nodiscard]] QList<int> limitedBroadcastInterfaces() const override;
    // The mDNS groups, browsed through the system's mDNS daemon when one runs.
    [[nodiscard]] MdnsTransportOptions mdnsTransport() const override;
};

// The kind of a Linux interface: "wl…" is Wi-Fi, "en…" and "eth…" are Ethernet, and what
// discovery::isVirtualInterfaceName names (bridges, containers, VPNs, tunnels) and what Qt
// reports as virtual are virtual. Other names stay unknown.
[[nodiscard]] NetworkInterfaceKind linuxInterfaceKind(
    const QString &name, QNetworkInterface::InterfaceType type);

// Whether an address sits on a virtual adapter: of that kind, or so named (on systems whose
// kind tells nothing, "vEthernet (WSL)", "VMware Network Adapter" …).
[[nodiscard]] bool isVirtualInterface(const NetworkInterfaceAddress &entry);

// The name-based score of an address, with the kind taking the place of the name where the
// platform names its adapters differently: Wi-Fi ranks as "wlan", Ethernet as "eth", and
// virtual adapters as tunnels.
[[nodiscard]] int interfaceScore(const NetworkInterfaceAddress &entry);

} // namespace orvia
