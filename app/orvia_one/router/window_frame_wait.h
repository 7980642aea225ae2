#pragma once

#include <QCoroTask>
#include <QPointer>

class QQuickWindow;

namespace orvia {

class Clock;

// Completes once `window` has presented its next frame (it is asked to draw one), or after
// 100 ms when no frame comes (a hidden or minimised window draws none). Without a window it
// completes on the next turn of the event loop. The app hands this to the router as its
// frame wait. `clock` is required and must outlive the task.
QCoro::Task<> awaitWindowFrame(QPointer<QQuickWindow> window, Clock *clock);

} // namespace orvia
