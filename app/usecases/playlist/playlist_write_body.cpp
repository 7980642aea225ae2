/*
 * Builds the JSON that playlist writes send: the playlist's own record, its track bodies and the
 * body that removes a track. playlistMetaBody overlays the given fields on a base record and
 * passes the result through sanitizePlaylistWriteBody, which applies the cover rules of
 * isUsablePlaylistCover and albumArtsRelativePath. Track bodies build on the playlist_records
 * readers and then go through normalizeJsonNumbers, so whole reals leave as integers.
 */
#include "usecases/playlist/playlist_write_body.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "data/dtos/orvia_dto.h"
#include "data/dtos/queue_artwork.h"
#include "usecases/playlist/playlist_track_body.h"
#include "usecases/playlist/playlist_track_records.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia::playlist_body {

namespace {
namespace ORVIA_UNIT {

QString marker()
{
    return QString::fromLatin1(AlbumArtsMarker);
}

bool isHttp(const QString &text)
{
    return text.startsWith(u"http://"_s) || text.startsWith(u"https://"_s);
}

// An id as the cloud's records hold it: an integer when the text is one in decimal digits.
Json idValue(const QString &id)
{
    // A text that does not parse, or is too large for 64 bits, fails the conversion and is kept as
    // text, untrimmed. "42" becomes 42.
    bool ok = false;
    const qint64 number = id.trimmed().toLongLong(&ok, 10);
    return ok ? Json(number) : Json(toStd(id));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool isUsablePlaylistCover(const QString &cover)
{
    const QString text = cover.trimmed();
    if (text.isEmpty() || text.contains(u"undefined"_s))
        return false;
    // The marker rules a cover out only in a full http(s) address; the bare path
    // "/v1/albumarts/x.jpg" is the form that is stored and passes.
    return !isHttp(text) || !text.contains(marker());
}

std::optional<QString> albumArtsRelativePath(const QString &text)
{
    const qsizetype at = text.indexOf(marker());
    if (at < 0)
        return std::nullopt;
    QString path = text.mid(at);
    const qsizetype query = path.indexOf(u'?');
    if (query >= 0)
        path.truncate(query);
    path = path.trimmed();
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> persistableCoverUrl(const ContentItem &track)
{
    // thumbnailOf gives nothing for a picture with "undefined" in it, and the fallback to the
    // item's image URL can bring such a text back, so it is tested again below.
    const QString image = playlist_records::thumbnailOf(track)
                              .value_or(track.imageUrl.value_or(QString()))
                              .trimmed();
    if (!image.isEmpty() && !image.contains(u"undefined"_s))
        return albumArtsRelativePath(image).value_or(image);

    const Json &raw = track.raw;
    const QString albumArt = memberText(raw, "album_art").trimmed();
    // The marker is put in front only when the path lacks it, so it is never doubled.
    if (!albumArt.isEmpty() && !albumArt.startsWith(u"http"_s))
        return albumArt.contains(marker()) ? albumArt : marker() + albumArt;

    const QString albumId = playlist_records::firstNonEmpty(
        {playlist_records::candidateText(presentMember(raw, "#abi")),
            playlist_records::candidateText(presentMember(raw, "albumId"))});
    if (const auto fragment = queue_artwork::albumArtFragmentFromAbi(albumId))
        return marker() + *fragment;
    return std::nullopt;
}

Json sanitizePlaylistWriteBody(Json body)
{
    for (const char *key : {"thumbnail", "thumbnailUrl"}) {
        const QString cover = valueText(presentMember(body, key)).trimmed();
        // Empty covers are skipped, not erased, so playlistMetaBody can send an empty
        // "thumbnailUrl".
        if (cover.isEmpty() || isUsablePlaylistCover(cover))
            continue;
        if (const auto path = albumArtsRelativePath(cover))
            body[key] = toStd(*path);
        else
            body.erase(key);
    }
    return body;
}

Json normalizeJsonNumbers(Json value)
{
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The bound stays under 2^63 (about 9.22e18), the limit of a 64-bit integer. Larger reals,
        // fractions and non-finite values are returned unchanged.
        if (std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 9e18)
            return Json(clampedInteger(number));
    } else if (value.is_object() || value.is_array()) {
        for (Json &element : value)
            element = normalizeJsonNumbers(std::move(element));
    }
    return value;
}

std::optional<qint64> cloudId(const Json *value)
{
    bool ok = false;
    const qint64 id = OrviaDto::idString(value).toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

std::optional<qint64> playlistTrackCount(const ContentItem &playlist)
{
    // A key whose value gives no number does not end the search: an unreadable "trackCount" still
    // lets "tracksCount" answer.
    for (const char *key : {"trackCount", "tracksCount"}) {
        if (const auto count = integerPartOrDecimalText(presentMember(playlist.raw, key)))
            return count;
    }
    return std::nullopt;
}

QString lastUpdateStamp(const QDateTime &time)
{
    // The zone is a fixed text, true only because the time is converted to UTC first.
    return time.toUTC().toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s) + u"+0000"_s;
}

Json playlistMetaBody(const PlaylistMeta &meta, const QDateTime &now)
{
    Json body = meta.base && meta.base->raw.is_object() ? meta.base->raw : Json::object();
    for (const char *key : {"source", "tracks", "playlist", "items", "PLAY_TAG"})
        body.erase(key);
    // Without an id in `meta`, an "id" in the base record stays in the body.
    if (meta.id)
        body["id"] = idValue(*meta.id);
    body["clientKey"] = toStd(meta.clientKey);
    body["type"] = toStd(meta.type);
    body["title"] = toStd(meta.title);
    body["comment"] = toStd(meta.intro);
    body["share"] = toStd(meta.share);
    Json tags = Json::array();
    for (const QString &tag : meta.tags)
        tags.push_back(toStd(tag));
    body["tags"] = std::move(tags);
    body["isOrvia"] = true;
    body["thumbnailUrl"] = toStd(meta.cover);
    // With an empty cover, a "thumbnail" from the base stays while "thumbnailUrl" is emptied.
    if (!meta.cover.isEmpty())
        body["thumbnail"] = toStd(meta.cover);
    const QString given = meta.lastUpdate.value_or(QString()).trimmed();
    body["lastUpdateDateTime"] = toStd(given.isEmpty() ? lastUpdateStamp(now) : given);
    // Sanitised last, so that it covers both the cover just written and one taken over from the
    // base.
    return sanitizePlaylistWriteBody(std::move(body));
}

Json playlistTrackBodies(
    const QList<ContentItem> &tracks, const QString &type, const QString &connectedDeviceId)
{
    Json bodies = Json::array();
    const qsizetype count = tracks.size();
    for (qsizetype i = 0; i < count; ++i) {
        const ContentItem &track = tracks.at(i);
        Json body = normalizeJsonNumbers(playlist_records::trackBody(
            playlist_records::trackEntityType(track, type), track, connectedDeviceId));
        // Counts down from the list's size: three tracks get 3, 2 and 1. The numbers follow the
        // list as passed, so duplicates have to be removed before the call.
        body["sort"] = qint64(count - i);
        bodies.push_back(std::move(body));
    }
    return bodies;
}

Json deleteTrackBody(const ContentItem &track)
{
    Json body = playlist_records::trackPayload(track);
    if (memberText(body, "clientKey").trimmed().isEmpty())
        body["clientKey"] = toStd(track.id);
    // Login parts are stripped here as they are in trackIdentity, so an address in this body has
    // the same form as in the track's identity.
    return playlist_records::withoutUserInfo(normalizeJsonNumbers(std::move(body)));
}

bool needsCopyBeforeAppend(
    const QList<ContentItem> &added, const QString &type, const ContentItem &playlist)
{
    if (added.isEmpty())
        return false;
    // Adding "VIDEO" tracks to a "MUSIC" playlist gives true; adding "music" ones gives false, as
    // does a playlist with no type.
    const QString own = memberText(playlist.raw, "type").toUpper();
    return !own.isEmpty() && own != u"UNITED"_s && own != type.toUpper();
}

} // namespace orvia::playlist_body
