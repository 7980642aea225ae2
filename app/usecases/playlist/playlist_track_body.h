#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QString>

// The body a track is written as into a member's cloud playlist: one shape per payload kind
// (playlist_track_records.h reads the kind and the fields). Pure, like the reader.
namespace orvia::playlist_records {

// The body of `track` in a cloud playlist, written as `type` (trackEntityType). The streamer's
// own tracks carry its MAC address: the payload's, else `connectedDeviceId`. No text of the body
// carries user-info of an address.
[[nodiscard]] Json trackBody(
    const QString &type, const ContentItem &track, const QString &connectedDeviceId);

} // namespace orvia::playlist_records
