#pragma once

#include "orvia_one/features/links/share_target.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace orvia::ShareLinkParser {

// The target a shared text names: a maker deep link ("orviaone://…?param=TIDAL/TRACK/42", a
// bare "TIDAL/TRACK/42"), a Tidal web link, or a web link of the video site, Apple Music, Qobuz
// or Bugs, found anywhere in the text. Web rules only apply to a link whose parsed host is the
// rule's host or a sub-domain of it. Nothing for an unrecognised text, or for an id that does
// not have its service's id shape. Never throws.
[[nodiscard]] std::optional<ShareTarget> parseSharedText(const QString &text);

// Whether `id` has the shape of an id of `service` for `kind`: digits where the service uses
// numbers, otherwise letters, digits and a few marks, never a path step ("." or "..").
[[nodiscard]] bool isValidShareId(ShareService service, ShareKind kind, const QString &id);

// The first link inside the normalised text, normalised again and without trailing
// punctuation; empty when there is none.
[[nodiscard]] QString shareUrl(const QString &text);

// Whether the parser reads `url` as a Tidal web link (its host is the Tidal domain or below).
[[nodiscard]] bool isTidalUrl(const QUrl &url);
[[nodiscard]] bool isTidalShortUrl(const QUrl &url);
[[nodiscard]] bool isOrviaOnePage(const QUrl &url);
// A Tidal web link's target, or nothing.
[[nodiscard]] std::optional<ShareTarget> parseTidalShare(const QString &url);

// The outgoing share form of a maker deep link (the share-link prefix, "?param=" and the
// form-encoded service/kind/id), or `link` unchanged when it is not one.
[[nodiscard]] QString formatOutgoingOrviaShareLink(const QString &link);

// The video site's watch and playlist addresses of an id, with the id query-encoded.
[[nodiscard]] QUrl videoWatchUrl(const QString &id);
[[nodiscard]] QUrl videoPlaylistUrl(const QString &id);

} // namespace orvia::ShareLinkParser
