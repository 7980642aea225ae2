#pragma once

#include "orvia_one/router/navigator_observer.h"

#include <QObject>

namespace orvia {

// Counts every push, pop, replace and remove in any shell branch's page stack, for the life of
// the process. The shell listens to refresh its back arrow; only changes matter, not the value.
class ShellBranchNavTick : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY valueChanged)

public:
    static ShellBranchNavTick &instance();

    [[nodiscard]] int value() const { return m_value; }
    void increment();

Q_SIGNALS:
    void valueChanged(int value);

private:
    ShellBranchNavTick() = default;

    int m_value = 0;
};

// The observer the router gives every branch page stack: each change adds 1 to the tick.
class ShellBranchNavObserver final : public NavigatorObserver
{
public:
    void didPush(const RoutePage &, const RoutePage *) override { tick(); }
    void didPop(const RoutePage &, const RoutePage *) override { tick(); }
    void didReplace(const RoutePage &, const RoutePage &) override { tick(); }
    void didRemove(const RoutePage &, const RoutePage *) override { tick(); }

private:
    static void tick() { ShellBranchNavTick::instance().increment(); }
};

} // namespace orvia
