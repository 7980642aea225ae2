/*
 * Reads the member's favourites, playlists and playlist tracks from the cloud, and the cached
 * videos from the streamer, one page at a time. viewAllPage maps a link's path to one of these
 * reads and turns its rows into content items; the short lists reuse the same page reads with page
 * 0. Cloud reads need the session's token and give an empty page without one. Cached videos and
 * playlist tracks come in pairs: the OrThrow form lets failures out, the other logs them and gives
 * an empty result.
 */
#include "sources/tube/tube_content_lists.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "services/cloud/ziruz_iruz_member_dio_service.h"
#include "services/streamer/device_call.h"
#include "services/streamer/orvia_player_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// How many entries the short member lists of the video tabs show.
constexpr int ShortListSize = 12;

// A whole number of at least 1 from a number (its whole part) or integer text.
std::optional<int> positiveCount(const Json *value)
{
    // 12 and "12" both read as 12, and 12.7 as 12. Zero and negative numbers become nullopt, so
    // callers see an unknown count rather than an empty list.
    const std::optional<int> read = narrowToInt(integerPartOrDecimalText(value));
    if (!read || *read < 1)
        return std::nullopt;
    return read;
}

} // namespace ORVIA_UNIT
} // namespace

TubeContentLists::TubeContentLists(TubeContentSession &session)
    : m_session(session), m_services(session.services())
{ }

TubeContentLists::~TubeContentLists() = default;

// Reads one page, 50 rows unless a limit is given, and drops its total.
QCoro::Task<QList<ContentItem>> TubeContentLists::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    const ContentPage page = co_await viewAllPage(std::move(link), limit.value_or(50), offset);
    co_return page.items;
}

// A path that matches none of the three below gives an empty page without any request.
QCoro::Task<ContentPage> TubeContentLists::viewAllPage(ContentViewAll link, int limit, int offset)
{
    if (limit <= 0)
        co_return ContentPage{};
    // Limit 20 with offset 45 gives page 2, which starts at row 40. The limit was checked above,
    // so it cannot be zero here.
    const int page = std::max(offset, 0) / limit;
    if (link.path == u"my/playlists"_s) {
        const TubeRecordPage read = co_await myPlaylistsPage(page, limit);
        co_return tube_content::pageOf(
            ZiruzIruzDto::playlistItems(device_call::jsonArray(read.records)), read.total);
    }
    if (link.path == u"my/favorites"_s) {
        const TubeRecordPage read = co_await myFavoritesPage(page, limit);
        co_return tube_content::pageOf(
            ZiruzIruzDto::items(device_call::jsonArray(read.records)), read.total);
    }
    if (link.path == u"my/cache"_s) {
        TubeRecordPage read;
        // The offset decides how a failure shows: thrown to the caller, or turned into an empty
        // page that looks like an empty cache.
        if (failureFailsTheList(offset))
            read = co_await cacheContentsPageOrThrow(page, limit);
        else
            read = co_await cacheContentsPage(page, limit);
        co_return tube_content::pageOf(
            ZiruzIruzDto::items(device_call::jsonArray(read.records)), read.total);
    }
    co_return ContentPage{};
}

QCoro::Task<TubeRecordPage> TubeContentLists::myFavoritesPage(int page, int size)
{
    const std::optional<QString> member = m_session.token();
    // Without a token there is nobody to ask for, so no request is sent and the page is empty.
    if (!member)
        co_return TubeRecordPage{};
    const Json reply = co_await m_services.member.myFavorites(*member, page, size);
    QList<Json> records = device_call::objectElements(presentMember(reply, "tracks"));
    // The rows read, the page size and the page number go along with the reply to work out the
    // total of the whole list.
    const int total = tube_content::collectionTotal(reply, int(records.size()), size, page);
    co_return TubeRecordPage{.records = std::move(records), .total = total};
}

QCoro::Task<QList<Json>> TubeContentLists::myFavorites()
{
    const TubeRecordPage page = co_await myFavoritesPage(0, ORVIA_UNIT::ShortListSize);
    co_return page.records;
}

QCoro::Task<TubeRecordPage> TubeContentLists::myPlaylistsPage(int page, int size)
{
    const std::optional<QString> member = m_session.token();
    if (!member)
        co_return TubeRecordPage{};
    const Json reply = co_await m_services.member.myPlaylists(*member, page, size);
    QList<Json> records = device_call::objectElements(presentMember(reply, "playlists"));
    // Worked out in the same way as for the favourites.
    const int total = tube_content::collectionTotal(reply, int(records.size()), size, page);
    co_return TubeRecordPage{.records = std::move(records), .total = total};
}

QCoro::Task<QList<Json>> TubeContentLists::myPlaylists()
{
    const TubeRecordPage page = co_await myPlaylistsPage(0, ORVIA_UNIT::ShortListSize);
    co_return page.records;
}

