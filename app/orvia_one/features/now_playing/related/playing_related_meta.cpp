/*
 * Draws from a playback, and from the JSON record it carries, the ids and labels that related
 * content is looked up by, and joins them into load keys. The record's layout differs by source,
 * so each source has its own reader, and a missing or malformed part becomes empty text or no
 * value instead of an error. Each fromPlayback() sets its own order of preference between the
 * record and the playback's fields. That order matters beyond the lookup, since the chosen values
 * also decide which playbacks share a key. The remaining functions take credits, genre names and
 * artist items out of raw records.
 */
#include "orvia_one/features/now_playing/related/playing_related_meta.h"

#include "core/json.h"
#include "core/lenient_json.h"
#include "data/dtos/apple_music_dto.h"
#include "data/dtos/tidal_dto.h"
#include "models/playback_state.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The sub-app record when it is a JSON object; anything else counts as none.
Json subAppMap(const PlaybackState &playback)
{
    if (playback.subAppJson.trimmed().isEmpty())
        return Json::object();
    const std::optional<Json> parsed = parseJson(playback.subAppJson);
    return parsed && parsed->is_object() ? *parsed : Json::object();
}

// Follows nested members and gives null at the first one missing. The result points into `map`, so
// the record must stay alive and unchanged while it is used.
const Json *path(const Json &map, std::initializer_list<std::string_view> keys)
{
    const Json *at = &map;
    for (const std::string_view key : keys) {
        at = presentMember(*at, key);
        if (!at)
            return nullptr;
    }
    return at;
}

QString joinKey(const QList<std::optional<QString>> &values)
{
    QStringList parts;
    // A missing value is written as "null" to keep it distinct from an empty one: track 7 gives
    // "7|null" without an album id and "7|" with an empty one. Changing the order or number of
    // values changes the keys.
    for (const auto &value : values)
        parts.append(value ? *value : u"null"_s);
    return parts.join(u'|');
}

std::optional<QString> numberText(const std::optional<qint64> &value)
{
    return value ? std::optional<QString>(QString::number(*value)) : std::nullopt;
}

// Spaces are not trimmed here, so a value of blanks counts as text.
bool blank(const std::optional<QString> &value)
{
    return !value || value->isEmpty();
}

// ---- Tidal

struct TidalSubApp
{
    QString id;
    QString artistId;
    std::optional<QString> albumId;
};

std::optional<TidalSubApp> readTidalRecord(const Json &map)
{
    TidalSubApp record;
    record.id = memberText(map, "id");
    std::optional<QString> artistId;
    if (const Json *artist = presentObjectMember(map, "artist"))
        artistId = presentMemberText(*artist, "id");
    // The single artist object is preferred; the first entry of the list serves only when that
    // gave no id.
    if (blank(artistId)) {
        const Json *artists = presentMember(map, "artists");
        if (artists && artists->is_array() && !artists->empty() && (*artists)[0].is_object())
            artistId = presentMemberText((*artists)[0], "id");
    }
    record.artistId = artistId.value_or(QString());
    if (const Json *album = presentObjectMember(map, "album"))
        record.albumId = presentMemberText(*album, "id");
    // A record without any id counts as none, which lets parseTidalSubApp() move on to the next
    // candidate.
    if (record.id.isEmpty() && blank(artistId) && !record.albumId)
        return std::nullopt;
    return record;
}

std::optional<TidalSubApp> parseTidalSubApp(const Json &map)
{
    // The track may be wrapped in "item". When the wrapped object holds no id, the outer one is
    // read: {"item": {}, "id": "5"} gives track 5.
    if (const Json *inner = presentObjectMember(map, "item")) {
        if (auto record = readTidalRecord(*inner))
            return record;
    }
    return readTidalRecord(map);
}

// ---- Bugs

struct BugsSubApp
{
    QString trackId;
    std::optional<qint64> artistId;
    std::optional<qint64> genreId;
    std::optional<qint64> albumId;
};

