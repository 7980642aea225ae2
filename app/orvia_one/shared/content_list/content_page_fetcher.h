#pragma once

#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/content_list/content_all_state.h"
#include "sources/content_repository.h"
#include "sources/library_folder/library_folder_memory_cache.h"

#include <QCoroTask>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class CloudMemberLists;

// The first pages of lists in flight, shared by every content list the root hands it to:
// identical first-page loads that overlap (two screens opening the same list, a refresh while
// the first load runs) share one request, under keys scoped to the connected streamer. A list
// without one shares only its own loads.
class ContentFirstPages : public LibraryFolderMemoryCache
{
public:
    using LibraryFolderMemoryCache::LibraryFolderMemoryCache;
};

// The sorts of a list that enter what is requested and its first-page key.
struct ContentListSorts
{
    QString favoriteSortSuffix = QStringLiteral("_RECENT");
    int musicAlbumSortIndex = 1;
    int qobuzReleaseSortIndex = 0;
    std::optional<TidalMyCollectionFilter> tidalMyCollectionFilter = {};
};

// How a content list sizes its pages and fetches one: the page-size table, the search and
// detail pages, view-all keys routed to the cloud home (also for cloud lists opened from a
// streaming service) or to the list's own source, the sort suffixes put on the key, the shared
// first page and the kind forcing of what comes back.
//
// Holds the source and pointers to the repositories, which outlive every fetch (the root keeps
// them); a fetch already running keeps what it needs, so the fetcher may go first.
class ContentPageFetcher
{
public:
    struct Inputs
    {
        ContentRepository &repository;
        ContentAllSource source;
        // The app-wide cloud home, for cloud lists of another source; may be null.
        CloudMemberLists *homeFallback = nullptr;
        std::shared_ptr<ContentFirstPages> firstPages = {};
    };

    explicit ContentPageFetcher(Inputs inputs);

    // The default page size of `source` read through `repository`.
    [[nodiscard]] static int defaultPageLimit(
        const ContentRepository &repository, const ContentAllSource &source);
    [[nodiscard]] int pageLimit() const { return m_pageLimit; }
    // The page size at `offset`: the first page of the streamer's track lists is larger.
    [[nodiscard]] int pageLimitAt(int offset) const;

    // One page of the source from `offset`. Sources that never page answer an empty page.
    [[nodiscard]] QCoro::Task<ContentAllPage> fetchPage(
        int offset, int limit, ContentListSorts sorts) const;

    // The view-all that is requested with these sorts.
    [[nodiscard]] static ContentViewAll effectiveViewAll(
        const ContentViewAll &viewAll, const ContentListSorts &sorts);
    // Items of a view-all forced to the kind its key and type name; others unchanged.
    [[nodiscard]] QList<ContentItem> applyViewAllType(const QList<ContentItem> &items) const;
    // The key under which first pages are shared; none for lists other than view-alls.
    [[nodiscard]] std::optional<QString> listCacheKey(const ContentListSorts &sorts) const;

    // Whether the list comes from the streamer's music library (its letter seek and sparse rows).
    [[nodiscard]] bool isStreamerLibrary() const;
    [[nodiscard]] ContentRepository &repository() const { return *m_repository; }
    [[nodiscard]] ContentFirstPages &firstPages() const { return *m_firstPages; }
    [[nodiscard]] const ContentAllSource &source() const { return m_source; }

private:
    struct Route
    {
        ContentRepository *repository = nullptr;
        CloudMemberLists *home = nullptr;
    };

    [[nodiscard]] CloudMemberLists *homeFor(const QString &effectiveKey) const;
    static QCoro::Task<ContentAllPage> loadViewAllPage(
        Route route, ContentViewAll viewAll, int offset, int limit);
    static QCoro::Task<ContentAllPage> fromHome(
        CloudMemberLists *home, ContentViewAll viewAll, int offset, int limit);
    static QCoro::Task<ContentAllPage> fromOwnSource(
        ContentRepository *repository, ContentViewAll viewAll, int offset, int limit);
    static QCoro::Task<ContentAllPage> searchPage(
        ContentRepository *repository, ContentAllSearch search, int offset, int limit);
    static QCoro::Task<ContentAllPage> detailPage(
        ContentRepository *repository, ContentItem item, int offset, int limit);
    static QCoro::Task<ContentAllPage> emptyPage();

    ContentRepository *m_repository;
    ContentAllSource m_source;
    CloudMemberLists *m_homeFallback;
    std::shared_ptr<ContentFirstPages> m_firstPages;
    int m_pageLimit;
};

} // namespace orvia
