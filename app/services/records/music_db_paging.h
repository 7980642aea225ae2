#pragma once

#include "services/records/wire_record.h"

#include <optional>
#include <tuple>

namespace orvia {

// The paging numbers of the music database's list answers, read after the list field. A page
// covers the indexes reqFirstItemIdx..reqLastItemIdx of the query's ordered list and returns
// the matching items among them; lastItemIdx is the index of the last item returned; eof is
// non-zero at the end of the list. Values are kept as received, negative ones included.
struct MusicDbPaging
{
    std::optional<int> eof = {};
    std::optional<int> totalItemCount = {};
    std::optional<int> reqFirstItemIdx = {};
    std::optional<int> reqLastItemIdx = {};
    std::optional<int> lastItemIdx = {};
    std::optional<int> reqMaxItemCount = {};

    friend bool operator==(const MusicDbPaging &, const MusicDbPaging &) = default;
};

// The fields of a record's `paging` member; their keys sit next to the list in the answer.
template<class R>
constexpr auto musicDbFullPagingFields()
{
    using P = MusicDbPaging;
    return std::tuple{
        wireField("eof", "eof", &R::paging, &P::eof),
        wireField("total_item_count", "totalItemCount", &R::paging, &P::totalItemCount),
        wireField("req_first_item_idx", "reqFirstItemIdx", &R::paging, &P::reqFirstItemIdx),
        wireField("req_last_item_idx", "reqLastItemIdx", &R::paging, &P::reqLastItemIdx),
        wireField("last_item_idx", "lastItemIdx", &R::paging, &P::lastItemIdx),
        wireField("req_max_item_count", "reqMaxItemCount", &R::paging, &P::reqMaxItemCount),
    };
}

// The short set: only "eof" and "total_item_count" (genre and video answers).
template<class R>
constexpr auto musicDbShortPagingFields()
{
    return std::tuple{
        wireField("eof", "eof", &R::eof),
        wireField("total_item_count", "totalItemCount", &R::totalItemCount),
    };
}

} // namespace orvia
