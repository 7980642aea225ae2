#pragma once

#include "core/json.h"
#include "models/content_item.h"
#include "models/music_library_records.h"

#include <QList>
#include <QString>

#include <optional>

// The items of the streamer's video library, its fixed genre list, and the queue entries the
// streamer's file player takes for them. Every item is tagged "source" and "type" "VIDEO".
namespace orvia::video_library_items {

// Kind album for a folder of videos (a playlist marker), else video. Its record keeps the
// track ids and their count, the date added, the favourite flag (as a flag and as "#fav"
// "1"/"0") and the library's compact keys ("#idx", "#tit", "#abm", "#art", "#aar", "#abi",
// "#pat", "#gne"; the last three only when known).
[[nodiscard]] ContentItem albumItem(const VideoAlbum &album);
// Kind video, subtitle the artist; its record is wireTrack plus "duration" in seconds.
[[nodiscard]] ContentItem videoItem(const MusicTrack &track);
// A video track with the music library's compact keys, in the streamer's order, but with its
// length ("#len") in seconds.
[[nodiscard]] Json wireTrack(const MusicTrack &track);

// The 31 genres of the video library, in their fixed order; each opens "video_genre:<key>".
// The first, "Unknown", is shown as "ETC".
[[nodiscard]] QList<ContentItem> genreItems();

// The milliseconds the queue entry names: raw "duration", else "#len" (seconds, possibly with
// a fraction), times 1000 and rounded; "0" when absent, unreadable or not above 0.
[[nodiscard]] QString playDurationMs(const Json &raw);
// The file-player entry of a record: every field of the streamer's file entry with its empty
// default, then its name, title, path, duration, id, artist and album read from the record,
// marked as a file.
[[nodiscard]] Json fileInfoTrack(const Json &raw);
// fileInfoTrack of the item's record, completed from the item: its title when the record
// names none, its "playUrl" when it has no path, and its image as the thumbnail.
[[nodiscard]] Json deviceTrack(const ContentItem &item);

// The key two names of one video file are compared by: trimmed and lower-cased, without an
// extension of up to four characters after the last "." (one at the start is no extension).
[[nodiscard]] QString videoTitleKey(const QString &title);

} // namespace orvia::video_library_items
