#include "accessibility_walk.h"
#include "core/app_error.h"
#include "home_page_rig.h"
#include "test_registry.h"
#include "text_layout_check.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace home_page_rig;

namespace {
namespace ORVIA_UNIT {

// The member's received friend requests on a page of their own, the first page answered with
// `page`; null when the page did not load (the screen's errors say why).
FriendAllListController *openReceivedList(HomePageRig &rig, const Json &page)
{
    rig.social.net.cloud.answerJson("GET", u"/v1/member/friend/receive"_s, 200, page);
    if (!rig.screen.load(u"qrc:/Orvia/Features/Home/FriendAllListScreen.qml"_s,
            {{u"homeScreens"_s, QVariant::fromValue<QObject *>(rig.screens.get())},
                {u"pageKey"_s, 7}, {u"memberId"_s, -1.0}, {u"titleKey"_s, u"friend_tab_receive"_s}},
            {900, 700}))
        return nullptr;
    return rig.screen.root->property("view").value<FriendAllListController *>();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The home page as the root's page table gives it: behind the sign-in gate, the home view
// with its tabs (the friends and the user picks over the fake cloud), the shell's help window.
class HomePageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void homeHelpButtonOpensTheOneWindow();
    void signedOutShowsThePromptAndAsksNothing();
    void minimisingShowsTheTwoFeedTabs();
    void aTabsPageIsMadeTheFirstTimeItShows();
    void theSocialTabCarriesTheNewPostBadge_data();
    void theSocialTabCarriesTheNewPostBadge();
    void aNewSessionBuildsTheHomeAnew();
    void theFriendsTabListsSearchesAndAccepts();
    void theUserPicksTabShowsTheMembersPlaylists();
    void theReceivedListKeepsRepeats();
    void aPullReadsTheReceivedListAgainAndCloses();
    void theFeedTabShowsItsSkeletonThenTheFeedWithTheRequests();
    void anEmptyFeedShowsTheEmptyText();
    void aFailedFeedSaysSoAndItsRetryLoads();
    void aPullReloadsTheFeedEmptyOrNot();
    void theFeedFitsAtUserSizes_data();
    void theFeedFitsAtUserSizes();
};

void HomePageTest::homeHelpButtonOpensTheOneWindow()
{
    HomePageRig rig;
    QVERIFY(rig.social.net.started);
    DesktopHelpWindow &help = rig.help.help;
    const int &created = rig.help.created;
    const int &placed = rig.help.placed;
    QVERIFY2(rig.load(), qPrintable(rig.screen.errors));
    QQuickItem *button = rig.screen.find(u"homeHelpButton"_s);
    QVERIFY(button);
    QCOMPARE(button->property("tooltip").toString(), u"tip_keyboard_shortcuts"_s);
    QCOMPARE(button->property("iconPath").toString(), u"assets/images/png/icon_help.png"_s);
    QCOMPARE(button->property("iconSize").toReal(), 30.0);
    // A screen reader names every control of the page; the icon by its tooltip.
    QQuickItem *tabs = rig.screen.find(u"homeTabBar"_s);
    QVERIFY(tabs);
    const QStringList unnamed = unnamedInteractiveItems(tabs->parentItem());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
        u"tip_keyboard_shortcuts"_s);
    rig.screen.grab(u"help_button"_s);

    rig.click(button);
    QPointer<QQuickWindow> first = help.window();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    rig.click(button);
    QCOMPARE(created, 1);
    QCOMPARE(placed, 2);
    QCOMPARE(help.window(), first.data());
    QVERIFY(first->isVisible());

