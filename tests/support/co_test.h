#pragma once

#include <QCoroTask>
#include <QTest>

#include <memory>
#include <optional>

// QCOMPARE and QVERIFY `return` from the function they stand in, which a coroutine cannot do.
// These forms `co_return` instead; use them only inside test coroutines.
#define CO_VERIFY(statement)                                                                       \
    do {                                                                                           \
        if (!QTest::qVerify(static_cast<bool>(statement), #statement, "", __FILE__, __LINE__))     \
            co_return;                                                                             \
    } while (false)

#define CO_COMPARE(actual, expected)                                                               \
    do {                                                                                           \
        if (!QTest::qCompare(actual, expected, #actual, #expected, __FILE__, __LINE__))            \
            co_return;                                                                             \
    } while (false)

namespace orvia::test {

// Awaits `task` and drops its result: request tables run calls of every result type as one
// kind of call.
template<class T>
QCoro::Task<> discard(QCoro::Task<T> task)
{
    co_await std::move(task);
}

// Awaits `task` and keeps its answer in `answer`, for a test that starts a task, moves the clock
// or the sockets on, and then looks at what it answered.
template<class T>
QCoro::Task<> keepAnswer(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> answer)
{
    T value = co_await std::move(task);
    *answer = std::move(value);
}

} // namespace orvia::test
