#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QString>

// What the reader of a playlist track and the writer of its body share: how a payload's fields
// are looked up (a null member counts as missing) and the keys both the identity and the body
// take from it.
namespace orvia::playlist_records::detail {

// The member, none when it is missing or null.
[[nodiscard]] const Json *member(const Json &object, const char *key);
// The member when it is a map.
[[nodiscard]] const Json *mapMember(const Json &object, const char *key);
// The value when it is a map, else an empty map.
[[nodiscard]] const Json &mapOrEmpty(const Json *value);
// A member of the map member `outer`; nullptr when either is missing.
[[nodiscard]] const Json *nested(const Json &object, const char *outer, const char *key);
[[nodiscard]] QString text(const Json &object, const char *key);
// The database's path "#pat" joined with its part "#ptp", trimmed; either alone when the other
// is empty.
[[nodiscard]] QString patWithPtp(const Json &payload);
// The "mDirectFileInfo" map, else an empty map.
[[nodiscard]] const Json &directFile(const Json &payload);
// A file of the streamer's folders (USB, SMB, DLNA).
[[nodiscard]] bool isFolderMusic(const Json &payload);
// The client key of a service or folder track: the first of its own ids that is there.
[[nodiscard]] QString createTrackClientKey(const Json &payload);
// The client key of a video-service stream: the "v" of its address, else its ids.
[[nodiscard]] QString youtubeClientKey(const ContentItem &track, const Json &payload);

} // namespace orvia::playlist_records::detail