    // Without the home's screens object the home page stays the router's stand-in.
    QVERIFY(!appScreenPages({}).contains(u"HomeScreen"_s));
}

void HomePageTest::signedOutShowsThePromptAndAsksNothing()
{
    HomePageRig rig(std::nullopt);
    QVERIFY2(rig.load(), qPrintable(rig.screen.errors));
    QQuickItem *prompt = rig.screen.find(u"homeSignInGate"_s);
    QVERIFY(prompt && prompt->isVisible());
    QVERIFY(!rig.view());
    rig.screen.grab(u"signed_out"_s);
    QCOMPARE(rig.social.requestCount(), 0);
}

void HomePageTest::minimisingShowsTheTwoFeedTabs()
{
    HomePageRig rig;
    QVERIFY2(rig.load(), qPrintable(rig.screen.errors));
    HomeViewController *view = rig.view();
    QVERIFY(view);
    QCOMPARE(view->tabLabelKeys().size(), 4);
    QVERIFY(view->friends() && view->userPicks());
    view->selectTab(3);
    QVERIFY(QCoro::waitFor(ShellLayoutStore(rig.preferences.prefs()).setMinimizeHome(true)));
    rig.events.publish(AppMinimizedChangedEvent{});
    QVERIFY(rig.until([&] { return view->tabLabelKeys().size() == 2; }));
    QCOMPARE(view->tabLabelKeys(), (QStringList{u"orvia_home_tab"_s, u"social_feed_tab"_s}));
    // The user picks and friends pages are left out; the view starts on tab 0.
    QCOMPARE(view->currentTab(), 0);
    QQuickItem *pickTab = rig.screen.find(u"userPickTab"_s);
    QVERIFY(pickTab && !pickTab->property("active").toBool());
    rig.screen.grab(u"minimised"_s);
    QVERIFY(QCoro::waitFor(ShellLayoutStore(rig.preferences.prefs()).setMinimizeHome(false)));
    rig.events.publish(AppMinimizedChangedEvent{});
    QVERIFY(rig.until([&] { return view->tabLabelKeys().size() == 4; }));
    // The friends tab, shown before, has its page again; the user picks tab gets its own
    // when it first shows.
    QVERIFY(rig.screen.find(u"friendManageTab"_s)->property("active").toBool());
    QVERIFY(!rig.screen.find(u"userPickTab"_s)->property("active").toBool());
    view->selectTab(2);
    QVERIFY(rig.screen.find(u"userPickTab"_s)->property("active").toBool());

    // A home minimised from the start builds neither.
    HomePageRig minimised;
    QVERIFY(QCoro::waitFor(ShellLayoutStore(minimised.preferences.prefs()).setMinimizeHome(true)));
    QVERIFY2(minimised.load(), qPrintable(minimised.screen.errors));
    QVERIFY(minimised.view());
    QVERIFY(!minimised.view()->friends() && !minimised.view()->userPicks());
}

// A tab's page is made the first time the tab shows, and kept while another shows.
void HomePageTest::aTabsPageIsMadeTheFirstTimeItShows()
{
    HomePageRig rig;
    QVERIFY2(rig.load(), qPrintable(rig.screen.errors));
    HomeViewController *view = rig.view();
    QVERIFY(view && view->friends() && view->userPicks());
    const auto made = [&rig](const QString &tab) {
        QQuickItem *slot = rig.screen.find(tab);
        return slot && slot->property("item").value<QQuickItem *>() != nullptr;
    };
    QVERIFY(!made(u"userPickTab"_s));
    QVERIFY(!made(u"friendManageTab"_s));
    view->selectTab(2);
    QmlScreenFixture::settle();
    QVERIFY(made(u"userPickTab"_s));
    QVERIFY(!made(u"friendManageTab"_s));
    view->selectTab(0);
    QmlScreenFixture::settle();
    QVERIFY(made(u"userPickTab"_s));
    QCOMPARE(view->shownTabs(), (QList<int>{0, 2}));
}

void HomePageTest::theSocialTabCarriesTheNewPostBadge_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("badge");
    QTest::addRow("no new post") << 0 << QString();
    QTest::addRow("nine") << 9 << u"9"_s;
    QTest::addRow("ten") << 10 << u"+9"_s;
}

void HomePageTest::theSocialTabCarriesTheNewPostBadge()
{
    QFETCH(int, count);
    QFETCH(QString, badge);
    HomePageRig rig;
    QVERIFY2(rig.load(), qPrintable(rig.screen.errors));
    rig.view()->setUnreadCount(count);
    QmlScreenFixture::settle();
    QQuickItem *shown = rig.screen.find(u"newPostBadge"_s);
    QVERIFY(shown);
    QCOMPARE(shown->isVisible(), !badge.isEmpty());
    QCOMPARE(rig.screen.find(u"newTabLabel"_s)->property("badgeText").toString(), badge);
    if (count == 10)
        rig.screen.grab(u"badge"_s);
}

