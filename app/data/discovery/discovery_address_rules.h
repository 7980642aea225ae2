#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The address rules that every discovery road shares. Dotted IPv4 texts are read strictly:
// four parts of one to three ASCII digits, each 0 to 255 ("192.168.0.256", "1.2.3" and texts
// with other digits are not addresses).
namespace orvia::discovery {

// The five access-point and tethering subnets, in the order the discovery runs try them.
[[nodiscard]] const QStringList &softApBases();

// Four dot-separated parts of one to three ASCII digits, each 0 to 255.
[[nodiscard]] bool isDottedIpv4(const QString &text);

// A candidate address of the PC: no loopback, link-local, unspecified or CLAT address; any
// other IPv6 address and any dotted IPv4 address.
[[nodiscard]] bool isUsableLanIp(const QString &address);
// In 172.16.0.0/12.
[[nodiscard]] bool isRfc1918_172(const QString &address);
// Whether an address taken from a device payload may stand as the device's address. True for
// "0.0.0.0", the placeholder of a streamer in access-point mode.
[[nodiscard]] bool isUsableDeviceIp(const QString &address);
// Whether the app can open a connection to the address ("0.0.0.0" cannot).
[[nodiscard]] bool isConnectableIp(const std::optional<QString> &address);
[[nodiscard]] bool isIpv6(const QString &address);
// The host part of a URL: a zone suffix dropped, an IPv6 address in brackets.
[[nodiscard]] QString hostForUrl(const QString &address);

// For comparing addresses: trimmed, brackets and a zone suffix dropped, lower-cased;
// std::nullopt for an empty text.
[[nodiscard]] std::optional<QString> stripHost(const std::optional<QString> &address);
// The same address: equal after stripHost, or two IPv6 spellings of one address.
[[nodiscard]] bool hostsMatch(const std::optional<QString> &a, const std::optional<QString> &b);

// The /24 base ("192.168.0") of a dotted address, or std::nullopt when the text does not split
// into four parts.
[[nodiscard]] std::optional<QString> base24Of(const QString &address);

// Whether an interface name (lower-cased by the caller) names a virtual adapter, one that
// leads to no device of the LAN: a name that begins with a Linux bridge, container, VPN or
// tunnel prefix (docker, br-, veth, virbr, vmnet, tailscale, wg, tun), or that contains a
// word of the other systems' virtual adapters (virtual, vethernet, vmware, virtualbox, vbox,
// hyper-v, wsl, bluetooth, loopback, tunnel, zerotier, tailscale, npcap, vpn, tap-windows,
// hamachi, docker, pseudo, isatap, teredo). The one list every road ranks by.
[[nodiscard]] bool isVirtualInterfaceName(const QString &name);

// How the PC's own addresses are ranked: a base from the interface name plus an adjustment
// from the address. `name` is lower-cased by the caller; a virtual one ranks as a tunnel.
[[nodiscard]] int interfaceScore(const QString &name, const QString &address);

} // namespace orvia::discovery
