#pragma once

#include "services/records/music_db_paging.h"
#include "services/records/music_track_dto.h"
#include "services/records/wire_record.h"

#include <QList>

#include <optional>

namespace orvia {

// A page of tracks ("/v1/tracks"): track pages, searches and count requests.
struct TracksResponse
{
    std::optional<QList<MusicTrackDTO>> tracks = {};
    MusicDbPaging paging = {};

    static constexpr std::string_view WireName = "TracksResponse";
    static constexpr auto fields()
    {
        using R = TracksResponse;
        return std::tuple_cat(
            std::tuple{wireField("tracks", "tracks", &R::tracks)}, musicDbFullPagingFields<R>());
    }

    friend bool operator==(const TracksResponse &, const TracksResponse &) = default;
};

} // namespace orvia
