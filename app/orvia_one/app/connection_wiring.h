#pragma once

#include "orvia_one/app/app_dependencies.h"

namespace orvia {

struct RootSources;

// Built by the composition root, in AppDependencies::bootstrap.
void buildConnection(AppDependencies::Parts &p, const RootSources &in,
    DeviceDiscoveryOptions discoveryOptions, LocalNetworkIps::Channel localNetwork,
    const DeviceSecurityContext &trust);

} // namespace orvia
