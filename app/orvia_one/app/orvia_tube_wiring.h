#pragma once

#include <QCoroTask>

#include <functional>
#include <memory>

namespace orvia {

class AppDependencies;
class Clock;
class ContentMoreSheet;
class ContentSectionServices;
class CurrentBranchTracker;
class DesktopZoom;
class DialogService;
class EventController;
class GridColumns;
class OrviaTubeScreens;
class PlayerAwareGoRouter;
class ToastBloc;
class WebViewCookieChannel;

// What the video service's screens take from the app object.
struct OrviaTubeScreensWiring
{
    PlayerAwareGoRouter *router = nullptr;
    EventController *events = nullptr;
    Clock *clock = nullptr;
    ToastBloc *toasts = nullptr;
    DialogService *dialogs = nullptr;
    ContentMoreSheet *moreSheet = nullptr;
    GridColumns *gridColumns = nullptr;
    // The web app's pages.
    WebViewCookieChannel *cookies = nullptr;
    std::function<QCoro::Task<>()> frameWait = {};
    CurrentBranchTracker *branches = nullptr;
    DesktopZoom *zoom = nullptr;
    // The native tabs' module sections.
    ContentSectionServices *sections = nullptr;
};

// The video service's screens over the root's video source, its prefetchers and the play
// commands' CD guard. All must outlive the screens.
[[nodiscard]] std::unique_ptr<OrviaTubeScreens> makeOrviaTubeScreens(
    AppDependencies &root, const OrviaTubeScreensWiring &wiring);

} // namespace orvia
