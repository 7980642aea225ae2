#pragma once

#include "orvia_one/app/app_dependencies.h"

namespace orvia {

struct RootSources;

// Built by the composition root, in AppDependencies::bootstrap.
void buildPlayer(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection);

} // namespace orvia
