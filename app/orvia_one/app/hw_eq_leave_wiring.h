#pragma once

#include <QCoroTask>

#include <functional>

namespace orvia {

class HwEqLeaveGuard;
class UrlRouter;

// The two hooks that ask the hardware equaliser's leave guard before the user leaves a branch:
// the shell's (a tab tap) and the router's (a back step from a branch's root).
struct HwEqLeaveHooks
{
    // Whether the user may leave now; true once the guard is gone.
    std::function<QCoro::Task<bool>()> confirmLeave;
    // After a tab tap switched branches: the equaliser's pages leave the setting branch.
    std::function<void()> afterBranchSwitch;
};

[[nodiscard]] HwEqLeaveHooks hwEqLeaveHooks(HwEqLeaveGuard &guard, UrlRouter &router);

} // namespace orvia
