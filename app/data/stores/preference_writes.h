#pragma once

#include <QCoroTask>

#include <vector>

namespace orvia {

// Waits for preference writes that are already started (and already visible to reads); true
// once every one of them is persisted.
[[nodiscard]] QCoro::Task<bool> allPersisted(std::vector<QCoro::Task<bool>> writes);

} // namespace orvia
