#pragma once

#include <QCoroTask>

#include <exception>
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
    // depth again when it ends or throws; returns its result or rethrows its failure.
    template<typename Action>
    static auto run(Action action) -> QCoro::Task<typename std::invoke_result_t<Action &>::value_type>;

private:
    // Raises for as long as it lives, so a throwing action lowers the depth too.
    class Hold
    {
    public:
        Hold() { raise(); }
        ~Hold() { lower(); }
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
    };

    static void raise();
    // Never below 0.
    static void lower();
};

template<typename Action>
auto DeviceSwitchQuietGate::run(Action action)
    -> QCoro::Task<typename std::invoke_result_t<Action &>::value_type>
{
    using Result = typename std::invoke_result_t<Action &>::value_type;
    const Hold hold;
    if constexpr (std::is_void_v<Result>) {
        co_await std::invoke(action);
    } else {
        co_return co_await std::invoke(action);
    }
}

} // namespace orvia
