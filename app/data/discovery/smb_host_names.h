#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// How the SMB host search names the computers it finds: the name rules of its name table, and
// the NetBIOS node status exchange (RFC 1001/1002) that asks a host for its own name.
namespace orvia::discovery {

// "SMB (<address>)": a host known to exist that nobody has named yet.
[[nodiscard]] QString smbPlaceholderName(const QString &address);

// The name as listed: trimmed; empty or the bare address gives the placeholder; a name that
// ends in two addresses in parentheses keeps only the first.
[[nodiscard]] QString cleanSmbName(const QString &name, const QString &address);

// The maker's own amplifiers, which have no shares to offer ("ORVIAAMP…", "ORVIA-AMP…", in
// any letter case). Other names with "amp" in them (CAMPUS-PC, SAMPLE-NAS) are ordinary hosts.
[[nodiscard]] bool isSmbAmpName(const QString &name);

// Whether a later name for an address replaces the one listed: a proper name replaces a
// placeholder, and a name with a blank (as mDNS gives) replaces one without (as NetBIOS gives).
// The master browser's "__MSBROWSE__" never stands as a name.
[[nodiscard]] bool isBetterSmbName(
    const QString &candidate, const QString &current, const QString &address);

// The instance part of an SMB or HTTP service's full name: "My NAS._smb._tcp.local" gives
// "My NAS". Escapes of a character by its three-digit decimal code ("My\032NAS") are decoded.
[[nodiscard]] QString instanceNameFromPtr(const QString &domainName);

inline constexpr quint16 NetbiosNamePort = 137;

// The 50-byte node status request for the wildcard name, carrying `transactionId`.
[[nodiscard]] QByteArray buildNbstatQuery(quint16 transactionId);

// The host's own name from a node status answer: the answer must carry `transactionId`, and
// the name is its first unique file-server name (type 0x20), else its first unique
// workstation name (type 0x00). Group names (the workgroup) and the master browser's entry are
// never taken. std::nullopt for anything else.
[[nodiscard]] std::optional<QString> parseNbstatResponse(
    const QByteArray &datagram, quint16 transactionId);

// A reverse-DNS host name shortened for the list: "nas.local" gives "nas", "nas.example.lan"
// gives "nas"; an empty name, the address itself or another dotted address gives none.
[[nodiscard]] std::optional<QString> shortReverseDnsName(
    const QString &hostName, const QString &address);

} // namespace orvia::discovery
