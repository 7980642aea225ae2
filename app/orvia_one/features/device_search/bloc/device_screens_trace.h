#pragma once

#include <QString>

namespace orvia {

// The search's and the start-up splash's procedure traces ("[discovery] …", "[splash] …"):
// plain debug console lines, printed whatever the Logging levels and never written to the
// network log.
void deviceScreensTrace(const QString &line);

} // namespace orvia
