#pragma once

#include "core/logging.h"

#include <QStringList>

namespace orvia::test {

// Collects the lines the app's logger writes while it lives, instead of writing them out.
// A capture nobody reads keeps an expected warning out of the test output.
class CapturedLog
{
public:
    CapturedLog()
    {
        Logging::setSink([this](const QString &line) { m_lines.append(line); });
    }
    ~CapturedLog() { Logging::setSink({}); }
    CapturedLog(const CapturedLog &) = delete;
    CapturedLog &operator=(const CapturedLog &) = delete;

    [[nodiscard]] const QStringList &lines() const { return m_lines; }

    // How many lines contain `part`.
    [[nodiscard]] int count(const QString &part) const
    {
        int n = 0;
        for (const QString &line : m_lines)
            n += line.contains(part) ? 1 : 0;
        return n;
    }

private:
    QStringList m_lines;
};

} // namespace orvia::test
