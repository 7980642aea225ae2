#pragma once

#include "models/playback_state.h"

#include <QtGlobal>

#include <optional>

namespace orvia {

// What a seek bar draws for one playback: its value, maximum and buffered mark in seconds.
// `liveAware`: a live stream counts as having no duration (the mini player's bar).
struct SeekBarValues
{
    qreal value = 0;
    qreal maximum = 1;
    // At least the value: a mark behind the thumb draws no buffered part.
    qreal buffer = 0;
    // A track with a known duration: the value and mark follow it; else both are 0.
    bool active = false;
    // The duration as the slider's range, 0 … 2^30.
    qint64 duration = 0;
};
[[nodiscard]] SeekBarValues seekBarValues(
    const PlaybackState &playback, int positionSec, std::optional<qreal> dragValue, bool liveAware);

} // namespace orvia
