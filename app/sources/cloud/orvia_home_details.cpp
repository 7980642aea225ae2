/*
 * Reads the detail pages of cloud playlists and finds artist images. The public page calls meet in
 * fetchDetailPage, which sends the request, maps the tracks, works out the total and, for offset
 * 0, builds the header item. They differ in how they treat failure: detailItemsPage and
 * detailItemsPageSorted log it and answer an empty page, while sortedDetailPage lets it reach the
 * caller. New code that must tell a failed read from an empty playlist has to take the latter way.
 */
#include "sources/cloud/orvia_home_details.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/orvia_dto.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "sources/cloud/orvia_home_items.h"
#include "sources/cloud/orvia_home_paths.h"
#include "sources/cloud/orvia_linked_sections.h"
#include "sources/tidal/tidal_identity.h"
#include "usecases/orvia_content_image.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The header record of a playlist page: the item's record overlaid with the fetched playlist,
// keeping the item's "isOrvia" and "ownerId" (from its record or its nested "playlist").
Json playlistHeaderRaw(const Json &raw, const Json &playlist)
{
    Json header = raw.is_object() ? raw : Json::object();
    const Json *nested = presentMember(header, "playlist");
    // Collected before the overlay, because the fetched fields may replace both the item's own
    // values and the nested "playlist" they are read from.
    Json kept = Json::object();
    for (const char *key : {"isOrvia", "ownerId"}) {
        if (const Json *own = presentMember(header, key))
            kept[key] = *own;
        else if (const Json *inner = nested ? presentMember(*nested, key) : nullptr)
            kept[key] = *inner;
    }
    for (const auto &[key, value] : playlist.items())
        header[key] = value;
    // Written last so the kept values win: an item with "isOrvia" true stays true even if the
    // fetched playlist says false.
    for (const auto &[key, value] : kept.items())
        header[key] = value;
    return header;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QCoro::Task<ContentPage> OrviaHomeDetails::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    // No limit means 30 rows, in the default order of detailItemsPageSorted; the header is
    // dropped.
    const OrviaDetailPage page
        = co_await detailItemsPageSorted(std::move(item), limit.value_or(30), offset);
    co_return ContentPage{.items = page.items, .total = page.total};
}

QCoro::Task<OrviaDetailPage> OrviaHomeDetails::detailItemsPageSorted(
    ContentItem item, int limit, int offset, bool ascending)
{
    try {
        // The co_await has to stay inside the try: handing the task back unawaited would let its
        // failure pass the catch.
        co_return co_await fetchDetailPage(std::move(item), limit, offset, ascending);
    } catch (const std::exception &error) {
        Logging::caught(u"[orvia home] playlist detail failed"_s, error);
    }
    co_return {};
}

QCoro::Task<OrviaDetailPage> OrviaHomeDetails::fetchDetailPage(
    ContentItem item, int limit, int offset, bool ascending)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // A feed entry that lists tracks is one page long.
    if (memberText(item.raw, "dataType") == u"TRACK") {
        if (offset >= 1)
            co_return OrviaDetailPage{.total = 1};
        co_return {};
    }
    const std::optional<QString> member = m_ctx.token();
    const QString entityId = orviaMemberEntityId(item);
    // Without a token, an entity id or a limit of at least 1, no request is sent and the page is
    // empty.
    if (!member || entityId.isEmpty() || limit < 1)
        co_return {};
    const QString mediaTypes = tidal_identity::orviaPlaylistTracksMediaTypes(item);
    const int page = OrviaHomePaths::pageNumber(limit, offset);
    const QString sortType = ascending ? u"ASC"_s : u"DESC"_s;
    // The two nullopt arguments leave out the cloud-copy flag and the media types. The media types
    // worked out above serve only to map the reply.
    const Json reply = co_await m_ctx.services().playlist.playlistTracks(
        entityId, page, limit, *member, std::nullopt, std::nullopt, sortType);
    // Must come before m_ctx is used again, since the object may have gone during the request.
    alive.check();
    OrviaDetailPage detail;
    const Json *playlist = presentMember(reply, "playlist");
    detail.items = m_ctx.allMedia().withResolvedImages(OrviaDto::playlistTracks(reply, mediaTypes));
    std::optional<qint64> total = integerOrIntegerText(presentMember(reply, "totalCount"));
    // The playlist's own count is read only when "totalCount" gives no number. A total that does
    // not fit an int ends as none.
    if (!total && playlist)
        total = integerOrIntegerText(presentMember(*playlist, "trackCount"));
    detail.total = narrowToInt(total);
    // Later pages carry no header, so the caller has to keep the one from the first page.
    if (offset == 0 && playlist && playlist->is_object()) {
        // Starts as a copy of the item, so whatever the fetched playlist does not replace stays,
        // including the title when the reply has none.
        ContentItem header = item;
        const std::optional<QString> title = presentMemberText(*playlist, "title");
        if (title)
            header.title = *title;
        header.raw = playlistHeaderRaw(item.raw, *playlist);
        // Asked for after the reply, so the image address is built from the device connected now,
        // not from the one at the start of the call.
        const DeviceConnection device = m_ctx.in().device();
        const std::optional<QString> host
            = device.ip ? std::optional(device.ip->trimmed()) : std::nullopt;
        const std::optional<QString> image
            = resolveOrviaContentImageUrl(header, host, device.musicApiBase());
        // An image that resolves to none or to an empty text must not wipe out the one the item
        // came with.
        header.imageUrl = image && !image->isEmpty() ? image : item.imageUrl;
        detail.header = std::move(header);
    }
    co_return detail;
}

QCoro::Task<SortedDetailPage> OrviaHomeDetails::sortedDetailPage(
    ContentItem item, int limit, int offset, bool ascending)
{
    // The detail page tells a failed read from an empty playlist: the failure goes through.
    QCoro::Task<OrviaDetailPage> reading
        = fetchDetailPage(std::move(item), limit, offset, ascending);
    OrviaDetailPage page = co_await std::move(reading);
    co_return SortedDetailPage{
        .items = std::move(page.items), .total = page.total, .header = std::move(page.header)};
}

QCoro::Task<std::optional<QString>> OrviaHomeDetails::artistImage(ContentItem artist)
{
    // Copied before the artist is moved into the other source's call, as it is still needed as the
    // fallback.
    std::optional<QString> own = artist.imageUrl;
    if (own && !own->trimmed().isEmpty())
        own = own->trimmed();
    // Null means no other service is responsible, and the artist's own image is the answer.
    ContentRepository *foreign = m_ctx.foreignRepository(orvia_home_items::itemSource(artist));
    if (!foreign)
        co_return own;
    try {
        const std::optional<QString> found = co_await foreign->artistImage(std::move(artist));
        // A blank answer counts as not found. Like a failure, it falls through to the artist's own
        // image.
        if (found && !found->trimmed().isEmpty())
            co_return found->trimmed();
    } catch (const std::exception &error) {
        Logging::caught(u"[orvia home] artist image failed"_s, error);
    }
    co_return own;
}

} // namespace orvia
