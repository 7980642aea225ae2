#pragma once

#include "models/content_item.h"

#include <QString>

namespace orvia {

struct PlaylistEditedEvent;

// How the content lists, the detail page and the home feed find the list items that a
// playlist event is about. Items are compared by their id and by the "id" and "clientKey" of
// their raw record, all trimmed, because lists keep playlists under any of the three.

// False for a blank id. Otherwise true when the item's id, raw "id" or raw "clientKey" equals
// the trimmed `playlistId`.
[[nodiscard]] bool playlistLikeMatches(const ContentItem &item, const QString &playlistId);

// Whether `item` is the playlist that `event` edited. With an edited item, a maker-cloud
// playlist (raw "isOrvia" true) never matches a service playlist, and any shared key of the
// two items matches; without one, only the event's playlist id is compared.
[[nodiscard]] bool playlistEditMatches(const ContentItem &item, const PlaylistEditedEvent &event);

// `existing` with the edit laid over it: the edited title unless empty, the edited image URL
// unless blank, the edited raw record over the existing one, but the existing "id" and
// "clientKey" kept; "share", "comment" and "tags" from the edit when it has them ("share"
// always as text, empty when neither has one).
[[nodiscard]] ContentItem mergeEditedPlaylist(
    const ContentItem &existing, const ContentItem &edited);

} // namespace orvia
