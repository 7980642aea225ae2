/*
 * Builds the two leave hooks as closures over weak pointers, so they may outlive both the guard
 * and the router.
 */
#include "orvia_one/app/hw_eq_leave_wiring.h"

#include "orvia_one/features/device_settings/bloc/hw_eq_leave_guard.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/router/url_router.h"

#include <QPointer>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<bool> mayLeave()
{
    co_return true;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

HwEqLeaveHooks hwEqLeaveHooks(HwEqLeaveGuard &guard, UrlRouter &router)
{
    QPointer<HwEqLeaveGuard> guarded(&guard);
    QPointer<UrlRouter> guardedRouter(&router);
    return {
        .confirmLeave
        = [guarded]() -> QCoro::Task<bool> { return guarded ? guarded->confirm() : mayLeave(); },
        .afterBranchSwitch =
            [guardedRouter] {
                // Looks only at the setting branch's navigator, whichever branch is now shown.
                // With the router gone there are no pages left to remove, so nothing happens.
                if (guardedRouter)
                    HwEqLeaveGuard::popFrom(
                        guardedRouter->branchNavigator(ShellBranchIndex::Setting));
            },
    };
}

} // namespace orvia
