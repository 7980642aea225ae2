#include "core/on_worker.h"

namespace orvia {

QCoro::Task<> onWorkerDone(std::function<void()> work)
{
    QCoro::Task<bool> running = onWorker([work = std::move(work)] {
        work();
        return true;
    });
    co_await std::move(running);
}

} // namespace orvia
