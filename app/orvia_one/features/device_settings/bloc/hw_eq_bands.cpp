/*
 * Builds band lists from preset gain tables and keeps the five user slots as a value. Changing a
 * slot yields a new HwEqCustomSlots, so a state that holds the old one is unaffected.
 */
#include "orvia_one/features/device_settings/bloc/hw_eq_bands.h"

#include <utility>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QList<HwEqBand> bandsWithGains(const QList<double> &gains)
{
    QList<HwEqBand> bands = createFlatHwEqBands(true);
    // The shorter list sets the end: bands without a gain in the table stay flat, and surplus
    // gains are ignored.
    for (int i = 0; i < bands.size() && i < gains.size(); ++i)
        bands[i] = bands.at(i).copyWith({.gain = gains.at(i)});
    return bands;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QList<HwEqBand> bandsFromFixedPreset(int presetIndex)
{
    return bandsWithGains(hwEqFixedPresetGains(presetIndex));
}

HwEqCustomSlots HwEqCustomSlots::withSlot(HwEqCustomKey key, QList<HwEqBand> bands) const
{
    HwEqCustomSlots next = *this;
    next.m_slots.at(std::size_t(key)) = std::move(bands);
    return next;
}

HwEqCustomSlots HwEqCustomSlots::flat()
{
    HwEqCustomSlots slots;
    slots.m_slots.fill(createFlatHwEqBands());
    return slots;
}

HwEqCustomSlots HwEqCustomSlots::of(std::array<QList<HwEqBand>, 5> slots)
{
    HwEqCustomSlots read;
    read.m_slots = std::move(slots);
    return read;
}

} // namespace orvia
