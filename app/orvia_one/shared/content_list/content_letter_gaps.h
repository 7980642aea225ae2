#pragma once

#include "models/content_item.h"

#include <QList>

#include <optional>

namespace orvia {

// A missing stretch of a sparse list: its first and last absolute index (inclusive) and the
// list position of the item after it.
struct ContentLetterGap
{
    qint64 gapL = 0;
    qint64 gapR = 0;
    int pos = 0;

    friend bool operator==(const ContentLetterGap &, const ContentLetterGap &) = default;
};

// What to fetch for a gap: `limit` items from the absolute index `offset`.
struct ContentGapRequest
{
    int limit = 0;
    qint64 offset = 0;

    friend bool operator==(const ContentGapRequest &, const ContentGapRequest &) = default;
};

// The largest stretch one gap request asks for, and how far from the visible positions a gap
// may be to be asked for at all.
inline constexpr int MaxGapRequest = 1000;
inline constexpr int GapReach = 100;

// The gaps between consecutive items that have an absolute index, in list order; items without
// one are passed over.
[[nodiscard]] QList<ContentLetterGap> contentLetterGaps(const QList<ContentItem> &items);

// The request for the gap nearest the view: scrolling up, the end of the closest gap at or
// before `firstVisible`; otherwise the start of the closest gap at or after `lastVisible`.
// None when that gap is more than GapReach positions away. Never above MaxGapRequest items.
[[nodiscard]] std::optional<ContentGapRequest> contentLetterGapRequest(
    int firstVisible, const QList<ContentLetterGap> &gaps, int lastVisible, bool scrollingUp);

// `incoming` merged into `items` by absolute index. Incoming items whose index or selection key
// is already held are left out; the rest go before the first held item of a larger index, and
// after every item when they have none. Held items without an index stay where they are. When
// nothing is kept the answer is `items` itself (the same shared list).
[[nodiscard]] QList<ContentItem> contentInsertSorted(
    const QList<ContentItem> &items, const QList<ContentItem> &incoming);

// The items with repeats of a selection key left out (the first kept).
[[nodiscard]] QList<ContentItem> contentDeduplicated(const QList<ContentItem> &items);

} // namespace orvia
