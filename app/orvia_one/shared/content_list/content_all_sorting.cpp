// The sorts of a content list: which apply, the choice saved, the list in the new order.

#include "orvia_one/shared/content_list/content_all_sorting.h"

#include "core/detach.h"
#include "models/list_view_store.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/content_list/content_list_sorts.h"
#include "orvia_one/shared/content_list/content_page_rules.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

bool ContentAllSorting::isFavoriteSortable() const
{
    return takesFavoriteSortSuffix(m_list.source().viewAllKey());
}

bool ContentAllSorting::isMusicAlbumSortable() const
{
    // A null pointer means the source is of another kind, so the flag is read only from a fixed
    // list.
    const auto *fixed = m_list.source().as<ContentAllStatic>();
    return fixed && fixed->musicAlbumSort;
}

bool ContentAllSorting::isQobuzReleaseSortable() const
{
    return m_list.source().as<ContentAllViewAll>()
        && isQobuzReleasesViewAllPath(m_list.source().viewAllKey());
}

bool ContentAllSorting::isTidalMyCollectionSortable() const
{
    return m_list.source().as<ContentAllViewAll>()
        && TidalMyCollectionSort::isMyCollectionPath(m_list.source().viewAllKey());
}

QList<ContentItem> ContentAllSorting::staticItems() const
{
    // Sorts from the source's own items on each call and leaves them as they are, so a caller gets
    // the source order back when the list does not sort by album.
    const auto *fixed = m_list.source().as<ContentAllStatic>();
    if (!fixed)
        return {};
    if (!fixed->musicAlbumSort)
        return fixed->items;
    return sortMusicAlbumsByMode(
        fixed->items, musicAlbumSortModeAt(m_list.state().musicAlbumSortIndex));
}

void ContentAllSorting::changeFavoriteSort(const QString &suffix)
{
    // Choosing the suffix already held ends here, before anything is saved or the list is
    // reloaded.
    if (!isFavoriteSortable() || suffix == m_list.state().favoriteSortSuffix)
        return;
    // A suffix without a saved index is not stored, but the event further down is still sent, so
    // the list is re-sorted for this visit.
    const std::optional<int> index = favoriteSortSavedIndex(suffix);
    // A home my-playlist list has an order of its own that later lists do not start from.
    if (index && m_list.m_inputs.listView && !isHomeMyPlaylistPath(m_list.source().viewAllKey()))
        detach(m_list.m_inputs.listView->setFavoriteSortIndex(*index), u"contentList.saveSort"_s);
    m_list.add(ContentAllFavoriteSortChanged{.suffix = suffix});
}

void ContentAllSorting::changeMusicAlbumSort(int index)
{
    // The index is compared with the state, which the event handler updates later; the save and
    // the event are both skipped when nothing would change.
    if (!isMusicAlbumSortable() || index == m_list.state().musicAlbumSortIndex)
        return;
    // The save is started and not awaited. Without a list view store the choice still applies,
    // held in the state alone.
    if (m_list.m_inputs.listView)
        detach(m_list.m_inputs.listView->setMusicAlbumSortIndex(index), u"contentList.saveSort"_s);
    m_list.add(ContentAllMusicAlbumSortChanged{.index = index});
}

void ContentAllSorting::cycleQobuzReleaseSort()
{
    // Steps between the two orders: index 0 gives (0 + 1) % 2 = 1, and index 1 gives (1 + 1) % 2 =
    // 0.
    if (isQobuzReleaseSortable())
        changeQobuzReleaseSort((m_list.state().qobuzReleaseSortIndex + 1) % 2);
}

void ContentAllSorting::changeQobuzReleaseSort(int index)
{
    if (!isQobuzReleaseSortable() || index == m_list.state().qobuzReleaseSortIndex)
        return;
    if (m_list.m_inputs.listView)
        detach(
            m_list.m_inputs.listView->setQobuzReleaseSortIndex(index), u"contentList.saveSort"_s);
    m_list.add(ContentAllQobuzReleaseSortChanged{.index = index});
}

void ContentAllSorting::changeTidalMyCollectionSort(TidalMyCollectionFilter filter)
{
    if (!isTidalMyCollectionSortable())
        return;
    const TidalMyCollectionSortSlot slot
        = TidalMyCollectionSort::slotForPath(m_list.source().viewAllKey());
    // The order now in force, taken from the first of three places that has one: the state once a
    // choice was made here, the order saved for this path's slot, or the initial order of the
    // Defaults slot when there is no store.
    const TidalMyCollectionFilter current
        = m_list.state().tidalMyCollectionFilter.value_or(m_list.m_inputs.listView
                ? m_list.m_inputs.listView->tidalMyCollectionFilter(slot)
                : TidalMyCollectionFilter::initial(TidalMyCollectionSortSlot::Defaults));
    // The normalized form is the one compared, saved and sent, so the state and the store hold the
    // same choice. Two filters count as equal when both value and direction match.
    const TidalMyCollectionFilter chosen = TidalMyCollectionSort::normalize(filter);
    if (chosen.value == current.value && chosen.orderDirection == current.orderDirection)
        return;
    // Saved first: the Tidal source reads the saved order when it loads the page.
    if (m_list.m_inputs.listView)
        detach(m_list.m_inputs.listView->setTidalMyCollectionFilter(chosen),
            u"contentList.saveSort"_s);
    m_list.add(ContentAllTidalMySortChanged{.filter = chosen});
}

