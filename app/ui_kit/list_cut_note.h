#pragma once

#include <QString>

namespace orvia {

// The sentence under a list that shows fewer rows than it has: "Showing the first 10,000 of
// 100,000", the numbers in the current locale. Empty when `shown` is at least `total`.
[[nodiscard]] QString listCutNote(qsizetype shown, qsizetype total);

} // namespace orvia
