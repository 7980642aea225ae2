// The letter seek and the gap fill of ContentAllBloc: the sparse side of the list.

#include "orvia_one/shared/content_list/content_all_bloc.h"

#include "core/lenient_json.h"
#include "orvia_one/shared/content_list/content_page_rules.h"
#include "sources/music/music_content_interceptor.h"

#include <algorithm>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The list position of the item with selection key `key`, else of the item at absolute index
// `idx`; none when neither is held.
std::optional<int> positionOf(const QList<ContentItem> &items, const QString &key, qint64 idx)
{
    // A key match anywhere in the list wins over an index match nearer the top, so the index pass
    // runs only after the key pass has found nothing.
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (contentSelectionKey(items.at(i)) == key)
            return int(i);
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (contentListIdx(items.at(i)) == idx)
            return int(i);
    }
    return std::nullopt;
}

bool holdsKey(const QList<ContentItem> &items, const QString &key)
{
    return std::any_of(items.cbegin(), items.cend(),
        [&key](const ContentItem &item) { return contentSelectionKey(item) == key; });
}

bool holdsIdx(const QList<ContentItem> &items, qint64 idx)
{
    return std::any_of(items.cbegin(), items.cend(),
        [idx](const ContentItem &item) { return contentListIdx(item) == idx; });
}

bool sameList(const QList<ContentItem> &a, const QList<ContentItem> &b)
{
    // Compares size and shared buffer, not items, so the check costs the same for a list of any
    // length. Equal lists in separate buffers count as different.
    return a.size() == b.size() && (a.isEmpty() || a.constData() == b.constData());
}

