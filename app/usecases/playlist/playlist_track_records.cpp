#include "usecases/playlist/playlist_track_records.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "data/dtos/apple_music_dto.h"
#include "data/dtos/queue_artwork.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia::playlist_records {

namespace {
namespace ORVIA_UNIT {

const Json *member(const Json &object, const char *key)
{
    return presentMember(object, key);
}

const Json *mapMember(const Json &object, const char *key)
{
    const Json *found = presentMember(object, key);
    return found && found->is_object() ? found : nullptr;
}

const Json &mapOrEmpty(const Json *value)
{
    static const Json empty = Json::object();
    return value && value->is_object() ? *value : empty;
}

// A member of the map member `outer`; nullptr when either is missing.
const Json *nested(const Json &object, const char *outer, const char *key)
{
    const Json *map = mapMember(object, outer);
    return map ? member(*map, key) : nullptr;
}

QString text(const Json &object, const char *key)
{
    return memberText(object, key);
}

QString patWithPtp(const Json &payload)
{
    const QString pat = text(payload, "#pat").trimmed();
    const QString ptp = text(payload, "#ptp").trimmed();
    if (pat.isEmpty())
        return ptp;
    return ptp.isEmpty() ? pat : pat + ptp;
}

const Json &directFile(const Json &payload)
{
    return mapOrEmpty(mapMember(payload, "mDirectFileInfo"));
}

bool isFolderMusic(const Json &payload)
{
    return hasMember(payload, "isServer") || isTrue(member(payload, "isFile"))
        || text(payload, "contentType") == u"extMusic"_s || hasMember(payload, "mDirectFileInfo");
}

QString deviceMusicType(const QString &type)
{
    return type.toUpper() == u"VIDEO"_s ? u"VIDEO"_s : u"MUSIC"_s;
}

QString createTrackClientKey(const Json &payload)
{
    return firstNonEmpty({candidateText(member(payload, "mv_id")),
        candidateText(member(payload, "clientKey")), candidateText(nested(payload, "item", "id")),
        candidateText(member(payload, "track_id")), candidateText(member(payload, "id")),
        candidateText(member(payload, "song_id")),
        candidateText(nested(payload, "mDirectFileInfo", "path"))});
}

QString youtubeClientKey(const ContentItem &track, const Json &payload)
{
    const QString url = text(payload, "url");
    QString videoId;
    const QUrl parsed(url);
    if (!url.isEmpty() && parsed.isValid())
        videoId = QUrlQuery(parsed).queryItemValue(u"v"_s, QUrl::FullyDecoded);
    return firstNonEmpty(
        {videoId, candidateText(member(payload, "id")), candidateText(member(payload, "videoId")),
            candidateText(member(payload, "clientKey")), track.id, url});
}

// The path a device track plays from; `body` adds its own keys as the last candidates.
QString musicPath(const Json &payload, const Json *body = nullptr)
{
    const Json &file = directFile(payload);
    const Json *data = member(payload, "data");
    const QString dataText = data && data->is_string() ? candidateText(data) : QString();
    const QString own = firstNonEmpty({candidateText(member(payload, "path")), patWithPtp(payload),
        candidateText(member(payload, "playUrl")),
        candidateText(nested(payload, "mMusicSongInfo", "data")),
        candidateText(member(file, "path")), candidateText(member(file, "uiPath")), dataText,
        candidateText(member(payload, "uiPath"))});
    if (!own.isEmpty() || !body)
        return own;
    return firstNonEmpty(
        {candidateText(member(*body, "path")), candidateText(member(*body, "playUrl")),
            candidateText(member(*body, "identificationKey"))});
}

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
    const QString path
        = firstNonEmpty({candidateText(member(body, "path")), musicPath(payload, &body)});
    body["macAddress"] = toStd(mac);
    body["macAddressFromDevice"] = toStd(mac);
    body["path"] = toStd(path);
    body["playUrl"] = toStd(firstNonEmpty({candidateText(member(body, "playUrl")), path}));
    body["identificationKey"]
        = toStd(firstNonEmpty({candidateText(member(body, "identificationKey")), path}));
    Json data = mapOrEmpty(member(body, "data"));
    data["macAddress"] = toStd(mac);
    if (!data.contains("trackId"))
        data["trackId"] = 0;
    body["data"] = std::move(data);
    return body;
}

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

void appendNames(const Json *value, QStringList &out)
{
    if (!value)
        return;
    const auto nameOf = [](const Json &map) {
        return firstPresentMemberText(map, {"name", "title"});
    };
    if (value->is_array()) {
        for (const Json &element : *value) {
            if (element.is_null())
                continue;
            const QString name = element.is_object() ? nameOf(element) : lenientTextForm(element);
            if (!name.trimmed().isEmpty())
                out.append(name);
        }
    } else if (value->is_object()) {
        const QString name = nameOf(*value);
        if (!name.isEmpty())
            out.append(name);
    } else {
        const QString name = lenientTextForm(*value).trimmed();
        if (!name.isEmpty())
            out.append(name);
    }
}

double wholeMinutesAndSeconds(const QString &text, bool *ok)
{
    double seconds = 0;
    for (const QString &part : text.split(u':')) {
        bool good = false;
        const double value = part.trimmed().toDouble(&good);
        if (!good || !std::isfinite(value)) {
            *ok = false;
            return 0;
        }
        seconds = seconds * 60 + value;
    }
    *ok = true;
    return seconds;
}

// A file of the streamer's folders, not rated yet, under every key the cloud plays it by.
void addFileKeys(Json &body, const QString &path, bool isDlna)
{
    body["star"] = 0;
    body["favorite"] = false;
    body["identificationKey"] = toStd(path);
    body["playUrl"] = toStd(path);
    body["path"] = toStd(path);
    Json data = Json::object();
    data["trackId"] = 0;
    if (isDlna)
        data["isDlna"] = true;
    body["data"] = std::move(data);
}

const QRegularExpression &userInfoPattern()
{
    // The scheme, then "//", then everything up to the last "@" before the host ends.
    static const QRegularExpression pattern(u"^([A-Za-z][A-Za-z0-9+.-]*://)[^/?#]*@"_s);
    return pattern;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

Json trackPayload(const ContentItem &track)
{
    Json payload = track.raw.is_object() ? track.raw : Json::object();
    payload.erase("source");
    payload.erase("PLAY_TAG");
    return payload;
}

PayloadKind payloadKind(const Json &payload)
{
    if (hasMember(payload, "streamType") && hasMember(payload, "textualUploadDate")
        && hasMember(payload, "viewCount"))
        return PayloadKind::VideoStream;
    if (hasMember(payload, "#fii") || hasMember(payload, "#idx") || hasMember(payload, "#pat"))
        return PayloadKind::MusicDatabase;
    if (isFolderMusic(payload))
        return PayloadKind::FolderFile;
    if (mapMember(payload, "mMusicSongInfo"))
        return PayloadKind::SongInfo;
    if (!hasMember(payload, "clientKey") && !hasMember(payload, "identificationKey"))
        return PayloadKind::ServiceTrack;
    return PayloadKind::StoredCloudTrack;
}

bool isDeviceMusicPayload(const Json &payload)
{
    return hasMember(payload, "#fii") || isFolderMusic(payload)
        || hasMember(payload, "mMusicSongInfo") || !patWithPtp(payload).isEmpty();
}

QString candidateText(const Json *value)
{
    if (!value || value->is_null())
        return {};
    if (value->is_number_float()) {
        const double number = value->get<double>();
        if (std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 9e15)
            return QString::number(clampedInteger(number));
    }
    return lenientTextForm(*value);
}

QString firstNonEmpty(std::initializer_list<QString> texts)
{
    for (const QString &candidate : texts) {
        const QString trimmed = candidate.trimmed();
        if (!trimmed.isEmpty() && trimmed != u"null"_s)
            return trimmed;
    }
    return {};
}

QString trackIdentity(const ContentItem &track)
{
    const Json payload = trackPayload(track);
    QString identity;
    const PayloadKind kind = payloadKind(payload);
    if (kind == PayloadKind::VideoStream) {
        identity = youtubeClientKey(track, payload);
    } else if (hasMember(payload, "#fii")) {
        identity = text(payload, "#fii");
    } else if (isFolderMusic(payload)) {
        identity = firstNonEmpty({candidateText(member(payload, "path")), patWithPtp(payload),
            candidateText(member(payload, "playUrl")),
            candidateText(member(directFile(payload), "path"))});
    } else if (const Json *info = mapMember(payload, "mMusicSongInfo")) {
        identity = text(*info, "data");
    } else {
        identity = createTrackClientKey(payload);
        if (identity.isEmpty())
            identity = text(payload, "identificationKey").trimmed();
    }
    return withoutUserInfo(identity);
}

QList<ContentItem> uniqueByIdentity(const QList<ContentItem> &tracks)
{
    return uniqueByIdentity(
        tracks, [](const ContentItem &track) -> const ContentItem & { return track; });
}

std::optional<QString> thumbnailOf(const ContentItem &track)
{
    const Json &raw = mapOrEmpty(&track.raw);
    const Json *album = mapMember(raw, "album");
    const Json *albumImage = album ? mapMember(*album, "image") : nullptr;

    const QString albumArt = text(raw, "album_art").trimmed();
    QString tidalCover;
    if (album) {
        if (const Json *cover = member(*album, "cover"); cover && !valueText(cover).isEmpty())
            tidalCover = queue_artwork::tidalImage(cover);
    }
    const auto firstOf = [](const Json *map, std::initializer_list<const char *> keys) {
        QString found;
        for (const char *key : keys) {
            found = firstNonEmpty({candidateText(map ? member(*map, key) : nullptr)});
            if (!found.isEmpty())
                break;
        }
        return found;
    };
    const Json *image = mapMember(raw, "image");
    const QString imageMap = image ? firstOf(image, {"url", "normal", "path"})
                                   : firstOf(albumImage, {"url", "normal", "path"});
    QString artwork;
    if (const Json *attributes = mapMember(raw, "attributes")) {
        if (const Json *art = mapMember(*attributes, "artwork")) {
            artwork = text(*art, "url");
            artwork.replace(u"{w}"_s, u"300"_s).replace(u"{h}"_s, u"300"_s);
        }
    }
    const Json *imageValue = member(raw, "image");
    const QString imageText
        = imageValue && imageValue->is_string() ? candidateText(imageValue) : QString();

    const QString found = firstNonEmpty({track.imageUrl.value_or(QString()),
        candidateText(member(raw, "thumbnailUrl")), candidateText(member(raw, "thumbnail")),
        albumArt.startsWith(u"http"_s) ? albumArt : QString(), tidalCover, imageMap,
        firstOf(albumImage, {"large", "small", "thumbnail"}), artwork, imageText});
    if (found.isEmpty() || found.contains(u"undefined"_s))
        return std::nullopt;
    return found;
}

int durationSeconds(const Json *value)
{
    if (!value || value->is_null())
        return 0;
    if (value->is_string()) {
        const QString textValue = fromStd(value->get<std::string>()).trimmed();
        if (textValue.isEmpty())
            return 0;
        if (textValue.contains(u':')) {
            bool ok = false;
            const double seconds = wholeMinutesAndSeconds(textValue, &ok);
            if (ok)
                return clampedInt(std::round(seconds));
        }
    }
    // Numbers and numeric texts: seconds, milliseconds or millionths, by size.
    return AppleMusicDto::durationSecondsFrom(value);
}

int trackDuration(const Json &payload)
{
    if (const int apple = AppleMusicDto::durationSecondsOf(payload); apple > 0)
        return apple;
    const Json &data = mapOrEmpty(mapMember(payload, "data"));
    const QString tag = firstPresentMemberText(payload, {"type", "EntityType"}).toUpper();
    if (tag == u"KUGOU"_s) {
        const Json *value = member(payload, "duration");
        if (!value)
            value = member(data, "duration");
        if (!value)
            value = member(payload, "durationSec");
        if (const int kugou = AppleMusicDto::durationSecondsFrom(value); kugou > 0)
            return kugou;
    }
    const Json *attributes = mapMember(payload, "attributes");
    for (const Json *candidate :
        {member(payload, "duration"), member(payload, "durationSec"), member(payload, "trackTime"),
            member(payload, "#len"), member(data, "duration"), member(data, "#len"),
            member(data, "len"), attributes ? member(*attributes, "durationInMillis") : nullptr}) {
        if (const int seconds = durationSeconds(candidate); seconds > 0)
            return seconds;
    }
    return 0;
}

QStringList artistsOf(const ContentItem &track)
{
    const Json &raw = mapOrEmpty(&track.raw);
    QStringList names;
    for (const char *key : {"artists", "artist", "performer"})
        appendNames(member(raw, key), names);
    for (const char *key : {"artistName", "#art", "channelName", "uploaderName"}) {
        const QString name = text(raw, key);
        if (!name.isEmpty())
            names.append(name);
    }
    if (const Json *attributes = mapMember(raw, "attributes")) {
        const QString name = text(*attributes, "artistName");
        if (!name.isEmpty())
            names.append(name);
    }
    if (!track.subtitle.isEmpty())
        names.append(track.subtitle);

    QStringList cleaned;
    for (const QString &name : std::as_const(names)) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty() && !cleaned.contains(trimmed))
            cleaned.append(trimmed);
    }
    return cleaned;
}