std::optional<BugsSubApp> parseBugsSubApp(const PlaybackState &playback)
{
    // Unlike subAppMap(), this tells no record from an empty one: blank, unparsable or non-object
    // text gives none, whereas {} gives a record with its fields unset.
    if (playback.subAppJson.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Json> parsed = parseJson(playback.subAppJson);
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    const Json &map = *parsed;
    BugsSubApp record;
    record.trackId = firstPresentMemberText(map, {"track_id", "id"});
    const Json *artists = presentMember(map, "artists");
    if (artists && artists->is_array() && !artists->empty() && (*artists)[0].is_object()) {
        const Json &artist = (*artists)[0];
        record.artistId = integerOrIntegerText(presentMember(artist, "artist_id"));
        // The genre belongs to the first artist here, so a record without artists has no genre id
        // either.
        const Json *genres = presentMember(artist, "genres");
        if (genres && genres->is_array() && !genres->empty() && (*genres)[0].is_object())
            record.genreId = integerOrIntegerText(presentMember((*genres)[0], "genre_id"));
    }
    if (const Json *album = presentObjectMember(map, "album"))
        record.albumId = integerOrIntegerText(presentMember(*album, "album_id"));
    return record;
}

// ---- Apple Music

QStringList genreNamesFrom(const Json &map)
{
    // The nested list is preferred. The flat one is read only when the nested member is missing,
    // not when it is there with a type other than a list.
    const Json *names = path(map, {"attributes", "genreNames"});
    if (!names)
        names = presentMember(map, "genreNames");
    QStringList found;
    if (!names || !names->is_array())
        return found;
    for (const Json &name : *names) {
        // A null entry is mapped to empty text before conversion, so it is dropped and cannot turn
        // up as a genre name.
        const QString text = name.is_null() ? QString() : lenientTextForm(name);
        if (!text.isEmpty())
            found.append(text);
    }
    return found;
}

// Takes a copy because it adds members to the map. The parser's item is used only if it is an
// artist with an id; otherwise a plain item is built from the id alone, with an empty title when
// the entry has no attributes. Only an entry without an id gives none.
std::optional<ContentItem> appleArtistItem(Json map)
{
    if (memberText(map, "type").isEmpty())
        map["type"] = "artists";
    if (std::optional<ContentItem> item = AppleMusicDto::item(map);
        item && item->kind == ContentItemKind::artist && !item->id.isEmpty())
        return item;
    const QString id = memberText(map, "id");
    if (id.isEmpty())
        return std::nullopt;
    const Json *attributes = presentObjectMember(map, "attributes");
    const QString name = attributes ? memberText(*attributes, "name") : QString();
    map["source"] = "APPLE_MUSIC";
    return ContentItem{.kind = ContentItemKind::artist,
        .id = id,
        .title = name,
        .subtitle = QString(),
        .imageUrl = std::nullopt,
        .raw = std::move(map)};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Placeholder names become empty text, so they are not taken for a real artist or album and
// produce the same key as a blank label. The comparison is exact: "Unknown" is cleared, "unknown"
// is kept.
QString relatedCleanLabel(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == u"Unknown"_s || trimmed == u"알 수 없는 아티스트"_s)
        return QString();
    return trimmed;
}

MusicRelatedMeta MusicRelatedMeta::fromPlayback(const PlaybackState &playback)
{
    const Json map = subAppMap(playback);
    const Json *info = presentObjectMember(map, "mMusicSongInfo");
    // A named object, so that `song` can refer to it safely for the rest of the function when the
    // record has no song info.
    const Json none = Json::object();
    const Json &song = info ? *info : none;
    MusicRelatedMeta meta;
    meta.trackId = playback.trackId;
    if (meta.trackId.isEmpty())
        meta.trackId = firstPresentMemberText(song, {"id", "track_id"});
    meta.genreId = firstPresentMemberText(song, {"generid", "genreid", "genre_id"});
    // The fallback to the playback is chosen before cleaning. A record album of "Unknown"
    // therefore ends up empty and is not replaced by the playback's album.
    meta.album = relatedCleanLabel(presentMemberText(song, "album").value_or(playback.album));
    meta.artist = relatedCleanLabel(presentMemberText(song, "artist").value_or(playback.artist));
    QString albumKey = firstPresentMemberText(song, {"album_key", "#abi", "albumId"});
    // The playback's album id steps in only when none of the three members is present; a text that
    // is merely empty after reading does not trigger it.
    if (!presentMember(song, "album_key") && !presentMember(song, "#abi")
        && !presentMember(song, "albumId"))
        albumKey = playback.albumId.value_or(QString());
    albumKey = albumKey.trimmed();
    if (!albumKey.isEmpty())
        meta.albumKey = albumKey;
    const QString art = playback.artUrl.value_or(QString()).trimmed();
    if (!art.isEmpty()) {
        meta.art = art;
    } else {
        const QString songArt = memberText(song, "album_art").trimmed();
        // A picture from the record is taken only when it begins with "http", which covers https
        // as well; any other text leaves the art unset.
        if (songArt.startsWith(u"http"_s))
            meta.art = songArt;
    }
    return meta;
}

QobuzRelatedMeta QobuzRelatedMeta::fromPlayback(const PlaybackState &playback)
{
    const Json map = subAppMap(playback);
    QobuzRelatedMeta meta;
    meta.trackId = playback.trackId.isEmpty() ? memberText(map, "id") : playback.trackId;
    // Presence decides, not content: an album id on the playback wins over the record even when it
    // is empty text.
    if (playback.albumId)
        meta.albumId = *playback.albumId;
    else if (const Json *album = presentObjectMember(map, "album"))
        meta.albumId = memberText(*album, "id");
    // The album's artist comes first, then the performer, then the plain artist. Each later path
    // is tried only while the id is still empty.
    meta.artistId = valueText(path(map, {"album", "artist", "id"}));
    if (meta.artistId.isEmpty())
        meta.artistId = valueText(path(map, {"performer", "id"}));
    if (meta.artistId.isEmpty())
        meta.artistId = valueText(path(map, {"artist", "id"}));
    meta.performers = presentText(presentMember(map, "performers"));
    return meta;
}

TidalRelatedMeta TidalRelatedMeta::fromPlayback(const PlaybackState &playback)
{
    const std::optional<TidalSubApp> record = parseTidalSubApp(subAppMap(playback));
    TidalRelatedMeta meta;
    meta.trackId
        = !playback.trackId.isEmpty() ? playback.trackId : (record ? record->id : QString());
    // The record's artist wins over the playback's own id, and the playback's artist list comes
    // last, giving the first entry that has an id.
    if (record && !record->artistId.isEmpty()) {
        meta.artistId = record->artistId;
    } else if (!blank(playback.artistId)) {
        meta.artistId = playback.artistId;
    } else {
        // Kept as the starting value, so when no listed artist has an id the result stays as the
        // playback had it, unset or empty, and the key reflects which.
        meta.artistId = playback.artistId;
        for (const PlaybackArtist &artist : playback.artists) {
            if (!artist.id.isEmpty()) {
                meta.artistId = artist.id;
                break;
            }
        }
    }
    meta.albumId = playback.albumId ? playback.albumId : (record ? record->albumId : std::nullopt);
    // Empty text becomes no value, so the key shows "null" for both cases.
    if (meta.albumId && meta.albumId->isEmpty())
        meta.albumId.reset();
    meta.video = playback.playType.toUpper() == u"TIDAL_VIDEO"_s;
    return meta;
}

BugsRelatedMeta BugsRelatedMeta::fromPlayback(const PlaybackState &playback)
{
    const std::optional<BugsSubApp> record = parseBugsSubApp(playback);
    BugsRelatedMeta meta;
    // The record's track id goes first here, while the other sources prefer the playback's. The
    // numeric ids come from the record alone: for track 12 without a record the joined key is
    // "12|null|null|null".
    meta.trackId = record && !record->trackId.isEmpty() ? record->trackId : playback.trackId;
    if (record) {
        meta.artistId = record->artistId;
        meta.albumId = record->albumId;
        meta.genreId = record->genreId;
    }
    return meta;
}

QString musicRelatedLoadKey(const MusicRelatedMeta &meta)
{
    // The album key and the art are left out, so playbacks that differ only in those share one
    // load.
    return joinKey({meta.trackId, meta.genreId, meta.album, meta.artist});
}

QString qobuzRelatedLoadKey(const QobuzRelatedMeta &meta)
{
    // The artist id and the performers are not part of the key; a track is told apart by its own
    // id and its album's.
    return joinKey({meta.trackId, meta.albumId});
}

QString tidalRelatedLoadKey(const TidalRelatedMeta &meta)
{
    return joinKey(
        {meta.trackId, meta.artistId, meta.albumId, meta.video ? u"true"_s : u"false"_s});
}

QString bugsRelatedLoadKey(const BugsRelatedMeta &meta)
{
    return joinKey({meta.trackId, numberText(meta.artistId), numberText(meta.albumId),
        numberText(meta.genreId)});
}

QString appleMusicRelatedLoadKey(const PlaybackState &playback)
{
    // Built from the playback's own fields, so differences in the record do not lead to a
    // different key.
    return joinKey({playback.trackId, playback.artistId, playback.albumId});
}

QString ziruzIruzRelatedLoadKey(const PlaybackState &playback)
{
    return joinKey({playback.trackId, playback.artistId});
}

// Groups the names by role, in the order the roles first appear: "Ann, Piano - Bob, Drums - Cy,
// Piano" gives Piano with Ann and Cy, then Drums with Bob. A part without a comma, a name or a
// role is skipped.
QList<RelatedCreditEntry> parseQobuzRelatedCredits(const std::optional<QString> &performers)
{
    QList<RelatedCreditEntry> entries;
    if (!performers || performers->trimmed().isEmpty())
        return entries;
    for (const QString &part : performers->split(u'-')) {
        const qsizetype comma = part.indexOf(u',');
        if (comma < 0)
            continue;
        const QString name = part.left(comma).trimmed();
        // Everything after the first comma is one role: "Ann, Piano, Voice" gives the role "Piano,
        // Voice".
        const QString role = part.mid(comma + 1).trimmed();
        if (name.isEmpty() || role.isEmpty())
            continue;
        auto entry = std::find_if(entries.begin(), entries.end(),
            [&role](const RelatedCreditEntry &e) { return e.role == role; });
        if (entry == entries.end()) {
            entries.append(RelatedCreditEntry{.role = role, .names = {name}});
        } else if (!entry->names.contains(name)) {
            entry->names.append(name);
        }
    }
    return entries;
}

QList<ContentItem> appleMusicRelatedRecordArtists(const PlaybackState &playback)
{
    QList<ContentItem> artists;
    const Json record = subAppMap(playback);
    const Json *data = path(record, {"relationships", "artists", "data"});
    if (data && data->is_array()) {
        for (const Json &entry : *data) {
            if (!entry.is_object())
                continue;
            // The order of the record is kept, and entries without an id drop out.
            if (std::optional<ContentItem> item = appleArtistItem(entry))
                artists.append(*item);
        }
    }
    return artists;
}

QStringList appleMusicRelatedGenreNames(const PlaybackState &playback)
{
    return genreNamesFrom(subAppMap(playback));
}

QList<ContentItem> tidalRelatedAlbumArtists(const QList<ContentItem> &albums)
{
    QList<ContentItem> artists;
    if (albums.isEmpty())
        return artists;
    // Only the first album is consulted; when it has no artist list the result is empty, even if
    // later albums have one.
    const Json *list = presentMember(albums.first().raw, "artists");
    if (!list || !list->is_array())
        return artists;
    for (const Json &entry : *list) {
        if (!entry.is_object())
            continue;
        const QString id = memberText(entry, "id");
        const QString name = memberText(entry, "name");
        // Both are needed: the id to identify the artist and the name as the title.
        if (id.isEmpty() || name.isEmpty())
            continue;
        // The source is added to a copy, so the album's own record stays as it was.
        Json raw = entry;
        raw["source"] = "TIDAL";
        artists.append(ContentItem{.kind = ContentItemKind::artist,
            .id = id,
            .title = name,
            .subtitle = QString(),
            .imageUrl = TidalDto::artistImageUrl(entry),
            .raw = std::move(raw)});
    }
    return artists;
}

} // namespace orvia
