#pragma once

// What the router's back step asks of the app around it. The composition root implements it.

#include <QCoroTask>

namespace orvia {

// The web pages' own back in the branches whose root shows web pages (the video service's and
// the Rerovove one), the leave guard before a branch is left, and the shell's branch switch.
class RouterBackSupport
{
public:
    virtual ~RouterBackSupport() = default;

    // Whether the web page shown can go back within its pages.
    [[nodiscard]] virtual bool webPageCanGoBack() const = 0;
    // Goes back one page there; answers whether it did.
    virtual bool webPageGoBack() = 0;
    // Whether the user may leave the branch (the hardware equaliser's leave guard).
    virtual QCoro::Task<bool> confirmLeave() = 0;
    // How the shell switches to a branch (it resets pending service stacks).
    virtual void switchBranch(int index) = 0;

protected:
    RouterBackSupport() = default;
};

} // namespace orvia
