/*
 * Turns a view-all link, a limit and an offset into one page of a home list. viewAllPage parses
 * the path and picks the reader; viewAll and viewAllWithTotal build on it, while cloudListPage
 * picks some readers itself by path prefix. The favourites and playlist readers share one shape:
 * take a lifetime guard, return early when a precondition is missing, await the service, check the
 * guard, then map the reply and fix its pictures. When a request fails, failureFailsTheList
 * decides between rethrowing and an empty page; a failed folder read throws at whatever offset.
 */
#include "sources/cloud/orvia_home_view_all.h"

#include "core/app_error.h"
#include "core/logging.h"
#include "data/dtos/orvia_dto.h"
#include "services/cloud/orvia_favorite_dio_service.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "sources/cloud/orvia_linked_sections.h"
#include "sources/library_folder/library_folders.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Key handed to m_ctx.screenFilter when a home playlist path asks for that screen's own filter
// instead of the current media types.
const QString myPlaylistScreen = u"homeMyPlaylist"_s;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The context is held by reference, so it must outlive this object. The folder reader gets the
// context's token getter and its folder and favourite services.
OrviaHomeViewAll::OrviaHomeViewAll(OrviaHomeContext &context)
    : m_ctx(context)
    , m_folders(std::make_unique<LibraryFolders>(context.in().memberToken,
          LibraryFolders::Services{
              .folders = context.services().folders, .favorites = context.services().favorite}))
{ }

// Defined here because the header only forward-declares LibraryFolders, and unique_ptr needs the
// complete type to delete it.
OrviaHomeViewAll::~OrviaHomeViewAll() = default;

QCoro::Task<QList<ContentItem>> OrviaHomeViewAll::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    // Only a missing limit becomes 30; an explicit 0 is passed on, and the readers that require a
    // limit of at least 1 then answer empty. The total is dropped here, so callers that page
    // through a list need viewAllPage or viewAllWithTotal.
    const ContentPage page = co_await viewAllPage(std::move(link), limit.value_or(30), offset);
    co_return page.items;
}

QCoro::Task<ContentPage> OrviaHomeViewAll::viewAllPage(ContentViewAll link, int limit, int offset)
{
    // Parsed before the link is moved into a reader. The readers that take the link parse it again
    // and check the list kind themselves, because they are public and can be called directly.
    const OrviaHomePath path = OrviaHomePaths::parse(link.path);
    switch (path.list) {
    case OrviaHomeList::favorites:
        co_return co_await favoriteContentsWithTotal(std::move(link), limit, offset);
    case OrviaHomeList::homeMyPlaylist:
        co_return co_await homeMyPlaylistContentsWithTotal(std::move(link), limit, offset);
    case OrviaHomeList::libraryMyPlaylist:
        co_return co_await myPlaylistContentsWithTotal(std::move(link), limit, offset);
    case OrviaHomeList::libraryFolder:
        co_return co_await libraryFolderContentsWithTotal(std::move(link), limit, offset);
    case OrviaHomeList::memberPlaylist:
        co_return co_await memberPlaylistPage(path, limit, offset);
    case OrviaHomeList::tagPlaylist:
        co_return co_await tagPlaylistPage(path.tag, limit, offset);
    case OrviaHomeList::popularPlaylist:
        co_return co_await popularPlaylistPage(limit, offset);
    // Leaves the switch rather than returning, so the linked read below can have its own failure
    // handling.
    case OrviaHomeList::linked:
        break;
    }
    std::optional<ContentPage> linked;
    try {
        linked = co_await m_ctx.allMedia().viewAllPageWithTotal(std::move(link), limit, offset);
    } catch (const std::exception &error) {
        // A bare throw passes on the same exception with its type. Otherwise the failure is logged
        // and the caller gets an empty page, which looks the same as a list without rows.
        if (failureFailsTheList(offset))
            throw;
        Logging::caught(u"[orvia home] linked view-all failed"_s, error);
    }
    co_return linked.value_or(ContentPage{});
}