// Where a letter's page begins: for a track its id as a number, else its absolute index, else
// the index the page reports; for any other item the reported index, else its absolute index.
std::optional<qint64> anchorOf(const MusicPagedItems &page)
{
    // The page must hold at least one item; seekToLetter checks that before it asks for an anchor.
    const ContentItem &first = page.items.first();
    const std::optional<qint64> reported
        = page.firstItemIdx ? std::optional<qint64>(*page.firstItemIdx) : std::nullopt;
    if (first.kind == ContentItemKind::track) {
        // A track id that does not parse as an integer falls through to the absolute index.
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

void ContentAllBloc::clearLetterData()
{
    m_letterAnchors.clear();
    m_requested.clear();
    m_pendingGaps.reset();
    m_pendingGapsFor = {};
}

// Both ends are inclusive. The cached gaps were filtered by the old ranges, so they are dropped
// with each new one.
void ContentAllBloc::markRequested(qint64 start, qint64 end)
{
    m_requested.add(start, end);
    m_pendingGaps.reset();
    m_pendingGapsFor = {};
}

void ContentAllBloc::markPageRequested(qint64 offset, const QList<ContentItem> &items)
{
    // The stretch ends at the highest index the items carry, not at their count: offset 400 with
    // indexes 400, 401 and 405 marks 400 to 405. Items without an index are passed over, and a
    // page with none marks nothing.
    std::optional<qint64> last;
    for (const ContentItem &item : items) {
        if (const auto idx = contentListIdx(item))
            last = std::max(last.value_or(*idx), *idx);
    }
    if (last)
        markRequested(offset, *last);
}

// Gaps between the held items that no request has covered yet, kept until the item list or the
// requested ranges change. The reference points into that cache, so it must not be used after
// markRequested or clearLetterData.
const QList<ContentLetterGap> &ContentAllBloc::pendingGaps()
{
    if (m_pendingGaps && sameList(m_pendingGapsFor, state().items))
        return *m_pendingGaps;
    QList<ContentLetterGap> pending;
    for (const ContentLetterGap &gap : contentLetterGaps(state().items)) {
        if (!m_requested.covers(gap.gapL, gap.gapR))
            pending.append(gap);
    }
    m_pendingGaps = std::move(pending);
    // Holding this copy keeps its buffer alive, so a later list cannot turn up at the same address
    // and pass for this one in sameList.
    m_pendingGapsFor = state().items;
    return *m_pendingGaps;
}

std::optional<ContentGapRequest> ContentAllBloc::gapRequestFor(
    int firstVisible, int lastVisible, bool scrollingUp)
{
    const QList<ContentLetterGap> &gaps = pendingGaps();
    if (gaps.isEmpty())
        return std::nullopt;
    return contentLetterGapRequest(firstVisible, gaps, lastVisible, scrollingUp);
}

// Ends the loading sign of a seek that was overtaken. It copies the state as it is now, so
// whatever overtook the seek keeps its items and offsets.
void ContentAllBloc::endStaleSeek(const Emitter &emitter)
{
    if (!emitter.isDone() && state().refreshing)
        emitter(state().copyWith({.refreshing = false}));
}

QCoro::Task<> ContentAllBloc::onFillGap(ContentAllFillGapEvent event, Emitter emitter)
{
    // A gap fill gives way to other loading: it is dropped, not queued.
    if (m_gate.isHeld() || state().refreshing || state().loadingMore || state().loadingPrevious)
        co_return;
    const auto request = gapRequestFor(event.firstVisible, event.lastVisible, event.scrollingUp);
    if (!request || request->limit <= 0)
        co_return;
    const OneRequestGate::Hold hold = co_await m_gate.acquire();
    if (emitter.isDone())
        co_return;
    const int generation = m_generation;
    const int offset = int(request->offset);
    try {
        const ContentAllPage page = co_await fetchPage(offset, request->limit);
        if (emitter.isDone() || isStale(emitter, generation))
            co_return;
        // Marked only once the page has arrived and is still wanted. The whole stretch counts,
        // even if fewer items came back: offset 300 with limit 50 marks 300 to 349, so indexes the
        // source has no item for are not asked for again.
        markRequested(offset, qint64(offset) + request->limit - 1);
        const QList<ContentItem> incoming
            = contentDeduplicated(m_fetcher.applyViewAllType(page.items));
        const QList<ContentItem> merged = contentInsertSorted(state().items, incoming);
        if (sameList(merged, state().items))
            co_return;
        // Only the items change; the paging offsets and hasReachedMax stay as they were, since a
        // fill does not move the ends of paging.
        emitter(state().copyWith({.items = merged}));
        queueFillArtistImages(incoming);
    } catch (const std::exception &) {
        // Left unrequested: the stretch is asked again as the user scrolls.
    }
}

// The reply gets the list position of the letter, or an empty optional when there is none, the
// library is of another kind or a request threw.
QCoro::Task<> ContentAllBloc::onSeekLetter(ContentAllSeekLetterEvent event, Emitter emitter)
{
    if (!m_fetcher.isStreamerLibrary()) {
        safeComplete(event.reply, std::optional<int>());
        co_return;
    }
    std::optional<int> position;
    try {
        // A seek waits its turn at the gate, unlike a gap fill. The hold ends with the try block,
        // before the reply is completed.
        const OneRequestGate::Hold hold = co_await m_gate.acquire();
        if (!emitter.isDone())
            position = co_await seekToLetter(event.letter, emitter);
    } catch (const std::exception &) {
        if (!emitter.isDone() && state().refreshing)
            emitter(state().copyWith({.refreshing = false}));
        position.reset();
    }
    safeComplete(event.reply, position);
}

QCoro::Task<std::optional<int>> ContentAllBloc::seekToStart(int generation, Emitter emitter)
{
    // A list that already begins at index 0 needs no request.
    if (state().startOffset == 0 && !state().items.isEmpty())
        co_return 0;
    emitter(state().copyWith({.refreshing = true}));
    const int limit = m_fetcher.pageLimitAt(0);
    const ContentAllPage page = co_await fetchPage(0, limit);
    if (emitter.isDone())
        co_return std::nullopt;
    if (isStale(emitter, generation)) {
        endStaleSeek(emitter);
        co_return std::nullopt;
    }
    bumpGeneration();
    // The unfiltered page is marked, so indexes of items that the type filter removes count as
    // requested too.
    markPageRequested(0, page.items);
    const QList<ContentItem> items = contentDeduplicated(m_fetcher.applyViewAllType(page.items));
    // The next page starts after the last index the page reports, 99 giving 100; without one,
    // after the raw item count, taken before filtering; for an empty page, at the page limit.
    int offset = m_fetcher.pageLimit();
    if (page.lastIdx && *page.lastIdx >= 0)
        offset = *page.lastIdx + 1;
    else if (!page.items.isEmpty())
        offset = int(page.items.size());
    const std::optional<int> total = displayTotalForPage(page.total);
    const std::optional<int> knownTotal = state().total ? state().total : page.total;
    const bool more = contentHasMorePage(
        page, false, 0, limit, int(page.items.size()), items.size(), knownTotal);
    ContentAllState next = state().copyWith({.status = ContentAllStatus::loaded,
        .items = items,
        .loadingMore = false,
        .refreshing = false,
        .hasReachedMax = !more,
        .offset = offset,
        .startOffset = 0,
        .loadingPrevious = false});
    if (total)
        next.total = total;
    emitter(next);
    queueDeferredTotal(page.deferredTotal);
    queueFillArtistImages(items);
    co_return 0;
}

QCoro::Task<std::optional<int>> ContentAllBloc::seekToLetter(QString letter, Emitter emitter)
{
    // The bump comes before the read: earlier work becomes outdated, while this seek compares
    // itself with the new number after each wait.
    bumpGeneration();
    const int generation = m_generation;
    if (letter.isEmpty()) {
        const std::optional<int> position = co_await seekToStart(generation, emitter);
        co_return position;
    }
    if (const std::optional<int> row = shownLetterRow(letter))
        co_return *row;

    emitter(state().copyWith({.refreshing = true}));
    auto *music = m_fetcher.repository().as<LibraryLetterJumps>();
    const auto *source = m_fetcher.source().as<ContentAllViewAll>();
    ContentViewAll viewAll = ContentPageFetcher::effectiveViewAll(source->viewAll, sorts());
    const std::optional<MusicPagedItems> quick
        = co_await music->letterQuickPage(std::move(viewAll), letter);
    if (emitter.isDone())
        co_return std::nullopt;
    if (isStale(emitter, generation)) {
        endStaleSeek(emitter);
        co_return std::nullopt;
    }
    // A missing or empty page gives no anchor, and the seek then ends with the list unchanged.
    const std::optional<qint64> anchor
        = quick && !quick->items.isEmpty() ? letterAnchor(*quick, letter) : std::nullopt;
    if (!anchor) {
        emitter(state().copyWith({.refreshing = false}));
        co_return std::nullopt;
    }
    m_letterAnchors.insert(letter, *anchor);
    markPageRequested(*anchor, quick->items);

    const ContentItem first = quick->items.first();
    const QList<ContentItem> current = state().items;
    // When the letter's first item is already held, by key or by index, the quick page is not
    // merged again.
    const bool held = holdsKey(current, contentSelectionKey(first)) || holdsIdx(current, *anchor);
    const QList<ContentItem> prepared
        = contentDeduplicated(m_fetcher.applyViewAllType(quick->items));
    QList<ContentItem> merged = held ? current : contentInsertSorted(current, prepared);

    // Up to 300 items before the anchor are fetched as well. Anchor 1000 asks for 300 from 700 and
    // marks 700 to 999; anchor 120 asks for 120 from 0; anchor 0 asks for nothing.
    const qint64 start = *anchor > 300 ? *anchor - 300 : 0;
    if (start < *anchor) {
        const ContentAllPage before = co_await fetchPage(int(start), int(*anchor - start));
        if (emitter.isDone())
            co_return std::nullopt;
        if (isStale(emitter, generation)) {
            endStaleSeek(emitter);
            co_return std::nullopt;
        }
        markRequested(start, *anchor - 1);
        merged = contentInsertSorted(
            merged, contentDeduplicated(m_fetcher.applyViewAllType(before.items)));
    }

    // The type filter can empty the prepared page, and then the raw first item supplies the key.
    const QString firstKey = contentSelectionKey(prepared.isEmpty() ? first : prepared.first());
    // This is a place in the merged list, not an absolute index. With 0 to 99 held and 700 to 999
    // fetched before anchor 1000, the letter stands at position 400.
    const int position = positionOf(merged, firstKey, *anchor).value_or(0);
    const qint64 reached = held ? state().offset : *anchor + prepared.size();
    emitLetterSeek(merged, reached, emitter);
    co_return position;
}

// A known anchor is not enough: an item with that index must be in the list now, otherwise the
// seek goes on to fetch.
std::optional<int> ContentAllBloc::shownLetterRow(const QString &letter) const
{
    const auto anchor = m_letterAnchors.constFind(letter);
    if (anchor == m_letterAnchors.cend())
        return std::nullopt;
    for (qsizetype i = 0; i < state().items.size(); ++i) {
        if (contentListIdx(state().items.at(i)) == *anchor)
            return int(i);
    }
    return std::nullopt;
}

std::optional<qint64> ContentAllBloc::letterAnchor(
    const MusicPagedItems &quick, const QString &letter) const
{
    if (const std::optional<qint64> anchor = anchorOf(quick))
        return anchor;
    // A page that yields no anchor can still use the one stored by an earlier seek to the same
    // letter.
    if (const auto known = m_letterAnchors.constFind(letter); known != m_letterAnchors.cend())
        return *known;
    return std::nullopt;
}

void ContentAllBloc::emitLetterSeek(
    const QList<ContentItem> &merged, qint64 reached, const Emitter &emitter)
{
    // The start only moves down: 500 becomes 200 when the first item has index 200, and stays 500
    // when it has 700. A start of 0 is left alone.
    int startOffset = state().startOffset;
    if (startOffset != 0 && !merged.isEmpty()) {
        if (const auto idx = contentListIdx(merged.first()))
            startOffset = int(std::min<qint64>(startOffset, *idx));
    }
    // The end only moves up, to whichever is furthest: the present offset, the reach of the seek,
    // or one past the last item's index. Holes skipped on the way are left to the gap fill.
    qint64 offset = std::max<qint64>(state().offset, reached);
    if (!merged.isEmpty()) {
        if (const auto idx = contentListIdx(merged.last()))
            offset = std::max<qint64>(offset, *idx + 1);
    }
    // With an unknown or zero total the end is never taken as reached.
    const bool reachedMax = state().total && *state().total >= 1 && offset >= *state().total;

    bumpGeneration();
    emitter(state().copyWith({.status = ContentAllStatus::loaded,
        .items = merged,
        .loadingMore = false,
        .refreshing = false,
        .hasReachedMax = reachedMax,
        .offset = int(offset),
        .startOffset = startOffset,
        .loadingPrevious = false}));
    queueFillArtistImages(merged);
}

} // namespace orvia