QCoro::Task<TubeRecordPage> TubeContentLists::cacheContentsPage(int page, int pageSize)
{
    try {
        // Awaited inside the try block: handing the task on unawaited would let its failure escape
        // the catch.
        co_return co_await cacheContentsPageOrThrow(page, pageSize);
    } catch (const std::exception &error) {
        Logging::caught(u"[tube] cache contents failed"_s, error);
    }
    co_return TubeRecordPage{};
}

QCoro::Task<TubeRecordPage> TubeContentLists::cacheContentsPageOrThrow(int page, int pageSize)
{
    // One copy of the connection serves the whole call, so the control address and the image
    // address belong to the same device even if the connection changes during the read.
    const DeviceConnection device = m_session.in().device();
    const std::optional<QString> base = device.controlApiBase();
    const QString address = device.ip.value_or(QString()).trimmed();
    // No reachable streamer counts as no videos, not as an error, even in this throwing form.
    if (!base || base->isEmpty())
        co_return TubeRecordPage{};
    // The request carries no page size. pageSize enters only the total below, so it has to agree
    // with the number of rows the streamer puts on a page.
    const OrviaPlayerDioService::CacheContentsPage read
        = co_await m_services.player.cacheContentsPage(*base, page);
    QList<Json> records;
    records.reserve(read.items.size());
    // The entry is a copy, so its image addresses can be rewritten without touching the reply.
    for (Json entry : read.items) {
        for (const char *key : {"thumbnailUrl", "imgUrl"}) {
            const Json *value = presentMember(entry, key);
            if (!value)
                continue;
            const QString text = valueText(value);
            const QString absolute = tube_content::absoluteDeviceImage(text, address);
            // Written back only if the address changed.
            if (absolute != text)
                entry[key] = absolute.toStdString();
        }
        records.append(std::move(entry));
    }
    const int count = int(records.size());
    // The streamer tells only whether a page is the last, so the total is a lower bound. Page 2 of
    // 50 with 50 rows and more to come gives 100 + 50 + 1 = 151, where the extra one says that
    // another page exists. With 30 rows on the last page it is 130. An empty page adds nothing, so
    // paging can end there.
    const int total = page * pageSize + count + (!read.isLast && count > 0 ? 1 : 0);
    co_return TubeRecordPage{.records = std::move(records), .total = total};
}

QCoro::Task<QList<Json>> TubeContentLists::cacheContents()
{
    const TubeRecordPage page = co_await cacheContentsPage(0);
    co_return page.records;
}

QCoro::Task<TubePlaylistTracks> TubeContentLists::playlistTracks(
    QString playlistId, bool memberPlaylist, int page, int size, QString sortType)
{
    try {
        // The id is copied, not moved, because the log line in the catch still needs it; sortType
        // is not used again and may move.
        co_return co_await playlistTracksOrThrow(
            playlistId, memberPlaylist, page, size, std::move(sortType));
    } catch (const std::exception &error) {
        Logging::caught(u"[tube] playlist tracks failed id="_s + playlistId, error);
    }
    co_return TubePlaylistTracks{};
}

QCoro::Task<TubePlaylistTracks> TubeContentLists::playlistTracksOrThrow(
    QString playlistId, bool memberPlaylist, int page, int size, QString sortType)
{
    const std::optional<QString> member = m_session.token();
    // A missing token or id gives an empty result without a throw, so callers cannot tell it from
    // an empty playlist.
    if (!member || playlistId.isEmpty())
        co_return TubePlaylistTracks{};
    const Json reply = co_await m_services.playlist.playlistTracks(
        playlistId, page, size, *member, memberPlaylist, u"YOUTUBE"_s, sortType);
    const Json *playlist = presentMember(reply, "playlist");
    // A playlist that is not an object is treated as absent, which keeps the member lookups below
    // on objects.
    if (playlist && !playlist->is_object())
        playlist = nullptr;
    // The cloud sends the page beside the playlist; a playlist that carries its own
    // tracks is read first.
    const Json *tracks = playlist ? presentMember(*playlist, "tracks") : nullptr;
    if (!tracks)
        tracks = presentMember(reply, "tracks");
    // The tracks may be the array itself or an object that holds it under "items"; both end as the
    // same array.
    if (tracks && tracks->is_object())
        tracks = presentMember(*tracks, "items");
    if (!tracks || !tracks->is_array())
        co_return TubePlaylistTracks{};
    const Json *count = presentMember(reply, "totalCount");
    // The playlist's own count is used only if totalCount is absent. A totalCount of 0 is present,
    // so it yields an unknown total and trackCount is not asked.
    if (!count && playlist)
        count = presentMember(*playlist, "trackCount");
    co_return TubePlaylistTracks{
        .total = ORVIA_UNIT::positiveCount(count), .tracks = device_call::objectElements(tracks)};
}

} // namespace orvia
