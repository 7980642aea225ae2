#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QList>
#include <QString>

#include <optional>

// The Qobuz track maps the streamer is sent to play: the service's own track records, cleaned
// of what the streamer has no use for and completed with the album image the app showed.
namespace orvia::qobuz_device_tracks {

// Whether a map is a Qobuz track record: it has "streamable", "hires", "isrc" or
// "maximum_sampling_rate", or an "album" map.
[[nodiscard]] bool looksLikeQobuzTrack(const Json &map);
// A copy without "source", "tracks", "albums_same_artist", "albumsFromSameArtist",
// "description" and "articles", at the top and in its "album" map.
[[nodiscard]] Json sanitized(const Json &map);
// A copy with "thumbnailUrl" and "album"."image" ("large", "small", "thumbnail") set to `image`.
[[nodiscard]] Json withAlbumImage(const Json &map, const QString &image);
// The map cleaned, with its album image, else `fallback`, injected when there is one.
[[nodiscard]] Json withThumbnail(const Json &map, const std::optional<QString> &fallback);
// The track map of an item: its raw map, or the Qobuz record a cloud record wraps under "data"
// (else "item"), cleaned, titled with the item's title and carrying the item's image.
[[nodiscard]] Json deviceTrack(const ContentItem &item);
// The maps the streamer can play, in order. Only when some map has a "streamable" key (at the
// top or in its "data" map): a map whose "streamable" is false is dropped unless "sampleable"
// beside it is true.
[[nodiscard]] QList<Json> streamable(const QList<Json> &maps);

} // namespace orvia::qobuz_device_tracks
