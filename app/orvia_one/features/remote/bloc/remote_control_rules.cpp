/*
 * Holds the remote control's choice tables and the arithmetic on them, without any state that
 * changes. The knob functions all start from the angles in `ampSourceOptions()`, so moving an
 * input there moves its bar, its name and the knob's rotation together.
 */
#include "orvia_one/features/remote/bloc/remote_control_rules.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QList<SleepTimerOption> sleepTimerOptions()
{
    QList<SleepTimerOption> options{{.value = 1, .minutes = 0}};
    for (int minutes = 10; minutes <= 90; minutes += 10)
        options.append({.value = minutes / 10 + 1, .minutes = minutes});
    return options;
}

QString sleepTimerLabel(const SleepTimerOption &option)
{
    if (option.minutes <= 0)
        return qtTrId("remote_timer_off");
    return qtTrId("remote_timer_min").arg(option.minutes);
}

QStringList vuModeLabels(const QStringList &modes)
{
    QStringList labels = modes;
    if (!labels.isEmpty())
        labels.first() = qtTrId("remote_vu_mode_off");
    return labels;
}

int vuModeInitialIndex(int current, qsizetype count)
{
    // An empty list would give `std::clamp` an upper bound of -1, below its lower one, which is
    // undefined.
    if (count <= 0)
        return 0;
    return std::clamp(current, 0, int(count) - 1);
}

const QList<AmpSourceOption> &ampSourceOptions()
{
    // The row order is the index order, each `inputNumber` is its index plus one, and the row
    // count must match `AmpSourceCount`, which bounds the knob's selection.
    static const QList<AmpSourceOption> options{
        {.label = u"LINE-1"_s, .angleDegrees = -90, .inputNumber = 1},
        {.label = u"LINE-2"_s, .angleDegrees = -135, .inputNumber = 2},
        {.label = u"LINE-3"_s, .angleDegrees = 180, .inputNumber = 3},
        {.label = u"PHONO"_s, .angleDegrees = 150, .inputNumber = 4},
        {.label = u"BALANCE"_s, .angleDegrees = 120, .inputNumber = 5},
    };
    return options;
}

QString ampInputLabel(const std::optional<QString> &model, std::optional<int> input)
{
    const QList<AmpSourceOption> &options = ampSourceOptions();
    if (model == u"TB190"_s && input && *input >= 0 && *input < options.size())
        return options.at(*input).label;
    return options.first().label;
}

KnobLayout knobLayout(qreal width)
{
    // A negative width counts as 0; the label height still keeps its minimum of 26.
    const qreal w = std::max<qreal>(width, 0);
    return {.width = w,
        .height = w,
        .centerX = 0.64 * w,
        .centerY = 0.58 * w,
        .knobCenterY = 0.58 * w - 0.04 * w,
        .labelRadius = 0.429 * w,
        .knobSize = 0.343 * w,
        .labelWidth = 0.24 * w,
        .labelHeight = std::max<qreal>(0.0914 * w, 26),
        .barLength = 0.069 * w};
}

namespace {
namespace ORVIA_UNIT {

qreal angleOf(int index)
{
    const QList<AmpSourceOption> &options = ampSourceOptions();
    return options.at(std::clamp(index, 0, int(options.size()) - 1)).angleDegrees;
}

} // namespace ORVIA_UNIT
} // namespace

// Adding 90 makes LINE-1, at -90 degrees, zero; PHONO gives (150 + 90) / 360, about 0.667.
qreal knobTurnsFor(int index)
{
    return (ORVIA_UNIT::angleOf(index) + 90) / 360;
}

qreal shortestDeltaTurns(int from, int to)
{
    // `std::fmod` keeps the dividend's sign, hence the step up into 0..360 first. LINE-1 to LINE-3
    // is 270, above 180, so -90: a quarter turn back.
    qreal d = std::fmod(ORVIA_UNIT::angleOf(to) - ORVIA_UNIT::angleOf(from), 360.0);
    if (d < 0)
        d += 360;
    if (d > 180)
        d -= 360;
    return d / 360;
}

} // namespace orvia
