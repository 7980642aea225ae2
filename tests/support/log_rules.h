#pragma once

#include <QLoggingCategory>
#include <QString>

namespace orvia::test {

// Turns on logging categories for as long as it lives ("orvia.share.debug=true"): the app's
// areas write only warnings and errors unless told otherwise.
class LogRules
{
public:
    explicit LogRules(const QString &rules) { QLoggingCategory::setFilterRules(rules); }
    ~LogRules() { QLoggingCategory::setFilterRules({}); }

    LogRules(const LogRules &) = delete;
    LogRules &operator=(const LogRules &) = delete;
};

} // namespace orvia::test
