#pragma once

// Which shell branch and streaming-service screen are shown, and the re-sync of a service's
// login as its screen comes into view.

#include <memory>

namespace orvia {

class AppDependencies;
class CurrentBranchTracker;
class CurrentServiceTracker;
class MainShellController;
class PlayerAwareGoRouter;
class ServiceAuthSync;

// The shown branch as the shell keeps it, which the router's in-view branch reads, and the
// streaming services' logins read again as their screens come into view (the sign-in state
// holders take the reloads through the sync). The app object makes one once the shell
// exists; everything it is handed outlives it.
class ShownBranchTracking
{
public:
    ShownBranchTracking(
        AppDependencies &root, MainShellController &shell, PlayerAwareGoRouter &router);
    ~ShownBranchTracking();
    ShownBranchTracking(const ShownBranchTracking &) = delete;
    ShownBranchTracking &operator=(const ShownBranchTracking &) = delete;

    [[nodiscard]] CurrentBranchTracker &branch() const { return *m_currentBranch; }
    [[nodiscard]] CurrentServiceTracker &service() const { return *m_currentService; }
    [[nodiscard]] ServiceAuthSync &authSync() const { return *m_serviceAuthSync; }

private:
    // The sync before the tracker: the tracker, the context of the router's connection to the
    // sync, goes first.
    std::unique_ptr<ServiceAuthSync> m_serviceAuthSync;
    std::unique_ptr<CurrentServiceTracker> m_currentService;
    std::unique_ptr<CurrentBranchTracker> m_currentBranch;
};

} // namespace orvia
