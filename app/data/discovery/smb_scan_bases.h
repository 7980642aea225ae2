#pragma once

#include "data/discovery/network_interface_source.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Which /24 subnets the SMB host search sweeps. The connected streamer's address alone decides
// when there is one; otherwise the PC's private IPv4 addresses are ranked by interface and the
// best address of each /24 becomes a base. This ranking is the SMB search's own: it is stricter
// than the streamer search's (virtual adapters sink, only private addresses count).
namespace orvia::discovery {

struct SmbLanCandidate
{
    QString ifName; // lower-cased
    QString ip;
    int score = 0;

    friend bool operator==(const SmbLanCandidate &, const SmbLanCandidate &) = default;
};

// A private IPv4 address of the PC (10/8, 172.16/12, 192.168/16), not loopback, link-local,
// unspecified or CLAT.
[[nodiscard]] bool isSmbLanIp(const QString &address);
[[nodiscard]] int smbInterfaceScore(const QString &name, const QString &address);

// The usable (name, address) pairs, each once, best score first; equal scores keep their order.
[[nodiscard]] QList<SmbLanCandidate> smbLanCandidates(const QList<NetworkInterfaceAddress> &pairs);

// The bases to sweep: the streamer's address when it is a dotted IPv4 other than "0.0.0.0";
// else the best candidate of each /24 whose score is not negative, or failing that the first
// candidate. Empty when there is no candidate.
[[nodiscard]] QStringList smbScanBases(
    const std::optional<QString> &streamerAddress, const QList<SmbLanCandidate> &candidates);

} // namespace orvia::discovery
