#pragma once

#include "core/logging.h"

#include <QStringList>

namespace orvia::test {

// Collects the lines the app's logger writes while it lives, instead of writing them out.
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

private:
    QStringList m_lines;
};

} // namespace orvia::test
