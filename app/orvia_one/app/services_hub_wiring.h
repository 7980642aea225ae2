#pragma once

#include <functional>
#include <memory>

namespace orvia {

class AppDependencies;
class Clock;
class CurrentBranchTracker;
class DialogService;
class EventController;
class MainShellController;
class ServiceAuthSync;
struct ServiceFeedPrefetchers;
class ServiceNavigator;
class ServicesScreens;
class ToastBloc;
class UrlRouter;

// The services hub's pages over the root's one ServicesBloc, and the open step of each
// service: a streaming service's sign-in is read again for its root and, when signed in, its
// feeds are prefetched; Kugou first asks the region guard; then the navigator opens the
// service's branch (or, in the hub's stack mode, its page on the hub's branch). The streamer's
// menu editor, opened from the hub's header, writes the menu and hands it to the hub.
struct ServicesHubWiring
{
    ServicesHubWiring();
    ~ServicesHubWiring();
    ServicesHubWiring(const ServicesHubWiring &) = delete;
    ServicesHubWiring &operator=(const ServicesHubWiring &) = delete;

    std::unique_ptr<ServiceNavigator> navigator;
    std::unique_ptr<ServicesScreens> screens;
};

struct ServicesHubParts
{
    // All must outlive the wiring; `toasts` may be null.
    AppDependencies &root;
    UrlRouter &router;
    MainShellController &shell;
    CurrentBranchTracker &branch;
    ServiceAuthSync &authSync;
    EventController &events;
    Clock &clock;
    ToastBloc *toasts = nullptr;
    DialogService *dialogs = nullptr;
    // Read at each open: the feeds' prefetchers are made after the hub's pages. Null: none.
    std::function<ServiceFeedPrefetchers *()> prefetchers = {};
};

[[nodiscard]] std::unique_ptr<ServicesHubWiring> makeServicesHubWiring(ServicesHubParts parts);

} // namespace orvia
