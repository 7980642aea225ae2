/*
 * Joins the video service to the app in two stages. At start-up buildTube makes the video source,
 * and buildTubeTabs then builds the classical catalogue and the tab prefetchers on it, filling the
 * parts of the root. Later makeOrviaTubeScreens gathers the root's objects and the app object's
 * wiring into one set of inputs for the screens. What is handed over is mostly plain pointers, so
 * the root and the wired objects have to outlive the screens; the app-side support is shared
 * instead.
 */
#include "orvia_one/app/orvia_tube_wiring.h"

#include "core/clock.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/app_dependencies_parts.h"
#include "orvia_one/app/orvia_tube_support_wiring.h"
#include "orvia_one/app/share_link_sources.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/orvia_tube/bloc/orvia_tube_screens.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_prefetchers.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "services/dio_services.h"
#include "sources/cloud/orvia_classic_sections.h"
#include "sources/cloud/orvia_relation_providers.h"
#include "sources/tube/tube_source.h"
#include "sources/tube/ziruz_iruz_classic_repository.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// One support object fills three roles here: session, navigation and playlist view. Keeping them
// on the same object means the web pages see one member and one list mode.
ZiruzIruzWebServices webServices(AppDependencies &root, const OrviaTubeScreensWiring &wiring,
    const std::shared_ptr<AppZiruzIruzSupport> &support)
{
    return {.tube = &root.tubeSource(),
        .clock = wiring.clock,
        .cookies = wiring.cookies,
        .frameWait = wiring.frameWait,
        .webBase = root.ziruzIruzWebBase(),
        .session = support,
        .account = &root.authBloc(),
        .connection = &root.connectionBloc(),
        .branches = wiring.branches,
        .zoom = wiring.zoom,
        .router = wiring.router,
        .toasts = wiring.toasts,
        .moreSheet = wiring.moreSheet,
        .navigation = support,
        .playlistView = support,
        .isDev = root.isDevBuild()};
}

// The video-site tab takes the same support object as the web pages, but only as session and
// navigation, and adds the site's hosts and its cookie store.
ZiruzIruzYoutubeServices youtubeServices(AppDependencies &root,
    const OrviaTubeScreensWiring &wiring, const std::shared_ptr<AppZiruzIruzSupport> &support)
{
    ZiruzIruzYoutubeServices services;
    services.site = videoSiteOf(root);
    services.tube = &root.tubeSource();
    services.clock = wiring.clock;
    services.cookies = wiring.cookies;
    services.cookieStore = wiring.youtubeCookies;
    services.frameWait = wiring.frameWait;
    services.session = support;
    services.branches = wiring.branches;
    services.toasts = wiring.toasts;
    services.navigation = support;
    return services;
}

} // namespace ORVIA_UNIT
} // namespace

ZiruzIruzYoutubeSite videoSiteOf(const AppDependencies &root)
{
    const QUrl origin(root.videoSiteOrigin());
    // An origin that is empty or that QUrl cannot parse falls back to the public site, so a
    // malformed setting does not yield a site without a host. The parsed URL serves only this
    // test; the host below is taken from the origin string.
    if (root.videoSiteOrigin().isEmpty() || !origin.isValid())
        return ZiruzIruzYoutubeSite::publicSite();
    return ZiruzIruzYoutubeSite::loopback(ZiruzIruzYoutubeUtils::hostOf(root.videoSiteOrigin()));
}

std::unique_ptr<OrviaTubeScreens> makeOrviaTubeScreens(
    AppDependencies &root, const OrviaTubeScreensWiring &wiring)
{
    // The same member the prefetchers are kept for.
    std::function<bool()> signedIn = [key = root.ziruzIruzMemberKey()] { return !key().isEmpty(); };
    // Made field by field: GCC's optimiser takes a nested designated one for uninitialised.
    ZiruzIruzTabServices tabs;
    // The tabs can ask after the account holder is gone. The QPointer is then null and the answer
    // is an empty id, the same kind of value that signedIn above reads as not signed in.
    tabs.memberId = [auth = QPointer<AuthBloc>(&root.authBloc())] {
        return auth ? auth->memberId() : QString();
    };
    tabs.account = &root.authBloc();
    tabs.sections = wiring.sections;
    // The runner is held by a shared pointer, so the copy of tabs passed to the screens below uses
    // this same runner after the local one is gone.
    tabs.firstLoads = std::make_shared<const DeviceRefreshRunner>(DeviceRefreshRunner::Inputs{
        .busy = &root.busyController(), .suppression = wiring.suppression});
    tabs.nextFrame = wiring.frameWait;
    // Only the toasts are guarded against going first; the video source and the busy controller
    // belong to the root and are captured as plain pointers.
    tabs.channelAvailable = [tube = &root.tubeSource(), busy = &root.busyController(),
                                toasts = QPointer<ToastBloc>(wiring.toasts)](QString channelId) {
        return ensureZiruzIruzChannelAvailable(tube, busy, toasts, std::move(channelId));
    };
    // One app side for every page and the video-site tab, kept by them.
    const auto support = std::make_shared<AppZiruzIruzSupport>(AppZiruzIruzSupport::Inputs{
        .root = root, .router = wiring.router, .toasts = wiring.toasts});
    // The local support pointer ends with this call, so from then on the copies placed in the web
    // and video-site services keep the object alive.
    return std::make_unique<OrviaTubeScreens>(
        OrviaTubeScreens::Inputs{.channel = {.tube = &root.tubeSource(),
                                     .busy = &root.busyController(),
                                     .events = wiring.events,
                                     .signedIn = std::move(signedIn),
                                     .device = root.connectionGetter(),
                                     .actions = &root.contentActionsServices(),
                                     .toasts = wiring.toasts,
                                     .dialogs = wiring.dialogs,
                                     .moreSheet = wiring.moreSheet,
                                     .router = wiring.router,
                                     .gridColumns = wiring.gridColumns},
            .prefetchers = root.ziruzIruzPrefetchers(),
            .clock = wiring.clock,
            .tablet = root.isTablet(),
            .web = ORVIA_UNIT::webServices(root, wiring, support),
            .tabs = tabs,
            .feedCacheStore = &root.homeFeedCacheStore(),
            .youtube = ORVIA_UNIT::youtubeServices(root, wiring, support),
            .services = wiring.services,
            .identity = wiring.identity});
}