QString trackEntityType(const ContentItem &track, const QString &playlistType)
{
    const QString own
        = firstNonBlankMemberText(mapOrEmpty(&track.raw), {"source", "PLAY_TAG", "type"});
    if (!isDeviceMusicPayload(trackPayload(track)))
        return own.isEmpty() ? playlistType : own;
    return own.toUpper() == u"VIDEO"_s ? u"VIDEO"_s : u"MUSIC"_s;
}

namespace {
namespace ORVIA_UNIT {

// What each kind of payload writes a track's record from.
struct TrackFacts
{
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
    body["thumbnailUrl"] = toStd(facts.image);
    addFileKeys(body, path,
        isTrue(member(payload, "isDlna")) || isTrue(member(directFile(payload), "isDlna")));
    return withDeviceKeys(std::move(body), payload, facts.connectedDeviceId);
}

Json songInfoBody(const TrackFacts &facts)
{
    const Json &payload = facts.payload;
    const Json &info = mapOrEmpty(mapMember(payload, "mMusicSongInfo"));
    const QString path = firstNonEmpty({candidateText(member(info, "data")), musicPath(payload)});
    Json body = Json::object();
    body["type"] = toStd(deviceMusicType(facts.type));
    body["title"] = toStd(facts.track.title);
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
    body["data"] = item ? *item : payload;
    return withMusicDeviceKeys(std::move(body), payload, facts.connectedDeviceId);
}

Json storedTrackBody(const TrackFacts &facts)
{
    Json body = facts.payload;
    body["duration"] = facts.duration;
    if (text(facts.payload, "type").isEmpty())
        body["type"] = toStd(facts.type);
    return withMusicDeviceKeys(std::move(body), facts.payload, facts.connectedDeviceId);
}

} // namespace ORVIA_UNIT
} // namespace

Json trackBody(
    const QString &entityType, const ContentItem &track, const QString &connectedDeviceId)
{
    const Json payload = trackPayload(track);
    const int duration = trackDuration(payload);
    const QStringList artists = artistsOf(track);
    const QString image = thumbnailOf(track).value_or(QString());
    const PayloadKind kind = payloadKind(payload);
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

QString withoutUserInfo(const QString &text)
{
    if (!text.contains(u'@'))
        return text;
    QString stripped = text;
    const QRegularExpressionMatch match = userInfoPattern().match(text);
    if (match.hasMatch())
        stripped.replace(0, match.capturedLength(0), match.captured(1));
    return stripped;
}

Json withoutUserInfo(Json value)
{
    if (value.is_string()) {
        const QString textValue = fromStd(value.get<std::string>());
        const QString stripped = withoutUserInfo(textValue);
        if (stripped != textValue)
            value = toStd(stripped);
    } else if (value.is_object() || value.is_array()) {
        for (Json &element : value)
            element = withoutUserInfo(std::move(element));
    }
    return value;
}

} // namespace orvia::playlist_records
