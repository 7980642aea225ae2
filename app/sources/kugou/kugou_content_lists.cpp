/*
 * Turns a "kugou|..." link path or an opened item into one page of content items. Links run from
 * viewAll through viewAllPage to viewAllPageOf, which picks a request by the parts of the path;
 * items run from detailItemsPage to kindDetailPage, which picks one by kind. The outer methods
 * refuse limits below 1 and turn exceptions from the inner ones into an empty page, so the inner
 * ones divide by the limit freely and let failures through. Totals are left out when a reply gives
 * no positive count, which keeps "unknown" apart from zero.
 */
#include "sources/kugou/kugou_content_interceptor.h"

#include "core/clock.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/kugou_dto.h"
#include "services/kugou/kugou_content_dio_service.h"
#include "sources/kugou/kugou_utils.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int DefaultLimit = 50;
// Serves as both the size sent to playlistSongs and the divisor that makes begin_idx, so the two
// cannot drift apart.
constexpr int CatalogPlaylistSize = 100;

// The first of the data map's "total", the reply's "totalCount" and the data map's
// "totalCount" that is present; none below 1.
std::optional<int> dataTotal(const Json &reply, const Json *data)
{
    // Presence decides, not value: a "total" of 0 ends the search and gives no total, even with a
    // "totalCount" of 80 beside it.
    const Json *found = data ? presentMember(*data, "total") : nullptr;
    if (!found)
        found = presentMember(reply, "totalCount");
    if (!found && data)
        found = presentMember(*data, "totalCount");
    const qint64 total = KugouUtils::toInt(found);
    if (total < 1)
        return std::nullopt;
    // Capped before the cast, so 3000000000 becomes 2147483647 and does not wrap to a negative
    // number.
    return int(qMin<qint64>(total, std::numeric_limits<int>::max()));
}

qint64 songsTotal(const Json &reply, qint64 fallback)
{
    // Callers pass the number of rows they read as the fallback, so 30 rows without a usable count
    // give a total of 30.
    if (!reply.is_object() || reply.empty())
        return fallback;
    const Json *data = KugouContentInterceptor::dataMap(reply);
    // Without a data map the reply itself is searched for "total".
    const qint64 total = KugouUtils::toInt(presentMember(data ? *data : reply, "total"));
    return total > 0 ? total : fallback;
}

std::optional<int> positive(qint64 total)
{
    // Zero means the count is not known, so the page carries no total instead of claiming to be
    // empty.
    if (total < 1)
        return std::nullopt;
    return int(qMin<qint64>(total, std::numeric_limits<int>::max()));
}

// The page of a request that takes "page" and "size".
int pageOf(int offset, int limit)
{
    // Pages count from 1: offset 100 with limit 50 gives page 3. limit must be at least 1, which
    // viewAllPage and detailItemsPage check before coming here.
    return offset / limit + 1;
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<QList<ContentItem>> KugouContentInterceptor::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    const ContentPage page
        = co_await viewAllPage(std::move(link), limit.value_or(ORVIA_UNIT::DefaultLimit), offset);
    co_return page.items;
}

QCoro::Task<ContentPage> KugouContentInterceptor::viewAllPage(
    ContentViewAll link, int limit, int offset)
{
    // split gives at least one part even for an empty path, so first() has something to read.
    const QStringList parts = link.path.split(u'|');
    if (parts.first() != u"kugou"_s)
        co_return ContentPage{};
    // A page of no rows is the empty page, asked of nobody.
    if (limit < 1)
        co_return ContentPage{.items = {}, .total = 0};
    try {
        // The co_await has to stay inside the try; returning the task unawaited would let its
        // exception pass the catch below.
        co_return co_await viewAllPageOf(parts, link.path, limit, offset);
    } catch (const std::exception &) {
        // An empty list.
    }
    co_return ContentPage{};
}

