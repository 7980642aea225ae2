#pragma once

#include "core/cancellation.h"

#include <memory>

namespace orvia {

// The life of an object that is no QObject, as its coroutines see it (a QObject uses a
// QPointer to itself instead). The owner holds a Lifetime as a member; each of its coroutines
// takes a guard before its first co_await and, after each co_await, returns without touching
// a member once the guard reads false: the owner is gone.
//
//     const Lifetime::Guard alive = m_lifetime.guard();
//     co_await something;
//     if (!alive)
//         co_return;
//
// or, where the coroutine has a value to give or a caller to tell, ends by throwing
// `OwnerGone` (a cancellation, which the logs treat as routine):
//
//     co_await something;
//     alive.check();
//
// A copied or moved-into owner gets a life of its own: guards follow the object, not its value.
class OwnerGone final : public MaybeCancelled
{
public:
    [[nodiscard]] const char *what() const noexcept override
    {
        return "the object this work belongs to is gone";
    }
    [[nodiscard]] bool isCancellation() const noexcept override { return true; }
};

class Lifetime
{
public:
    class Guard
    {
    public:
        [[nodiscard]] explicit operator bool() const { return !m_token.expired(); }
        // Throws OwnerGone once the owner is gone.
        void check() const
        {
            if (m_token.expired())
                throw OwnerGone();
        }

    private:
        friend class Lifetime;
        explicit Guard(std::weak_ptr<const char> token) : m_token(std::move(token)) { }
        std::weak_ptr<const char> m_token;
    };

    Lifetime() : m_token(std::make_shared<const char>('\0')) { }
    Lifetime(const Lifetime &) : Lifetime() { }
    Lifetime &operator=(const Lifetime &) { return *this; }
    ~Lifetime() = default;

    [[nodiscard]] Guard guard() const { return Guard(m_token); }

private:
    std::shared_ptr<const char> m_token;
};

} // namespace orvia
