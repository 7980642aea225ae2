#pragma once

#include "orvia_one/router/player_aware_go_router.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>

// Navigation for pages that are not locations (pushed straight onto the shown branch's stack)
// and for leaving the player or remote-control overlay before going on.
namespace orvia {

// What runs after an overlay is gone; it receives the router (nullptr once it is gone).
using OverlayAction = std::function<QCoro::Task<>(PlayerAwareGoRouter *router)>;

// The page stack of the shell branch in view, by the router's shown-branch source; nullptr
// while that branch was never built, for an index outside 0..16 or without a router.
PageStackNavigator *currentBranchNavigator(const PlayerAwareGoRouter *router);

// Pushes `page` on the shown branch's stack, so it shows in the shell's content area; falls
// back to the context's own stack, then to the root stack. Completes with the page's result.
QCoro::Task<QVariant> pushShellPage(NavigationContext context, RoutePage page);

// Pushes `page` (a plain page: its own component and properties) on the root stack, into the
// shell's content frame with its back arrow, as the account pages are shown. Completes with
// the page's result; with no value without a root stack.
QCoro::Task<QVariant> pushShellContentRoute(NavigationContext context, RoutePage page);

// On a player path ("/player" or a branch's player page), pops the router until the path is
// no player path or nothing can pop, then waits for the end of the frame. Else nothing.
QCoro::Task<> dismissPlayerRoute(QPointer<PlayerAwareGoRouter> router);

// Closes the player (politely through the context's stack and the root stack, then by force,
// and as a last resort by going to "/home"), then runs `action`. The action always runs, also
// when no player was open. `router` defaults to the context's.
QCoro::Task<> closePlayerOverlayThen(
    NavigationContext context, OverlayAction action, QPointer<PlayerAwareGoRouter> router = {});

// closePlayerOverlayThen with an action that pushes `page` on the shown branch's stack.
// Completes with the page's result; with no value when no branch stack was available.
QCoro::Task<QVariant> closePlayerOverlayThenPushShell(NavigationContext context, RoutePage page);

// On a "/remote…" path, pops the root stack politely while the path stays there and each pop
// is granted; if still there, goes to "/home". Then runs `action`.
QCoro::Task<> closeRemoteThen(NavigationContext context, OverlayAction action);

} // namespace orvia
