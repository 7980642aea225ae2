#pragma once

#include "core/completer.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace orvia::discovery {

// One result for any number of concurrent waiters, each getting its own copy. (A value
// co_returned from an lvalue is moved out by the task machinery, so a value stored once and
// handed to several waiters must be copied into each waiter's frame first.)
template<typename T>
class SharedResult
{
public:
    void set(T value) const
    {
        if (m_done.isCompleted())
            return;
        *m_value = std::move(value);
        m_done.safeComplete();
    }

    [[nodiscard]] QCoro::Task<T> wait() const { return waitFor(m_done, m_value); }

    friend bool operator==(const SharedResult &a, const SharedResult &b)
    {
        return a.m_value == b.m_value;
    }

private:
    static QCoro::Task<T> waitFor(Completer<> done, std::shared_ptr<std::optional<T>> value)
    {
        co_await done.future();
        T copy = **value;
        co_return copy;
    }

    Completer<> m_done;
    std::shared_ptr<std::optional<T>> m_value = std::make_shared<std::optional<T>>();
};

} // namespace orvia::discovery