QCoro::Task<ContentPage> KugouContentInterceptor::viewAllPageOf(
    QStringList parts, QString path, int limit, int offset)
{
    KugouContentDioService &content = m_in.services.content;
    const qsizetype count = parts.size();
    const int page = ORVIA_UNIT::pageOf(offset, limit);
    // Each branch checks count before it indexes parts, so a path that is too short drops through
    // to the search of the home rows at the end.
    if (count >= 3 && parts[1] == u"fav"_s) {
        const QString kind = parts[2];
        if (kind == u"song"_s) {
            const QString id = co_await defaultFavoritePlaylistId();
            if (id.isEmpty())
                co_return ContentPage{};
            // The row offset and the page number both go along, 100 and 3 for the third page of
            // 50.
            const SongsPage songs = co_await favoritePlaylistSongs(id, limit, offset, page);
            co_return ContentPage{.items = KugouDto::items(songs.songs, ContentItemKind::track),
                .total = ORVIA_UNIT::positive(songs.total)};
        }
        const Json reply = co_await favoriteDataRaw(kind, page, limit);
        QList<ContentItem> items;
        if (kind == u"album"_s) {
            items = KugouDto::items(favoriteRows(reply, "albums"), ContentItemKind::album);
        } else if (kind == u"singer"_s) {
            items = KugouDto::items(favoriteRows(reply, "singers"), ContentItemKind::artist);
        } else if (kind == u"self"_s) {
            QList<Json> rows;
            for (const Json &row : favoriteRows(reply, "playlists")) {
                // The default favorites playlist is dropped from the member's own playlists, so a
                // reply of 50 rows that includes it yields 49 items.
                if (!isDefaultFavoriteSelfPlaylist(row))
                    rows.append(row);
            }
            items = selfPlaylistItems(rows);
        } else {
            // Any other kind is sent as it stands in the path, and its rows are read as playlists.
            items = KugouDto::items(favoriteRows(reply, "playlists"), ContentItemKind::playlist);
        }
        co_return ContentPage{
            .items = std::move(items), .total = ORVIA_UNIT::positive(favoriteTotalOf(reply))};
    }
    // Has to stand before the next branch, which takes every other "recent" path and would turn
    // albums into tracks.
    if (count >= 3 && parts[1] == u"recent"_s && parts[2] == u"album"_s) {
        QList<ContentItem> items
            = KugouDto::items(co_await recentAlbumMaps(), ContentItemKind::album);
        // Counted before the move below, which leaves items without its rows. The list is returned
        // whole, so its size is the total.
        const int total = int(items.size());
        co_return ContentPage{.items = std::move(items), .total = total};
    }
    if (count >= 2 && parts[1] == u"recent"_s) {
        QList<ContentItem> items
            = KugouDto::items(co_await recentTrackMaps(), ContentItemKind::track);
        const int total = int(items.size());
        co_return ContentPage{.items = std::move(items), .total = total};
    }
    if (count >= 4 && parts[1] == u"artist"_s) {
        const bool albums = parts[2] == u"albums"_s;
        // The sort is an optional fifth part. "kugou|artist|albums|77" sends singer_id 77 and sort
        // 3, the same path for songs sends sort 1, and a nonzero fifth part replaces either.
        const Json sortText = count >= 5 ? Json(parts[4]) : Json();
        const qint64 chosen = KugouUtils::toInt(&sortText);
        Json extra = Json::object();
        extra["singer_id"] = parts[3];
        extra["page"] = page;
        extra["size"] = limit;
        extra["sort"] = chosen != 0 ? chosen : (albums ? 3 : 1);
        Json reply;
        if (albums)
            reply = co_await content.singerAlbums(body(extra));
        else
            reply = co_await content.singerSongs(body(extra));
        // data may point into reply, so reply must live until the items are built.
        const Json &data = dataOrEmpty(reply);
        QList<ContentItem> items = albums
            ? KugouDto::items(list(presentMember(data, "albums")), ContentItemKind::album)
            : KugouDto::items(list(presentMember(data, "songs")), ContentItemKind::track);
        co_return ContentPage{
            .items = std::move(items), .total = ORVIA_UNIT::dataTotal(reply, dataMap(reply))};
    }
    if (count >= 3 && parts[1] == u"category"_s) {
        const bool albums = parts[2] == u"albums"_s;
        Json extra = Json::object();
        // The id is optional in the path; without a fourth part an empty string goes through
        // categoryId.
        extra["category_id"] = KugouUtils::categoryId(count >= 4 ? parts[3] : QString());
        extra["page"] = page;
        extra["size"] = limit;
        const QString kind = albums ? u"albums"_s : u"songs"_s;
        const Json reply = co_await content.categoryDetail(kind, body(extra));
        const Json &data = dataOrEmpty(reply);
        QList<ContentItem> items = albums
            ? KugouDto::items(list(presentMember(data, "albums")), ContentItemKind::album)
            : KugouDto::items(list(presentMember(data, "songs")), ContentItemKind::track);
        co_return ContentPage{
            .items = std::move(items), .total = ORVIA_UNIT::dataTotal(reply, dataMap(reply))};
    }
    if (count >= 2 && parts[1] == u"perfection"_s) {
        Json extra = Json::object();
        // This path carries no tag selection, so both lists are sent as empty arrays;
        // fetchPerfectionAlbums is the call that takes one.
        extra["type_ids"] = Json::array();
        extra["type_ids_children"] = Json::array();
        extra["page"] = page;
        extra["size"] = limit;
        const Json reply = co_await content.perfectionSearch(body(extra));
        const Json &data = dataOrEmpty(reply);
        co_return ContentPage{
            .items = KugouDto::items(list(presentMember(data, "albums")), ContentItemKind::album),
            .total = ORVIA_UNIT::dataTotal(reply, dataMap(reply))};
    }
    // A path no branch took is looked up among the home rows by its full text, which is why path
    // is passed beside its parts. The first match gives all its items, whatever the limit and
    // offset.
    const QList<ContentModule> home = co_await homeModules();
    for (const ContentModule &module : home) {
        if (module.viewAll && module.viewAll->path == path)
            co_return ContentPage{.items = module.items, .total = int(module.items.size())};
    }
    co_return ContentPage{};
}

