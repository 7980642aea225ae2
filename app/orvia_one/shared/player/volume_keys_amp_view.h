#pragma once

#include "orvia_one/core/volume/volume_hardware_controller.h"
#include "services/records/amp_connect_data.h"

#include <optional>

namespace orvia {

class VolumeTarget;

// The amplifier as the volume keys read it: what `target` shows, with the linked record's
// kind and maximum output (none: not the maker's amplifier, full output).
[[nodiscard]] VolumeHardwareController::AmpView volumeKeysAmpView(
    const VolumeTarget &target, const std::optional<AmpConnectData> &link);

} // namespace orvia
