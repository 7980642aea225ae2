#pragma once

#include "models/content_item.h"
#include "models/dlna_records.h"

#include <QString>

#include <optional>

// The URL rules of DLNA items handed to the streamer, and the PC address that stands in for a
// server on this PC.
namespace orvia {

class NetworkInterfaceSource;

// Trimmed; after the first "?" every "," becomes "&" (servers that separate the picture's
// parameters by commas).
[[nodiscard]] QString normalizeDlnaThumbnailUrl(const std::optional<QString> &url);
// Trimmed; every "formatID=<digits>" parameter removed (its "?" or "&" kept), then one
// trailing "?" or "&" dropped and "?&" made "?".
[[nodiscard]] QString normalizeDlnaMediaUrl(const std::optional<QString> &url);
// "127.0.0.1", "localhost", "::1" or "0.0.0.0", after trimming, in any case.
[[nodiscard]] bool dlnaHostIsLoopback(const QString &host);
// The URL with a loopback host replaced by `host` (scheme, user, port, path and query kept as
// written); any other URL trimmed and unchanged, so is one that does not parse.
[[nodiscard]] QString rewriteDlnaLoopbackUrl(
    const QString &url, const std::optional<QString> &host);

// 30 for 192.168/16, 20 for 10/8, 10 for 172.16/12, else 0 (never chosen).
[[nodiscard]] int privateIpv4Score(const QString &address);
// Both four dotted parts with the first three equal as texts.
[[nodiscard]] bool sameIpv4Slash24(const QString &a, const QString &b);
// The PC's private IPv4 address nearest to `target`: not on a virtual adapter, not loopback
// or link-local, ranked by privateIpv4Score plus 100 on the target's /24 (the listing's order
// among equals). None when the interfaces cannot be listed or none qualifies.
[[nodiscard]] std::optional<QString> localIpv4Near(
    const NetworkInterfaceSource &network, const std::optional<QString> &target);

// The content item of a DLNA entry for the action sheet, and the entry back from it.
[[nodiscard]] ContentItem dlnaFileContentItem(const DlnaEntry &entry, bool isVideo);
[[nodiscard]] DlnaEntry dlnaEntryFromContentItem(const ContentItem &item);

} // namespace orvia
