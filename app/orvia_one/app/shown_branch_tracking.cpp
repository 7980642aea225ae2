/*
 * Feeds the shell's shown branch into a tracker, and on each router change passes that branch with
 * the current path to the login sync. The router reads the same tracker back through a callback,
 * so both work from one index.
 */
#include "orvia_one/app/shown_branch_tracking.h"

#include "core/shell_layout_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/service_login_wiring.h"
#include "orvia_one/features/shell/bloc/main_shell_controller.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/current_branch_tracker.h"
#include "orvia_one/shared/content/current_service_tracker.h"
#include "orvia_one/shared/content/service_auth_sync.h"
#include "orvia_one/shared/content/service_login_guard.h"

#include <QPointer>

namespace orvia {

ShownBranchTracking::ShownBranchTracking(AppDependencies &root, MainShellController &shell,
    PlayerAwareGoRouter &router, DeviceAccountSyncStatus *accountSync, ToastBloc *toasts,
    Clock *clock)
    : m_loginGuard(std::make_unique<ServiceLoginGuard>(
        serviceLoginGuardInputs(root, accountSync, toasts, clock)))
{
    m_currentBranch = std::make_unique<CurrentBranchTracker>();
    // Seeded by hand because the signal below reports only later changes.
    m_currentBranch->setIndex(shell.shownBranch());
    m_currentService = std::make_unique<CurrentServiceTracker>();
    m_serviceAuthSync = std::make_unique<ServiceAuthSync>(
        ServiceAuthSync::Inputs{.reloadLogin = serviceLoginReload(root),
            .connection = root.connectionGetter(),
            .serviceHubMode = [preferences = &root.preferences()] {
                // The preference is read at each call, so a changed mode counts from the next
                // question on.
                return ShellLayoutStore(*preferences).minimizeApp();
            }});
    QObject::connect(&shell, &MainShellController::shownBranchChanged, m_currentBranch.get(),
        &CurrentBranchTracker::setIndex);
    // After the shell's own handler, so the tracker already holds the new branch.
    QObject::connect(&router, &UrlRouter::changed, m_currentBranch.get(), [this, &router] {
        m_serviceAuthSync->followShell(m_currentBranch->index(), router.path());
    });
    // The router outlives this object and keeps the callback, hence the QPointer: once the tracker
    // is destroyed the answer is 0, not a read of freed memory.
    router.setShownBranchSource(
        [tracker = QPointer(m_currentBranch.get())] { return tracker ? tracker->index() : 0; });
}

// Defined here, where the types held by unique_ptr are complete.
ShownBranchTracking::~ShownBranchTracking() = default;

} // namespace orvia
