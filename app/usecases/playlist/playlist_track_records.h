#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

// How a track of any source is read for the member's cloud playlists (the body it is written as
// is in playlist_track_body.h). A cloud playlist holds tracks of the streamer's music database,
// files of its folders (USB, SMB, DLNA), streams of the video service, service tracks and tracks
// already stored in cloud playlists; each arrives with a raw record of its own shape. Everything
// here is pure: no request, no state, and nothing fails on a missing or mistyped field.
//
// The payload of a track is its raw record without the display keys "source" and "PLAY_TAG".
namespace orvia::playlist_records {

// The payload kinds in the order the body builder tests them.
enum class PayloadKind {
    VideoStream, // "streamType", "textualUploadDate" and "viewCount" all there
    MusicDatabase, // one of the database's compact keys "#fii", "#idx", "#pat"
    FolderFile, // "isServer", "isFile" true, "contentType" "extMusic" or "mDirectFileInfo"
    SongInfo, // "mMusicSongInfo" is a map
    ServiceTrack, // none of the above, and neither "clientKey" nor "identificationKey"
    StoredCloudTrack, // none of the above, with "clientKey" or "identificationKey"
};

[[nodiscard]] Json trackPayload(const ContentItem &track);
[[nodiscard]] PayloadKind payloadKind(const Json &payload);
// A track of the streamer itself: "#fii", a folder file, "mMusicSongInfo", or a "#pat" path.
[[nodiscard]] bool isDeviceMusicPayload(const Json &payload);

// The text a value gives as a candidate: a whole real number as an integer (12.0 is "12"),
// anything else by its ordinary text form; empty for nullptr and null.
[[nodiscard]] QString candidateText(const Json *value);
// The first text that, trimmed, is neither empty nor "null", trimmed; else the empty text.
[[nodiscard]] QString firstNonEmpty(std::initializer_list<QString> texts);

// The key that removes duplicates from a playlist: the video id of a video-service stream, the
// database's file id, a folder file's path, a song-info path, the track's client key, else its
// identification key. May be empty. User-info in an address ("smb://user:pw@host/…") is not
// part of it, as it is not part of what the cloud stores.
[[nodiscard]] QString trackIdentity(const ContentItem &track);
// `tracks` in order without the later ones of an identity already seen; tracks without an
// identity are all kept.
[[nodiscard]] QList<ContentItem> uniqueByIdentity(const QList<ContentItem> &tracks);
// The same for values that each hold a track (`trackOf(value)` is its track).
template<typename T, typename TrackOf>
[[nodiscard]] QList<T> uniqueByIdentity(const QList<T> &values, TrackOf trackOf)
{
    QList<T> unique;
    QSet<QString> seen;
    for (const T &value : values) {
        const QString identity = trackIdentity(trackOf(value));
        if (!identity.isEmpty()) {
            if (seen.contains(identity))
                continue;
            seen.insert(identity);
        }
        unique.append(value);
    }
    return unique;
}

// The track's picture from its image URL or the picture fields of its raw record; none when it
// has none or the one found contains "undefined".
[[nodiscard]] std::optional<QString> thumbnailOf(const ContentItem &track);
// Whole seconds of the payload's duration, in seconds, milliseconds or millionths, as a number,
// a numeric text or a "m:ss"/"h:mm:ss" text; 0 when it has none.
[[nodiscard]] int trackDuration(const Json &payload);
// Whole seconds of one duration value; 0 for none, an unreadable text, 0 and below.
[[nodiscard]] int durationSeconds(const Json *value);
// The artist names of the track, its subtitle last, trimmed, each once (case-sensitive).
[[nodiscard]] QStringList artistsOf(const ContentItem &track);
// The type a track is written with into a playlist of `playlistType`: "MUSIC" or "VIDEO" for
// the streamer's own tracks, else the track's own source tag, else the playlist's type.
[[nodiscard]] QString trackEntityType(const ContentItem &track, const QString &playlistType);

// `text` without the user-info of a "scheme://user:pw@host…" address; any other text unchanged.
[[nodiscard]] QString withoutUserInfo(const QString &text);
// Every text of `value`, walked through maps and lists, passed through withoutUserInfo.
[[nodiscard]] Json withoutUserInfo(Json value);

} // namespace orvia::playlist_records
