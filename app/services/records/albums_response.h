#pragma once

#include "services/records/music_album_dto.h"
#include "services/records/music_db_paging.h"
#include "services/records/wire_record.h"

#include <QList>

#include <optional>

namespace orvia {

// A page of albums ("/v1/albums"); also the answer to albums by id, once the service has
// copied its "#aml" list to "albums".
struct AlbumsResponse
{
    std::optional<QList<MusicAlbumDTO>> albums = {};
    MusicDbPaging paging = {};

    static constexpr std::string_view WireName = "AlbumsResponse";
    static constexpr auto fields()
    {
        using R = AlbumsResponse;
        return std::tuple_cat(
            std::tuple{wireField("albums", "albums", &R::albums)}, musicDbFullPagingFields<R>());
    }

    friend bool operator==(const AlbumsResponse &, const AlbumsResponse &) = default;
};

} // namespace orvia
