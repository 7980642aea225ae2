/*
 * Gives each new home view its cloud feed. makeHomeFeedMaker runs once and returns a function that
 * holds the refresh runner and the feed cache; each call then builds the view's own friend
 * requests, banner, tab controller and support object, joins them in a feed view and hands that to
 * the home. Because the callbacks made here outlive the call that makes them, they hold copies of
 * pointers and functions, not references to the inputs. The root must outlive them all, while the
 * router is held through a QPointer and may go earlier.
 */
#include "orvia_one/app/home_feed_wiring.h"

#include "core/detach.h"
#include "core/device_connection.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/device_control_wiring.h"
#include "orvia_one/app/home_feed_support_wiring.h"
#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/app/share_link_sources.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/home/bloc/home_screens.h"
#include "orvia_one/features/home/bloc/home_view.h"
#include "orvia_one/features/home/bloc/orvia_home_feed_view.h"
#include "orvia_one/features/home/bloc/orvia_home_friend_requests.h"
#include "orvia_one/features/home/bloc/rerovove_premium_home_banner_controller.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/content/store_feed_cache.h"
#include "orvia_one/shared/social/user_profile_opener.h"
#include "sources/cloud/orvia_home_source.h"
#include "sources/content_artist_image_fill.h"
#include "ui_kit/feed_cache.h"
#include "ui_kit/feed_tab_refresh.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The home's row of received friend requests; its "all" opens their page on the home screens.
std::unique_ptr<OrviaHomeFriendRequests> friendRequestsOf(
    const HomeFeedWiringInputs &in, QPointer<PlayerAwareGoRouter> router)
{
    AppDependencies *root = &in.root;
    AuthBloc *auth = &root->authBloc();
    // Built anew for each opening, so a router that has gone by then shows up as null in the
    // context instead of as a dangling pointer.
    const auto context = [router] { return NavigationContext{.router = router, .navigator = {}}; };
    // The getter is copied, not called: the home screens are looked up only when the member asks
    // for the full list.
    auto screens = in.screens;
    UserProfileOpener *profiles = in.profiles;
    return std::make_unique<OrviaHomeFriendRequests>(
        OrviaHomeFriendRequests::Inputs{.friends = &root->friendUseCases(),
            .signedIn = [auth] { return auth->isAuthenticated(); },
            .authChanges = auth,
            .events = in.events,
            .openAll =
                [screens, context] {
                    // Does nothing when there is no getter or it answers null. The opening is a
                    // task that nobody here awaits, so it is handed to detach with a name.
                    if (HomeScreens *opened = screens ? screens() : nullptr)
                        detach(opened->pushReceivedFriendsList(context()), u"homeFeed.requests"_s);
                },
            .openProfile =
                [profiles](qint64 memberId) {
                    // Only the member's id is at hand here, so both text arguments are left empty.
                    // Without an opener the press has no effect.
                    if (profiles)
                        profiles->pushUserProfile(memberId, QString(), QString());
                }});
}

// The classical-video service's banner over the streamer's menu.
std::unique_ptr<RerovovePremiumHomeBannerController> rerovoveBannerOf(
    const HomeFeedWiringInputs &in)
{
    AppDependencies *root = &in.root;
    const auto connection = root->connectionGetter();
    Clock *clock = in.clock;
    // The banner reads the connection through the getter at the time it needs it, and is given the
    // connection state holder separately as the source of changes.
    return std::make_unique<RerovovePremiumHomeBannerController>(
        RerovovePremiumHomeBannerController::Inputs{.connection = connection,
            .connectionChanges = &root->connectionBloc(),
            .menu = &root->deviceControl().deviceMenu(),
            .services = &root->servicesBloc(),
            .preferences = &root->preferences(),
            .dialogs = in.dialogs,
            .clock = clock,
            .openTab = in.openRerovove,
            .toast = [toasts = in.toasts](const QString &key) {
                // The banner passes a text key, not finished text; without a toast holder the
                // message is dropped.
                if (toasts)
                    toasts->showKey(key);
            }});
}

// The home's tab bar as the feed tabs read it.
FeedTabController *feedTabsOf(HomeViewController &home)
{
    // The home view is the parent and deletes the controller, so the plain pointer returned here
    // must not be deleted by the caller or kept beyond the home's life.
    auto *tabs = new FeedTabController(&home);
    // The signal reports only later changes, so the present tab is copied first. A home that opens
    // on tab 2 would otherwise leave the controller at its own starting index until the next
    // switch.
    tabs->setIndex(home.currentTab());
    // With tabs as the context object, the connection ends when the controller is destroyed. The
    // captured home is the sender itself, so it exists whenever the slot runs.
    QObject::connect(&home, &HomeViewController::currentTabChanged, tabs,
        [tabs, home = &home] { tabs->setIndex(home->currentTab()); });
    return tabs;
}

