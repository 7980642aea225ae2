/*
 * Builds the controllers behind the home, friends, profile, post and member feed pages, and pushes
 * some of those pages as account overlays. QML calls a create method with its page; the method
 * checks the services it will dereference, takes a holder for that page, and returns a controller
 * parented to that holder, or null. The push methods build a RoutePage with a fresh key; that key
 * later finds the page's navigation context or closes the page. Lambdas that need this object hold
 * a QPointer to it, since a view may call them after it is gone.
 */
#include "orvia_one/features/home/bloc/home_screens.h"

#include "core/detach.h"
#include "core/orvia_preferences.h"
#include "core/shell_layout_store.h"
#include "orvia_one/app_state/connection/device_session_controller.h"
#include "orvia_one/features/home/bloc/friend_all_list.h"
#include "orvia_one/features/home/bloc/friend_manager_view.h"
#include "orvia_one/features/home/bloc/home_bloc.h"
#include "orvia_one/features/home/bloc/home_view.h"
#include "orvia_one/features/home/bloc/member_feed_list.h"
#include "orvia_one/features/home/bloc/user_pick_view.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/route_page.h"
#include "orvia_one/router/stack_view_follower.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "orvia_one/shared/auth/orvia_auth_stack_reconciler.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"
#include "orvia_one/shared/shell/keyboard_shortcuts_help.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QUrl HomePage(u"qrc:/Orvia/Features/Home/HomePage.qml"_s);
const QUrl FriendAllListPage(u"qrc:/Orvia/Features/Home/FriendAllListScreen.qml"_s);
const QUrl FriendManagerPage(u"qrc:/Orvia/Features/Home/FriendManagerScreen.qml"_s);
const QUrl UserProfilePage(u"qrc:/Orvia/Features/Home/UserProfileScreen.qml"_s);
const QUrl MemberFeedListPage(u"qrc:/Orvia/Features/Home/MemberFeedListScreen.qml"_s);
const QUrl FeedDetailPage(u"qrc:/Orvia/Features/Home/SocialFeedDetailScreen.qml"_s);