void HomePageTest::aNewSessionBuildsTheHomeAnew()
{
    HomePageRig rig;
    QVERIFY2(rig.load(), qPrintable(rig.screen.errors));
    QPointer<HomeViewController> first = rig.view();
    QVERIFY(first);
    QPointer<FriendManagerViewController> friends = first->friends();
    rig.session.bump();
    QVERIFY(rig.until([&] { return !first && rig.view(); }));
    QVERIFY(!friends);
    QVERIFY(rig.view()->friends());
    QCOMPARE(rig.view()->friends()->bloc().state().status, FriendManagerStatus::loading);
}

void HomePageTest::theFriendsTabListsSearchesAndAccepts()
{
    HomePageRig rig;
    QVERIFY2(rig.load(), qPrintable(rig.screen.errors));
    HomeViewController *view = rig.view();
    // The friends tab asks nothing until it is shown.
    QVERIFY(rig.social.sentTo(u"/member/friend"_s).isEmpty());
    view->selectTab(3);
    FriendManagerViewController *friends = view->friends();
    // The end of the still empty list asks for no further page.
    QVERIFY(friends->showProgress());
    QVERIFY(!friends->canLoadMore());
    QVERIFY(rig.until([&] { return friends->members()->count() == 2; }));
    QCOMPARE(rig.social.sentTo(u"/member/friend"_s).size(), 1);
    QVERIFY(friends->hasNewReceived());
    rig.screen.grab(u"friends_tab"_s);

    friends->blocToSelectMode(1);
    QVERIFY(rig.until([&] { return friends->mode() == 1 && friends->members()->count() == 1; }));
    rig.screen.grab(u"received_tab"_s);
    // The row offers reject and, highlighted, accept (the running app's test clicks it); the
    // accept moves the row to the friends.
    QQuickItem *accept = rig.screen.findWhere([](QQuickItem *item) {
        return item->objectName() == u"friendRowButton"_s && item->property("highlighted").toBool();
    });
    QVERIFY(accept);
    QCOMPARE(accept->property("label").toString(), u"orvia_user_accept"_s);
    friends->blocToAct(21, int(FriendAction::approve));
    QVERIFY(
        rig.until([&] { return friends->members()->count() == 0 && !friends->hasNewReceived(); }));
    QCOMPARE(rig.social.sentTo(u"/member/friend/approve"_s).size(), 1);
    QVERIFY(rig.screen.find(u"friendListEmpty"_s)->isVisible());
    friends->blocToSelectMode(0);
    QVERIFY(rig.until([&] { return friends->members()->count() == 3; }));

    friends->blocToSelectMode(3);
    QVERIFY(rig.until([&] { return friends->mode() == 3 && friends->members()->count() == 2; }));
    QVERIFY(rig.screen.find(u"friendSearchBox"_s)->isVisible());
    friends->blocToSubmitSearch(u"Mir"_s);
    QVERIFY(
        rig.until([&] { return friends->members()->count() == 1 && !friends->showProgress(); }));
    rig.screen.grab(u"recommend_search"_s);
    // Emptying the field leaves the search: the recommended members return.
    friends->searchEdited(QString());
    QVERIFY(rig.until([&] { return friends->members()->count() == 2; }));
}

void HomePageTest::theUserPicksTabShowsTheMembersPlaylists()
{
    HomePageRig rig;
    QVERIFY2(rig.load(), qPrintable(rig.screen.errors));
    HomeViewController *view = rig.view();
    QVERIFY(rig.social.sentTo(u"/member/playlist/userpick/all"_s).isEmpty());
    view->selectTab(2);
    UserPickViewController *picks = view->userPicks();
    QVERIFY(rig.until([&] { return picks->groups()->count() == 2; }));
    rig.screen.grab(u"user_picks"_s);
    // The sort turns and asks again each time.
    QQuickItem *sort = rig.screen.find(u"userPickSort"_s);
    QVERIFY(sort);
    rig.click(sort);
    QVERIFY(rig.until([&] {
        return rig.social.sentTo(u"/member/playlist/userpick/all"_s).size() == 2
            && picks->groups()->count() == 2;
    }));
    QCOMPARE(picks->sortLabelKey(), u"filter_id_ase"_s);
    QCOMPARE(rig.social.last().query.queryItemValue(u"sortType"_s), u"MEMBER_NAME_ASC"_s);
    QCOMPARE(picks->groups()
                 ->data(picks->groups()->index(0), UserPickGroupListModel::NameRole)
                 .toString(),
        u"Ara"_s);
    // Going back to another tab and again asks nothing more.
    view->selectTab(0);
    view->selectTab(2);
    QmlScreenFixture::settle();
    QCOMPARE(rig.social.sentTo(u"/member/playlist/userpick/all"_s).size(), 2);
}

