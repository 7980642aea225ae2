#pragma once

#include "core/busy_controller.h"
#include "core/clock.h"
#include "core/device_connection.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <optional>

// What the device error page's buttons and its closing do outside the page: each step holds
// the objects it reaches as guarded pointers, so it ends quietly once they are gone.
namespace orvia {

class ConnectionBloc;
class DeviceErrorScreenController;
class DeviceHealthBloc;
class EventController;
class OverlaySuppressionRegistry;
class PlayerAwareGoRouter;

namespace device_error_steps {

// Runs `operation` in a busy period that shows even over this page (allowBusyWhile).
QCoro::Task<> runShowingBusy(OverlaySuppressionRegistry *suppression, BusyController *busy,
    std::function<QCoro::Task<>()> operation, BusyRunOptions options);

// Wakes the streamer from standby and waits for the answer, whatever it is.
QCoro::Task<> wakeStreamer(QPointer<DeviceHealthBloc> health);

// Connects `target` when it is not the current streamer, then asks for one health check; the
// health state that follows decides whether the screen closes.
QCoro::Task<> reconnectSteps(QPointer<DeviceErrorScreenController> screen,
    QPointer<ConnectionBloc> connection, QPointer<DeviceHealthBloc> health,
    std::optional<DeviceConnection> target);

// After the frame being drawn: takes the error page (and the search or connection test opened
// on top of it) off the router, then says the streamer is back. Reads nothing of the screen but
// whether it is still there: the pop destroys it.
QCoro::Task<> closeSteps(QPointer<DeviceErrorScreenController> screen,
    QPointer<PlayerAwareGoRouter> router, QPointer<EventController> events,
    std::function<QCoro::Task<>()> nextFrame, Clock *clock);

} // namespace device_error_steps

} // namespace orvia
