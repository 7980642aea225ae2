/*
 * Connects the home side of the app to parts made elsewhere: two builders fill the Parts with the
 * cloud home, the radio source, the music My rows and a feed-clearing subscription, and the other
 * functions pack the root's services into structs of closures for the screens. Little runs at
 * wiring time; the closures look up users, sessions and sources when they are called. Some
 * collaborators are held by QPointer with a fallback answer for when they are gone, others by raw
 * pointers whose owners must outlive the closures. The builders need the services and music
 * repository in the Parts beforehand, since they dereference them at once.
 */
#include "orvia_one/app/home_wiring.h"

#include "core/detach.h"
#include "data/stores/home_feed_caches.h"
#include "data/stores/orvia_user_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/app_dependencies_parts.h"
#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/features/home/bloc/feed_compose_screens.h"
#include "orvia_one/features/home/bloc/home_screens.h"
#include "orvia_one/features/home/bloc/user_pick_open.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/content/cards/content_row_marks.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"
#include "services/dio_services.h"
#include "sources/apple_music/apple_music_login.h"
#include "sources/bugs/bugs_login.h"
#include "sources/cloud/orvia_home_source.h"
#include "sources/cloud/orvia_linked_sections.h"
#include "sources/cloud/orvia_radio_source.h"
#include "sources/cloud/orvia_relation_providers.h"
#include "sources/cloud/orvia_relation_sections.h"
#include "sources/kugou/kugou_login.h"
#include "sources/music/music_my_rows.h"
#include "sources/qobuz/qobuz_login.h"
#include "sources/tidal/tidal_login.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A finished task for the case where the compose page is gone. Being a separate coroutine lets the
// calling lambda stay a plain function: a lambda that is itself a coroutine reads its captures
// through the closure object, which would then have to live until the task ends.
QCoro::Task<bool> refused()
{
    co_return false;
}

