#pragma once

#include "orvia_one/router/navigator_observer.h"

#include <functional>

namespace orvia {

// Watches the root page stack: every page change there drops the keyboard focus, which ends
// text editing and hides an on-screen keyboard. Branch stacks do not carry it.
class KeyboardDismissObserver final : public NavigatorObserver
{
public:
    // `unfocus` drops the focus; by default the focused item of the focused window loses it.
    explicit KeyboardDismissObserver(std::function<void()> unfocus = {});

    void didPush(const RoutePage &, const RoutePage *) override { dismiss(); }
    void didPop(const RoutePage &, const RoutePage *) override { dismiss(); }
    void didReplace(const RoutePage &, const RoutePage &) override { dismiss(); }
    void didRemove(const RoutePage &, const RoutePage *) override { dismiss(); }

    // The default `unfocus`.
    static void dropPrimaryFocus();

private:
    void dismiss();

    std::function<void()> m_unfocus;
};

} // namespace orvia
