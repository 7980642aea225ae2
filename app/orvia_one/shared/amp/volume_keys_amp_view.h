#pragma once

#include "orvia_one/core/volume/volume_hardware_controller.h"

namespace orvia {

class RemoteAmpBloc;
struct RemoteAmpState;

// The amplifier as the volume keys read it.
[[nodiscard]] VolumeHardwareController::AmpView volumeKeysAmpView(const RemoteAmpState &amp);

// The volume keys' side of the amplifier, filled from `amp`: its state, its changes, its
// volume and steps, the volume host made sure of and the link read again. `amp` must outlive
// what it gives.
[[nodiscard]] VolumeHardwareController::Amp volumeKeysAmpSide(RemoteAmpBloc &amp);

} // namespace orvia
