#pragma once

#include "orvia_one/app/app_dependencies.h"

namespace orvia {

struct RootSources;

// Built by the composition root, in AppDependencies::bootstrap.
void buildRepositories(AppDependencies::Parts &p);
void buildTidalSession(AppDependencies::Parts &p, const RootSources &in);
void buildQobuzSession(AppDependencies::Parts &p, const RootSources &in);
void buildBugsSession(AppDependencies::Parts &p, const RootSources &in);
void buildKugouSession(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection);
void buildAppleMusicSession(AppDependencies::Parts &p, const RootSources &in);

} // namespace orvia
