#pragma once

#include "orvia_one/features/home/bloc/home_services.h"
#include "orvia_one/features/home/bloc/social_feed_detail_view.h"
#include "orvia_one/features/home/bloc/social_feed_view.h"
#include "orvia_one/features/home/bloc/user_profile_view.h"
#include "orvia_one/router/page_lifetime.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_page.h"
#include "orvia_one/router/url_router.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace orvia {

class BusyController;
class DeviceSessionController;
class FriendAllListController;
class MemberFeedListController;
class FriendUseCases;
class FriendManagerViewController;
class GenreFilterBloc;
class HomeViewController;
class KeyboardShortcutsHelp;
class OrviaAuthIdentity;
class OrviaPreferences;
class ServicesBloc;
class UserPickUseCases;

// Makes the home page's views from what the composition root gave it once, and opens the
// friends pages. The home page ("/home", screen "HomeScreen", required properties
// "homeScreens" and "helpWindow") stands behind the sign-in gate, keyed by the streamer
// session's generation and the member: it asks for its HomeViewController once per session and
// member, and the previous one goes with its holders.
//
// The friends pages are account overlays pushed on the shown branch's stack after the player
// is closed, so a sign-out closes them: "orvia_account_overlay/member_friends" (a member's
// friends), "orvia_account_overlay/received_friends" (the received requests) and
// "orvia_account_overlay/friend_manager" (the friends manager of its own).
//
// A post's page ("/home/feed/detail", screen "SocialFeedDetailScreen", required properties
// "homeScreens", "post" and "pageKey") asks for its SocialFeedDetailView once; without the
// social feed's use case and the bus it has none.
class HomeScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")
    Q_PROPERTY(int generation READ generation NOTIFY generationChanged)
    Q_PROPERTY(orvia::OrviaAuthIdentity *identity READ identity CONSTANT)

public:
    struct Inputs
    {
        // Each may be null: without the interceptors and the bus, the tabs 2 and 3 stay empty.
        FriendUseCases *friends = nullptr;
        UserPickUseCases *picks = nullptr;
        OrviaPreferences *preferences = nullptr;
        EventController *events = nullptr;
        ServicesBloc *services = nullptr;
        DeviceSessionController *session = nullptr;
        // The member the gate follows; may not be null.
        OrviaAuthIdentity *identity = nullptr;
        // Null: the home has no help button.
        KeyboardShortcutsHelp *helpWindow = nullptr;
        // The media filter of the feeds, for a home page (which it must not outlive the use
        // of); empty: no filter.
        std::function<std::unique_ptr<GenreFilterBloc>(QObject *page)> makeGenreFilter = {};
        HomeServices views = {};
        // The tab slots 0 and 1 (see HomeViewController).
        QUrl homeFeedTab = {};
        QUrl socialFeedTab = {};
        // The social feed of tab 1; without its use case the tab has no view.
        SocialFeedServices socialFeed = {};
        // Called with every home view made, e.g. to feed its badge.
        std::function<void(HomeViewController &)> onHomeMade = {};
        // The profile pages ("/home/profile", screen "UserProfileScreen"); without their use
        // cases the route shows no profile.
        UserProfileServices profile = {};
        // The member feed page's further pages run under it; null: bare.
        BusyController *busy = nullptr;
    };

    HomeScreens(Inputs inputs, QPointer<PlayerAwareGoRouter> router, QObject *parent = nullptr);
    ~HomeScreens() override;

    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();
    [[nodiscard]] int generation() const;
    [[nodiscard]] OrviaAuthIdentity *identity() const { return m_in.identity; }

    // The home page's view for the session `generation` and member `memberId`; asked again for
    // the same page, the previous view and its holders go.
    Q_INVOKABLE orvia::HomeViewController *createHome(
        QObject *page, int pageKey, int generation, const QString &memberId);
    // The standalone friends page's view, over a holder of its own.
    Q_INVOKABLE orvia::FriendManagerViewController *createFriendManager(QObject *page);
    // The member list page's view: `memberId` below 0 for the received requests.
    Q_INVOKABLE orvia::FriendAllListController *createFriendAllList(
        QObject *page, qint64 memberId, const QString &titleKey);

    // The profile page's view for member `memberId` (a route page `pageKey`), with `seed` (a
    // Member, or null) shown until the profile loads.
    Q_INVOKABLE orvia::UserProfileViewController *createUserProfile(
        QObject *page, int pageKey, qint64 memberId, const QVariant &seed);
    // The member feed page's view.
    Q_INVOKABLE orvia::MemberFeedListController *createMemberFeedList(
        QObject *page, int pageKey, qint64 memberId);

    // The member feed of `memberId` ("orvia_account_overlay/member_feed") and the library tab's
    // page ("orvia_account_overlay/library"), pushed like the friends pages.
    QCoro::Task<QVariant> pushMemberFeedList(NavigationContext context, qint64 memberId);
    QCoro::Task<QVariant> pushLibrary(NavigationContext context);
    // The post page's view over the post the route carried (a SocialFeedPost); null when it
    // carries none.
    Q_INVOKABLE orvia::SocialFeedDetailView *createFeedDetail(
        QObject *page, int pageKey, const QVariant &post);
    // What post pages made from now on play, queue and edit with (set by the root once the
    // item sheet is made).
    void setFeedDetailServices(SocialFeedDetailServices services);

    // The friends pages, from the page of `context`; each completes when its page closes.
    QCoro::Task<QVariant> pushMemberFriendsList(NavigationContext context, qint64 memberId);
    QCoro::Task<QVariant> pushReceivedFriendsList(NavigationContext context);
    QCoro::Task<QVariant> pushFriendManager(NavigationContext context);
    // The same from QML, by the asking page's key.
    Q_INVOKABLE void openFriendManager(int pageKey);
    // The back button of a friends page: closes the page `pageKey` when it is its stack's top.
    Q_INVOKABLE void closePage(int pageKey);

    // The holders made for pages, for the tests of the wiring.
    [[nodiscard]] std::unique_ptr<FriendManagerViewController> makeFriendManagerView();

Q_SIGNALS:
    void generationChanged();

private:
    Q_DISABLE_COPY_MOVE(HomeScreens)

    [[nodiscard]] NavigationContext contextOf(int pageKey) const;
    // A friends page `name` of `component` with its properties, named as the account overlay
    // `overlay` and told its own key.
    [[nodiscard]] RoutePage friendsPage(
        const char *name, const QUrl &component, QVariantMap properties, const QString &overlay);

    Inputs m_in;
    SocialFeedDetailServices m_feedDetail;
    QPointer<PlayerAwareGoRouter> m_router;
    PageHolders m_holders;
};

} // namespace orvia
