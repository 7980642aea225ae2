/*
 * Marks pages as account overlays through a prefix in their page name and takes them off the
 * navigation stacks when the account changes. handle() walks the branch stacks first and the root
 * stack last, and popOverlays() clears each one from the top down.
 */
#include "orvia_one/shared/auth/orvia_auth_stack_reconciler.h"

#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/router/url_router.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString OrviaAuthStackReconciler::overlaySettings(const QString &name)
{
    return QString::fromLatin1(OverlayPrefix) + u'/' + name;
}

RoutePage OrviaAuthStackReconciler::asOverlay(RoutePage page, const QString &name)
{
    page.pageName = overlaySettings(name);
    return page;
}

bool OrviaAuthStackReconciler::isOverlayRoute(const RoutePage &page)
{
    // The prefix is tested without the slash that overlaySettings() puts after it.
    return !page.pageName.isEmpty() && page.pageName.startsWith(QLatin1StringView(OverlayPrefix));
}

void OrviaAuthStackReconciler::handle(const OrviaUserAuthChangedEvent &event,
    const UrlRouter *router, PageStackNavigator *rootNavigator)
{
    if (event.change == OrviaUserAuthChange::login)
        return;
    if (router) {
        for (int index = 0; index < ShellBranchCount; ++index) {
            if (PageStackNavigator *branch = router->branchNavigator(index))
                popOverlays(*branch);
        }
    }
    if (rootNavigator)
        popOverlays(*rootNavigator);
}

void OrviaAuthStackReconciler::popOverlays(PageStackNavigator &navigator)
{
    // pop() refuses the first page, so a stack made only of overlays keeps its first one.
    while (navigator.canPop()) {
        // Asked again in each round, because pop() changes the top. A refused pop() has to end the
        // loop, or it would try the same page forever.
        const RoutePage *top = navigator.top();
        if (!top || !isOverlayRoute(*top) || !navigator.pop())
            return;
    }
}

} // namespace orvia
