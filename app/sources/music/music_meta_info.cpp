/*
 * Turns library items into the JSON used to ask for, edit and describe music, and reads the
 * streamer's answer back. For a music edit, metaInfoGetBody wraps the item's record as a request,
 * unwrapMetaInfo takes the fields out of a reply, and musicMetaWriteBody lays the new tags over
 * such fields; videoMetaWriteBody starts from the item's own record instead. Keys with a "#" are
 * read from an item's raw record, and the builders write plain names such as "album". Nothing is
 * kept between calls.
 */
#include "sources/music/music_meta_info.h"

#include "core/lenient_json.h"
#include "sources/music/music_track_records.h"

#include <initializer_list>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace orvia::music_meta_info {

namespace {
namespace ORVIA_UNIT {

// The member as it is; null when absent.
Json rawOf(const Json &raw, std::string_view key)
{
    const Json *value = member(raw, key);
    return value ? *value : Json();
}

// The first present member's text, else `fallback`.
QString textOr(
    const Json &raw, std::initializer_list<std::string_view> keys, const QString &fallback)
{
    // Once a member is found its text is final: the fallback is not used even when that text turns
    // out empty.
    const Json *value = firstPresentMember(raw, keys);
    return value ? lenientTextForm(*value) : fallback;
}

Json metaDefaults()
{
    // Keys that metaInfoGetRecord does not overwrite go out with these values, so an album is sent
    // with bitdepth, samplerate and composercnt 0. Keys missing here, such as "title" and
    // "duration", exist only in a track's record.
    Json record = Json::object();
    record["album"] = "";
    record["album_art"] = "";
    record["album_id"] = 0;
    record["album_key"] = "";
    record["artist"] = "";
    record["artist_id"] = "";
    record["bitdepth"] = 0;
    record["composercnt"] = 0;
    record["favCnt"] = 1;
    record["gener_song_cnt"] = 0;
    record["id"] = "";
    record["isMobile"] = false;
    record["isSelected"] = false;
    record["num_of_song"] = 0;
    record["num_of_tracks"] = 0;
    record["playCount"] = 0;
    record["samplerate"] = 0;
    record["star"] = 0;
    record["year"] = 0;
    return record;
}

void setEditedTags(Json &body, const MetaInfoEdit &edit)
{
    body["album"] = edit.album;
    body["artist"] = edit.artist.isEmpty() ? u"Unknown"_s : edit.artist;
    body["title"] = edit.title;
    body["genre"] = edit.genre;
    body["composer"] = edit.composer;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

Json metaNum(const Json *value)
{
    if (!value || value->is_null())
        return 0;
    if (value->is_number())
        return *value;
    const QString text = lenientTextForm(*value).trimmed();
    if (const std::optional<qint64> whole = parseIntegerText(text))
        return *whole;
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? Json(number) : Json(0);
}

QString albumYear(const Json *value)
{
    const QString text = value && !value->is_null() ? lenientTextForm(*value) : QString();
    if (text.isEmpty())
        return {};
    // A text without a "T" is kept whole, so "2019-05" gives "201905". The result is text: an
    // album's "year" is a string, while the default and a track's are the number 0.
    return text.section(u'T', 0, 0).remove(u'-');
}

Json metaInfoGetRecord(const ContentItem &item)
{
    const Json &raw = item.raw;
    Json record = metaDefaults();
    // A "#trl" that is missing or not an array counts as no songs.
    const Json *trl = member(raw, "#trl");
    const int songs = trl && trl->is_array() ? int(trl->size()) : 0;
    const QString art = music_track_records::albumArtFragment(item.imageUrl.value_or(QString()));
    if (item.kind == ContentItemKind::album) {
        record["album"] = textOr(raw, {"#abm"}, item.title);
        record["album_art"] = art;
        record["album_key"] = memberText(raw, "#abi");
        record["artist"] = textOr(raw, {"#aar", "#art"}, item.subtitle);
        // An album's artist id keeps its own JSON type, with an empty text when there is none; the
        // track record below turns the same key into a number.
        const Json *artistId = presentMember(raw, "#ari");
        record["artist_id"] = artistId ? *artistId : Json("");
        record["favCnt"] = metaNum(member(raw, "#fav"));
        // Without "#abi" the item's own id stands in here, while album_key above has no such
        // fallback.
        record["id"] = textOr(raw, {"#abi"}, item.id);
        record["num_of_song"] = songs;
        record["year"] = albumYear(member(raw, "#rel"));
        return record;
    }
    record["album"] = memberText(raw, "#abm");
    record["album_art"] = art;
    record["album_key"] = memberText(raw, "#abi");
    record["artist"] = textOr(raw, {"#art"}, item.subtitle);
    record["artist_id"] = metaNum(member(raw, "#ari"));
    record["bitdepth"] = metaNum(member(raw, "#bit"));
    record["composercnt"] = metaNum(member(raw, "#cps"));
    record["data"] = memberText(raw, "#pat");
    // The rawOf members go out in whatever JSON type the item holds and as null when absent,
    // unlike the metaNum ones, which always end as numbers.
    record["discIndex"] = rawOf(raw, "#ddx");
    record["duration"] = rawOf(raw, "#len");
    record["favCnt"] = metaNum(member(raw, "#fav"));
    record["generid"] = rawOf(raw, "#gni");
    record["genernm"] = memberText(raw, "#gne");
    record["id"] = memberText(raw, "#fii");
    record["idx"] = rawOf(raw, "#idx");
    record["mime_type"] = memberText(raw, "#for");
    record["modifyTime"] = rawOf(raw, "#mtm");
    record["num_of_song"] = songs;
    record["samplerate"] = metaNum(member(raw, "#srt"));
    record["title"] = textOr(raw, {"#tit"}, item.title);
    record["trackIndex"] = rawOf(raw, "#tdx");
    // "#fii" goes out twice, here and as "id" above; the write bodies send the same value as
    // "trackId".
    record["track_id"] = memberText(raw, "#fii");
    record["year"] = 0;
    return record;
}

Json metaInfoGetBody(const ContentItem &item, const std::optional<QString> &token)
{
    Json data = Json::object();
    data["isDirect"] = false;
    data["type"] = "MUSIC";
    if (token && !token->isEmpty())
        data["orviaToken"] = *token;
    data["mMusicSongInfo"] = metaInfoGetRecord(item);
    Json body = Json::object();
    body["musicData"] = std::move(data);
    return body;
}

Json unwrapMetaInfo(const Json &reply)
{
    // The top level is looked at first, so a reply with both "album" and "musicData" is returned
    // whole. One that fits neither shape comes back unchanged and need not be an object, which is
    // why musicMetaWriteBody tests for that.
    if (reply.is_object()
        && (reply.contains("album") || reply.contains("fi") || reply.contains("artist")))
        return reply;
    if (const Json *data = member(reply, "musicData"); data && data->is_object())
        return *data;
    return reply;
}

bool isMetaAlbumEdit(const ContentItem &item)
{
    return item.kind == ContentItemKind::album || item.kind == ContentItemKind::artist;
}

QString metaCurAlbum(const Json &fields, const ContentItem &item)
{
    // Each source is passed over when its text is empty, not just when it is absent.
    if (const QString read = memberText(fields, "album"); !read.isEmpty())
        return read;
    if (item.kind == ContentItemKind::album)
        return item.title;
    if (const QString own = memberText(item.raw, "#abm"); !own.isEmpty())
        return own;
    return item.title;
}

QString metaAlbumId(const ContentItem &item)
{
    if (const QString abi = memberText(item.raw, "#abi"); !abi.isEmpty())
        return abi;
    if (const Json *albums = member(item.raw, "#aml");
        albums && albums->is_array() && !albums->empty()) {
        // An entry is either a record or the id itself, so ["a1", "b2"] gives "a1". Only the first
        // is tried: when it is null or has no id, the item's id is used whatever follows in the
        // list. The null test keeps a null from being turned into text.
        const Json &first = albums->front();
        const QString id = first.is_object()
            ? memberText(first, "#abi")
            : (first.is_null() ? QString() : lenientTextForm(first));
        if (!id.isEmpty())
            return id;
    }
    return item.id;
}

Json byteList(const QByteArray &bytes)
{
    Json list = Json::array();
    // A plain char may be signed; going through unsigned char lists the byte 0xFF as 255 and not
    // as -1.
    for (const char byte : bytes)
        list.push_back(int(static_cast<unsigned char>(byte)));
    return list;
}

Json musicMetaWriteBody(const Json &fields, const ContentItem &item, const MetaInfoEdit &edit,
    const std::optional<QByteArray> &artwork)
{
    // Starting from a copy sends back every field the edit does not touch as it was received.
    Json body = fields.is_object() ? fields : Json::object();
    // Read from `fields`, which the edit does not change, so this is the album's name before the
    // edit while "album" becomes the new one.
    body["curAlbum"] = metaCurAlbum(fields, item);
    setEditedTags(body, edit);
    if (isMetaAlbumEdit(item)) {
        body["isAlbumEdit"] = true;
        body["albumId"] = metaAlbumId(item);
    } else {
        body["trackId"] = memberText(item.raw, "#fii");
    }
    // Presence alone decides here: an empty array is written as an empty list, whereas
    // videoMetaWriteBody leaves an empty cover out. The bytes come from `artwork`;
    // edit.artworkBytes is not read.
    if (artwork)
        body["artwork"] = byteList(*artwork);
    return body;
}

Json videoMetaWriteBody(const ContentItem &item, const MetaInfoEdit &edit)
{
    Json body = item.raw.is_object() ? item.raw : Json::object();
    // Erasing "artwork" keeps the record's own value from going out as a new cover; the key
    // returns below only when the edit brings bytes.
    for (const char *key : {"source", "_isPlayable", "artwork"})
        body.erase(key);
    // With no "#abm" to name the old album, the edit's new album is used for both keys.
    body["curAlbum"] = textOr(item.raw, {"#abm"}, edit.album);
    setEditedTags(body, edit);
    if (item.kind == ContentItemKind::album) {
        body["isAlbumEdit"] = true;
        body["albumId"] = memberText(item.raw, "#abi");
    } else {
        body["trackId"] = memberText(item.raw, "#fii");
    }
    if (edit.artworkBytes && !edit.artworkBytes->isEmpty())
        body["artwork"] = byteList(*edit.artworkBytes);
    return body;
}

bool isSmbFileInfo(const QString &path, const Json &raw)
{
    const Json *server = member(raw, "isServer");
    return path.toLower().contains(u"smb"_s) || (server && *server == true)
        || !memberText(raw, "smbParamPath").isEmpty();
}

Json smbFileInfoBody(const Json &raw)
{
    Json body = raw.is_object() ? raw : Json::object();
    for (const char *key : {"source", "contentType", "type", "smbFile", "#tit"})
        body.erase(key);
    return body;
}

std::optional<FileInfoRequest> fileInfoRequest(const ContentItem &item)
{
    // The order of the keys matters: a library path wins over "path", and "playUrl" is the last
    // resort.
    const QString path = textOr(item.raw, {"#pat", "path", "playUrl"}, QString());
    if (path.isEmpty())
        return std::nullopt;
    // A library track's path is its folder with the file's name apart, under "#ptp".
    if (!isSmbFileInfo(path, item.raw))
        return FileInfoRequest{
            .filepath = member(item.raw, "#ptp") ? music_track_records::playPath(item.raw) : path};
    // The two parts are joined with no separator, so the path has to end with one: "/smb/music/"
    // and "a.flac" give "/smb/music/a.flac".
    const QString name = textOr(item.raw, {"name"}, item.title);
    return FileInfoRequest{.filepath = path + name, .info = smbFileInfoBody(item.raw)};
}

std::optional<QString> favoriteDiscSubTitle(const QList<MusicTrack> &tracks, int index)
{
    const std::optional<int> disc = tracks.at(index).discNumber;
    if (!disc || *disc == 0)
        return std::nullopt;
    // All earlier tracks are searched, not just the one before, so discs 1, 1, 2, 1 give "CD 1",
    // nothing, "CD 2", nothing. `index` must lie within the list.
    for (int earlier = 0; earlier < index; ++earlier) {
        if (tracks.at(earlier).discNumber == disc)
            return std::nullopt;
    }
    return u"CD "_s + QString::number(*disc);
}

Json favoriteTracksEntries(
    const ContentItem &album, const QList<MusicTrack> &tracks, const QString &mac)
{
    Json entries = Json::array();
    for (int i = 0; i < tracks.size(); ++i) {
        const MusicTrack &track = tracks.at(i);
        const QString path = track.path.value_or(QString());
        Json data = Json::object();
        data["macAddress"] = mac;
        data["trackId"] = 0;
        if (const std::optional<QString> sub = favoriteDiscSubTitle(tracks, i))
            data["subTitle"] = *sub;
        // A given duration wins even when it is 0. Milliseconds are used only when it is missing,
        // and the rest is dropped: 215900 gives 215.
        int seconds = track.duration.value_or(0);
        if (!track.duration && track.durationMs)
            seconds = int(*track.durationMs / 1000);
        Json entry = Json::object();
        // Album and artist names come from the album item, so every entry carries the same ones
        // whatever the track itself says.
        entry["albums"] = Json::array({album.title});
        entry["artists"] = Json::array({album.subtitle});
        entry["clientKey"] = track.fileItemId.value_or(track.id);
        entry["macAddress"] = mac;
        entry["macAddressFromDevice"] = mac;
        // `data` is moved away here, so its subtitle has to be set before this point.
        entry["data"] = std::move(data);
        entry["duration"] = seconds;
        entry["favorite"] = false;
        entry["ownerId"] = 0;
        entry["playUrl"] = path;
        entry["path"] = path;
        entry["sort"] = 0;
        entry["star"] = 0;
        entry["title"] = track.title;
        entry["type"] = "MUSIC";
        entry["thumbnailUrl"] = album.imageUrl ? Json(*album.imageUrl) : Json();
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace orvia::music_meta_info