QCoro::Task<OrviaHomePage> OrviaHomeViewAll::viewAllWithTotal(
    ContentViewAll link, int limit, int offset)
{
    // Tested before viewAllPage because the recent reader reports its own last-page flag, which a
    // ContentPage built there would lose.
    if (OrviaHomePaths::isRecentPath(link.path)) {
        try {
            const OrviaRecentPage recent
                = co_await m_ctx.allMedia().viewAllRecentWithTotal(std::move(link), limit, offset);
            co_return OrviaHomePage{
                .items = recent.items, .total = recent.total, .isLast = recent.isLast};
        } catch (const std::exception &error) {
            if (failureFailsTheList(offset))
                throw;
            Logging::caught(u"[orvia home] recent view-all failed"_s, error);
        }
        co_return {};
    }
    const ContentPage page = co_await viewAllPage(std::move(link), limit, offset);
    // Outside the recent lists the last page is worked out from the total, which may be absent,
    // the number of rows received, the limit and the offset. It is computed before the result is
    // assembled, from the page as it was read.
    const bool last = OrviaHomePaths::isLastPage(page.total, int(page.items.size()), limit, offset);
    co_return OrviaHomePage{.items = page.items, .total = page.total, .isLast = last};
}

QCoro::Task<ContentPage> OrviaHomeViewAll::favoriteContentsWithTotal(
    ContentViewAll link, int limit, int offset)
{
    // Taken before the first suspension, so every later check can tell whether this object went
    // away while a request was out. After a co_await no member may be used until alive.check() has
    // passed.
    const Lifetime::Guard alive = m_lifetime.guard();
    const OrviaHomePath path = OrviaHomePaths::parse(link.path);
    const std::optional<QString> member = m_ctx.token();
    if (path.list != OrviaHomeList::favorites || !member || limit < 1)
        co_return {};
    const QString sourceFilter = link.type;
    // A link type narrows the request to that source and also tags the rows with it. Without one
    // the request uses the current media types and the rows are tagged ORVIA, so the filter sent
    // and the tag shown can differ.
    const QString mediaTypes
        = sourceFilter.isEmpty() ? m_ctx.currentMediaTypesFilter() : sourceFilter;
    const QString sourceTag = sourceFilter.isEmpty() ? u"ORVIA"_s : sourceFilter;
    const QString sort = OrviaHomePaths::favoritesSort(path.type, path.sort);
    const int page = OrviaHomePaths::pageNumber(limit, offset);
    try {
        Json reply;
        // Playlists have their own service call. Other types are put into the request path, so a
        // type of "track" asks for "track/favorite".
        if (path.type == u"playlist") {
            reply = co_await m_ctx.services().favorite.favoritePlaylists(
                mediaTypes, page, limit, sort, *member);
        } else {
            reply = co_await m_ctx.services().favorite.favorites(mediaTypes,
                path.type + u"/favorite"_s, sort, *member, sourceFilter.isEmpty(), page, limit);
        }
        // The next step reads m_ctx, so the guard is checked first. It is checked again after the
        // picture look-up, which suspends as well.
        alive.check();
        QList<ContentItem> items = OrviaDto::favorites(reply, path.type, sourceTag);
        items = co_await m_ctx.allMedia().resolveTrackImages(std::move(items));
        alive.check();
        co_return orviaHomePageOf(std::move(items), OrviaDto::totalCountOf(reply));
    } catch (const std::exception &error) {
        if (failureFailsTheList(offset))
            throw;
        Logging::caught(u"[orvia home] favourites failed"_s, error);
    }
    // Reached only when the handler absorbed a failure. If the owner went in the meantime the call
    // still ends with OwnerGone instead of answering an empty page.
    alive.check();
    co_return {};
}

