#include "data/discovery/discovery_address_rules.h"

#include <QHostAddress>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia::discovery {

namespace {
namespace ORVIA_UNIT {

QString withoutZone(const QString &address)
{
    const qsizetype percent = address.indexOf(u'%');
    return percent < 0 ? address : address.left(percent);
}

// Expects lower-case text without a zone, because the prefixes are compared exactly.
bool isLinkLocalOrLoopbackV6(const QString &lowered)
{
    return lowered.startsWith(u"fe80:"_s) || lowered == u"::1"_s || lowered.startsWith(u"::1"_s);
}

bool startsWithAny(const QString &text, std::initializer_list<QStringView> prefixes)
{
    for (const QStringView prefix : prefixes) {
        if (text.startsWith(prefix))
            return true;
    }
    return false;
}

} // namespace ORVIA_UNIT
} // namespace

const QStringList &softApBases()
{
    static const QStringList bases{
        u"192.168.43"_s, u"192.168.49"_s, u"192.168.137"_s, u"192.168.42"_s, u"172.20.10"_s};
    return bases;
}

bool isDottedIpv4(const QString &text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        // An empty part rejects texts like "1..2.3", and the limit of three digits keeps `value`
        // at 999 or less, so it cannot overflow.
        if (part.isEmpty() || part.size() > 3)
            return false;
        int value = 0;
        for (const QChar c : part) {
            // Compared with ASCII bounds because QChar::isDigit would also accept digits of other
            // scripts.
            if (c < u'0' || c > u'9')
                return false;
            value = value * 10 + (c.unicode() - u'0');
        }
        if (value > 255)
            return false;
    }
    return true;
}

bool isRfc1918_172(const QString &address)
{
    const QStringList parts = address.split(u'.');
    if (parts.size() != 4 || parts[0] != u"172"_s)
        return false;
    bool ok = false;
    const int second = parts[1].toInt(&ok);
    return ok && second >= 16 && second <= 31;
}

bool isUsableLanIp(const QString &address)
{
    using namespace ORVIA_UNIT;
    const QString ip = withoutZone(address);
    // A colon alone marks the text as IPv6; it is not parsed any further.
    if (ip.contains(u':'))
        return !isLinkLocalOrLoopbackV6(ip.toLower());
    if (ip == u"0.0.0.0"_s || startsWithAny(ip, {u"127.", u"169.254.", u"192.0.0."}))
        return false;
    // Private ranges and any other dotted quad alike, public addresses included.
    return isDottedIpv4(ip);
}

bool isUsableDeviceIp(const QString &address)
{
    using namespace ORVIA_UNIT;
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return false;
    // Accepted ahead of the other tests because the placeholder stands for a device whose real
    // address is not known yet.
    if (trimmed == u"0.0.0.0"_s)
        return true;
    const QString ip = withoutZone(trimmed);
    if (startsWithAny(ip, {u"127.", u"169.254."}))
        return false;
    if (isDottedIpv4(ip))
        return true;
    // Neither a dotted quad nor IPv6, so host names end here.
    if (!ip.contains(u':'))
        return false;
    return !isLinkLocalOrLoopbackV6(ip.toLower());
}

// A missing address counts as an empty one and is refused.
bool isConnectableIp(const std::optional<QString> &address)
{
    using namespace ORVIA_UNIT;
    const QString trimmed = address.value_or(QString()).trimmed();
    if (trimmed.isEmpty() || trimmed == u"0.0.0.0"_s)
        return false;
    if (!trimmed.contains(u':'))
        return isUsableDeviceIp(trimmed);
    return !isLinkLocalOrLoopbackV6(withoutZone(trimmed).toLower());
}

bool isIpv6(const QString &address)
{
    return address.contains(u':');
}

// "fe80::1%eth0" becomes "[fe80::1]"; a host that already starts with a bracket is not wrapped
// again.
QString hostForUrl(const QString &address)
{
    const qsizetype percent = address.indexOf(u'%');
    const QString host = percent < 0 ? address.trimmed() : address.left(percent);
    if (host.contains(u':') && !host.startsWith(u'['))
        return u'[' + host + u']';
    return host;
}

