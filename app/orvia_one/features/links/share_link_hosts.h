#pragma once

#include <QString>

namespace orvia::ShareLinkHosts {

// The web hosts the share-link parser knows. A rule's host matches itself and any sub-domain.
inline constexpr auto VideoShortHost = "youtu.be";
inline constexpr auto VideoMainHost = "youtube.com";
inline constexpr auto AppleMusicHost = "music.apple.com";
inline constexpr auto TidalDomain = "tidal.com";
inline constexpr auto TidalShortHostA = "tidal.link";
inline constexpr auto TidalShortHostB = "link.tidal.com";
inline constexpr auto QobuzHost = "qobuz.com";
inline constexpr auto BugsHost = "music.bugs.co.kr";
// The maker's share pages, whose text names the real link.
inline constexpr auto OrviaShareHost = "share.hifiorvia.com";
// Links the app puts on the system share sheet; the brand word lets the parser read them back.
inline constexpr auto OrviaOutgoingPrefix = "https://link.hifiorvia.com/share";

} // namespace orvia::ShareLinkHosts
