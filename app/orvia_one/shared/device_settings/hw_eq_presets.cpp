/*
 * Holds two constant tables, the preset definitions and the gains of the fixed presets, and looks
 * them up by preset number with preset 1 as the fallback. Both are built on first use and kept
 * until exit, so the references handed out stay valid.
 */
#include "orvia_one/shared/device_settings/hw_eq_presets.h"

#include <QHash>

#include <algorithm>

namespace orvia {

const QList<HwEqPresetDef> &hwEqPresetDefs()
{
    static const QList<HwEqPresetDef> presets{
        {0, "hw_eq_preset_pop"},
        {1, "hw_eq_preset_basic"},
        {2, "hw_eq_preset_hiphop"},
        {3, "hw_eq_preset_classic"},
        {4, "hw_eq_preset_dance"},
        {5, "hw_eq_preset_jazz"},
        {6, "hw_eq_preset_folk"},
        {7, "hw_eq_preset_custom_1", true, HwEqCustomKey::custom1},
        {8, "hw_eq_preset_rock"},
        {9, "hw_eq_preset_custom_2", true, HwEqCustomKey::custom2},
        {10, "hw_eq_preset_heavy_metal"},
        {11, "hw_eq_preset_custom_3", true, HwEqCustomKey::custom3},
        {12, "hw_eq_preset_custom_4", true, HwEqCustomKey::custom4},
        {13, "hw_eq_preset_custom_5", true, HwEqCustomKey::custom5},
    };
    return presets;
}

const HwEqPresetDef &presetDefByIndex(int index)
{
    const QList<HwEqPresetDef> &presets = hwEqPresetDefs();
    const auto found = std::find_if(presets.cbegin(), presets.cend(),
        [index](const HwEqPresetDef &preset) { return preset.index == index; });
    // at(1) is a position, not a preset number. It gives the basic preset only while that one
    // stays second in the table.
    return found != presets.cend() ? *found : presets.at(1);
}

std::optional<HwEqCustomKey> hwEqCustomKeyOf(int presetIndex)
{
    // An unknown number such as 20 resolves to the basic preset, which has no custom key, so the
    // answer is none.
    return presetDefByIndex(presetIndex).customKey;
}

const QList<double> &hwEqFixedPresetGains(int presetIndex)
{
    static const QHash<int, QList<double>> tables{
        {0, {2.0, 3.0, 2.5, 0.5, -1.0, 0.5, 3.0, 3.0, 2.5, 2.0}},
        {1, QList<double>(10, 0.0)},
        {2, {5.0, 5.0, 4.0, 2.0, 0.0, -1.0, 1.0, 2.0, 3.0, 2.0}},
        {3, {1.5, 2.0, 1.5, 0.5, 0.0, -0.5, 0.5, 1.0, 2.0, 2.0}},
        {4, {4.0, 5.0, 4.0, 1.0, -2.0, -1.0, 1.0, 3.0, 4.0, 3.0}},
        {5, {2.0, 3.0, 2.5, 1.0, -0.5, 0.0, 1.0, 2.0, 3.0, 2.0}},
        {6, {0.0, 0.5, 1.0, 1.5, 2.0, 1.5, 2.5, 2.0, 1.0, 0.0}},
        {8, {3.0, 4.0, 3.0, 1.0, -1.0, -1.0, 2.0, 4.0, 3.0, 2.0}},
        {10, {4.0, 4.5, 3.0, -1.0, -2.5, -1.0, 2.0, 4.0, 3.0, 2.0}},
    };
    // User slot 7 has no row, so it gets row 1, ten zeros. Row 1 must stay in the table, since the
    // fallback dereferences it without a check.
    const auto found = tables.constFind(presetIndex);
    return found != tables.cend() ? *found : *tables.constFind(1);
}

} // namespace orvia
