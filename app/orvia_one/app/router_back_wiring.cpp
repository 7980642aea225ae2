#include "orvia_one/app/router_back_wiring.h"

#include "orvia_one/features/orvia_tube/bloc/orvia_tube_screens.h"
#include "orvia_one/features/shell/bloc/main_shell_controller.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/web_view/rerovove_web_back.h"

namespace orvia {

AppRouterBack::AppRouterBack(UrlRouter &router) : m_router(router)
{
    m_router.setBackSupport(this);
}

AppRouterBack::~AppRouterBack()
{
    m_router.setBackSupport(nullptr);
}

void AppRouterBack::setVideoSite(OrviaTubeScreens *screens)
{
    m_videoSite = screens;
}

void AppRouterBack::setWebAppBack(RerovoveWebBack *back)
{
    m_webAppBack = back;
}

void AppRouterBack::setLeaveGuard(std::function<QCoro::Task<bool>()> confirmLeave)
{
    m_confirmLeave = std::move(confirmLeave);
}

void AppRouterBack::setShell(MainShellController *shell)
{
    m_shell = shell;
}

// The header's back arrow and the back key step back in the page before they leave it; the
// video-site tab's pages take their turn first.
bool AppRouterBack::webPageCanGoBack() const
{
    return (m_videoSite && m_videoSite->webTabTakesBack())
        || (m_webAppBack && m_webAppBack->isVisible());
}

bool AppRouterBack::webPageGoBack()
{
    return (m_videoSite && m_videoSite->webTabBack())
        || (m_webAppBack && m_webAppBack->performBack());
}

// Nothing is read of this object after the guard's task is made.
QCoro::Task<bool> AppRouterBack::confirmLeave()
{
    if (!m_confirmLeave)
        co_return true;
    co_return co_await m_confirmLeave();
}

void AppRouterBack::switchBranch(int index)
{
    if (m_shell)
        m_shell->switchBranch(index);
    else
        m_router.goBranch(index);
}

} // namespace orvia
