// What the item sheet, the favourite control and the Qobuz settings do to Qobuz items.
#include "sources/qobuz/qobuz_item_actions.h"

#include "core/app_error.h"
#include "core/lenient_json.h"
#include "data/dtos/qobuz_dto.h"
#include "services/qobuz/qobuz_content_dio_service.h"
#include "services/qobuz/qobuz_device_dio_service.h"
#include "services/qobuz/qobuz_play_dio_service.h"
#include "sources/qobuz/qobuz_device_tracks.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The id Qobuz files a favourite under: the raw "clientKey" (trimmed), else the item's id.
QString favoriteItemId(const ContentItem &item)
{
    const QString clientKey = memberText(item.raw, "clientKey").trimmed();
    return clientKey.isEmpty() ? item.id : clientKey;
}

Json valueOr(const Json &map, std::string_view key, Json fallback)
{
    // The result is a copy, so it stays valid while downloadPurchased goes on changing the map it
    // was read from.
    const Json *value = presentMember(map, key);
    return value ? *value : std::move(fallback);
}

} // namespace ORVIA_UNIT
} // namespace

bool QobuzItemActions::favoriteSupported(const ContentItem &item)
{
    switch (item.kind) {
    case ContentItemKind::playlist:
        // Tailored playlists are the one exception among the supported kinds.
        return !QobuzDto::isTailoredPlaylist(item);
    case ContentItemKind::album:
    case ContentItemKind::artist:
    case ContentItemKind::track:
        return true;
    default:
        return false;
    }
}

QCoro::Task<> QobuzItemActions::setFavorite(ContentItem item, bool favorite)
{
    const QobuzUser user = m_ctx.requireUser();
    const QString id = ORVIA_UNIT::favoriteItemId(item);
    // An item without an id is passed over silently, unlike deletePlaylist, which throws for it.
    if (id.isEmpty())
        co_return;
    QobuzContentDioService &content = m_ctx.content();
    // Playlists are followed through a call of their own that takes the direction as a flag; the
    // other kinds have separate create and delete calls.
    if (item.kind == ContentItemKind::playlist) {
        co_await content.playlistSubscribe(user.authToken, id, favorite);
        co_return;
    }
    // Exactly one of the three is filled by the time a call is made. An artist with id "42" goes
    // out as no albums, "42" and no tracks.
    std::optional<QString> albums;
    std::optional<QString> artists;
    std::optional<QString> tracks;
    switch (item.kind) {
    case ContentItemKind::album:
        albums = id;
        break;
    case ContentItemKind::artist:
        artists = id;
        break;
    case ContentItemKind::track:
        tracks = id;
        break;
    default:
        co_return;
    }
    if (favorite)
        co_await content.favoriteCreate(user.authToken, albums, artists, tracks);
    else
        co_await content.favoriteDelete(user.authToken, albums, artists, tracks);
}

bool QobuzItemActions::isOwnedPlaylist(const ContentItem &item) const
{
    const Json *tailored = member(item.raw, "tailored");
    // Tailored and weekly playlists are ruled out before the login or the owner is looked at.
    if ((tailored && tailored->is_boolean() && tailored->get<bool>())
        || memberText(item.raw, "type") == u"weekly"_s)
        return false;
    // The callback may be unset, so it is tested before it is called. A missing login answers
    // false here instead of raising an error.
    const std::optional<QobuzUser> user
        = m_ctx.in().currentUser ? m_ctx.in().currentUser() : std::nullopt;
    if (!user || user->authToken.isEmpty() || user->userId.isEmpty())
        return false;
    const Json *owner = member(item.raw, "owner");
    const Json ownerMap = owner && owner->is_object() ? *owner : Json::object();
    // The owner's name and the subtitle are compared trimmed and in lower case, so " Qobuz "
    // counts in either place, whatever the owner id says.
    if (memberText(ownerMap, "name").trimmed().toLower() == u"qobuz"_s
        || item.subtitle.trimmed().toLower() == u"qobuz"_s)
        return false;
    const QString ownerId = memberText(ownerMap, "id");
    // The empty test keeps a playlist without an owner id from being taken for the member's own.
    return !ownerId.isEmpty() && ownerId == user->userId;
}

QCoro::Task<> QobuzItemActions::deletePlaylist(ContentItem item)
{
    const QString id = item.id.trimmed();
    // Tested before the user is required, so a blank id is reported as such even when nobody is
    // signed in.
    if (id.isEmpty())
        throw AppError(u"qobuz_playlist_id_missing"_s);
    const QobuzUser user = m_ctx.requireUser();
    co_await m_ctx.content().deletePlaylist(user.authToken, id);
}

QCoro::Task<> QobuzItemActions::downloadPurchased(ContentItem album, QList<ContentItem> tracks)
{
    using namespace ORVIA_UNIT;
    const QString base = m_ctx.controlBaseOrFail();
    if (tracks.isEmpty())
        throw AppError(u"no_playable_tracks"_s);
    Json albumRecord = album.raw.is_object() ? album.raw : Json::object();
    albumRecord.erase("source");
    const Json *ownArtist = member(albumRecord, "artist");
    const Json artist = ownArtist && ownArtist->is_object()
        ? *ownArtist
        : Json{{"id", 0}, {"name", toStd(album.subtitle)}, {"albums_count", 0}, {"favCnt", 0}};
    const Json albumFormats = valueOr(albumRecord, "downloadable_format_ids", Json());
    Json records = Json::array();
    for (const ContentItem &track : std::as_const(tracks)) {
        Json record = qobuz_device_tracks::deviceTrack(track);
        const Json *ownAlbum = member(record, "album");
        Json trackAlbum = ownAlbum && ownAlbum->is_object() ? *ownAlbum : Json::object();
        // One artist map goes into both the track and its album, replacing the track's own
        // "artist".
        const Json albumArtist{{"albums_count", valueOr(artist, "albums_count", 0)}, {"favCnt", 0},
            {"id", valueOr(artist, "id", 0)}, {"name", valueOr(artist, "name", "")}};
        trackAlbum["artist"] = albumArtist;
        // The formats come from the track, else from its own album map, else from the purchased
        // album. If the track has none and its album lists [6], the result is [6]; if none of the
        // three has them it is null. trackAlbum must be read before its key is written below.
        Json formats = valueOr(record, "downloadable_format_ids", Json());
        if (formats.is_null())
            formats = valueOr(trackAlbum, "downloadable_format_ids", albumFormats);
        trackAlbum["downloadable_format_ids"] = std::move(formats);
        record["album"] = std::move(trackAlbum);
        record["artist"] = albumArtist;
        record["favCnt"] = valueOr(record, "favCnt", 0);
        record["playlist_track_id"] = valueOr(record, "playlist_track_id", 0);
        // An existing "qobuz_id" wins, then the record's "id", then 0, so a record with only "id"
        // 123 is sent with "qobuz_id" 123.
        record["qobuz_id"] = valueOr(record, "qobuz_id", valueOr(record, "id", 0));
        records.push_back(std::move(record));
    }
    // All tracks travel in one request, so a failure concerns the whole batch and reaches the
    // caller.
    co_await m_ctx.in().services.play.downloadItem(base, std::move(records));
}

QCoro::Task<int> QobuzItemActions::soundQuality()
{
    const QString base = m_ctx.controlBaseOrFail();
    co_return co_await m_ctx.in().services.device.getSoundQuality(base);
}

QCoro::Task<> QobuzItemActions::setSoundQuality(int quality)
{
    const QString base = m_ctx.controlBaseOrFail();
    co_await m_ctx.in().services.device.setSoundQuality(base, quality);
}

} // namespace orvia
