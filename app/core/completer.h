#pragma once

#include <QCoroTask>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace orvia {

// What the waiters of a completer get when its last copy is destroyed unanswered: the answer can
// no longer come, so they are failed rather than left suspended for ever. (A waiter that keeps a
// copy of the completer itself keeps it alive and waits on.)
class AbandonedCompleterError : public std::logic_error
{
public:
    AbandonedCompleterError();
};

namespace completer_detail {

struct NoValue
{
};

template<typename T>
using Stored = std::conditional_t<std::is_void_v<T>, NoValue, T>;

// Resumes a waiter from the event loop (or at once when there is no application object), so
// the code that completes never runs the waiter's continuation in the middle of itself.
void resumeLater(std::coroutine_handle<> waiter);

template<typename T>
struct Outcome
{
    std::optional<Stored<T>> value;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> waiters;

    [[nodiscard]] bool isSet() const { return value.has_value() || error != nullptr; }

    void settle()
    {
        auto waiting = std::move(waiters);
        waiters.clear();
        for (const auto waiter : waiting)
            resumeLater(waiter);
    }
};

// Holds a plain pointer: GCC 12 can destroy a co_await operand's non-trivial members twice, and
// the awaiting frame keeps the outcome alive anyway.
template<typename T>
struct OutcomeAwaiter
{
    Outcome<T> *outcome;

    bool await_ready() const noexcept { return outcome->isSet(); }
    void await_suspend(std::coroutine_handle<> waiter) { outcome->waiters.push_back(waiter); }
    void await_resume() const noexcept { }
};

template<typename T>
QCoro::Task<T> awaitOutcome(std::shared_ptr<Outcome<T>> outcome)
{
    co_await OutcomeAwaiter<T>{outcome.get()};
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<T>) {
        // A copy: co_return moves from what it is given, and every waiter reads this value.
        T value = *outcome->value;
        co_return value;
    }
}

// Shared by the copies of one completer: its destruction means the last copy is gone.
template<typename T>
struct Owner
{
    std::shared_ptr<Outcome<T>> outcome = std::make_shared<Outcome<T>>();

    Owner() = default;
    Owner(const Owner &) = delete;
    Owner &operator=(const Owner &) = delete;
    ~Owner()
    {
        if (outcome->isSet())
            return;
        outcome->error = std::make_exception_ptr(AbandonedCompleterError());
        outcome->settle();
    }
};

template<typename T>
class CompleterBase
{
public:
    // True once a value or an error was given.
    [[nodiscard]] bool isCompleted() const { return m_owner->outcome->isSet(); }

    // The answer, for any number of waiters, before or after completion. A waiter is resumed
    // from the event loop, never inside complete(). An error given with completeError() is
    // rethrown to every waiter.
    [[nodiscard]] QCoro::Task<T> future() const
    {
        return completer_detail::awaitOutcome<T>(m_owner->outcome);
    }

    // Fails the waiters with `error`. Throws std::logic_error when already completed.
    void completeError(std::exception_ptr error) const
    {
        ensureOpen();
        m_owner->outcome->error = error
            ? std::move(error)
            : std::make_exception_ptr(std::logic_error("completed with a null error"));
        m_owner->outcome->settle();
    }

    // Copies are the same completer.
    friend bool operator==(const CompleterBase &a, const CompleterBase &b)
    {
        return a.m_owner == b.m_owner;
    }

protected:
    CompleterBase() = default;

    void ensureOpen() const
    {
        if (isCompleted())
            throw std::logic_error("completer already completed");
    }

    void set(Stored<T> value) const
    {
        ensureOpen();
        m_owner->outcome->value.emplace(std::move(value));
        m_owner->outcome->settle();
    }

    std::shared_ptr<Owner<T>> m_owner = std::make_shared<Owner<T>>();
};

} // namespace completer_detail

// A one-time answer that someone else gives later, e.g. the reply of a state-holder event.
// Copies share one answer (copy it into an event; complete any copy). Main thread only.
// Whoever takes a completer answers it on every path; one dropped unanswered fails its waiters
// with AbandonedCompleterError.
//
//     QCoro::Task<ResultValue<>> PlayerBloc::blocToToggle()
//     {
//         Completer<ResultValue<>> reply;
//         add(PlayerToggleEvent{.reply = reply});
//         return reply.future();
//     }
template<typename T = void>
class Completer : public completer_detail::CompleterBase<T>
{
public:
    Completer() = default;

    // Throws std::logic_error when already completed.
    void complete(T value) const { this->set(std::move(value)); }

    // Completes unless already completed; returns whether this call completed it.
    bool safeComplete(T value) const
    {
        if (this->isCompleted())
            return false;
        this->set(std::move(value));
        return true;
    }
};

template<>
class Completer<void> : public completer_detail::CompleterBase<void>
{
public:
    Completer() = default;

    // Throws std::logic_error when already completed.
    void complete() const { set({}); }

    // Completes unless already completed; returns whether this call completed it.
    bool safeComplete() const
    {
        if (isCompleted())
            return false;
        set({});
        return true;
    }
};

// For a reply that may be absent: completes it only when it is given and not yet completed,
// and never throws, so a handler may answer an event twice or one that came without a reply.
template<typename T, typename V>
bool safeComplete(const std::optional<Completer<T>> &completer, V &&value)
{
    return completer && completer->safeComplete(T(std::forward<V>(value)));
}

inline bool safeComplete(const std::optional<Completer<void>> &completer)
{
    return completer && completer->safeComplete();
}

} // namespace orvia
