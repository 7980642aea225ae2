#pragma once

#include "core/completer.h"
#include "core/detach.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace orvia {

namespace single_flight_detail {

// Awaits `load` and hands its answer to the entry's waiters. The state forgets the entry at the
// end, when it is still the one remembered: always, or with `keepDone` only when it failed.
template<typename T, typename Entry, typename State>
QCoro::Task<> drive(
    QCoro::Task<T> load, std::shared_ptr<Entry> entry, std::shared_ptr<State> state, bool keepDone)
{
    std::exception_ptr failure;
    std::optional<T> value;
    try {
        value.emplace(co_await std::move(load));
    } catch (...) {
        failure = std::current_exception();
    }
    if ((failure || !keepDone) && state->current == entry)
        state->current.reset();
    if (failure)
        entry->done.completeError(failure);
    else
        entry->done.complete(std::move(*value));
}

} // namespace single_flight_detail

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
        detach(single_flight_detail::drive(start(), entry, m_state, false),
            QStringLiteral("singleFlight.load"));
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

    // The state outlives this object while a load runs.
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// One load kept together with the key it was made for (a member, a streamer), until it is
// forgotten. get(key, start) hands out the kept load, running or ended successfully, while its
// key is `key`; otherwise it starts `start(ticket)`, keeps it with `key` and hands that out. A
// load that fails is forgotten at its end when it is still the kept one. forget() drops the
// kept load at once (its waiters still get its answer); forget(ticket) only while the load of
// `ticket` is still the kept one, so an older load ending late never drops a newer one.
//
// Main thread only. The loads may outlive the object: each keeps what it needs.
template<typename T>
class KeptLoad
{
public:
    // Names one load; compared by identity.
    using Ticket = std::weak_ptr<const void>;
    using Start = std::function<QCoro::Task<T>(Ticket ticket)>;

    [[nodiscard]] QCoro::Task<T> get(const QString &key, const Start &start)
    {
        if (const auto kept = m_state->current; kept && kept->key == key)
            return kept->done.future();
        auto entry = std::make_shared<Entry>();
        entry->key = key;
        m_state->current = entry;
        const Ticket ticket = std::shared_ptr<const void>(entry);
        detach(single_flight_detail::drive(start(ticket), entry, m_state, true),
            QStringLiteral("keptLoad.load"));
        return entry->done.future();
    }

    // Whether a load is kept for `key`.
    [[nodiscard]] bool holds(const QString &key) const
    {
        return m_state->current && m_state->current->key == key;
    }
    // Whether the load of `ticket` is the kept one.
    [[nodiscard]] bool isKept(const Ticket &ticket) const
    {
        const std::shared_ptr<const void> load = ticket.lock();
        return load && m_state->current && load.get() == m_state->current.get();
    }

    void forget() { m_state->current.reset(); }
    void forget(const Ticket &ticket)
    {
        if (isKept(ticket))
            m_state->current.reset();
    }

private:
    struct Entry
    {
        QString key;
        Completer<T> done;
    };
    struct State
    {
        std::shared_ptr<Entry> current;
    };

    // The state outlives this object while a load runs.
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace orvia
