/*
 * Brings the shell's branch stacks back to a known page, either all of them or one service's. A
 * full reset marks the branches after home as pending, pops the stacks that exist and ends on
 * home; consumePendingReset later takes single marks off. The service reset works on the branch
 * shown now and pops page by page down to the service's root. The host turns a device switch into
 * a full reset through a zero-delay timer.
 */
#include "orvia_one/shared/shell/service_stack_reconciler.h"

#include "orvia_one/app_state/connection/device_session_controller.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/current_branch_tracker.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Enough for any stack the app builds; a stack that never shrinks cannot hold the reset up.
constexpr int MaxPops = 20;

// The added slash keeps out siblings that merely begin alike: with root "/tidal", "/tidal/album"
// matches and "/tidalx" does not.
bool isAtOrBelow(const QString &path, const QString &root)
{
    return path == root || path.startsWith(root + u'/');
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ServiceStackReconciler::ServiceStackReconciler(Inputs inputs) : m_inputs(std::move(inputs))
{ }

bool ServiceStackReconciler::consumePendingReset(int branch)
{
    // The mark is used up by asking, so a second call for the same branch returns false.
    return m_pending.remove(branch);
}

void ServiceStackReconciler::resetToHome(bool bumpSession, bool force)
{
    if (!force && m_inputs.shareRouteHeld && m_inputs.shareRouteHeld())
        return;
    m_pending.clear();
    for (int branch = ShellBranchIndex::Home + 1; branch < ShellBranchCount; ++branch)
        m_pending.insert(branch);
    UrlRouter *router = m_inputs.router;
    if (router) {
        UrlRouter::Batch batch(router);
        for (int branch : std::as_const(m_pending)) {
            // A branch without a navigator is skipped. The marks stay even for stacks popped here.
            if (PageStackNavigator *stack = router->branchNavigator(branch))
                stack->popToFirst();
        }
    }
    if (bumpSession && m_inputs.session)
        m_inputs.session->bump();
    if (!router)
        return;
    UrlRouter::Batch batch(router);
    const QString path = router->path();
    const QString home = shellBranchRootPath(ShellBranchIndex::Home);
    // The device error page is not navigated away from; the branch index and home's stack are
    // still reset below.
    if (path != u"/device_error"_s && path != home)
        router->go(home);
    if (m_inputs.branch)
        m_inputs.branch->setIndex(ShellBranchIndex::Home);
    if (PageStackNavigator *stack = router->branchNavigator(ShellBranchIndex::Home))
        stack->popToFirst();
}

void ServiceStackReconciler::resetToServiceLogin(const QString &serviceRoot)
{
    UrlRouter *router = m_inputs.router;
    // Without a tracker the index is -1, which the range check turns away.
    const int branch = m_inputs.branch ? m_inputs.branch->index() : -1;
    if (!router || branch < ShellBranchIndex::Services || branch > ShellBranchIndex::Kugou)
        return;
    QString root;
    // A service's own branch holds only its pages, also those outside its root's folder
    // (Tidal's "/content/…").
    const bool ownBranch = shellBranchRootPath(branch) == serviceRoot;
    // On the hub, "/services/tidal/album" with serviceRoot "/tidal" fails this test and gives the
    // root "/services/tidal" below.
    if (ownBranch || isAtOrBelow(router->path(), serviceRoot))
        root = serviceRoot;
    else if (isAtOrBelow(router->path(), u"/services"_s + serviceRoot))
        root = u"/services"_s + serviceRoot;
    else
        return;
    // Dialogs and pages over the shell first, then the service's own pages.
    for (int i = 0; i < MaxPops && !router->isShellShown() && router->canPop(); ++i)
        router->pop();
    // Off the service's own branch the loop also stops at the first page outside root, so the
    // pages beneath the service's are kept.
    for (int i = 0; i < MaxPops && router->canPop(); ++i) {
        const QString path = router->path();
        if ((!ownBranch && !isAtOrBelow(path, root)) || path == root)
            break;
        router->pop();
    }
    // Reached when the pops ran out before the root page turned up.
    if (router->path() != root)
        router->go(root);
}

ServiceStackReconcileHost::ServiceStackReconcileHost(
    ServiceStackReconciler &reconciler, EventController &events, Clock &clock, QObject *parent)
    : QObject(parent), m_reconciler(reconciler), m_clock(clock)
{
    m_deviceChanges
        = events.subscribe<DeviceChangedEvent>(this, [this](const DeviceChangedEvent &event) {
              if (!event.switched)
                  return;
              // The shared link is asked about when the timer fires, not when the event arrives.
              m_nextFrame = m_clock.singleShot(
                  std::chrono::milliseconds(0), this, [this] { m_reconciler.resetToHome(false); });
          });
}

ServiceStackReconcileHost::~ServiceStackReconcileHost() = default;

} // namespace orvia

#include "moc_service_stack_reconciler.cpp"
