/*
 * Builds new list states from patches, tracks which stretches of the source were already
 * requested, and derives the index and the key of an item. A state is never changed in place here:
 * a copy takes the patch's values and is returned. The index places an item within the whole
 * source, while the key tells items apart for selection and de-duplication.
 */
#include "orvia_one/shared/content_list/content_all_state.h"

#include "core/lenient_json.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

ContentAllState ContentAllState::copyWith(const Patch &p) const
{
    ContentAllState next = *this;
    if (p.status)
        next.status = *p.status;
    if (p.items)
        next.items = *p.items;
    if (p.loadingMore)
        next.loadingMore = *p.loadingMore;
    if (p.refreshing)
        next.refreshing = *p.refreshing;
    if (p.hasReachedMax)
        next.hasReachedMax = *p.hasReachedMax;
    if (p.offset)
        next.offset = *p.offset;
    if (p.startOffset)
        next.startOffset = *p.startOffset;
    if (p.loadingPrevious)
        next.loadingPrevious = *p.loadingPrevious;
    if (p.total)
        next.total = *p.total;
    if (p.deleteMode)
        next.deleteMode = *p.deleteMode;
    if (p.selectedIds)
        next.selectedIds = *p.selectedIds;
    if (p.deleting)
        next.deleting = *p.deleting;
    if (p.query)
        next.query = *p.query;
    if (p.favoriteSortSuffix)
        next.favoriteSortSuffix = *p.favoriteSortSuffix;
    if (p.musicAlbumSortIndex)
        next.musicAlbumSortIndex = *p.musicAlbumSortIndex;
    if (p.qobuzReleaseSortIndex)
        next.qobuzReleaseSortIndex = *p.qobuzReleaseSortIndex;
    // An absent value in a patch means "keep", so a filter once set can be replaced this way but
    // not emptied.
    if (p.tidalMyCollectionFilter)
        next.tidalMyCollectionFilter = *p.tidalMyCollectionFilter;
    if (p.toastMessage)
        next.toastMessage = *p.toastMessage;
    // Must follow the assignment above; placed before it, a patch carrying both would keep its
    // message.
    if (p.clearToast)
        next.toastMessage.reset();
    return next;
}

bool ContentAllState::isMultiKind() const
{
    // Guards the read of the first item's kind below, which needs at least one item.
    if (items.isEmpty())
        return false;
    const ContentItemKind first = items.kindAt(0);
    for (qsizetype i = 1; i < items.size(); ++i) {
        if (items.kindAt(i) != first)
            return true;
    }
    return false;
}

ContentAllPage ContentAllPage::fromTotal(QList<ContentItem> items, std::optional<int> total)
{
    ContentAllPage page;
    page.items = std::move(items);
    page.total = total;
    return page;
}

ContentAllPage ContentAllPage::fromRecent(
    QList<ContentItem> items, std::optional<int> total, bool end)
{
    ContentAllPage page = fromTotal(std::move(items), total);
    page.endReached = end;
    return page;
}

void RequestedIdxRanges::add(qint64 start, qint64 end)
{
    if (end < start)
        return;
    qint64 low = start;
    qint64 high = end;
    QList<QPair<qint64, qint64>> kept;
    kept.reserve(m_ranges.size() + 1);
    for (const auto &range : std::as_const(m_ranges)) {
        // The + 1 joins ranges that merely touch. With 0–49 and 100–149 stored, adding 50–99
        // absorbs both and leaves 0–149. Comparing with the given bounds, not the widened ones, is
        // enough: stored ranges never touch each other, so widening over one cannot reach another.
        if (range.second + 1 >= start && end + 1 >= range.first) {
            low = std::min(low, range.first);
            high = std::max(high, range.second);
        } else {
            kept.append(range);
        }
    }
    kept.append({low, high});
    // The merged range was appended last, wherever it belongs, so the order by start is restored
    // here.
    std::sort(kept.begin(), kept.end());
    m_ranges = std::move(kept);
}

bool RequestedIdxRanges::covers(qint64 left, qint64 right) const
{
    // Looking for one single range is enough because touching ranges are merged on adding. With
    // 0–49 and 60–99 stored, 40–70 is not covered.
    return std::any_of(m_ranges.cbegin(), m_ranges.cend(),
        [&](const auto &range) { return range.first <= left && range.second >= right; });
}

std::optional<qint64> contentListIdx(const ContentItem &item)
{
    // An "#idx" that does not read as an integer counts as missing, so a track still falls back to
    // its id.
    if (const Json *idx = presentMember(item.raw, "#idx")) {
        if (const auto parsed = parseIntegerText(lenientTextForm(*idx)))
            return parsed;
    }
    if (item.kind == ContentItemKind::track)
        return parseIntegerText(item.id);
    return std::nullopt;
}

qint64 contentListSortIdx(const ContentItem &item)
{
    return contentListIdx(item).value_or(NoContentListIdx);
}

QString contentSelectionKey(const ContentItem &item)
{
    // Comes first so that two plays of one track, with different rows, get different keys and both
    // stay in the list.
    if (const auto recentRow = presentMemberText(item.raw, "_recentRow"))
        return u"recent::"_s + *recentRow;
    // Upper-casing makes the spelling of the source irrelevant: "qobuz" and "Qobuz" with id 42
    // both give "QOBUZ::42".
    const QString source = memberText(item.raw, "source").toUpper();
    if (!source.isEmpty())
        return source + u"::"_s + item.id;
    return item.id;
}

QSet<QString> contentSelectionKeys(const QList<ContentItem> &items)
{
    // Items with the same key become one entry, so the set can be smaller than the list.
    QSet<QString> keys;
    keys.reserve(items.size());
    for (const ContentItem &item : items)
        keys.insert(contentSelectionKey(item));
    return keys;
}

QSet<QString> contentSelectionKeys(const ContentItemList &items)
{
    QSet<QString> keys;
    keys.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        keys.insert(items.keyAt(i));
    return keys;
}

} // namespace orvia
