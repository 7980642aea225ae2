#pragma once

#include <QString>

namespace orvia {

// The QML page file (beside the router's own pages) that shows a built screen, by the screen
// name its route gives; empty for a screen that is not built yet, which the router shows as a
// placeholder page named after it.
[[nodiscard]] QString screenPageFile(const QString &screen);

} // namespace orvia
