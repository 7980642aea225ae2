#pragma once

#include "usecases/hw_eq_bands.h"

#include <QColor>
#include <QList>
#include <QPointF>

#include <optional>

namespace orvia {

// The translation key of the shape's label ("hw_eq_filter_peaking_eq" and the like).
[[nodiscard]] const char *hwEqFilterLabelKey(HwEqFilterType type);
// Peaking, low shelf and high shelf: only their gain shapes the response, and only they let
// the user set it.
[[nodiscard]] bool isGainBearing(HwEqFilterType type);

// The colour a band is drawn in everywhere (graph curve, handle, band-list dot): ten colours
// by (id - 1) modulo 10.
[[nodiscard]] QColor hwEqBandColor(int id);

// The graph spans 20 Hz to 20 kHz logarithmically from left to right, and +20 dB (top) to
// -20 dB (bottom).
// Horizontal position of a frequency on a plot `width` wide; outside the range, the nearer edge.
[[nodiscard]] double freqToX(double freq, double width);
// The frequency at a horizontal position: 20 Hz for a width not above 0.
[[nodiscard]] double xToFreq(double x, double width);
// The labels of the frequency axis under the graph ("20" … "20k"), each with the place of its
// frequency across the plot, from 0 (20 Hz) to 1 (20 kHz).
struct HwEqFreqTick
{
    const char *label;
    double position;
};
[[nodiscard]] const QList<HwEqFreqTick> &hwEqFreqTicks();
// Vertical position of a gain, clamped to the range.
[[nodiscard]] double gainToY(double gain, double height);
// The gain at a vertical position, not rounded: 0 for a height not above 0.
[[nodiscard]] double yToGain(double y, double height);

// An all-pass band is drawn as a peaking band of the same frequency, gain and Q; every other
// band as it is.
[[nodiscard]] HwEqBand toPlotBand(const HwEqBand &band);

// The summed response of `bands` (the streamer's biquads at 96 kHz, cascaded) at `count`
// frequencies evenly spaced on the log axis from 20 Hz to 20 kHz (at least two), clamped to the
// plot's range and mapped into a plot of the given size; empty when the size is not positive.
// Disabled bands and gain-bearing bands at 0 dB take no part.
[[nodiscard]] QList<QPointF> buildResponsePoints(
    const QList<HwEqBand> &bands, int count, double width, double height);

} // namespace orvia
