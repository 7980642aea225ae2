#pragma once

#include <QString>

namespace orvia {

// The text of a file in the program's resources (":/…"), read as UTF-8. Empty, with a warning
// logged, when there is no such file.
[[nodiscard]] QString resourceText(const QString &path);

} // namespace orvia
