#pragma once

#include "fake_clock.h"
#include "fakes/test_http_server.h"
#include "test_time_scale.h"

#include <QElapsedTimer>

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

// waitForFake for an app whose retries pause on the test's clock: the clock runs a second on
// every quarter of a real second (stretched by testTimeScale()), so that the pauses between
// the retries pass, while a connection under way keeps the time the app gives it, counted on
// the same clock, to be made on a loaded machine. (Run on at every event, the clock passed a
// connection's ten seconds in a few dozen events, before the handshake was done.)
inline bool waitForFakePassingPauses(FakeClock &clock, const std::function<bool()> &done,
    std::chrono::milliseconds limit = scaledBudget(std::chrono::seconds(5)))
{
    const qint64 step = scaledMs(250);
    QElapsedTimer sinceStep;
    sinceStep.start();
    return waitUntil(
        [&] {
            if (sinceStep.elapsed() >= step) {
                clock.advance(1000);
                sinceStep.restart();
            }
            return done();
        },
        limit);
}

} // namespace orvia::test
