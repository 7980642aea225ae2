#include "orvia_one/app/web_app_wiring.h"

#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/dudov_orade_wiring.h"
#include "orvia_one/app/orvia_tube_wiring.h"
#include "orvia_one/app/rerovove_wiring.h"
#include "orvia_one/app/search_wiring.h"
#include "orvia_one/app/settings_wiring.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_screens.h"
#include "orvia_one/features/orvia_tube/bloc/orvia_tube_screens.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_cookie_store.h"
#include "orvia_one/features/rerovove/bloc/rerovove_screens.h"
#include "orvia_one/features/search/bloc/global_search_screens.h"
#include "orvia_one/features/settings/bloc/settings_screens.h"
#include "orvia_one/router/player_aware_go_router.h"

namespace orvia {

WebAppWirings::WebAppWirings() = default;
WebAppWirings::WebAppWirings(WebAppWirings &&) noexcept = default;
WebAppWirings &WebAppWirings::operator=(WebAppWirings &&) noexcept = default;
WebAppWirings::~WebAppWirings() = default;

WebAppWirings makeWebAppWirings(WebAppInputs in)
{
    WebAppWirings w;
    QHash<QString, UrlRouter::ScreenPage> &pages = w.pages;
    w.rerovove = std::make_unique<RerovoveWiring>(RerovoveWiring::Inputs{.root = in.app.root,
        .events = in.app.events,
        .clock = in.app.clock,
        .toasts = in.app.toasts,
        .dialogs = in.app.dialogs,
        .branches = in.branches,
        .zoom = in.zoom,
        .cookies = in.cookies,
        .frameWait = in.app.frameWait});
    pages.insert(w.rerovove->screens->screenPages());
    w.settings = makeSettingsWiring({.root = in.app.root,
        .router = in.app.router,
        .events = in.app.events,
        .clock = in.app.clock,
        .toasts = in.app.toasts,
        .dialogs = in.app.dialogs,
        .developerMode = in.developerMode,
        .networkLog = in.networkLog});
    pages.insert(w.settings->screens->screenPages());
    w.search = makeSearchWiring({.root = in.app.root,
        .router = in.app.router,
        .clock = *in.app.clock,
        .registration = in.registration,
        .guard = in.guard,
        .toasts = in.app.toasts,
        .sections = in.sections,
        .dialogs = in.app.dialogs,
        .radioCloud = in.radioCloud,
        .events = in.app.events});
    pages.insert(w.search->screens->screenPages());
    if (in.app.events && in.app.clock) {
        w.dudovOrade = makeDudovOradeWiring({.root = in.app.root,
            .events = *in.app.events,
            .clock = *in.app.clock,
            .router = &in.app.router,
            .nav = w.settings->nav.get(),
            .branch = in.branches,
            .suppression = in.app.suppression,
            .dialogs = in.app.dialogs,
            .toasts = in.app.toasts,
            .nextFrame = in.app.frameWait});
        pages.insert(w.dudovOrade->screens->screenPages());
    }
    return w;
}

VideoSiteParts makeVideoSite(VideoSiteInputs in)
{
    VideoSiteParts parts;
    parts.cookies = std::make_unique<ZiruzIruzYoutubeCookieStore>(videoSiteOf(in.app.root),
        ZiruzIruzYoutubeCookieStore::Channel::over(in.cookies), in.app.root.preferences());
    parts.screens = makeOrviaTubeScreens(in.app.root,
        {.router = &in.app.router,
            .events = in.app.events,
            .clock = in.app.clock,
            .toasts = in.app.toasts,
            .dialogs = in.app.dialogs,
            .moreSheet = in.moreSheet,
            .gridColumns = in.app.gridColumns,
            .cookies = &in.cookies,
            .frameWait = in.app.frameWait,
            .suppression = in.app.suppression,
            .branches = in.branches,
            .zoom = in.zoom,
            .sections = in.sections,
            .services = in.services,
            .identity = in.identity,
            .youtubeCookies = parts.cookies.get()});
    return parts;
}

} // namespace orvia
