#pragma once

#include "sources/music/music_interceptor.h"

#include <QCoroTask>

#include <algorithm>
#include <functional>

namespace orvia {

// One window of a search scan starting at the row `cursor`.
template<typename T>
using DbSearchWindowFetcher = std::function<QCoro::Task<DbSearchWindow<T>>(int cursor)>;

// Scans windows from row 0, one after the other, collecting their matches until limit + offset
// are held or a window reports the end of the table, and answers the collection from `offset`
// on, at most `limit` of it. At most 500 windows. The next window starts after the last row
// the window covered (`reqLastItemIdx` + 1), else a whole window further (the requested count,
// 10000 when not told); a cursor that does not move forward ends the scan. The total is the
// greater of the table's count and the number collected, known only when the end was reached.
// A limit of 0 or below answers no items and the total 0 without fetching. What the fetcher
// throws ends the scan and reaches the caller.
template<typename T>
QCoro::Task<MusicListWithTotal<T>> dbSearchPage(DbSearchWindowFetcher<T> fetch, int limit,
    int offset)
{
    constexpr int MaxWindows = 500;
    constexpr int DefaultWindow = 10'000;
    if (limit <= 0)
        co_return MusicListWithTotal<T>{.items = {}, .total = 0};
    offset = std::max(offset, 0);
    QList<T> collected;
    std::optional<int> knownTotal;
    int cursor = 0;
    bool reachedEnd = false;
    for (int window = 0; window < MaxWindows; ++window) {
        const DbSearchWindow<T> page = co_await fetch(cursor);
        collected.append(page.items);
        reachedEnd = page.eof;
        if (page.eof && page.totalItemCount.value_or(0) > 0)
            knownTotal = page.totalItemCount;
        if (reachedEnd || collected.size() >= qsizetype(limit) + offset)
            break;
        const int next = page.reqLastItemIdx
            ? *page.reqLastItemIdx + 1
            : page.reqFirstItemIdx + page.reqMaxItemCount.value_or(DefaultWindow);
        if (next <= cursor)
            break;
        cursor = next;
    }
    MusicListWithTotal<T> result;
    result.items = collected.mid(offset, limit);
    if (reachedEnd)
        result.total = std::max<int>(knownTotal.value_or(0), int(collected.size()));
    co_return result;
}

} // namespace orvia
