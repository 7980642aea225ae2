#include "core/env.h"
#include "core/event_controller.h"
#include "fakes/fake_cloud.h"
#include "fakes/test_ca.h"
#include "home_tab_buttons.h"
#include "member_cloud_rig.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/home/bloc/friend_manager_view.h"
#include "orvia_one/features/home/bloc/home_view.h"
#include "orvia_one/features/home/bloc/member_list_model.h"
#include "orvia_one/features/home/bloc/orvia_home_feed_view.h"
#include "orvia_one/features/home/bloc/orvia_home_friend_requests.h"
#include "orvia_one/features/home/bloc/user_pick_view.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/content/action_sheet/content_more_popup.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"
#include "window_clicks.h"

#include <QTest>

#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace home_wiring_test_detail {

Json memberRow(qint64 id, const char *name)
{
    return Json{{"id", id}, {"name", name}, {"comment", ""}, {"profileImage", ""}};
}

// The tracks of Jun's public playlist "Ferry home".
Json ferryHomeTracks()
{
    Json tracks = Json::array();
    qint64 id = 7011;
    for (const char *title : {"Pier", "Night Ferry", "Harbour Lights"}) {
        tracks.push_back(Json{{"id", id}, {"clientKey", std::to_string(id)}, {"title", title},
            {"type", "TIDAL"}, {"artistsString", "The Harbour Band"}, {"duration", 200}});
        ++id;
    }
    return tracks;
}

// The running app on a streamer without the classical-video service, over the fake cloud
// (`seed` fills it before the app starts), its member signed in.
struct SignedInHome
{
    explicit SignedInHome(const QString &prefix, const std::function<void(FakeCloud &)> &seed = {})
    {
        const bool cloudStarted = cloud.start();
        mina = &cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s);
        if (seed)
            seed(cloud);
        env.emplace(BuildType::Production, cloud.origin());
        shown.emplace(prefix, ShownApp::withMenu({u"MUSIC"_s, u"SETTING"_s}),
            member_cloud_rig::overCloud(cloud, *env));
        started = cloudStarted && shown->started
            && QCoro::waitFor(shown->root().authBloc().blocToLogin(mina->email, u"pw-Mina-1"_s))
                   .data;
    }
    // Settles the scene until `done`.
    bool settled(const std::function<bool()> &done)
    {
        return shown->rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return done();
        });
    }

    TestCa ca;
    FakeCloud cloud{&ca};
    const FakeCloud::Account *mina = nullptr;
    std::optional<Env> env;
    std::optional<ShownApp> shown;
    bool started = false;
};

} // namespace home_wiring_test_detail

using namespace home_wiring_test_detail;

