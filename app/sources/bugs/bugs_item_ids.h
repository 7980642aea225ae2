#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QString>

#include <optional>

// Which Bugs record an item stands for. Items reach the Bugs source from Bugs itself, from the
// maker's cloud and from other sources, so the id may sit under several keys, at the top of
// the raw record or in its "data" map. Ids are read as OrviaDto::idString reads them.
namespace orvia::bugs_item_ids {

// The like kind Bugs files the item under: "musicpd/album" for an editor playlist (a "musicpd"
// key, or a non-blank "es_album_id"), else "track", "album" or "artist" by kind; nothing for
// other kinds.
[[nodiscard]] std::optional<QString> likeType(const ContentItem &item);
// The Bugs id of the item, possibly empty: an editor playlist's "es_album_id"; else the first
// non-empty id among the kind's keys ("track_id"/"album_id"/"artist_id", playlists
// "es_album_id" and "album_id", then "clientKey"), each looked up at the top of the raw record
// and then in its "data" map; else the item's own id.
[[nodiscard]] QString bugsId(const ContentItem &item);
// The id of the first artist of a raw record: the first "artists" entry's "artist_id", else
// "artist_id"; the same in the "data" map when that gives nothing.
[[nodiscard]] QString firstArtistId(const Json &raw);

} // namespace orvia::bugs_item_ids
