#pragma once

#include "orvia_one/router/route_definition.h"

#include <QHash>
#include <QList>

#include <utility>

namespace orvia {

// Every location of the app, fixed once built: one shell route over the branches, each branch
// with its flat route list (the first route is its root), then the routes outside the shell,
// whose pages lie on the root page stack above the whole shell.
class RouteTable
{
public:
    RouteTable(QList<QList<RouteDefinition>> branches, QList<RouteDefinition> topLevel);

    // The first route whose path equals `path`, searching the branches in order and then the
    // routes outside the shell; nullptr when none does.
    [[nodiscard]] const RouteDefinition *match(QStringView path) const;

    [[nodiscard]] int branchCount() const { return int(m_branches.size()); }
    // Branch `index`'s routes; empty outside 0..branchCount()-1.
    [[nodiscard]] const QList<RouteDefinition> &branchRoutes(int index) const;
    // Branch `index`'s first route, where the branch opens; nullptr outside the range.
    [[nodiscard]] const RouteDefinition *branchRoot(int index) const;
    [[nodiscard]] const QList<RouteDefinition> &topLevelRoutes() const { return m_topLevel; }
    // All routes in matching order.
    [[nodiscard]] QList<const RouteDefinition *> allRoutes() const;

private:
    QList<QList<RouteDefinition>> m_branches;
    QList<RouteDefinition> m_topLevel;
    QHash<QString, std::pair<int, int>> m_firstByPath; // branch (-1: outside) and position
};

// The app's table: the 17 branches of the shell (the services branch with its service-hub
// stacks after its own routes) and the 14 routes outside it.
RouteTable createAppRouteTable();

// The route list of shell branch `index` (0..16), without the service-hub stacks.
QList<RouteDefinition> shellBranchRoutes(int index);

// Copies of the service screens at "/services/…" locations, so that a service's pages can
// stack inside the services tab. All are fading branch pages of the services branch.
QList<RouteDefinition> buildServiceHubStackRoutes();

// The routes outside the shell, in table order.
QList<RouteDefinition> topLevelRoutes();

} // namespace orvia
