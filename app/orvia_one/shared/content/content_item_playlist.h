#pragma once

#include "models/content_item.h"

#include <optional>

// What the cards, the like button and the detail pages read of a playlist item's raw record.
namespace orvia {

// The playlist's like count: the first present of raw "thumbupCount", "thumbUpCount",
// "likeCount" and "likes", a number without its fraction or a text of a decimal integer;
// nothing when none is present or the first present one does not read.
[[nodiscard]] std::optional<int> contentItemLikeCount(const ContentItem &item);

} // namespace orvia
