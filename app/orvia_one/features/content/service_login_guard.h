#pragma once

#include "models/content_item.h"

#include <QString>

#include <optional>

// The streaming services whose items need the service signed in, by source tag. A tag is
// compared upper-cased (not trimmed); every tag not listed, the empty one included, is
// unguarded.
namespace orvia {

// The translation key naming the tag's service ("TIDAL" for "TIDAL" and "TIDAL_VIDEO",
// "BUGS" for "BUGS", "BUGS_VIDEO" and "BUGS_MV", "QOBUZ", "APPLE_MUSIC", "KUGOU", and
// "service_orvia_tube" for "ZIRUZIRUZ" and "YOUTUBE"); none for an unguarded tag.
[[nodiscard]] std::optional<QString> serviceLabelKeyForSource(const QString &source);
[[nodiscard]] bool isGuardedServiceSource(const QString &source);

// The guarded source tag an item's raw record names, upper-cased, or none. The record's
// "source", "type", "mediaType", "EntityType" and "playType", then those of its "data" map
// but the last, then its "album" map's "type", "source" and "mediaType" are tried in that
// order, each trimmed and upper-cased; the first guarded tag wins, so kind words ("ALBUM")
// and unguarded tags ("MUSIC") are passed over.
[[nodiscard]] std::optional<QString> resolveItemServiceSource(const ContentItem &item);

} // namespace orvia
