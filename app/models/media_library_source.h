#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

namespace orvia {

// A source folder of the streamer's media library with its scanner state.
struct MediaLibrarySource
{
    // For a network server "smb://" + ip + "/" + the folder path, otherwise the folder path.
    QString path = {};
    QString name = {}; // the folder name, or the path when none
    QString ip = {};
    bool isServer = false;
    int automaticRescanTime = 0; // 0 when unset
    // The scanner state: 0 and 1 scanning, 4 being removed, 2, 3 and 5 to 10 finished; absent
    // or any other number is no state.
    std::optional<int> status = {};
    std::optional<int> audios = {};
    std::optional<int> videos = {};
    Json raw = Json::object();

    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] bool isDeleting() const;
    // Running or deleting: the screen shows a spinner.
    [[nodiscard]] bool isSpinning() const;
    [[nodiscard]] bool isFinished() const;

    // Over every field but `raw`.
    friend bool operator==(const MediaLibrarySource &a, const MediaLibrarySource &b);
};

// The numbers of albums, tracks and artists in the streamer's music library.
struct LibraryCounts
{
    int albums = 0;
    int tracks = 0;
    int artists = 0;

    friend bool operator==(const LibraryCounts &, const LibraryCounts &) = default;
};

} // namespace orvia
