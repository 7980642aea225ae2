#pragma once

#include "core/json.h"
#include "models/content_item.h"
#include "models/music_library_records.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The records behind the library's tag editor, its file information and a library album's
// favourite: pure functions over items and the streamer's answers, shared by the music and
// video library sources.
namespace orvia::music_meta_info {

// The new tags of an edit; the cover is the picture's bytes as given.
struct MetaInfoEdit
{
    QString album;
    QString artist;
    QString title;
    QString genre;
    QString composer;
    std::optional<QByteArray> artworkBytes = {};
};

// A number as it is; a text read as a number; 0 for anything else.
[[nodiscard]] Json metaNum(const Json *value);
// A release date's digits before any "T", without "-" ("2019-05-01T…" gives "20190501");
// empty when absent.
[[nodiscard]] QString albumYear(const Json *value);

// The editable record the streamer is asked for: its defaults, then the item's album keys
// (albums) or track keys (everything else).
[[nodiscard]] Json metaInfoGetRecord(const ContentItem &item);
// {"musicData": {"isDirect": false, "type": "MUSIC", "orviaToken" (when not empty),
// "mMusicSongInfo": the record}}.
[[nodiscard]] Json metaInfoGetBody(const ContentItem &item, const std::optional<QString> &token);
// The reply itself when it holds "album", "fi" or "artist"; else its "musicData" object;
// else the reply.
[[nodiscard]] Json unwrapMetaInfo(const Json &reply);

// An album or artist is edited as an album; anything else as a track.
[[nodiscard]] bool isMetaAlbumEdit(const ContentItem &item);
// The album the edit starts from: the streamer's "album", else the album's own title, else
// the track's "#abm", else its title.
[[nodiscard]] QString metaCurAlbum(const Json &fields, const ContentItem &item);
// "#abi", else the first album of "#aml" (its "#abi" when a record), else the item's id.
[[nodiscard]] QString metaAlbumId(const ContentItem &item);
// Bytes as the list of their values, as the streamer takes a cover.
[[nodiscard]] Json byteList(const QByteArray &bytes);

// The streamer's fields with the edit's tags set ("Unknown" for an empty artist), the track
// or album id of the edit, and the cover when given.
[[nodiscard]] Json musicMetaWriteBody(const Json &fields, const ContentItem &item,
    const MetaInfoEdit &edit, const std::optional<QByteArray> &artwork);
// The item's own record (without "source", "_isPlayable", "artwork") with the edit set; only
// an item of kind album is an album edit here.
[[nodiscard]] Json videoMetaWriteBody(const ContentItem &item, const MetaInfoEdit &edit);

// What the streamer's file information is asked with: the file path and, for a file on a
// network share, the item's record in the share form.
struct FileInfoRequest
{
    QString filepath;
    std::optional<Json> info = {};
};
// "smb" in the path (any case), a true "isServer" or a non-empty "smbParamPath".
[[nodiscard]] bool isSmbFileInfo(const QString &path, const Json &raw);
// The record without "source", "contentType", "type", "smbFile" and "#tit".
[[nodiscard]] Json smbFileInfoBody(const Json &raw);
// Nothing for an item without a path; a share's file path ends with the file's name.
[[nodiscard]] std::optional<FileInfoRequest> fileInfoRequest(const ContentItem &item);

// "CD <n>" for the first track of each disc of a list (none without a disc number or 0).
[[nodiscard]] std::optional<QString> favoriteDiscSubTitle(
    const QList<MusicTrack> &tracks, int index);
// One favourite entry per track, in the order given, for an album of the streamer `mac`.
[[nodiscard]] Json favoriteTracksEntries(
    const ContentItem &album, const QList<MusicTrack> &tracks, const QString &mac);

} // namespace orvia::music_meta_info
