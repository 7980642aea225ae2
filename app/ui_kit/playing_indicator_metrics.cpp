/*
 * Pure functions that derive the bars' geometry from their arguments, keeping no state between
 * calls.
 */
#include "ui_kit/playing_indicator_metrics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace orvia {

qreal PlayingIndicatorMetrics::barWidth(qreal size)
{
    return std::clamp(size / 7.0, 2.0, 6.0);
}

qreal PlayingIndicatorMetrics::barX(qreal size, int index)
{
    const qreal width = barWidth(size);
    // Size 28 gives width 4 and gap 4; below size 8 the gap is negative and bars overlap.
    const qreal gap = (size - barCount() * width) / (barCount() - 1);
    return index * (width + gap);
}

qreal PlayingIndicatorMetrics::barHeight(qreal size, qreal t, int index, bool playing)
{
    static constexpr std::array<qreal, 4> phases{0.0, 0.35, 0.6, 0.15};
    if (!playing)
        return size * 0.5;
    // An index outside 0..3 takes the nearest bar's phase.
    const qreal phase = phases[std::clamp(index, 0, 3)];
    return size * (0.3 + 0.7 * (0.5 + 0.5 * std::sin(2 * std::numbers::pi * (t + phase))));
}

} // namespace orvia

#include "moc_playing_indicator_metrics.cpp"