std::optional<QString> stripHost(const std::optional<QString> &address)
{
    QString host = address.value_or(QString()).trimmed();
    if (host.isEmpty())
        return std::nullopt;
    // The brackets go before the zone, which may sit inside them: "[FE80::1%3]" becomes
    // "FE80::1%3", then "FE80::1", and finally "fe80::1".
    if (host.startsWith(u'[') && host.contains(u']'))
        host = host.mid(1, host.indexOf(u']') - 1);
    host = ORVIA_UNIT::withoutZone(host);
    return host.toLower();
}

bool hostsMatch(const std::optional<QString> &a, const std::optional<QString> &b)
{
    const auto left = stripHost(a);
    const auto right = stripHost(b);
    // Two missing addresses do not match each other.
    if (!left || !right)
        return false;
    if (*left == *right)
        return true;
    // Lets "fe80::1" match "fe80:0:0:0:0:0:0:1". The null checks are needed because two texts that
    // fail to parse would otherwise compare as equal.
    if (left->contains(u':') && right->contains(u':')) {
        const QHostAddress first(*left);
        const QHostAddress second(*right);
        return !first.isNull() && !second.isNull() && first.isEqual(second);
    }
    return false;
}

std::optional<QString> base24Of(const QString &address)
{
    const QStringList parts = address.trimmed().split(u'.');
    if (parts.size() != 4)
        return std::nullopt;
    return parts.first(3).join(u'.');
}

bool isVirtualInterfaceName(const QString &name)
{
    // Matched at the start only, since short texts such as "wg" or "tun" could turn up inside
    // unrelated names.
    static const QStringList prefixes{u"docker"_s, u"br-"_s, u"veth"_s, u"virbr"_s, u"vmnet"_s,
        u"tailscale"_s, u"wg"_s, u"tun"_s};
    static const QStringList words{u"virtual"_s, u"vethernet"_s, u"vmware"_s, u"virtualbox"_s,
        u"vbox"_s, u"hyper-v"_s, u"wsl"_s, u"bluetooth"_s, u"loopback"_s, u"tunnel"_s,
        u"zerotier"_s, u"tailscale"_s, u"npcap"_s, u"vpn"_s, u"tap-windows"_s, u"hamachi"_s,
        u"docker"_s, u"pseudo"_s, u"isatap"_s, u"teredo"_s};
    for (const QString &prefix : prefixes) {
        if (name.startsWith(prefix))
            return true;
    }
    for (const QString &word : words) {
        if (name.contains(word))
            return true;
    }
    return false;
}

int interfaceScore(const QString &name, const QString &address)
{
    using namespace ORVIA_UNIT;
    // The order of the tests matters: virtual names come first, and "en0" is caught before the
    // "en" prefix, so it gets 100 while "en1" gets 110. An unknown name stays at 0.
    int base = 0;
    if (isVirtualInterfaceName(name))
        base = -100;
    else if (name == u"en0"_s || name.startsWith(u"wlan"_s))
        base = 100;
    else if (startsWithAny(name, {u"ap", u"swlan", u"softap", u"bridge", u"en"}))
        base = 110;
    else if (startsWithAny(name, {u"eth", u"rndis"}))
        base = 70;
    else if (startsWithAny(name, {u"pdp", u"rmnet", u"ccmni", u"wwan"}))
        base = -80;
    else if (startsWithAny(name, {u"utun", u"tun", u"ipsec", u"ppp"}))
        base = -100;

    int adjustment = -20;
    const bool softApGateway = address.startsWith(u"192.168."_s) && address.endsWith(u".1"_s)
        && startsWithAny(
            address, {u"192.168.43.", u"192.168.49.", u"192.168.137.", u"192.168.42."});
    if (softApGateway)
        adjustment = 55;
    else if (address.startsWith(u"192.168."_s))
        adjustment = 30;
    else if (address.startsWith(u"192.0.0."_s) || name.startsWith(u"v4-"_s))
        adjustment = -200;
    else if (isRfc1918_172(address) && address == u"172.20.10.1"_s)
        adjustment = 65;
    else if (isRfc1918_172(address) && address.startsWith(u"172.20.10."_s))
        adjustment = 40;
    else if (isRfc1918_172(address))
        adjustment = 20;
    else if (address.startsWith(u"10."_s))
        adjustment = 5;
    return base + adjustment;
}

} // namespace orvia::discovery
