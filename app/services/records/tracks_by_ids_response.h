#pragma once

#include "services/records/music_track_dto.h"
#include "services/records/wire_record.h"

#include <QList>

#include <optional>

namespace orvia {

// The tracks found for a tracks-by-ids query (POST "/v1/tracks"), under the request's own key
// "#trl" and in no promised order: callers match them by `idx` and `fileItemId`.
struct TracksByIdsResponse
{
    std::optional<QList<MusicTrackDTO>> tracks = {};

    static constexpr std::string_view WireName = "TracksByIdsResponse";
    static constexpr auto fields()
    {
        using R = TracksByIdsResponse;
        return std::tuple{wireField("#trl", "tracks", &R::tracks)};
    }

    friend bool operator==(const TracksByIdsResponse &, const TracksByIdsResponse &) = default;
};

} // namespace orvia
