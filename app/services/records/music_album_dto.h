#pragma once

#include "services/records/wire_record.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// One album of the streamer's music database.
struct MusicAlbumDTO
{
    std::optional<QString> idx = {};
    std::optional<QString> album = {};
    std::optional<QString> albumArtist = {};
    // The album's id for the use cases, and the key of its cover.
    std::optional<QString> albumArtId = {};
    std::optional<QString> path = {};
    std::optional<QString> dateAdded = {};
    // A date, possibly followed by "T" and a time.
    std::optional<QString> releaseDate = {};
    std::optional<QString> favorite = {};
    // Ids the tracks-by-ids query accepts.
    std::optional<QList<QString>> trackIds = {};
    std::optional<QList<QString>> artistIds = {};

    static constexpr std::string_view WireName = "MusicAlbumDTO";
    static constexpr auto fields()
    {
        using R = MusicAlbumDTO;
        return std::tuple{
            wireField("#idx", "idx", &R::idx),
            wireField("#abm", "album", &R::album),
            wireField("#aar", "albumArtist", &R::albumArtist),
            wireField("#abi", "albumArtId", &R::albumArtId),
            wireField("#pat", "path", &R::path),
            wireField("#add", "dateAdded", &R::dateAdded),
            wireField("#rel", "releaseDate", &R::releaseDate),
            wireField("#fav", "favorite", &R::favorite),
            wireField("#trl", "trackIds", &R::trackIds),
            wireField("#atl", "artistIds", &R::artistIds),
        };
    }

    friend bool operator==(const MusicAlbumDTO &, const MusicAlbumDTO &) = default;
};

} // namespace orvia
