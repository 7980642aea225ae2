/*
 * Computes a seek bar's range, position and buffered mark from one playback, clamping each to the
 * range.
 */
#include "orvia_one/features/now_playing/bloc/seek_bar_values.h"

#include <algorithm>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr qint64 LongestSeekSeconds = qint64(1) << 30;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

SeekBarValues seekBarValues(
    const PlaybackState &playback, int positionSec, std::optional<qreal> dragValue, bool liveAware)
{
    const bool live = liveAware && playback.isLiveStream();
    SeekBarValues values;
    values.duration = live ? 0 : std::clamp<qint64>(playback.durationSec, 0, LongestSeekSeconds);
    values.maximum = values.duration > 0 ? qreal(values.duration) : 1.0;
    values.active = !live && playback.hasTrack() && playback.durationSec > 0;
    if (!values.active)
        return values;
    values.value = std::clamp(dragValue.value_or(qreal(positionSec)), 0.0, values.maximum);
    // With maximum 200, value 90 and 60 s buffered the mark becomes 90. The value has to be
    // clamped first, as std::clamp needs its lower bound not above the upper.
    values.buffer = std::clamp(qreal(playback.bufferSec), values.value, values.maximum);
    return values;
}

} // namespace orvia
