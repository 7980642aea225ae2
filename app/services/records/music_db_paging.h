#pragma once

#include "services/records/wire_record.h"

#include <tuple>

namespace orvia {

// The paging numbers of the music database's list answers, read after the list field. A page
// covers the indexes reqFirstItemIdx..reqLastItemIdx of the query's ordered list and returns
// the matching items among them; lastItemIdx is the index of the last item returned; eof is
// non-zero at the end of the list. Values are kept as received, negative ones included.
template<class R>
constexpr auto musicDbFullPagingFields()
{
    return std::tuple{
        wireField("eof", "eof", &R::eof),
        wireField("total_item_count", "totalItemCount", &R::totalItemCount),
        wireField("req_first_item_idx", "reqFirstItemIdx", &R::reqFirstItemIdx),
        wireField("req_last_item_idx", "reqLastItemIdx", &R::reqLastItemIdx),
        wireField("last_item_idx", "lastItemIdx", &R::lastItemIdx),
        wireField("req_max_item_count", "reqMaxItemCount", &R::reqMaxItemCount),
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
