#pragma once

#include "fakes/failing_reads.h"

#include <QTest>

namespace orvia::test {

// The rows of a table over every read failure of unansweredReads(), in the column "failure".
inline void addUnansweredReadRows()
{
    QTest::addColumn<ReadFailure>("failure");
    for (const auto &[name, failure] : unansweredReads())
        QTest::addRow("%s", name) << failure;
}

} // namespace orvia::test
