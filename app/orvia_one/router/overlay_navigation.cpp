/*
 * Pushes pages straight onto page stacks, and gets the player or the remote control out of the way
 * before running a follow-up action. The close functions start with polite pops, read the router's
 * path again to see whether the overlay is still there, and fall back on "/home". The router is
 * held through a QPointer, since it may go while a coroutine waits, so an action can be handed
 * nullptr. Results come from PageStackNavigator::push, so the tasks that return one stay open
 * until the page leaves its stack.
 */
#include "orvia_one/router/overlay_navigation.h"

#include "orvia_one/router/shell_branches.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// An OverlayAction yields no value, so the page's result travels through `result`, which stays an
// invalid QVariant when no branch stack is available.
QCoro::Task<> pushOnShownBranch(
    QPointer<PlayerAwareGoRouter> router, RoutePage page, std::shared_ptr<QVariant> result)
{
    PageStackNavigator *navigator = currentBranchNavigator(router.data());
    if (!navigator)
        co_return;
    QCoro::Task<QVariant> pushed = navigator->push(std::move(page));
    *result = co_await std::move(pushed);
}

// Built outside the coroutine below: a lambda kept across a suspension point would put a type
// without linkage into the coroutine frame.
OverlayAction pushOnShownBranchAction(RoutePage page, std::shared_ptr<QVariant> result)
{
    // Captures are const inside this lambda, so each call copies the page and the action can be
    // called again.
    return [page = std::move(page), result = std::move(result)](
               PlayerAwareGoRouter *router) { return pushOnShownBranch(router, page, result); };
}

bool isOnRemote(const PlayerAwareGoRouter *router)
{
    return router && router->path().startsWith(u"/remote"_s);
}

bool isOnPlayer(const PlayerAwareGoRouter *router)
{
    return router && ShellBranch::isPlayerPath(router->path());
}

} // namespace ORVIA_UNIT
} // namespace

PageStackNavigator *currentBranchNavigator(const PlayerAwareGoRouter *router)
{
    if (!router)
        return nullptr;
    PageStackNavigator *navigator = router->branchNavigator(router->shownBranchIndex());
    return navigator && navigator->isBuilt() ? navigator : nullptr;
}

QCoro::Task<QVariant> pushShellPage(NavigationContext context, RoutePage page)
{
    // Only the shown branch has to be built already; the fallback stacks are used even when they
    // hold no page.
    PageStackNavigator *navigator = currentBranchNavigator(context.router.data());
    if (!navigator)
        navigator = context.navigator.data();
    if (!navigator)
        navigator = context.rootNavigator();
    if (!navigator)
        co_return QVariant();
    QCoro::Task<QVariant> pushed = navigator->push(std::move(page));
    co_return co_await std::move(pushed);
}

QCoro::Task<QVariant> pushShellContentRoute(NavigationContext context, RoutePage page)
{
    PageStackNavigator *navigator = context.rootNavigator();
    if (!navigator)
        co_return QVariant();
    // Replaces whatever kind and transition the caller set, so the two agree.
    page.kind = PageKind::ShellContent;
    page.transition = transitionOf(PageKind::ShellContent);
    QCoro::Task<QVariant> pushed = navigator->push(std::move(page));
    co_return co_await std::move(pushed);
}

QCoro::Task<> dismissPlayerRoute(QPointer<PlayerAwareGoRouter> router)
{
    using ORVIA_UNIT::isOnPlayer;
    if (!isOnPlayer(router.data()))
        co_return;
    // The path is read again after each pop, because the page uncovered may be a player page too.
    while (isOnPlayer(router.data()) && router->canPop())
        router->pop();
    QCoro::Task<> frame = router->endOfFrame();
    co_await std::move(frame);
}

QCoro::Task<> closePlayerOverlayThen(
    NavigationContext context, OverlayAction action, QPointer<PlayerAwareGoRouter> router)
{
    using ORVIA_UNIT::isOnPlayer;
    if (!router)
        router = context.router;
    if (isOnPlayer(router.data())) {
        if (context.navigator && context.navigator->canPop())
            context.navigator->maybePop();
        PageStackNavigator *root = context.rootNavigator();
        // If the pop above took the caller's own page, isMounted() is now false and the root stack
        // is left alone, so one close does not politely pop two pages.
        if (isOnPlayer(router.data()) && context.isMounted() && root && root->canPop())
            root->maybePop();
        QCoro::Task<> dismissed = dismissPlayerRoute(router);
        co_await std::move(dismissed);
        if (isOnPlayer(router.data()))
            router->go(u"/home"_s);
    }
    if (action) {
        QCoro::Task<> acted = action(router.data());
        co_await std::move(acted);
    }
}

QCoro::Task<QVariant> closePlayerOverlayThenPushShell(NavigationContext context, RoutePage page)
{
    auto result = std::make_shared<QVariant>();
    OverlayAction push = ORVIA_UNIT::pushOnShownBranchAction(std::move(page), result);
    QCoro::Task<> closedThenPushed = closePlayerOverlayThen(std::move(context), std::move(push));
    co_await std::move(closedThenPushed);
    co_return *result;
}

QCoro::Task<> closeRemoteThen(NavigationContext context, OverlayAction action)
{
    using ORVIA_UNIT::isOnRemote;
    QPointer<PlayerAwareGoRouter> router = context.router;
    if (isOnRemote(router.data())) {
        PageStackNavigator *root = context.rootNavigator();
        bool granted = true;
        // A refused pop changes neither the path nor canPop(), so without `granted` a blocked page
        // would keep this loop running for ever.
        while (granted && root && isOnRemote(router.data()) && root->canPop())
            granted = root->maybePop();
        if (isOnRemote(router.data()))
            router->go(u"/home"_s);
    }
    if (action) {
        QCoro::Task<> acted = action(router.data());
        co_await std::move(acted);
    }
}

} // namespace orvia
