#include "orvia_one/features/home/bloc/home_screens.h"

#include "core/detach.h"
#include "core/orvia_preferences.h"
#include "core/shell_layout_store.h"
#include "orvia_one/core/connection/device_session_controller.h"
#include "orvia_one/features/home/bloc/friend_all_list.h"
#include "orvia_one/features/home/bloc/friend_manager_view.h"
#include "orvia_one/features/home/bloc/home_bloc.h"
#include "orvia_one/features/home/bloc/home_view.h"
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
const QUrl FeedDetailPage(u"qrc:/Orvia/Features/Home/SocialFeedDetailScreen.qml"_s);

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
    if (m_in.session)
        connect(m_in.session, &DeviceSessionController::generationChanged, this,
            &HomeScreens::generationChanged);
}

HomeScreens::~HomeScreens() = default;

QHash<QString, UrlRouter::ScreenPage> HomeScreens::screenPages()
{
    return {{u"HomeScreen"_s,
                {HomePage.toString(),
                    {{u"homeScreens"_s, QVariant::fromValue<QObject *>(this)},
                        {u"helpWindow"_s, QVariant::fromValue<QObject *>(m_in.helpWindow)}}}},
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

QObject *HomeScreens::holderFor(QObject *page)
{
    const bool known = m_holders.contains(page);
    if (const QPointer<QObject> previous = m_holders.take(page))
        previous->deleteLater();
    auto *holder = new QObject(page);
    m_holders.insert(page, holder);
    if (!known)
        connect(page, &QObject::destroyed, this, [this, page] { m_holders.remove(page); });
    return holder;
}

NavigationContext HomeScreens::contextOf(int pageKey) const
{
    return m_router ? m_router->contextOf(pageKey) : NavigationContext{};
}

std::unique_ptr<FriendManagerViewController> HomeScreens::makeFriendManagerView()
{
    if (!m_in.friends || !m_in.events)
        return nullptr;
    return std::make_unique<FriendManagerViewController>(FriendManagerViewController::Inputs{
        .bloc = std::make_unique<FriendManagerBloc>(
            FriendManagerBloc::Inputs{.friends = *m_in.friends, .events = *m_in.events}),
        .services = m_in.views});
}

HomeViewController *HomeScreens::createHome(
    QObject *page, int pageKey, int generation, const QString &memberId)
{
    static_cast<void>(generation); // the caller's binding follows it
    if (!page || memberId.isEmpty() || !m_in.preferences || !m_in.events)
        return nullptr;
    QObject *holder = holderFor(page);
    auto *home = new HomeBloc(ShellLayoutStore(*m_in.preferences), *m_in.events);
    QPointer<HomeScreens> self(this);
    HomeServices views = m_in.views;
    views.context = [self, pageKey] { return self ? self->contextOf(pageKey) : NavigationContext{}; };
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
        .makeSocialFeed = [self, views](
                              HomeViewController &home) -> std::unique_ptr<SocialFeedViewController> {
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
    view->setParent(holderFor(page));
    FriendManagerViewController *shown = owned(view.release());
    shown->shown();
    return shown;
}

FriendAllListController *HomeScreens::createFriendAllList(
    QObject *page, qint64 memberId, const QString &titleKey)
{
    if (!page || !m_in.friends)
        return nullptr;
    return owned(new FriendAllListController(
        {.friends = *m_in.friends,
            .memberId = memberId < 0 ? std::nullopt : std::optional<qint64>(memberId),
            .titleKey = titleKey,
            .services = m_in.views},
        holderFor(page)));
}

void HomeScreens::setFeedDetailServices(SocialFeedDetailServices services)
{
    m_feedDetail = std::move(services);
}

SocialFeedDetailView *HomeScreens::createFeedDetail(QObject *page, int pageKey, const QVariant &post)
{
    if (!page || !post.canConvert<SocialFeedPost>() || !m_in.socialFeed.feed || !m_in.events)
        return nullptr;
    QObject *holder = holderFor(page);
    QPointer<HomeScreens> self(this);
    HomeServices views = m_in.views;
    views.context = [self, pageKey] { return self ? self->contextOf(pageKey) : NavigationContext{}; };
    OrviaAuthIdentity *identity = m_in.identity;
    return owned(new SocialFeedDetailView(
        {.bloc = std::make_unique<SocialFeedDetailBloc>(
             SocialFeedDetailBloc::Inputs{.feed = *m_in.socialFeed.feed, .events = *m_in.events},
             post.value<SocialFeedPost>()),
            .services = std::move(views),
            .feed = m_in.socialFeed,
            .detail = m_feedDetail,
            .memberId = [identity = QPointer(identity)]() -> std::optional<QString> {
                return identity ? identity->currentMemberId() : std::nullopt;
            },
            .close = [self, pageKey] {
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

void HomeScreens::openReceivedFriendsList(int pageKey)
{
    detach(pushReceivedFriendsList(contextOf(pageKey)), u"home.receivedFriends"_s);
}

void HomeScreens::openFriendManager(int pageKey)
{
    detach(pushFriendManager(contextOf(pageKey)), u"home.friendManager"_s);
}

void HomeScreens::closePage(int pageKey)
{
    PageStackNavigator *navigator = m_router ? m_router->navigatorOf(pageKey) : nullptr;
    const RoutePage *top = navigator ? navigator->top() : nullptr;
    if (top && top->key == pageKey)
        navigator->pop();
}

} // namespace orvia

#include "moc_home_screens.cpp"
