#pragma once

// The app's side of the Bugs theme screen in the tests: the lists as the test answers them,
// and recorders of the busy waits and the pages pushed.

#include "models/content_module.h"
#include "orvia_one/features/bugs/bloc/bugs_theme_support.h"

#include <QList>
#include <QPair>

namespace orvia::test {

// The lists from `answer` (none when unset), the busy waits counted, the device error cover as
// the test sets it, no route arguments, and the pushes recorded (location, extra).
class FakeBugsThemeSupport final : public BugsThemeServices, public BugsThemeRoutes
{
public:
    QCoro::Task<QList<ContentItem>> viewAll(ContentViewAll link) override
    {
        return answer ? answer(std::move(link)) : none();
    }
    void showBusyWhile(std::function<QCoro::Task<>()>) override { ++busyWaits; }
    [[nodiscard]] bool deviceErrorCovers() const override { return deviceErrorShown; }

    [[nodiscard]] QVariantMap routeArguments(int) const override { return {}; }
    void push(int, QString location, QVariant extra) override
    {
        pushes.append({std::move(location), std::move(extra)});
    }

    std::function<QCoro::Task<QList<ContentItem>>(ContentViewAll link)> answer;
    int busyWaits = 0;
    bool deviceErrorShown = false;
    QList<QPair<QString, QVariant>> pushes;

private:
    static QCoro::Task<QList<ContentItem>> none() { co_return QList<ContentItem>(); }
};

} // namespace orvia::test
