/*
 * Serialises requests around one in-flight completer: acquire waits on it, installs its own and
 * returns a Hold whose release clears and completes it. The state is shared, so holds and waiters
 * keep it alive without the gate.
 */
#include "orvia_one/shared/content_list/one_request_gate.h"

#include <utility>

namespace orvia {

OneRequestGate::Hold::Hold(std::shared_ptr<State> state, Completer<> done)
    : m_state(std::move(state)), m_done(std::move(done))
{ }

OneRequestGate::Hold::Hold(Hold &&other) noexcept
    : m_state(std::move(other.m_state)), m_done(std::exchange(other.m_done, std::nullopt))
{ }

OneRequestGate::Hold &OneRequestGate::Hold::operator=(Hold &&other) noexcept
{
    if (this != &other) {
        release();
        m_state = std::move(other.m_state);
        m_done = std::exchange(other.m_done, std::nullopt);
    }
    return *this;
}

OneRequestGate::Hold::~Hold()
{
    release();
}

void OneRequestGate::Hold::release()
{
    if (!m_done)
        return;
    const Completer<> done = *m_done;
    m_done.reset();
    if (m_state && m_state->inflight && *m_state->inflight == done)
        m_state->inflight.reset();
    m_state.reset();
    // Completed last, so a waiter that resumes finds the gate already open.
    done.safeComplete();
}

QCoro::Task<OneRequestGate::Hold> OneRequestGate::acquire()
{
    return acquireOn(m_state);
}

QCoro::Task<OneRequestGate::Hold> OneRequestGate::acquireOn(std::shared_ptr<State> state)
{
    // A loop is needed: when two wait on one release, the first to resume installs its own
    // completer and the second must wait again.
    while (state->inflight) {
        const Completer<> running = *state->inflight;
        co_await running.future();
    }
    Completer<> done;
    state->inflight = done;
    Hold hold(state, done);
    co_return hold;
}

} // namespace orvia
