#pragma once

#include "models/content_item.h"
#include "orvia_one/shared/content_list/content_item_list.h"

#include <QList>
#include <QSet>
#include <QString>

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
[[nodiscard]] QList<ContentLetterGap> contentLetterGaps(const ContentItemList &items);

// The request for the gap nearest the view: scrolling up, the end of the closest gap at or
// before `firstVisible`; otherwise the start of the closest gap at or after `lastVisible`.
// None when that gap is more than GapReach positions away. Never above MaxGapRequest items.
[[nodiscard]] std::optional<ContentGapRequest> contentLetterGapRequest(
    int firstVisible, const QList<ContentLetterGap> &gaps, int lastVisible, bool scrollingUp);

// Where new items go in a held list: each by its position in the incoming list, with the
// number of held items before it, in the order they take there.
struct ContentInsertPlan
{
    struct Insert
    {
        qsizetype before = 0;
        qsizetype incoming = 0;
    };
    QList<Insert> inserts;

    [[nodiscard]] bool isEmpty() const { return inserts.isEmpty(); }
};

// Plans contentInsertSorted's merge of `incoming` into `items`, whose selection keys `keys`
// holds; the keys of the items planned are added to `keys`, so that the held list's keys grow
// by the page's instead of being found afresh. Nothing held is copied.
[[nodiscard]] ContentInsertPlan contentInsertPlan(
    const ContentItemList &items, const ContentItemList &incoming, ContentKeySet &keys);
// Carries out `plan` on `items` with the `incoming` it was made for, sharing the items of both
// lists; answers the positions the new items took, rising.
QList<qsizetype> contentApplyInsert(
    ContentItemList &items, const ContentInsertPlan &plan, const ContentItemList &incoming);

// `incoming` merged into `items` by absolute index. Incoming items whose index or selection key
// is already held are left out; the rest go before the first held item of a larger index, and
// after every item when they have none. Held items without an index stay where they are. When
// nothing is kept the answer is `items` itself (the same shared list).
[[nodiscard]] ContentItemList contentInsertSorted(
    const ContentItemList &items, const ContentItemList &incoming);

// The items with repeats of a selection key left out (the first kept).
[[nodiscard]] QList<ContentItem> contentDeduplicated(const QList<ContentItem> &items);

} // namespace orvia