QCoro::Task<ContentPage> KugouContentInterceptor::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    const QString dataType = memberText(item.raw, "dataType");
    if (dataType == u"TRACK"_s || dataType == u"EXTERNAL_TRACK"_s) {
        // The item is a single track, so a later page has no rows but still reports a total of 1.
        if (offset > 0)
            co_return ContentPage{.items = {}, .total = 1};
        if (dataType == u"EXTERNAL_TRACK"_s)
            co_return co_await feedExternalTrack(std::move(item));
        // feedTracks is an optional callback and must be tested before the call. Both track cases
        // are answered ahead of the try below, so their exceptions reach the caller.
        if (!m_in.feedTracks)
            co_return ContentPage{.items = {}, .total = 0};
        co_return co_await m_in.feedTracks(std::move(item));
    }
    const int size = limit.value_or(ORVIA_UNIT::DefaultLimit);
    if (size < 1)
        co_return ContentPage{.items = {}, .total = 0};
    try {
        // Awaited inside the try so that a failed request is logged and becomes an empty page.
        co_return co_await kindDetailPage(std::move(item), size, offset);
    } catch (const std::exception &error) {
        Logging::w(u"kugou detailItemsPage failed"_s, Logging::describe(error));
    }
    co_return ContentPage{};
}

QCoro::Task<ContentPage> KugouContentInterceptor::kindDetailPage(
    ContentItem item, int limit, int offset)
{
    KugouContentDioService &content = m_in.services.content;
    const int page = ORVIA_UNIT::pageOf(offset, limit);
    Json extra = Json::object();
    Json reply;
    switch (item.kind) {
    case ContentItemKind::album:
        extra["album_id"] = item.id;
        extra["page"] = page;
        extra["size"] = limit;
        reply = co_await content.albumSongs(body(extra));
        break;
    case ContentItemKind::playlist: {
        // Tested before the other playlists because these songs can come from the item itself,
        // with no request.
        if (KugouDto::isFreeSongs(item))
            co_return co_await freeSongsPage(std::move(item), offset);
        if (!hasMember(item.raw, "playlist_extra_id") && !hasMember(item.raw, "fav_type")) {
            extra["playlist_id"] = item.id;
            // Blocks count from 0 and are always 100 rows: offsets 0, 100 and 200 send 0, 1 and 2,
            // whatever limit was passed.
            extra["begin_idx"] = offset / ORVIA_UNIT::CatalogPlaylistSize;
            extra["size"] = ORVIA_UNIT::CatalogPlaylistSize;
            extra["sort"] = KugouUtils::toInt(presentMember(item.raw, "kugou_algorithm_sort"));
            reply = co_await content.playlistSongs(body(extra));
            QList<Json> rows = songsRows(reply);
            // The songs carried by the item stand in on the first page only; on a later page an
            // empty reply means the end of the list.
            if (rows.isEmpty() && offset == 0)
                rows = list(presentMember(item.raw, "songs"));
            co_return ContentPage{.items = KugouDto::items(rows, ContentItemKind::track),
                .total = ORVIA_UNIT::positive(ORVIA_UNIT::songsTotal(reply, rows.size()))};
        }
        extra["playlist_id"] = item.id;
        // "fav_type" wins over "type", and the line below sends "self" when the item has neither.
        extra["type"] = firstPresentMemberText(item.raw, {"fav_type", "type"});
        if (!presentMember(item.raw, "fav_type") && !presentMember(item.raw, "type"))
            extra["type"] = "self";
        extra["page"] = page;
        extra["size"] = limit;
        reply = co_await content.favoriteSongList(body(extra));
        co_return ContentPage{
            .items = KugouDto::items(favoriteRows(reply, "songs"), ContentItemKind::track),
            .total = ORVIA_UNIT::positive(favoriteTotalOf(reply))};
    }
    case ContentItemKind::artist: {
        const qint64 sort = KugouUtils::toInt(presentMember(item.raw, "kugou_artist_track_sort"));
        extra["singer_id"] = item.id;
        extra["page"] = page;
        extra["size"] = limit;
        // A missing or zero sort becomes 1, the same default that viewAllPageOf uses for an
        // artist's songs.
        extra["sort"] = sort != 0 ? sort : 1;
        reply = co_await content.singerSongs(body(extra));
        break;
    }
    case ContentItemKind::category:
        extra["category_id"] = KugouUtils::categoryId(item.id);
        extra["page"] = page;
        extra["size"] = limit;
        reply = co_await content.categoryDetail(u"songs"_s, body(extra));
        break;
    default:
        co_return ContentPage{};
    }
    // Albums, artists and categories meet here, since their replies are read the same way; the
    // playlist branches return on their own.
    const QList<Json> rows = songsRows(reply);
    co_return ContentPage{.items = KugouDto::items(rows, ContentItemKind::track),
        .total = ORVIA_UNIT::positive(ORVIA_UNIT::songsTotal(reply, rows.size()))};
}

