#pragma once

#include "orvia_one/router/route_definition.h"

#include <QList>

namespace orvia {

// The route lists of branches 13 to 16 (music, video, CD, setting); empty for other indexes.
QList<RouteDefinition> deviceBranchRoutes(int index);

} // namespace orvia
