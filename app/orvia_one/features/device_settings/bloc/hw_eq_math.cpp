/*
 * Computes the equaliser graph: each band that takes part becomes a biquad section, and the
 * sections' magnitudes in dB are summed at log-spaced frequencies and mapped to plot points. The
 * same scales serve the axis ticks and the inverse functions that turn a pointer position into a
 * frequency or gain, so a change to the plot's limits reaches both directions. The functions keep
 * no state between calls apart from constants and tables built on first use.
 */
#include "orvia_one/features/device_settings/bloc/hw_eq_math.h"

#include "orvia_one/shared/device_settings/hw_eq_filter_keys.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr double SampleRate = 96000.0;
// Just under half the sample rate (48 kHz), so that sin(w0), and with it alpha, stays above 0 for
// every clamped band frequency.
constexpr double HighestFreq = 0.49 * SampleRate; // 47,040 Hz
constexpr double LowestFreq = 1.0;
constexpr double PlotMinFreq = 20.0;
constexpr double PlotMaxFreq = 20000.0;
constexpr double PlotDb = 20.0;
constexpr double SmallestQ = 0.01;
constexpr double FlatGain = 1e-6;
constexpr double SmallestDenominator = 1e-30;

double log10Of(double x)
{
    static const double ln10 = std::log(10.0);
    return std::log(x) / ln10;
}

double logFMin()
{
    static const double value = log10Of(PlotMinFreq);
    return value;
}

double logFSpan()
{
    // log10(20000) - log10(20) = 3, so the plot covers three decades.
    static const double value = log10Of(PlotMaxFreq) - logFMin();
    return value;
}

// One second-order section, unnormalised.
struct Biquad
{
    double b0, b1, b2, a0, a1, a2;
};

// A gain-bearing band at 0 dB has the same numerator and denominator, so leaving it out does not
// move the curve. Pass and notch filters shape the response at any gain and are dropped only when
// disabled.
bool shouldSkipBand(const HwEqBand &band)
{
    if (!band.enabled)
        return true;
    return isGainBearing(band.type) && std::abs(band.gain) < FlatGain;
}

Biquad makeBiquad(const HwEqBand &band)
{
    const double f0 = std::clamp(band.freq, LowestFreq, HighestFreq);
    // The square root of the linear gain: +12 dB gives 10^0.3, about 2, and a peaking section
    // reaches a * a, about 4, at its centre.
    const double a = std::pow(10.0, band.gain / 40.0);
    const double q = band.q > SmallestQ ? band.q : SmallestQ; // also for a Q that is NaN
    const double w0 = 2.0 * std::numbers::pi * f0 / SampleRate;
    const double c = std::cos(w0);
    const double s = std::sin(w0);
    const double alpha = s / (2.0 * q);
    const double sqrtA2Alpha = 2.0 * std::sqrt(a) * alpha;
    // toPlotBand has turned all-pass into peaking by now, and peaking takes the return after the
    // switch.
    switch (toPlotBand(band).type) {
    case HwEqFilterType::lowPass:
        return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha};
    case HwEqFilterType::highPass:
        return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
    case HwEqFilterType::notch:
        return {1, -2 * c, 1, 1 + alpha, -2 * c, 1 - alpha};
    case HwEqFilterType::bandPass:
        return {alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha};
    case HwEqFilterType::lowShelf:
        return {a * ((a + 1) - (a - 1) * c + sqrtA2Alpha), 2 * a * ((a - 1) - (a + 1) * c),
            a * ((a + 1) - (a - 1) * c - sqrtA2Alpha), (a + 1) + (a - 1) * c + sqrtA2Alpha,
            -2 * ((a - 1) + (a + 1) * c), (a + 1) + (a - 1) * c - sqrtA2Alpha};
    case HwEqFilterType::highShelf:
        return {a * ((a + 1) + (a - 1) * c + sqrtA2Alpha), -2 * a * ((a - 1) + (a + 1) * c),
            a * ((a + 1) + (a - 1) * c - sqrtA2Alpha), (a + 1) - (a - 1) * c + sqrtA2Alpha,
            2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - sqrtA2Alpha};
    case HwEqFilterType::peakingEQ:
    case HwEqFilterType::allPass:
        break;
    }
    return {1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a};
}

// Evaluates the section on the unit circle. The ratio is one of squared magnitudes, hence 10 *
// log10 and not 20. A factor common to all six coefficients cancels, so they need no division by
// a0, and the sign left off the imaginary parts vanishes in the squares.
double biquadMagDb(const Biquad &f, double freq)
{
    const double w = 2.0 * std::numbers::pi * freq / SampleRate;
    const double cw = std::cos(w);
    const double c2w = std::cos(2 * w);
    const double sw = std::sin(w);
    const double s2w = std::sin(2 * w);
    const double numRe = f.b0 + f.b1 * cw + f.b2 * c2w;
    const double numIm = f.b1 * sw + f.b2 * s2w;
    const double denRe = f.a0 + f.a1 * cw + f.a2 * c2w;
    const double denIm = f.a1 * sw + f.a2 * s2w;
    const double num = numRe * numRe + numIm * numIm;
    const double den = denRe * denRe + denIm * denIm;
    // Avoids a division by zero. A numerator of 0, as at a notch's centre, gives minus infinity
    // instead, which buildResponsePoints clamps to -20 dB.
    if (den < SmallestDenominator)
        return 0;
    return 10.0 * log10Of(num / den);
}

