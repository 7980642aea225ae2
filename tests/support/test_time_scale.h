#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <chrono>

// Present only in a program linked with the address sanitizer's runtime. The tests' own units
// are built without the sanitizers, so they ask the runtime, not the compiler.
extern "C" void __asan_init() __attribute__((weak)); // NOLINT(bugprone-reserved-identifier)

namespace orvia::test {

// ORVIA_TEST_TIME_SCALE as it is set for the machine's load, 1 when unset or below 1: the
// factor CTest stretches each area's time limit by too (support/scaled_limits.cmake).
[[nodiscard]] inline double machineTimeScale()
{
    bool read = false;
    const double asked = qEnvironmentVariable("ORVIA_TEST_TIME_SCALE").toDouble(&read);
    return read && asked >= 1.0 ? asked : 1.0;
}

// How many times longer than on an idle machine a test gives what it must wait for in real
// time (a fake's answer over a socket, a process start, a first frame): ORVIA_TEST_TIME_SCALE
// (1 when unset or below 1; ./scripts/test raises it while the machine is loaded), three times
// that in a program built with the sanitizers, which runs the app several times slower. Read
// once per process.
[[nodiscard]] inline double testTimeScale()
{
    static const double scale = [] {
        const double asked = machineTimeScale();
        return &__asan_init != nullptr ? asked * 3.0 : asked;
    }();
    return scale;
}

// A real-time budget stretched by testTimeScale(): the limit of a wait for something that
// must come. A wait that checks that nothing comes keeps its own short time.
[[nodiscard]] inline std::chrono::milliseconds scaledBudget(std::chrono::milliseconds budget)
{
    return std::chrono::milliseconds(qint64(double(budget.count()) * testTimeScale()));
}

// scaledBudget() in milliseconds, for QSignalSpy::wait and QTRY_…_WITH_TIMEOUT.
[[nodiscard]] inline int scaledMs(int milliseconds)
{
    return int(scaledBudget(std::chrono::milliseconds(milliseconds)).count());
}

} // namespace orvia::test
