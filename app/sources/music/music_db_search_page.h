#pragma once

#include "sources/music/music_library.h"

#include <QCoroTask>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace orvia {

// One window of a search scan starting at the row `cursor`.
template<typename T>
using DbSearchWindowFetcher = std::function<QCoro::Task<DbSearchWindow<T>>(int cursor)>;

// How far one search scan has gone from row 0: the matches it holds that no page has answered
// yet (`pending`, the first of them the match number `pendingFrom` counted from row 0), the
// row the next window starts at, the windows fetched so far and whether the scan can go on.
template<typename T>
struct DbSearchScan
{
    QList<T> pending = {};
    int pendingFrom = 0;
    int cursor = 0;
    int windows = 0;
    bool ended = false;
    bool reachedEnd = false;
    std::optional<int> knownTotal = {};

    // The number of matches the scan has met since row 0.
    [[nodiscard]] qsizetype matched() const { return pendingFrom + pending.size(); }

    // Forgets the matches before match number `from`; matches met later below it are skipped.
    void dropBefore(int from)
    {
        const qsizetype drop = std::clamp<qsizetype>(from - pendingFrom, 0, pending.size());
        pending.remove(0, drop);
        pendingFrom += int(drop);
        m_skipUntil = std::max(m_skipUntil, from);
    }

    // Takes in the next window: its matches, then where the window after it starts. The scan
    // ends at the end of the table and at a cursor that does not move forward.
    void take(const DbSearchWindow<T> &window)
    {
        constexpr int DefaultWindow = 10'000;
        ++windows;
        for (const T &item : window.items) {
            if (pending.isEmpty() && pendingFrom < m_skipUntil)
                ++pendingFrom;
            else
                pending.append(item);
        }
        if (window.eof) {
            ended = reachedEnd = true;
            if (window.totalItemCount.value_or(0) > 0)
                knownTotal = window.totalItemCount;
            return;
        }
        const int next = window.reqLastItemIdx
            ? *window.reqLastItemIdx + 1
            : window.reqFirstItemIdx + window.reqMaxItemCount.value_or(DefaultWindow);
        if (next <= cursor)
            ended = true;
        else
            cursor = next;
    }

private:
    int m_skipUntil = 0;
};

// Where the last page of a search left its scan, so that the next page of the same search
// (same `key`, a later offset) goes on from there instead of scanning again from row 0. A page
// from offset 0 always scans afresh, so a new search sees the table as it is now. A page takes
// the scan it resumes; a page of the same search that overlaps it scans on its own.
template<typename T>
class DbSearchResume
{
public:
    [[nodiscard]] DbSearchScan<T> take(const QString &key, int offset)
    {
        if (!m_scan || m_key != key || offset <= 0 || offset < m_scan->pendingFrom)
            return {};
        DbSearchScan<T> scan = std::move(*m_scan);
        m_scan.reset();
        return scan;
    }

    void keep(QString key, DbSearchScan<T> scan)
    {
        m_key = std::move(key);
        m_scan = std::move(scan);
    }

private:
    QString m_key;
    std::optional<DbSearchScan<T>> m_scan;
};

// Scans windows from row 0, one after the other, collecting their matches until limit + offset
// are held or a window reports the end of the table, and answers the collection from `offset`
// on, at most `limit` of it. At most 500 windows from row 0. The next window starts after the
// last row the window covered (`reqLastItemIdx` + 1), else a whole window further (the
// requested count, 10000 when not told); a cursor that does not move forward ends the scan.
// The total is the greater of the table's count and the number collected, known only when the
// end was reached. A limit of 0 or below answers no items and the total 0 without fetching.
// What the fetcher throws ends the scan and reaches the caller.
//
// With `resume`, a later page of the search `key` goes on from where the page before it
// stopped (its matches past that page are kept), so each page asks only for the windows that
// hold its own matches; the answer is the one a scan from row 0 gives.
template<typename T>
QCoro::Task<MusicListWithTotal<T>> dbSearchPage(DbSearchWindowFetcher<T> fetch, int limit,
    int offset, std::shared_ptr<DbSearchResume<T>> resume = {}, QString key = {})
{
    constexpr int MaxWindows = 500;
    if (limit <= 0)
        co_return MusicListWithTotal<T>{.items = {}, .total = 0};
    offset = std::max(offset, 0);
    DbSearchScan<T> scan = resume ? resume->take(key, offset) : DbSearchScan<T>{};
    scan.dropBefore(offset);
    const qsizetype wanted = qsizetype(offset) + limit;
    while (!scan.ended && scan.matched() < wanted) {
        if (scan.windows >= MaxWindows) {
            scan.ended = true;
            break;
        }
        const DbSearchWindow<T> window = co_await fetch(scan.cursor);
        scan.take(window);
    }
    MusicListWithTotal<T> result;
    result.items = scan.pending.mid(0, limit);
    if (scan.reachedEnd)
        result.total = std::max<int>(scan.knownTotal.value_or(0), int(scan.matched()));
    if (resume) {
        scan.dropBefore(int(wanted));
        resume->keep(std::move(key), std::move(scan));
    }
    co_return result;
}

} // namespace orvia
