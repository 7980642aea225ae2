#pragma once

#include "core/json.h"
#include "models/content_item.h"
#include "models/playback_state.h"

#include <QList>
#include <QString>

#include <optional>

// What the now-playing tab derives from the flat playback the streamer reports: the content
// item of the playing track, the source that owns it, and where its artist and album lead.
// Every function reads only the playback it is given.
namespace orvia::playing_identity {

// The content source that owns the playing item: the upper-cased play type, with the video
// service's types read as "ZIRUZIRUZ", the Bugs videos as "BUGS" and the Tidal video as
// "TIDAL".
[[nodiscard]] QString providerSourceForPlayType(const QString &playType);

// The detail page route of an upper-cased source; absent for sources without detail pages
// (radio, inputs, CD, casting targets …).
[[nodiscard]] std::optional<QString> detailRouteForSource(const QString &source);

// The sub-app JSON text as an object; empty when the text is empty, not JSON or not an object.
[[nodiscard]] Json subAppRaw(const QString &subAppJson);

// The first of the source's many id fields whose trimmed text is not empty, "0" or "null",
// trimmed; empty when none qualifies. `raw` is the decoded sub-app object.
[[nodiscard]] QString playingTrackIdentity(const PlaybackState &playback, const Json &raw);

// The playing track as a content item, for the favourite heart and the action sheet.
[[nodiscard]] ContentItem currentTrackItem(const PlaybackState &playback);

// The channel of the playing video-service item: `preferred`, else the artist id, else the
// sub-app record's channel fields; a handle ("@name") is not a channel id. May be empty.
[[nodiscard]] QString ziruzIruzChannelId(
    const PlaybackState &playback, const QString &preferred = {});

// The reported artists that have an id, in their order.
[[nodiscard]] QList<PlaybackArtist> navigableArtists(const PlaybackState &playback);

// Where a tap on the artist leads; absent when the artist cannot be opened.
[[nodiscard]] std::optional<QString> artistRoute(const PlaybackState &playback);
// Where the album leads; absent without an album id or for the video service.
[[nodiscard]] std::optional<QString> albumRoute(const PlaybackState &playback);

// The artists a tap on the artist line offers; for the video service with no listed artist,
// the one channel. Empty when the artist cannot be opened.
[[nodiscard]] QList<PlaybackArtist> artistChoices(const PlaybackState &playback);

// The detail item of a chosen artist and the source its page opens with (the video types of
// Bugs and Tidal read as their services).
[[nodiscard]] ContentDetailRouteArgs artistDetail(
    const PlaybackState &playback, const PlaybackArtist &choice);
// The album's detail item, with the play type as played as its source; absent without an
// album id.
[[nodiscard]] std::optional<ContentDetailRouteArgs> albumDetail(const PlaybackState &playback);

} // namespace orvia::playing_identity
