#pragma once

#include <QString>

#include <chrono>

namespace orvia {

// A duration as hours:minutes:seconds with six decimals: 30 s is "0:00:30.000000".
[[nodiscard]] QString durationText(std::chrono::milliseconds duration);

} // namespace orvia
