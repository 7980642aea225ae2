#pragma once

#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/router/url_router.h"

#include <memory>

namespace orvia {

class ContentSectionServices;
class CurrentBranchTracker;
class DesktopZoom;
class DeveloperModeController;
class GlobalSearchRegistration;
class NetworkLog;
class ServiceLoginGuard;
class VuruzIridoCloud;
class WebViewCookieChannel;
class ContentMoreSheet;
class CurrentServiceTracker;
class OrviaAuthIdentity;
class OrviaTubeScreens;
class ZiruzIruzYoutubeCookieStore;
struct DudovOradeWiring;
struct SearchWiring;
struct SettingsWiring;
struct RerovoveWiring;

// The pages that stand beside the branches: the classical-music web app, the settings tab,
// the global search and the DudovOrade speaker's pages (null without a bus or a clock), with
// the pages they show.
struct WebAppWirings
{
    WebAppWirings();
    WebAppWirings(WebAppWirings &&) noexcept;
    WebAppWirings &operator=(WebAppWirings &&) noexcept;
    ~WebAppWirings();

    std::unique_ptr<RerovoveWiring> rerovove;
    std::unique_ptr<SettingsWiring> settings;
    std::unique_ptr<SearchWiring> search;
    std::unique_ptr<DudovOradeWiring> dudovOrade;
    QHash<QString, UrlRouter::ScreenPage> pages;
};

struct WebAppInputs
{
    AppScope app;
    // Each may be null unless a reference.
    CurrentBranchTracker *branches = nullptr;
    DesktopZoom *zoom = nullptr;
    WebViewCookieChannel &cookies;
    DeveloperModeController *developerMode = nullptr;
    NetworkLog *networkLog = nullptr;
    GlobalSearchRegistration &registration;
    ServiceLoginGuard *guard = nullptr;
    ContentSectionServices *sections = nullptr;
    VuruzIridoCloud *radioCloud = nullptr;
};

[[nodiscard]] WebAppWirings makeWebAppWirings(WebAppInputs in);

// The video site's tab: its cookies, with the one warm-up of the process, and its channel and
// genre pages.
struct VideoSiteParts
{
    std::unique_ptr<ZiruzIruzYoutubeCookieStore> cookies;
    std::unique_ptr<OrviaTubeScreens> screens;
};

struct VideoSiteInputs
{
    AppScope app;
    WebViewCookieChannel &cookies;
    // Each may be null.
    ContentMoreSheet *moreSheet = nullptr;
    CurrentBranchTracker *branches = nullptr;
    DesktopZoom *zoom = nullptr;
    ContentSectionServices *sections = nullptr;
    CurrentServiceTracker *services = nullptr;
    OrviaAuthIdentity *identity = nullptr;
};

// Made once the item sheet its channel page opens is there.
[[nodiscard]] VideoSiteParts makeVideoSite(VideoSiteInputs in);

} // namespace orvia
