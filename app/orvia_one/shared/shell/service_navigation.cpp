/*
 * Opens a music service in the shell in one of two ways, chosen anew for each call. In hub mode
 * the service's page is pushed onto the hub branch; otherwise the service's own branch is shown
 * and then announced. Both ways first pop the target branch to its first page, so that no older
 * page stays on top.
 */
#include "orvia_one/shared/shell/service_navigation.h"

#include "core/detach.h"
#include "core/event_controller.h"
#include "core/shell_layout_store.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/current_branch_tracker.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// A branch without a navigator is left alone.
void popServiceBranchToRoot(UrlRouter &router, int branch)
{
    if (PageStackNavigator *stack = router.branchNavigator(branch))
        stack->popToFirst();
}

bool isServiceHubStackMode(OrviaPreferences &preferences)
{
    return ShellLayoutStore(preferences).minimizeApp();
}

ServiceNavigator::ServiceNavigator(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

ServiceNavigator::~ServiceNavigator() = default;

void ServiceNavigator::open(MusicService service)
{
    UrlRouter &router = m_inputs.router;
    if (m_inputs.hubStackMode && m_inputs.hubStackMode()) {
        // The hub's stack: back to the hub, then the service's root on top of it.
        const int hub = ShellBranchIndex::Services;
        popServiceBranchToRoot(router, hub);
        // Being on the hub branch is not enough: the shell may be hidden, and then the switch is
        // still needed.
        if (router.currentBranch() != hub || !router.isShellShown()) {
            if (m_inputs.switchBranch)
                m_inputs.switchBranch(hub);
            else
                router.goBranch(hub);
        }
        // For tidal the route is "/services/tidal". The push is not awaited, and this path
        // announces no branch change.
        detach(router.push(u"/services"_s + musicServiceRoute(service)), u"services.open"_s);
        return;
    }
    const int branch = musicServiceBranch(service);
    popServiceBranchToRoot(router, branch);
    if (m_inputs.switchBranch)
        m_inputs.switchBranch(branch);
    else
        router.goBranch(branch);
    // A zero delay lets open return first, so the announcement comes from the event loop after the
    // switch was requested.
    m_announce = m_inputs.clock.singleShot(
        std::chrono::milliseconds(0), this, [this, branch] { notifyServiceBranchOpened(branch); });
}

void ServiceNavigator::notifyServiceBranchOpened(int branch)
{
    // The tracker is updated before the event, so that a listener reading it finds the new branch.
    // Either one may be absent.
    if (m_inputs.branch)
        m_inputs.branch->setIndex(branch);
    if (m_inputs.events)
        m_inputs.events->publish(BottomTabChangedEvent{.index = branch});
}

} // namespace orvia

#include "moc_service_navigation.cpp"
