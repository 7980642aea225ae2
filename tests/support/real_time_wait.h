#pragma once

#include "test_time_scale.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <chrono>
#include <functional>

namespace orvia::test {

// Marks the time the program spends waiting in real time for something outside it (a fake's
// answer over a socket, a process start): while one is alive, a fake clock moved on stops short
// of the time limits the app set on its waits for other machines (FakeClock::advance), however
// many rounds the wait takes on a loaded machine. The shared waits open one; a test that moves
// its clock outside them moves it as far as it asks.
class RealTimeWait
{
public:
    RealTimeWait() { ++depth(); }
    ~RealTimeWait() { --depth(); }
    RealTimeWait(const RealTimeWait &) = delete;
    RealTimeWait &operator=(const RealTimeWait &) = delete;

    [[nodiscard]] static bool isOpen() { return depth() > 0; }

private:
    // One count in the program: the waits of the fakes' library and of the support share it.
    static int &depth()
    {
        static int open = 0;
        return open;
    }
};

// Runs events in real time until `done` holds; false once `limit` has passed (by default 5 s
// stretched by testTimeScale()). For the fakes on real sockets only: logic waits on the fake
// clock.
inline bool waitForFake(const std::function<bool()> &done,
    std::chrono::milliseconds limit = scaledBudget(std::chrono::seconds(5)))
{
    const RealTimeWait waiting;
    QDeadlineTimer deadline(limit);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace orvia::test
