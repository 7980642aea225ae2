/*
 * Converts volumes along two paths chosen by model: the TB290 looks its steps up in decibel
 * tables, all others use a linear formula over a raw range. The TB190 takes the linear path too,
 * after its maximum-output table has narrowed the range. Reading and sending must work from the
 * same range, or a step that was sent reads back as a different one.
 */
#include "usecases/amp_volume_scales.h"

#include <QtGlobal>

#include <array>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia::amp_volume {

namespace {
namespace ORVIA_UNIT {

const QString Tb290 = u"TB290"_s;
const QString Tb190 = u"TB190"_s;

constexpr int RawTop = 65535;

// The raw volume at each TB190 maximum-output setting.
constexpr std::array<int, Tb190MaxOutputTop + 1> Tb190MaxOutput{6930, 8250, 9630, 11280, 12470,
    13750, 15040, 16390, 17510, 18820, 20290, 21550, 23050, 25910, 27400, 30350, 33110, 36180,
    40260, 43320, 44610, 45910, 47420, 48780, 49780, 51520, 52970, 54140, 55760, 57100, 58620,
    59650, 65535};

// The lowest raw value that shows as each TB290 step: floor(65535 * 10^((k - 60) / 20)), the
// raw value of (k - 60) dB, and 0 for step 0.
constexpr std::array<int, Tb290UiMax + 1> Tb290Thresholds{0, 73, 82, 92, 103, 116, 130, 146, 164,
    184, 207, 232, 260, 292, 328, 368, 413, 463, 520, 584, 655, 735, 825, 925, 1038, 1165, 1307,
    1467, 1646, 1847, 2072, 2325, 2608, 2927, 3284, 3685, 4134, 4639, 5205, 5840, 6553, 7353, 8250,
    9257, 10386, 11653, 13075, 14671, 16461, 18470, 20723, 23252, 26089, 29273, 32845, 36853, 41349,
    46395, 52056, 58408, 65535};

// The raw value sent for each TB290 step: one below the next step's threshold, except the two
// ends the amplifier was tuned for (60 at the bottom, 59500 one below the top) and the top
// itself, 0 dB, which only the full raw value reaches.
constexpr std::array<int, Tb290UiMax + 1> Tb290Sent{60, 81, 91, 102, 115, 129, 145, 163, 183, 206,
    231, 259, 291, 327, 367, 412, 462, 519, 583, 654, 734, 824, 924, 1037, 1164, 1306, 1466, 1645,
    1846, 2071, 2324, 2607, 2926, 3283, 3684, 4133, 4638, 5204, 5839, 6552, 7352, 8249, 9256, 10385,
    11652, 13074, 14670, 16460, 18469, 20722, 23251, 26088, 29272, 32844, 36852, 41348, 46394,
    52055, 58407, 59500, RawTop};

// The linear step of the TB190 scale; 0 for an empty range.
double linearStep(int min, int max)
{
    // The default range of 200 to 55000 gives (55000 - 200 - 1) / 100 = 547.99 raw units per step.
    return min >= max ? 0.0 : (double(max) - double(min) - 1.0) / 100.0;
}

bool isModel(const std::optional<QString> &model, const QString &code)
{
    return model && *model == code;
}

// The linear scale's range: the TB190's narrowed by its maximum output, any other model's as
// reported.
RawRange linearRange(const std::optional<QString> &model, int maxOutputIndex,
    std::optional<int> volMax, std::optional<int> volMin)
{
    if (isModel(model, Tb190))
        return resolveTb190Range(maxOutputIndex, volMax, volMin);
    return {.max = volMax.value_or(DefaultVolMax), .min = volMin.value_or(DefaultVolMin)};
}

} // namespace ORVIA_UNIT
} // namespace

int ampUiMax(const std::optional<QString> &model)
{
    return ORVIA_UNIT::isModel(model, ORVIA_UNIT::Tb290) ? Tb290UiMax : DefaultUiMax;
}

int clampAmpUi(const std::optional<QString> &model, int ui)
{
    return qBound(0, ui, ampUiMax(model));
}

QString formatAmpVolumeLabel(int ui, const std::optional<QString> &model)
{
    if (!ORVIA_UNIT::isModel(model, ORVIA_UNIT::Tb290))
        return QString::number(ui);
    return QString::number(clampAmpUi(model, ui) - Tb290UiMax) + u"dB"_s;
}

