/*
 * Derives values from an equaliser state without changing it: copyWith returns a changed copy,
 * which the caller has to keep, and selectedBand returns a copy of one band.
 */
#include "orvia_one/features/device_settings/bloc/hw_eq_state.h"

#include "core/state_patch.h"

#include <algorithm>

namespace orvia {

HwEqualizerState HwEqualizerState::copyWith(const Changes &changes) const
{
    HwEqualizerState next = *this;
    // Each field needs its own line here; one added to the state and to Changes alone would be
    // ignored without an error.
    take(next.isLoading, changes.isLoading);
    take(next.enabled, changes.enabled);
    take(next.mode, changes.mode);
    take(next.bands, changes.bands);
    take(next.selectedBandId, changes.selectedBandId);
    take(next.presetIndex, changes.presetIndex);
    take(next.customSlots, changes.customSlots);
    take(next.advanced, changes.advanced);
    take(next.dspEnable, changes.dspEnable);
    take(next.committedPresetIndex, changes.committedPresetIndex);
    take(next.bandsAppliedUnsaved, changes.bandsAppliedUnsaved);
    take(next.advancedDirty, changes.advancedDirty);
    take(next.advancedOpen, changes.advancedOpen);
    return next;
}

HwEqBand HwEqualizerState::selectedBand() const
{
    const auto found = std::find_if(bands.cbegin(), bands.cend(),
        [this](const HwEqBand &band) { return band.id == selectedBandId; });
    if (found != bands.cend())
        return *found;
    if (!bands.isEmpty())
        return bands.first();
    // Returning by value matters here, as the list this band comes from is a temporary.
    return createFlatHwEqBands().first();
}

} // namespace orvia
