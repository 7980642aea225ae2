// The page loads of a content list and how each page merges into its items.

#include "orvia_one/shared/content_list/content_all_paging.h"

#include "core/on_worker.h"
#include "orvia_one/app_state/util/playlist_search_rate_limit.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/content_list/content_page_rules.h"
#include "sources/content_repository.h"

#include <QSet>

#include <algorithm>
#include <exception>
#include <utility>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Appends the page's items to `list`: all of them for a recent-playback list, else those whose
// selection key `keys` does not hold yet. Answers how many were appended.
int appendPage(ContentItemList &list, ContentKeySet &keys, const ContentItemList &page, bool recent)
{
    // A recent-playback list may hold the same item several times, so nothing is compared and
    // `keys` is left untouched; the caller need not have any keys for it.
    if (recent) {
        list.append(page);
        return int(page.size());
    }
    // Most pages repeat nothing held: they are appended whole, sharing what they hold.
    QList<qsizetype> repeats;
    // Keys go into the set during the walk, so an item repeated within the page itself is caught
    // too. With B held and a page of A, B, A, the first A enters the set, positions 1 and 2 are
    // noted as repeats, and one item is appended.
    for (qsizetype i = 0; i < page.size(); ++i) {
        if (keys.contains(page.keyAt(i)))
            repeats.append(i);
        else
            keys.insertKeyOf(page, i);
    }
    // The removals go from the last repeat to the first, so that the positions still to be removed
    // are not shifted by the ones already gone.
    ContentItemList added = page;
    for (qsizetype k = repeats.size() - 1; k >= 0; --k)
        added.remove(repeats.at(k));
    list.append(added);
    return int(added.size());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Loads one page on demand. The reply gets an empty result when there is nothing to do, and
// success once the load has run; a fetch that failed is told by the state, since
// mapLoadPageToState turns it into one instead of throwing.
QCoro::Task<> ContentAllPaging::onLoadMore(ContentAllLoadMoreEvent event, Emitter emitter)
{
    if (!m_list.source().isPaged() || m_list.state().hasReachedMax || m_list.state().loadingMore) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    // The hold is a local, so it lasts until the page is merged. The conditions are tested again
    // after the wait, because another load may have run meanwhile and reached the end.
    const OneRequestGate::Hold hold = co_await m_list.m_gate.acquire();
    if (emitter.isDone() || m_list.state().hasReachedMax || m_list.state().loadingMore) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    co_await mapLoadPageToState(false, emitter);
    safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
}

// Loads page after page until the end is reached, the emitter is done or a page adds nothing, then
// answers with all the items. The gate is acquired anew for each page and let go after it, so
// other requests can get in between two pages.
QCoro::Task<> ContentAllPaging::onLoadRemaining(ContentAllLoadRemainingEvent event, Emitter emitter)
{
    std::exception_ptr failure;
    // What is answered when the list goes away meanwhile. Only this one share of the items is
    // kept across the pages: a share taken after each page would make the next one copy them.
    ContentItemList held = m_list.state().items;
    // Carries the request for the following page from one round to the next, which is why it lives
    // outside the loop.
    std::optional<PageAhead> ahead;
    try {
        while (m_list.source().isPaged() && !emitter.isDone()) {
            const OneRequestGate::Hold hold = co_await m_list.m_gate.acquire();
            if (emitter.isDone() || m_list.state().hasReachedMax)
                break;
            // The count before the page is what ends the loop when no progress is made: a page of
            // nothing but repeats leaves the size as it was, and without this test the loop could
            // go on asking.
            const qsizetype before = m_list.state().items.size();
            co_await mapLoadPageToState(false, emitter, &ahead);
            if (emitter.isDone())
                break;
            if (m_list.state().items.size() <= before)
                break;
        }
        // Only a list that is still there answers with its current items; otherwise the share
        // taken at the start is the answer.
        if (!emitter.isDone())
            held = m_list.state().items;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!event.reply)
        co_return;
    if (failure)
        event.reply->completeError(failure);
    else
        event.reply->safeComplete(held);
}

// Loads the page before the first one held and puts it in front. It does nothing at the start of
// the source or while another such load is running.
QCoro::Task<> ContentAllPaging::onLoadPrevious(ContentAllLoadPreviousEvent event, Emitter emitter)
{
    const int startOffset = m_list.state().startOffset;
    if (startOffset <= 0 || m_list.state().loadingPrevious)
        co_return;
    // At least 1, as it is the divisor of the remainder below.
    const int columns = std::max(event.columns, 1);
    // The count is cut to whole rows unless it reaches the start of the source. With startOffset
    // 250, a page limit of 100 and 7 columns, 100 becomes 98 and the fetch starts at 152. With
    // startOffset 60 all 60 are fetched, uncut. A page limit smaller than the columns would be cut
    // to 0, and then everything up to the start is fetched at once.
    int count = std::min(m_list.fetcher().pageLimit(), startOffset);
    if (count < startOffset)
        count -= count % columns;
    if (count <= 0)
        count = startOffset;
    // Read before the first wait, so that an answer for a list that was replaced meanwhile can be
    // told apart and dropped.
    const int generation = m_list.listFetchGeneration();
    emitter(m_list.state().copyWith({.loadingPrevious = true}));
    try {
        const ContentAllPage page = co_await m_list.fetchPage(startOffset - count, count);
        if (emitter.isDone() || m_list.isStale(emitter, generation))
            co_return;
        const ContentKeySet &held = m_list.heldKeys();
        QList<ContentItem> added;
        for (const ContentItem &item : m_list.fetcher().applyViewAllType(page.items)) {
            if (!held.contains(contentSelectionKey(item)))
                added.append(item);
        }
        QCoro::Task<ContentItemList> holding = ContentItemList::heldPage(added);
        ContentItemList list = co_await std::move(holding);
        // Packing the page was a second wait, so the list may have changed again since the check
        // above.
        if (emitter.isDone() || m_list.isStale(emitter, generation))
            co_return;
        // The state is read only now, after the waits, so items appended to the end while the page
        // was loading are kept behind the new ones.
        list.append(m_list.state().items);
        emitter(m_list.state().copyWith(
            {.items = list, .startOffset = startOffset - count, .loadingPrevious = false}));
        m_list.queueFillArtistImages(added);
    } catch (const std::exception &) {
        // startOffset stays as it was, so the next request asks for the same range again.
        if (!emitter.isDone())
            emitter(m_list.state().copyWith({.loadingPrevious = false}));
    }
}

// Shows the new query at once. A search done on the client can only find items that are loaded, so
// for a non-blank query the remaining pages of a paged source are then loaded one by one.
QCoro::Task<> ContentAllPaging::onSearchQuery(ContentAllSearchQueryChanged event, Emitter emitter)
{
    emitter(m_list.state().copyWith({.query = event.query}));
    if (event.query.trimmed().isEmpty() || !m_list.usesClientSearch() || !m_list.source().isPaged())
        co_return;
    // A load already running ends the loop as well, and so does a page that adds nothing.
    while (!emitter.isDone() && !m_list.state().hasReachedMax && !m_list.state().loadingMore) {
        const qsizetype before = m_list.state().items.size();
        co_await mapLoadPageToState(false, emitter);
        if (emitter.isDone() || m_list.state().items.size() <= before)
            break;
    }
}

// Loads one page and emits the result: from offset 0, replacing the items, when `initial`, else
// from the state's offset, appending to them. Each wait is followed by a check that the list is
// still the one the page was asked for. A null `ahead` means that no following page is requested
// early.
QCoro::Task<> ContentAllPaging::mapLoadPageToState(
    bool initial, Emitter emitter, std::optional<PageAhead> *ahead)
{
    const int generation = m_list.listFetchGeneration();
    const int offset = initial ? 0 : m_list.state().offset;
    const auto *search = m_list.source().as<ContentAllSearch>();
    const bool isSearch = search != nullptr;
    const bool hasSeeds = search && !search->seeds.isEmpty();
    const bool recent = m_list.source().isRecentList();

    // These seeds already are the first page, so nothing is fetched.
    if (initial && search && search->seedsArePage) {
        emitSeedPage(*search, emitter);
        co_return;
    }
    // The seeds fill an empty list while the first page is on its way; items already shown are not
    // replaced by them. loadingMore keeps onLoadMore from starting a second load meanwhile.
    if (initial && hasSeeds && m_list.state().items.isEmpty())
        emitter(m_list.state().copyWith(
            {.status = ContentAllStatus::loaded, .items = preparedSeeds(), .loadingMore = true}));
    else if (!initial)
        emitter(m_list.state().copyWith({.loadingMore = true}));

    std::exception_ptr failure;
    try {
        const int limit = m_list.fetcher().pageLimitAt(offset);
        // A page asked for ahead that is not this one (the list moved meanwhile) is let go.
        std::optional<PageAhead> asked = ahead ? std::exchange(*ahead, std::nullopt) : std::nullopt;
        // The early request is used only if offset, limit and generation all match, and a new
        // fetch is started only if they do not, so a matching page is never requested twice. The
        // exchange above has emptied the caller's slot, so each early request serves one round at
        // most.
        QCoro::Task<ContentAllPage> asking = asked && asked->offset == offset
                && asked->limit == limit && asked->generation == generation
            ? std::move(asked->page)
            : m_list.fetchPage(offset, limit);
        ContentAllPage page = co_await std::move(asking);
        if (emitter.isDone() || m_list.isStale(emitter, generation))
            co_return;
        // Asked for before this page is packed and merged, so that the next fetch runs during that
        // work.
        if (ahead)
            *ahead = askAhead(page, offset, limit, generation);
        m_list.m_letters.markPageRequested(offset, page.items);
        QList<ContentItem> pageItems = m_list.fetcher().applyViewAllType(page.items);
        // A search that answers nothing must not wipe out the seeds.
        if (initial && pageItems.isEmpty() && hasSeeds) {
            emitSeedsForEmptyPage(page, emitter);
            co_return;
        }
        QCoro::Task<ContentItemList> holding = ContentItemList::heldPage(pageItems);
        const ContentItemList held = co_await std::move(holding);
        // Checked again after the packing, and before emitPage takes the held items and keys out
        // of the list.
        if (emitter.isDone() || m_list.isStale(emitter, generation))
            co_return;
        // This has to come before the items are handed over for destruction below, as it reads
        // `page` and `pageItems` by reference.
        emitPage(page, held, pageItems,
            {.initial = initial, .recent = recent, .offset = offset, .limit = limit}, emitter);
        // The list holds the page as it was packed; the items it was packed from were made on
        // the records' thread, and are freed there (both shares in one, so that the last one
        // goes there): freed here, each took the allocator's slow path back to that thread.
        destroyOnWorker(std::pair(std::move(page.items), std::move(pageItems)));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // A failure of a load that no longer matters is dropped without touching the state.
    if (emitter.isDone() || m_list.isStale(emitter, generation))
        co_return;
    emitLoadFailed(failure, initial, isSearch, emitter);
}

// Starts the fetch of the page after `page`, or answers none when no further page is expected or
// the offset would not advance. The offset, limit and generation travel with the task, for
// mapLoadPageToState to compare when its turn comes.
std::optional<ContentAllPaging::PageAhead> ContentAllPaging::askAhead(
    const ContentAllPage &page, int offset, int limit, int generation)
{
    const int next = contentNextOffset(page, offset, m_list.fetcher().pageLimit());
    const std::optional<int> total = page.total ? page.total : m_list.state().total;
    // As if the page added all it holds: the next one is asked for only where it may exist.
    if (next <= offset
        || !contentHasMorePage(page, m_list.source().isRecentList(), offset, limit,
            int(page.items.size()), next, total))
        return std::nullopt;
    const int nextLimit = m_list.fetcher().pageLimitAt(next);
    // A QCoro task starts running when it is created, so the request is under way although nobody
    // awaits it yet.
    return PageAhead{.offset = next,
        .limit = nextLimit,
        .generation = generation,
        .page = m_list.fetchPage(next, nextLimit)};
}

// Shows the seeds as a complete first page, with later loads continuing at the offset after them.
void ContentAllPaging::emitSeedPage(const ContentAllSearch &search, const Emitter &emitter)
{
    const QList<ContentItem> seeds = preparedSeeds();
    // Without a total, a short page counts as the last one: with a page limit of 50, 50 seeds
    // leave the list open and 49 close it.
    const bool reachedMax = search.total ? seeds.size() >= *search.total
                                         : seeds.size() < m_list.fetcher().pageLimit();
    ContentAllState next = m_list.state().copyWith({.status = ContentAllStatus::loaded,
        .items = seeds,
        .loadingMore = false,
        .hasReachedMax = reachedMax,
        .offset = int(seeds.size()),
        .startOffset = 0});
    if (search.total)
        next.total = search.total;
    emitter(next);
}

void ContentAllPaging::emitSeedsForEmptyPage(const ContentAllPage &page, const Emitter &emitter)
{
    // The next load continues after the last index the page names, so 49 gives 50. Without an
    // index, or with a negative one, it skips one page limit.
    const int next
        = page.lastIdx && *page.lastIdx >= 0 ? *page.lastIdx + 1 : m_list.fetcher().pageLimit();
    ContentAllState shown = m_list.state().copyWith({.status = ContentAllStatus::loaded,
        .items = preparedSeeds(),
        .loadingMore = false,
        .hasReachedMax = false,
        .offset = next});
    // A total of 0 would contradict the seeds on screen, so it is ignored.
    if (page.total && *page.total >= 1)
        shown.total = page.total;
    emitter(shown);
}

// Merges a packed page into the list and emits the new state. Keys and items are taken out of the
// list, grown, and handed back through emitAppended, so nothing may wait or return between the
// taking and that call.
void ContentAllPaging::emitPage(const ContentAllPage &page, const ContentItemList &held,
    const QList<ContentItem> &pageItems, PageRequest request, const Emitter &emitter)
{
    const bool initial = request.initial;
    const bool recent = request.recent;
    // The page is appended to the held items, its keys to theirs: nothing held is copied or
    // looked at again, so a page costs its own items however long the list is. The page's
    // items already have the list's type, as every page and seed the list holds does.
    std::optional<ContentKeySet> keys;
    // An initial page starts with no keys, so that items of the list it replaces do not count as
    // repeats. A recent-playback list uses none at all.
    if (!recent)
        keys = initial ? ContentKeySet() : std::move(m_list.heldKeys());
    // Read before the items are taken: it is the position of the first new item. With 100 held and
    // a page of 50 that repeats 3 of them, it is 100 and the list grows to 147.
    const qsizetype from = m_list.state().items.size();
    ContentItemList list = initial ? ContentItemList() : m_list.takeItemsToAppend(emitter);
    ContentKeySet noKeys;
    const int added = appendPage(list, keys ? *keys : noKeys, held, recent);
    const std::optional<int> total = initial ? contentPageReplaceTotal(page.total, list.size())
                                             : m_list.displayTotalForPage(page.total);
    // A page that brings no total is measured against the one known from before.
    const std::optional<int> knownTotal = total ? total : m_list.state().total;
    const bool more = contentHasMorePage(
        page, recent, request.offset, request.limit, added, list.size(), knownTotal);
    ContentAllState next = m_list.state().copyWith({.status = ContentAllStatus::loaded,
        .loadingMore = false,
        .refreshing = false,
        .hasReachedMax = !more,
        .offset = contentNextOffset(page, request.offset, m_list.fetcher().pageLimit())});
    // Moved in rather than shared, as a second share would make the next append copy the items.
    next.items = std::move(list);
    if (initial)
        next.startOffset = 0;
    if (total)
        next.total = total;
    // A position of -1 stands for a list that was replaced, not extended.
    m_list.emitAppended(emitter, std::move(next), initial ? -1 : from, std::move(keys));
    if (request.offset == 0)
        m_list.queueDeferredTotal(page.deferredTotal);
    m_list.queueFillArtistImages(pageItems);
}

void ContentAllPaging::emitLoadFailed(
    const std::exception_ptr &failure, bool initial, bool isSearch, const Emitter &emitter)
{
    std::optional<QString> toast;
    if (isSearch)
        toast = playlistSearchRateLimitMessage(failure);
    const auto withToast = [&toast](ContentAllState next) {
        if (toast)
            next.toastMessage = toast;
        return next;
    };
    // The held items stay, and hasReachedMax stops further requests; without it, scrolling or the
    // loops above would ask for the failing page again and again.
    if (!initial) {
        emitter(withToast(m_list.state().copyWith({.loadingMore = false, .hasReachedMax = true})));
        return;
    }
    // Held items come before the seeds, so a failed reload does not throw away what is shown. For
    // a source that is not a search the seeds are empty.
    const ContentItemList shown
        = m_list.state().items.isEmpty() ? ContentItemList(preparedSeeds()) : m_list.state().items;
    // With something to show, the list stays loaded and open for another attempt; only an empty
    // one becomes an error.
    if (!shown.isEmpty()) {
        emitter(withToast(m_list.state().copyWith({.status = ContentAllStatus::loaded,
            .items = shown,
            .loadingMore = false,
            .refreshing = false,
            .hasReachedMax = false})));
    } else {
        emitter(withToast(m_list.state().copyWith({.status = ContentAllStatus::error,
            .loadingMore = false,
            .refreshing = false,
            .hasReachedMax = true})));
    }
}

// Reloads from the start as far as the list had been loaded, gathering the pages aside and
// emitting them once, so the old items stay on screen until all the new ones are there.
QCoro::Task<> ContentAllPaging::refreshPageToState(Emitter emitter)
{
    const int generation = m_list.listFetchGeneration();
    const bool recent = m_list.source().isRecentList();
    // A list that starts in the middle of its source, or has not loaded anything, gets the first
    // page only. Otherwise the old offset is the goal: with 250 loaded and pages ending at 100,
    // 200 and 300, three pages are fetched.
    const int target = m_list.state().offset < 1 || m_list.state().hasPrevious()
        ? m_list.fetcher().pageLimitAt(0)
        : m_list.state().offset;
    try {
        int offset = 0;
        int next = 0;
        bool more = false;
        ContentItemList gathered;
        ContentKeySet keys;
        std::optional<Completer<std::optional<int>>> deferred;
        std::optional<int> lastTotal;
        std::optional<int> replacement;
        for (;;) {
            const int limit = m_list.fetcher().pageLimitAt(offset);
            const ContentAllPage page = co_await m_list.fetchPage(offset, limit);
            if (emitter.isDone() || m_list.isStale(emitter, generation))
                co_return;
            // The first deferred total found is kept, while of the plain totals the latest one
            // counts.
            if (!deferred && page.deferredTotal)
                deferred = page.deferredTotal;
            if (page.total)
                lastTotal = page.total;
            m_list.m_letters.markPageRequested(offset, page.items);
            QCoro::Task<ContentItemList> holding
                = ContentItemList::heldPage(m_list.fetcher().applyViewAllType(page.items));
            const ContentItemList held = co_await std::move(holding);
            if (emitter.isDone() || m_list.isStale(emitter, generation))
                co_return;
            const int added = appendPage(gathered, keys, held, recent);
            replacement = contentPageReplaceTotal(lastTotal, gathered.size());
            const std::optional<int> knownTotal = replacement ? replacement : m_list.state().total;
            more = contentHasMorePage(
                page, recent, offset, limit, added, gathered.size(), knownTotal);
            next = contentNextOffset(page, offset, m_list.fetcher().pageLimit());
            // An offset that does not advance ends the loop, which would otherwise fetch the same
            // page forever.
            if (!more || page.items.isEmpty() || next <= offset || next >= target)
                break;
            offset = next;
        }
        ContentAllState shown = m_list.state().copyWith({.status = ContentAllStatus::loaded,
            .items = gathered,
            .loadingMore = false,
            .refreshing = false,
            .hasReachedMax = !more,
            .offset = next,
            .startOffset = 0,
            .loadingPrevious = false});
        if (const auto total = m_list.displayTotalForPage(replacement))
            shown.total = total;
        emitter(shown);
        m_list.queueDeferredTotal(deferred);
        m_list.queueFillArtistImages(gathered);
    } catch (const std::exception &) {
        // Only the flags are cleared; items, offset and total remain as they were before the
        // refresh.
        if (!emitter.isDone())
            emitter(m_list.state().copyWith({.loadingMore = false, .refreshing = false}));
    }
}

// Fetches the items of a source that is loaded in one go. A source of another kind, a loader
// without a function, or a genre in a repository without ClassicEntities gives an empty list, not
// an error.
QCoro::Task<QList<ContentItem>> ContentAllPaging::loadOnceItems()
{
    ContentRepository &repository = m_list.repository();
    if (const auto *loader = m_list.source().as<ContentAllLoader>()) {
        if (!loader->load)
            co_return QList<ContentItem>();
        // A copy in the coroutine's own frame, so that the function outlives the wait even if the
        // list's source is replaced meanwhile. The month and genre id below are copied likewise.
        const auto load = loader->load;
        const QList<ContentItem> items = co_await load();
        co_return items;
    }
    if (const auto *history = m_list.source().as<ContentAllHistory>()) {
        const QString month = history->month;
        const QString mediaTypes = history->mediaTypes.trimmed();
        // The scoped query needs both a repository that offers it and media types that are not
        // blank; otherwise the whole month is fetched.
        if (auto *home = repository.as<CloudMemberLists>(); home && !mediaTypes.isEmpty()) {
            const QList<ContentItem> items = co_await home->recentByMonthScoped(month, mediaTypes);
            co_return items;
        }
        const QList<ContentItem> items = co_await repository.recentByMonth(month);
        co_return items;
    }
    if (const auto *genre = m_list.source().as<ContentAllClassicGenre>()) {
        const QString genreId = genre->genreId;
        if (auto *classic = repository.as<ClassicEntities>()) {
            const QList<ContentItem> items = co_await classic->classicEntity(genreId);
            co_return items;
        }
    }
    co_return QList<ContentItem>();
}

// Loads an unpaged list, with hasReachedMax set as no page can follow. The generation is compared
// only for a refresh; a first load is dropped only when its emitter is done.
QCoro::Task<> ContentAllPaging::loadOnce(Emitter emitter, bool refresh)
{
    const int generation = m_list.listFetchGeneration();
    try {
        const QList<ContentItem> items = co_await loadOnceItems();
        if (emitter.isDone() || (refresh && generation != m_list.listFetchGeneration()))
            co_return;
        emitter(m_list.state().copyWith({.status = ContentAllStatus::loaded,
            .items = m_list.withImageOverrides(items),
            .refreshing = false,
            .hasReachedMax = true}));
        m_list.queueFillArtistImages(items);
    } catch (const std::exception &) {
        if (emitter.isDone())
            co_return;
        // A failed refresh keeps the items shown, while a failed first load turns into the error
        // state.
        if (refresh)
            emitter(m_list.state().copyWith({.refreshing = false}));
        else
            emitter(m_list.state().copyWith(
                {.status = ContentAllStatus::error, .hasReachedMax = true}));
    }
}

// The search's seeds in the form the list shows them, worked out anew on each call; empty for
// other sources. Duplicates are gone here already, so emitSeedPage's offset and end test count
// distinct items.
QList<ContentItem> ContentAllPaging::preparedSeeds() const
{
    const auto *search = m_list.source().as<ContentAllSearch>();
    if (!search)
        return {};
    return m_list.withImageOverrides(
        contentDeduplicated(m_list.fetcher().applyViewAllType(search->seeds)));
}

} // namespace orvia
