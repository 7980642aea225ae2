#pragma once

#include "models/dlna_records.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QString>

#include <optional>

// What SSDP discovery reads from the LAN: the answers to its searches and the device
// descriptions they point to. Plain functions over bytes and text, so they can be fuzzed alone.
namespace orvia {

// One M-SEARCH datagram for `searchTarget` with the wait value `mx`.
[[nodiscard]] QByteArray ssdpSearchRequest(const QString &searchTarget, int mx);
// The headers of an SSDP answer: names trimmed and lower-cased, values trimmed, a later line
// replacing an earlier one of the same name. Malformed UTF-8 is replaced, never fatal.
[[nodiscard]] QHash<QString, QString> parseSsdpHeaders(const QByteArray &datagram);
// Whether a description at `location` may be fetched for an answer from `sender`: http or
// https, on the sender's own IP address.
[[nodiscard]] bool isFetchableLocation(const QString &location, const QHostAddress &sender);
// The server a device description describes, none when it offers no content directory with a
// control URL, or when that URL is no http(s) address on the host of `location`. Throws
// XmlParseError on malformed XML.
[[nodiscard]] std::optional<DlnaDevice> parseDlnaDescription(
    const QString &text, const QString &location);

} // namespace orvia