// Built once per curve, since the coefficients do not depend on the plotted frequency.
QList<Biquad> prepareCoefs(const QList<HwEqBand> &bands)
{
    QList<Biquad> sections;
    for (const HwEqBand &band : bands) {
        if (!shouldSkipBand(band))
            sections.append(makeBiquad(band));
    }
    return sections;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

const char *hwEqFilterLabelKey(HwEqFilterType type)
{
    // The enum value is the index into the key table, so both must keep the same order; the
    // assertion compares only their sizes.
    static_assert(hwEqFilterLabelKeys.size() == HwEqFilterTypeCount);
    return hwEqFilterLabelKeys.at(std::size_t(type));
}

bool isGainBearing(HwEqFilterType type)
{
    return type == HwEqFilterType::peakingEQ || type == HwEqFilterType::lowShelf
        || type == HwEqFilterType::highShelf;
}

QColor hwEqBandColor(int id)
{
    static const std::array<QColor, 10> palette{
        QColor(0x3C, 0x93, 0xB5),
        QColor(0x3C, 0x00, 0xFF),
        QColor(0x96, 0xB3, 0x2C),
        QColor(0xBB, 0x8B, 0x39),
        QColor(0xC4, 0x3B, 0x3B),
        QColor(0xFC, 0x58, 0xCE),
        QColor(0x8F, 0x23, 0xBD),
        QColor(0xFC, 0xFF, 0x9B),
        QColor(0x82, 0x93, 0x9A),
        QColor(0x68, 0x2E, 0x2E),
    };
    // The second modulo brings ids below 1 into range: id 0 gives (-1 + 10) % 10 = 9, the last
    // colour, while ids 1 and 11 both give slot 0.
    const int slot = ((id - 1) % 10 + 10) % 10;
    return palette.at(std::size_t(slot));
}

double freqToX(double freq, double width)
{
    const double clamped = std::clamp(freq, PlotMinFreq, PlotMaxFreq);
    // 1000 Hz on a plot 300 wide: (3 - 1.301) / 3 * 300, about 170.
    return (log10Of(clamped) - logFMin()) / logFSpan() * width;
}

const QList<HwEqFreqTick> &hwEqFreqTicks()
{
    static const QList<HwEqFreqTick> ticks = [] {
        const std::pair<const char *, double> labels[]
            = {{"20", 20}, {"50", 50}, {"100", 100}, {"200", 200}, {"500", 500}, {"1k", 1000},
                {"2k", 2000}, {"5k", 5000}, {"10k", 10000}, {"20k", 20000}};
        QList<HwEqFreqTick> list;
        for (const auto &[label, freq] : labels)
            list.append({label, freqToX(freq, 1.0)});
        return list;
    }();
    return ticks;
}

double xToFreq(double x, double width)
{
    if (width <= 0)
        return PlotMinFreq;
    const double t = std::clamp(x / width, 0.0, 1.0);
    // Halfway across, t = 0.5 gives 10^(1.301 + 1.5), about 632 Hz, the geometric and not the
    // arithmetic middle.
    return std::pow(10.0, logFMin() + logFSpan() * t);
}

double gainToY(double gain, double height)
{
    // On a plot 300 high, +10 dB lies at (20 - 10) / 40 * 300 = 75 and 0 dB at 150.
    return (PlotDb - std::clamp(gain, -PlotDb, PlotDb)) / (2 * PlotDb) * height;
}

double yToGain(double y, double height)
{
    if (height <= 0)
        return 0;
    // The inverse of gainToY: y = 75 of 300 gives t = 0.25 and 20 - 40 * 0.25 = +10 dB. A position
    // above or below the plot gives the nearer limit.
    const double t = y / height;
    if (t < 0)
        return PlotDb;
    if (t > 1)
        return -PlotDb;
    return PlotDb - 2 * PlotDb * t;
}

HwEqBand toPlotBand(const HwEqBand &band)
{
    if (band.type != HwEqFilterType::allPass)
        return band;
    return band.copyWith({.type = HwEqFilterType::peakingEQ});
}

QList<QPointF> buildResponsePoints(
    const QList<HwEqBand> &bands, int count, double width, double height)
{
    QList<QPointF> points;
    if (width <= 0 || height <= 0)
        return points;
    // The loop divides by count - 1, which a count of 1 would make zero.
    count = std::max(count, 2);
    const QList<Biquad> sections = prepareCoefs(bands);
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double lf = logFMin() + double(i) / double(count - 1) * logFSpan();
        const double f = std::pow(10.0, lf);
        const double fe = std::clamp(f, LowestFreq, HighestFreq);
        double db = 0;
        for (const Biquad &section : sections)
            db += biquadMagDb(section, fe);
        // Only the sum is clamped: +15 and +15 dB are drawn at the top edge, while +15 and -15 dB
        // still cancel to 0.
        db = std::clamp(db, -PlotDb, PlotDb);
        points.append(QPointF(freqToX(f, width), (PlotDb - db) / (2 * PlotDb) * height));
    }
    return points;
}

} // namespace orvia
