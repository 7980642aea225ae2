#pragma once

#include "services/records/music_db_paging.h"
#include "services/records/music_genre_dto.h"
#include "services/records/wire_record.h"

#include <QList>

#include <optional>

namespace orvia {

// A page of genres ("/v1/genres"). It has no index fields: the use cases page it by the "#idx"
// of its items.
struct GenresResponse
{
    std::optional<QList<MusicGenreDTO>> genres = {};
    std::optional<int> eof = {};
    std::optional<int> totalItemCount = {};

    static constexpr std::string_view WireName = "GenresResponse";
    static constexpr auto fields()
    {
        using R = GenresResponse;
        return std::tuple_cat(
            std::tuple{wireField("genres", "genres", &R::genres)}, musicDbShortPagingFields<R>());
    }

    friend bool operator==(const GenresResponse &, const GenresResponse &) = default;
};

} // namespace orvia
