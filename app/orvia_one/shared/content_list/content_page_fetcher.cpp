/*
 * Turns a list's source, an offset and the chosen sorts into one page request. fetchPage picks the
 * search, detail or view-all path; a view-all first gets its sort suffix, then a route to the
 * cloud home or to the list's own repository, and its first page goes through the shared in-flight
 * loads. The loaders are static coroutines that take their arguments by value, so a running load
 * never reads the fetcher.
 */
#include "orvia_one/shared/content_list/content_page_fetcher.h"

#include "orvia_one/shared/content_list/content_list_sorts.h"
#include "sources/cloud/orvia_linked_sections.h"
#include "sources/library_folder/library_folder_memory_cache.h"
#include "sources/qobuz/qobuz_release_rows.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool startsWithAny(const QString &key, std::initializer_list<QStringView> prefixes)
{
    for (const QStringView prefix : prefixes) {
        if (key.startsWith(prefix))
            return true;
    }
    return false;
}

// Cloud lists that the cloud home serves whatever source opened them.
bool isCloudKey(const QString &key)
{
    return startsWithAny(key,
        {u"orvia|recent|", u"orvia|on_playlist", u"home_my_playlist", u"library_my_playlist",
            u"library_folder:", u"favorite_", u"member_playlist:", u"home_popular_playlist",
            u"playlist/tag|"});
}

int musicPageLimit(const QString &key)
{
    if (key == u"albums"_s || key.startsWith(u"albums|"_s) || key.startsWith(u"albums:desc"_s)) {
        const QStringList parts = key.split(u'|');
        // The eighth '|' field, when present and not empty, halves the page:
        // "albums|a|b|c|d|e|f|g" has eight parts and gives 500, while "albums|a" gives 1000.
        return parts.size() >= 8 && !parts.at(7).isEmpty() ? 500 : 1000;
    }
    if (key == u"recommend"_s || key.startsWith(u"recommend|"_s))
        return 300;
    // These are bare prefixes, so "tracks|x" matches as well as "tracks". Albums and recommend
    // above need the exact name or a delimiter after it.
    if (startsWithAny(key, {u"tracks", u"genres", u"artists", u"composers"}))
        return 1000;
    return 50;
}

