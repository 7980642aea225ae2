#include "orvia_one/app/home_wiring.h"

#include "core/detach.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/core/events/refresh_hooks.h"
#include "orvia_one/core/health/device_health_bloc.h"
#include "orvia_one/core/overlay/overlay_suppression_registry.h"
#include "orvia_one/features/home/bloc/feed_compose_screens.h"
#include "orvia_one/features/home/bloc/home_screens.h"
#include "orvia_one/features/home/bloc/user_pick_open.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/cards/content_row_marks.h"
#include "orvia_one/shared/content/cards/item_availability.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"
#include "sources/kugou/kugou_interceptor.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<bool> refused()
{
    co_return false;
}

// The author's edit entry of a post's page: the compose page in its edit form (none without it).
std::function<QCoro::Task<bool>(NavigationContext, SocialFeedPost)> editOpenerOf(
    FeedComposeScreens *compose)
{
    if (!compose)
        return {};
    return [compose = QPointer(compose)](NavigationContext context, SocialFeedPost post) {
        return compose ? compose->showFeedEditScreen(std::move(context), std::move(post))
                       : refused();
    };
}

QCoro::Task<bool> allowed()
{
    co_return true;
}

QCoro::Task<bool> playAllLeavingOutUnplayable(PlayCommands commands, ContentProvider provider,
    QList<ContentItem> items, bool shuffle, QPointer<ContentRowMarks> marks,
    QPointer<ToastBloc> toasts)
{
    PlayabilityVerdict verdict = marks ? marks->verdicts() : PlayabilityVerdict{};
    QCoro::Task<bool> playing = playAllSkippingUnplayable(commands, std::move(provider),
        std::move(items), shuffle, std::nullopt, toasts.data(), std::move(verdict));
    co_return co_await std::move(playing);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

SocialFeedDetailServices feedDetailServicesOf(FeedDetailWiringInputs in)
{
    QPointer<ServiceLoginGuard> guard(in.loginGuard);
    return SocialFeedDetailServices{
        .tracks = {.sources = in.root.contentSources(),
            .commands = &in.root.contentActionsServices(),
            .ensureServiceLoggedIn = [guard](QString source) -> QCoro::Task<bool> {
                return guard ? guard->ensureServiceLoggedIn({}, std::move(source))
                             : QCoro::Task<bool>(allowed());
            },
            .playAllSkipping =
                [marks = QPointer(in.marks), toasts = QPointer(in.toasts)](
                    const PlayCommands &commands, ContentProvider provider,
                    QList<ContentItem> items, bool shuffle) {
                    return playAllLeavingOutUnplayable(
                        commands, std::move(provider), std::move(items), shuffle, marks, toasts);
                },
            .marks = in.marks,
            .itemSheet = in.itemSheet},
        .menu = in.menu,
        .progress = {.dialogs = in.dialogs, .suppression = in.suppression, .clock = in.clock},
        .openEdit = editOpenerOf(in.compose)};
}

std::unique_ptr<HomeScreens> makeHomeScreens(HomeWiringInputs in)
{
    AppDependencies &root = in.root;
    QPointer<PlayerAwareGoRouter> router(&in.router);
    const UserPickOpenServices opening{.guard = in.loginGuard,
        .navigator = &root.contentNavigator(),
        .sources = &root.contentSources()};
    HomeServices views{.events = in.events,
        .toasts = in.toasts,
        .dialogs = in.dialogs,
        .profiles = in.profiles,
        .currentBranch = [router] { return router ? router->currentBranch() : -1; },
        .cardHoverActions = in.cardHoverActions,
        .openPlaylist =
            [opening](NavigationContext context, ContentItem playlist) {
                detach(openUserPickPlaylist(opening, std::move(context), std::move(playlist)),
                    u"home.openPlaylist"_s);
            }};
    OrviaPreferences *preferences = &root.preferences();
    EventController *events = in.events;
    KugouInterceptor *kugou = &root.kugouInterceptor();
    QPointer<ServiceLoginGuard> guard(in.loginGuard);
    const ContentNavigator *navigator = &root.contentNavigator();
    SocialFeedServices socialFeed{.feed = &root.socialFeedInterceptor(),
        .clock = in.clock,
        .ensureServiceLoggedIn = [guard](QString mediaType) -> QCoro::Task<bool> {
            return guard ? guard->ensureServiceLoggedIn({}, std::move(mediaType))
                         : QCoro::Task<bool>(allowed());
        },
        .openTag = [navigator](NavigationContext context, QString tag) {
            navigator->navigateToPlaylistTag(context, tag, tag);
        },
        .busy = &root.busyController(),
        .deviceErrorCovers =
            [suppression = QPointer<OverlaySuppressionRegistry>(in.suppression),
                health = QPointer<DeviceHealthBloc>(&root.deviceHealthBloc())] {
                return isDeviceErrorCoveringUi(suppression, health);
            }};
    QPointer<AuthBloc> auth(&root.authBloc());
    UserProfileServices profile{.members = &root.memberInterceptor(),
        .home = &root.orviaHomeInterceptor(),
        .signedInMemberId = [auth]() -> std::optional<QString> {
            const std::optional<OrviaUser> user = auth ? auth->currentUser() : std::nullopt;
            if (!user || user->orviaId.trimmed().isEmpty())
                return std::nullopt;
            return user->orviaId.trimmed();
        },
        .logout = [auth] {
            if (auth)
                auth->add(AuthLogoutEvent{.isUserDelete = false});
        },
        .openEditProfile = in.openEditProfile,
        .sections = in.sections,
        .navigator = navigator,
        .sources = &root.contentSources(),
        .actions = &root.contentActionsServices(),
        .router = router.data(),
        .guard = in.guard};
    return std::make_unique<HomeScreens>(
        HomeScreens::Inputs{.friends = &root.friendInterceptor(),
            .picks = &root.userPickInterceptor(),
            .preferences = preferences,
            .events = events,
            .services = &root.servicesBloc(),
            .session = &root.deviceSession(),
            .identity = in.identity,
            .helpWindow = in.helpWindow,
            .makeGenreFilter =
                [preferences, events, kugou](QObject *page) {
                    HomeAppTypeSources sources{.visibility = {},
                        .kugouReachable = [kugou] { return kugou->checkIpAccessible(); },
                        .isMounted = [page = QPointer(page)] { return bool(page); }};
                    return std::make_unique<GenreFilterBloc>(GenreFilterBloc::Inputs{
                        .loadGenres = [sources] { return loadOrviaHomeAppTypes(sources); },
                        .filterKey = u"orviaHome"_s,
                        .preferences = preferences,
                        .events = events});
                },
            .views = std::move(views),
            .homeFeedTab = in.homeFeedTab,
            .socialFeedTab = QUrl(u"qrc:/Orvia/Features/Home/SocialFeedView.qml"_s),
            .socialFeed = std::move(socialFeed),
            .onHomeMade = in.onHomeMade,
            .profile = std::move(profile),
            .busy = &root.busyController()},
        router);
}

} // namespace orvia
