/*
 * Turns one content item into a page of its tracks. The raw record picks the route: a track record
 * becomes a page of its own, a playlist with a video-site address is read through the proxy, and
 * other playlists are read from the cloud through TubeContentLists. The routes meet in
 * ZiruzIruzDto::items, which makes content items of the JSON rows. A failed single-track or cloud
 * read ends as an empty page, while a failed proxy playlist read reaches the caller.
 */
#include "sources/tube/tube_content_details.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "services/newpipe/newpipe_dio_service.h"
#include "services/streamer/device_call.h"
#include "sources/tube/tube_content_lists.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

TubeContentDetails::TubeContentDetails(TubeContentSession &session, TubeContentLists &lists)
    : m_session(session), m_services(session.services()), m_lists(lists)
{ }

TubeContentDetails::~TubeContentDetails() = default;

QCoro::Task<ContentPage> TubeContentDetails::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    // Without a limit the page holds 50 rows, and false asks the cloud for descending order.
    co_return co_await detailItemsPageSorted(std::move(item), limit.value_or(50), offset, false);
}

QCoro::Task<ContentPage> TubeContentDetails::detailItemsPageSorted(
    ContentItem item, int limit, int offset, bool ascending)
{
    const QString dataType = memberText(item.raw, "dataType");
    // The raw data type is tested before the item's kind, so a track record takes this route
    // whatever kind it carries.
    if (dataType == u"TRACK"_s || dataType == u"EXTERNAL_TRACK"_s) {
        // One track fills one page: an offset past it gets no rows, yet the total stays 1.
        if (offset > 0)
            co_return ContentPage{.items = {}, .total = 1};
        co_return co_await feedSingleTrack(std::move(item), dataType);
    }
    if (item.kind != ContentItemKind::playlist)
        co_return ContentPage{};
    const Json *url = presentMember(item.raw, "url");
    // The address must be a JSON string; anything else falls through to the cloud read.
    if (url && url->is_string() && tube_content::isYoutubePlaylistUrl(valueText(url))) {
        const QList<Json> tracks = co_await youtubePlaylistItems(valueText(url));
        QList<ContentItem> items = ZiruzIruzDto::items(device_call::jsonArray(tracks));
        // This route uses neither limit nor offset: the reply is given whole and its item count is
        // the total.
        const int total = int(items.size());
        co_return tube_content::pageOf(std::move(items), total);
    }
    // Keeps the division below from dividing by zero.
    if (limit <= 0)
        co_return ContentPage{};
    // The cloud counts in pages, not rows: offset 100 with limit 50 is page 2. Offset 120 is page
    // 2 as well, so callers should step by whole limits. A negative offset reads page 0.
    const int page = std::max(offset, 0) / limit;
    const bool memberPlaylist = isTrue(presentMember(item.raw, "isOrvia"));
    const QString sortType = ascending ? u"ASC"_s : u"DESC"_s;
    const TubePlaylistTracks read = co_await m_lists.playlistTracks(
        tube_content::playlistApiId(item), memberPlaylist, page, limit, sortType);
    co_return tube_content::pageOf(
        ZiruzIruzDto::items(device_call::jsonArray(read.tracks)), read.total);
}

QCoro::Task<ContentPage> TubeContentDetails::feedSingleTrack(ContentItem item, QString dataType)
{
    // Taken before the first suspension, since members may be gone after one; each await below is
    // followed by a check before anything else is used.
    const Lifetime::Guard alive = m_lifetime.guard();
    const ContentPage none{.items = {}, .total = 0};
    try {
        QList<Json> tracks;
        if (dataType == u"TRACK"_s) {
            const Json *own = presentMember(item.raw, "id");
            // The record's own id goes before the item's id.
            const QString id = own ? valueText(own) : item.id;
            const std::optional<QString> member = m_session.token();
            if (!member || id.isEmpty())
                co_return none;
            const Json reply = co_await m_services.playlist.memberTrack(id, *member);
            alive.check();
            tracks = device_call::objectElements(presentMember(reply, "tracks"));
        } else {
            const Json *own = presentMember(item.raw, "clientKey");
            const QString id = own ? valueText(own) : item.id;
            if (id.isEmpty())
                co_return none;
            // Two attempts: the watch link first, then a lookup by id only if the link gave no
            // tracks.
            tracks = co_await youtubeTrackItems(m_services.newpipe.watchLink(id));
            alive.check();
            if (tracks.isEmpty()) {
                const std::optional<Json> single = co_await youtubeShortTrack(id);
                alive.check();
                if (single)
                    tracks.append(*single);
            }
        }
        QList<ContentItem> items = ZiruzIruzDto::items(device_call::jsonArray(tracks));
        const int total = int(items.size());
        co_return tube_content::pageOf(std::move(items), total);
    } catch (const std::exception &error) {
        Logging::caught(u"[tube] single track page failed"_s, error);
    }
    // The catch does not tell why the block ended, so the owner is checked once more before the
    // empty page passes as an ordinary failure.
    alive.check();
    co_return none;
}

QCoro::Task<QList<Json>> TubeContentDetails::youtubePlaylistItems(QString url)
{
    const Json reply = co_await m_services.newpipe.youtubePlaylist(std::move(url));
    co_return tube_content::trackItems(reply);
}

QCoro::Task<QList<Json>> TubeContentDetails::youtubeTrackItems(QString url)
{
    const Json reply = co_await m_services.newpipe.youtubeTracks(std::move(url));
    co_return tube_content::trackItems(reply);
}

QCoro::Task<std::optional<Json>> TubeContentDetails::youtubeShortTrack(QString videoId)
{
    if (videoId.isEmpty())
        co_return std::nullopt;
    Json reply = co_await m_services.newpipe.youtubeTrackById(std::move(videoId));
    // Both null and an empty object mean that no track was found; any other reply is passed on
    // unchanged.
    if (reply.is_null() || (reply.is_object() && reply.empty()))
        co_return std::nullopt;
    co_return reply;
}

// The same read as detailItemsPageSorted, with its rows and total moved into the other page type.
QCoro::Task<SortedDetailPage> TubeContentDetails::sortedDetailPage(
    ContentItem item, int limit, int offset, bool ascending)
{
    QCoro::Task<ContentPage> reading
        = detailItemsPageSorted(std::move(item), limit, offset, ascending);
    ContentPage page = co_await std::move(reading);
    co_return SortedDetailPage{.items = std::move(page.items), .total = page.total};
}

} // namespace orvia
