#pragma once

#include "core/json.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_math.h"
#include "orvia_one/shared/device_settings/hw_eq_presets.h"

#include <QList>

#include <array>
#include <optional>

namespace orvia {

// Which lower panel the equaliser screen shows: the preset grid or the band editor.
enum class HwEqMode { preset, custom };

// What a load reads: the switch, the preset and the bands, or the processing chain.
enum class HwEqLoadScope { eq, dsp };

inline constexpr int HwEqBandCount = 10;

// The nominal frequencies of bands 1 to 10, Hz.
inline constexpr std::array<double, HwEqBandCount> hwEqBandFreqs{
    31, 62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};

// Ten peaking bands at the nominal frequencies, 0 dB, Q 1, switched on or off as asked.
[[nodiscard]] QList<HwEqBand> createFlatHwEqBands(bool enabled = false);

// The ten switched-on peaking bands of a fixed preset's gain table (all 0 dB for a user slot or
// an unknown number).
[[nodiscard]] QList<HwEqBand> bandsFromFixedPreset(int presetIndex);

// One band as the streamer exchanges it: {"isEnabled", "type", "freq", "gain", "q"}.
struct HwEqApiBand
{
    bool isEnabled = false;
    int type = hwEqFilterNumber(HwEqFilterType::peakingEQ);
    double freq = 0;
    double gain = 0;
    double q = 1;

    // Tolerant: only the JSON `true` switches it on; a number of the wrong JSON type, or
    // absent, is its default ("type" is cut to a whole number).
    [[nodiscard]] static HwEqApiBand fromJson(const Json &object);
    // Writes "freq" as a real, "gain" clamped to -24..+24 and "q" to 0.1..10 (a clamped edge
    // of 24 or 10 as an integer, as the streamer expects).
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const HwEqApiBand &, const HwEqApiBand &) = default;
};

// The wire list of the bands, one object per band in order.
[[nodiscard]] Json uiBandsToApi(const QList<HwEqBand> &bands);

// Always ten bands, ids 1 to 10, from the streamer's list: a missing, empty or non-list value is
// the flat list; missing entries (or entries that are no object) are flat switched-off bands;
// a frequency that is absent, zero, negative or NaN is the band's nominal one; a type outside
// 0 to 7 is peaking. Gain and Q are taken as read; entries past the tenth are ignored.
[[nodiscard]] QList<HwEqBand> apiBandsToUi(const Json *list);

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
    // From the payload of the streamer's preset read ("custom1" to "custom5"): flat without
    // one; a slot missing from it is flat.
    [[nodiscard]] static HwEqCustomSlots fromGetType3(const std::optional<Json> &payload);

    friend bool operator==(const HwEqCustomSlots &, const HwEqCustomSlots &) = default;

private:
    std::array<QList<HwEqBand>, 5> m_slots;
};

} // namespace orvia
