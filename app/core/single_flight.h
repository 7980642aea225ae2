#pragma once

#include "core/completer.h"
#include "core/detach.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace orvia {

// One load in flight shared by every caller that asks while it runs. A QCoro task can be
// awaited only once, so the load's answer goes into a completer that each caller awaits.
//
// run(start) starts `start()` when nothing is in flight and remembers it; a caller arriving
// while it runs waits for the same answer (its `start` is not called). Once the load ends,
// successfully or by throwing, it is forgotten, so the next call starts a new one. What the
// load throws reaches every waiter. reset() forgets the load in flight without waiting: its
// waiters still get its answer, and the next call starts afresh. The load is forgotten at its
// end only while it is still the one remembered, so a reset followed by a new load is not
// undone by the old one finishing.
//
// Main thread only. The object must outlive none of the loads: each load keeps what it needs.
template<typename T>
class SingleFlight
{
public:
    using Start = std::function<QCoro::Task<T>()>;

    [[nodiscard]] QCoro::Task<T> run(const Start &start)
    {
        if (const auto running = m_state->current)
            return running->done.future();
        auto entry = std::make_shared<Entry>();
        m_state->current = entry;
        // The load may end before drive() first suspends: the future is taken from the local.
        detach(drive(start(), entry, m_state), QStringLiteral("singleFlight.load"));
        return entry->done.future();
    }

    [[nodiscard]] bool isRunning() const { return bool(m_state->current); }

    void reset() { m_state->current.reset(); }

private:
    struct Entry
    {
        Completer<T> done;
    };
    struct State
    {
        std::shared_ptr<Entry> current;
    };

    static QCoro::Task<> drive(
        QCoro::Task<T> load, std::shared_ptr<Entry> entry, std::shared_ptr<State> state)
    {
        std::exception_ptr failure;
        std::optional<T> value;
        try {
            value.emplace(co_await std::move(load));
        } catch (...) {
            failure = std::current_exception();
        }
        if (state->current == entry)
            state->current.reset();
        if (failure)
            entry->done.completeError(failure);
        else
            entry->done.complete(std::move(*value));
    }

    // The state outlives this object while a load runs.
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace orvia
