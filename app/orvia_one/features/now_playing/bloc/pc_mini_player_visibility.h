#pragma once

#include "models/playback_state.h"

#include <QString>

namespace orvia {

// Which parts of the desktop mini player one playback shows. Pure rules, evaluated on every
// state update, so a new play type reshapes the bar at once.
//
// The play-type tests compare typeOf(), the play type upper-cased but not trimmed; the
// playback's own getters normalise on their own, so for a play type with blanks around it the
// two kinds of test can disagree.
struct PcMiniPlayerVisibility
{
    [[nodiscard]] static QString typeOf(const PlaybackState &state);
    [[nodiscard]] static bool hideSeek(const PlaybackState &state);
    [[nodiscard]] static bool showTimeLabels(const PlaybackState &state);
    // The badge stands left of the seek bar instead of the elapsed time; never together with
    // the time labels.
    [[nodiscard]] static bool showLiveBadge(const PlaybackState &state);
    [[nodiscard]] static bool showShuffle(const PlaybackState &state);
    [[nodiscard]] static bool showRepeat(const PlaybackState &state);
    [[nodiscard]] static bool showPrevNext(const PlaybackState &state);
    [[nodiscard]] static bool showPlayPause(const PlaybackState &state);
};

} // namespace orvia
