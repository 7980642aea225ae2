#pragma once

#include "core/json.h"
#include "models/content_item.h"
#include "models/queue_item.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;

// Hands a prepared device track list to the streamer.
using PlayableQueueSend = std::function<QCoro::Task<>(QList<Json> tracks)>;

// Sends `tracks` through `send` as one busy send and returns them; an empty list returns an
// empty list at once, without sending or raising the busy overlay. What `send` throws reaches
// the caller after the busy count is released.
//
// Callers raise AppError("no_playable_tracks") when the list they built is empty and again when
// this returns an empty list.
[[nodiscard]] QCoro::Task<QList<Json>> resolvePlayableQueue(
    BusyController *busy, PlayableQueueSend send, QList<Json> tracks);

// The "playlist" value of a play-queue request that names the playlist the queue comes from:
// {"playlist": the description as compact JSON text, "type": "playlist"} or, for a playlist of
// the video service, "type": "orvia_playlist" (its description then says "type": "YOUTUBE").
// Only playlists and items tagged "library-albums" (any case) have one; none for anything else,
// for no item and for an item without an id.
[[nodiscard]] std::optional<Json> devicePlaylistEnvelope(const std::optional<ContentItem> &item);

// The numeric id of an item of the maker's cloud, as text: the raw "id" when it is a number
// (its integer part) or integer text, else the item's id when that is integer text, else the
// trimmed raw "id", else the trimmed item id (possibly empty).
[[nodiscard]] QString orviaMemberEntityId(const ContentItem &item);

// Thumbnails of videos are shown only from places that may serve them.
//
// A local video's thumbnail only when the streamer itself serves it: an http(s) address on port
// 8000 whose path begins "/v1/albumarts/" and ends "/0", or on port 8080 with a path. The
// address comes back in its parsed and re-printed form; anything else (no explicit port
// included) gives none.
[[nodiscard]] std::optional<QString> resolveLocalVideoThumbnailUrl(
    const std::optional<QString> &address);
// Any http(s) address, parsed and re-printed; anything else gives none.
[[nodiscard]] std::optional<QString> resolveDlnaVideoThumbnailUrl(
    const std::optional<QString> &address);
// The local-video rule while the play type (trimmed, upper-cased) is "VIDEO"; the address
// unchanged for every other play type.
[[nodiscard]] std::optional<QString> resolvePlaybackVideoThumbnailUrl(
    const QString &playType, const std::optional<QString> &address);
// A "VIDEO" queue entry keeps its image only by the local-video rule; other entries unchanged.
[[nodiscard]] QueueItem withSafeVideoQueueArt(const QueueItem &item);

} // namespace orvia
