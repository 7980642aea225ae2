/*
 * Joins the amplifier state the target shows with two facts read from the connection record. The
 * address alone decides whether the view counts as linked, not the presence of a record.
 */
#include "orvia_one/shared/player/volume_keys_amp_view.h"

#include "usecases/amp_interceptor.h"
#include "orvia_one/shared/player/volume_target.h"

namespace orvia {

VolumeHardwareController::AmpView volumeKeysAmpView(
    const VolumeTarget &target, const std::optional<AmpConnectData> &link)
{
    const VolumeTarget::AmpState &state = target.ampState();
    VolumeHardwareController::AmpView view{
        .displayIsAmp = target.displayIsAmp(),
        .linked = !state.ip.isEmpty(),
        .ip = state.ip,
        .model = state.model,
        .uiVolume = state.uiVolume,
        .volMax = state.volMax,
        .volMin = state.volMin,
    };
    // Without a record both fields keep the view's own defaults.
    if (link) {
        view.isTbAmp = link->isTbAmp();
        view.maxOutputIndex = AmpInterceptor::readMaxOutputIndex(*link);
    }
    return view;
}

} // namespace orvia
