#pragma once

#include "orvia_one/router/route_definition.h"

#include <QUrl>

namespace orvia {

// One page on a page stack: which route built it (or which component it shows), the state it
// was built from and what it shows. Pages are values; the page key tells two apart.
struct RoutePage
{
    int key = 0;
    PageKind kind = PageKind::Branch;
    QString route; // the matched route's path; empty for the router's own pages and plain pages
    RouteState state;
    QString pageName;
    ScreenBuild screen;
    PageTransition transition;
    QUrl component; // a plain page's QML component; empty for pages reached by a location

    // A page that no location reaches, pushed straight onto a page stack: `component` is
    // created with `properties`; `name` is its screen name for logs and placeholders.
    static RoutePage plain(QString name, QUrl component, QVariantMap properties = {});

    // A page built by a route that showed the empty box (not the router's own pages).
    [[nodiscard]] bool isEmptyBox() const;

    // What QML reads: key, kind, route, location, path, screen, parameters, parametersText,
    // pageName, emptyBox, forwardMs, reverseMs, opaque and component.
    [[nodiscard]] QVariantMap toVariantMap() const;
    // The screen's arguments as one line ("initialTab: 2"), sorted by name, for placeholders
    // and logs; objects appear by their type only.
    [[nodiscard]] QString parametersText() const;
};

// A page key no other page of this process has.
int nextRoutePageKey();

} // namespace orvia
