#pragma once

#include "core/busy_controller.h"
#include "core/completer.h"
#include "core/result_value.h"

namespace orvia {

// Runs a device send whose answer comes through a reply completer: creates the completer,
// hands it to `body` (a callable taking Completer<ResultValue<T>>, usually one that adds an
// event carrying it to a state holder) and keeps the busy state up until someone completes it.
// When every copy of the completer is dropped unanswered, the busy state ends and the returned
// task fails with AbandonedCompleterError.
template<typename T = bool, typename Body>
QCoro::Task<ResultValue<T>> busyCompleterRun(BusyController &controller, Body body)
{
    return controller.runSend([body = std::move(body)]() mutable {
        Completer<ResultValue<T>> reply;
        body(reply);
        return reply.future();
    });
}

} // namespace orvia
