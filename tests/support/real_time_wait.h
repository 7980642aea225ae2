#pragma once

#include "fakes/test_http_server.h"
#include "test_time_scale.h"

#include <chrono>
#include <functional>

namespace orvia::test {

// Runs events in real time until `done` holds; false once `limit` has passed (by default 5 s
// stretched by testTimeScale()). For the fakes on real sockets only: logic waits on the fake
// clock. It sleeps between events (waitUntil) rather than polling the queue, so that a wait
// for a fake takes no core of its own.
inline bool waitForFake(const std::function<bool()> &done,
    std::chrono::milliseconds limit = scaledBudget(std::chrono::seconds(5)))
{
    return waitUntil(done, limit);
}

} // namespace orvia::test
