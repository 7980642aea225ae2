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

// The rows of a table over a service's feed tabs × the read failures `failures`, in the columns
// "kind" (the tab's kind as an int) and "failure", each named "<tab>: <failure>".
template<class Kind>
void addTabFailureRows(const QList<std::pair<const char *, Kind>> &tabs,
    const QList<std::pair<const char *, ReadFailure>> &failures = unansweredReads())
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<ReadFailure>("failure");
    for (const auto &[tabName, kind] : tabs) {
        for (const auto &[name, failure] : failures)
            QTest::addRow("%s: %s", tabName, name) << int(kind) << failure;
    }
}

} // namespace orvia::test
