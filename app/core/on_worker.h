#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace orvia {

// The one thread that reads answers into records, converts them and frees them (recordsPool):
// what a page allocates on one thread and frees on another takes the allocator's slow path
// every time, so a page read, converted and freed across the pool's threads cost half as much
// CPU again as on the GUI thread.
QThreadPool *recordsPool();

// Runs `work` on `pool` (the global thread pool unless given); the caller's thread goes on with
// its turns and the awaiting coroutine resumes there with what `work` returned, or with what it
// threw. `work` is moved to the worker, so it must own everything it reads there (copies,
// shared pointers): the awaiting coroutine may be gone before it ends. What `work` holds is let
// go of on the worker before its result is handed back, so that a large input is freed there
// and the awaiting coroutine holds the last share of whatever the work shared.
template<class Work>
QCoro::Task<std::invoke_result_t<Work &>> onWorker(Work work, QThreadPool *pool = nullptr)
{
    using Result = std::invoke_result_t<Work &>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    (pool ? pool : QThreadPool::globalInstance())
        ->start([promise, job = std::make_optional(std::move(work))]() mutable {
            try {
                promise->addResult((*job)());
            } catch (...) {
                promise->setException(std::current_exception());
            }
            job.reset();
            promise->finish();
        });
    // Awaited as a future of nothing: awaiting the typed one would copy its result here. (A
    // local: GCC 12 destroys a co_await operand's temporaries twice.)
    QFuture<void> finished(future);
    co_await finished;
    co_return future.takeResult();
}

// Destroys `value` on the records' thread (recordsPool), where a large tree it holds is freed
// without holding the caller's thread. It frees there only what it is the last holder of.
template<class T>
void destroyOnWorker(T value)
{
    recordsPool()->start(
        [held = std::make_shared<T>(std::move(value))]() mutable { held.reset(); });
}

// onWorker for work that leaves what it made in what it owns (a shared pointer the caller holds
// too) and returns nothing; the awaiting coroutine resumes when it is done, or with what it
// threw. One coroutine serves every such work, where onWorker compiles a coroutine, a promise
// and a future for each kind of work and result: callers that are templates themselves (one
// per record type) use this one.
QCoro::Task<> onWorkerDone(std::function<void()> work, QThreadPool *pool = nullptr);

} // namespace orvia