// The author's edit entry of a post's page: the compose page in its edit form (none without it).
std::function<QCoro::Task<bool>(NavigationContext, SocialFeedPost)> editOpenerOf(
    FeedComposeScreens *compose)
{
    // An empty function and a function answering false mean different things: empty tells the
    // post's page at wiring time that there is no editor, false is the answer when the editor
    // existed then but has been destroyed since.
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

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

SocialFeedDetailServices feedDetailServicesOf(FeedDetailWiringInputs in)
{
    // A guard that was never given and one destroyed later look the same through the QPointer, so
    // in both cases the sign-in check lets the item pass.
    QPointer<ServiceLoginGuard> guard(in.loginGuard);
    return SocialFeedDetailServices{
        .tracks = {.sources = in.root.contentSources(),
            .commands = &in.root.contentActionsServices(),
            .ensureServiceLoggedIn = [guard](QString source) -> QCoro::Task<bool> {
                // The lambda hands back the guard's own task instead of awaiting it, so nothing in
                // the closure is needed once the call returns. The explicit Task on the other
                // branch gives both sides of the conditional the same type.
                return guard ? guard->ensureServiceLoggedIn({}, std::move(source))
                             : QCoro::Task<bool>(allowed());
            },
            .marks = in.marks,
            .itemSheet = in.itemSheet},
        .menu = in.menu,
        .progress = {.dialogs = in.dialogs, .suppression = in.suppression, .clock = in.clock},
        .openEdit = editOpenerOf(in.compose)};
}

namespace {
namespace ORVIA_UNIT {

// The social feed tab: its posts, the sign-in of a post's service, its tags' pages.
SocialFeedServices socialFeedServicesOf(const HomeWiringInputs &in)
{
    // References and pointers are taken from `in` here because the closures below outlive this
    // call; none of them may capture `in` itself, which belongs to the caller.
    AppDependencies &root = in.root;
    QPointer<ServiceLoginGuard> guard(in.loginGuard);
    const ContentNavigator *navigator = &root.contentNavigator();
    return SocialFeedServices{.feed = &root.socialFeedUseCases(),
        .clock = in.clock,
        .ensureServiceLoggedIn = [guard](QString mediaType) -> QCoro::Task<bool> {
            // Same rule as on a post's page: without a living guard the answer is true and the
            // post opens.
            return guard ? guard->ensureServiceLoggedIn({}, std::move(mediaType))
                         : QCoro::Task<bool>(allowed());
        },
        .openTag = [navigator](NavigationContext context,
                       QString tag) { navigator->navigateToPlaylistTag(context, tag, tag); },
        .busy = &root.busyController(),
        .deviceErrorCovers =
            [suppression = QPointer<OverlaySuppressionRegistry>(in.suppression),
                health = QPointer<DeviceHealthBloc>(&root.deviceHealthBloc())] {
                // Evaluated anew at each call, so the answer follows the current overlay and
                // health state. Both pointers are weak and may arrive here as null.
                return isDeviceErrorCoveringUi(suppression, health);
            }};
}

// Wraps a plain value in a finished task, so that the overrides below can return either a
// callback's task or a fixed answer without being coroutines themselves.
QCoro::Task<bool> answered(bool value)
{
    co_return value;
}

// The member profile pages' side of the app: the signed-in member and the sign-out by the
// account while it lives, the own profile's editor and the sign-in guard as the app hands them.
class AppUserProfileSupport final : public UserProfileSupport
{
public:
    AppUserProfileSupport(QPointer<AuthBloc> auth,
        std::function<QCoro::Task<bool>(NavigationContext, Member)> openEdit,
        std::function<QCoro::Task<bool>(ContentItem)> guard)
        : m_auth(std::move(auth)), m_openEdit(std::move(openEdit)), m_guard(std::move(guard))
    { }

    [[nodiscard]] std::optional<QString> signedInMemberId() const override
    {
        // Blank ids count as signed out and the others are trimmed: an id of " 42 " gives "42",
        // while "  " gives no value. The user is read at each call, so a later sign-in or sign-out
        // shows at once.
        const std::optional<OrviaUser> user = m_auth ? m_auth->currentUser() : std::nullopt;
        if (!user || user->orviaId.trimmed().isEmpty())
            return std::nullopt;
        return user->orviaId.trimmed();
    }
    void logout() override
    {
        // The sign-out is handed to the bloc as an event and the caller gets no completion to wait
        // for. With the bloc gone this does nothing.
        if (m_auth)
            m_auth->add(AuthLogoutEvent{.isUserDelete = false});
    }
    QCoro::Task<bool> openEditProfile(NavigationContext context, Member member) override
    {
        // Without an editor the answer is false, meaning that no change was saved, so a caller has
        // no reason to reload the profile.
        return m_openEdit ? m_openEdit(std::move(context), std::move(member)) : answered(false);
    }
    QCoro::Task<bool> allowItem(ContentItem item) override
    {
        // The default here is the opposite of the editor's: without a check the item is allowed.
        return m_guard ? m_guard(std::move(item)) : answered(true);
    }

private:
    QPointer<AuthBloc> m_auth;
    std::function<QCoro::Task<bool>(NavigationContext, Member)> m_openEdit;
    std::function<QCoro::Task<bool>(ContentItem)> m_guard;
};

// The member profile pages: the signed-in member, the sign-out, the own profile's editor.
UserProfileServices userProfileServicesOf(
    const HomeWiringInputs &in, QPointer<PlayerAwareGoRouter> router)
{
    AppDependencies &root = in.root;
    const ContentNavigator *navigator = &root.contentNavigator();
    // The support object is shared because the services struct holds it by value and may be
    // copied. The callbacks inside it are copies too, so it does not depend on `in` after this
    // call.
    return UserProfileServices{.members = &root.memberUseCases(),
        .home = &root.orviaHomeSource(),
        .support = std::make_shared<AppUserProfileSupport>(QPointer<AuthBloc>(&root.authBloc()),
            in.openEditProfile, itemSignInCheck(in.loginGuard)),
        .sections = in.sections,
        .navigator = navigator,
        .sources = &root.contentSources(),
        .actions = &root.contentActionsServices(),
        .router = router.data()};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::unique_ptr<HomeScreens> makeHomeScreens(HomeWiringInputs in)
{
    AppDependencies &root = in.root;
    QPointer<PlayerAwareGoRouter> router(&in.router);
    // Kept by value and copied into the playlist closure below, which can run long after this
    // function has returned.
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
                // The callback returns nothing, so the opening runs as a detached task under a
                // name of its own. The context and playlist are moved into it because the
                // callback's parameters end with the call.
                detach(openUserPickPlaylist(opening, std::move(context), std::move(playlist)),
                    u"home.openPlaylist"_s);
            }};
    // These three are pulled out as plain pointers so that the genre filter's maker can capture
    // them by value rather than refer to `root` or `in`, which are gone by the time a page is
    // made.
    OrviaPreferences *preferences = &root.preferences();
    EventController *events = in.events;
    KugouLogin *kugou = &root.kugouLogin();
    // Both structs are built while `in` is still whole; they copy what they need from it.
    SocialFeedServices socialFeed = socialFeedServicesOf(in);
    UserProfileServices profile = userProfileServicesOf(in, router);
    return std::make_unique<HomeScreens>(
        HomeScreens::Inputs{.friends = &root.friendUseCases(),
            .picks = &root.userPickUseCases(),
            .preferences = preferences,
            .events = events,
            .services = &root.servicesBloc(),
            .session = &root.deviceSession(),
            .identity = in.identity,
            .helpWindow = in.helpWindow,
            .makeGenreFilter =
                [preferences, events, kugou](QObject *page) {
                    // The page is held weakly, so isMounted turns false once it is destroyed and a
                    // genre load still running then can find out.
                    HomeAppTypeSources sources{.visibility = {},
                        .kugouReachable = [kugou] { return kugou->checkIpAccessible(); },
                        .isMounted = [page = QPointer(page)] { return bool(page); }};
                    // Each page gets its own filter bloc, but all of them use the same key and the
                    // same preferences object, so changing the key affects every home page alike.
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

namespace {
namespace ORVIA_UNIT {

// The content source of each service the cloud home's lists mix, by service tag.
ContentRepository *cloudHomeSourceFor(AppDependencies::Parts &p, const QString &service)
{
    // Tags are compared exactly and with case: "TIDAL" finds a source, "tidal" or an unknown tag
    // gives null, which callers must expect.
    if (service == u"ZIRUZIRUZ")
        return p.tube.get();
    if (service == u"TIDAL")
        return p.tidalContent.get();
    if (service == u"MUSIC")
        return p.musicContent.get();
    if (service == u"QOBUZ")
        return p.qobuzContent.get();
    if (service == u"APPLE_MUSIC")
        return p.appleMusicContent.get();
    if (service == u"BUGS")
        return p.bugsContent.get();
    if (service == u"KUGOU")
        return p.kugouContent.get();
    return nullptr;
}

// The related rows' providers of the services other than Tidal, by service tag.
OrviaRelationSections::ProviderLookup relationProviders(
    AppDependencies::Parts &p, const std::function<DeviceConnection()> &connection)
{
    // The login pointers are taken now and kept in the provider closures, so the logins must
    // already be built and must outlive the relation sections.
    QobuzLogin *qobuz = p.qobuzLogin.get();
    BugsLogin *bugs = p.bugsLogin.get();
    AppleMusicLogin *apple = p.appleMusicLogin.get();
    DioServices &services = *p.services;
    // The lookup returns pointers into this table. Sharing it keeps one table for all copies of
    // the std::function, and since nothing is inserted after the return, the pointers stay valid
    // while a copy of the lookup lives.
    auto providers = std::make_shared<QHash<QString, OrviaRelationSections::Provider>>();
    // The user is fetched through a closure rather than copied, so a sign-in made after the wiring
    // is seen by the next request.
    providers->insert(u"QOBUZ"_s,
        relation_providers::qobuz(services.qobuzContent, [qobuz] { return qobuz->currentUser(); }));
    providers->insert(u"BUGS"_s,
        relation_providers::bugs(
            services.bugsContent, [bugs] { return bugs->currentUser(); }, connection));
    providers->insert(u"APPLE_MUSIC"_s,
        relation_providers::appleMusic(
            services.appleMusicContent, [apple] { return apple->currentUser(); },
            [apple] { return apple->ensureShazamToken(false); }));
    return [providers](QString source) -> const OrviaRelationSections::Provider * {
        // constFind leaves the table unchanged for an unknown service, where operator[] would
        // insert an empty entry and could move the others. Tidal has no entry and so gives null
        // here.
        const auto found = providers->constFind(source);
        return found == providers->cend() ? nullptr : &*found;
    };
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The maker's cloud home. Before a queue the streamer is asked for the login of each service
// whose items it holds; the video service and the library need none.
void buildOrviaHome(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    TidalLogin *tidal = p.tidalLogin.get();
    KugouLogin *kugou = p.kugouLogin.get();
    QobuzLogin *qobuz = p.qobuzLogin.get();
    BugsLogin *bugs = p.bugsLogin.get();
    AppleMusicLogin *apple = p.appleMusicLogin.get();
    // Unlike the logins, the content sources are reached through the Parts at each lookup, so one
    // that is built or replaced after the home is still found. The Parts must stay at this address
    // while the home lives.
    AppDependencies::Parts *parts = &p;
    // Comes before the home, whose `related` closure keeps a raw pointer to it; replacing this
    // object later would leave that pointer behind.
    p.orviaRelations = std::make_unique<OrviaRelationSections>(
        OrviaRelationSections::Inputs{.device = connection,
            .memberToken = memberTokenGetter(p),
            .tidalUser = [tidal] { return tidal->currentUser(); },
            .providers = relationProviders(p, connection)},
        OrviaRelationSections::Services{.recent = p.services->orviaRecent,
            .tidal = p.services->tidalContent,
            .newpipe = p.services->newpipe});
    OrviaRelationSections *relations = p.orviaRelations.get();
    p.orviaHome = std::make_unique<OrviaHomeSource>(
        OrviaHomeSource::Inputs{.device = connection,
            .memberToken = memberTokenGetter(p),
            .memberId =
                [bloc = QPointer<AuthBloc>(p.authBloc)] {
                    const std::optional<OrviaUser> user = bloc ? bloc->currentUser() : std::nullopt;
                    return user ? std::optional<QString>(user->orviaId) : std::nullopt;
                },
            .repositories
            = [parts](QString service) { return cloudHomeSourceFor(*parts, service); },
            .sessionCheck
            = [tidal, kugou, qobuz, bugs, apple](QString source, QString base) -> QCoro::Task<> {
                // Video tags share the login of their service: "TIDAL_VIDEO" checks the Tidal
                // session, and "BUGS_MV" the same one as "BUGS". A new tag that needs a login must
                // be added here, or it falls through to the finished task at the end.
                if (source == u"TIDAL" || source == u"TIDAL_VIDEO")
                    return tidal->ensureDeviceSession(std::move(base));
                if (source == u"KUGOU")
                    return kugou->ensureDeviceSession(std::move(base));
                if (source == u"QOBUZ")
                    return qobuz->ensureDeviceSession(std::move(base));
                if (source == u"BUGS" || source == u"BUGS_VIDEO" || source == u"BUGS_MV")
                    return bugs->ensureDeviceSession(std::move(base));
                if (source == u"APPLE_MUSIC")
                    return apple->ensureDeviceSessionIfNeeded(std::move(base));
                // A task that is already finished, so the caller can await every source alike. The
                // inner lambda captures nothing, so its coroutine does not depend on the temporary
                // closure.
                return []() -> QCoro::Task<> { co_return; }();
            },
            .related
            = [relations](QString mediaTypes) { return relations->modules(std::move(mediaTypes)); },
            .busy = p.busyController,
            .share = &p.services->orviaShare,
            // The member's playlist edits are built after the home: read when a list comes.
            .trackCountHints =
                [playlists = &p.playlistAdd](QList<ContentItem> items) {
                    // The capture is the address of the owning pointer, not its value, which would
                    // still be null now. Until the edits exist, the list comes back unchanged.
                    return *playlists ? (*playlists)->applyTrackCountHints(std::move(items))
                                      : items;
                }},
        OrviaHomeSource::Services{.favorite = p.services->orviaFavorite,
            .playlist = p.services->orviaPlaylist,
            .recent = p.services->orviaRecent,
            .member = p.services->orviaMember,
            .folders = p.services->orviaLibraryFolder,
            .queue = p.services->orviaQueue,
            .music = *p.musicRepository,
            .clock = in.clock});
}

// The radio cloud, the music My tab and the stored feeds of the homes, which belong to the
// streamer they were loaded from.
void buildRadioAndMusicMy(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    p.radioContent = std::make_unique<OrviaRadioSource>(
        *p.busyController, connection, memberTokenGetter(p), p.services->vuruzIrido);
    // The store is captured by value and loaded at each call, so the rows see the user stored at
    // that moment.
    p.musicMy = std::make_unique<MusicMyRows>(MusicMyRows::Inputs{.device = connection,
        .user = [store = OrviaUserStore(in.preferences)] { return store.load(); },
        .favorite = p.services->orviaFavorite,
        .linked = OrviaLinkedSections::Services{.recent = p.services->orviaRecent,
            .playlist = p.services->orviaPlaylist,
            .member = p.services->orviaMember,
            .music = *p.musicRepository,
            .clock = in.clock}});
    // The handler keeps a raw pointer to the feed cache, so the cache must be built before this
    // line and must outlive the subscription held in the Parts.
    p.homeFeedsOnDeviceChange = in.events.subscribe<DeviceChangedEvent>(
        [store = p.feedCache.get()](const DeviceChangedEvent &event) {
            // An event about the same device keeps the stored feeds; only a real change drops
            // them. The clearing is asynchronous and detached, so other handlers of the event may
            // run before it has finished.
            if (!event.sameDevice)
                detach(HomeFeedCaches::clearAll(*store), u"homeFeeds.clearAll"_s);
        });
}

} // namespace orvia
