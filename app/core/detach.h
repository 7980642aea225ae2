#pragma once

#include <QCoroTask>
#include <QString>

#include <exception>

namespace orvia {

// Logs a caught exception under `tag` ("[caught] <tag> | <what()>"), also one not derived from
// std::exception: for boundaries that catch with `catch (...)`.
void logCaught(const QString &tag, std::exception_ptr error);

namespace detach_detail {

template<typename T>
QCoro::Task<> watch(QCoro::Task<T> task, QString tag)
{
    std::exception_ptr error;
    try {
        co_await task;
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        logCaught(tag, error);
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

} // namespace orvia
