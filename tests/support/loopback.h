#pragma once

#include <QHostAddress>

namespace orvia::test {

// A loopback address of this test process's own: 127.<area>.<n>.1, where <area> comes from
// ORVIA_TEST_AREA_INDEX (set per test area by CTest) so that areas running in parallel never
// share an address, and <n> counts up within the process (past 254 addresses the last part
// counts on: .2, .3 …). Never returns 127.0.0.1.
[[nodiscard]] QHostAddress nextLoopbackAddress();

} // namespace orvia::test
