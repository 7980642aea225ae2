#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QList>
#include <QString>

#include <optional>
#include <string_view>

namespace orvia::apple_music_json {

// The readers every part of the Apple Music source takes its answers apart with.

// The member at `key` when `owner` is a map and the member is a map (a list); else none.
[[nodiscard]] const Json *objectAt(const Json &owner, std::string_view key);
[[nodiscard]] const Json *listAt(const Json &owner, std::string_view key);
// The items of the "data" list; none when there is no such list.
[[nodiscard]] QList<ContentItem> itemsOfData(const Json &owner);
// The first resource of "data" when it is a map, or none.
[[nodiscard]] std::optional<Json> firstResource(const Json &answer);
// The first resource of "data", or an empty map.
[[nodiscard]] Json firstResourceOrEmpty(const Json &answer);
// The item of the first resource of "data", or none.
[[nodiscard]] std::optional<ContentItem> firstItemOf(const Json &answer);
// Whether the answer names a next page (a non-empty "next" text).
[[nodiscard]] bool hasNext(const Json &answer);
// The member's own playlists of a library list are marked as such; other kinds stay as they are.
void markLibraryPlaylists(const QString &kind, QList<ContentItem> &items);

} // namespace orvia::apple_music_json
