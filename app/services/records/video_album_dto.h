#pragma once

#include "services/records/wire_record.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// One entry of the video-album list, or one single video of the video list.
struct VideoAlbumDTO
{
    std::optional<QString> idx = {};
    std::optional<QString> title = {};
    std::optional<QString> artist = {};
    std::optional<QString> albumArtId = {};
    std::optional<QString> path = {};
    std::optional<QString> dateAdded = {};
    std::optional<QString> favorite = {};
    // Any non-empty value marks the entry as a playlist.
    std::optional<QString> playlistMarker = {};
    // The entry's video tracks, for the tracks-by-ids query.
    std::optional<QList<QString>> trackIds = {};
    std::optional<QString> genre = {};
    std::optional<QList<QString>> genreNames = {};

    static constexpr std::string_view WireName = "VideoAlbumDTO";
    static constexpr auto fields()
    {
        using R = VideoAlbumDTO;
        return std::tuple{
            wireField("#idx", "idx", &R::idx),
            wireField("#abm", "title", &R::title),
            wireField("#aar", "artist", &R::artist),
            wireField("#abi", "albumArtId", &R::albumArtId),
            wireField("#pat", "path", &R::path),
            wireField("#add", "dateAdded", &R::dateAdded),
            wireField("#fav", "favorite", &R::favorite),
            wireField("#vpt", "playlistMarker", &R::playlistMarker),
            wireField("#trl", "trackIds", &R::trackIds),
            wireField("#gne", "genre", &R::genre),
            wireField("#gnl", "genreNames", &R::genreNames),
        };
    }

    friend bool operator==(const VideoAlbumDTO &, const VideoAlbumDTO &) = default;
};

} // namespace orvia
