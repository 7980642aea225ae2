#include "data/discovery/mdns_discovery_gate.h"

#include "core/completer.h"

#include <exception>
#include <memory>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

struct CancelSignal
{
    bool fired = false;
};

struct GateState
{
    Completer<> tail;
    std::shared_ptr<CancelSignal> current;

    GateState() { tail.complete(); }
};

GateState &gateState()
{
    static GateState state;
    return state;
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<> MdnsDiscoveryGate::runExclusive(Action action, std::function<void()> onAcquired)
{
    using namespace ORVIA_UNIT;
    GateState &state = gateState();
    const Completer<> mine;
    const Completer<> previous = state.tail;
    state.tail = mine;
    co_await previous.future();

    const auto signal = std::make_shared<CancelSignal>();
    state.current = signal;
    std::exception_ptr failure;
    try {
        if (onAcquired)
            onAcquired();
        co_await action();
    } catch (...) {
        failure = std::current_exception();
    }
    if (state.current == signal)
        state.current.reset();
    mine.safeComplete();
    if (failure)
        std::rethrow_exception(failure);
}

bool MdnsDiscoveryGate::isCancelRequested()
{
    const auto &current = ORVIA_UNIT::gateState().current;
    return current && current->fired;
}

void MdnsDiscoveryGate::cancelCurrent()
{
    const auto &current = ORVIA_UNIT::gateState().current;
    if (current)
        current->fired = true;
}

} // namespace orvia
