#pragma once

#include <QList>

#include <optional>

namespace orvia {

// The five user slots of the hardware equaliser; each holds a full list of ten bands.
enum class HwEqCustomKey { custom1, custom2, custom3, custom4, custom5 };

// One preset of the hardware equaliser, by the number the streamer uses for it.
struct HwEqPresetDef
{
    int index = 1;
    const char *labelKey = "hw_eq_preset_basic"; // translation key of its name
    bool isCustom = false;
    std::optional<HwEqCustomKey> customKey = {}; // only for user slots
};

// The fourteen presets in the order the preset grid shows them; the user slots are 7, 9, 11,
// 12 and 13.
[[nodiscard]] const QList<HwEqPresetDef> &hwEqPresetDefs();

// The preset numbered `index`; any other number gives preset 1 (basic, the flat one).
[[nodiscard]] const HwEqPresetDef &presetDefByIndex(int index);

// The user slot of a preset number: 7, 9, 11, 12 and 13 have one, every other number none.
[[nodiscard]] std::optional<HwEqCustomKey> hwEqCustomKeyOf(int presetIndex);

// The ten band gains (dB, band 1 first) of a fixed preset; a user slot and any number without
// a table of its own give the basic preset's, all 0.
[[nodiscard]] const QList<double> &hwEqFixedPresetGains(int presetIndex);

} // namespace orvia
