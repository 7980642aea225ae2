#pragma once

#include "core/completer.h"
#include "models/content_item.h"

#include <QList>

#include <optional>

namespace orvia {

// One page of a library list for the content list. `firstItemIdx` is the database row of the
// first item (a letter jump anchors on it), `lastItemIdx` the row after which the next page
// starts, `totalItemCount` the number of entries when known.
//
// `deferredTotal` is the count of the whole list, started beside the first page of an album or
// track list (offset 0, no letter) and not waited for: the list shows the page at once and the
// total when it comes. Any number of callers may await it; it never fails and gives nothing
// when no count could be made.
struct MusicPagedItems
{
    QList<ContentItem> items = {};
    int eof = 0;
    std::optional<int> firstItemIdx = {};
    std::optional<int> lastItemIdx = {};
    std::optional<int> totalItemCount = {};
    std::optional<Completer<std::optional<int>>> deferredTotal = {};
};

} // namespace orvia
