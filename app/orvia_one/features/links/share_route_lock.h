#pragma once

#include <QCoroTask>

#include <exception>
#include <functional>

namespace orvia {

// Held while a shared link is being routed, so the reset of the service tabs to the home tab
// leaves the tab the link opens alone. A counter: nested runs raise it further.
class ShareRouteLock
{
public:
    [[nodiscard]] static bool isHeld() { return s_depth > 0; }
    [[nodiscard]] static int depth() { return s_depth; }

    // Runs `action` with the lock held; the depth goes back down on every path and a failure
    // is passed on.
    static QCoro::Task<> run(std::function<QCoro::Task<>()> action);

private:
    static inline int s_depth = 0;
};

} // namespace orvia
