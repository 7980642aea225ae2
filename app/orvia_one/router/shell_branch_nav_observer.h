#pragma once

#include "orvia_one/router/navigator_observer.h"

#include <QObject>

namespace orvia {

// Counts every push, pop, replace and remove in any shell branch's page stack of one router,
// for the router's life. Only changes matter, not the value.
class ShellBranchNavTick : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY valueChanged)

public:
    using QObject::QObject;

    [[nodiscard]] int value() const { return m_value; }
    void increment();

Q_SIGNALS:
    void valueChanged(int value);

private:
    int m_value = 0;
};

// The observer the router gives every branch page stack: each change adds 1 to the tick.
class ShellBranchNavObserver final : public NavigatorObserver
{
public:
    // `tick` must outlive the observer.
    explicit ShellBranchNavObserver(ShellBranchNavTick &tick) : m_tick(tick) { }

    void didPush(const RoutePage &, const RoutePage *) override { tick(); }
    void didPop(const RoutePage &, const RoutePage *) override { tick(); }
    void didReplace(const RoutePage &, const RoutePage &) override { tick(); }
    void didRemove(const RoutePage &, const RoutePage *) override { tick(); }

private:
    void tick() { m_tick.increment(); }

    ShellBranchNavTick &m_tick;
};

} // namespace orvia
