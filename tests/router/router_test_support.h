#pragma once

#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/router_back_support.h"
#include "orvia_one/router/url_router.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace orvia::test {

// The locations on a page stack, bottom first; the shell shows as "<shell>".
inline QStringList locationsOf(const PageStackNavigator *navigator)
{
    QStringList locations;
    for (const RoutePage &page : navigator->pages())
        locations.append(
            page.kind == PageKind::Shell ? QStringLiteral("<shell>") : page.state.location);
    return locations;
}

// Where a navigation's result lands once its task finishes.
using Outcome = std::shared_ptr<std::optional<QVariant>>;

inline QCoro::Task<> keepOutcome(QCoro::Task<QVariant> task, Outcome outcome)
{
    *outcome = co_await std::move(task);
}

// Starts `task` and returns the slot its result will land in.
inline Outcome startNavigation(QCoro::Task<QVariant> task)
{
    auto outcome = std::make_shared<std::optional<QVariant>>();
    keepOutcome(std::move(task), outcome);
    return outcome;
}

// The router's back support as the test sets it: whether the web page goes back, whether a
// leave is allowed, and the branches switched to.
class FakeRouterBackSupport final : public RouterBackSupport
{
public:
    bool webCanGoBack = false;
    int webBacks = 0;
    bool mayLeave = true;
    QList<int> switched = {};

    [[nodiscard]] bool webPageCanGoBack() const override { return webCanGoBack; }

    bool webPageGoBack() override
    {
        ++webBacks;
        return webCanGoBack;
    }

    QCoro::Task<bool> confirmLeave() override { co_return mayLeave; }

    void switchBranch(int index) override { switched.append(index); }
};

} // namespace orvia::test
