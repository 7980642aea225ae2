// The letter seek and the gap fill of a content list: the sparse side of the list.

#include "orvia_one/shared/content_list/content_all_letter_seek.h"

#include "core/lenient_json.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/content_list/content_page_rules.h"

#include <algorithm>
#include <utility>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The list position of the item with selection key `key`, else of the item at absolute index
// `idx`; none when neither is held.
std::optional<int> positionOf(const ContentItemList &items, const QString &key, qint64 idx)
{
    // The whole list is searched for the key before the index is tried, so a row that matches only
    // by index never wins over a later row that has the key.
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.keyAt(i) == key)
            return int(i);
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.idxAt(i) == idx)
            return int(i);
    }
    return std::nullopt;
}

bool holdsIdx(const ContentItemList &items, qint64 idx)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.idxAt(i) == idx)
            return true;
    }
    return false;
}

// Where a letter's page begins: for a track its id as a number, else its absolute index, else
// the index the page reports; for any other item the reported index, else its absolute index.
std::optional<qint64> anchorOf(const MusicPagedItems &page)
{
    // Needs a page with at least one item; seekToLetter tests for that before it asks for an
    // anchor.
    const ContentItem &first = page.items.first();
    const std::optional<qint64> reported
        = page.firstItemIdx ? std::optional<qint64>(*page.firstItemIdx) : std::nullopt;
    if (first.kind == ContentItemKind::track) {
        if (const auto id = parseIntegerText(first.id))
            return id;
        if (const auto idx = contentListIdx(first))
            return idx;
        return reported;
    }
    return reported ? reported : contentListIdx(first);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

void ContentAllLetterSeek::clearLetterData()
{
    m_letterAnchors.clear();
    m_requested.clear();
    m_pendingGaps.reset();
}

void ContentAllLetterSeek::markRequested(qint64 start, qint64 end)
{
    // Both ends are inclusive: a request for 50 items from 200 is marked as 200 to 249. The cached
    // gaps were filtered by the older ranges, so they are dropped with every change here.
    m_requested.add(start, end);
    m_pendingGaps.reset();
}

void ContentAllLetterSeek::markPageRequested(qint64 offset, const QList<ContentItem> &items)
{
    // Items without an absolute index are skipped, and a page where none has one marks nothing.
    // Items at 100 and 103 asked from 100 mark 100 to 103, so the absent 101 and 102 count as
    // asked for too.
    std::optional<qint64> last;
    for (const ContentItem &item : items) {
        if (const auto idx = contentListIdx(item))
            last = std::max(last.value_or(*idx), *idx);
    }
    if (last)
        markRequested(offset, *last);
}

const QList<ContentLetterGap> &ContentAllLetterSeek::pendingGaps()
{
    // The reference returned points into the cache, so it holds only until the next markRequested,
    // itemsChanged or clearLetterData.
    if (m_pendingGaps)
        return *m_pendingGaps;
    QList<ContentLetterGap> pending;
    for (const ContentLetterGap &gap : contentLetterGaps(m_list.state().items)) {
        if (!m_requested.covers(gap.gapL, gap.gapR))
            pending.append(gap);
    }
    m_pendingGaps = std::move(pending);
    return *m_pendingGaps;
}

std::optional<ContentGapRequest> ContentAllLetterSeek::gapRequestFor(
    int firstVisible, int lastVisible, bool scrollingUp)
{
    const QList<ContentLetterGap> &gaps = pendingGaps();
    if (gaps.isEmpty())
        return std::nullopt;
    return contentLetterGapRequest(firstVisible, gaps, lastVisible, scrollingUp);
}

bool ContentAllLetterSeek::seekOvertaken(const Emitter &emitter, int generation)
{
    // More than a test: when the seek is stale this may also emit. The callers therefore check
    // emitter.isDone() first, and return as soon as this answers true.
    if (!m_list.isStale(emitter, generation))
        return false;
    if (m_list.state().refreshing)
        emitter(m_list.state().copyWith({.refreshing = false}));
    return true;
}

QCoro::Task<> ContentAllLetterSeek::onFillGap(ContentAllFillGapEvent event, Emitter emitter)
{
    // A gap event that comes while another load runs is dropped, not queued.
    if (m_list.m_gate.isHeld() || m_list.state().refreshing || m_list.state().loadingMore
        || m_list.state().loadingPrevious)
        co_return;
    const auto request = gapRequestFor(event.firstVisible, event.lastVisible, event.scrollingUp);
    if (!request || request->limit <= 0)
        co_return;
    const OneRequestGate::Hold hold = co_await m_list.m_gate.acquire();
    if (emitter.isDone())
        co_return;
    // Read once the gate is held, so that changes made while waiting for it do not make this load
    // stale. Each later await is followed by a check against this number.
    const int generation = m_list.listFetchGeneration();
    const int offset = int(request->offset);
    try {
        ContentAllPage page = co_await m_list.fetchPage(offset, request->limit);
        if (emitter.isDone() || m_list.isStale(emitter, generation))
            co_return;
        // Marked only once the page has arrived, and before its items are looked at: a stretch
        // that brings nothing new is not asked for again, while a request that throws stays open.
        markRequested(offset, qint64(offset) + request->limit - 1);
        QList<ContentItem> incoming
            = contentDeduplicated(m_list.fetcher().applyViewAllType(std::exchange(page.items, {})));
        QCoro::Task<ContentItemList> holding = ContentItemList::heldPage(incoming);
        const ContentItemList held = co_await std::move(holding);
        // Building the held page suspends as well, so the list may have changed since the last
        // check. From here to the emit nothing suspends, which matters because the keys and the
        // items are moved out of the list in between.
        if (emitter.isDone() || m_list.isStale(emitter, generation))
            co_return;
        // The stretch goes in among the held items, which are shared, not copied, and its keys
        // join theirs: a gap costs its own items however many are held.
        ContentKeySet &keys = m_list.heldKeys();
        // The keys go in by reference and are then moved on as the grown set with nothing added in
        // between, so the plan has to be made once, before that move. An empty plan returns while
        // the list still has its keys.
        ContentInsertPlan plan = contentInsertPlan(m_list.state().items, held, keys);
        if (plan.isEmpty())
            co_return;
        m_list.queueFillArtistImages(incoming);
        ContentKeySet grown = std::move(keys);
        ContentItemList items = m_list.takeItemsToAppend(emitter);
        QList<qsizetype> inserted = contentApplyInsert(items, plan, held);
        ContentAllState next = m_list.state();
        next.items = std::move(items);
        m_list.emitInserted(emitter, std::move(next), std::move(inserted), std::move(grown));
    } catch (const std::exception &) {
        // Left unrequested: the stretch is asked again as the user scrolls.
    }
}

QCoro::Task<> ContentAllLetterSeek::onSeekLetter(ContentAllSeekLetterEvent event, Emitter emitter)
{
    // Only a streamer library goes further: seekToLetter uses the results of its two casts without
    // testing them, so this check has to stay ahead of it.
    if (!m_list.fetcher().isStreamerLibrary()) {
        safeComplete(event.reply, std::optional<int>());
        co_return;
    }
    std::optional<int> position;
    try {
        // The hold lives inside the try block, so the gate is free again before the reply is
        // completed, and also when a request throws.
        const OneRequestGate::Hold hold = co_await m_list.m_gate.acquire();
        if (!emitter.isDone())
            position = co_await seekToLetter(event.letter, emitter);
    } catch (const std::exception &) {
        // A request that throws skips the emits that would end the refreshing state the seek
        // began, so it is ended here and the held items stay as they were.
        if (!emitter.isDone() && m_list.state().refreshing)
            emitter(m_list.state().copyWith({.refreshing = false}));
        position.reset();
    }
    safeComplete(event.reply, position);
}

QCoro::Task<std::optional<int>> ContentAllLetterSeek::seekToStart(int generation, Emitter emitter)
{
    // Start offset 0 alone is not enough: an empty list has it too and still needs its first page.
    if (m_list.state().startOffset == 0 && !m_list.state().items.isEmpty())
        co_return 0;
    emitter(m_list.state().copyWith({.refreshing = true}));
    const int limit = m_list.fetcher().pageLimitAt(0);
    const ContentAllPage page = co_await m_list.fetchPage(0, limit);
    if (emitter.isDone() || seekOvertaken(emitter, generation))
        co_return std::nullopt;
    const QList<ContentItem> items
        = contentDeduplicated(m_list.fetcher().applyViewAllType(page.items));
    QCoro::Task<ContentItemList> holding = ContentItemList::heldPage(items);
    const ContentItemList held = co_await std::move(holding);
    if (emitter.isDone() || seekOvertaken(emitter, generation))
        co_return std::nullopt;
    // Raised only after the last staleness check; any earlier and the seek would find itself
    // overtaken. Loads begun under the older number are now stale.
    m_list.bumpGeneration();
    markPageRequested(0, page.items);
    // Where the next page starts, counted in the source and not in shown rows. A last index of 52
    // gives 53 even if only 48 items came; without a last index those 48 items give 48, and an
    // empty page gives the page limit.
    int offset = m_list.fetcher().pageLimit();
    if (page.lastIdx && *page.lastIdx >= 0)
        offset = *page.lastIdx + 1;
    else if (!page.items.isEmpty())
        offset = int(page.items.size());
    const std::optional<int> total = m_list.displayTotalForPage(page.total);
    // Paging prefers the total the list already has over the one the page reports, while the total
    // put into the state comes from displayTotalForPage and is replaced only when that gives one.
    const std::optional<int> knownTotal = m_list.state().total ? m_list.state().total : page.total;
    const bool more = contentHasMorePage(
        page, false, 0, limit, int(page.items.size()), items.size(), knownTotal);
    ContentAllState next = m_list.state().copyWith({.status = ContentAllStatus::loaded,
        .items = held,
        .loadingMore = false,
        .refreshing = false,
        .hasReachedMax = !more,
        .offset = offset,
        .startOffset = 0,
        .loadingPrevious = false});
    if (total)
        next.total = total;
    emitter(next);
    m_list.queueDeferredTotal(page.deferredTotal);
    m_list.queueFillArtistImages(items);
    co_return 0;
}

QCoro::Task<std::optional<int>> ContentAllLetterSeek::seekToLetter(QString letter, Emitter emitter)
{
    // The number is raised first and read afterwards: loads already under way become stale, while
    // the seek's own checks compare with the new number.
    m_list.bumpGeneration();
    const int generation = m_list.listFetchGeneration();
    if (letter.isEmpty()) {
        const std::optional<int> position = co_await seekToStart(generation, emitter);
        co_return position;
    }
    if (const std::optional<int> row = shownLetterRow(letter))
        co_return *row;

    emitter(m_list.state().copyWith({.refreshing = true}));
    auto *music = m_list.fetcher().repository().as<LibraryLetterJumps>();
    const auto *source = m_list.fetcher().source().as<ContentAllViewAll>();
    ContentViewAll viewAll = ContentPageFetcher::effectiveViewAll(source->viewAll, m_list.sorts());
    std::optional<MusicPagedItems> quick
        = co_await music->letterQuickPage(std::move(viewAll), letter);
    if (emitter.isDone() || seekOvertaken(emitter, generation))
        co_return std::nullopt;
    const std::optional<qint64> anchor
        = quick && !quick->items.isEmpty() ? letterAnchor(*quick, letter) : std::nullopt;
    if (!anchor) {
        emitter(m_list.state().copyWith({.refreshing = false}));
        co_return std::nullopt;
    }
    // Remembered so that a later seek to the same letter can be answered from the held rows,
    // without a request.
    m_letterAnchors.insert(letter, *anchor);
    // Has to come before the page's items are moved out below, and takes them as the source sent
    // them, before the view's filter and the removal of duplicates.
    markPageRequested(*anchor, quick->items);

    const ContentItem first = quick->items.first();
    const bool held = m_list.heldKeys().contains(contentSelectionKey(first))
        || holdsIdx(m_list.state().items, *anchor);
    QList<ContentItem> prepared
        = contentDeduplicated(m_list.fetcher().applyViewAllType(std::exchange(quick->items, {})));
    const qsizetype preparedSize = prepared.size();
    const QString firstKey = contentSelectionKey(prepared.isEmpty() ? first : prepared.first());
    // What goes in among the held albums: the letter's page unless its first album is held,
    // then the stretch before it; both are merged at once, after the last request.
    QList<ContentItem> incoming = held ? QList<ContentItem>() : std::move(prepared);

    // Up to 300 items before the letter are loaded so that the user can scroll up from it. Anchor
    // 1000 asks for 300 from 700 and marks 700 to 999; anchor 120 asks for 120 from 0; anchor 0
    // asks for nothing.
    const qint64 start = *anchor > 300 ? *anchor - 300 : 0;
    if (start < *anchor) {
        ContentAllPage before = co_await m_list.fetchPage(int(start), int(*anchor - start));
        if (emitter.isDone() || seekOvertaken(emitter, generation))
            co_return std::nullopt;
        markRequested(start, *anchor - 1);
        // Appended behind the letter's page although it lies before it in the source: the position
        // search below relies on incoming item 0 being the letter's first.
        incoming.append(contentDeduplicated(
            m_list.fetcher().applyViewAllType(std::exchange(before.items, {}))));
    }

    QCoro::Task<ContentItemList> holding = ContentItemList::heldPage(incoming);
    const ContentItemList incomingHeld = co_await std::move(holding);
    // The last check of the seek. Nothing suspends between here and the emit, so no other handler
    // can meet the list while its keys and items are taken out.
    if (emitter.isDone() || seekOvertaken(emitter, generation))
        co_return std::nullopt;
    // The held albums go into the grown list shared, not copied, and the keys grow by the new
    // albums': the jump costs the pages it brings however many albums are held.
    ContentKeySet &keys = m_list.heldKeys();
    const ContentInsertPlan plan = contentInsertPlan(m_list.state().items, incomingHeld, keys);
    ContentKeySet grown = std::move(keys);
    ContentItemList merged = m_list.takeItemsToAppend(emitter);
    QList<qsizetype> inserted = contentApplyInsert(merged, plan, incomingHeld);

    // The letter's first album is the first of its page, where that went in, else a held one.
    std::optional<int> position;
    // The entries of plan.inserts and inserted pair up by index: if entry 2 has incoming 0 and
    // inserted.at(2) is 57, the letter is at row 57. When the letter was already held, incoming 0
    // belongs to the stretch before it, so the loop is skipped.
    for (qsizetype k = 0; !held && preparedSize > 0 && k < plan.inserts.size(); ++k) {
        if (plan.inserts.at(k).incoming == 0)
            position = int(inserted.at(k));
    }
    if (!position)
        position = positionOf(merged, firstKey, *anchor);
    // A letter's page that went in reaches its anchor plus its size, 1000 and 50 giving 1050; a
    // held letter adds nothing to the offset.
    const qint64 reached = held ? m_list.state().offset : *anchor + preparedSize;
    emitLetterSeek(std::move(merged), std::move(inserted), std::move(grown), reached, emitter);
    co_return position.value_or(0);
}

std::optional<int> ContentAllLetterSeek::shownLetterRow(const QString &letter) const
{
    const auto anchor = m_letterAnchors.constFind(letter);
    if (anchor == m_letterAnchors.cend())
        return std::nullopt;
    // The anchor is an absolute index, not a row, because rows shift with every insertion; the row
    // is looked up each time and is none once the item has left the list.
    for (qsizetype i = 0; i < m_list.state().items.size(); ++i) {
        if (m_list.state().items.idxAt(i) == *anchor)
            return int(i);
    }
    return std::nullopt;
}

std::optional<qint64> ContentAllLetterSeek::letterAnchor(
    const MusicPagedItems &quick, const QString &letter) const
{
    if (const std::optional<qint64> anchor = anchorOf(quick))
        return anchor;
    if (const auto known = m_letterAnchors.constFind(letter); known != m_letterAnchors.cend())
        return *known;
    return std::nullopt;
}

void ContentAllLetterSeek::emitLetterSeek(ContentItemList merged, QList<qsizetype> inserted,
    ContentKeySet keys, qint64 reached, const Emitter &emitter)
{
    // The window's start can only move down: 700 becomes 400 when the first item now has index
    // 400, and stays 700 if that item has 750 or no index.
    int startOffset = m_list.state().startOffset;
    if (startOffset != 0 && !merged.isEmpty()) {
        if (const auto idx = merged.idxAt(0))
            startOffset = int(std::min<qint64>(startOffset, *idx));
    }
    // The offset never falls: it is the largest of the present one, the one reached and the last
    // item's index plus one. With 200, 1050 and a last index of 1049 it becomes 1050.
    qint64 offset = std::max<qint64>(m_list.state().offset, reached);
    if (!merged.isEmpty()) {
        if (const auto idx = merged.idxAt(merged.size() - 1))
            offset = std::max<qint64>(offset, *idx + 1);
    }
    // Without a total, or with a total of 0, the end counts as not reached, so further pages can
    // still be asked for.
    const bool reachedMax
        = m_list.state().total && *m_list.state().total >= 1 && offset >= *m_list.state().total;

    m_list.bumpGeneration();
    ContentAllState next = m_list.state().copyWith({.status = ContentAllStatus::loaded,
        .loadingMore = false,
        .refreshing = false,
        .hasReachedMax = reachedMax,
        .offset = int(offset),
        .startOffset = startOffset,
        .loadingPrevious = false});
    next.items = std::move(merged);
    m_list.emitInserted(emitter, std::move(next), std::move(inserted), std::move(keys));
    // Read from the state after the emit, since merged has been moved away by then.
    m_list.queueFillArtistImages(m_list.state().items);
}

} // namespace orvia
