#pragma once

#include <QCoroTask>
#include <QTest>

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

} // namespace orvia::test
