/*
 * Turns angles, box sizes and slider positions of the equaliser's controls into one another by
 * plain arithmetic, with constant default lists as the only lasting data. The knob functions bring
 * angles into one turn before comparing them, and the track functions convert positions to offsets
 * and back.
 */
#include "orvia_one/features/device_settings/bloc/equalizer_controls.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvia::equalizer_controls {

namespace {
namespace ORVIA_UNIT {

// The remainder in 0..360 for any x.
double modulo360(double x)
{
    // fmod keeps the sign of `x`: -30 stays -30 and becomes 330 here.
    const double r = std::fmod(x, 360.0);
    return r < 0 ? r + 360.0 : r;
}

} // namespace ORVIA_UNIT
} // namespace

double shortestPath(double from, double to)
{
    // The result may leave 0..360 so that a turn takes the short way: from 350 to 10 the
    // difference is 20, giving 370.
    return from + (ORVIA_UNIT::modulo360(ORVIA_UNIT::modulo360(to - from) + 540.0) - 180.0);
}

EqualizerPresetOption nearestPreset(double angle)
{
    const double m = ORVIA_UNIT::modulo360(angle);
    const QList<EqualizerPresetOption> &table = equalizerPresetOptions();
    EqualizerPresetOption best = table.first();
    // Larger than any distance on the circle, so the first row is always accepted.
    double bestDistance = 361;
    for (const EqualizerPresetOption &row : table) {
        double d = std::abs(m - row.angle);
        // Measures across 0 as well: 350 and 10 are 340 apart one way and 20 the other.
        d = std::min(d, 360.0 - d);
        if (d < bestDistance) {
            bestDistance = d;
            best = row;
        }
    }
    return best;
}

double touchAngle(double x, double y, double size)
{
    // atan2 gives -180..180, so a point straight above the centre comes out as -90 and is returned
    // as 270.
    const double degrees = std::atan2(y - knobOuterHeight(size) / 2, x - knobOuterWidth(size) / 2)
        * 180.0 / std::numbers::pi;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

double knobSize(double width, double height)
{
    // A box of 500 x 260 gives min(348, 160) = 160; one too small for the names gives 0, not a
    // negative size.
    return std::clamp(std::min(width - 152, height - 100), 0.0, 200.0);
}

double mainPeak(const QList<int> &gainValue)
{
    int highest = 0;
    // Entry 0 is the main gain itself and is left out. A highest band of 14 gives 0.7.
    for (qsizetype i = 1; i < gainValue.size() && i <= 5; ++i)
        highest = std::max(highest, gainValue.at(i));
    return highest / double(GainPositions);
}

QString gainText(int position)
{
    return QString::number(position - FlatGain) + QStringLiteral(" dB");
}

QString frequencyLabel(int position)
{
    return equalizerFormatFrequency(equalizerSliderToRealFreq(position));
}

const QList<int> &defaultGains()
{
    static const QList<int> gains(6, FlatGain);
    return gains;
}

const QList<int> &defaultFrequencies()
{
    static const QList<int> frequencies = {10, 30, 50, 70, 90};
    return frequencies;
}

const QList<double> &defaultWidths()
{
    static const QList<double> widths(5, 2.0);
    return widths;
}

double FreqTrack::offsetOf(int position) const
{
    return position / double(FreqPositions) * travel();
}

int FreqTrack::dragged(const QList<int> &positions, int index, double delta) const
{
    if (index < 0 || index >= positions.size())
        return 0;
    // For a width of 400 the travel is 310. Moving the second of 10, 30, 50 by 100 stops at 172.2
    // - 30 = 142.2, which is position 41.
    const double minX = index == 0 ? 0 : offsetOf(positions.at(index - 1)) + HandleSize;
    const double maxX
        = index == positions.size() - 1 ? travel() : offsetOf(positions.at(index + 1)) - HandleSize;
    // Must come before the clamp, which needs ordered bounds, and before the division by the
    // travel.
    if (minX > maxX || travel() <= 0)
        return travel() <= 0 ? 0 : positions.at(index);
    const double x = std::clamp(offsetOf(positions.at(index)) + delta, minX, maxX);
    return std::clamp(int(std::lround(x / travel() * FreqPositions)), 0, FreqPositions);
}

} // namespace orvia::equalizer_controls
