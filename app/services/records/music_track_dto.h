#pragma once

#include "services/records/wire_record.h"

#include <QString>

#include <optional>

namespace orvia {

// One audio track of the streamer's music database (also one video file when the
// tracks-by-ids query is used for a video album). Numbers arrive as decimal text.
struct MusicTrackDTO
{
    // The track's index in the list the query addressed; the use cases take it as the id.
    std::optional<QString> idx = {};
    std::optional<QString> fileItemId = {};
    std::optional<QString> title = {};
    std::optional<QString> artist = {};
    std::optional<QString> artistId = {};
    std::optional<QString> album = {};
    // Also the album's album-art id.
    std::optional<QString> albumId = {};
    // The file's path; with `ptp` present, only its leading part.
    std::optional<QString> path = {};
    std::optional<QString> ptp = {};
    // Milliseconds.
    std::optional<QString> duration = {};
    std::optional<QString> trackNumber = {};
    std::optional<QString> discNumber = {};
    std::optional<QString> discIndex = {};
    std::optional<QString> dateAdded = {};
    std::optional<QString> modifyTime = {};
    std::optional<QString> playCount = {};
    // "1" marks a favourite; any other value does not.
    std::optional<QString> favorite = {};
    std::optional<QString> genre = {};
    std::optional<QString> genreId = {};

    static constexpr std::string_view WireName = "MusicTrackDTO";
    static constexpr auto fields()
    {
        using R = MusicTrackDTO;
        return std::tuple{
            wireField("#idx", "idx", &R::idx),
            wireField("#fii", "fileItemId", &R::fileItemId),
            wireField("#tit", "title", &R::title),
            wireField("#art", "artist", &R::artist),
            wireField("#ari", "artistId", &R::artistId),
            wireField("#abm", "album", &R::album),
            wireField("#abi", "albumId", &R::albumId),
            wireField("#pat", "path", &R::path),
            wireField("#ptp", "ptp", &R::ptp),
            wireField("#len", "duration", &R::duration),
            wireField("#tdx", "trackNumber", &R::trackNumber),
            wireField("#dsc", "discNumber", &R::discNumber),
            wireField("#ddx", "discIndex", &R::discIndex),
            wireField("#add", "dateAdded", &R::dateAdded),
            wireField("#mtm", "modifyTime", &R::modifyTime),
            wireField("#pla", "playCount", &R::playCount),
            wireField("#fav", "favorite", &R::favorite),
            wireField("#gne", "genre", &R::genre),
            wireField("#gni", "genreId", &R::genreId),
        };
    }

    friend bool operator==(const MusicTrackDTO &, const MusicTrackDTO &) = default;
};

} // namespace orvia
