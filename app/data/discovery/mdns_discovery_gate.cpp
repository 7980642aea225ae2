/*
 * Chains the runs through completers: each waits for the one before it and completes its own when
 * it ends. Every run gets a fresh cancel signal, so a stop request does not carry over to the
 * next.
 */
#include "data/discovery/mdns_discovery_gate.h"

#include <exception>

namespace orvia {

MdnsDiscoveryGate::MdnsDiscoveryGate()
{
    // A completed tail lets the first run pass without waiting.
    m_tail.complete();
}

QCoro::Task<> MdnsDiscoveryGate::runExclusive(Action action, std::function<void()> onAcquired)
{
    const Completer<> mine;
    const Completer<> previous = m_tail;
    m_tail = mine;
    co_await previous.future();

    const auto signal = std::make_shared<CancelSignal>();
    m_current = signal;
    std::exception_ptr failure;
    try {
        if (onAcquired)
            onAcquired();
        co_await action();
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared before `mine` completes, since that may let the next run set its own signal.
    if (m_current == signal)
        m_current.reset();
    mine.safeComplete();
    if (failure)
        std::rethrow_exception(failure);
}

bool MdnsDiscoveryGate::isCancelRequested() const
{
    return m_current && m_current->fired;
}

void MdnsDiscoveryGate::cancelCurrent()
{
    if (m_current)
        m_current->fired = true;
}

} // namespace orvia