// Marks an object as C++ owned before it goes to QML. A parentless object returned by an invokable
// would otherwise pass to the JavaScript collector, which could delete it; with the mark, the C++
// side decides its lifetime.
template<typename T>
T *owned(T *object)
{
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

HomeScreens::HomeScreens(Inputs inputs, QPointer<PlayerAwareGoRouter> router, QObject *parent)
    : QObject(parent), m_in(std::move(inputs)), m_router(std::move(router))
{
    // Signal to signal, so QML bindings on generation are evaluated again when the session moves
    // on. Without a session the generation stays 0 and no change is announced.
    if (m_in.session)
        connect(m_in.session, &DeviceSessionController::generationChanged, this,
            &HomeScreens::generationChanged);
}

HomeScreens::~HomeScreens() = default;

// Each page receives this object and, for the profile and the post, the names of the route
// arguments it takes. The table holds plain pointers, so this object and the help window must
// still exist when a page is built from it.
QHash<QString, UrlRouter::ScreenPage> HomeScreens::screenPages()
{
    return {{u"HomeScreen"_s,
                {HomePage.toString(),
                    {{u"homeScreens"_s, QVariant::fromValue<QObject *>(this)},
                        {u"helpWindow"_s, QVariant::fromValue<QObject *>(m_in.helpWindow)}}}},
        {u"UserProfileScreen"_s,
            {UserProfilePage.toString(),
                {{u"homeScreens"_s, QVariant::fromValue<QObject *>(this)},
                    {QString::fromLatin1(ScreenRouteArgumentsKey),
                        QStringList{u"memberId"_s, u"seed"_s}}}}},
        {u"SocialFeedDetailScreen"_s,
            {FeedDetailPage.toString(),
                {{u"homeScreens"_s, QVariant::fromValue<QObject *>(this)},
                    // The route's post goes to the page whole.
                    {QString::fromLatin1(ScreenRouteArgumentsKey), QStringList{u"post"_s}}}}}};
}

int HomeScreens::generation() const
{
    return m_in.session ? m_in.session->generation() : 0;
}

NavigationContext HomeScreens::contextOf(int pageKey) const
{
    return m_router ? m_router->contextOf(pageKey) : NavigationContext{};
}

// Used both for the home's friends tab and for the standalone page. Returned without a parent and
// not yet told it is shown; the caller takes ownership and does the rest.
std::unique_ptr<FriendManagerViewController> HomeScreens::makeFriendManagerView()
{
    if (!m_in.friends || !m_in.events)
        return nullptr;
    return std::make_unique<FriendManagerViewController>(FriendManagerViewController::Inputs{
        .bloc = std::make_unique<FriendManagerBloc>(
            FriendManagerBloc::Inputs{.friends = *m_in.friends, .events = *m_in.events}),
        .services = m_in.views});
}

// Builds the home view around a HomeBloc and factories for its tabs. Factories are passed instead
// of finished views because a home that starts minimised does not build its picks and friends
// until the setting is turned off.
HomeViewController *HomeScreens::createHome(
    QObject *page, int pageKey, int generation, const QString &memberId)
{
    static_cast<void>(generation); // the caller's binding follows it
    // Preferences and events are dereferenced below and in the picks factory, which does not test
    // them again.
    if (!page || memberId.isEmpty() || !m_in.preferences || !m_in.events)
        return nullptr;
    QObject *holder = m_holders.holderFor(page);
    auto *home = new HomeBloc(ShellLayoutStore(*m_in.preferences), *m_in.events);
    QPointer<HomeScreens> self(this);
    // A copy for this page: the context depends on the page key, so it must not be written into
    // the shared m_in.views.
    HomeServices views = m_in.views;
    views.context
        = [self, pageKey] { return self ? self->contextOf(pageKey) : NavigationContext{}; };
    HomeViewController::Inputs inputs{.home = std::unique_ptr<HomeBloc>(home),
        .makeFriends = [self]() -> std::unique_ptr<FriendManagerViewController> {
            return self ? self->makeFriendManagerView() : nullptr;
        },
        .makeUserPicks = [self, views]() -> std::unique_ptr<UserPickViewController> {
            if (!self || !self->m_in.picks)
                return nullptr;
            const Inputs &in = self->m_in;
            return std::make_unique<UserPickViewController>(UserPickViewController::Inputs{
                .bloc = std::make_unique<UserPickBloc>(UserPickBloc::Inputs{
                    .picks = *in.picks, .preferences = *in.preferences, .events = *in.events}),
                .services = views});
        },
        .genreFilter = m_in.makeGenreFilter ? m_in.makeGenreFilter(holder) : nullptr,
        .services = m_in.services,
        .homeFeedTab = m_in.homeFeedTab,
        .socialFeedTab = m_in.socialFeedTab,
        .makeSocialFeed
        = [self, views](HomeViewController &home) -> std::unique_ptr<SocialFeedViewController> {
            // Guards the feed, which is dereferenced below; events was checked when createHome()
            // started. The feed view receives a reference to the home, so it must be gone before
            // the home is, as ~HomeViewController() arranges.
            if (!self || !self->m_in.socialFeed.feed)
                return nullptr;
            const Inputs &in = self->m_in;
            return std::make_unique<SocialFeedViewController>(SocialFeedViewController::Inputs{
                .bloc = std::make_unique<SocialFeedBloc>(
                    SocialFeedBloc::Inputs{.feed = *in.socialFeed.feed, .events = *in.events}),
                .home = home,
                .services = views,
                .feed = in.socialFeed});
        }};
    auto *view = owned(new HomeViewController(std::move(inputs), holder));
    if (m_in.onHomeMade)
        m_in.onHomeMade(*view);
    return view;
}

FriendManagerViewController *HomeScreens::createFriendManager(QObject *page)
{
    if (!page)
        return nullptr;
    std::unique_ptr<FriendManagerViewController> view = makeFriendManagerView();
    if (!view)
        return nullptr;
    view->setParent(m_holders.holderFor(page));
    FriendManagerViewController *shown = owned(view.release());
    // In the home, selectTab() makes this call when the friends tab is chosen; this page has no
    // tabs, so it happens at once.
    shown->shown();
    return shown;
}

FriendAllListController *HomeScreens::createFriendAllList(
    QObject *page, qint64 memberId, const QString &titleKey)
{
    if (!page || !m_in.friends)
        return nullptr;
    // One controller serves two lists: pushReceivedFriendsList() sends -1, which becomes nullopt,
    // while a member id such as 42 is passed on as that member's list. Zero counts as a member id.
    return owned(new FriendAllListController(
        {.friends = *m_in.friends,
            .memberId = memberId < 0 ? std::nullopt : std::optional<qint64>(memberId),
            .titleKey = titleKey,
            .services = m_in.views},
        m_holders.holderFor(page)));
}

void HomeScreens::setFeedDetailServices(SocialFeedDetailServices services)
{
    m_feedDetail = std::move(services);
}

SocialFeedDetailView *HomeScreens::createFeedDetail(
    QObject *page, int pageKey, const QVariant &post)
{
    // A route without a post gives a QVariant that does not convert, so the page gets null instead
    // of a view over an empty post.
    if (!page || !post.canConvert<SocialFeedPost>() || !m_in.socialFeed.feed || !m_in.events)
        return nullptr;
    QObject *holder = m_holders.holderFor(page);
    QPointer<HomeScreens> self(this);
    HomeServices views = m_in.views;
    views.context
        = [self, pageKey] { return self ? self->contextOf(pageKey) : NavigationContext{}; };
    OrviaAuthIdentity *identity = m_in.identity;
    return owned(new SocialFeedDetailView(
        {.bloc = std::make_unique<SocialFeedDetailBloc>(
             SocialFeedDetailBloc::Inputs{.feed = *m_in.socialFeed.feed, .events = *m_in.events},
             post.value<SocialFeedPost>()),
            .services = std::move(views),
            .feed = m_in.socialFeed,
            .detail = m_feedDetail,
            .memberId = [identity = QPointer(identity)]() -> std::optional<QString> {
                // The member is read at each call, so a change of account while the post is open
                // is seen; the profile page below fixes it at creation instead.
                return identity ? identity->currentMemberId() : std::nullopt;
            },
            .close =
                [self, pageKey] {
                    // Closes by key, not whatever is on top, so a late call cannot pop a page that
                    // was pushed over the post.
                    if (self)
                        self->closePage(pageKey);
                }},
        holder));
}

RoutePage HomeScreens::friendsPage(
    const char *name, const QUrl &component, QVariantMap properties, const QString &overlay)
{
    RoutePage page = OrviaAuthStackReconciler::asOverlay(
        RoutePage::plain(QString::fromLatin1(name), component, std::move(properties)), overlay);
    // The key must be set before it is copied into the arguments, through which the page can name
    // itself to openFriendManager() and closePage().
    page.key = nextRoutePageKey();
    page.screen.arguments.insert(u"homeScreens"_s, QVariant::fromValue<QObject *>(this));
    page.screen.arguments.insert(u"pageKey"_s, page.key);
    return page;
}

QCoro::Task<QVariant> HomeScreens::pushMemberFriendsList(NavigationContext context, qint64 memberId)
{
    return closePlayerOverlayThenPushShell(std::move(context),
        friendsPage("FriendAllListScreen", FriendAllListPage,
            {{u"memberId"_s, memberId}, {u"titleKey"_s, u"friend_tab_list"_s}},
            u"member_friends"_s));
}

QCoro::Task<QVariant> HomeScreens::pushReceivedFriendsList(NavigationContext context)
{
    return closePlayerOverlayThenPushShell(std::move(context),
        friendsPage("FriendAllListScreen", FriendAllListPage,
            {{u"memberId"_s, qint64(-1)}, {u"titleKey"_s, u"friend_tab_receive"_s}},
            u"received_friends"_s));
}

QCoro::Task<QVariant> HomeScreens::pushFriendManager(NavigationContext context)
{
    return closePlayerOverlayThenPushShell(std::move(context),
        friendsPage("FriendManagerScreen", FriendManagerPage, {}, u"friend_manager"_s));
}

UserProfileViewController *HomeScreens::createUserProfile(
    QObject *page, int pageKey, qint64 memberId, const QVariant &seed)
{
    const UserProfileServices &profile = m_in.profile;
    // The bloc takes these use cases and the bus by reference, so a null one means no view.
    // Support and router are optional.
    if (!page || !m_in.friends || !m_in.events || !m_in.socialFeed.feed || !profile.members
        || !profile.home)
        return nullptr;
    // The signed-in member is read once, when the page is made.
    const std::optional<QString> signedIn
        = profile.support ? profile.support->signedInMemberId() : std::nullopt;
    // The lambda owns a copy of the id, so the bloc keeps seeing the same signed-in member even if
    // the account changes while the page is open.
    auto bloc = std::make_unique<UserProfileBloc>(
        UserProfileBloc::Inputs{.signedInMemberId = [signedIn] { return signedIn; },
            .friends = *m_in.friends,
            .members = *profile.members,
            .home = *profile.home,
            .feed = *m_in.socialFeed.feed,
            .events = *m_in.events});
    QPointer<HomeScreens> self(this);
    HomeServices views = m_in.views;
    views.context
        = [self, pageKey] { return self ? self->contextOf(pageKey) : NavigationContext{}; };
    // A copy, so that the router filled in here for this page does not stick in m_in.profile. A
    // router the root supplied takes precedence.
    UserProfileServices services = profile;
    if (!services.router)
        services.router = m_router.data();
    std::optional<Member> first;
    if (seed.canConvert<Member>())
        first = seed.value<Member>();
    auto *view = owned(new UserProfileViewController({.bloc = std::move(bloc),
                                                         .memberId = memberId,
                                                         .services = std::move(views),
                                                         .profile = std::move(services),
                                                         .feed = m_in.socialFeed.feed},
        std::move(first), m_holders.holderFor(page)));
    // The callbacks return nothing, so nobody can await the pushed page's result; detach() takes
    // the task instead.
    view->setPushes({.memberFriends =
                         [self, pageKey](qint64 member) {
                             if (self)
                                 detach(
                                     self->pushMemberFriendsList(self->contextOf(pageKey), member),
                                     u"profile.memberFriends"_s);
                         },
        .friendManager =
            [self, pageKey] {
                if (self)
                    detach(self->pushFriendManager(self->contextOf(pageKey)),
                        u"profile.friendManager"_s);
            },
        .library =
            [self, pageKey] {
                if (self)
                    detach(self->pushLibrary(self->contextOf(pageKey)), u"profile.library"_s);
            }});
    return view;
}

MemberFeedListController *HomeScreens::createMemberFeedList(
    QObject *page, int pageKey, qint64 memberId)
{
    if (!page || !m_in.socialFeed.feed)
        return nullptr;
    QObject *holder = m_holders.holderFor(page);
    QPointer<HomeScreens> self(this);
    HomeServices views = m_in.views;
    views.context
        = [self, pageKey] { return self ? self->contextOf(pageKey) : NavigationContext{}; };
    // The busy controller and the services hub go in as pointers and may be null; the feed goes in
    // as a reference, hence the check above.
    return owned(new MemberFeedListController(
        {.memberId = memberId,
            .feed = *m_in.socialFeed.feed,
            .filter = m_in.makeGenreFilter ? m_in.makeGenreFilter(holder) : nullptr,
            .servicesHub = m_in.services,
            .busy = m_in.busy,
            .services = std::move(views),
            .cards = m_in.socialFeed},
        holder));
}

QCoro::Task<QVariant> HomeScreens::pushMemberFeedList(NavigationContext context, qint64 memberId)
{
    return closePlayerOverlayThenPushShell(std::move(context),
        friendsPage("MemberFeedListScreen", MemberFeedListPage, {{u"memberId"_s, memberId}},
            u"member_feed"_s));
}

QCoro::Task<QVariant> HomeScreens::pushLibrary(NavigationContext context)
{
    // The library tab's own page, as its feature declared it to the router.
    const UrlRouter::ScreenPage library
        = m_router ? m_router->screenPage(u"LibraryScreen"_s) : UrlRouter::ScreenPage{};
    // Built without friendsPage(), since the library page brings its own properties and is not
    // given homeScreens; the key is still added below.
    RoutePage page = OrviaAuthStackReconciler::asOverlay(
        RoutePage::plain(u"LibraryScreen"_s, QUrl(library.file), library.properties), u"library"_s);
    page.key = nextRoutePageKey();
    page.screen.arguments.insert(u"pageKey"_s, page.key);
    return closePlayerOverlayThenPushShell(std::move(context), std::move(page));
}

void HomeScreens::openFriendManager(int pageKey)
{
    // Returns to QML without waiting for the page to close: the push runs on as a detached task
    // and its result is dropped.
    detach(pushFriendManager(contextOf(pageKey)), u"home.friendManager"_s);
}

void HomeScreens::closePage(int pageKey)
{
    PageStackNavigator *navigator = m_router ? m_router->navigatorOf(pageKey) : nullptr;
    const RoutePage *top = navigator ? navigator->top() : nullptr;
    // If page 7 asks while page 9 covers it, the keys differ and nothing is popped; a second click
    // after the close finds another top, or none, and does nothing either.
    if (top && top->key == pageKey)
        navigator->pop();
}

} // namespace orvia

#include "moc_home_screens.cpp"
