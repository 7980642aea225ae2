/*
 * Looks the count up under four names in order and narrows the lenient reading to an int.
 */
#include "orvia_one/shared/content/content_item_playlist.h"

#include "core/lenient_json.h"

namespace orvia {

std::optional<int> contentItemLikeCount(const ContentItem &item)
{
    return narrowToInt(integerPartOrDecimalText(
        firstPresentMember(item.raw, {"thumbupCount", "thumbUpCount", "likeCount", "likes"})));
}

} // namespace orvia
