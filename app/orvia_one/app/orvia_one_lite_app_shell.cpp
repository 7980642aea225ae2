#include "orvia_one/app/orvia_one_lite_app.h"

#include "models/content_item.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/app_periphery_wiring.h"
#include "orvia_one/app/app_shell.h"
#include "orvia_one/app/device_branch.h"
#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/app/router_back_wiring.h"
#include "orvia_one/app/service_login_wiring.h"
#include "orvia_one/app/shown_branch_tracking.h"
#include "orvia_one/features/shell/bloc/desktop_shell.h"
#include "orvia_one/features/shell/bloc/main_shell_controller.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/service_login_guard.h"

namespace orvia {

// The desktop shell with its mini player and playing controls, the features beside the
// branches, and the pages of every screen but the player's.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpShell()
{
    m_shell = std::make_unique<AppShell>(scope(),
        AppShell::Inputs{.window = m_inputs.window,
            .messenger = m_inputs.messenger,
            .windowChannel = m_inputs.windowChannel,
            .appUpdate = m_inputs.appUpdate,
            .analytics = m_periphery->analytics.get(),
            .connectivity = m_inputs.connectivity,
            .routerBack = *m_routerBack,
            .artworkDownload = m_library->artworkDownload(),
            .fileChooser = m_library->fileChooser()});
    return m_shell->screenPages(scope(), *m_device);
}

// The shown branch as the shell keeps it, which the router's in-view branch reads, and the
// streaming services' logins read again as their screens come into view. The sign-in state
// holders take the reloads through the sync's reloadLogin; the sign-in guard reads them too.
void OrviaOneLiteApp::followShownBranch()
{
    AppDependencies *root = m_inputs.dependencies;
    MainShellController &shell = m_shell->desktopShell().shell();
    m_shownBranch = std::make_unique<ShownBranchTracking>(
        *root, shell, *m_router, m_inputs.accountSync, &toastBloc(), m_inputs.clock);
    m_device->setUpServiceStacks(scope(), m_shownBranch->branch(), shell);
    if (m_inputs.events && m_inputs.clock)
        m_routerBack->setShell(&shell);
    root->setPlayRefusalToasts(&toastBloc());
    root->setContentSignInGuard(
        [guard = QPointer(&serviceLoginGuard())](ContentItem item, QString providerSource) {
            return guardedByTheApp(guard, std::move(item), std::move(providerSource));
        });
}

} // namespace orvia
