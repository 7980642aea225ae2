#pragma once

#include "orvia_one/shared/content_list/content_all_state.h"

#include <optional>

// How a fetched page moves a content list on: the total it shows, whether more pages follow
// and where the next one starts. Pure.
namespace orvia {

// The total of a list replaced by pages holding `length` items: the page's total when it is
// known (1 or more) and not below the length; none (the old one stays) when it is below, or
// unknown with items held; 0 when unknown and nothing is held.
[[nodiscard]] std::optional<int> contentPageReplaceTotal(
    std::optional<int> pageTotal, qsizetype length);

// Whether pages follow one that asked `limit` items from `offset`, added `added` items and left
// `length` held, with `total` the total known. A recent-playback list pages until its source
// reports the end.
[[nodiscard]] bool contentHasMorePage(const ContentAllPage &page, bool recent, int offset,
    int limit, int added, qsizetype length, std::optional<int> total);

// Where the page after this one starts: after the last index it covers when known, else after
// its items, else a whole page on (an empty page still moves on).
[[nodiscard]] int contentNextOffset(const ContentAllPage &page, int offset, int pageLimit);

} // namespace orvia
