/*
 * Works out paging from what a page reports, with fallbacks for totals, eof and last indexes that
 * may be unknown.
 */
#include "orvia_one/shared/content_list/content_page_rules.h"

namespace orvia {

std::optional<int> contentPageReplaceTotal(std::optional<int> pageTotal, qsizetype length)
{
    const bool known = pageTotal && *pageTotal >= 1;
    if (known)
        return *pageTotal >= length ? pageTotal : std::nullopt;
    if (length > 0)
        return std::nullopt;
    return 0;
}

bool contentHasMorePage(const ContentAllPage &page, bool recent, int offset, int limit, int added,
    qsizetype length, std::optional<int> total)
{
    if (recent)
        return !page.endReached;
    const qsizetype count = page.items.size();
    // No new row arrived, so paging goes on only when the source itself says eof 0 and reaches
    // `offset`. Without this a list could keep asking for rows it already holds.
    if (count == 0 || added == 0)
        return page.eof == 0 && page.lastIdx && *page.lastIdx >= offset;
    if (total && *total > 0)
        return length < *total;
    if (!page.eof)
        return count >= limit;
    if (*page.eof != 0)
        return false;
    if (!page.lastIdx)
        return count >= limit;
    return *page.lastIdx >= offset;
}

int contentNextOffset(const ContentAllPage &page, int offset, int pageLimit)
{
    // The index wins over the row count: from offset 100, a last index of 149 gives 150 even if
    // only 30 rows came.
    if (page.lastIdx && *page.lastIdx >= offset)
        return *page.lastIdx + 1;
    if (!page.items.isEmpty())
        return offset + int(page.items.size());
    return offset + pageLimit;
}

} // namespace orvia
