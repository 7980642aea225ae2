#pragma once

#include "core/json.h"
#include "models/content_item.h"
#include "models/music_library_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

// The records the streamer's music library is shown and played with: a library track as the
// compact-key record and list item the screens show, an item as the queue entry the play
// operations take, and a queue entry as the record the streamer's "music_song" request holds,
// with the album art the streamer is told.
namespace orvia::music_track_records {

// Where the item's display image is resolved: the connected streamer's address, and its
// device id for the items' "macAddress" (both empty when not connected).
struct LibraryDevice
{
    QString ip = {};
    QString deviceId = {};
};

// The track record with the library's compact keys, keys in the streamer's order.
[[nodiscard]] Json wireTrack(const MusicTrack &track);
// The list item of a track: kind track, the record plus "source" "MUSIC", "album",
// "albumId", "artistId", "duration" (seconds), "macAddress" (when the device has an id) and
// "discNumber" (when known), with its display image.
[[nodiscard]] ContentItem trackItem(const MusicTrack &track, const LibraryDevice &device);
// The item with the streamer's image for its art when one can be made from its image URL,
// its thumbnail or its album id; unchanged otherwise.
[[nodiscard]] ContentItem withArt(const ContentItem &item, const LibraryDevice &device);
// withArt on `item` in place: its record is not copied.
void putArt(ContentItem &item, const LibraryDevice &device);

// The queue entry of an item: its raw record without "source" and "_isPlayable", with its
// thumbnail, its album id under both keys and its album-art value.
[[nodiscard]] Json deviceTrack(const ContentItem &item);

// The file the streamer plays for a record: "#pat" (else "path") followed by "#ptp", except
// for a CUE track ("#s_cue" in the path), whose path is already whole. Empty without a path.
[[nodiscard]] QString playPath(const Json &record);
// The record of the streamer's "music_song" queue: 30 keys in the streamer's order.
[[nodiscard]] Json musicQueueRecord(const Json &record);

// The "album_art" value the streamer is given: an art URL moved onto "127.0.0.1", an art
// fragment (the path under "/v1/albumarts/"), or empty.
[[nodiscard]] QString albumArtForMusicSong(const Json &record, const QString &albumHint);
// The text after the first "/v1/albumarts/" up to the first "?" after it; empty without one.
[[nodiscard]] QString albumArtFragment(const QString &value);
// The URL with its host replaced by "127.0.0.1" (scheme, port, path and query kept), unless
// it has no scheme or host, or already names "127.0.0.1" or "localhost".
[[nodiscard]] QString albumArtHttpForSet(const QString &url);

// The ids of an album's track list: texts trimmed, records by their id, other values as
// text; empty ids and repeats dropped, first occurrence kept.
[[nodiscard]] QStringList stringIds(const Json &value);
// stringIds of the record's member `key`; empty when it is absent or null.
[[nodiscard]] QStringList memberStringIds(const Json &record, std::string_view key);
// The first of "#fii", "#idx", "#ari", "#abi", "#cpi", "id", "clientKey" that is not blank.
[[nodiscard]] QString idFromTrlEntry(const Json &record);
// An artist item's album ids ("#aml", else "albumIds").
[[nodiscard]] QStringList artistAlbumIds(const ContentItem &artist);
// The tracks of a track list of records; records without "#fii", "#pat" and "#tit" skipped.
[[nodiscard]] QList<MusicTrack> musicTracksFromTrlMaps(const Json &value);

// Queue entries completed with the art of the album `albumId`.
[[nodiscard]] QList<Json> enrichQueueTracksAlbumArt(QList<Json> entries, const QString &albumId);
// Queue entries without a thumbnail given `thumbnail` (or the first entry's own).
[[nodiscard]] QList<Json> enrichQueueTracksThumbnail(QList<Json> entries, QString thumbnail);
// Track items completed with the album's id and art and the album's thumbnail, then their
// display image.
[[nodiscard]] QList<ContentItem> tracksWithAlbumArt(const QList<ContentItem> &items,
    const QString &albumId, const QString &thumbnail, const LibraryDevice &device);

} // namespace orvia::music_track_records