// The home page in the running app over the fake cloud: signed out it shows the login prompt
// and asks the cloud nothing about members; with the cloud's member signed in, "/home" shows
// its four tabs, the friends tab lists the friends and accepts a request, the user picks sort
// anew on each turn and open a playlist's detail page, and a member's picture, however often
// it is tapped, opens that member's profile once.
class HomeWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theHomeShowsFriendsAndPicksOfTheSignedInMember()
    {
        TestCa ca;
        FakeCloud cloud{&ca};
        QVERIFY(cloud.start());
        const FakeCloud::Account &mina
            = cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s);
        cloud.friendList(u"friendsList"_s).push_back(memberRow(11, "Jun"));
        cloud.friendList(u"receive"_s).push_back(memberRow(21, "Sol"));
        cloud.userPicks().push_back(Json{{"member", memberRow(11, "Jun")}, {"playlistCount", 1},
            {"playlists",
                Json::array({Json{{"id", 701}, {"title", "Ferry home"}, {"type", "MUSIC"},
                    {"trackCount", 3}, {"tracks", ferryHomeTracks()}}})}});
        const Env env(BuildType::Production, cloud.origin());
        ShownApp shown(u"home_wiring_"_s, ShownApp::withMenu({u"MUSIC"_s, u"SETTING"_s}),
            member_cloud_rig::overCloud(cloud, env));
        QVERIFY(shown.started);
        QCOMPARE(shown.router().location(), u"/home"_s);
        const auto settled = [&](const std::function<bool()> &done) {
            return shown.rig.settleUntil([&] {
                QmlScreenFixture::settle();
                return done();
            });
        };
        // Signed out: the prompt, and no member list is asked for.
        QVERIFY(settled([&] { return !shown.visibleNamed(u"homeSignInGate"_s).isEmpty(); }));
        QVERIFY(cloud.requestsTo(u"/v1/member/friend"_s).isEmpty());
        QVERIFY(cloud.requestsTo(u"/v1/member/playlist/userpick/all"_s).isEmpty());

        QVERIFY(
            QCoro::waitFor(shown.root().authBloc().blocToLogin(mina.email, u"pw-Mina-1"_s)).data);
        // The home is made again for each member and streamer session: what the test reads
        // is looked up where it is shown now.
        const auto homeView = [&]() -> HomeViewController * {
            QQuickItem *page = shown.visibleNamed(u"homeView"_s).value(0);
            return page ? page->property("view").value<HomeViewController *>() : nullptr;
        };
        QVERIFY(settled([&] { return homeView() != nullptr; }));
        QCOMPARE(homeView()->tabLabelKeys().size(), 4);

        // The friends tab, chosen on the tab bar.
        const auto tabButton = [&](int index) { return homeTabButton(shown, index); };
        const auto named = [&](const QString &name) {
            return [&shown, name] { return shown.visibleNamed(name).value(0); };
        };
        QVERIFY(clickFoundWhenStill(
            shown.screen->window, [&] { return tabButton(3); }, settled));
        QVERIFY(settled([&] {
            return homeView() && homeView()->friends()
                && homeView()->friends()->members()->count() == 1;
        }));
        QVERIFY(!cloud.requestsTo(u"/v1/member/friend"_s).isEmpty());
        shown.screen->grab(u"friends"_s);
        FriendManagerViewController *friends = homeView()->friends();
        friends->blocToSelectMode(1);
        QVERIFY(settled([&] { return friends->mode() == 1 && friends->members()->count() == 1; }));
        const auto accept = [&]() -> QQuickItem * {
            QQuickItem *found = nullptr;
            for (QQuickItem *button : shown.visibleNamed(u"friendRowButton"_s)) {
                if (button->property("highlighted").toBool())
                    found = button;
            }
            return found;
        };
        QVERIFY(clickFoundWhenStill(shown.screen->window, accept, settled));
        QVERIFY(
            settled([&] { return !cloud.requestsTo(u"/v1/member/friend/approve"_s).isEmpty(); }));
        friends->blocToSelectMode(0);
        QVERIFY(settled([&] { return friends->mode() == 0 && friends->members()->count() == 2; }));

        // A friend's picture opens the profile once, however often it is tapped.
        // The rows may be made again while the list settles: the picture is looked up once
        // the page is still, and tapped where it then is.
        QPoint avatarAt;
        QVERIFY(settled([&] {
            QmlScreenFixture::settle();
            QQuickItem *avatar = shown.visibleNamed(u"friendRowAvatar"_s).value(0);
            if (!avatar)
                return false;
            avatarAt = avatar->mapToScene(QPointF(avatar->width(), avatar->height()) / 2).toPoint();
            return true;
        }));
        QTest::mouseClick(&shown.screen->window, Qt::LeftButton, {}, avatarAt);
        QTest::mouseClick(&shown.screen->window, Qt::LeftButton, {}, avatarAt);
        QVERIFY(settled([&] { return shown.router().location().startsWith(u"/home/profile"_s); }));
        PageStackNavigator *stack = currentBranchNavigator(&shown.router());
        QVERIFY(stack);
        const int depth = stack->depth();
        QCOMPARE(shown.router().currentPage().route, u"/home/profile"_s);
        QTest::mouseClick(&shown.screen->window, Qt::LeftButton, {}, avatarAt);
        QmlScreenFixture::settle();
        QCOMPARE(stack->depth(), depth);
        shown.router().back();
        QVERIFY(settled([&] { return shown.router().location() == u"/home"_s; }));

        // The user picks: a turn of the sort asks again; a card opens the playlist.
        QVERIFY(clickFoundWhenStill(
            shown.screen->window, [&] { return tabButton(2); }, settled));
        UserPickViewController *picks = homeView()->userPicks();
        QVERIFY(settled([&] { return picks->groups()->count() == 1; }));
        QVERIFY(clickFoundWhenStill(shown.screen->window, named(u"userPickSort"_s), settled));
        QVERIFY(settled([&] {
            return cloud.requestsTo(u"/v1/member/playlist/userpick/all"_s).size() == 2
                && picks->groups()->count() == 1;
        }));
        shown.screen->grab(u"user_picks"_s);
        QVERIFY(clickFoundWhenStill(shown.screen->window, named(u"userPickCard"_s), settled));
        QVERIFY(settled([&] {
            return shown.router().location().startsWith(u"/home/"_s)
                && shown.router().location() != u"/home"_s;
        }));
        // Another member's playlist, read from the cloud with its tracks.
        QVERIFY(settled([&] { return shown.screen->visibleTexts().contains(u"Night Ferry"_s); }));
        QVERIFY(!cloud.requestsTo(u"/v1/member/playlist/701"_s).isEmpty());
        shown.screen->grab(u"playlist_detail"_s);

        // The playlist's owner row and the shell's user row open profiles the same way.
        const auto profileOf = [&] {
            const RoutePage &page = shown.router().currentPage();
            return page.route == u"/home/profile"_s
                ? page.state.extra.toMap().value(u"memberId"_s).toLongLong()
                : -1;
        };
        QVERIFY(clickFoundWhenStill(shown.screen->window, named(u"detailOwnerRow"_s), settled));
        QVERIFY(settled([&] { return profileOf() == 11; }));
        QVERIFY(clickFoundWhenStill(shown.screen->window, named(u"userRowTap"_s), settled));
        QVERIFY(settled([&] { return profileOf() == mina.id; }));
        // Tapped again while it is shown: no second copy.
        PageStackNavigator *profiles = currentBranchNavigator(&shown.router());
        const int shownDepth = profiles->depth();
        QVERIFY(clickFoundWhenStill(shown.screen->window, named(u"userRowTap"_s), settled));
        QmlScreenFixture::settle();
        QCOMPARE(profiles->depth(), shownDepth);
    }

    // Signed in, the home's tab 0 is the member's cloud feed from the fake cloud's home
    // requests, headed by the received friend requests.
    void theHomeFeedShowsTheMembersSectionsAndRequests()
    {
        SignedInHome home(u"home_feed_wiring_"_s, [](FakeCloud &cloud) {
            cloud.friendList(u"receive"_s).push_back(memberRow(21, "Sol"));
            cloud.friendList(u"receive"_s).push_back(memberRow(22, "Dana"));
            for (int i = 1; i <= 3; ++i) {
                cloud.recent(u"album"_s)
                    .push_back(Json{{"recentId", i},
                        {"album",
                            Json{{"id", 800 + i}, {"title", "Harbour " + std::to_string(i)},
                                {"type", "MUSIC"}}}});
            }
            // A video of the video service the member played, with its channel.
            cloud.recent(u"track"_s)
                .push_back(Json{{"clientKey", "dQw4w9WgXcQ"}, {"title", "Harbour at dusk"},
                    {"channelId", "UCharbourChannel01"}, {"channelName", "Harbour TV"},
                    {"source", "ZIRUZIRUZ"}});
        });
        QVERIFY(home.started);
        ShownApp &shown = *home.shown;
        const auto settled
            = [&home](const std::function<bool()> &done) { return home.settled(done); };
        const auto feed = [&]() -> OrviaHomeFeedView * {
            QQuickItem *page = shown.visibleNamed(u"orviaHomeFeedView"_s).value(0);
            return page ? page->property("feed").value<OrviaHomeFeedView *>() : nullptr;
        };
        QVERIFY(settled([&] {
            return feed() && feed()->bloc()->isLoaded() && feed()->modules()->count() > 0;
        }));
        // The member's recent albums, as the fake cloud lists them.
        QVERIFY(settled([&] {
            const QList<ContentModule> shown
                = feed() ? feed()->bloc()->state().modules : QList<ContentModule>{};
            return std::any_of(shown.cbegin(), shown.cend(), [](const ContentModule &module) {
                return module.title == u"sec_recent_album"_s && module.items.size() == 3;
            });
        }));
        QVERIFY(settled([&] { return feed() && feed()->requests()->shown(); }));
        QCOMPARE(feed()->requests()->members()->count(), 2);
        QVERIFY(settled([&] {
            QQuickItem *section = shown.visibleNamed(u"friendRequestsSection"_s).value(0);
            return section && section->height() > 0;
        }));
        QmlScreenFixture::settle();
        shown.screen->grab(u"home_feed"_s);

        // The recent video's more button opens the video's sheet, as a track's does.
        auto *popup
            = shown.app->rootProperties().value(u"contentMorePopup"_s).value<ContentMorePopup *>();
        QVERIFY(popup);
        QVERIFY(!popup->isOpen());
        const auto videoMore = [&]() -> QQuickItem * {
            for (QQuickItem *row : shown.visibleNamed(u"sectionVideo"_s)) {
                if (QQuickItem *more = QmlScreenFixture::findIn(row, [](QQuickItem *item) {
                        return item->isVisible() && item->objectName() == u"videoMore"_s;
                    }))
                    return more;
            }
            return nullptr;
        };
        // The feed scrolled to the video's row. The feed may still grow above the row (a section
        // filled, a picture's height come), which moves the row: it is looked up, and the feed
        // scrolled again, until the button stands inside the feed's view.
        const auto shownVideoMore = [&]() -> QQuickItem * {
            QQuickItem *more = videoMore();
            QQuickItem *feedList = more;
            while (feedList
                && !(feedList->inherits("QQuickFlickable")
                    && feedList->property("contentHeight").toReal() > feedList->height()))
                feedList = feedList->parentItem();
            if (!feedList)
                return nullptr;
            const qreal top = more->mapToItem(feedList, QPointF()).y();
            if (top >= 0 && top + more->height() <= feedList->height())
                return more;
            const qreal onFeed
                = more->mapToItem(
                          feedList->property("contentItem").value<QQuickItem *>(), QPointF())
                      .y();
            feedList->setProperty("contentY", std::max<qreal>(0, onFeed - 200));
            return nullptr;
        };
        QVERIFY(clickFoundWhenStill(shown.screen->window, shownVideoMore, settled));
        QVERIFY(settled([&] { return popup->isOpen(); }));
        shown.screen->grab(u"video_sheet"_s);
        popup->dismiss();
    }

    // The classical-video service's banner heads the feed, its picture decoded near the width
    // drawn rather than at its own 2,618 pixels; on a streamer whose menu has no such service a
    // tap opens nothing and says why.
    void theBannersTapSaysWhenTheStreamerHasNoSuchService()
    {
        SignedInHome home(u"home_banner_wiring_"_s);
        QVERIFY(home.started);
        ShownApp &shown = *home.shown;
        const auto settled
            = [&home](const std::function<bool()> &done) { return home.settled(done); };
        // The home may be made again while it settles (the member's session begun), and the
        // picture with it: its sizes are read where it is found, not from an item kept.
        qreal decoded = 0;
        qreal drawn = 0;
        QVERIFY(settled([&] {
            QQuickItem *picture = shown.visibleNamed(u"rerovoveBannerPicture"_s).value(0);
            if (!picture || picture->property("status").toInt() != 1) // Image.Ready
                return false;
            decoded = picture->implicitWidth();
            drawn = picture->width() * shown.screen->window.effectiveDevicePixelRatio();
            return true;
        }));
        QVERIFY2(decoded >= drawn && decoded < drawn + 512,
            qPrintable(u"decoded %1 pixels wide, drawn %2"_s.arg(decoded).arg(drawn)));
        const int toasts = shown.app->toastBloc().sequence();
        const QString before = shown.router().location();
        QVERIFY(clickFoundWhenStill(
            shown.screen->window,
            [&] { return shown.visibleNamed(u"rerovoveBannerImage"_s).value(0); }, settled));
        QVERIFY(settled([&] { return shown.app->toastBloc().sequence() > toasts; }));
        QCOMPARE(shown.app->toastBloc().message(), qtTrId("dovarude_vozezav_service_preparing"));
        QCOMPARE(shown.router().location(), before);
    }
};

} // namespace orvia::test

using orvia::test::HomeWiringTest;
ORVIA_TEST(HomeWiringTest)
#include "home_wiring_test.moc"