// The maker's video service, whose items the cloud home also hands to it.
void buildTube(AppDependencies::Parts &p, const std::function<DeviceConnection()> &connection)
{
    // The services part is dereferenced at once, so it has to be filled before this runs. The
    // device connection is passed as a function, which lets the source ask for the current device
    // instead of keeping the one known at start-up.
    DioServices &services = *p.services;
    p.tube = std::make_unique<TubeSource>(
        TubeSource::Inputs{
            .device = connection, .memberToken = memberTokenGetter(p), .busy = p.busyController},
        TubeSource::Services{.newpipe = services.newpipe,
            .member = services.ziruzIruzMember,
            .playlist = services.orviaPlaylist,
            .player = services.orviaPlayer,
            .share = services.orviaShare,
            .play = services.ziruzIruzPlay});
}

// The member the video tabs' loads are kept for: the signed-in member's access token, as the
// account state holder tells it today. The one place to point at another member signal.
// The member the video tabs' data belongs to, as member-only screens follow it: its id, so a
// renewed token keeps the data and another member gets data of its own.
ZiruzIruzMemberKey tubeMemberKey(const AppDependencies::Parts &p)
{
    // The account holder is copied into the function now, so p.authBloc has to be set before the
    // key is made; setting it afterwards would not reach this function. The member is still read
    // on each call, so a sign-in or sign-out changes the answer without a new key.
    return [auth = p.authBloc] {
        // No account holder and no member id both give an empty string, so a caller needs only one
        // test for "nobody signed in".
        return auth ? orviaAuthMemberId(auth->state()).value_or(QString()) : QString();
    };
}

// The classical catalogue as videos, and the three tab prefetchers, right after the video
// source.
void buildTubeTabs(AppDependencies::Parts &p, Clock &clock)
{
    // The order matters from here on: the tagged repository wraps the tidal content, and the
    // classic repository takes both it and the video source by reference, so buildTube must have
    // run already.
    p.tubeClassicTagged = std::make_unique<ZiruzIruzSourceTaggedRepository>(*p.tidalContent);
    p.tubeClassic = std::make_unique<ZiruzIruzClassicRepository>(*p.tubeClassicTagged, *p.tube);
    // The two functions turn the service's JSON into video items: the first converts artist
    // entries, the second a whole reply into modules.
    p.tubeClassicSections = std::make_unique<OrviaClassicSections>(
        [](const Json &entries) { return ZiruzIruzDto::classicArtistItems(entries); },
        [](const Json &reply) { return ZiruzIruzDto::classicModules(reply); }, memberTokenGetter(p),
        p.services->orviaClassic, clock);
    // The load function holds the sections as a plain pointer, so they are built first and have to
    // stay in place for as long as this prefetcher may load.
    p.tubeClassicPrefetcher = std::make_unique<ZiruzIruzClassicPrefetcher>(
        ZiruzIruzClassicPrefetcher::Inputs{.memberKey = tubeMemberKey(p),
            .load = [sections = p.tubeClassicSections.get()] { return sections->modules(); }});
    // This prefetcher and the two beside it get a key function of their own, but all three read
    // the same account holder and so agree on the member.
    p.tubeSubscribePrefetcher
        = std::make_unique<ZiruzIruzSubscribePrefetcher>(*p.tube, tubeMemberKey(p));
    p.tubeMyPrefetcher = std::make_unique<ZiruzIruzMyPrefetcher>(*p.tube, tubeMemberKey(p));
    // The bundle holds plain pointers and owns nothing, so it is filled last, once the three
    // prefetchers exist. Replacing one of them later would mean filling it again.
    p.tubePrefetchers = ZiruzIruzPrefetchers{.classic = p.tubeClassicPrefetcher.get(),
        .subscribe = p.tubeSubscribePrefetcher.get(),
        .my = p.tubeMyPrefetcher.get()};
}

} // namespace orvia