QCoro::Task<ContentPage> OrviaHomeViewAll::homeMyPlaylistContentsWithTotal(
    ContentViewAll link, int limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const OrviaHomePath path = OrviaHomePaths::parse(link.path);
    if (path.list != OrviaHomeList::homeMyPlaylist)
        co_return {};
    // The path decides which filter applies. Both are read before the request, so a filter changed
    // while it is out does not affect how this reply is mapped.
    const QString filter = path.myPlaylistFilter ? m_ctx.screenFilter(myPlaylistScreen)
                                                 : m_ctx.currentMediaTypesFilter();
    const std::optional<QString> member = m_ctx.token();
    if (!member || limit < 1)
        co_return {};
    const QString sort = OrviaHomePaths::homeMyPlaylistSort(path.sort);
    const int page = OrviaHomePaths::pageNumber(limit, offset);
    try {
        const Json reply = co_await m_ctx.services().playlist.playlists(
            filter, u"playlist"_s, limit, *member, false, page, sort);
        alive.check();
        // With an empty filter the reply is mapped with the ORVIA tag and forceSource; with a
        // filter, the filter text itself is the source tag.
        QList<ContentItem> items = filter.isEmpty()
            ? OrviaDto::playlists(reply, u"ORVIA"_s, {.forceSource = true})
            : OrviaDto::playlists(reply, filter);
        // Calling an empty std::function throws, so the hook is tested first. It runs before the
        // pictures are resolved and may replace the whole list.
        if (m_ctx.in().trackCountHints)
            items = m_ctx.in().trackCountHints(std::move(items));
        co_return orviaHomePageOf(
            m_ctx.allMedia().withResolvedImages(std::move(items)), OrviaDto::totalCountOf(reply));
    } catch (const std::exception &error) {
        if (failureFailsTheList(offset))
            throw;
        Logging::caught(u"[orvia home] home my playlists failed"_s, error);
    }
    alive.check();
    co_return {};
}

QCoro::Task<ContentPage> OrviaHomeViewAll::myPlaylistContentsWithTotal(
    ContentViewAll link, int limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const OrviaHomePath path = OrviaHomePaths::parse(link.path);
    if (path.list != OrviaHomeList::libraryMyPlaylist)
        co_return {};
    const QString sourceFilter = link.type;
    const std::optional<QString> member = m_ctx.token();
    // The getter itself may be unset, which counts as having no member id. This list needs both
    // the token and a non-empty id, since the id is part of the request.
    const std::optional<QString> memberId
        = m_ctx.in().memberId ? m_ctx.in().memberId() : std::nullopt;
    if (!member || !memberId || memberId->isEmpty() || limit < 1)
        co_return {};
    const QString mediaTypes
        = sourceFilter.isEmpty() ? m_ctx.currentMediaTypesFilter() : sourceFilter;
    // The sort depends on whether the link names a source, not only on the sort in the path, so
    // the same path can be ordered differently with and without link.type.
    const QString sort = OrviaHomePaths::libraryMyPlaylistSort(path.sort, !sourceFilter.isEmpty());
    const int page = OrviaHomePaths::pageNumber(limit, offset);
    try {
        const Json reply = co_await m_ctx.services().favorite.myPlaylists(
            mediaTypes, *memberId, sort, *member, false, page, limit);
        alive.check();
        // The tag follows link.type rather than mediaTypes: when the current filter supplied the
        // media types, rows are still tagged ORVIA.
        QList<ContentItem> items = sourceFilter.isEmpty()
            ? OrviaDto::playlists(reply, u"ORVIA"_s, {.forceSource = true})
            : OrviaDto::playlists(reply, sourceFilter);
        co_return orviaHomePageOf(
            m_ctx.allMedia().withResolvedImages(std::move(items)), OrviaDto::totalCountOf(reply));
    } catch (const std::exception &error) {
        if (failureFailsTheList(offset))
            throw;
        Logging::caught(u"[orvia home] library my playlists failed"_s, error);
    }
    alive.check();
    co_return {};
}

