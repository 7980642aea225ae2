/*
 * Ranks the PC's private IPv4 addresses and picks the ones whose /24 subnets get swept.
 * smbLanCandidates filters, removes duplicates and sorts; smbScanBases depends on that order, as
 * it keeps the first address it meets in a subnet. A score adds a part for the interface name to a
 * part for the address, and a negative sum rules a candidate out unless nothing better exists.
 */
#include "data/discovery/smb_scan_bases.h"

#include "data/discovery/discovery_address_rules.h"

#include <QSet>

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia::discovery {

namespace {
namespace ORVIA_UNIT {

bool startsWithAny(const QString &text, std::initializer_list<QStringView> prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(),
        [&text](QStringView prefix) { return text.startsWith(prefix); });
}

// Expects a lower-case name, and the order of the tests matters: "en0" must be met before the
// prefix "en", or it would score 110 instead of 100.
int nameBase(const QString &name)
{
    if (isVirtualInterfaceName(name))
        return -200;
    if (name == u"en0"_s || startsWithAny(name, {u"wlan", u"wi-fi", u"wifi", u"wireless"}))
        return 100;
    if (startsWithAny(name, {u"ap", u"swlan", u"softap", u"bridge", u"en"}))
        return 110;
    if (startsWithAny(name, {u"eth", u"rndis", u"이더넷"}))
        return 70;
    if (startsWithAny(name, {u"pdp", u"rmnet", u"ccmni", u"wwan"}))
        return -80;
    if (startsWithAny(name, {u"utun", u"tun", u"ipsec", u"ppp"}))
        return -100;
    return 0;
}

int addressAdjustment(const QString &address)
{
    if (address.startsWith(u"192.168."_s))
        return 30;
    if (isRfc1918_172(address))
        return address.startsWith(u"172.20.10."_s) ? 40 : 20;
    if (address.startsWith(u"10."_s))
        return 5;
    return -20;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool isSmbLanIp(const QString &address)
{
    if (address == u"0.0.0.0"_s || startsWithAny(address, {u"127.", u"169.254.", u"192.0.0."}))
        return false;
    return address.startsWith(u"192.168."_s) || address.startsWith(u"10."_s)
        || isRfc1918_172(address);
}

int smbInterfaceScore(const QString &name, const QString &address)
{
    return nameBase(name) + addressAdjustment(address);
}

QList<SmbLanCandidate> smbLanCandidates(const QList<NetworkInterfaceAddress> &pairs)
{
    QList<SmbLanCandidate> candidates;
    QSet<QString> keys;
    for (const NetworkInterfaceAddress &pair : pairs) {
        if (!isSmbLanIp(pair.ip))
            continue;
        // Lower-cased before both uses: the score compares lower-case prefixes, and the key must
        // not tell "Wlan0" from "wlan0".
        const QString name = pair.name.toLower();
        const QString key = name + u'|' + pair.ip;
        if (keys.contains(key))
            continue;
        keys.insert(key);
        candidates.append(
            {.ifName = name, .ip = pair.ip, .score = smbInterfaceScore(name, pair.ip)});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
        [](const SmbLanCandidate &a, const SmbLanCandidate &b) { return a.score > b.score; });
    return candidates;
}

QStringList smbScanBases(
    const std::optional<QString> &streamerAddress, const QList<SmbLanCandidate> &candidates)
{
    const QString streamer = streamerAddress.value_or(QString()).trimmed();
    // A usable streamer address ends the choice here, whatever the interfaces are.
    if (streamer != u"0.0.0.0"_s && isDottedIpv4(streamer))
        return {streamer};
    QStringList bases;
    QSet<QString> subnets;
    for (const SmbLanCandidate &candidate : candidates) {
        const std::optional<QString> subnet = base24Of(candidate.ip);
        if (candidate.score < 0 || !subnet || subnets.contains(*subnet))
            continue;
        subnets.insert(*subnet);
        bases.append(candidate.ip);
    }
    // Every candidate was ruled out, so the least bad one is swept rather than nothing: of -75 and
    // -160, the one with -75.
    if (bases.isEmpty() && !candidates.isEmpty())
        bases.append(candidates.first().ip);
    return bases;
}

} // namespace orvia::discovery
