#pragma once

#include "orvia_one/features/device_settings/bloc/hw_eq_math.h"
#include "orvia_one/shared/device_settings/hw_eq_presets.h"
#include "usecases/hw_eq_bands.h"

#include <QList>

#include <array>

namespace orvia {

// Which lower panel the equaliser screen shows: the preset grid or the band editor.
enum class HwEqMode { preset, custom };

// What a load reads: the switch, the preset and the bands, or the processing chain.
enum class HwEqLoadScope { eq, dsp };

// The ten switched-on peaking bands of a fixed preset's gain table (all 0 dB for a user slot or
// an unknown number).
[[nodiscard]] QList<HwEqBand> bandsFromFixedPreset(int presetIndex);

// The app's copy of the five user slots, each a list of ten bands.
class HwEqCustomSlots
{
public:
    [[nodiscard]] const QList<HwEqBand> &operator[](HwEqCustomKey key) const
    {
        return m_slots.at(std::size_t(key));
    }
    // A copy with one slot replaced; the other four are shared.
    [[nodiscard]] HwEqCustomSlots withSlot(HwEqCustomKey key, QList<HwEqBand> bands) const;

    // Five slots holding the same flat, switched-off list.
    [[nodiscard]] static HwEqCustomSlots flat();
    // The slots as the streamer's preset read gives them, custom1 first.
    [[nodiscard]] static HwEqCustomSlots of(std::array<QList<HwEqBand>, 5> slots);

    friend bool operator==(const HwEqCustomSlots &, const HwEqCustomSlots &) = default;

private:
    std::array<QList<HwEqBand>, 5> m_slots;
};

} // namespace orvia
