/*
 * Builds the home page over a fake cloud and shows it in a test window. The constructor fills the
 * cloud and hands pointers to the rig's own members to HomeScreens; load() then puts the page on
 * screen, and view() and feed() find the live objects through it. With the feed on, each primary
 * load waits in `primary` until the test answers it, so a test can look at the page before and
 * after an answer. Since the page reads the rig's members, it has to be taken down before them.
 */
#pragma once

#include "core/clock.h"
#include "core/event_controller.h"
#include "core/shell_layout_store.h"
#include "fake_clock.h"
#include "fake_orvia_home_feed.h"
#include "links/help_window_rig.h"
#include "orvia_one/app/app_screen_pages.h"
#include "orvia_one/app/home_feed_wiring.h"
#include "orvia_one/app_state/connection/device_session_controller.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/home/bloc/friend_all_list.h"
#include "orvia_one/features/home/bloc/friend_manager_view.h"
#include "orvia_one/features/home/bloc/home_screens.h"
#include "orvia_one/features/home/bloc/home_view.h"
#include "orvia_one/features/home/bloc/member_list_model.h"
#include "orvia_one/features/home/bloc/orvia_home_feed_view.h"
#include "orvia_one/features/home/bloc/orvia_home_friend_requests.h"
#include "orvia_one/features/home/bloc/rerovove_premium_home_banner_controller.h"
#include "orvia_one/features/home/bloc/user_pick_view.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "qml_screen_fixture.h"
#include "real_time_wait.h"
#include "social/social_rig.h"
#include "temp_preferences.h"
#include "ui_kit/feed_cache.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace orvia::test::home_page_rig {

using namespace Qt::Literals::StringLiterals;

inline Json memberRecord(qint64 id, const char *name, const char *comment = "")
{
    return Json{{"id", id}, {"name", name}, {"comment", comment}, {"profileImage", ""}};
}

inline Json pickGroup(qint64 memberId, const char *name, int playlists)
{
    // The array is made up front, so a group with 0 playlists still carries an empty list and not
    // a missing one.
    Json group{{"member", memberRecord(memberId, name)}, {"playlists", Json::array()},
        {"playlistCount", playlists}};
    for (int i = 0; i < playlists; ++i) {
        // Ids stay apart between members while each has at most 100 playlists: member 11 with 4
        // gets 1100 to 1103, member 12 with 2 gets 1200 and 1201.
        group["playlists"].push_back(Json{{"id", memberId * 100 + i},
            {"title", toStd(QString::fromLatin1(name) + u" picks "_s + QString::number(i + 1))},
            {"type", "MUSIC"}, {"thumbupCount", i}, {"trackCount", 12}});
    }
    return group;
}

// The home page as the root's page table gives it, over the fake cloud's friends and picks,
// the member `signedIn` (none: signed out).
inline ContentModule feedSection(const QString &title, int items)
{
    ContentModule module{.title = title};
    for (int i = 0; i < items; ++i) {
        // Ids start at 0 and carry the section's title, titles start at 1 and do not: two sections
        // both show "Album 1", yet their ids differ as long as their titles do.
        module.items.append(ContentItem{.kind = ContentItemKind::album,
            .id = title + QString::number(i),
            .title = u"Album "_s + QString::number(i + 1),
            .subtitle = u"Artist"_s});
    }
    return module;
}

// The home page as the root's page table gives it, over the fake cloud's friends and picks,
// the member `signedIn` (none: signed out); with `withFeed`, tab 0 is the cloud home feed over
// loads the test answers, kept in `cache` (null: none) for the member on the streamer "bench".
struct HomePageRig
{
    explicit HomePageRig(std::optional<QString> signedIn = u"105"_s, bool withFeed = false,
        FeedCache *cache = nullptr)
        : feedCache(cache)
        , screen(u"home_"_s)
        , help(screen.engine)
        , identity({.memberId = std::move(signedIn)})
    {
        // The tests count on these numbers: two friends, one received request, two recommended.
        // Accepting 21 makes three friends, and a search for "Mir" leaves one of the two
        // recommended.
        FakeCloud &cloud = social.net.cloud;
        cloud.friendList(u"friendsList"_s).push_back(memberRecord(11, "Jun", "Jazz at night"));
        cloud.friendList(u"friendsList"_s).push_back(memberRecord(12, "Ara"));
        cloud.friendList(u"receive"_s).push_back(memberRecord(21, "Sol", "Let's share playlists"));
        cloud.friendList(u"recommend"_s).push_back(memberRecord(41, "Minho"));
        cloud.friendList(u"recommend"_s).push_back(memberRecord(42, "Mirae", "Classical mostly"));
        // Jun is put before Ara, so that a sort by name ascending visibly changes the order.
        cloud.userPicks().push_back(pickGroup(11, "Jun", 4));
        cloud.userPicks().push_back(pickGroup(12, "Ara", 2));
        // The inputs point at members and the callback keeps `this`, so the rig must stay at one
        // address for as long as the screens live.
        screens = std::make_unique<HomeScreens>(
            HomeScreens::Inputs{.friends = &social.friends,
                .picks = &social.picks,
                .preferences = &preferences.prefs(),
                .events = &events,
                .session = &session,
                .identity = &identity,
                .helpWindow = &help.help,
                .homeFeedTab = withFeed ? homeFeedTabPage() : QUrl(),
                .onHomeMade =
                    [this, withFeed](HomeViewController &home) {
                        if (withFeed)
                            makeFeed(home);
                    }},
            nullptr);
    }

