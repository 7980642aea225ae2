#pragma once

namespace orvia {

struct RoutePage;

// Told of every change of one page stack. `previous` is the page that was below the pushed,
// popped or removed page (nullptr at the bottom); a replace passes the new and the old page.
class NavigatorObserver
{
public:
    virtual ~NavigatorObserver() = default;

    virtual void didPush(const RoutePage &page, const RoutePage *previous) = 0;
    virtual void didPop(const RoutePage &page, const RoutePage *previous) = 0;
    virtual void didReplace(const RoutePage &page, const RoutePage &oldPage) = 0;
    virtual void didRemove(const RoutePage &page, const RoutePage *previous) = 0;
};

} // namespace orvia
