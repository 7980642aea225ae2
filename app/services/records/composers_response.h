#pragma once

#include "services/records/music_composer_dto.h"
#include "services/records/music_db_paging.h"
#include "services/records/wire_record.h"

#include <QList>

#include <optional>

namespace orvia {

// A page of composers ("/v1/composers").
struct ComposersResponse
{
    std::optional<QList<MusicComposerDTO>> composers = {};
    MusicDbPaging paging = {};

    static constexpr std::string_view WireName = "ComposersResponse";
    static constexpr auto fields()
    {
        using R = ComposersResponse;
        return std::tuple_cat(std::tuple{wireField("composers", "composers", &R::composers)},
            musicDbFullPagingFields<R>());
    }

    friend bool operator==(const ComposersResponse &, const ComposersResponse &) = default;
};

} // namespace orvia
