#pragma once

// What the Bugs theme screen asks of the app, one interface per concern: the Bugs lists and the
// busy overlay its loads show, and the page's place in the router. The composition root
// implements both.

#include "models/content_item.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

namespace orvia {

struct ContentViewAll;

// The Bugs source's view-all lists, and the busy overlay over the screen's loads.
class BugsThemeServices
{
public:
    virtual ~BugsThemeServices() = default;

    // The Bugs source's viewAll with its default page (the first 50 items).
    virtual QCoro::Task<QList<ContentItem>> viewAll(ContentViewAll link) = 0;
    // Shows the busy overlay, not blocking input, while `wait` runs.
    virtual void showBusyWhile(std::function<QCoro::Task<>()> wait) = 0;
    // Whether the device error covers the interface: the overlay is not shown then.
    [[nodiscard]] virtual bool deviceErrorCovers() const = 0;

protected:
    BugsThemeServices() = default;
};

// Where the theme page stands in the router: the arguments of its route, and the pages pushed
// over it.
class BugsThemeRoutes
{
public:
    virtual ~BugsThemeRoutes() = default;

    // The arguments the router built the page `pageKey` with; empty when it has gone.
    [[nodiscard]] virtual QVariantMap routeArguments(int pageKey) const = 0;
    // Pushes `location` with `extra` over the page `pageKey`.
    virtual void push(int pageKey, QString location, QVariant extra) = 0;

protected:
    BugsThemeRoutes() = default;
};

} // namespace orvia
