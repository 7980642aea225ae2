// The view-all lists of the Tidal source: which path asks Tidal what, and the user's
// collection lists in their saved sort.

#include "sources/tidal/tidal_content_view_all.h"

#include "core/lenient_json.h"
#include "data/dtos/tidal_dto.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "sources/cloud/orvia_linked_sections.h"
#include "sources/tidal/tidal_content_support.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using tidal_content::countryOf;
using tidal_content::markedItem;

namespace {
namespace ORVIA_UNIT {

// Not requested as a path: viewAllPage answers it with an album search.
const QString VisualAlbumSearch = u"visual-album-search"_s;
// Kept out of the general collection branch in viewAllPage, because it has its own request and its
// own mapping.
const QString PlaylistFolders = u"my-collection/playlists/folders"_s;

// Empty when the answer states no total or the total cannot be narrowed to an int.
std::optional<int> pageTotal(const Json &answer)
{
    const std::optional<qint64> total = TidalContentDioService::totalCount(answer);
    return total ? narrowToInt(*total) : std::nullopt;
}

// An empty type becomes no type, so a caller can put in its own default, as the similar lists do
// with ARTIST.
std::optional<QString> viewTypeOf(const ContentViewAll &link)
{
    return link.type.isEmpty() ? std::nullopt : std::optional<QString>(link.type);
}

// Matches exactly one segment between the two words: "users/12/playlists" does,
// "users/12/favorites/playlists" does not.
bool isOwnPlaylistsPath(const QString &path)
{
    static const QRegularExpression own(u"^users/[^/]+/playlists$"_s);
    return own.match(path).hasMatch();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The session and its inputs are held by reference and must outlive this object.
TidalContentViewAll::TidalContentViewAll(TidalContentSession &session)
    : m_session(session), m_in(session.in())
{ }

TidalContentViewAll::~TidalContentViewAll() = default;

// Splits an artist's albums path at its first bar: "artists/7/albums|LIVE" gives the path
// "artists/7/albums" and the filter LIVE. Without a bar, or with nothing after it, the filter is
// ALBUMS. Other paths give none.
std::optional<TidalAlbumsPath> TidalContentViewAll::albumsViewAllFilter(const QString &path)
{
    const qsizetype bar = path.indexOf(u'|');
    const QString base = bar < 0 ? path : path.left(bar);
    if (!base.startsWith(u"artists/"_s) || !base.contains(u"/albums"_s))
        return std::nullopt;
    const QString named = bar < 0 ? QString() : path.mid(bar + 1);
    return TidalAlbumsPath{.filter = named.isEmpty() ? u"ALBUMS"_s : named, .path = base};
}

QCoro::Task<QList<ContentItem>> TidalContentViewAll::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // Without a limit 50 entries are asked for; the page's total is dropped here.
    const ContentPage page = co_await viewAllPage(std::move(link), limit.value_or(50), offset);
    alive.check();
    co_return page.items;
}

// Tries the kinds of path in turn and the first match answers, so the order matters: special paths
// come before the plain request at the end, which would send them to Tidal as they stand.
QCoro::Task<ContentPage> TidalContentViewAll::viewAllPage(
    ContentViewAll link, int limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString &path = link.path;
    if (path.startsWith(u"orvia|"_s)) {
        const std::optional<ContentPage> cloud
            = co_await m_session.orviaSections().viewAllPageWithTotal(link, limit, offset);
        alive.check();
        // When the cloud sections give no page, the path goes on through the checks below.
        if (cloud)
            co_return *cloud;
    }
    // `path` refers into `link`, so nothing may read it once the link has been moved from.
    if (path != PlaylistFolders && TidalMyCollectionSort::isMyCollectionPath(path))
        co_return co_await myCollectionViewAllPage(std::move(link), limit, offset);

    // Required only now, so a cloud list answered above does not need a Tidal user in this method.
    const TidalUser user = m_session.requireUser();
    TidalContentDioService &content = m_in.services.content;
    const QString cc = countryOf(user);
    const QString &token = user.authToken;
    const std::optional<QString> viewType = viewTypeOf(link);

    if (path == VisualAlbumSearch) {
        const Json answer
            = co_await content.search(cc, u"visual album"_s, token, u"ALBUMS"_s, limit, offset);
        alive.check();
        // Items and total are both read from the "albums" part of the search answer, which is null
        // when it is missing.
        const Json albums = answer.is_object() ? answer.value("albums", Json()) : Json();
        co_return ContentPage{TidalDto::fromResponse(albums, u"ALBUM"_s), pageTotal(albums)};
    }
    if (path.startsWith(u"tidalv2|"_s)) {
        // The form is "tidalv2|path|id". QStringList::value gives an empty string for a missing
        // part, so "tidalv2|x/y" is sent with an empty id.
        const QStringList parts = path.split(u'|');
        const QString v2Path = parts.value(1);
        const QString itemId = parts.value(2);
        const Json answer = co_await content.rawPathV2(v2Path, cc, itemId, limit, offset, token);
        alive.check();
        co_return ContentPage{TidalDto::fromResponse(answer, viewType), pageTotal(answer)};
    }
    if (link.isCategory()) {
        const TidalPage page = co_await content.categoryPage(path, cc, token, limit, offset);
        alive.check();
        QList<ContentItem> items = TidalDto::categoryItems(page.items, path);
        // Counts the entries before mapping, so entries the mapping might drop still count towards
        // the offset.
        const int count = int(page.items.size());
        int total = offset + count;
        // Without a stated total, a full page is taken to mean that more follows: offset 50, limit
        // 50 and 50 entries give 101, while 20 entries give 70. A total that does not fit an int
        // falls back to offset plus count.
        if (page.total)
            total = narrowToInt(*page.total).value_or(total);
        else if (count >= limit)
            total = offset + count + 1;
        co_return ContentPage{std::move(items), total};
    }
    if (path == PlaylistFolders) {
        // Folders use the saved sort of the Defaults slot, not one chosen by path.
        const TidalMyCollectionFilter filter
            = m_session.collectionFilter(TidalMyCollectionSortSlot::Defaults);
        const Json answer = co_await content.myCollectionFolders(
            cc, limit, offset, filter.value, filter.orderDirection, token);
        alive.check();
        co_return ContentPage{TidalDto::myCollectionPlaylists(answer), pageTotal(answer)};
    }
    // Must come before the plain request so that the filter after the bar is cut off the path and
    // sent as its own argument.
    if (const std::optional<TidalAlbumsPath> albums = albumsViewAllFilter(path)) {
        const Json answer
            = co_await content.rawPath(albums->path, cc, limit, offset, token, albums->filter);
        alive.check();
        co_return ContentPage{TidalDto::fromResponse(answer, u"ALBUM"_s), pageTotal(answer)};
    }
    if (path.contains(u"/similar"_s)) {
        const Json answer = co_await content.rawPath(path, cc, limit, offset, token, u"similar"_s);
        alive.check();
        // A link without a type is read as a list of artists.
        co_return ContentPage{
            TidalDto::fromResponse(answer, viewType.value_or(u"ARTIST"_s)), pageTotal(answer)};
    }
    const Json answer = co_await content.rawPath(path, cc, limit, offset, token);
    alive.check();
    co_return ContentPage{TidalDto::fromResponse(answer, viewType), pageTotal(answer)};
}

// Loads one page of a collection list in the sort saved for the slot its path belongs to. The
// order is part of the request, so it holds across pages and not just within one.
QCoro::Task<ContentPage> TidalContentViewAll::myCollectionViewAllPage(
    ContentViewAll link, int limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const TidalUser user = m_session.requireUser();
    const QString &path = link.path;
    const TidalMyCollectionFilter filter
        = m_session.collectionFilter(TidalMyCollectionSort::slotForPath(path));
    const TidalPage page = co_await m_in.services.content.listPathPage(
        path, countryOf(user), limit, offset, filter.value, filter.orderDirection, user.authToken);
    alive.check();
    // Unlike the category branch, an unknown total stays empty and is not estimated.
    const std::optional<int> total = page.total ? narrowToInt(*page.total) : std::nullopt;
    if (path.contains(u"/favorites/"_s)) {
        // The kind is passed in lower case, so a type of ALBUM becomes "album", and a link without
        // a type is read as tracks.
        const QString kind = link.type.isEmpty() ? u"track"_s : link.type.toLower();
        co_return ContentPage{TidalDto::favorites(page.items, kind), total};
    }
    QList<ContentItem> items = TidalDto::items(page.items, viewTypeOf(link));
    if (isOwnPlaylistsPath(path)) {
        // Marks the user's own playlists so that later steps can tell them apart. markedItem
        // returns a changed copy, so the result has to be assigned back.
        for (ContentItem &item : items)
            item = markedItem(item, "_tidalMyPlaylist");
    }
    co_return ContentPage{std::move(items), total};
}

} // namespace orvia
