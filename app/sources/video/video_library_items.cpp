/*
 * Builds the JSON records around a video, in both directions: models become list items whose
 * record carries the compact keys, and such records become the flat entries of the file player.
 * fileInfoTrack reads back the keys that albumItem and wireTrack write, so a key renamed on one
 * side must change on the other. deviceTrack then fills from the item what the record lacks.
 * Lengths are seconds in the records and milliseconds, as text, in the entries.
 */
#include "sources/video/video_library_items.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "sources/music/music_track_records.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia::video_library_items {

namespace {
namespace ORVIA_UNIT {

const QString VideoTag = u"VIDEO"_s;

Json idList(const QStringList &ids)
{
    Json list = Json::array();
    for (const QString &id : ids)
        list.push_back(id);
    return list;
}

QString firstText(const Json &raw, std::initializer_list<std::string_view> keys)
{
    return firstPresentMemberText(raw, keys);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ContentItem albumItem(const VideoAlbum &album)
{
    Json raw = Json::object();
    raw["source"] = VideoTag;
    raw["type"] = VideoTag;
    raw["trackIds"] = idList(album.trackIds);
    raw["trackCount"] = album.trackIds.size();
    // An unknown date is written as null, so the key is there either way.
    raw["dateAdded"] = album.dateAdded ? Json(*album.dateAdded) : Json();
    raw["favorite"] = album.favorite;
    raw["#idx"] = album.id;
    raw["#tit"] = album.title;
    raw["#abm"] = album.title;
    raw["#art"] = album.artist;
    raw["#aar"] = album.artist;
    if (!album.albumArtId.value_or(QString()).isEmpty())
        raw["#abi"] = *album.albumArtId;
    if (album.path)
        raw["#pat"] = *album.path;
    raw["#fav"] = album.favorite ? "1" : "0";
    if (!album.genre.value_or(QString()).isEmpty())
        raw["#gne"] = *album.genre;
    // The artist goes into the record only; unlike videoItem, this item gets no subtitle.
    return ContentItem{
        .kind = album.hasPlaylistMarker ? ContentItemKind::album : ContentItemKind::video,
        .id = album.id,
        .title = album.title,
        .imageUrl = album.imageUrl,
        .raw = std::move(raw)};
}

Json wireTrack(const MusicTrack &track)
{
    // The music library's record, but the video library keeps its length in seconds.
    Json raw = music_track_records::wireTrack(track);
    // Both branches matter: the music record's own "#len" is replaced or removed, never left,
    // because playDurationMs would take it for seconds and multiply it by 1000.
    if (track.duration)
        raw["#len"] = QString::number(*track.duration);
    else
        raw.erase("#len");
    return raw;
}

ContentItem videoItem(const MusicTrack &track)
{
    Json raw = wireTrack(track);
    raw["source"] = VideoTag;
    raw["type"] = VideoTag;
    if (track.duration)
        raw["duration"] = *track.duration;
    return ContentItem{.kind = ContentItemKind::video,
        .id = track.id,
        .title = track.title,
        .subtitle = track.artist,
        .imageUrl = track.thumbnailUrl,
        .raw = std::move(raw)};
}

QList<ContentItem> genreItems()
{
    static const QStringList keys{u"Unknown"_s, u"Pop"_s, u"Jazz"_s, u"Classic"_s, u"Ballad"_s,
        u"Hiphop"_s, u"Soul"_s, u"Rock"_s, u"Soundtrack"_s, u"Country"_s, u"Metal"_s, u"Indie"_s,
        u"Electronic"_s, u"KPop"_s, u"Dance"_s, u"Latin"_s, u"World"_s, u"Folk"_s, u"Kids"_s,
        u"Movie/Music"_s, u"Movie/Musical"_s, u"Movie/Action"_s, u"Movie/Drama"_s, u"Movie/Crime"_s,
        u"Movie/Comic"_s, u"Movie/Romance"_s, u"Movie/Thriller"_s, u"Movie/SF"_s,
        u"Movie/Fantasy"_s, u"Movie/Animation"_s, u"Movie/Kids"_s};
    QList<ContentItem> items;
    for (const QString &key : keys) {
        Json raw = Json::object();
        raw["source"] = VideoTag;
        // VideoSource::viewAllPage cuts the prefix off and sends the rest as the genre filter:
        // "video_genre:Movie/SF" asks for "Movie/SF". The keys are therefore query values; a
        // change of wording for the screen belongs in the title, as with "ETC".
        raw["_viewAllPath"] = u"video_genre:"_s + key;
        raw["_viewAllType"] = "VIDEO_GENRE";
        items.append(ContentItem{.kind = ContentItemKind::category,
            .id = key,
            .title = key == u"Unknown"_s ? u"ETC"_s : key,
            .raw = std::move(raw)});
    }
    return items;
}

QString playDurationMs(const Json &raw)
{
    // Once "duration" is picked, "#len" is not tried, even if the text turns out to be no number.
    const Json *value = firstPresentMember(raw, {"duration", "#len"});
    bool ok = false;
    const double seconds = value ? valueText(value).trimmed().toDouble(&ok) : 0.0;
    // Written as a negated "above 0" so that NaN, for which every comparison is false, also gives
    // "0".
    if (!ok || !(seconds > 0.0))
        return u"0"_s;
    // For example 12.3456 seconds become 12345.6 and then "12346".
    return QString::number(clampedInteger(std::round(seconds * 1000.0)));
}

Json fileInfoTrack(const Json &raw)
{
    Json entry = Json::object();
    // The defaults must be set before the reads further down, which overwrite some of the same
    // keys; the other way round they would blank the name, path and id.
    for (const char *key : {"name", "path", "uiPath", "ext", "ip", "id", "pw", "smbParamPath",
             "rcloneServe", "thumbnail", "albumKey"})
        entry[key] = "";
    for (const char *key : {"isUp", "isDir", "isFile", "isDlna", "isServer", "isCloud", "isShare",
             "isNetworkAdd", "isThumbNailGetting", "isLast"})
        entry[key] = false;
    entry["page"] = -1;
    for (const char *key : {"title", "artist", "duration", "album", "albumId"})
        entry[key] = "";
    entry["automaticRescanTime"] = 0;

    // The compact key is asked first, so a library record's own title goes before a general
    // "title" or "name".
    const QString title = firstText(raw, {"#tit", "title", "name"});
    entry["name"] = title;
    entry["title"] = title;
    // "uiPath" is no source for "path": a record with nothing else leaves the path empty, and
    // deviceTrack then tries the play URL.
    entry["path"] = firstText(raw, {"#pat", "path"});
    entry["uiPath"] = firstText(raw, {"#pat", "path", "uiPath"});
    entry["duration"] = playDurationMs(raw);
    // The file item id goes before the library index here, while trackFromDto prefers the index
    // for the track's id.
    entry["id"] = firstText(raw, {"#fii", "#idx", "id"});
    entry["artist"] = firstText(raw, {"#art", "artist"});
    entry["album"] = firstText(raw, {"#abm", "album"});
    entry["isFile"] = true;
    return entry;
}

Json deviceTrack(const ContentItem &item)
{
    Json entry = fileInfoTrack(item.raw);
    // The built entry is tested, not the record, so a name found under any of the accepted keys
    // counts.
    if (memberText(entry, "name").isEmpty() && !item.title.isEmpty()) {
        entry["name"] = item.title;
        entry["title"] = item.title;
    }
    if (memberText(entry, "path").isEmpty()) {
        // Both paths are replaced together, so the shown path and the played one agree.
        if (const QString playUrl = memberText(item.raw, "playUrl"); !playUrl.isEmpty()) {
            entry["path"] = playUrl;
            entry["uiPath"] = playUrl;
        }
    }
    // fileInfoTrack leaves the thumbnail empty; the item's image is its only source.
    if (const QString image = item.imageUrl.value_or(QString()).trimmed(); !image.isEmpty())
        entry["thumbnail"] = image;
    return entry;
}

QString videoTitleKey(const QString &title)
{
    QString key = title.trimmed().toLower();
    // "Clip.MP4" becomes "clip" (three characters after the dot), "clip.final" stays whole (five),
    // and so does ".mkv", whose dot is at 0.
    const qsizetype dot = key.lastIndexOf(u'.');
    if (dot > 0 && key.size() - dot - 1 <= 4)
        key.truncate(dot);
    return key;
}

} // namespace orvia::video_library_items
