#pragma once

#include "orvia_one/app/app_dependencies.h"

namespace orvia {

struct RootSources;

// Built by the composition root, in AppDependencies::bootstrap.
void buildSocial(AppDependencies::Parts &p, const RootSources &in);

} // namespace orvia
