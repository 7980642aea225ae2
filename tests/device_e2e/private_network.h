#pragma once

#include <QString>

namespace orvia::test {

// The end-to-end tests run the whole composition root, whose parts may reach for the network on
// their own (connectivity, the health monitor, services). So the test process moves into a
// network namespace of its own before main() runs, while it still has one thread: everything
// it sends, and every lab it builds, stays inside. The namespace goes with the process.
//
// Empty when the process is in its own namespace with its loopback up; else why not (for
// QSKIP): not root, or no namespaces on this system.
[[nodiscard]] QString privateNetworkProblem();

} // namespace orvia::test
