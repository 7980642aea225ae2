/*
 * Holds one genre as optional members, three of them id lists, and ties each member to its wire
 * key through fields().
 */
#pragma once

#include "services/records/wire_record.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// One genre of the streamer's music database, with the ids of what it holds.
struct MusicGenreDTO
{
    std::optional<QString> genreId = {};
    // Kept as text, so "7" and "07" compare as different.
    std::optional<QString> idx = {};
    std::optional<QString> genre = {};
    // Read from "#aml", the same wire key that fills albumArtIds in the artist and composer
    // records.
    std::optional<QList<QString>> albumIds = {};
    std::optional<QList<QString>> artistIds = {};
    std::optional<QList<QString>> composerIds = {};

    static constexpr std::string_view WireName = "MusicGenreDTO";
    static constexpr auto fields()
    {
        using R = MusicGenreDTO;
        return std::tuple{
            wireField("#gni", "genreId", &R::genreId),
            wireField("#idx", "idx", &R::idx),
            wireField("#gne", "genre", &R::genre),
            wireField("#aml", "albumIds", &R::albumIds),
            wireField("#atl", "artistIds", &R::artistIds),
            wireField("#cpl", "composerIds", &R::composerIds),
        };
    }

    friend bool operator==(const MusicGenreDTO &, const MusicGenreDTO &) = default;
};

} // namespace orvia