QCoro::Task<ContentPage> OrviaHomeViewAll::libraryFolderContentsWithTotal(
    ContentViewAll link, int limit, int offset)
{
    const OrviaHomePath path = OrviaHomePaths::parse(link.path);
    // path.id is dereferenced below, so a folder path without an id has to stop here. The token is
    // only tested for presence; the folder reader has its own getter from the constructor.
    if (path.list != OrviaHomeList::libraryFolder || !path.id || !m_ctx.token() || limit < 1)
        co_return {};
    const std::optional<QString> sort
        = OrviaHomePaths::libraryFolderSort(path.folderKind, path.sort);
    const int page = OrviaHomePaths::pageNumber(limit, offset);
    auto read
        = m_folders->fetchFolderContentsWithTotal(*path.id, path.folderKind, page, limit, sort);
    LibraryFolderContentPage folder = co_await std::move(read);
    // A failed read must not show as an empty folder.
    if (folder.failed)
        throw AppError(u"load_failed"_s);
    // Widens the folder's total to the type orviaHomePageOf takes and keeps a missing total
    // missing instead of turning it into 0.
    const std::optional<qint64> total
        = folder.total ? std::optional<qint64>(*folder.total) : std::nullopt;
    co_return orviaHomePageOf(std::move(folder.items), total);
}

QCoro::Task<ContentPage> OrviaHomeViewAll::memberPlaylistPage(
    OrviaHomePath path, int limit, int offset)
{
    if (!path.id || limit < 1)
        co_return {};
    const OrviaMemberPlaylistsOptions options{
        .page = OrviaHomePaths::pageNumber(limit, offset), .size = limit};
    ContentPage page = co_await fetchMemberPlaylists(*path.id, true, options);
    // fetchMemberPlaylists always gives a total, and uses 0 for a missing token or an absorbed
    // failure. Here a total below 1 becomes no total, so that 0 is not passed on as a real count;
    // a total of 12 stays 12.
    if (page.total && *page.total < 1)
        page.total.reset();
    co_return page;
}

QCoro::Task<ContentPage> OrviaHomeViewAll::fetchMemberPlaylists(
    qint64 memberId, bool ownerSubtitle, OrviaMemberPlaylistsOptions options)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<QString> member = m_ctx.token();
    // Answers a total of 0 rather than an empty page, because callers of this method rely on a
    // total being present.
    if (!member)
        co_return ContentPage{.total = 0};
    // Without applyServiceFilter the media types are sent empty, so the member's current filter
    // does not narrow the other member's playlists.
    const QString mediaTypes
        = options.applyServiceFilter ? m_ctx.currentMediaTypesFilter() : QString();
    try {
        const Json reply
            = co_await m_ctx.services().favorite.myPlaylists(mediaTypes, QString::number(memberId),
                u"PLAYLIST_RECENT"_s, *member, true, options.page, options.size);
        alive.check();
        QList<ContentItem> items = m_ctx.allMedia().withResolvedImages(OrviaDto::playlists(
            reply, u"ORVIA"_s, {.forceSource = true, .ownerSubtitle = ownerSubtitle}));
        const std::optional<qint64> total = OrviaDto::totalCountOf(reply);
        // Counted before the items are moved into the page. If the cloud sends no total, 7
        // received rows give a total of 7, which describes this page and not necessarily the whole
        // list.
        const int count = total ? int(*total) : int(items.size());
        co_return ContentPage{.items = std::move(items), .total = count};
    } catch (const std::exception &error) {
        if (failureFailsTheList(options.page))
            throw;
        Logging::caught(u"[orvia home] member playlists failed"_s, error);
    }
    alive.check();
    co_return ContentPage{.total = 0};
}

