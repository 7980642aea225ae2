/*
 * Reads tracks whose raw records come in several shapes and answers the same questions about each:
 * which kind it is, what identifies it, its picture, length, artists and type. trackPayload first
 * drops the display keys, and payloadKind, trackIdentity and trackEntityType then work on what is
 * left, while thumbnailOf, artistsOf and the type lookup go to the raw record itself. The detail
 * helpers do the field lookups. Answers mostly come from ordered candidate lists where the first
 * usable value wins, so reordering a list changes results. uniqueByIdentity compares the keys that
 * trackIdentity builds.
 */
#include "usecases/playlist/playlist_track_records.h"

#include "usecases/playlist/playlist_track_records_p.h"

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

namespace detail {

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
    // Static because the function returns a reference: callers may keep it after the call, so the
    // fallback map has to outlive it.
    static const Json empty = Json::object();
    return value && value->is_object() ? *value : empty;
}

const Json *nested(const Json &object, const char *outer, const char *key)
{
    const Json *map = mapMember(object, outer);
    return map ? member(*map, key) : nullptr;
}

QString text(const Json &object, const char *key)
{
    return memberText(object, key);
}

// Both parts are trimmed before they are joined and no separator is added, so "/music/" and
// "a.flac" give "/music/a.flac".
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

// "isServer" and "mDirectFileInfo" count by being there, whatever they hold, whereas "isFile" has
// to be true and "contentType" has to match exactly.
bool isFolderMusic(const Json &payload)
{
    return hasMember(payload, "isServer") || isTrue(member(payload, "isFile"))
        || text(payload, "contentType") == u"extMusic"_s || hasMember(payload, "mDirectFileInfo");
}

// The order is part of the key: a record with both "mv_id" and "track_id" is known by "mv_id".
// Moving a candidate gives existing records another key and so changes which tracks count as
// duplicates.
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

} // namespace detail

namespace {
namespace ORVIA_UNIT {

// Takes the three shapes an artist field comes in: a list of maps or plain values, one map, or one
// plain value. Names from a list or a map are appended untrimmed; artistsOf trims them and drops
// repeats.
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

// Folds the parts from the left, multiplying by 60 at each colon: "3:45" is 3 * 60 + 45 = 225 and
// "1:02:03" is 3723. One part that is no finite number, such as the empty one in "3:", fails the
// whole text through `ok`.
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

// The class after the scheme excludes "/", "?" and "#", so an "@" in a path or query is never
// matched. The match is greedy, so a password that itself holds an "@" is covered up to the last
// one.
const QRegularExpression &userInfoPattern()
{
    // The scheme, then "//", then everything up to the last "@" before the host ends.
    static const QRegularExpression pattern(u"^([A-Za-z][A-Za-z0-9+.-]*://)[^/?#]*@"_s);
    return pattern;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;
using namespace detail;

Json trackPayload(const ContentItem &track)
{
    Json payload = track.raw.is_object() ? track.raw : Json::object();
    payload.erase("source");
    payload.erase("PLAY_TAG");
    return payload;
}

// The first match wins, so a stream record that also carries "#pat" is still a VideoStream. The
// last two kinds differ only in whether a stored key is there.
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

// Narrower than the MusicDatabase kind: a record that has only "#idx" is of that kind but does not
// count as device music here.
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
        // Below 9e15 a double still holds each integer exactly (the limit is 2^53, about
        // 9.007e15), so the digits printed are those of the value. Larger numbers and fractions
        // take the ordinary text form.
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

// The branch is chosen by which key is there, not by whether it yields text. A record whose "#fii"
// is blank does not try the later branches, and an empty identity means uniqueByIdentity keeps the
// track.
QString trackIdentity(const ContentItem &track)
{
    const Json payload = trackPayload(track);
    QString identity;
    // Only the stream case uses the kind. MusicDatabase also covers records with just "#idx" or
    // "#pat", which have no "#fii" to identify them and must go on to the branches below.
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
    // Stripped last, for whichever branch ran, so the same file reached with different logins has
    // one identity.
    return withoutUserInfo(identity);
}

QList<ContentItem> uniqueByIdentity(const QList<ContentItem> &tracks)
{
    // The explicit reference return type keeps the lambda from copying each item.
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
    // The first key that yields text, in the order given; a null map yields the empty text, so
    // callers need not check it.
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
    // An "image" map on the track replaces the album's for these keys, even when it yields
    // nothing. The album's "large", "small" and "thumbnail" are still tried further down.
    const QString imageMap = image ? firstOf(image, {"url", "normal", "path"})
                                   : firstOf(albumImage, {"url", "normal", "path"});
    QString artwork;
    if (const Json *attributes = mapMember(raw, "attributes")) {
        if (const Json *art = mapMember(*attributes, "artwork")) {
            artwork = text(*art, "url");
            // The artwork address is a template: "{w}x{h}.jpg" becomes "300x300.jpg".
            artwork.replace(u"{w}"_s, u"300"_s).replace(u"{h}"_s, u"300"_s);
        }
    }
    const Json *imageValue = member(raw, "image");
    const QString imageText
        = imageValue && imageValue->is_string() ? candidateText(imageValue) : QString();

    // An "album_art" that does not start with "http" is passed over here; persistableCoverUrl
    // turns such a path into a stored one.
    const QString found = firstNonEmpty({track.imageUrl.value_or(QString()),
        candidateText(member(raw, "thumbnailUrl")), candidateText(member(raw, "thumbnail")),
        albumArt.startsWith(u"http"_s) ? albumArt : QString(), tidalCover, imageMap,
        firstOf(albumImage, {"large", "small", "thumbnail"}), artwork, imageText});
    // The check is on the winner only: a first candidate with "undefined" in it gives no picture,
    // and the later candidates are not tried.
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
            // A fraction in the last part is rounded: "3:45.6" is 225.6 and gives 226. A colon
            // text that cannot be read falls through to the general reading below.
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
    // For this type the first field that is there decides, and it is read without the colon
    // handling of durationSeconds. A result of 0 still falls through to the general list.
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
    // Unlike the branch above, a candidate that gives 0 does not end the search, so an empty or
    // zero "duration" still lets "#len" or the nested "data" answer.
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
    // Added last so that names from the record come first in the cleaned list; a subtitle equal to
    // one of them is dropped there.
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
    // Read from the raw record because trackPayload has already removed "source" and "PLAY_TAG".
    const QString own
        = firstNonBlankMemberText(mapOrEmpty(&track.raw), {"source", "PLAY_TAG", "type"});
    if (!isDeviceMusicPayload(trackPayload(track)))
        return own.isEmpty() ? playlistType : own;
    // The streamer's own tracks keep "VIDEO" in any letter case; each other tag, or none, becomes
    // "MUSIC".
    return own.toUpper() == u"VIDEO"_s ? u"VIDEO"_s : u"MUSIC"_s;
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

// Walks the values of maps and lists recursively; map keys are left as they are. A text is written
// back only when stripping changed it.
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
