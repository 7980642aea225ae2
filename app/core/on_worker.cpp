#include "core/on_worker.h"

namespace orvia {

Q_GLOBAL_STATIC(QThreadPool, recordsThread)

QThreadPool *recordsPool()
{
    QThreadPool *pool = recordsThread();
    // Set before its first work; later calls set the same.
    static const bool single = [pool] {
        pool->setMaxThreadCount(1);
        pool->setExpiryTimeout(-1);
        return true;
    }();
    Q_UNUSED(single);
    return pool;
}

QCoro::Task<> onWorkerDone(std::function<void()> work, QThreadPool *pool)
{
    QCoro::Task<bool> running = onWorker(
        [work = std::move(work)] {
            work();
            return true;
        },
        pool);
    co_await std::move(running);
}

} // namespace orvia
