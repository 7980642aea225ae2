#pragma once

#include "services/records/music_artist_dto.h"
#include "services/records/music_db_paging.h"
#include "services/records/wire_record.h"

#include <QList>

#include <optional>

namespace orvia {

// A page of artists ("/v1/artists"); also the answer to artists by id, once the service has
// copied its "#atl" list to "artists".
struct ArtistsResponse
{
    std::optional<QList<MusicArtistDTO>> artists = {};
    MusicDbPaging paging = {};

    static constexpr std::string_view WireName = "ArtistsResponse";
    static constexpr auto fields()
    {
        using R = ArtistsResponse;
        return std::tuple_cat(
            std::tuple{wireField("artists", "artists", &R::artists)}, musicDbFullPagingFields<R>());
    }

    friend bool operator==(const ArtistsResponse &, const ArtistsResponse &) = default;
};

} // namespace orvia
