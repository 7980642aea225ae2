#pragma once

#include "test_time_scale.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <chrono>
#include <functional>

namespace orvia::test {

// Runs events in real time until `done` holds; false once `limit` has passed (by default 5 s
// stretched by testTimeScale()). For the fakes on real sockets only: logic waits on the fake
// clock.
inline bool waitForFake(const std::function<bool()> &done,
    std::chrono::milliseconds limit = scaledBudget(std::chrono::seconds(5)))
{
    QDeadlineTimer deadline(limit);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace orvia::test
