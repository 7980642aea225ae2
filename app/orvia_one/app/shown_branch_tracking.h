#pragma once

// Which shell branch and streaming-service screen are shown, the re-sync of a service's login
// as its screen comes into view, and the sign-in guard acting on a service's item asks.

#include <memory>

namespace orvia {

class AppDependencies;
class Clock;
class CurrentBranchTracker;
class CurrentServiceTracker;
class DeviceAccountSyncStatus;
class MainShellController;
class PlayerAwareGoRouter;
class ServiceAuthSync;
class ServiceLoginGuard;
class ToastBloc;

// The shown branch as the shell keeps it, which the router's in-view branch reads, and the
// streaming services' logins read again as their screens come into view (the sign-in state
// holders take the reloads through the sync), and the guard that asks whether a streaming
// service's item may be acted on, over the same holders, the maker account's sync
// (`accountSync`, null: not waited for) and the toasts. The app object makes one once the shell
// exists, before every branch that takes the guard, so the guard outlives them; everything it
// is handed outlives it.
class ShownBranchTracking
{
public:
    ShownBranchTracking(AppDependencies &root, MainShellController &shell,
        PlayerAwareGoRouter &router, DeviceAccountSyncStatus *accountSync, ToastBloc *toasts,
        Clock *clock);
    ~ShownBranchTracking();
    ShownBranchTracking(const ShownBranchTracking &) = delete;
    ShownBranchTracking &operator=(const ShownBranchTracking &) = delete;

    [[nodiscard]] CurrentBranchTracker &branch() const { return *m_currentBranch; }
    [[nodiscard]] CurrentServiceTracker &service() const { return *m_currentService; }
    [[nodiscard]] ServiceAuthSync &authSync() const { return *m_serviceAuthSync; }
    [[nodiscard]] ServiceLoginGuard &loginGuard() const { return *m_loginGuard; }

private:
    // It reads none of the trackers below.
    std::unique_ptr<ServiceLoginGuard> m_loginGuard;
    // The sync before the tracker: the tracker, the context of the router's connection to the
    // sync, goes first.
    std::unique_ptr<ServiceAuthSync> m_serviceAuthSync;
    std::unique_ptr<CurrentServiceTracker> m_currentService;
    std::unique_ptr<CurrentBranchTracker> m_currentBranch;
};

} // namespace orvia
