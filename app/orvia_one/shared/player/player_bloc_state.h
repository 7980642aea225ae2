#pragma once

#include "models/playback_state.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace orvia {

// What PlayerBloc shows of the connected streamer.
//
// Before the first poll answer the state is initial (`isLoaded` false) and every field holds
// its default: the empty playback, no local volume, no optimistic mark, no audio tracks. Every
// later state is loaded. Equality covers every field, so an emitted state that changes nothing
// is not delivered.
struct PlayerBlocState
{
    bool isLoaded = false;
    PlaybackState playback = {};
    // A volume the user has just set here; it is shown instead of the streamer's until a poll
    // sees the streamer agree (or a send failed).
    std::optional<int> localVolume = {};
    // When that volume was set, on the clock's monotonic scale.
    std::optional<std::chrono::milliseconds> localVolumeAt = {};
    // A just-started item is shown as playing before the streamer confirms it.
    bool isOptimisticHold = false;
    QSet<QString> optimisticIds = {};
    // The audio languages the streamer offers for the video playing, and the chosen one.
    QStringList tubeAudioTracks = {};
    QString tubeAudioLang = {};

    // The loaded state of the empty playback: what a device switch shows.
    [[nodiscard]] static PlayerBlocState emptyLoaded();

    friend bool operator==(const PlayerBlocState &, const PlayerBlocState &) = default;
};

// True when `a` and `b` differ at most in position, buffer and volume: the views that do not
// draw those skip the rebuild.
[[nodiscard]] bool playbackSameExceptProgress(const PlaybackState &a, const PlaybackState &b);

} // namespace orvia
