#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace orvia {

class AppDependencies;
class Clock;
class CurrentBranchTracker;
class EventController;
class MainShellController;
class ServiceStackReconcileHost;
class ServiceStackReconciler;
class UrlRouter;

// The service stacks' reset, made once: a streamer switch (from the switch procedure, the
// device search or a device change) sends every branch home and marks them to open at their
// first page, which the shell's branch switch honours; a sign-out of Tidal, Qobuz, Bugs or
// Apple Music brings a member on that service's pages back to its first page.
struct ServiceStacksWiring
{
    ServiceStacksWiring();
    ~ServiceStacksWiring();
    ServiceStacksWiring(const ServiceStacksWiring &) = delete;
    ServiceStacksWiring &operator=(const ServiceStacksWiring &) = delete;

    std::unique_ptr<ServiceStackReconciler> reconciler;
    std::unique_ptr<ServiceStackReconcileHost> host;
    // The sign-in listeners' context.
    std::unique_ptr<QObject> listeners;
    // Takes the reset back out of the switch procedure and the shell, which may outlive it.
    std::function<void()> unhook;
};

// All must outlive the wiring.
[[nodiscard]] std::unique_ptr<ServiceStacksWiring> makeServiceStacksWiring(AppDependencies &root,
    UrlRouter &router, CurrentBranchTracker &branch, MainShellController &shell,
    EventController &events, Clock &clock);

} // namespace orvia
