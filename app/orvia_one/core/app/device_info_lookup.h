#pragma once

#include "orvia_one/core/connection/connection_bloc.h"

namespace orvia {

class DeviceDiscovery;

// The connection state holder's question "who is the streamer at this address": the discovery's
// answer at the address (its name, type, device id, API version and whether it answered over
// HTTPS); nothing when no streamer answers there. `discovery` must outlive the lookup. Never
// throws.
[[nodiscard]] DeviceInfoLookup makeDeviceInfoLookup(DeviceDiscovery &discovery);

} // namespace orvia
