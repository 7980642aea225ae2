#pragma once

#include <QCoroTask>
#include <QString>

#include <exception>
#include <utility>

namespace orvia {

// Logs a caught exception under `tag` ("[caught] <tag> | <what()>"), also one not derived from
// std::exception: for boundaries that catch with `catch (...)`. Work that was called off
// (a `MaybeCancelled` that says so) is routine and goes to the debug log.
void logCaught(const QString &tag, std::exception_ptr error);

// What a task threw; a null `error` when it finished normally. (A struct: a task cannot
// return an exception_ptr itself, because QCoro keeps its own exception beside the result.)
struct TaskFailure
{
    std::exception_ptr error;
};

// Awaits `task` and gives what it threw.
template<typename T>
QCoro::Task<TaskFailure> failureOf(QCoro::Task<T> task)
{
    try {
        co_await task;
    } catch (...) {
        co_return TaskFailure{std::current_exception()};
    }
    co_return TaskFailure{};
}

namespace detach_detail {

template<typename T>
QCoro::Task<> watch(QCoro::Task<T> task, QString tag)
{
    const TaskFailure failure = co_await failureOf(std::move(task));
    if (failure.error)
        logCaught(tag, failure.error);
}

} // namespace detach_detail

// Lets `task` run on without anyone awaiting it. Its result is dropped; what it throws is
// logged under `tag` (a dotted operation name such as "queue.markSeen"), because QCoro keeps
// an unawaited task's exception where nobody ever sees it.
template<typename T>
void detach(QCoro::Task<T> task, QString tag)
{
    // The watcher owns the task and frees itself when the task is done.
    detach_detail::watch(std::move(task), std::move(tag));
}

// A task that is already over: for a branch that has nothing to await.
inline QCoro::Task<> finishedTask()
{
    co_return;
}

// Awaits `task` and drops what it throws as a std::exception, for a view whose actions have
// told the user already (a toast, a dialog) and that says nothing of its own. Anything else
// it throws goes on up.
template<typename T>
QCoro::Task<> quietly(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &) { }
}

} // namespace orvia
