#pragma once

#include <QHostAddress>

namespace orvia::test {

// A loopback address of this test process's own: 127.<area>.<n>.<m>, where <area> comes from
// ORVIA_TEST_AREA_INDEX (set per test area by CTest) so that areas running in parallel never
// share an address, and <n>.<m> counts up within the process from a start taken from its
// process id, so that two runs of one area at once rarely meet. Never returns 127.0.0.1.
[[nodiscard]] QHostAddress nextLoopbackAddress();

} // namespace orvia::test
