#pragma once

#include "services/records/music_db_paging.h"
#include "services/records/video_album_dto.h"
#include "services/records/wire_record.h"

#include <QList>

#include <optional>

namespace orvia {

// A page of single videos ("/v1/videos").
struct VideosResponse
{
    std::optional<QList<VideoAlbumDTO>> videos = {};
    std::optional<int> eof = {};
    std::optional<int> totalItemCount = {};

    static constexpr std::string_view WireName = "VideosResponse";
    static constexpr auto fields()
    {
        using R = VideosResponse;
        return std::tuple_cat(
            std::tuple{wireField("videos", "videos", &R::videos)}, musicDbShortPagingFields<R>());
    }

    friend bool operator==(const VideosResponse &, const VideosResponse &) = default;
};

} // namespace orvia
