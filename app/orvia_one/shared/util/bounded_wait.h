#pragma once

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <stdexcept>

class QObject;

namespace orvia {

class Clock;

class WaitTimedOut : public std::runtime_error
{
public:
    WaitTimedOut() : std::runtime_error("timed out") { }
};

// Awaits what `start()` returns for at most `limit` of `clock`'s time. Throws WaitTimedOut
// when the limit passes first (the started work goes on unobserved), and passes on what the
// work throws. The time-out stops with `context`.
QCoro::Task<> awaitWithin(std::function<QCoro::Task<>()> start, std::chrono::milliseconds limit,
    Clock *clock, QObject *context);

} // namespace orvia
