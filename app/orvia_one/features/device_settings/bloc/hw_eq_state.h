#pragma once

#include "orvia_one/features/device_settings/bloc/hw_eq_bands.h"
#include "usecases/hw_eq_chain.h"

#include <QList>

#include <optional>

namespace orvia {

// What the hardware-equaliser screens show. `bands` are the bands as the app last read or set
// them on the streamer (ten once loaded); `presetIndex` and `committedPresetIndex` (the preset
// last stored or selected there, which a restore returns to) are set together, except while
// live band edits stand unsaved.
struct HwEqualizerState
{
    bool isLoading = true;
    // Band edits, preset selection and mode changes are ignored while the equaliser is off.
    bool enabled = false;
    HwEqMode mode = HwEqMode::custom;
    QList<HwEqBand> bands = {};
    int selectedBandId = 1;
    int presetIndex = 7;
    std::optional<HwEqCustomSlots> customSlots = {};
    // The processing chain; none until it is read.
    std::optional<HwEqAdvancedState> advanced = {};
    // The chain's master switch; none until it is read.
    std::optional<bool> dspEnable = {};
    int committedPresetIndex = 7;
    bool bandsAppliedUnsaved = false;
    bool advancedDirty = false;
    bool advancedOpen = false;

    struct Changes
    {
        std::optional<bool> isLoading = {};
        std::optional<bool> enabled = {};
        std::optional<HwEqMode> mode = {};
        std::optional<QList<HwEqBand>> bands = {};
        std::optional<int> selectedBandId = {};
        std::optional<int> presetIndex = {};
        std::optional<HwEqCustomSlots> customSlots = {};
        std::optional<HwEqAdvancedState> advanced = {};
        std::optional<bool> dspEnable = {};
        std::optional<int> committedPresetIndex = {};
        std::optional<bool> bandsAppliedUnsaved = {};
        std::optional<bool> advancedDirty = {};
        std::optional<bool> advancedOpen = {};
    };

    // Sets what is given; a field can never be cleared by a copy.
    [[nodiscard]] HwEqualizerState copyWith(const Changes &changes) const;

    [[nodiscard]] HwEqCustomSlots customSlotsOrFlat() const
    {
        return customSlots.value_or(HwEqCustomSlots::flat());
    }
    [[nodiscard]] HwEqAdvancedState advancedOrDefault() const
    {
        return advanced.value_or(hwEqAdvancedDefaults);
    }
    // The band numbered `selectedBandId`; else the first band; with no bands, flat band 1
    // (31 Hz, switched off).
    [[nodiscard]] HwEqBand selectedBand() const;

    friend bool operator==(const HwEqualizerState &, const HwEqualizerState &) = default;
};

} // namespace orvia
