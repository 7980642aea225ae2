#pragma once

#include "core/clock.h"
#include "core/completer.h"
#include "core/detach.h"

#include <QCoroTask>

#include <chrono>
#include <exception>
#include <optional>
#include <type_traits>

namespace orvia {

namespace await_within_detail {

template<typename T>
QCoro::Task<> relay(QCoro::Task<T> task, Completer<std::optional<T>> out)
{
    std::exception_ptr failure;
    try {
        T value = co_await std::move(task);
        out.safeComplete(std::optional<T>(std::move(value)));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!out.isCompleted())
        out.completeError(failure);
}

inline QCoro::Task<> relay(QCoro::Task<> task, Completer<std::optional<bool>> out)
{
    std::exception_ptr failure;
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    if (out.isCompleted())
        co_return;
    if (failure)
        out.completeError(failure);
    else
        out.safeComplete(std::optional<bool>(true));
}

template<typename T>
using Within = std::conditional_t<std::is_void_v<T>, bool, T>;

} // namespace await_within_detail

// The result of `task`, or std::nullopt when it has not finished within `limit` of `clock`.
// A task that throws before the limit rethrows here. A task that overran goes on to its end
// unobserved (what it throws then is logged). For a void task the value is true.
template<typename T>
QCoro::Task<std::optional<await_within_detail::Within<T>>> awaitWithin(
    QCoro::Task<T> task, std::chrono::milliseconds limit, Clock &clock)
{
    using Value = await_within_detail::Within<T>;
    Completer<std::optional<Value>> out;
    if constexpr (std::is_void_v<T>)
        detach(await_within_detail::relay(std::move(task), out), QStringLiteral("awaitWithin"));
    else
        detach(await_within_detail::relay<T>(std::move(task), out), QStringLiteral("awaitWithin"));
    const TimerHandle timer
        = clock.singleShot(limit, nullptr, [out] { out.safeComplete(std::nullopt); });
    co_return co_await out.future();
}

} // namespace orvia