// The root's side of a home view's feed.
std::shared_ptr<AppOrviaHomeFeed> homeFeedSupportOf(const HomeFeedWiringInputs &in,
    QPointer<PlayerAwareGoRouter> router, std::shared_ptr<DeviceRefreshRunner> refresh)
{
    AppDependencies *root = &in.root;
    // The getter is handed over uncalled, so the support object follows a change of streamer. The
    // runner is shared with the other home views, but the support object belongs to this one.
    return std::make_shared<AppOrviaHomeFeed>(
        AppOrviaHomeFeed::Inputs{.cloud = &root->orviaHomeSource(),
            .fill = &root->artistImageFill(),
            .auth = &root->authBloc(),
            .connection = root->connectionGetter(),
            .sync = in.accountSync,
            .clock = in.clock,
            .refresh = std::move(refresh),
            .tube = &root->tubeSource(),
            .busy = &root->busyController(),
            .toasts = in.toasts,
            .router = std::move(router),
            .guard = itemSignInCheck(in.loginGuard)});
}

// A new home view's feed: its state holder, its friend requests and banner, following the
// home's filter and tab bar.
void makeHomeFeed(HomeViewController &home, const HomeFeedWiringInputs &in,
    QPointer<PlayerAwareGoRouter> router, const std::shared_ptr<DeviceRefreshRunner> &refresh,
    const std::shared_ptr<FeedCache> &cache)
{
    AppDependencies *root = &in.root;
    auto requests = friendRequestsOf(in, router);
    auto banner = rerovoveBannerOf(in);
    FeedTabController *tabs = feedTabsOf(home);
    std::shared_ptr<AppOrviaHomeFeed> support = homeFeedSupportOf(in, router, refresh);
    // One support object fills four roles, passed as bare pointers that own nothing; supportOwner
    // is what keeps it alive. The cache works the same way: cache is the pointer used, cacheOwner
    // the share that holds it. Dropping either owner field would leave the feed with pointers that
    // can dangle.
    auto *feed = new OrviaHomeFeedView(OrviaHomeFeedView::Inputs{.bloc = {.loads = support.get(),
                                                                     .account = support.get(),
                                                                     .streamer = support.get(),
                                                                     .cache = cache.get(),
                                                                     .cacheOwner = cache,
                                                                     .clock = in.clock,
                                                                     .events = in.events},
                                           .navigation = support.get(),
                                           .supportOwner = support,
                                           .filter = home.genreFilter(),
                                           .events = in.events,
                                           .router = router.data(),
                                           .navigator = &root->contentNavigator(),
                                           .sources = &root->contentSources(),
                                           .actions = &root->contentActionsServices(),
                                           .sections = in.sections,
                                           .requests = std::move(requests),
                                           .banner = std::move(banner),
                                           .tabs = tabs},
        &home);
    // The feed receives the filter once when it is made, so later choices must be announced to it.
    // Using feed as the context ends the connection with the feed.
    QObject::connect(
        &home, &HomeViewController::genreSelectionChanged, feed, [feed] { feed->filterChanged(); });
    // Comes last, so the home gets a feed whose filter connection and tab controller are already
    // in place.
    home.setHomeFeed(feed);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The compiler does not check this resource path, so moving or renaming the QML page means
// changing it here too.
QUrl homeFeedTabPage()
{
    return QUrl(u"qrc:/Orvia/Features/Home/OrviaHomeFeedTab.qml"_s);
}

// Takes the inputs by value because the returned function keeps them for later home views.
std::function<void(HomeViewController &)> makeHomeFeedMaker(HomeFeedWiringInputs in)
{
    AppDependencies *root = &in.root;
    QPointer<PlayerAwareGoRouter> router(&in.router);
    // Made once, outside the returned function, so all home views run their refreshes through one
    // runner.
    auto refresh = std::make_shared<DeviceRefreshRunner>(DeviceRefreshRunner::Inputs{
        .busy = &root->busyController(), .suppression = in.suppression});
    // One cache for every home view, kept by the views' reads and writes that still run when
    // a view (or the app) goes.
    auto cache = std::shared_ptr<FeedCache>(
        makeStoreFeedCache(root->homeFeedCacheStore(), u"orvia_home"_s));
    // The captured shared pointers keep the runner and cache alive as long as the maker exists.
    // Two home views thus get two support objects and two banners, but one runner and one cache.
    return [router, refresh, cache, in](
               HomeViewController &home) { makeHomeFeed(home, in, router, refresh, cache); };
}

} // namespace orvia