int resolveTb190MaxOutputIndex(int index)
{
    // A plain clamp would not do here: 0 would then pick the lowest entry, 6930, instead of the
    // full 65535.
    return index > 0 ? qMin(index, Tb190MaxOutputTop) : Tb190MaxOutputTop;
}

RawRange resolveTb190Range(int maxOutputIndex, std::optional<int> volMax, std::optional<int> volMin)
{
    const int entry = ORVIA_UNIT::Tb190MaxOutput[resolveTb190MaxOutputIndex(maxOutputIndex)];
    const int cap = volMax.value_or(DefaultVolMax);
    // The lower limit wins. Index 10 gives 20290 under the default cap of 55000, while index 32
    // gives 65535 and is cut to 55000.
    return {.max = entry < cap ? entry : cap, .min = volMin.value_or(DefaultVolMin)};
}

int tb190RawToUi(int raw, int min, int max)
{
    if (raw >= max)
        return DefaultUiMax;
    if (raw <= min)
        return 0;
    const double step = ORVIA_UNIT::linearStep(min, max);
    if (step <= 0)
        return 0;
    // The upper bound matters just below the maximum: in the default range, raw 54999 gives 54799
    // / 547.99 = 100, which is held to 99.
    return qBound(0, int(std::round((raw - min) / step)), DefaultUiMax);
}

int tb190UiToRaw(int ui, int min, int max)
{
    const int clamped = qBound(0, ui, DefaultUiMax);
    // Step 0 sends the minimum itself, and step 99 stays below the maximum: 54451 in the default
    // range. In an empty range every step sends the minimum.
    return int(std::round(clamped * ORVIA_UNIT::linearStep(min, max) + min));
}

int tb290RawToUi(int raw)
{
    int step = 0;
    // Relies on the thresholds rising. Raw 1000 passes 925 but not 1038, so it shows as step 23.
    // The test of k must come first, as a raw value of 65535 or more would otherwise read past the
    // table.
    for (int k = 0; k <= Tb290UiMax && ORVIA_UNIT::Tb290Thresholds[k] <= raw; ++k)
        step = k;
    return step;
}

int tb290UiToRaw(int ui)
{
    // Clamped because the step indexes the table. Step 23 sends 1037, the highest raw value that
    // still reads back as 23.
    return ORVIA_UNIT::Tb290Sent[clampAmpUi(ORVIA_UNIT::Tb290, ui)];
}

int calculateAmpUiVolume(int raw, const std::optional<QString> &model, int maxOutputIndex,
    std::optional<int> volMax, std::optional<int> volMin)
{
    if (ORVIA_UNIT::isModel(model, ORVIA_UNIT::Tb290))
        return tb290RawToUi(raw);
    const RawRange range = ORVIA_UNIT::linearRange(model, maxOutputIndex, volMax, volMin);
    return tb190RawToUi(raw, range.min, range.max);
}

int uiToAmpRawVolume(int ui, const std::optional<QString> &model, int maxOutputIndex,
    std::optional<int> volMax, std::optional<int> volMin)
{
    if (ORVIA_UNIT::isModel(model, ORVIA_UNIT::Tb290))
        return tb290UiToRaw(ui);
    const RawRange range = ORVIA_UNIT::linearRange(model, maxOutputIndex, volMax, volMin);
    return tb190UiToRaw(ui, range.min, range.max);
}

int ampMaxOutputStoredToUi(const std::optional<QString> &model, int stored)
{
    if (!ORVIA_UNIT::isModel(model, ORVIA_UNIT::Tb290))
        return stored;
    // A stored 52 reads as 12. Zero is handled apart so that it does not become -40.
    return stored > 0 ? stored - 40 : 0;
}

int ampMaxOutputUiToStored(const std::optional<QString> &model, int ui)
{
    return ORVIA_UNIT::isModel(model, ORVIA_UNIT::Tb290) ? ui + 40 : ui;
}

double uiToNativeOverlayVolume(int ui, const std::optional<QString> &model)
{
    using namespace ORVIA_UNIT;
    // Step 45 of 60 on a TB290 gives 75, and step 99 on a TB190 gives 100.
    if (isModel(model, Tb290) || isModel(model, Tb190))
        return clampAmpUi(model, ui) / double(ampUiMax(model)) * 100.0;
    return double(ui);
}

int nativeOverlayVolumeToUi(double percent)
{
    // No model is passed, so the result fits the 60-step scale only: 12.5 percent is 7.5 steps and
    // gives 8.
    return qBound(0, int(std::round(percent / 100.0 * Tb290UiMax)), Tb290UiMax);
}

} // namespace orvia::amp_volume
