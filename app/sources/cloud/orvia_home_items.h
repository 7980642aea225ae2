#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QString>

// The item rules of a mixed cloud list: which source an item comes from, which service plays
// it, and the record the streamer's queue gets for it. Pure.
namespace orvia::orvia_home_items {

// The upper-cased source of an item's record: "source", "type", "mediaType", "EntityType",
// then the same keys under "data"; empty when none is set.
[[nodiscard]] QString itemSource(const ContentItem &item);
[[nodiscard]] bool isNativeHomeSource(const QString &source);
// The service whose content source plays a source ("TIDAL_VIDEO" gives "TIDAL", …).
[[nodiscard]] QString serviceOfSource(const QString &source);
[[nodiscard]] bool isTubeTrack(const ContentItem &item);
[[nodiscard]] bool isChannelRelatedTubeItem(const ContentItem &item);
// The record sent to the streamer's queue for one item.
[[nodiscard]] Json queueTrack(const ContentItem &item);

} // namespace orvia::orvia_home_items
