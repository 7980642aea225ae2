#pragma once

#include "services/records/music_db_paging.h"
#include "services/records/video_album_dto.h"
#include "services/records/wire_record.h"

#include <QList>

#include <optional>

namespace orvia {

// A page of video albums ("/v1/video_albums").
struct VideoAlbumsResponse
{
    std::optional<QList<VideoAlbumDTO>> videoAlbums = {};
    std::optional<int> eof = {};
    std::optional<int> totalItemCount = {};

    static constexpr std::string_view WireName = "VideoAlbumsResponse";
    static constexpr auto fields()
    {
        using R = VideoAlbumsResponse;
        return std::tuple_cat(std::tuple{wireField("video_albums", "videoAlbums", &R::videoAlbums)},
            musicDbShortPagingFields<R>());
    }

    friend bool operator==(const VideoAlbumsResponse &, const VideoAlbumsResponse &) = default;
};

} // namespace orvia