void HomePageTest::theReceivedListKeepsRepeats()
{
    HomePageRig rig;
    const Json page = social::js(
        "{'code':'200','members':[{'id':21,'name':'Sol'},{'id':22,'name':'Dan'}],'last':false}");
    QmlScreenFixture &screen = rig.screen;
    FriendAllListController *list = openReceivedList(rig, page);
    QVERIFY2(list, qPrintable(screen.errors));
    QVERIFY(rig.until([&] { return list->members()->count() == 2; }));
    list->loadMore();
    QVERIFY(rig.until([&] { return list->members()->count() == 4; }));
    // Read-only rows: no buttons.
    QVERIFY(!screen.find(u"friendRowButton"_s));
    screen.grab(u"received_list"_s);
}

// The list's pull reads its first page again and closes once that page is in.
void HomePageTest::aPullReadsTheReceivedListAgainAndCloses()
{
    HomePageRig rig;
    const Json page = social::js(
        "{'code':'200','members':[{'id':21,'name':'Sol'},{'id':22,'name':'Dan'}],'last':true}");
    QmlScreenFixture &screen = rig.screen;
    FriendAllListController *list = openReceivedList(rig, page);
    QVERIFY2(list, qPrintable(screen.errors));
    QVERIFY(rig.until([&] { return list->members()->count() == 2; }));
    const auto asked = [&] { return rig.social.sentTo(u"/member/friend/receive"_s).size(); };
    const qsizetype before = asked();

    rig.pull(screen.find(u"friendAllList"_s));
    QVERIFY(rig.until([&] {
        QQuickItem *disc = screen.find(u"pullRefreshDisc"_s);
        return asked() == before + 1 && list->members()->count() == 2 && disc && !disc->isVisible();
    }));
}

void HomePageTest::theFeedTabShowsItsSkeletonThenTheFeedWithTheRequests()
{
    HomePageRig rig(u"105"_s, true);
    QVERIFY2(rig.load(), qPrintable(rig.screen.errors));
    QVERIFY(rig.until([&] { return rig.primary.size() == 1; }));
    // The first load already asks for the window's banner resolution (1200 wide).
    QCOMPARE(rig.primaryBanners, QStringList{u"PC"_s});
    QQuickItem *skeleton = rig.screen.find(u"orviaHomeFeedSkeleton"_s);
    QVERIFY(skeleton && skeleton->isVisible());
    rig.screen.grab(u"feed_skeleton"_s);

    rig.primary.at(0).complete(
        {feedSection(u"sec_recent_album"_s, 6), feedSection(u"sec_my_history"_s, 4)});
    OrviaHomeFeedView *feed = rig.feed();
    QVERIFY(rig.until([&] { return feed->modules()->count() == 2 && feed->requests()->shown(); }));
    QVERIFY(!rig.screen.find(u"orviaHomeFeedSkeleton"_s)->isVisible());
    QVERIFY(rig.until([&] {
        QQuickItem *requests = rig.screen.find(u"friendRequestsSection"_s);
        return requests && requests->isVisible() && requests->height() > 0;
    }));
    rig.screen.grab(u"feed_loaded"_s);
}

void HomePageTest::anEmptyFeedShowsTheEmptyText()
{
    HomePageRig rig(u"105"_s, true);
    QVERIFY2(rig.load(), qPrintable(rig.screen.errors));
    QVERIFY(rig.until([&] { return rig.primary.size() == 1; }));
    rig.primary.at(0).complete({});
    QVERIFY(rig.until([&] {
        QQuickItem *empty = rig.screen.find(u"feedEmpty"_s);
        return empty && empty->isVisible();
    }));
    rig.screen.grab(u"feed_empty"_s);
}

