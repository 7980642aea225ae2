/*
 * Reads track lists from the cloud playlist service and turns the replies into content pages. The
 * three reads share one course: work out the id, refuse without a usable token or id, send one
 * request, map the reply. A std::exception from the request or the mapping is logged and ends in
 * an empty page, so a caller cannot tell a failure from an empty list by the items. No state is
 * kept between calls; the one thing left behind is the playlist record handed to the request's
 * detail memory.
 */
#include "sources/cloud/cloud_source_reads.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/orvia_dto.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "sources/cloud/orvia_sync_detail.h"
#include "usecases/playable_queue_helpers.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::cloud_source_reads {

namespace {
namespace ORVIA_UNIT {

// A token of blanks alone counts as missing. The trimmed text is used only for this test; the
// requests send the token as it came.
bool hasToken(const std::optional<QString> &token)
{
    return token && !token->trimmed().isEmpty();
}

// The id the cloud knows a feed entry or member album by.
QString cloudId(const ContentItem &item)
{
    // The raw record's id goes first, since the item's own id is only the fallback.
    const QString own = OrviaDto::idString(presentMember(item.raw, "id"));
    return own.isEmpty() ? item.id.trimmed() : own;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QCoro::Task<ContentPage> feedEntryTracks(
    OrviaPlaylistDioService *playlists, ContentItem entry, std::optional<QString> token)
{
    const ContentPage none{.items = {}, .total = 0};
    const QString id = cloudId(entry);
    if (!hasToken(token) || id.isEmpty())
        co_return none;
    // Upper case lets "youtube" match the comparison below.
    QString mediaType = firstNonBlankMemberText(entry.raw, {"mediaType", "type"}).toUpper();
    if (mediaType.isEmpty())
        mediaType = u"ORVIA"_s;
    try {
        const Json reply = co_await playlists->memberTrack(id, *token);
        QList<ContentItem> items;
        if (mediaType == u"YOUTUBE"_s || mediaType == u"ZIRUZIRUZ"_s) {
            // A reply without a "tracks" array is no error: the list stays empty and the total is
            // 0.
            const Json *tracks = presentMember(reply, "tracks");
            if (tracks && tracks->is_array())
                items = ZiruzIruzDto::items(*tracks);
        } else {
            items = OrviaDto::playlistTracks(reply, mediaType);
        }
        // Counted before the list is moved into the page; afterwards its size could no longer be
        // relied on.
        const int total = int(items.size());
        co_return ContentPage{.items = std::move(items), .total = total};
    } catch (const std::exception &error) {
        Logging::caught(u"[cloud] feed entry tracks failed"_s, error);
    }
    co_return none;
}

QCoro::Task<ContentPage> playlistTracksPage(
    OrviaPlaylistDioService *playlists, PlaylistPageRequest request)
{
    const QString entityId = orviaMemberEntityId(request.playlist);
    // A limit of 0 is let through and asks for page 0; only a negative one is refused.
    if (!hasToken(request.token) || entityId.isEmpty() || request.limit < 0)
        co_return ContentPage{};
    // Media types go with the cloud-copy flag; without them neither is sent.
    std::optional<bool> isOrvia;
    std::optional<QString> mediaTypes;
    if (!request.mediaTypes.isEmpty()) {
        isOrvia = request.isOrvia.value_or(false);
        mediaTypes = request.mediaTypes;
    }
    const int offset = qMax(0, request.offset);
    // Pages count from 0 here: offset 60 with limit 30 gives page 2. The test keeps a limit of 0
    // out of the division.
    const int page = request.limit > 0 ? offset / request.limit : 0;
    try {
        const Json reply = co_await playlists->playlistTracks(entityId, page, request.limit,
            *request.token, std::move(isOrvia), std::move(mediaTypes), request.sortType);
        std::optional<qint64> total = integerOrIntegerText(presentMember(reply, "totalCount"));
        const Json *playlist = presentMember(reply, "playlist");
        // Tests the clamped offset, so a negative offset also counts as the first page. A playlist
        // that is not an object is not remembered.
        if (request.detail && offset == 0 && playlist && playlist->is_object())
            request.detail->rememberOrviaPlaylistDetail(entityId, *playlist);
        if (!total && playlist && playlist->is_object())
            total = integerOrIntegerText(presentMember(*playlist, "trackCount"));
        co_return ContentPage{
            .items = OrviaDto::playlistTracks(reply, request.source), .total = narrowToInt(total)};
    } catch (const std::exception &error) {
        Logging::caught(u"[cloud] playlist tracks page failed"_s, error);
    }
    co_return ContentPage{};
}

QCoro::Task<ContentPage> memberAlbumTracksPage(OrviaPlaylistDioService *playlists,
    ContentItem album, int pageSize, std::optional<QString> token, QString source, int offset)
{
    const QString id = cloudId(album);
    // Refusing a page size below 1 here also protects the division below.
    if (!hasToken(token) || id.isEmpty() || pageSize < 1)
        co_return ContentPage{};
    const int page = qMax(0, offset) / pageSize;
    try {
        const Json reply = co_await playlists->memberAlbum(id, page, pageSize, *token);
        QList<ContentItem> items = OrviaDto::memberAlbumTracks(reply, source);
        const Json *record = presentMember(reply, "album");
        // Stays none when the album is no object or its "trackCount" gives no int.
        std::optional<int> total = record && record->is_object()
            ? narrowToInt(integerOrIntegerText(presentMember(*record, "trackCount")))
            : std::nullopt;
        // The fallback counts only the rows of this reply, and must come before the move below.
        if (!total)
            total = int(items.size());
        co_return ContentPage{.items = std::move(items), .total = total};
    } catch (const std::exception &error) {
        Logging::caught(u"[cloud] member album tracks failed"_s, error);
    }
    co_return ContentPage{};
}

} // namespace orvia::cloud_source_reads
