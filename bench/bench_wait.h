#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace orvia::bench {

// Runs events until `done` holds or 60 s pass; the milliseconds it took, or -1.
inline double waitFor(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 60'000)
            return -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace orvia::bench
