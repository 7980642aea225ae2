/*
 * Lists the tracks behind one ContentItem by turning the item into a Kugou request and the JSON
 * reply back into a ContentPage. detailItemsPage is the way in: single tracks go to a callback or
 * a song lookup, while albums, playlists, artists and categories go through kindDetailPage, which
 * hands free-song containers on to freeSongsPage. Hints in the item's raw JSON, such as dataType
 * or fav_type, choose the route, so an item stripped of them is loaded differently. albumDetail
 * stands apart and refreshes the album record itself. No results are kept between calls, but the
 * session is held by reference and must outlive them.
 */
#include "sources/kugou/kugou_content_details.h"

#include "core/clock.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/kugou_dto.h"
#include "services/kugou/kugou_content_dio_service.h"
#include "sources/kugou/kugou_utils.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using kugou_content::dataMap;
using kugou_content::dataOrEmpty;
using kugou_content::favoriteRows;
using kugou_content::favoriteTotalOf;
using kugou_content::isFreeSongOpen;
using kugou_content::list;
using kugou_content::songsRows;

namespace {
namespace ORVIA_UNIT {

constexpr int DefaultLimit = 50;
constexpr int CatalogPlaylistSize = 100;

// Looks for the total in the data object, or in the reply itself when there is none. A total that
// is not above zero gives way to the fallback: a reply with total 0 and 30 rows counts as 30.
qint64 songsTotal(const Json &reply, qint64 fallback)
{
    if (!reply.is_object() || reply.empty())
        return fallback;
    const Json *data = dataMap(reply);
    const qint64 total = KugouUtils::toInt(presentMember(data ? *data : reply, "total"));
    return total > 0 ? total : fallback;
}

} // namespace ORVIA_UNIT
} // namespace

KugouContentDetails::KugouContentDetails(KugouContentSession &session)
    : m_session(session), m_in(session.in())
{ }

KugouContentDetails::~KugouContentDetails() = default;

QCoro::Task<ContentPage> KugouContentDetails::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    const QString dataType = memberText(item.raw, "dataType");
    if (dataType == u"TRACK"_s || dataType == u"EXTERNAL_TRACK"_s) {
        // A track is a list of one entry, so an offset above zero is past its end. The total stays
        // 1 so that it agrees with the first page.
        if (offset > 0)
            co_return ContentPage{.items = {}, .total = 1};
        if (dataType == u"EXTERNAL_TRACK"_s)
            co_return co_await feedExternalTrack(std::move(item));
        // The callback may be unset; the list is then empty rather than a failure.
        if (!m_in.feedTracks)
            co_return ContentPage{.items = {}, .total = 0};
        co_return co_await m_in.feedTracks(std::move(item));
    }
    const int size = limit.value_or(ORVIA_UNIT::DefaultLimit);
    // A limit below 1 is answered here, before it can reach the page calculation or a request.
    if (size < 1)
        co_return ContentPage{.items = {}, .total = 0};
    try {
        co_return co_await kindDetailPage(std::move(item), size, offset);
    } catch (const std::exception &error) {
        // The offset decides whether the caller sees the failure. If so, the bare throw passes on
        // the original exception; otherwise the failure is logged and a default page is returned.
        if (failureFailsTheList(offset))
            throw;
        Logging::w(u"kugou detailItemsPage failed"_s, Logging::describe(error));
    }
    co_return ContentPage{};
}

QCoro::Task<ContentPage> KugouContentDetails::feedExternalTrack(ContentItem item)
{
    // A clientKey in the raw JSON takes precedence over the item's own id. A lookup that finds
    // nothing and one that throws end in the same empty page, so the caller cannot tell them
    // apart.
    const std::optional<QString> key = presentMemberText(item.raw, "clientKey");
    const QString id = key.value_or(item.id);
    if (id.isEmpty())
        co_return ContentPage{.items = {}, .total = 0};
    try {
        const std::optional<ContentItem> found = co_await m_session.songInfo(id);
        if (found)
            co_return ContentPage{.items = {*found}, .total = 1};
    } catch (const std::exception &) {
        // The empty page below.
    }
    co_return ContentPage{.items = {}, .total = 0};
}

