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

QList<ContentItem> contentInsertSorted(
    const QList<ContentItem> &items, const QList<ContentItem> &incoming)
{
    if (incoming.isEmpty())
        return items;
    QSet<QString> keys;
    QSet<qint64> indexes;
    keys.reserve(items.size() + incoming.size());
    for (const ContentItem &item : items) {
        keys.insert(contentSelectionKey(item));
        if (const auto idx = contentListIdx(item))
            indexes.insert(*idx);
    }
    struct Kept
    {
        qint64 idx;
        const ContentItem *item;
    };
    QList<Kept> kept;
    for (const ContentItem &item : incoming) {
        const auto idx = contentListIdx(item);
        if (idx && indexes.contains(*idx))
            continue;
        const QString key = contentSelectionKey(item);
        if (keys.contains(key))
            continue;
        if (idx)
            indexes.insert(*idx);
        keys.insert(key);
        kept.append({idx.value_or(NoContentListIdx), &item});
    }
    if (kept.isEmpty())
        return items;
    std::stable_sort(
        kept.begin(), kept.end(), [](const Kept &a, const Kept &b) { return a.idx < b.idx; });

    QList<ContentItem> merged;
    merged.reserve(items.size() + kept.size());
    qsizetype next = 0;
    for (const ContentItem &item : items) {
        if (const auto idx = contentListIdx(item)) {
            while (next < kept.size() && kept.at(next).idx < *idx)
                merged.append(*kept.at(next++).item);
        }
        merged.append(item);
    }
    while (next < kept.size())
        merged.append(*kept.at(next++).item);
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
