#pragma once

#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_prefetchers.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_utils.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace orvia {

class AppDependencies;
class Clock;
class ContentMoreSheet;
class ContentSectionServices;
class CurrentServiceTracker;
class OrviaAuthIdentity;
class ZiruzIruzYoutubeCookieStore;
class CurrentBranchTracker;
class DesktopZoom;
class DialogService;
class OverlaySuppressionRegistry;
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
    // The overlays under which the native tabs' first loads show no busy indicator.
    OverlaySuppressionRegistry *suppression = nullptr;
    CurrentBranchTracker *branches = nullptr;
    DesktopZoom *zoom = nullptr;
    // The native tabs' module sections.
    ContentSectionServices *sections = nullptr;
    // The screen: the app-wide current service, the member its gate follows and the video
    // site's cookie store.
    CurrentServiceTracker *services = nullptr;
    OrviaAuthIdentity *identity = nullptr;
    ZiruzIruzYoutubeCookieStore *youtubeCookies = nullptr;
};

// The outside video site's hosts of this run: a loopback origin's host for every role when
// the run names one, else the site's own.
[[nodiscard]] ZiruzIruzYoutubeSite videoSiteOf(const AppDependencies &root);

// The video service's screens over the root's video source, its prefetchers and the play
// commands' CD guard. All must outlive the screens.
[[nodiscard]] std::unique_ptr<OrviaTubeScreens> makeOrviaTubeScreens(
    AppDependencies &root, const OrviaTubeScreensWiring &wiring);

class Clock;

// Built by the composition root, in AppDependencies::bootstrap.
void buildTube(AppDependencies::Parts &p, const std::function<DeviceConnection()> &connection);
void buildTubeTabs(AppDependencies::Parts &p, Clock &clock);

// The member the video tabs' data belongs to: the signed-in member's id.
ZiruzIruzMemberKey tubeMemberKey(const AppDependencies::Parts &p);

} // namespace orvia