// Does not catch request failures: they reach detailItemsPage, which weighs them against the
// offset.
QCoro::Task<ContentPage> KugouContentDetails::kindDetailPage(
    ContentItem item, int limit, int offset)
{
    KugouContentDioService &content = m_in.services.content;
    const int page = kugou_content::pageOf(offset, limit);
    Json extra = Json::object();
    Json reply;
    switch (item.kind) {
    case ContentItemKind::album:
        extra["album_id"] = item.id;
        extra["page"] = page;
        extra["size"] = limit;
        reply = co_await content.albumSongs(m_session.body(extra));
        break;
    case ContentItemKind::playlist: {
        if (KugouDto::isFreeSongs(item))
            co_return co_await freeSongsPage(std::move(item), offset);
        // A playlist with neither of these members is read from the catalogue; having just one of
        // them sends it to the favourites request further down.
        if (!hasMember(item.raw, "playlist_extra_id") && !hasMember(item.raw, "fav_type")) {
            extra["playlist_id"] = item.id;
            // The catalogue is read in blocks of 100 and the caller's limit is not used: offsets 0
            // to 99 give block 0, and offset 250 gives block 2.
            extra["begin_idx"] = offset / ORVIA_UNIT::CatalogPlaylistSize;
            extra["size"] = ORVIA_UNIT::CatalogPlaylistSize;
            extra["sort"] = KugouUtils::toInt(presentMember(item.raw, "kugou_algorithm_sort"));
            reply = co_await content.playlistSongs(m_session.body(extra));
            QList<Json> rows = songsRows(reply);
            // Songs carried by the item stand in for an empty reply, but only at offset 0; on
            // later pages they would repeat the songs already listed.
            if (rows.isEmpty() && offset == 0)
                rows = list(presentMember(item.raw, "songs"));
            co_return ContentPage{.items = KugouDto::items(rows, ContentItemKind::track),
                .total = kugou_content::positiveTotal(ORVIA_UNIT::songsTotal(reply, rows.size()))};
        }
        extra["playlist_id"] = item.id;
        // fav_type wins over type. When neither is present, the text read here is replaced by
        // "self" just below.
        extra["type"] = firstPresentMemberText(item.raw, {"fav_type", "type"});
        if (!presentMember(item.raw, "fav_type") && !presentMember(item.raw, "type"))
            extra["type"] = "self";
        extra["page"] = page;
        extra["size"] = limit;
        reply = co_await content.favoriteSongList(m_session.body(extra));
        co_return ContentPage{
            .items = KugouDto::items(favoriteRows(reply, "songs"), ContentItemKind::track),
            .total = kugou_content::positiveTotal(favoriteTotalOf(reply))};
    }
    case ContentItemKind::artist: {
        const qint64 sort = KugouUtils::toInt(presentMember(item.raw, "kugou_artist_track_sort"));
        extra["singer_id"] = item.id;
        extra["page"] = page;
        extra["size"] = limit;
        // A sort of 0 is never sent; it becomes 1.
        extra["sort"] = sort != 0 ? sort : 1;
        reply = co_await content.singerSongs(m_session.body(extra));
        break;
    }
    case ContentItemKind::category:
        // The item's id is converted first, unlike the album, playlist and artist ids, which are
        // sent as they are.
        extra["category_id"] = KugouUtils::categoryId(item.id);
        extra["page"] = page;
        extra["size"] = limit;
        reply = co_await content.categoryDetail(u"songs"_s, m_session.body(extra));
        break;
    default:
        co_return ContentPage{};
    }
    // Albums, artists and categories meet here with their reply; the playlist branches have
    // already returned with their own way of reading rows and totals.
    const QList<Json> rows = songsRows(reply);
    co_return ContentPage{.items = KugouDto::items(rows, ContentItemKind::track),
        .total = kugou_content::positiveTotal(ORVIA_UNIT::songsTotal(reply, rows.size()))};
}

QCoro::Task<ContentPage> KugouContentDetails::freeSongsPage(ContentItem item, int offset)
{
    // The time is read once, so the item's songs and those of a later reply are judged against the
    // same moment.
    const qint64 now = m_in.clock.nowMSecsSinceEpoch();
    QList<Json> rows;
    for (const Json &row : list(presentMember(item.raw, "songs"))) {
        if (isFreeSongOpen(row, now))
            rows.append(row);
    }
    // Songs in the item may have closed since it was built. Only when none is still open is a
    // fresh list requested, and that one is filtered in the same way.
    if (rows.isEmpty()) {
        const Json reply = co_await m_in.services.content.recommendFreeSongs(m_session.body());
        for (const Json &row : list(presentMember(dataOrEmpty(reply), "songs"))) {
            if (isFreeSongOpen(row, now))
                rows.append(row);
        }
    }
    // The whole list is given at offset 0, so any later page is empty and repeats only the total.
    if (offset > 0)
        co_return ContentPage{.items = {}, .total = int(rows.size())};
    QList<ContentItem> items = KugouDto::items(rows, ContentItemKind::track);
    const int total = int(items.size());
    co_return ContentPage{.items = std::move(items), .total = total};
}

QCoro::Task<ContentItem> KugouContentDetails::albumDetail(ContentItem album)
{
    try {
        // The album's own record comes in the data object of the song list reply, so one song is
        // enough to ask for. If the request fails or the record cannot be read, the caller gets
        // back the album it passed in.
        Json extra = Json::object();
        extra["album_id"] = album.id;
        extra["page"] = 1;
        extra["size"] = 1;
        const Json reply = co_await m_in.services.content.albumSongs(m_session.body(extra));
        if (const Json *data = dataMap(reply)) {
            if (std::optional<ContentItem> found = KugouDto::album(*data))
                co_return *found;
        }
    } catch (const std::exception &) {
        // The album as it came.
    }
    co_return album;
}

} // namespace orvia
