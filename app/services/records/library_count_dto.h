#pragma once

#include "services/records/wire_record.h"

#include <QString>

#include <optional>

namespace orvia {

// The counts and scan state of one scanned library folder, or of the whole library when `dir`
// is "ALL". Counts arrive as decimal text; only `status` is a whole number on the wire.
struct LibraryCountDTO
{
    // A path on the streamer ("/mnt/media_rw/cifs/<host>/<share>" for a network share) or "ALL".
    std::optional<QString> dir = {};
    std::optional<QString> albums = {};
    std::optional<QString> audios = {};
    std::optional<QString> videos = {};
    std::optional<QString> artists = {};
    std::optional<int> status = {};
    std::optional<QString> started = {};
    std::optional<QString> finished = {};

    static constexpr std::string_view WireName = "LibraryCountDTO";
    static constexpr auto fields()
    {
        using R = LibraryCountDTO;
        return std::tuple{
            wireField("dir", &R::dir),
            wireField("albums", &R::albums),
            wireField("audios", &R::audios),
            wireField("videos", &R::videos),
            wireField("artists", &R::artists),
            wireField("status", &R::status),
            wireField("started", &R::started),
            wireField("finished", &R::finished),
        };
    }

    friend bool operator==(const LibraryCountDTO &, const LibraryCountDTO &) = default;
};

} // namespace orvia
