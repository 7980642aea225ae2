/*
 * Turns a listed track into the JSON record a cloud playlist stores. trackBody reads the payload
 * once, classifies it, and gathers the shared values into TrackFacts before one builder for that
 * payload kind writes the record. Builders for the streamer's own tracks finish by adding device
 * keys; the service and stored builders add them only when the payload or the type calls for it.
 * Whichever builder runs, the result passes through withoutUserInfo last, so whole payloads copied
 * into the record are covered too.
 */
#include "usecases/playlist/playlist_track_body.h"

#include "core/lenient_json.h"
#include "usecases/playlist/playlist_track_records.h"
#include "usecases/playlist/playlist_track_records_p.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia::playlist_records {

using detail::createTrackClientKey;
using detail::directFile;
using detail::mapMember;
using detail::mapOrEmpty;
using detail::member;
using detail::nested;
using detail::patWithPtp;
using detail::text;
using detail::youtubeClientKey;

namespace {
namespace ORVIA_UNIT {

// The type the streamer's own tracks are written as: "VIDEO" for a video, else "MUSIC".
QString deviceMusicType(const QString &type)
{
    // The comparison ignores case, so "video" gives "VIDEO"; any other type, even an empty one, is
    // written as "MUSIC".
    return type.toUpper() == u"VIDEO"_s ? u"VIDEO"_s : u"MUSIC"_s;
}

// The path a device track plays from; `body` adds its own keys as the last candidates.
QString musicPath(const Json &payload, const Json *body = nullptr)
{
    const Json &file = directFile(payload);
    const Json *data = member(payload, "data");
    // "data" may hold a path as text or an object with further fields; only the text form may
    // count as a path.
    const QString dataText = data && data->is_string() ? candidateText(data) : QString();
    const QString own = firstNonEmpty({candidateText(member(payload, "path")), patWithPtp(payload),
        candidateText(member(payload, "playUrl")),
        candidateText(nested(payload, "mMusicSongInfo", "data")),
        candidateText(member(file, "path")), candidateText(member(file, "uiPath")), dataText,
        candidateText(member(payload, "uiPath"))});
    // The payload outranks the body: the body's keys are consulted only when no payload field gave
    // a path and the caller passed a body.
    if (!own.isEmpty() || !body)
        return own;
    return firstNonEmpty(
        {candidateText(member(*body, "path")), candidateText(member(*body, "playUrl")),
            candidateText(member(*body, "identificationKey"))});
}

// The payload's own address wins over the one nested in its "data", and the connected device's id
// is the last resort. The result is empty when none of them has text.
QString musicMac(const Json &payload, const QString &connectedDeviceId)
{
    return firstNonEmpty({candidateText(member(payload, "macAddress")),
        candidateText(member(payload, "macAddressFromDevice")),
        candidateText(nested(payload, "data", "macAddress")), connectedDeviceId});
}

// The keys that tie a track to the streamer it plays on.
Json withDeviceKeys(Json body, const Json &payload, const QString &connectedDeviceId)
{
    const QString mac = musicMac(payload, connectedDeviceId);
    // Settled before any key is overwritten, because musicPath may read the body's old "playUrl"
    // and "identificationKey". With no path in the body or the payload and a "playUrl" of
    // "/a.flac", the path becomes "/a.flac", and an empty "identificationKey" then takes it as
    // well.
    const QString path
        = firstNonEmpty({candidateText(member(body, "path")), musicPath(payload, &body)});
    body["macAddress"] = toStd(mac);
    body["macAddressFromDevice"] = toStd(mac);
    body["path"] = toStd(path);
    body["playUrl"] = toStd(firstNonEmpty({candidateText(member(body, "playUrl")), path}));
    body["identificationKey"]
        = toStd(firstNonEmpty({candidateText(member(body, "identificationKey")), path}));
    // Starts from the data the body already has, so keys put there by a builder, such as "isDlna"
    // or "albumId", survive. "trackId" gets 0 only when absent; an existing value is kept.
    Json data = mapOrEmpty(member(body, "data"));
    data["macAddress"] = toStd(mac);
    if (!data.contains("trackId"))
        data["trackId"] = 0;
    body["data"] = std::move(data);
    return body;
}

// Either sign is enough: a payload recognised as device music, or a body type of "MUSIC" or
// "VIDEO" in any case. A body typed "TIDAL" whose payload is not device music comes back
// unchanged, without an address or path.
Json withMusicDeviceKeys(Json body, const Json &payload, const QString &connectedDeviceId)
{
    const QString type = text(body, "type").toUpper();
    if (isDeviceMusicPayload(payload) || type == u"MUSIC"_s || type == u"VIDEO"_s)
        return withDeviceKeys(std::move(body), payload, connectedDeviceId);
    return body;
}

// What a listed track shows: its length, its artists and picture when it has them, and no
// rating yet.
void addListedFields(Json &body, int duration, const QStringList &artists, const QString &image)
{
    body["duration"] = duration;
    // Empty artists and an empty picture leave their keys out of the record rather than writing
    // blank values.
    if (!artists.isEmpty()) {
        Json list = Json::array();
        for (const QString &artist : artists)
            list.push_back(toStd(artist));
        body["artists"] = std::move(list);
    }
    if (!image.isEmpty())
        body["thumbnailUrl"] = toStd(image);
    body["star"] = 0;
    body["favorite"] = false;
}

// A file of the streamer's folders, not rated yet, under every key the cloud plays it by.
void addFileKeys(Json &body, const QString &path, bool isDlna)
{
    body["star"] = 0;
    body["favorite"] = false;
    body["identificationKey"] = toStd(path);
    body["playUrl"] = toStd(path);
    body["path"] = toStd(path);
    // Replaces whatever "data" the body had, so this has to run before withDeviceKeys adds the
    // address to it. "isDlna" is written only when true.
    Json data = Json::object();
    data["trackId"] = 0;
    if (isDlna)
        data["isDlna"] = true;
    body["data"] = std::move(data);
}

// What each kind of payload writes a track's record from.
struct TrackFacts
{
    // Both references point at objects owned by trackBody or its caller, so the facts must not
    // outlive that call.
    const ContentItem &track;
    const Json &payload;
    // The cloud's type of the track (the video service filed under its site's tag).
    QString type;
    int duration = 0;
    QStringList artists;
    // The thumbnail, none where it reads "undefined".
    QString image;
    QString connectedDeviceId;
};

// Writes the type as "YOUTUBE" itself, needing no entity type, and adds no device keys, artists or
// thumbnail.
Json videoStreamBody(const ContentItem &track, const Json &payload, int duration)
{
    Json body = Json::object();
    body["type"] = "YOUTUBE";
    body["clientKey"] = toStd(youtubeClientKey(track, payload));
    body["title"] = toStd(track.title);
    body["duration"] = duration;
    body["star"] = 0;
    body["favorite"] = false;
    body["playUrl"] = toStd(text(payload, "url"));
    body["data"] = Json::object();
    return body;
}

Json musicDatabaseBody(const TrackFacts &facts)
{
    const Json &payload = facts.payload;
    const QString path = musicPath(payload);
    const QString albumId = firstNonEmpty(
        {candidateText(member(payload, "#abi")), candidateText(member(payload, "albumId"))});
    const QString albumArt = text(payload, "album_art").trimmed();
    Json body = Json::object();
    body["type"] = toStd(deviceMusicType(facts.type));
    // The listed track's id serves as the key only when the payload has text in neither "#fii" nor
    // "#idx".
    body["clientKey"] = toStd(firstNonEmpty({candidateText(member(payload, "#fii")),
        candidateText(member(payload, "#idx")), facts.track.id}));
    const QString ownTitle = text(payload, "#tit");
    body["title"] = toStd(ownTitle.isEmpty() ? facts.track.title : ownTitle);
    addListedFields(body, facts.duration, facts.artists, facts.image);
    body["playUrl"] = toStd(path);
    body["path"] = toStd(path);
    Json data = Json::object();
    data["trackId"] = 0;
    if (!albumId.isEmpty()) {
        data["#abi"] = toStd(albumId);
        data["albumId"] = toStd(albumId);
    }
    if (!albumArt.isEmpty())
        data["album_art"] = toStd(albumArt);
    body["data"] = std::move(data);
    return withDeviceKeys(std::move(body), payload, facts.connectedDeviceId);
}

Json folderFileBody(const TrackFacts &facts)
{
    const Json &payload = facts.payload;
    const QString path = musicPath(payload);
    Json body = Json::object();
    body["type"] = toStd(deviceMusicType(facts.type));
    body["title"] = toStd(facts.track.title);
    body["clientKey"] = toStd(createTrackClientKey(payload));
    body["duration"] = facts.duration;
    // Written even when empty, unlike in addListedFields, so a folder file's record has this key
    // whether or not a picture was found.
    body["thumbnailUrl"] = toStd(facts.image);
    addFileKeys(body, path,
        isTrue(member(payload, "isDlna")) || isTrue(member(directFile(payload), "isDlna")));
    return withDeviceKeys(std::move(body), payload, facts.connectedDeviceId);
}

Json songInfoBody(const TrackFacts &facts)
{
    const Json &payload = facts.payload;
    const Json &info = mapOrEmpty(mapMember(payload, "mMusicSongInfo"));
    // The song info's "data" is put first here; musicPath alone would prefer the payload's "path"
    // or "playUrl" over it.
    const QString path = firstNonEmpty({candidateText(member(info, "data")), musicPath(payload)});
    Json body = Json::object();
    body["type"] = toStd(deviceMusicType(facts.type));
    body["title"] = toStd(facts.track.title);
    // The path stands in when no client key can be made from the payload, so the key is empty only
    // if the path is too.
    body["clientKey"] = toStd(firstNonEmpty({createTrackClientKey(payload), path}));
    body["duration"] = facts.duration;
    addFileKeys(body, path, isTrue(member(info, "isDlna")));
    return withDeviceKeys(std::move(body), payload, facts.connectedDeviceId);
}

Json serviceTrackBody(const TrackFacts &facts)
{
    const Json &payload = facts.payload;
    Json body = Json::object();
    body["type"] = toStd(facts.type);
    body["title"] = toStd(facts.track.title);
    body["clientKey"] = toStd(createTrackClientKey(payload));
    addListedFields(body, facts.duration, facts.artists, facts.image);
    const Json *item = mapMember(payload, "item");
    // A payload that wraps its track in "item" stores just that inner map; otherwise the payload
    // itself becomes "data".
    body["data"] = item ? *item : payload;
    return withMusicDeviceKeys(std::move(body), payload, facts.connectedDeviceId);
}

Json storedTrackBody(const TrackFacts &facts)
{
    // The stored record is the starting point, so its keys carry over. The duration is replaced by
    // the one trackDuration read, and the stored type outranks the entity type, which only fills
    // an empty one.
    Json body = facts.payload;
    body["duration"] = facts.duration;
    if (text(facts.payload, "type").isEmpty())
        body["type"] = toStd(facts.type);
    return withMusicDeviceKeys(std::move(body), facts.payload, facts.connectedDeviceId);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

Json trackBody(
    const QString &entityType, const ContentItem &track, const QString &connectedDeviceId)
{
    const Json payload = trackPayload(track);
    const int duration = trackDuration(payload);
    const QStringList artists = artistsOf(track);
    const QString image = thumbnailOf(track).value_or(QString());
    const PayloadKind kind = payloadKind(payload);
    // Handled before the facts are built, since this kind uses neither the artists, the picture
    // nor the device id.
    if (kind == PayloadKind::VideoStream)
        return withoutUserInfo(videoStreamBody(track, payload, duration));

    // The video service's own tag is not one the cloud files tracks under.
    const TrackFacts facts{.track = track,
        .payload = payload,
        .type = entityType == u"ZIRUZIRUZ"_s ? u"YOUTUBE"_s : entityType,
        .duration = duration,
        .artists = artists,
        .image = image.contains(u"undefined"_s) ? QString() : image,
        .connectedDeviceId = connectedDeviceId};
    Json body = Json::object();
    // VideoStream has already returned above; its label stays so that the switch names each kind
    // handled here.
    switch (kind) {
    case PayloadKind::MusicDatabase:
        body = musicDatabaseBody(facts);
        break;
    case PayloadKind::FolderFile:
        body = folderFileBody(facts);
        break;
    case PayloadKind::SongInfo:
        body = songInfoBody(facts);
        break;
    case PayloadKind::ServiceTrack:
        body = serviceTrackBody(facts);
        break;
    case PayloadKind::StoredCloudTrack:
    case PayloadKind::VideoStream:
        body = storedTrackBody(facts);
        break;
    }
    return withoutUserInfo(std::move(body));
}

} // namespace orvia::playlist_records
