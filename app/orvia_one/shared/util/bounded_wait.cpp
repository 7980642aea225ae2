/*
 * Races a coroutine against a timer over one shared record: whichever ends first completes done,
 * and awaitWithin turns the outcome into a return, WaitTimedOut or the work's own exception.
 */
#include "orvia_one/shared/util/bounded_wait.h"

#include "core/clock.h"
#include "core/completer.h"
#include "core/detach.h"

#include <exception>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Held by shared pointer, since the work may still write here after awaitWithin has thrown.
struct Race
{
    Completer<void> done;
    std::exception_ptr error;
    bool timedOut = false;
};

QCoro::Task<> runInto(std::function<QCoro::Task<>()> start, std::shared_ptr<Race> race)
{
    try {
        // Called inside the try, so an exception from start itself is recorded too.
        QCoro::Task<> running = start();
        co_await std::move(running);
    } catch (...) {
        race->error = std::current_exception();
    }
    race->done.safeComplete();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QCoro::Task<> awaitWithin(std::function<QCoro::Task<>()> start, std::chrono::milliseconds limit,
    Clock *clock, QObject *context)
{
    auto race = std::make_shared<Race>();
    QCoro::Task<> finished = race->done.future();
    const TimerHandle timer = clock->singleShot(limit, context, [race] {
        // A timer firing after the work has finished must not turn its result into a time-out.
        if (race->done.isCompleted())
            return;
        race->timedOut = true;
        race->done.safeComplete();
    });
    detach(runInto(std::move(start), race), u"bounded.wait"_s);
    co_await std::move(finished);
    if (race->timedOut)
        throw WaitTimedOut();
    if (race->error)
        std::rethrow_exception(race->error);
}

} // namespace orvia
