/*
 * Holds one composer as four optional members and ties each of them to its wire key through
 * fields().
 */
#pragma once

#include "services/records/wire_record.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// One composer of the streamer's music database.
struct MusicComposerDTO
{
    std::optional<QString> composerId = {};
    std::optional<QString> idx = {};
    std::optional<QString> composer = {};
    std::optional<QList<QString>> albumArtIds = {};

    static constexpr std::string_view WireName = "MusicComposerDTO";
    static constexpr auto fields()
    {
        using R = MusicComposerDTO;
        return std::tuple{
            wireField("#cpi", "composerId", &R::composerId),
            wireField("#idx", "idx", &R::idx),
            wireField("#cps", "composer", &R::composer),
            wireField("#aml", "albumArtIds", &R::albumArtIds),
        };
    }

    // Compares the optionals too: an absent composer differs from an empty text, and an absent
    // album list from an empty one.
    friend bool operator==(const MusicComposerDTO &, const MusicComposerDTO &) = default;
};

} // namespace orvia
