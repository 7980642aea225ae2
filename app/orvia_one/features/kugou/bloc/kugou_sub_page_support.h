#pragma once

// What the Kugou sub pages (profile editor, quality screen, free-listening screen) ask of the
// app: their places in the router and the services their work needs. The composition root
// implements both.

#include "models/content_item.h"

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace orvia {

struct ContentPage;

// Where the Kugou sub pages stand in the router: the arguments of their routes, and their
// closing.
class KugouSubPageRoutes
{
public:
    virtual ~KugouSubPageRoutes() = default;

    // The arguments the router built the page `pageKey` with; empty when it has gone.
    [[nodiscard]] virtual QVariantMap routeArguments(int pageKey) const = 0;
    // Closes the page `pageKey` with `result`.
    virtual void closePage(int pageKey, QVariant result) = 0;

protected:
    KugouSubPageRoutes() = default;
};

// What the Kugou sub pages' work asks of the app: the streamer's control API base, the busy
// overlay, and the songs of a Kugou item for the free-listening screen.
class KugouSubPageServices
{
public:
    virtual ~KugouSubPageServices() = default;

    // None while no streamer is connected.
    [[nodiscard]] virtual std::optional<QString> controlApiBase() const = 0;
    // Runs `steps` under the busy overlay, not blocking input.
    virtual QCoro::Task<> underBusy(std::function<QCoro::Task<>()> steps) = 0;
    // The Kugou source's detailItemsPage of `item`, `limit` songs from `offset`.
    virtual QCoro::Task<ContentPage> detailItemsPage(ContentItem item, int offset, int limit) = 0;

protected:
    KugouSubPageServices() = default;
};

} // namespace orvia