    void makeFeed(HomeViewController &home)
    {
        // Answers signed in whatever member the rig was given.
        auto requests = std::make_unique<OrviaHomeFriendRequests>(OrviaHomeFriendRequests::Inputs{
            .friends = &social.friends, .signedIn = [] { return true; }});
        // Both lists grow together, so index n in each belongs to the same load. A Retry or a pull
        // shows as one more entry, which the test answers with primary.at(n).
        loads.primary = [this](QString, QString banner) {
            primaryBanners.append(banner);
            primary.append(Completer<QList<ContentModule>>());
            return primary.last().future();
        };
        // Filled in before the feed view is made, because the view gets `loads` as its account and
        // its streamer too.
        loads.member = identity.memberId();
        loads.device = u"bench"_s;
        // Owned by the home view through its parent, so it goes when a new session replaces that
        // view; the rig keeps no pointer to it.
        auto *feed = new OrviaHomeFeedView(
            OrviaHomeFeedView::Inputs{.bloc = {.loads = &loads,
                                          .account = &loads,
                                          .streamer = &loads,
                                          .cache = feedCache,
                                          .clock = feedCache ? &systemClock : nullptr,
                                          .events = &events},
                .events = &events,
                .sections = &sections,
                .requests = std::move(requests),
                // A streamer that offers the classical-video service's banner.
                .banner = std::make_unique<RerovovePremiumHomeBannerController>(
                    RerovovePremiumHomeBannerController::Inputs{.connection
                        = [] { return DeviceConnection{.ip = u"127.0.0.9"_s, .apiVersion = 1}; },
                        .preferences = &preferences.prefs(),
                        .clock = &clock})},
            &home);
        home.setHomeFeed(feed);
    }
    // Looked up again on each call, as the home view can be replaced. Null while there is no home
    // view.
    [[nodiscard]] OrviaHomeFeedView *feed() const
    {
        HomeViewController *shown = view();
        return shown ? qobject_cast<OrviaHomeFeedView *>(shown->homeFeed()) : nullptr;
    }

    ~HomePageRig()
    {
        // The page goes before the objects it reads.
        screen.root.reset();
        // Members are destroyed after this body ends, so work that is still pending when the page
        // goes finds them alive here.
        QmlScreenFixture::settle();
    }

    // Succeeds for a signed-out rig as well: the page then shows its sign-in gate and view() stays
    // null. At the default width of 1200 the feed asks for the "PC" banner.
    bool load(QSize size = {1200, 760})
    {
        return screen.loadScreenPage(appScreenPages({.homeScreens = screens.get()}),
            u"HomeScreen"_s,
            {{u"screen"_s, u"HomeScreen"_s}, {u"route"_s, u"/home"_s}, {u"location"_s, u"/home"_s},
                {u"parametersText"_s, QString()}},
            size);
    }
    [[nodiscard]] HomeViewController *view() const
    {
        QQuickItem *shown = screen.find(u"homeView"_s);
        return shown ? shown->property("view").value<HomeViewController *>() : nullptr;
    }
    // The fake's sockets keep real time: a loaded machine may take a while.
    bool until(const std::function<bool()> &done)
    {
        // `done` may run many times, each time after the screen has settled, so it should only
        // look and not act.
        return waitForFake(
            [&] {
                QmlScreenFixture::settle();
                return done();
            },
            scaledBudget(std::chrono::seconds(20)));
    }
    // Pulls `list` down from its middle by 300 px and lets go.
    void pull(QQuickItem *list)
    {
        QmlScreenFixture::settle();
        // Taken once before the press, so the path of the mouse stays the same while the list
        // moves under it. `list` must not be null.
        const QPointF from = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
        QTest::mousePress(&screen.window, Qt::LeftButton, {}, from.toPoint());
        // Twelve moves of 25 px with 16 ms before each: 25, 50 and so on to 300. The list thus
        // sees a drag under way and not one jump.
        for (int step = 1; step <= 12; ++step)
            QTest::mouseMove(&screen.window, (from + QPointF(0, 300.0 * step / 12)).toPoint(), 16);
        QTest::mouseRelease(
            &screen.window, Qt::LeftButton, {}, (from + QPointF(0, 300)).toPoint(), 16);
        QmlScreenFixture::settle();
    }
    void click(QQuickItem *item)
    {
        // Laid out first: a row still placing its buttons would move them under the click.
        QmlScreenFixture::settle();
        // Half the size in the item's own coordinates, then mapped to the window: a 30 by 30 icon
        // is hit at (15, 15) of itself.
        const QPointF centre = item->mapToScene(QPointF(item->width(), item->height()) / 2);
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, centre.toPoint());
        // Settled again, so that callers can read the effect of the click straight after it.
        QmlScreenFixture::settle();
    }

    // Not owned: a cache passed in must outlive the rig.
    FeedCache *feedCache = nullptr;
    // Goes to the feed together with a cache, while the banner runs on the fake `clock`; advancing
    // that one does not move this.
    SystemClock systemClock;
    social::SocialRig social;
    // Must stay declared before `help`, which takes this fixture's engine: members are made in the
    // order they are declared, whatever the initialiser list says.
    QmlScreenFixture screen;
    HelpWindowRig help;
    TempPreferences preferences;
    EventController events;
    DeviceSessionController session;
    OrviaAuthIdentity identity;
    ContentSectionServices sections{ContentSectionServices::Inputs{}};
    FakeClock clock;
    // Grows by one for each load asked for, so wait for the size before using at(n).
    QList<Completer<QList<ContentModule>>> primary;
    // The banner resolution each primary load asked for.
    QStringList primaryBanners;
    // The feed's loads, over `primary`, for the member on the streamer "bench".
    FakeOrviaHomeFeed loads;
    // Declared last and so destroyed first, as it holds pointers to members above.
    std::unique_ptr<HomeScreens> screens;
};

} // namespace orvia::test::home_page_rig
