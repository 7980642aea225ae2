#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QList>

#include <optional>

namespace orvia {

// One page of the video service's own lists: the records as the service sent them and the
// total when known.
struct TubeRecordPage
{
    QList<Json> records = {};
    std::optional<int> total = {};

    friend bool operator==(const TubeRecordPage &, const TubeRecordPage &) = default;
};

// The tracks of one cloud playlist page of the video service.
struct TubePlaylistTracks
{
    std::optional<int> total = {};
    QList<Json> tracks = {};

    friend bool operator==(const TubePlaylistTracks &, const TubePlaylistTracks &) = default;
};

// A channel and the videos shown beside the player for it.
struct TubeRelatedChannel
{
    Json channel = Json::object();
    QList<ContentItem> videos = {};
};

} // namespace orvia
