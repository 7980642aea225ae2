/*
 * Carries a library track through its record forms: wireTrack and trackItem build the list item
 * from a MusicTrack, deviceTrack reduces an item to a queue entry, and musicQueueRecord maps such
 * a record to long key names. musicTracksFromTrlMaps goes the other way, from compact-key records
 * back to tracks. The enrich functions and tracksWithAlbumArt fill gaps in album ids, art and
 * thumbnails for whole lists. No state is kept between calls; what links the steps is the record
 * itself, since the art rules read the ids and thumbnails that earlier steps wrote into it.
 */
#include "sources/music/music_track_records.h"

#include "core/capped_text.h"
#include "core/lenient_json.h"
#include "data/dtos/queue_artwork.h"
#include "sources/music/music_records.h"

#include <QSet>
#include <QUrl>

#include <initializer_list>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace orvia::music_track_records {

namespace {
namespace ORVIA_UNIT {

const QString AlbumArtPath = u"/v1/albumarts/"_s;
const QString Loopback = u"127.0.0.1"_s;

QString trimmedMember(const Json &record, std::string_view key)
{
    return memberText(record, key).trimmed();
}

// Records can hold the words "null" or "undefined" as text, and these count as no value. The match
// is exact in case and spacing, so callers pass trimmed text.
bool isNullWord(const QString &text)
{
    return text.isEmpty() || text == u"null"_s || text == u"undefined"_s;
}

// The text of the first of `keys` that is present, or `fallback` when none is.
QString firstOr(
    const Json &record, std::initializer_list<std::string_view> keys, const QString &fallback = {})
{
    const Json *value = firstPresentMember(record, keys);
    return value ? valueText(value) : fallback;
}

// Text that is not a whole number in int range counts as 0: " 24 " gives 24, while "44.1", "24bit"
// and an empty text give 0.
int wholeOrZero(const Json &record, std::string_view key)
{
    bool ok = false;
    const int value = memberText(record, key).trimmed().toInt(&ok);
    return ok ? value : 0;
}

// The album id an entry names itself: "#abi", else "albumId", trimmed.
QString ownAlbumId(const Json &record)
{
    return firstOr(record, {"#abi", "albumId"}).trimmed();
}

// Empty when there is no album id or when no fragment can be made from it, so callers need only
// one test for both.
QString fragmentOfAlbum(const QString &albumId)
{
    if (albumId.isEmpty())
        return {};
    return queue_artwork::albumArtFragmentFromAbi(albumId).value_or(QString());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString albumArtFragment(const QString &value)
{
    const qsizetype at = value.indexOf(AlbumArtPath);
    if (at < 0)
        return {};
    const QString rest = value.mid(at + AlbumArtPath.size());
    const qsizetype query = rest.indexOf(u'?');
    return query < 0 ? rest : rest.left(query);
}

QString albumArtHttpForSet(const QString &url)
{
    // Strict parsing rejects malformed URLs instead of repairing them, and a rejected text goes
    // back to the caller exactly as it came.
    QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme().isEmpty() || parsed.host().isEmpty())
        return url;
    const QString host = parsed.host();
    if (host == Loopback || host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0)
        return url;
    parsed.setHost(Loopback);
    // Fully encoded, so spaces and non-ASCII characters in the path stay percent-encoded in the
    // text that is handed on.
    return parsed.toString(QUrl::FullyEncoded);
}

// Tries the sources from most to least specific and returns the first that gives something: a full
// URL with "/art/" in it under one of five keys, then "album_art" itself, then the fragment of the
// hinted album, and last a fragment cut out of a thumbnail URL. Changing the order changes which
// picture wins when a record carries several.
QString albumArtForMusicSong(const Json &record, const QString &albumHint)
{
    for (const std::string_view key :
        {"artUrl", "thumbnailUrl", "imageUrl", "thumbnail", "album_art"}) {
        const QString value = trimmedMember(record, key);
        if (value.startsWith(u"http"_s) && value.contains(u"/art/"_s))
            return albumArtHttpForSet(value);
    }
    const QString art = trimmedMember(record, "album_art");
    if (!art.isEmpty() && art != u"null"_s) {
        if (art.startsWith(u"http"_s))
            return albumArtHttpForSet(art);
        // A value with neither a leading slash nor a scheme is taken to be a fragment already, so
        // "ab/7" is returned as it is. "/v1/albumarts/ab/7?s=2" goes on to the cut below and also
        // ends as "ab/7".
        if (!art.startsWith(u'/') && !art.contains(u"://"_s))
            return art;
        if (const QString cut = albumArtFragment(art); !cut.isEmpty())
            return cut;
    }
    if (const QString hinted = fragmentOfAlbum(albumHint); !hinted.isEmpty())
        return hinted;
    // "album_art" is not in this list because its fragment was already tried above.
    for (const std::string_view key : {"artUrl", "thumbnailUrl", "imageUrl", "thumbnail"}) {
        if (const QString cut = albumArtFragment(trimmedMember(record, key)); !cut.isEmpty())
            return cut;
    }
    return {};
}

// An optional field that is not set leaves its key out, so that later presence tests and fallbacks
// such as "#abi" else "albumId" see it as missing. Several fields are also left out when their
// text is empty.
Json wireTrack(const MusicTrack &track)
{
    Json record = Json::object();
    record["#idx"] = track.id;
    if (track.fileItemId)
        record["#fii"] = *track.fileItemId;
    record["#tit"] = track.title;
    record["#art"] = track.artist;
    if (track.artistId)
        record["#ari"] = *track.artistId;
    record["#abm"] = track.album;
    if (track.albumId)
        record["#abi"] = *track.albumId;
    if (track.path && !track.path->isEmpty()) {
        record["#pat"] = *track.path;
        record["path"] = *track.path;
    }
    if (track.ptp && !track.ptp->trimmed().isEmpty())
        record["#ptp"] = *track.ptp;
    // Milliseconds are preferred because whole seconds have lost the remainder. A track with only
    // 215 seconds is written as "215000"; the widening to qint64 comes before the multiplication,
    // which would overflow an int above 2,147,483 seconds.
    if (track.durationMs)
        record["#len"] = QString::number(*track.durationMs);
    else if (track.duration)
        record["#len"] = QString::number(qint64(*track.duration) * 1000);
    // The original text goes first so that its form survives: "0007" is written back as "0007",
    // while the number alone would give "7". The disc number below follows the same rule.
    if (track.trackNumberText && !track.trackNumberText->isEmpty())
        record["#tdx"] = *track.trackNumberText;
    else if (track.trackNumber)
        record["#tdx"] = QString::number(*track.trackNumber);
    if (track.discNumberText && !track.discNumberText->isEmpty())
        record["#dsc"] = *track.discNumberText;
    else if (track.discNumber)
        record["#dsc"] = QString::number(*track.discNumber);
    if (track.discIndex && !track.discIndex->isEmpty())
        record["#ddx"] = *track.discIndex;
    if (track.dateAdded)
        record["#add"] = *track.dateAdded;
    if (track.modifyTime && !track.modifyTime->isEmpty())
        record["#mtm"] = *track.modifyTime;
    if (track.playCount && !track.playCount->isEmpty())
        record["#pla"] = *track.playCount;
    record["#fav"] = track.isFavorite ? "1" : "0";
    if (track.genre)
        record["#gne"] = *track.genre;
    if (track.genreId && !track.genreId->isEmpty())
        record["#gni"] = *track.genreId;
    const QString thumbnail = track.thumbnailUrl.value_or(QString());
    if (!thumbnail.trimmed().isEmpty())
        record["thumbnailUrl"] = thumbnail;

    // A small record with just the thumbnail and the album's fragment is put through the common
    // art rules. A thumbnail URL that starts with "http" and contains "/art/" therefore wins over
    // the fragment. The key is written even when the result is empty.
    Json art = Json::object();
    art["thumbnailUrl"] = thumbnail;
    const QString albumId = track.albumId.value_or(QString());
    if (const QString fragment = fragmentOfAlbum(albumId); !fragment.isEmpty())
        art["album_art"] = fragment;
    record["album_art"] = albumArtForMusicSong(art, albumId);
    return record;
}

void putArt(ContentItem &item, const LibraryDevice &device)
{
    // An image URL needs the streamer's address, so without one the item keeps the image it has.
    if (device.ip.trimmed().isEmpty())
        return;
    std::optional<QString> resolved;
    // The order is the preference: the item's own image, then the record's thumbnail, then the
    // album id. A candidate that cannot be resolved does not end the search; the next one is
    // tried.
    for (const QString &candidate : {item.imageUrl.value_or(QString()).trimmed(),
             trimmedMember(item.raw, "thumbnailUrl"), trimmedMember(item.raw, "#abi")}) {
        if (isNullWord(candidate))
            continue;
        resolved = queue_artwork::musicAlbumArtUrl(candidate, device.ip.trimmed());
        if (resolved)
            break;
    }
    // When nothing was resolved the present image stays, and an equal value is not written again.
    if (resolved && resolved != item.imageUrl)
        item.imageUrl = std::move(resolved);
}

ContentItem withArt(const ContentItem &item, const LibraryDevice &device)
{
    ContentItem shown = item;
    putArt(shown, device);
    return shown;
}

ContentItem trackItem(const MusicTrack &track, const LibraryDevice &device)
{
    // The long key names are added on top of the compact ones, so the same record serves readers
    // of either spelling.
    Json raw = wireTrack(track);
    raw["source"] = "MUSIC";
    raw["album"] = track.album;
    if (track.albumId)
        raw["albumId"] = *track.albumId;
    if (track.artistId)
        raw["artistId"] = *track.artistId;
    // Seconds as a number here, beside "#len", which holds milliseconds as text: 215 next to
    // "215000".
    if (track.duration)
        raw["duration"] = *track.duration;
    if (!device.deviceId.isEmpty())
        raw["macAddress"] = device.deviceId;
    if (track.discNumber)
        raw["discNumber"] = *track.discNumber;
    const ContentItem item{.kind = ContentItemKind::track,
        .id = track.id,
        .title = track.title,
        .subtitle = track.artist,
        .imageUrl = track.thumbnailUrl,
        .raw = std::move(raw)};
    return withArt(item, device);
}

Json deviceTrack(const ContentItem &item)
{
    // A raw value that is not an object is replaced by an empty object, because the erasing and
    // key writes below need one.
    Json entry = item.raw.is_object() ? item.raw : Json::object();
    entry.erase("source");
    entry.erase("_isPlayable");
    // The item's image is used only when the record has neither thumbnail key. A blank or "null"
    // value in the record is not replaced by the image; it is merely not copied to "thumbnailUrl".
    const Json *thumb = firstPresentMember(entry, {"thumbnailUrl", "thumbnail"});
    const QString thumbnail
        = (thumb ? valueText(thumb) : item.imageUrl.value_or(QString())).trimmed();
    if (!isNullWord(thumbnail))
        entry["thumbnailUrl"] = thumbnail;
    // The album id is put under whichever of the two keys lacks it, and a key that is present
    // keeps its value. This comes before the art lookup, which takes the id as its hint.
    const QString albumId = ownAlbumId(entry);
    if (!albumId.isEmpty()) {
        if (!presentMember(entry, "#abi"))
            entry["#abi"] = albumId;
        if (!presentMember(entry, "albumId"))
            entry["albumId"] = albumId;
    }
    // Runs last because it reads the thumbnail and the id set above. An empty result leaves any
    // "album_art" already in the entry untouched.
    if (const QString art = albumArtForMusicSong(entry, albumId); !art.isEmpty())
        entry["album_art"] = art;
    return entry;
}

QString playPath(const Json &record)
{
    const QString path = firstOr(record, {"#pat", "path"});
    const QString suffix = memberText(record, "#ptp").trimmed();
    if (!path.contains(u"#s_cue"_s) && !suffix.isEmpty())
        return path + suffix;
    return path;
}

Json musicQueueRecord(const Json &record)
{
    // The album's text key serves twice, as "album_key" and as the hint for the art. The numeric
    // "album_id" is a constant 0, as are the counts, "star" and "year", since they are not read
    // from the record.
    const QString albumKey = firstOr(record, {"#abi", "albumId"});
    const QString composer = memberText(record, "#cps");
    Json queued = Json::object();
    queued["album"] = firstOr(record, {"#abm", "album"});
    queued["album_art"] = albumArtForMusicSong(record, albumKey);
    queued["album_id"] = 0;
    queued["album_key"] = albumKey;
    queued["artist"] = firstOr(record, {"#art", "artist"});
    queued["artist_id"] = firstOr(record, {"#ari", "artistId"});
    // Bit depth and sample rate are written as numbers, unlike the duration and the track and disc
    // indexes, which stay text.
    queued["bitdepth"] = wholeOrZero(record, "#bit");
    queued["composer"] = composer.isEmpty() ? u"Unknown"_s : composer;
    queued["composercnt"] = 0;
    queued["data"] = playPath(record);
    queued["discIndex"] = firstOr(record, {"#ddx", "#dsc"}, u"0001"_s);
    queued["duration"] = firstOr(record, {"#len"}, u"0"_s);
    queued["favCnt"] = 0;
    queued["gener_song_cnt"] = 0;
    queued["generid"] = firstOr(record, {"#gni"});
    queued["genernm"] = firstOr(record, {"#gne", "genre"});
    // "id" and "track_id" both carry the file item id, or "id" when there is none; the library's
    // own "#idx" goes separately into "idx".
    queued["id"] = firstOr(record, {"#fii", "id"});
    queued["isMobile"] = false;
    queued["isSelected"] = false;
    queued["mime_type"] = firstOr(record, {"#for"});
    queued["modifyTime"] = firstOr(record, {"#mtm"});
    queued["num_of_song"] = 0;
    queued["num_of_tracks"] = 0;
    queued["samplerate"] = wholeOrZero(record, "#srt");
    queued["star"] = 0;
    queued["title"] = firstOr(record, {"#tit", "title"});
    queued["trackIndex"] = firstOr(record, {"#ttl", "#tdx"}, u"0001"_s);
    queued["track_id"] = firstOr(record, {"#fii", "id"});
    queued["idx"] = firstOr(record, {"#idx", "idx"});
    queued["year"] = 0;
    return queued;
}

// The order of the keys decides when a record has several ids: one with "#fii" "12" and "#abi"
// "a1" gives "12". A blank value is passed over rather than returned.
QString idFromTrlEntry(const Json &record)
{
    for (const std::string_view key : {"#fii", "#idx", "#ari", "#abi", "#cpi", "id", "clientKey"}) {
        if (const QString id = trimmedMember(record, key); !id.isEmpty())
            return id;
    }
    return {};
}

QStringList memberStringIds(const Json &record, std::string_view key)
{
    const Json *value = presentMember(record, key);
    return value ? stringIds(*value) : QStringList{};
}

// For example [" 7 ", "7", {"#fii": "7"}, null] gives the single id "7": the first is trimmed, the
// next two repeat it and the null has no text. A value that is not an array gives an empty list.
QStringList stringIds(const Json &value)
{
    QStringList ids;
    if (!value.is_array())
        return ids;
    QSet<QString> seen;
    for (const Json &element : value) {
        QString id;
        if (element.is_string())
            id = QString::fromStdString(element.get<std::string>()).trimmed();
        else if (element.is_object())
            id = idFromTrlEntry(element);
        else if (!element.is_null())
            id = lenientTextForm(element).trimmed();
        if (id.isEmpty() || seen.contains(id))
            continue;
        seen.insert(id);
        ids.append(id);
    }
    return ids;
}

// Unlike stringIds, this neither trims ids nor drops repeats. A "#aml" that is missing, not an
// array or without a usable id falls through to "albumIds". An empty result is what makes
// MusicSourceContext::artistAlbumIdsOf ask the library.
QStringList artistAlbumIds(const ContentItem &artist)
{
    for (const std::string_view key : {"#aml", "albumIds"}) {
        QStringList ids;
        const Json *list = presentMember(artist.raw, key);
        if (!list || !list->is_array())
            continue;
        for (const Json &element : *list) {
            if (const QString id = element.is_null() ? QString() : lenientTextForm(element);
                !id.isEmpty())
                ids.append(id);
        }
        if (!ids.isEmpty())
            return ids;
    }
    return {};
}

QList<MusicTrack> musicTracksFromTrlMaps(const Json &value)
{
    QList<MusicTrack> tracks;
    if (!value.is_array())
        return tracks;
    for (const Json &element : value) {
        if (!element.is_object())
            continue;
        // One of file id, path or title is enough to keep a record, so a kept track can still lack
        // the other two.
        if (!presentMember(element, "#fii") && !presentMember(element, "#pat")
            && !presentMember(element, "#tit"))
            continue;
        MusicTrack track;
        // The file item id stands in when there is no "#idx"; a record with neither still gives a
        // track, with an empty id.
        track.id = presentMember(element, "#idx") ? memberText(element, "#idx")
                                                  : memberText(element, "#fii");
        track.title = cappedText(memberText(element, "#tit"));
        track.artist = cappedText(memberText(element, "#art"));
        track.artistId = presentMemberText(element, "#ari");
        track.album = cappedText(memberText(element, "#abm"));
        track.albumId = presentMemberText(element, "#abi");
        track.path = presentMemberText(element, "#pat");
        track.ptp = presentMemberText(element, "#ptp");
        bool lengthOk = false;
        const qint64 length = memberText(element, "#len").trimmed().toLongLong(&lengthOk);
        // A length of "215500" sets 215500 ms and 215 s. "0" sets only a duration of 0 s, and text
        // that does not parse sets neither, so an unknown length stays different from a zero one.
        if (lengthOk && length >= 1)
            track.durationMs = length;
        if (lengthOk)
            track.duration = int(length / 1000);
        bool numberOk = false;
        const int number = memberText(element, "#tdx").trimmed().toInt(&numberOk);
        if (numberOk)
            track.trackNumber = number;
        // The text is kept beside the parsed number, so wireTrack can write the number back in its
        // first form.
        track.trackNumberText = presentMemberText(element, "#tdx");
        track.discNumber = music_records::discNumber(presentMemberText(element, "#dsc"),
            track.album, presentMemberText(element, "#ddx"), false);
        track.discNumberText = presentMemberText(element, "#dsc");
        track.discIndex = presentMemberText(element, "#ddx");
        track.fileItemId = presentMemberText(element, "#fii");
        tracks.append(std::move(track));
    }
    return tracks;
}

QList<Json> enrichQueueTracksAlbumArt(QList<Json> entries, const QString &albumId)
{
    const QString album = albumId.trimmed();
    const QString albumFragment = fragmentOfAlbum(album);
    // Without a fragment nothing is changed at all, not even the album ids of entries that have
    // none.
    if (albumFragment.isEmpty())
        return entries;
    for (Json &entry : entries) {
        const QString own = ownAlbumId(entry);
        // An entry without an album id is taken to belong to the given album and gets its id and
        // art, replacing any art it had. An entry that names an album is never given the list's
        // art: it gets the fragment of its own album, and only when its "album_art" is blank. This
        // keeps lists of mixed albums right.
        if (own.isEmpty()) {
            entry["#abi"] = album;
            entry["albumId"] = album;
            entry["album_art"] = albumFragment;
            continue;
        }
        const QString ownFragment = fragmentOfAlbum(own);
        if (!trimmedMember(entry, "album_art").isEmpty() || ownFragment.isEmpty())
            continue;
        entry["album_art"] = ownFragment;
    }
    return entries;
}

QList<Json> enrichQueueTracksThumbnail(QList<Json> entries, QString thumbnail)
{
    const auto thumbOf = [](const Json &entry) {
        return firstOr(entry, {"thumbnailUrl", "thumbnail"}).trimmed();
    };
    thumbnail = thumbnail.trimmed();
    // Without a usable thumbnail from the caller, the first entry that has one lends it to the
    // others. as_const keeps this search from detaching the shared list, which would copy it.
    if (thumbnail.isEmpty() || thumbnail == u"null"_s) {
        thumbnail.clear();
        for (const Json &entry : std::as_const(entries)) {
            const QString own = thumbOf(entry);
            if (!own.isEmpty() && own != u"null"_s) {
                thumbnail = own;
                break;
            }
        }
    }
    if (thumbnail.isEmpty())
        return entries;
    for (Json &entry : entries) {
        const QString own = thumbOf(entry);
        // Entries with a thumbnail of their own keep it, under whichever of the two keys it
        // stands.
        if (own.isEmpty() || own == u"null"_s)
            entry["thumbnailUrl"] = thumbnail;
    }
    return entries;
}

QList<ContentItem> tracksWithAlbumArt(const QList<ContentItem> &items, const QString &albumId,
    const QString &thumbnail, const LibraryDevice &device)
{
    const QString album = albumId.trimmed();
    const QString thumb = thumbnail.trimmed();
    const QString albumFragment = fragmentOfAlbum(album);
    QList<ContentItem> completed;
    completed.reserve(items.size());
    for (ContentItem item : items) {
        Json raw = item.raw;
        const QString own = ownAlbumId(raw);
        // Differs from enrichQueueTracksAlbumArt in that art already in the record is kept even
        // when the album id is filled in from the list.
        if (own.isEmpty() && !albumFragment.isEmpty()) {
            raw["#abi"] = album;
            raw["albumId"] = album;
            if (trimmedMember(raw, "album_art").isEmpty())
                raw["album_art"] = albumFragment;
        } else if (!own.isEmpty() && trimmedMember(raw, "album_art").isEmpty()) {
            if (const QString ownFragment = fragmentOfAlbum(own); !ownFragment.isEmpty())
                raw["album_art"] = ownFragment;
        }
        item = item.copyWith({.raw = raw});
        // The album's thumbnail is only for items with no picture in either place. The raw record
        // is the one edited above, so this second copy keeps the album id and art.
        if (item.imageUrl.value_or(QString()).trimmed().isEmpty()
            && trimmedMember(item.raw, "thumbnailUrl").isEmpty() && !thumb.isEmpty()) {
            raw["thumbnailUrl"] = thumb;
            item = item.copyWith({.imageUrl = thumb, .raw = raw});
        }
        // The display image comes last, since it is resolved from the image, thumbnail and album
        // id completed above.
        completed.append(withArt(item, device));
    }
    return completed;
}

} // namespace orvia::music_track_records
