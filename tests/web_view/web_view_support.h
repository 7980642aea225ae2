#pragma once

#include <QCoroTask>

namespace orvia::test {

// A frame wait that is over at once: the tests' views draw whenever they like.
inline QCoro::Task<> noFrame()
{
    co_return;
}

} // namespace orvia::test