// A feed whose load failed with nothing to show says so with a Retry, never the empty words;
// the Retry loads the feed again.
void HomePageTest::aFailedFeedSaysSoAndItsRetryLoads()
{
    HomePageRig rig(u"105"_s, true);
    QVERIFY2(rig.load(), qPrintable(rig.screen.errors));
    QVERIFY(rig.until([&] { return rig.primary.size() == 1; }));
    rig.primary.at(0).completeError(std::make_exception_ptr(AppError(u"load_failed"_s)));
    const auto shown = [&](const QString &name) {
        QQuickItem *item = rig.screen.find(name);
        return item && item->isVisible();
    };
    QVERIFY(rig.until([&] { return shown(u"loadFailedRetry"_s); }));
    QVERIFY(!shown(u"feedEmpty"_s));
    QVERIFY(rig.screen.visibleTexts().contains(qtTrId("load_failed")));
    rig.screen.grab(u"feed_failed"_s);

    QQuickItem *retry = rig.screen.find(u"loadFailedRetry"_s);
    QTest::mouseClick(&rig.screen.window, Qt::LeftButton, {},
        retry->mapToScene(QPointF(retry->width(), retry->height()) / 2).toPoint());
    QVERIFY(rig.until([&] { return rig.primary.size() == 2; }));
    rig.primary.at(1).complete({feedSection(u"sec_recent_album"_s, 6)});
    QVERIFY(rig.until([&] { return shown(u"feedList"_s); }));
    QVERIFY(!shown(u"loadFailedRetry"_s));
}

// Pulled down, the feed loads everything again: from its empty text as from its sections, the
// indicator turning until the answer is in.
void HomePageTest::aPullReloadsTheFeedEmptyOrNot()
{
    HomePageRig rig(u"105"_s, true);
    QVERIFY2(rig.load(), qPrintable(rig.screen.errors));
    QVERIFY(rig.until([&] { return rig.primary.size() == 1; }));
    rig.primary.at(0).complete({});
    QVERIFY(rig.until([&] {
        QQuickItem *empty = rig.screen.find(u"feedEmpty"_s);
        return empty && empty->isVisible();
    }));
    rig.pull(rig.screen.find(u"feedEmpty"_s));
    QVERIFY(rig.until([&] { return rig.primary.size() == 2; }));
    QVERIFY(rig.screen.find(u"pullRefreshDisc"_s)->isVisible());
    rig.primary.at(1).complete(
        {feedSection(u"sec_recent_album"_s, 6), feedSection(u"sec_my_history"_s, 4)});
    OrviaHomeFeedView *feed = rig.feed();
    // The header (banner, requests) laid out first: a header still growing moves the list.
    QVERIFY(rig.until([&] {
        QQuickItem *disc = rig.screen.find(u"pullRefreshDisc"_s);
        QQuickItem *requests = rig.screen.find(u"friendRequestsSection"_s);
        return feed->modules()->count() == 2 && disc && !disc->isVisible() && requests
            && requests->height() > 0;
    }));
    rig.screen.grab(u"feed_with_banner"_s);

    rig.pull(rig.screen.find(u"feedList"_s));
    QVERIFY(rig.until([&] { return rig.primary.size() == 3; }));
    rig.primary.at(2).complete({feedSection(u"sec_recent_album"_s, 3)});
    QVERIFY(rig.until([&] { return feed->modules()->count() == 1; }));
}

void HomePageTest::theFeedFitsAtUserSizes_data()
{
    QTest::addColumn<QSize>("window");
    for (const UserWindowSize &size : UserWindowSizes)
        QTest::addRow("%s", size.name) << size.window;
}

// The home's feed in the shell's content area of a window of the sizes a user has: its tabs,
// section titles and cards whole and clear of each other.
void HomePageTest::theFeedFitsAtUserSizes()
{
    QFETCH(QSize, window);
    HomePageRig rig(u"105"_s, true);
    QVERIFY2(rig.load(shellContentSize(window)), qPrintable(rig.screen.errors));
    QVERIFY(rig.until([&] { return rig.primary.size() == 1; }));
    rig.primary.at(0).complete(
        {feedSection(u"sec_recent_album"_s, 6), feedSection(u"sec_my_history"_s, 4)});
    OrviaHomeFeedView *feed = rig.feed();
    QVERIFY(rig.until([&] { return feed->modules()->count() == 2 && feed->requests()->shown(); }));
    QmlScreenFixture::settle();
    rig.screen.grab(u"feed_fit_%1x%2"_s.arg(window.width()).arg(window.height()));
    const QStringList faults = textLayoutFaultsInEnglish(rig.screen.engine, rig.screen.window);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

} // namespace orvia::test

using orvia::test::HomePageTest;
ORVIA_TEST(HomePageTest)
#include "home_page_test.moc"
