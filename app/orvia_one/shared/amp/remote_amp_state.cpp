/*
 * Answers from the held fields whether a maker's amplifier is linked and whether the volume
 * controls drive it, and builds changed copies without touching the state they start from.
 */
#include "orvia_one/shared/amp/remote_amp_state.h"

namespace orvia {

bool RemoteAmpState::hasAmpConnect() const
{
    return connectAmp && connectAmp->isTbAmp();
}

bool RemoteAmpState::displayIsAmp() const
{
    if (!hasAmpConnect() || !isAmpSelected || isAmpConnectError)
        return false;
    return isAmpPowerOn;
}

// The test is on presence, not on value, so false and 0 are set as well: a patch of only
// {.ampUiVolume = 0} on a state at 20 gives 0 and keeps the mute, the range and the rest.
RemoteAmpState RemoteAmpState::copyWith(const Patch &p) const
{
    RemoteAmpState next = *this;
    if (p.connectAmp)
        next.connectAmp = *p.connectAmp;
    if (p.isAmpConnectError)
        next.isAmpConnectError = *p.isAmpConnectError;
    if (p.isAmpSelected)
        next.isAmpSelected = *p.isAmpSelected;
    if (p.ampUiVolume)
        next.ampUiVolume = *p.ampUiVolume;
    if (p.isAmpMuted)
        next.isAmpMuted = *p.isAmpMuted;
    if (p.volMin)
        next.volMin = *p.volMin;
    if (p.volMax)
        next.volMax = *p.volMax;
    if (p.maxOutputIndex)
        next.maxOutputIndex = *p.maxOutputIndex;
    if (p.isLoading)
        next.isLoading = *p.isLoading;
    if (p.isAmpPowerOn)
        next.isAmpPowerOn = *p.isAmpPowerOn;
    if (p.ampInput)
        next.ampInput = *p.ampInput;
    return next;
}

} // namespace orvia