QCoro::Task<ContentPage> OrviaHomeViewAll::tagPlaylistPage(QString tag, int limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<QString> member = m_ctx.token();
    // An empty tag stops here, so no tag request is sent without a tag to look for.
    if (!member || tag.isEmpty() || limit < 1)
        co_return {};
    const int page = OrviaHomePaths::pageNumber(limit, offset);
    try {
        // The media types are sent empty: a tag list is not narrowed by the member's current
        // filter, unlike the popular list below.
        const Json reply = co_await m_ctx.services().playlist.playlists(
            QString(), u"playlist/tag"_s, limit, *member, false, page, u"PLAYLIST_RECENT"_s, tag);
        alive.check();
        QList<ContentItem> items = m_ctx.allMedia().withResolvedImages(
            OrviaDto::playlists(reply, u"ORVIA"_s, {.forceSource = true}));
        co_return orviaHomePageOf(std::move(items), OrviaDto::totalCountOf(reply));
    } catch (const std::exception &error) {
        if (failureFailsTheList(offset))
            throw;
        Logging::caught(u"[orvia home] tag playlists failed"_s, error);
    }
    alive.check();
    co_return {};
}

QCoro::Task<ContentPage> OrviaHomeViewAll::popularPlaylistPage(int limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<QString> member = m_ctx.token();
    if (!member || limit < 1)
        co_return {};
    const int page = OrviaHomePaths::pageNumber(limit, offset);
    // The filter only narrows the request. Rows are tagged ORVIA whatever it holds, and they carry
    // their owner as subtitle.
    const QString filter = m_ctx.currentMediaTypesFilter();
    try {
        const Json reply = co_await m_ctx.services().playlist.playlists(
            filter, u"playlist/all"_s, limit, *member, true, page, u"PLAYLIST_THUMBUP"_s);
        alive.check();
        QList<ContentItem> items = m_ctx.allMedia().withResolvedImages(
            OrviaDto::playlists(reply, u"ORVIA"_s, {.forceSource = true, .ownerSubtitle = true}));
        co_return orviaHomePageOf(std::move(items), OrviaDto::totalCountOf(reply));
    } catch (const std::exception &error) {
        if (failureFailsTheList(offset))
            throw;
        Logging::caught(u"[orvia home] popular playlists failed"_s, error);
    }
    alive.check();
    co_return {};
}

QCoro::Task<CloudListPage> OrviaHomeViewAll::cloudListPage(
    ContentViewAll link, int limit, int offset)
{
    // Copied because the link is moved into a reader below while the prefix tests still need the
    // path.
    const QString key = link.path;
    if (key.startsWith(u"orvia|recent|"_s)) {
        QCoro::Task<OrviaHomePage> reading = viewAllWithTotal(std::move(link), limit, offset);
        OrviaHomePage page = co_await std::move(reading);
        co_return CloudListPage{
            .items = std::move(page.items), .total = page.total, .isLast = page.isLast};
    }
    // Only the chosen branch is evaluated, so the link is moved once. A prefix match does not
    // settle the kind: the four named readers parse the path again and answer an empty page if it
    // turns out to be another list. Other paths go to viewAllPage.
    QCoro::Task<ContentPage> reading = key.startsWith(u"library_folder:"_s)
        ? libraryFolderContentsWithTotal(std::move(link), limit, offset)
        : key.startsWith(u"favorite_"_s) ? favoriteContentsWithTotal(std::move(link), limit, offset)
        : key.startsWith(u"home_my_playlist"_s)
        ? homeMyPlaylistContentsWithTotal(std::move(link), limit, offset)
        : key.startsWith(u"library_my_playlist"_s)
        ? myPlaylistContentsWithTotal(std::move(link), limit, offset)
        : viewAllPage(std::move(link), limit, offset);
    ContentPage page = co_await std::move(reading);
    // isLast is left at its default here, as ContentPage has no such flag to copy; only the recent
    // branch above sets it.
    co_return CloudListPage{.items = std::move(page.items), .total = page.total};
}

} // namespace orvia
