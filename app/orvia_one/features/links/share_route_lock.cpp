/*
 * Runs an action inside a nesting counter and passes its exception on once the counter is back
 * down.
 */
#include "orvia_one/features/links/share_route_lock.h"

namespace orvia {

QCoro::Task<> ShareRouteLock::run(std::function<QCoro::Task<>()> action)
{
    ++s_depth;
    std::exception_ptr failure;
    try {
        QCoro::Task<> running = action();
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    --s_depth;
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace orvia
