#pragma once

#include "services/records/wire_record.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// One artist of the streamer's music database.
struct MusicArtistDTO
{
    std::optional<QString> artistId = {};
    std::optional<QString> idx = {};
    std::optional<QString> artist = {};
    // The artist's albums by album-art id, in the order received; the first is its picture.
    std::optional<QList<QString>> albumArtIds = {};

    static constexpr std::string_view WireName = "MusicArtistDTO";
    static constexpr auto fields()
    {
        using R = MusicArtistDTO;
        return std::tuple{
            wireField("#ari", "artistId", &R::artistId),
            wireField("#idx", "idx", &R::idx),
            wireField("#art", "artist", &R::artist),
            wireField("#aml", "albumArtIds", &R::albumArtIds),
        };
    }

    friend bool operator==(const MusicArtistDTO &, const MusicArtistDTO &) = default;
};

} // namespace orvia
