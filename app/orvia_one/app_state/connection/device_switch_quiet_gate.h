#pragma once

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace orvia {

// The process-wide "a device switch is running" depth. While it is raised (depth above 0) the
// listeners of connection changes hold still: the switch publishes its own events when it has
// settled, and a reload on every intermediate state would race it.
//
// A counter, not a lock: overlapping gates nest, and the depth returns to 0 only after every
// one of them has ended. Main thread only.
class DeviceSwitchQuietGate
{
public:
    [[nodiscard]] static int depth();
    [[nodiscard]] static bool isRaised() { return depth() > 0; }

    // Raises the depth, awaits `action()` (a callable returning a QCoro::Task) and lowers the
    // depth again when it ends or throws; returns its result or rethrows its failure. The
    // action is called at once and not kept: hand it a member or free coroutine, never a
    // capturing lambda coroutine, whose captures would die with it.
    template<typename Action>
    static auto run(Action action)
        -> QCoro::Task<typename std::invoke_result_t<Action &>::value_type>;

private:
    // Lowers the depth when it goes, so a throwing action lowers it too.
    struct Lowering
    {
        Lowering() = default;
        ~Lowering() { lower(); }
        Lowering(const Lowering &) = delete;
        Lowering &operator=(const Lowering &) = delete;
    };

    // Not a coroutine itself, so the caller's action (often a lambda) is never kept in a
    // coroutine frame; only its task is.
    template<typename Result>
    static QCoro::Task<Result> lowerAfter(QCoro::Task<Result> task)
    {
        const Lowering lowering;
        if constexpr (std::is_void_v<Result>)
            co_await std::move(task);
        else
            co_return co_await std::move(task);
    }

    static void raise();
    // Never below 0.
    static void lower();
};

template<typename Action>
auto DeviceSwitchQuietGate::run(Action action)
    -> QCoro::Task<typename std::invoke_result_t<Action &>::value_type>
{
    using Result = typename std::invoke_result_t<Action &>::value_type;
    raise();
    std::optional<QCoro::Task<Result>> task;
    try {
        task.emplace(std::invoke(action));
    } catch (...) {
        lower();
        throw;
    }
    return lowerAfter<Result>(std::move(*task));
}

} // namespace orvia