QCoro::Task<ContentPage> KugouContentInterceptor::freeSongsPage(ContentItem item, int offset)
{
    // Read once, so the item's rows and the fetched ones are judged against the same instant.
    const qint64 now = m_in.clock.nowMSecsSinceEpoch();
    QList<Json> rows;
    for (const Json &row : list(presentMember(item.raw, "songs"))) {
        if (isFreeSongOpen(row, now))
            rows.append(row);
    }
    // The request is made only when none of the item's own songs is still open.
    if (rows.isEmpty()) {
        const Json reply = co_await m_in.services.content.recommendFreeSongs(body());
        for (const Json &row : list(presentMember(dataOrEmpty(reply), "songs"))) {
            if (isFreeSongOpen(row, now))
                rows.append(row);
        }
    }
    // The rows are all given on the first page. This check comes after loading because the total
    // needs their count.
    if (offset > 0)
        co_return ContentPage{.items = {}, .total = int(rows.size())};
    QList<ContentItem> items = KugouDto::items(rows, ContentItemKind::track);
    const int total = int(items.size());
    co_return ContentPage{.items = std::move(items), .total = total};
}

QCoro::Task<ContentItem> KugouContentInterceptor::albumDetail(ContentItem album)
{
    try {
        Json extra = Json::object();
        extra["album_id"] = album.id;
        extra["page"] = 1;
        // Only the album's own fields in the data map are wanted, so a single song is asked for.
        extra["size"] = 1;
        const Json reply = co_await m_in.services.content.albumSongs(body(extra));
        if (const Json *data = dataMap(reply)) {
            if (std::optional<ContentItem> found = KugouDto::album(*data))
                co_return *found;
        }
    } catch (const std::exception &) {
        // The album as it came.
    }
    // Reached after an exception, a reply without a data map or one that gives no album, so the
    // caller gets an album in each case.
    co_return album;
}

} // namespace orvia
