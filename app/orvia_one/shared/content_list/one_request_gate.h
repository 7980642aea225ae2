#pragma once

#include "core/completer.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace orvia {

// Lets one request run at a time. acquire() waits while another request holds the gate,
// checking again after each release (several may be waiting), then holds it until the Hold it
// answers is dropped, also when the request failed. Callers that must not wait look at
// isHeld() and give up instead.
//
// Main thread only. A Hold may outlive the gate.
class OneRequestGate
{
    struct State
    {
        std::optional<Completer<>> inflight;
    };

public:
    class Hold
    {
    public:
        Hold() = default;
        Hold(Hold &&other) noexcept;
        Hold &operator=(Hold &&other) noexcept;
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
        ~Hold();

        // Opens the gate now rather than when the hold is dropped.
        void release();

    private:
        friend class OneRequestGate;
        Hold(std::shared_ptr<State> state, Completer<> done);

        std::shared_ptr<State> m_state;
        std::optional<Completer<>> m_done;
    };

    [[nodiscard]] bool isHeld() const { return bool(m_state->inflight); }
    [[nodiscard]] QCoro::Task<Hold> acquire();

private:
    static QCoro::Task<Hold> acquireOn(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace orvia
