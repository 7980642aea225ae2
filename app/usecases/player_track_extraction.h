#pragma once

#include "core/json.h"
#include "models/playback_state.h"
#include "usecases/player_artist_extraction.h"

#include <QList>
#include <QString>

#include <optional>

// How the streamer's state answer names the playing track, album and artists. Besides its flat
// fields the answer carries the playing source's own record of the track as JSON text
// ("subAppCurrentData", the sub-app data), shaped differently per source: a streaming service's
// track object, the media library's record, a video-service item. These rules read it; those of
// the artists are in player_artist_extraction.h.
//
// The source key of a rule is the answer's raw play type upper-cased (not trimmed); "BUGS",
// "BUGS_VIDEO", "BUGS_MV", "APPLE_MUSIC", "TIDAL", "TIDAL_VIDEO", "QOBUZ", "KUGOU", "ZIRUZIRUZ",
// "YOUTUBE", "MUSIC" and "VIDEO" have rules of their own, anything else the general one. None
// of the readers fails: bad input gives the empty result.
namespace orvia::player_extraction {

// The sub-app text decoded, with a one-entry cache: the state is polled every half second and
// the text rarely changes, so an unchanged text is not decoded again.
class SubAppDecoder
{
public:
    // Nothing for an absent or empty text, for text that is not a JSON object, and for a JSON
    // text that holds a JSON object's text that is not one. An object encoded twice (a JSON
    // string holding the object's text) decodes to the object.
    [[nodiscard]] std::optional<Json> decode(const std::optional<QString> &text);
    // decode() without a copy of the record: valid until the next call.
    [[nodiscard]] const std::optional<Json> &decoded(const std::optional<QString> &text);

    // How many texts were decoded rather than taken from the cache.
    [[nodiscard]] int decodedCount() const { return m_decodedCount; }

private:
    std::optional<QString> m_lastText;
    std::optional<Json> m_lastMap;
    int m_decodedCount = 0;
};

// Decodes without the cache.
[[nodiscard]] std::optional<Json> decodeSubAppText(const QString &text);

// The source's id of the track; empty when none.
[[nodiscard]] QString extractTrackId(const Json *subApp, const QString &rawPlayType);
// The answer's path when not empty, else the file path the sub-app record gives; never trimmed.
[[nodiscard]] QString extractPath(const Json *subApp, const QString &answerPath);
[[nodiscard]] std::optional<QString> extractAlbumId(const Json *subApp, const QString &rawPlayType);
// The record's "favorite": true for the boolean true or the number 1, false for any other
// value; nothing without a record or the key.
[[nodiscard]] std::optional<bool> extractFavorite(const Json *subApp);
// 0..3: the answer's "favCnt", else the record's own star count, else 1 for a favourite.
[[nodiscard]] int extractFavoriteStar(
    const Json *subApp, const std::optional<QString> &favCnt, std::optional<bool> isFavorite);
// Whole seconds, 0 when the record gives none. Values in milliseconds or microseconds are
// brought down to seconds (240, 240000 and 240000000 all give 240).
[[nodiscard]] int durationSecFromSubApp(const Json *subApp);
// One duration value in whole seconds by the same rule; 0 for anything unusable.
[[nodiscard]] int durationSecondsOf(const Json *value);
// Cover art the record points at: a direct-file thumbnail (streamer paths served on port 8080),
// the album's image, or the library's album art on port 8000. `deviceIp` trimmed.
[[nodiscard]] std::optional<QString> extractArtFromSubApp(
    const Json *subApp, const QString &deviceIp);
// For sources whose art address stays the same across tracks ("LIBRE", "SPOTIFY",
// "SPOTIFY_CONNECT", exact), the address with a "_t=" track key appended so that an image cache
// loads it anew when the track changes. Other sources, absent and empty addresses unchanged.
[[nodiscard]] std::optional<QString> withLocalThumbnailCacheBust(
    const std::optional<QString> &artUrl, const QString &album, const QString &artist,
    const QString &rawPlayType, const QString &title);

// The host of the image CDN that serves Spotify cover art; such addresses change per track.
inline constexpr char SpotifyImageHost[] = "i.scdn.co";

} // namespace orvia::player_extraction
