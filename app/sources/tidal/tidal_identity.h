#pragma once

#include "core/json.h"
#include "models/content_item.h"
#include "sources/cloud/orvia_sync_detail.h"

#include <QString>

#include <optional>

// Where the Tidal identity of an item hides in the raw records of the many shapes that reach
// the app (Tidal's first and second generation, the maker's cloud copies and feed entries), and
// the few rules of the maker's cloud playlists the Tidal source needs. Pure and never failing.
namespace orvia::tidal_identity {

// A Tidal playlist id: text that, trimmed, is a uuid (8-4-4-4-12 hexadecimal digits).
[[nodiscard]] bool looksLikeTidalPlaylistUuid(const QString &text);

// The id a shared link names: the item's id trimmed, but for a playlist the first usable uuid,
// client key or id of its record (and of its "item" and "playlist" records). Usable: not empty,
// not "null" in any case, and not a whole number (numeric ids are the maker's cloud's). Empty
// when none is usable.
[[nodiscard]] QString shareId(const ContentItem &item);
// The id Tidal's own playlist requests take: "clientKey", else "uuid", else shareId, else the
// item's id.
[[nodiscard]] QString nativePlaylistId(const ContentItem &item);
// Raw "clientKey" trimmed, else raw "uuid" trimmed, else the item's id.
using orvia_sync_detail::nativePlaylistRequestId;

// "realType" of the record, else of its "data" record, trimmed, lower case.
[[nodiscard]] QString realType(const ContentItem &item);
// "mixes" for mixes (and playlists whose real type is "mix" or "video_mix"), else "playlists".
[[nodiscard]] QString itemsCollection(const ContentItem &item);
// An album with videos and no tracks.
[[nodiscard]] bool isVideoAlbum(const ContentItem &item);

// The favourites type Tidal files the item under ("album", "playlist", "mix", "artist", "track",
// "video"); none for composers, categories and unknown items.
[[nodiscard]] std::optional<QString> favoriteApiType(const ContentItem &item);
// A video record ("type" VIDEO, MUSIC VIDEO, INTERVIEW, OTHER, DOCUMENTARY or LIVE, with a
// numeric id) in `value` or the records it wraps ("data", "item", "track", "video"), searched
// to a depth of 6.
[[nodiscard]] std::optional<Json> videoEntity(const Json &value, int depth = 0);
// A track record (an "album" object, a title, artists and a numeric id) likewise.
[[nodiscard]] std::optional<Json> trackEntity(const Json &value, int depth = 0);
// The id Tidal's favourites take for the item.
[[nodiscard]] QString favoriteItemId(const ContentItem &item);

// A playlist item that the maker's cloud keeps ("isOrvia" set on its record or its
// "playlist" record).
[[nodiscard]] inline bool isOrviaSyncPlaylist(const ContentItem &item)
{
    return orvia_sync_detail::orviaSyncPlaylistItem(item);
}
// A member playlist of the maker's cloud, not one it imported from a streaming service.
[[nodiscard]] bool isOrviaMemberPlaylist(const ContentItem &item);
// The cloud's rules for its playlists that the Tidal source shares with every other.
using orvia_sync_detail::orviaPlaylistTracksMediaTypes;
using orvia_sync_detail::orviaPlaylistTrackSortType;
using orvia_sync_detail::useOrviaMemberPlaylistTracks;

} // namespace orvia::tidal_identity
