#pragma once

#include "fakes/failing_reads.h"

#include <QTest>

namespace orvia::test {

// The rows of a table over the read failures `failures` (every one by default), in the column
// "failure".
inline void addReadFailureRows(
    const QList<std::pair<const char *, ReadFailure>> &failures = readFailures())
{
    QTest::addColumn<ReadFailure>("failure");
    for (const auto &[name, failure] : failures)
        QTest::addRow("%s", name) << failure;
}

} // namespace orvia::test
