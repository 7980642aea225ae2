#pragma once

#include <QString>

namespace orvia {

// Compares two dotted versions part by part, ignoring what follows the first "-" (a part that
// is not a number counts as 0, a missing part as 0): the first non-zero difference of a's part
// minus b's part, else 0. 1.2.10 against 1.2.9 is positive; 1.2 against 1.2.0 and 1.2.3-beta
// against 1.2.3 are 0.
[[nodiscard]] int compareAppVersions(const QString &a, const QString &b);

// `version` cut to its first three dotted parts when it has four or more (2.1.3.45 → 2.1.3);
// otherwise unchanged.
[[nodiscard]] QString firstThreeVersionParts(const QString &version);

} // namespace orvia
