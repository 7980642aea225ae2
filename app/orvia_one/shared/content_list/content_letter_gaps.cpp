/*
 * Finds the stretches of absolute indexes missing from a partly loaded list, picks the part to ask
 * for next while scrolling, and merges what arrives. Merging has two steps: contentInsertPlan()
 * decides which incoming items are new and where they go, then contentApplyInsert() builds the
 * merged list from stretches of both. The plan holds positions in the lists it was made from, so
 * it must be applied to those same lists, once. contentInsertSorted() does both steps and leaves
 * its input as it was.
 */
#include "orvia_one/shared/content_list/content_letter_gaps.h"

#include "orvia_one/shared/content_list/content_all_state.h"

#include <QSet>

#include <algorithm>

namespace orvia {

QList<ContentLetterGap> contentLetterGaps(const ContentItemList &items)
{
    QList<ContentLetterGap> gaps;
    std::optional<qint64> last;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const auto idx = items.idxAt(i);
        if (!idx)
            continue;
        // Indexes 1, 2, 6 give the gap 3 to 5 with pos 2, the position of the item after it. Items
        // without an index are passed over but still count in positions, and nothing is reported
        // before the first index or after the last.
        if (last && *last + 1 < *idx)
            gaps.append({.gapL = *last + 1, .gapR = *idx - 1, .pos = int(i)});
        last = idx;
    }
    return gaps;
}

std::optional<ContentGapRequest> contentLetterGapRequest(
    int firstVisible, const QList<ContentLetterGap> &gaps, int lastVisible, bool scrollingUp)
{
    if (scrollingUp) {
        const ContentLetterGap *best = nullptr;
        for (const ContentLetterGap &gap : gaps) {
            if (gap.pos <= firstVisible && (!best || gap.pos > best->pos))
                best = &gap;
        }
        if (!best || firstVisible - best->pos > GapReach)
            return std::nullopt;
        // Scrolling up asks for the end of the gap nearest the view. If MaxGapRequest were 50, a
        // gap of 100 to 299 would give offset 250 and limit 50, and a gap of 100 to 109 would give
        // offset 100 and limit 10.
        const qint64 start = std::max(best->gapR - (MaxGapRequest - 1), best->gapL);
        const qint64 end = std::min(start + (MaxGapRequest - 1), best->gapR);
        return ContentGapRequest{.limit = int(end - start + 1), .offset = start};
    }
    const ContentLetterGap *best = nullptr;
    for (const ContentLetterGap &gap : gaps) {
        if (gap.pos >= lastVisible && (!best || gap.pos < best->pos))
            best = &gap;
    }
    if (!best || best->pos - lastVisible > GapReach)
        return std::nullopt;
    // Scrolling down fills the gap from its start, so the items next to those in view come first.
    const qint64 size = std::min<qint64>(best->gapR - best->gapL + 1, MaxGapRequest);
    return ContentGapRequest{.limit = int(size), .offset = best->gapL};
}

// `keys` must already hold the keys of `items`. It gains those of the items kept, so a repeat
// within `incoming` is dropped as well.
ContentInsertPlan contentInsertPlan(
    const ContentItemList &items, const ContentItemList &incoming, ContentKeySet &keys)
{
    if (incoming.isEmpty())
        return {};
    // The held indexes in list order: where each new item goes, and which indexes are taken.
    QList<std::optional<qint64>> heldIdx;
    heldIdx.reserve(items.size());
    QSet<qint64> indexes;
    indexes.reserve(items.size() + incoming.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        heldIdx.append(items.idxAt(i));
        if (heldIdx.last())
            indexes.insert(*heldIdx.last());
    }
    struct Kept
    {
        qint64 idx;
        qsizetype incoming;
    };
    QList<Kept> kept;
    for (qsizetype i = 0; i < incoming.size(); ++i) {
        const auto idx = incoming.idxAt(i);
        if (idx && indexes.contains(*idx))
            continue;
        if (keys.contains(incoming.keyAt(i)))
            continue;
        // Claimed only after both tests, so an item dropped for its key does not block its index
        // for a later one.
        if (idx)
            indexes.insert(*idx);
        keys.insertKeyOf(incoming, i);
        kept.append({idx.value_or(NoContentListIdx), i});
    }
    if (kept.isEmpty())
        return {};
    // Items without an index share one sort value, and the stable sort keeps them in the order
    // they came.
    std::stable_sort(
        kept.begin(), kept.end(), [](const Kept &a, const Kept &b) { return a.idx < b.idx; });

    ContentInsertPlan plan;
    plan.inserts.reserve(kept.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < heldIdx.size(); ++i) {
        if (const std::optional<qint64> &idx = heldIdx.at(i)) {
            // Held indexes 1, 5, 9 and new ones 3, 7, 12 give inserts before positions 1 and 2,
            // with 12 left for the end. Held items without an index are stepped over.
            while (next < kept.size() && kept.at(next).idx < *idx)
                plan.inserts.append({i, kept.at(next++).incoming});
        }
    }
    while (next < kept.size())
        plan.inserts.append({items.size(), kept.at(next++).incoming});
    return plan;
}

QList<qsizetype> contentApplyInsert(
    ContentItemList &items, const ContentInsertPlan &plan, const ContentItemList &incoming)
{
    QList<qsizetype> positions;
    if (plan.isEmpty())
        return positions;
    positions.reserve(plan.inserts.size());
    // The held items go over as stretches and the new ones one after another, sharing what
    // either list holds: nothing is copied.
    ContentItemList merged;
    qsizetype held = 0;
    for (const ContentInsertPlan::Insert &insert : plan.inserts) {
        // Needs `before` never to decrease, as the plan builds it: a negative length would make
        // mid() run to the end. Two inserts at one place give an empty stretch between them.
        merged.append(items.mid(held, insert.before - held));
        held = insert.before;
        // Positions are those in the merged list: inserts before 1, 2 and 3 of three held items
        // land at 1, 3 and 5.
        positions.append(merged.size());
        merged.append(incoming.mid(insert.incoming, 1));
    }
    merged.append(items.mid(held));
    items = std::move(merged);
    return positions;
}

ContentItemList contentInsertSorted(const ContentItemList &items, const ContentItemList &incoming)
{
    if (incoming.isEmpty())
        return items;
    ContentKeySet keys = ContentKeySet::of(items);
    ContentInsertPlan plan = contentInsertPlan(items, incoming, keys);
    if (plan.isEmpty())
        return items;
    ContentItemList merged = items;
    contentApplyInsert(merged, plan, incoming);
    return merged;
}

QList<ContentItem> contentDeduplicated(const QList<ContentItem> &items)
{
    // Most pages repeat nothing: they are handed on as they are, not copied item by item (an
    // item's record is a whole tree, and a page may hold a thousand of them).
    QSet<QString> keys;
    keys.reserve(items.size());
    qsizetype firstRepeat = 0;
    for (; firstRepeat < items.size(); ++firstRepeat) {
        const qsizetype before = keys.size();
        keys.insert(contentSelectionKey(items.at(firstRepeat)));
        // An unchanged size means the key was already there. For keys a, b, a, c the loop stops at
        // 2; the first two items are kept, and the loop below adds only c.
        if (keys.size() == before)
            break;
    }
    if (firstRepeat == items.size())
        return items;
    QList<ContentItem> out = items.first(firstRepeat);
    for (qsizetype i = firstRepeat + 1; i < items.size(); ++i) {
        const qsizetype before = keys.size();
        keys.insert(contentSelectionKey(items.at(i)));
        if (keys.size() != before)
            out.append(items.at(i));
    }
    return out;
}

} // namespace orvia
