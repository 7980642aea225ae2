#pragma once

#include "core/completer.h"
#include "core/result_value.h"
#include "models/media_library_source.h"
#include "models/music_library_records.h"

#include <QList>

#include <optional>

namespace orvia {

// What the music home shows: nothing yet, a load with nothing to show, or the library's
// counts with its recently added albums and recommended artists.
struct MusicHomeState
{
    enum class Phase { Initial, Loading, Loaded };

    // The rows show at most this many of each list; view-all lists take them all.
    static constexpr qsizetype PreviewLength = 10;

    Phase phase = Phase::Initial;
    LibraryCounts counts = {};
    QList<MusicAlbum> albums = {};
    QList<MusicArtist> artists = {};

    [[nodiscard]] static MusicHomeState loading();
    [[nodiscard]] static MusicHomeState loaded(
        LibraryCounts counts, QList<MusicAlbum> albums, QList<MusicArtist> artists);

    [[nodiscard]] bool isLoaded() const { return phase == Phase::Loaded; }
    [[nodiscard]] QList<MusicAlbum> previewAlbums() const;
    [[nodiscard]] QList<MusicArtist> previewArtists() const;
    // The same counts with new lists.
    [[nodiscard]] MusicHomeState withLists(
        QList<MusicAlbum> albums, QList<MusicArtist> artists) const;

    friend bool operator==(const MusicHomeState &, const MusicHomeState &) = default;
};

// A load of the counts and both lists. `isFirstLoad`: the page was just made, and may show the
// connected streamer's cached snapshot meanwhile. `deviceChanged`: the streamer changed;
// `sameDevice`: to the same streamer at another address. All off: a refresh that keeps what
// is shown.
struct MusicHomeFetchEvent
{
    std::optional<Completer<ResultValue<>>> completer = {};
    bool isFirstLoad = false;
    bool deviceChanged = false;
    bool sameDevice = false;
};

// A reload of the two lists alone, the counts kept.
struct MusicHomeRecentRefreshEvent
{
    std::optional<Completer<ResultValue<>>> completer = {};
};

// A streamer switch has started.
struct MusicHomePrepareSwitchEvent
{
    bool sameDevice = false;
};

} // namespace orvia
