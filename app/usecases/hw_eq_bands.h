#pragma once

#include "core/json.h"

#include <QList>

#include <array>
#include <optional>

namespace orvia {

// The eight filter shapes of a hardware-equaliser band. The position is the number the
// streamer uses for a band's "type" (0 to 7).
enum class HwEqFilterType {
    lowPass,
    highPass,
    notch,
    peakingEQ,
    bandPass,
    allPass,
    lowShelf,
    highShelf
};

inline constexpr int HwEqFilterTypeCount = 8;

// The filter type with that wire number; none outside 0 to 7.
[[nodiscard]] std::optional<HwEqFilterType> hwEqFilterTypeOf(int number);
[[nodiscard]] constexpr int hwEqFilterNumber(HwEqFilterType type)
{
    return int(type);
}

// One band of the hardware equaliser, an immutable value. `id` is its number, 1 to 10 (its
// place in the band list plus one): it never changes, names the band in every event and picks
// its colour. Bands compare by value: a view that repaints on the band list's change signal
// repaints exactly when a band changed.
struct HwEqBand
{
    int id = 1;
    bool enabled = false;
    HwEqFilterType type = HwEqFilterType::peakingEQ;
    double freq = 1000; // Hz
    double gain = 0; // dB
    double q = 1;

    struct Changes
    {
        std::optional<bool> enabled = {};
        std::optional<HwEqFilterType> type = {};
        std::optional<double> freq = {};
        std::optional<double> gain = {};
        std::optional<double> q = {};
    };

    // Keeps `id` and every field not given.
    [[nodiscard]] HwEqBand copyWith(const Changes &changes) const;

    friend bool operator==(const HwEqBand &, const HwEqBand &) = default;
};

inline constexpr int HwEqBandCount = 10;

// The nominal frequencies of bands 1 to 10, Hz.
inline constexpr std::array<double, HwEqBandCount> hwEqBandFreqs{
    31, 62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};

// Ten peaking bands at the nominal frequencies, 0 dB, Q 1, switched on or off as asked.
[[nodiscard]] QList<HwEqBand> createFlatHwEqBands(bool enabled = false);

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

// The live command that sets one band: {"type": 1, "bandIndex": id - 1, "band": {…}}.
[[nodiscard]] Json hwEqBandCommand(const HwEqBand &band);

// What the streamer's preset read says: the preset it has selected (none when the answer has
// no "presetIndex" number that fits an int; a real is cut to its whole part) and the bands of
// the five user slots ("custom1" to "custom5"; a slot it does not give is flat). A read that
// failed gives no preset and five flat slots.
struct HwEqPresetRead
{
    std::optional<int> presetIndex = {};
    std::array<QList<HwEqBand>, 5> customBands = {};

    [[nodiscard]] static HwEqPresetRead fromPayload(const std::optional<Json> &payload);

    friend bool operator==(const HwEqPresetRead &, const HwEqPresetRead &) = default;
};

} // namespace orvia
