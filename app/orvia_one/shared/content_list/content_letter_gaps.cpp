#include "orvia_one/shared/content_list/content_letter_gaps.h"

#include "orvia_one/shared/content_list/content_all_state.h"

#include <QSet>

#include <algorithm>

namespace orvia {

QList<ContentLetterGap> contentLetterGaps(const QList<ContentItem> &items)
{
    QList<ContentLetterGap> gaps;
    std::optional<qint64> last;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const auto idx = contentListIdx(items.at(i));
        if (!idx)
            continue;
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
    const qint64 size = std::min<qint64>(best->gapR - best->gapL + 1, MaxGapRequest);
    return ContentGapRequest{.limit = int(size), .offset = best->gapL};
}

ContentInsertPlan contentInsertPlan(
    const QList<ContentItem> &items, const QList<ContentItem> &incoming, QSet<QString> &keys)
{
    if (incoming.isEmpty())
        return {};
    // The held indexes in list order: where each new item goes, and which indexes are taken.
    QList<std::optional<qint64>> heldIdx;
    heldIdx.reserve(items.size());
    QSet<qint64> indexes;
    indexes.reserve(items.size() + incoming.size());
    for (const ContentItem &item : items) {
        heldIdx.append(contentListIdx(item));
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
        const ContentItem &item = incoming.at(i);
        const auto idx = contentListIdx(item);
        if (idx && indexes.contains(*idx))
            continue;
        QString key = contentSelectionKey(item);
        if (keys.contains(key))
            continue;
        if (idx)
            indexes.insert(*idx);
        keys.insert(std::move(key));
        kept.append({idx.value_or(NoContentListIdx), i});
    }
    if (kept.isEmpty())
        return {};
    std::stable_sort(
        kept.begin(), kept.end(), [](const Kept &a, const Kept &b) { return a.idx < b.idx; });

    ContentInsertPlan plan;
    plan.inserts.reserve(kept.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < heldIdx.size(); ++i) {
        if (const std::optional<qint64> &idx = heldIdx.at(i)) {
            while (next < kept.size() && kept.at(next).idx < *idx)
                plan.inserts.append({i, kept.at(next++).incoming});
        }
    }
    while (next < kept.size())
        plan.inserts.append({items.size(), kept.at(next++).incoming});
    return plan;
}

QList<qsizetype> contentApplyInsert(
    QList<ContentItem> &items, const ContentInsertPlan &plan, QList<ContentItem> incoming)
{
    QList<qsizetype> positions;
    if (plan.isEmpty())
        return positions;
    positions.reserve(plan.inserts.size());
    // A list that is not shared gives up its items; a shared one is copied, as it must be.
    const bool moving = items.isDetached();
    const bool movingIncoming = incoming.isDetached();
    QList<ContentItem> merged;
    merged.reserve(items.size() + plan.inserts.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i <= items.size(); ++i) {
        while (next < plan.inserts.size() && plan.inserts.at(next).before == i) {
            positions.append(merged.size());
            const qsizetype from = plan.inserts.at(next++).incoming;
            if (movingIncoming)
                merged.append(std::move(incoming[from]));
            else
                merged.append(incoming.at(from));
        }
        if (i == items.size())
            break;
        if (moving)
            merged.append(std::move(items[i]));
        else
            merged.append(items.at(i));
    }
    items = std::move(merged);
    return positions;
}

QList<ContentItem> contentInsertSorted(
    const QList<ContentItem> &items, const QList<ContentItem> &incoming)
{
    if (incoming.isEmpty())
        return items;
    QSet<QString> keys = contentSelectionKeys(items);
    ContentInsertPlan plan = contentInsertPlan(items, incoming, keys);
    if (plan.isEmpty())
        return items;
    QList<ContentItem> merged = items;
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