QCoro::Task<> ContentAllSorting::onFavoriteSortChanged(
    ContentAllFavoriteSortChanged event, Emitter emitter)
{
    // The generation must go up before the reload starts, because the reload takes the raised
    // number as its own and measures staleness against it. Raised afterwards, it would make the
    // new page look outdated.
    m_list.bumpGeneration();
    m_list.m_letters.clearLetterData();
    // The patch names no items, so the old ones stay visible, marked as refreshing, until the new
    // page replaces them.
    emitter(m_list.state().copyWith({.refreshing = true, .favoriteSortSuffix = event.suffix}));
    co_await reloadFirstPageForSort(emitter, true);
}

void ContentAllSorting::onMusicAlbumSortChanged(
    ContentAllMusicAlbumSortChanged event, Emitter emitter)
{
    // The source is looked at again because the event can also reach this handler without passing
    // through changeMusicAlbumSort. For another kind of list nothing is touched.
    const auto *fixed = m_list.source().as<ContentAllStatic>();
    if (!fixed)
        return;
    m_list.bumpGeneration();
    m_list.m_letters.clearLetterData();
    // The order is built from the source's items, not from those in the state, so one sort never
    // builds on the result of the last. Nothing is fetched, so no refreshing flag is needed.
    emitter(m_list.state().copyWith(
        {.items = sortMusicAlbumsByMode(fixed->items, musicAlbumSortModeAt(event.index)),
            .musicAlbumSortIndex = event.index}));
}

QCoro::Task<> ContentAllSorting::onQobuzReleaseSortChanged(
    ContentAllQobuzReleaseSortChanged event, Emitter emitter)
{
    m_list.bumpGeneration();
    m_list.m_letters.clearLetterData();
    emitter(m_list.state().copyWith({.refreshing = true, .qobuzReleaseSortIndex = event.index}));
    // Passing false means no artist picture fill is queued after this page, unlike for the
    // favorite and Tidal orders.
    co_await reloadFirstPageForSort(emitter, false);
}

QCoro::Task<> ContentAllSorting::onTidalMySortChanged(
    ContentAllTidalMySortChanged event, Emitter emitter)
{
    m_list.bumpGeneration();
    m_list.m_letters.clearLetterData();
    emitter(m_list.state().copyWith({.refreshing = true, .tidalMyCollectionFilter = event.filter}));
    co_await reloadFirstPageForSort(emitter, true);
}

QCoro::Task<> ContentAllSorting::reloadFirstPageForSort(Emitter emitter, bool fill)
{
    // The sort change raised the generation: a load more or refresh of the old order that is
    // still on its way is dropped, so this page is the one shown (and it ends their flags).
    const int generation = m_list.listFetchGeneration();
    // The same limit goes into the fetch and into the check for a further page, so a page is
    // judged against the size that was asked for.
    const int limit = m_list.fetcher().pageLimitAt(0);
    try {
        const ContentAllPage page = co_await m_list.fetchPage(0, limit);
        // Checked right after the wait, since the list may have been closed or sorted again
        // meanwhile. Nothing is emitted then, not even cleared flags, because they now belong to
        // the newer load.
        if (emitter.isDone() || m_list.isStale(emitter, generation))
            co_return;
        // Takes the page as it came, before repeats are removed, so the record of what was
        // requested does not depend on the de-duplication.
        m_list.m_letters.markPageRequested(0, page.items);
        QList<ContentItem> items = contentDeduplicated(page.items);
        // Counted after de-duplication: a page of 50 entries with 2 repeats gives 48. The total
        // and the check for a further page both use this count.
        const int held = int(items.size());
        const std::optional<int> total = contentPageReplaceTotal(page.total, held);
        const bool more = contentHasMorePage(page, false, 0, limit, held, held, total);
        // Copied from the state as it is after the wait, so a search text or selection changed
        // during the fetch is kept. The window starts again at 0, which also means there is no
        // previous page to load. The total stays out of the patch, because an empty value there
        // would mean "keep the old one".
        ContentAllState next = m_list.state().copyWith({.status = ContentAllStatus::loaded,
            .items = items,
            .loadingMore = false,
            .refreshing = false,
            .hasReachedMax = !more,
            .offset = contentNextOffset(page, 0, m_list.fetcher().pageLimit()),
            .startOffset = 0,
            .loadingPrevious = false});
        // A count the page does not confirm is unknown, not the count of the old order.
        next.total = total;
        emitter(next);
        m_list.queueDeferredTotal(page.deferredTotal);
        // The fill gets the same de-duplicated items that were just shown, and is queued only
        // after they are in the state.
        if (fill)
            m_list.queueFillArtistImages(items);
    } catch (const std::exception &) {
        // The new choice stays shown over the old order; no message.
        if (!emitter.isDone() && !m_list.isStale(emitter, generation))
            emitter(m_list.state().copyWith({.loadingMore = false, .refreshing = false}));
    }
}

} // namespace orvia
