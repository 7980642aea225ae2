#pragma once

// The app's side of the router's back step: the web pages' own back, the leave guard and the
// shell's branch switch, each registered as the app object makes it.

#include "orvia_one/router/router_back_support.h"

#include <QPointer>

#include <functional>

namespace orvia {

class MainShellController;
class OrviaTubeScreens;
class RerovoveWebBack;
class UrlRouter;

// Answers the router's back step from what the app object registers: the video site's tab
// first, then the Rerovove page's back control, for the web pages; the hardware equaliser's
// leave guard; and the shell's branch switch (the router's own goBranch without a shell). Each
// registered object may go first: then it is skipped. Sets itself as the router's back support
// and clears that when it goes, so the router must outlive it.
class AppRouterBack final : public RouterBackSupport
{
public:
    explicit AppRouterBack(UrlRouter &router);
    ~AppRouterBack() override;
    AppRouterBack(const AppRouterBack &) = delete;
    AppRouterBack &operator=(const AppRouterBack &) = delete;

    void setVideoSite(OrviaTubeScreens *screens);
    void setWebAppBack(RerovoveWebBack *back);
    // Whether the user may leave the branch; empty: always.
    void setLeaveGuard(std::function<QCoro::Task<bool>()> confirmLeave);
    void setShell(MainShellController *shell);

    [[nodiscard]] bool webPageCanGoBack() const override;
    bool webPageGoBack() override;
    QCoro::Task<bool> confirmLeave() override;
    void switchBranch(int index) override;

private:
    UrlRouter &m_router;
    QPointer<OrviaTubeScreens> m_videoSite;
    QPointer<RerovoveWebBack> m_webAppBack;
    std::function<QCoro::Task<bool>()> m_confirmLeave;
    QPointer<MainShellController> m_shell;
};

} // namespace orvia