int cloudPageLimit(const QString &key)
{
    if (key.startsWith(u"library_folder:"_s)) {
        // The third ':' field names the type: "library_folder:12:ALBUM" is sized as ALBUM, while
        // "library_folder:12" has two parts and is sized as TRACK.
        const QStringList parts = key.split(u':');
        return LibraryFolderMemoryCache::pageSizeForType(
            parts.size() < 3 ? u"TRACK"_s : parts.at(2));
    }
    if (key.startsWith(u"orvia|recent|"_s))
        return OrviaLinkedSections::recentViewAllPageSize(key);
    if (startsWithAny(key,
            {u"favorite_", u"home_my_playlist", u"library_my_playlist", u"member_playlist:",
                u"home_popular_playlist", u"playlist/tag|", u"orvia|on_playlist"}))
        return 100;
    return 50;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// m_pageLimit is declared last, so the members it is computed from are already set. It must read
// m_source and not inputs.source, which has been moved from by then.
ContentPageFetcher::ContentPageFetcher(Inputs inputs)
    : m_repository(&inputs.repository)
    , m_source(std::move(inputs.source))
    , m_homeFallback(inputs.homeFallback)
    , m_firstPages(
          inputs.firstPages ? std::move(inputs.firstPages) : std::make_shared<ContentFirstPages>())
    , m_pageLimit(defaultPageLimit(*m_repository, m_source))
{ }

int ContentPageFetcher::defaultPageLimit(
    const ContentRepository &repository, const ContentAllSource &source)
{
    // Only a view-all has a key to look up in the page-size tables; search and detail pages take
    // 50.
    if (!source.as<ContentAllViewAll>())
        return 50;
    const QString key = source.viewAllKey();
    if (repository.as<LibraryLetterJumps>())
        return musicPageLimit(key);
    return cloudPageLimit(key);
}

int ContentPageFetcher::pageLimitAt(int offset) const
{
    // Offset 0 asks for 3000 rows and offset 3000 for 1000, so the size has to be looked up for
    // each request instead of being taken once from pageLimit().
    if (offset == 0 && isStreamerLibrary() && m_source.viewAllKey().startsWith(u"tracks"_s))
        return 3000;
    return m_pageLimit;
}

bool ContentPageFetcher::isStreamerLibrary() const
{
    return m_source.as<ContentAllViewAll>() && m_repository->as<LibraryLetterJumps>();
}

QCoro::Task<ContentAllPage> ContentPageFetcher::fetchPage(
    int offset, int limit, ContentListSorts sorts) const
{
    // Sources that read pages by number divide the offset by the limit.
    limit = std::max(limit, 1);
    // A negative offset becomes 0 and then also counts as a first page for the sharing below.
    offset = std::max(offset, 0);
    if (const auto *search = m_source.as<ContentAllSearch>())
        return searchPage(m_repository, *search, offset, limit);
    if (const auto *detail = m_source.as<ContentAllDetail>())
        return detailPage(m_repository, detail->item, offset, limit);
    const auto *viewAll = m_source.as<ContentAllViewAll>();
    if (!viewAll)
        return emptyPage();
    // The sorts go onto the path before routing, so the route and the request see the same key.
    const ContentViewAll effective = effectiveViewAll(viewAll->viewAll, sorts);
    const Route route{m_repository, homeFor(effective.path)};
    const auto key = listCacheKey(sorts);
    // The shared key holds no offset. A later page loaded under it would be answered with the rows
    // of the first page, so later pages are requested directly, as are lists without a key.
    if (offset != 0 || !key)
        return loadViewAllPage(route, effective, offset, limit);
    // The lambda is not a coroutine itself: it copies its captures into the frame of
    // loadViewAllPage, so it may be destroyed before the load ends. It must not capture this,
    // because the fetcher may go first.
    return m_firstPages->shareInflight(*key, [route, effective, offset, limit] {
        return loadViewAllPage(route, effective, offset, limit);
    });
}

ContentViewAll ContentPageFetcher::effectiveViewAll(
    const ContentViewAll &viewAll, const ContentListSorts &sorts)
{
    ContentViewAll effective = viewAll;
    const QString &key = viewAll.path;
    if (isQobuzReleasesViewAllPath(key)) {
        const QobuzReleaseSortOption option = qobuzReleaseSortOptionAt(sorts.qobuzReleaseSortIndex);
        // A sort already on the path is stripped first, so suffixes do not pile up; the result
        // reads path|field|order.
        effective.path = stripQobuzSortSuffix(key) + u'|' + option.sortField + u'|' + option.order;
    } else if (takesFavoriteSortSuffix(key)
        && sorts.favoriteSortSuffix != favoriteSortSuffixAt(0)) {
        // The first sort stays off the key. With any other suffix, say "_X", a path "p" is
        // requested as "p:_X".
        effective.path = key + u':' + sorts.favoriteSortSuffix;
    }
    return effective;
}

QList<ContentItem> ContentPageFetcher::applyViewAllType(const QList<ContentItem> &items) const
{
    const auto *viewAll = m_source.as<ContentAllViewAll>();
    if (!viewAll)
        return items;
    return forceContentItemsKind(
        items, forcedContentItemKind(viewAll->viewAll.path, viewAll->viewAll.type));
}

std::optional<QString> ContentPageFetcher::listCacheKey(const ContentListSorts &sorts) const
{
    QString key = m_source.viewAllKey();
    if (key.isEmpty())
        return std::nullopt;
    // The repository's filter is not part of the path, so it is added here; otherwise loads under
    // two filters would share one answer. With filter "f", "qobuztag/1" becomes "qobuztag/1|f",
    // and without filter support it becomes "qobuztag/1|".
    if (key.startsWith(u"qobuztag/"_s)) {
        if (const auto *filtered = m_repository->as<FilteredViewAll>())
            key += u'|' + filtered->viewAllFilterKey();
        else
            key += u'|';
    }
    const QString filter
        = sorts.tidalMyCollectionFilter ? sorts.tidalMyCollectionFilter->value : QString();
    // This key starts from the source's own key, not from the effective path, so each sort has to
    // be passed in separately to keep differently sorted loads apart.
    return m_firstPages->viewAllKey(key, sorts.musicAlbumSortIndex, sorts.qobuzReleaseSortIndex,
        sorts.favoriteSortSuffix, filter);
}

CloudMemberLists *ContentPageFetcher::homeFor(const QString &effectiveKey) const
{
    // A repository that is a cloud home itself is used whatever the key. The fallback serves cloud
    // keys only and may be null, in which case the list's own source is read.
    if (auto *home = m_repository->as<CloudMemberLists>())
        return home;
    return isCloudKey(effectiveKey) ? m_homeFallback : nullptr;
}

QCoro::Task<ContentAllPage> ContentPageFetcher::loadViewAllPage(
    Route route, ContentViewAll viewAll, int offset, int limit)
{
    // This refers into viewAll, which is moved into the request below, so the key must not be read
    // after that.
    const QString &key = viewAll.path;
    const bool ownHome = route.repository->as<CloudMemberLists>() != nullptr;
    // Having a home is not enough, since homeFor returns a repository's own home for every key;
    // the key is therefore checked again. "orvia|on_playlist" goes to the home only when the
    // list's repository is that home, and is otherwise read from the repository.
    const bool homeServes = route.home
        && (startsWithAny(key,
                {u"orvia|recent|", u"library_folder:", u"favorite_", u"home_my_playlist",
                    u"library_my_playlist", u"member_playlist:", u"home_popular_playlist",
                    u"playlist/tag|"})
            || (key.startsWith(u"orvia|on_playlist"_s) && ownHome));
    if (homeServes) {
        ContentAllPage page = co_await fromHome(route.home, std::move(viewAll), offset, limit);
        co_return page;
    }
    ContentAllPage page
        = co_await fromOwnSource(route.repository, std::move(viewAll), offset, limit);
    co_return page;
}

QCoro::Task<ContentAllPage> ContentPageFetcher::fromHome(
    CloudMemberLists *home, ContentViewAll viewAll, int offset, int limit)
{
    // The repository calls take limit before offset, the reverse of the loaders here. Both are
    // int, so the compiler would not notice a swap.
    QCoro::Task<CloudListPage> reading = home->cloudListPage(std::move(viewAll), limit, offset);
    const CloudListPage page = co_await std::move(reading);
    // With an end flag, even a false one, the page carries that flag; without one, paging rests on
    // the total and the row count.
    if (page.isLast)
        co_return ContentAllPage::fromRecent(page.items, page.total, *page.isLast);
    co_return ContentAllPage::fromTotal(page.items, page.total);
}

QCoro::Task<ContentAllPage> ContentPageFetcher::fromOwnSource(
    ContentRepository *repository, ContentViewAll viewAll, int offset, int limit)
{
    // The richest interface is tried first: only this page brings eof and lastIdx, which
    // contentHasMorePage and contentNextOffset read for the streamer's library. A repository that
    // also offers PagedViewAll would lose them if the checks were swapped.
    if (auto *library = repository->as<LibraryPagedViewAll>()) {
        QCoro::Task<LibraryViewAllPage> reading
            = library->libraryViewAllPage(std::move(viewAll), limit, offset);
        LibraryViewAllPage paged = co_await std::move(reading);
        ContentAllPage page = ContentAllPage::fromTotal(paged.items, paged.total);
        page.eof = paged.eof;
        page.lastIdx = paged.lastIdx;
        page.deferredTotal = std::move(paged.deferredTotal);
        co_return page;
    }
    if (auto *paged = repository->as<PagedViewAll>()) {
        QCoro::Task<ContentPage> reading = paged->viewAllPage(std::move(viewAll), limit, offset);
        const ContentPage page = co_await std::move(reading);
        co_return ContentAllPage::fromTotal(page.items, page.total);
    }
    const QList<ContentItem> items
        = co_await repository->viewAll(std::move(viewAll), limit, offset);
    // A plain view-all reports no total, so whether more follows has to be judged from how full
    // the page is.
    co_return ContentAllPage::fromTotal(items, std::nullopt);
}

// The search is taken by value because fetchPage passes a reference into the fetcher's source; the
// copy in the coroutine frame stays valid if the fetcher goes.
QCoro::Task<ContentAllPage> ContentPageFetcher::searchPage(
    ContentRepository *repository, ContentAllSearch search, int offset, int limit)
{
    const ContentPage page = co_await repository->search(search.query, search.kind, limit, offset);
    co_return ContentAllPage::fromTotal(page.items, page.total);
}

QCoro::Task<ContentAllPage> ContentPageFetcher::detailPage(
    ContentRepository *repository, ContentItem item, int offset, int limit)
{
    const ContentPage page = co_await repository->detailItemsPage(std::move(item), limit, offset);
    co_return ContentAllPage::fromTotal(page.items, page.total);
}

// fetchPage is not a coroutine and has to return a task, so the empty answer needs a coroutine of
// its own.
QCoro::Task<ContentAllPage> ContentPageFetcher::emptyPage()
{
    co_return ContentAllPage{};
}

} // namespace orvia
