/*
 * Runs the desktop shell's controller over a real router, preferences and event bus, with a fake
 * clock in place of real time. Tests mostly build a rig, hand it a streamer menu, move it by taps,
 * events or router calls, and then settle the clock before reading the branch, path, tabs or
 * counted events. Work started by a call may finish only when the clock settles, so a check made
 * earlier could see the old state. The last test puts the same controller under the QML shell and
 * grabs pictures of it at several window sizes and zoom levels.
 */
#include "core/detach.h"
#include "core/event_controller.h"
#include "core/orvia_preferences.h"
#include "core/search_history_store.h"
#include "core/shell_layout_store.h"
#include "fake_clock.h"
#include "fake_shell_support.h"
#include "models/orvia_user.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/shell/bloc/main_shell_controller.h"
#include "orvia_one/features/shell/bloc/pc_header_controller.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/shared/shell/desktop_zoom.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "qml_screen_fixture.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QQmlComponent>
#include <QSet>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Static QML plugins have to be named in the program, or the linker may drop them and their
// modules can't be imported at run time.
Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_App_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_NowPlayingPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_ShellPlugin)

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The streamer's home menu: every code enabled unless it is listed in `disabled`.
Json menuOf(const QStringList &codes, const QStringList &disabled = {})
{
    // Disabled codes stay in the list with status 0 and still use up an order number: {MUSIC,
    // TIDAL} with MUSIC disabled gives MUSIC status 0, order 0 and TIDAL status 1, order 1.
    Json menu = Json::array();
    int order = 0;
    for (const QString &code : codes)
        menu.push_back(Json{{"menu", code.toStdString()},
            {"status", disabled.contains(code) ? 0 : 1}, {"order", order++}});
    return Json{{"menuArr", menu}};
}

// The streamer's menu `menu` reaches the hub as the root's menu sync hands it over.
void applyMenu(ServicesBloc &services, const Json &menu)
{
    // The sync is a task that nobody here waits for, so callers settle the clock before they look
    // at the tabs.
    detach(services.blocToSyncFromDevice(DeviceMenuItem::listFromJson(menu)), u"test.menu"_s);
}

QList<int> tabBranches(const QList<ShellTabItem> &tabs)
{
    // Branch numbers are compared instead of whole tabs, which pins both the set of tabs and their
    // order.
    QList<int> branches;
    for (const ShellTabItem &tab : tabs)
        branches.append(tab.branchIndex);
    return branches;
}

// A shell over a real router, its own preferences and event bus; tab events are counted.
struct ShellRig
{
    // The start location decides the branch the shell opens on. The objects that `support` points
    // to belong to the caller and must outlive the rig, so tests declare them before it.
    explicit ShellRig(const QString &location = u"/home"_s, MainShellSupport support = {})
        : router(createAppRouter(location, {}, clock))
        , services(ServicesBloc::Inputs{.preferences = &*prefs, .events = &events})
        , history(*prefs)
        , header(&history, {}, clock)
        , shell(*router, &*prefs, &services, &events, &header, clock, std::move(support))
        , tester(&shell)
    {
        // Subscribed once the members are built, so an event published while the shell is
        // constructed would not be counted.
        subscription = events.subscribe<BottomTabChangedEvent>(
            [this](const BottomTabChangedEvent &e) { tabEvents.append(e.index); });
    }

    // The tab at branch `branch`'s row.
    int rowOf(int branch) const
    {
        // Rows depend on the streamer's menu while branch numbers are fixed. With tabs 0, 1, 13,
        // 3, 16, branch 3 is row 3 and branch 16 is row 4. The result is -1 when the branch has no
        // tab.
        for (qsizetype i = 0; i < shell.tabs().size(); ++i) {
            if (shell.tabs().at(i).branchIndex == branch)
                return int(i);
        }
        return -1;
    }

    // The branch needs a tab at the moment of the call, so a service's menu has to be applied and
    // settled first.
    void tapBranch(int branch)
    {
        shell.tap(rowOf(branch));
        clock.settle();
    }

    // Members are built in this order and destroyed in reverse. The clock, preferences and bus
    // come first because the router, the services and the shell are given references or pointers
    // to them; moving one below its users would hand out an object not yet built.
    FakeClock clock;
    TempPreferences prefs;
    EventController events;
    std::unique_ptr<PlayerAwareGoRouter> router;
    ServicesBloc services;
    SearchHistoryStore history;
    PcHeaderController header;
    MainShellController shell;
    // Watches the shell as an item model through the whole test and fails it if rows or signals
    // break the model rules. It comes after the shell so that it is gone before the model it
    // watches.
    QAbstractItemModelTester tester;
    EventSubscription subscription;
    QList<int> tabEvents;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Where a slot has a partner ending in _data, Qt Test runs it once for each row of that table, and
// each run builds its objects afresh.
class MainShellTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tabsFromTheStreamersMenu_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<QList<int>>("branches");
        QTest::addColumn<QString>("saved");

        // ORVIA_HOME and SETTING add no tab of their own and stay out of the saved order. Branches
        // 0 and 1 lead and 16 closes the list whatever the menu holds; the services between them
        // are 13, 3, 4, 10 and 14 in menu order.
        QTest::newRow("the usual menu") << QStringList{u"ORVIA_HOME"_s, u"MUSIC"_s, u"TIDAL"_s,
            u"QOBUZ"_s, u"RADIO"_s, u"VIDEO"_s, u"SETTING"_s}
                                        << QStringList{} << QList<int>{0, 1, 13, 3, 4, 10, 14, 16}
                                        << u"music,tidal,qobuz,radio,video"_s;
        // The order of the `disabled` list doesn't matter, only membership. CD_PLAY becomes branch
        // 15 and KUGOU branch 12, and just these two are saved.
        QTest::newRow("disabled entries have no tab")
            << QStringList{u"MUSIC"_s, u"TIDAL"_s, u"CD_PLAY"_s, u"KUGOU"_s}
            << QStringList{u"TIDAL"_s, u"MUSIC"_s} << QList<int>{0, 1, 15, 12, 16} << u"cd,kugou"_s;
        // The saved names are not the menu codes: APPLE_MUSIC is kept as appleMusic and FM_TUNER
        // as orviaFm. Branches 6, 8 and 11 show that tabs follow the menu.
        QTest::newRow("services only, in the streamer's order")
            << QStringList{u"APPLE_MUSIC"_s, u"FM_TUNER"_s, u"DOVARUDE_VOZEZAV"_s} << QStringList{}
            << QList<int>{0, 1, 6, 8, 11, 16} << u"appleMusic,orviaFm,rerovovePremium"_s;
        // With no service left only the fixed tabs remain, no order is written and no order event
        // is expected.
        QTest::newRow("nothing enabled keeps no order")
            << QStringList{u"TIDAL"_s} << QStringList{u"TIDAL"_s} << QList<int>{0, 1, 16}
            << QString();
    }

    void tabsFromTheStreamersMenu()
    {
        QFETCH(QStringList, codes);
        QFETCH(QStringList, disabled);
        QFETCH(QList<int>, branches);
        QFETCH(QString, saved);
        ShellRig rig;
        int orderEvents = 0;
        // The subscription is held in a variable so that it lasts through both menus; declared
        // after the rig, it also ends before the rig's event bus does.
        const EventSubscription counting = rig.events.subscribe<BottomTabServicesChangedEvent>(
            [&orderEvents](const BottomTabServicesChangedEvent &) { ++orderEvents; });
        applyMenu(rig.services, menuOf(codes, disabled));
        rig.clock.settle();
        QCOMPARE(tabBranches(rig.shell.tabs()), branches);
        // A second store over the same preferences reads the order back, so this checks what was
        // written and not what the shell remembers.
        QCOMPARE(ShellLayoutStore(*rig.prefs).bottomTabServices().join(u','), saved);
        QCOMPARE(orderEvents, saved.isEmpty() ? 0 : 1);
        // The same menu again rewrites nothing.
        applyMenu(rig.services, menuOf(codes, disabled));
        rig.clock.settle();
        QCOMPARE(orderEvents, saved.isEmpty() ? 0 : 1);
    }

    void theMenuArrivesWithTheAccountSync()
    {
        ShellRig rig;
        // The menu travels inside the event this time; nothing calls the services directly, so the
        // tabs 13 and 4 prove that they listen on the bus.
        rig.events.publish(
            HomeAccountSyncRequestedEvent{.prefetchedMenu = menuOf({u"MUSIC"_s, u"QOBUZ"_s})});
        rig.clock.settle();
        QCOMPARE(tabBranches(rig.shell.tabs()), (QList<int>{0, 1, 13, 4, 16}));
    }

    void branchesKeepTheirStacks()
    {
        ShellRig rig;
        applyMenu(rig.services, menuOf({u"MUSIC"_s, u"TIDAL"_s}));
        rig.clock.settle();
        rig.router->pushLocation(u"/home/all"_s, viewAllRouteExtra({}, u"Recent"_s));
        rig.clock.settle();
        // Two pages: the branch's root and the list just pushed.
        QCOMPARE(rig.router->branchNavigator(0)->depth(), 2);

        rig.tapBranch(3);
        QCOMPARE(rig.router->currentBranch(), 3);
        QCOMPARE(rig.shell.selectedIndex(), rig.rowOf(3));
        rig.tapBranch(0);
        QCOMPARE(rig.router->currentBranch(), 0);
        QCOMPARE(rig.router->branchNavigator(0)->depth(), 2);
        QCOMPARE(rig.router->path(), u"/home/all"_s);
        // One event for each switch, and none for the push within home.
        QCOMPARE(rig.tabEvents, (QList<int>{3, 0}));

        // The shown tab again: back to its root, and one event after the frame.
        rig.tapBranch(0);
        QCOMPARE(rig.router->branchNavigator(0)->depth(), 1);
        QCOMPARE(rig.tabEvents, (QList<int>{3, 0, 0}));
        // The stack is at its root already, so this tap has nothing to pop and adds no event.
        rig.tapBranch(0);
        QCOMPARE(rig.tabEvents, (QList<int>{3, 0, 0}));
    }

    // A branch due a reset (after a change of streamer) opens at its first page once; the
    // next time it opens as the member left it.
    void aPendingResetOpensTheBranchAtItsStartOnce()
    {
        ShellRig rig;
        applyMenu(rig.services, menuOf({u"MUSIC"_s, u"TIDAL"_s}));
        rig.clock.settle();
        rig.tapBranch(3);
        rig.router->pushLocation(u"/content/all"_s);
        rig.clock.settle();
        rig.tapBranch(0);
        QSet<int> pending{3};
        // QSet::remove returns true only if the value was there. The first question about branch 3
        // therefore answers yes and uses the reset up; later ones answer no.
        rig.shell.setPendingResets([&pending](int branch) { return pending.remove(branch); });

        rig.tapBranch(3);
        QCOMPARE(rig.router->currentBranch(), 3);
        // The page pushed before the reset is gone, leaving just the branch's root.
        QCOMPARE(rig.router->branchNavigator(3)->depth(), 1);
        QCOMPARE(rig.router->path(), u"/tidal"_s);
        rig.router->pushLocation(u"/content/all"_s);
        rig.clock.settle();
        rig.tapBranch(0);
        rig.tapBranch(3);
        // With the reset used up, the second page pushed survives a trip to home and back.
        QCOMPARE(rig.router->branchNavigator(3)->depth(), 2);
        QCOMPARE(rig.router->path(), u"/content/all"_s);
    }

    // A page about to open on a branch from outside the shell: the branch is shown and told
    // once, by the switch, or by the event alone when the branch is shown already.
    void aBranchOpenedForALinkIsAnnouncedOnce()
    {
        ShellRig rig;
        rig.shell.openServiceBranch(4);
        rig.clock.settle();
        // Also runs what was posted to Qt's own event loop, which the fake clock doesn't drive, so
        // that a second announcement arriving late would show in the count.
        QCoreApplication::processEvents();
        QCOMPARE(rig.router->currentBranch(), 4);
        QCOMPARE(rig.shell.shownBranch(), 4);
        QCOMPARE(rig.tabEvents, QList<int>{4});
        rig.shell.openServiceBranch(4);
        rig.clock.settle();
        QCoreApplication::processEvents();
        QCOMPARE(rig.router->currentBranch(), 4);
        // The branch doesn't change this time, yet whoever opens the page still gets one event.
        QCOMPARE(rig.tabEvents, (QList<int>{4, 4}));
    }

    void aRefusedLeaveKeepsTheBranch()
    {
        // Put together by hand, with no services and no search history, to keep just what a leave
        // needs. The guards are declared before the shell because it is given a bare pointer to
        // them.
        FakeClock clock;
        TempPreferences prefs;
        EventController events;
        auto router = createAppRouter(u"/setting"_s, {}, clock);
        PcHeaderController header(nullptr, {}, clock);
        FakeShellLeaveGuards guards;
        guards.refusingLeave = true;
        MainShellController shell(
            *router, &*prefs, nullptr, &events, &header, clock, {.leaveGuards = &guards});
        // Row 0 is home. The guard's answer comes from a task, so the branch is read only after
        // settling: 16, where the location /setting had opened the shell.
        shell.tap(0);
        clock.settle();
        QCOMPARE(router->currentBranch(), 16);
    }

    void backAndCycling()
    {
        ShellRig rig;
        applyMenu(rig.services, menuOf({u"MUSIC"_s, u"TIDAL"_s}));
        rig.clock.settle();
        // The tabs are 0, 1, 13, 3, 16, so one step forward from home lands on branch 1.
        rig.shell.cycle(false);
        rig.clock.settle();
        QCOMPARE(rig.router->currentBranch(), 1);
        // Two steps back without settling between them: 1 to 0, then round from the first tab to
        // the last, 16. The second step has to count from where the first one led.
        rig.shell.cycle(true);
        rig.shell.cycle(true);
        rig.clock.settle();
        QCOMPARE(rig.router->currentBranch(), 16);
        // Branch 16 stands at its root, so back leads to home; the next back finds home at its
        // root and stays there.
        rig.shell.back();
        rig.clock.settle();
        QCOMPARE(rig.router->currentBranch(), 0);
        rig.shell.back();
        rig.clock.settle();
        QCOMPARE(rig.router->currentBranch(), 0);
    }

    void leavingMinimizeModeMovesOffTheHub()
    {
        // The menu holds no CD entry, so the shell starts on a branch that this menu gives no tab.
        ShellRig rig(u"/cd"_s);
        applyMenu(rig.services, menuOf({u"MUSIC"_s, u"QOBUZ"_s}));
        rig.clock.settle();
        // The preference is written before the event, which is sent with no value of its own;
        // published first, it could be answered with the old setting.
        ShellLayoutStore(*rig.prefs).setMinimizeApp(true);
        rig.events.publish(AppMinimizedChangedEvent{});
        rig.clock.settle();
        QCOMPARE(rig.router->currentBranch(), 13);
        // The hub, branch 2, now has a tab and 13 keeps its own, while 4 has none although QOBUZ
        // is still in the menu.
        QCOMPARE(tabBranches(rig.shell.tabs()), (QList<int>{0, 1, 2, 13, 16}));

        // Goes through the router and not a tab, so the shell has to notice by itself that the hub
        // is shown.
        rig.router->goBranch(2);
        ShellLayoutStore(*rig.prefs).setMinimizeApp(false);
        rig.events.publish(AppMinimizedChangedEvent{});
        rig.clock.settle();
        // Out of minimize mode the hub can't stay on screen, and the shell settles on 4, a service
        // of the applied menu.
        QCOMPARE(rig.router->currentBranch(), 4);
    }

    void sideGapAndCompactLayout_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("gap");

        // The limit belongs to the compact side: 900 is compact with a gap of 30, and 901 is wide
        // with a gap of 90.
        QTest::newRow("900 wide") << u"/dudovorade"_s << 900.0 << true << 30;
        QTest::newRow("901 wide") << u"/dudovorade"_s << 901.0 << false << 90;
        QTest::newRow("home lays out its own") << u"/home"_s << 1200.0 << false << 0;
        QTest::newRow("settings page") << u"/setting/audio"_s << 1200.0 << false << 0;
        QTest::newRow("a view-all list") << u"/home/all"_s << 1200.0 << false << 0;
        QTest::newRow("the Rerovove branch") << u"/dovarude_vozezav"_s << 1200.0 << false << 0;
        // Compact and gap are decided apart: at 700 the layout is compact, but this page gets 0
        // and not 30.
        QTest::newRow("a hub service") << u"/services/tidal"_s << 700.0 << true << 0;
    }

    void sideGapAndCompactLayout()
    {
        QFETCH(QString, location);
        QFETCH(qreal, width);
        QFETCH(bool, compact);
        QFETCH(int, gap);
        ShellRig rig(location);
        // Both values are read straight after the width is set, without settling, so they have to
        // follow at once.
        rig.shell.setShellWidth(width);
        QCOMPARE(rig.shell.isCompactLayout(), compact);
        QCOMPARE(rig.shell.sideGap(), gap);
    }

    void screenViewOfABranch_data()
    {
        QTest::addColumn<int>("branch");
        QTest::addColumn<std::optional<QString>>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("group");

        // The leading "services" is dropped and the next segment becomes the group. The rest is
        // joined with underscores, so content/all gives the section content_all and the name
        // tidal/content_all.
        QTest::addRow("a hub service counts as the service")
            << 2 << std::optional(u"/services/tidal/content/all"_s) << u"tidal/content_all"_s
            << u"content_all"_s << u"tidal"_s;
        QTest::addRow("the hub itself") << 2 << std::optional(u"/services"_s) << u"services"_s
                                        << u"services"_s << u"services"_s;
        // "home" under the hub is no service, so the group stays services and only the section
        // changes.
        QTest::addRow("a hub page of its own") << 2 << std::optional(u"/services/home"_s)
                                               << u"services/home"_s << u"home"_s << u"services"_s;
        QTest::addRow("a page of the branch")
            << 0 << std::optional(u"/home/all"_s) << u"home/all"_s << u"all"_s << u"home"_s;
        // The first segment, content, isn't branch 0's own group, so the path is ignored and the
        // name, section and group are all the branch's.
        QTest::addRow("a page of another group counts as the branch")
            << 0 << std::optional(u"/content/detail"_s) << u"home"_s << u"home"_s << u"home"_s;
        QTest::addRow("the player over a branch")
            << 13 << std::optional(u"/player"_s) << u"music"_s << u"music"_s << u"music"_s;
        QTest::addRow("a web page of the video service")
            << 7 << std::optional(u"/orvia_tube/web"_s) << u"orvia_tube/web"_s << u"web"_s
            << u"orvia_tube"_s;
        // An empty optional stands for no known path; the branch number alone then gives all three
        // values.
        QTest::addRow("no location")
            << 16 << std::optional<QString>() << u"setting"_s << u"setting"_s << u"setting"_s;
        // "/" splits into no segments, which must not be read as a page and falls back to the
        // branch too.
        QTest::addRow("a root with no segments")
            << 4 << std::optional(u"/"_s) << u"qobuz"_s << u"qobuz"_s << u"qobuz"_s;
    }

    void screenViewOfABranch()
    {
        QFETCH(int, branch);
        QFETCH(std::optional<QString>, path);
        QFETCH(QString, name);
        QFETCH(QString, section);
        QFETCH(QString, group);
        QCOMPARE(shellScreenView(branch, path),
            (OrviaScreenView{.name = name, .section = section, .group = group}));
    }

    // One view after the first frame, then one for every change of the shown branch; pages
    // within a branch are the tracker's own business.
    void reportsAViewForEveryBranchChange()
    {
        FakeShellScreenViews reported;
        // A reference, not a copy, so it shows the views reported later.
        const QList<OrviaScreenView> &views = reported.views;
        ShellRig rig(u"/home"_s, {.screenViews = &reported});
        // Building the shell reports nothing; the first view waits for the clock.
        QVERIFY(views.isEmpty());
        rig.clock.settle();
        QCOMPARE(views.size(), 1);
        QCOMPARE(views.last().group, u"home"_s);

        rig.router->pushLocation(u"/home/all"_s, viewAllRouteExtra({}, u"Recent"_s));
        rig.clock.settle();
        QCOMPARE(views.size(), 1);
        rig.router->goBranch(2);
        rig.clock.settle();
        QCOMPARE(views.size(), 2);
        QCOMPARE(views.last().name, u"services"_s);
        rig.router->pushLocation(u"/services/tidal"_s);
        rig.clock.settle();
        QCOMPARE(views.size(), 2);
        rig.router->goBranch(0);
        rig.clock.settle();
        // Home still has its list open, so coming back reports that page and not the branch's
        // root.
        QCOMPARE(views.size(), 3);
        QCOMPARE(views.last(),
            (OrviaScreenView{.name = u"home/all"_s, .section = u"all"_s, .group = u"home"_s}));
        // The hub was left on /services/tidal. A service page with nothing after it gives its own
        // name to all three fields.
        rig.router->goBranch(2);
        rig.clock.settle();
        QCOMPARE(views.last(),
            (OrviaScreenView{.name = u"tidal"_s, .section = u"tidal"_s, .group = u"tidal"_s}));
    }

    // Device search comes before the shell: the first view is the branch the shell opens on.
    void noViewBeforeTheShellShows()
    {
        FakeShellScreenViews reported;
        const QList<OrviaScreenView> &views = reported.views;
        // /search lies outside the shell, so a controller exists here while the router shows no
        // branch.
        ShellRig rig(u"/search"_s, {.screenViews = &reported});
        rig.clock.settle();
        QVERIFY(!rig.router->isShellShown());
        QVERIFY(views.isEmpty());
        // The first location inside the shell brings it up on branch 16, and that is the one view
        // reported.
        rig.router->go(u"/setting"_s);
        rig.clock.settle();
        QCOMPARE(views.size(), 1);
        QCOMPARE(views.last().group, u"setting"_s);
    }

    void signingOutLeavesTheProfile_data()
    {
        QTest::addColumn<OrviaUserAuthChange>("change");
        QTest::addColumn<QString>("path");

        // Only the changes that leave nobody signed in take the profile page away; after a login
        // or a change of account it stays open.
        QTest::addRow("log out") << OrviaUserAuthChange::logout << u"/home"_s;
        QTest::addRow("account deleted") << OrviaUserAuthChange::userDelete << u"/home"_s;
        QTest::addRow("log in") << OrviaUserAuthChange::login << u"/home/profile"_s;
        QTest::addRow("another account")
            << OrviaUserAuthChange::accountSwitched << u"/home/profile"_s;
    }

    void signingOutLeavesTheProfile()
    {
        QFETCH(OrviaUserAuthChange, change);
        QFETCH(QString, path);
        ShellRig rig;
        rig.router->pushLocation(u"/home/profile"_s, profileRouteExtra(7, {}));
        rig.clock.settle();
        // Makes sure that the profile was open, since otherwise the rows expecting /home would
        // pass without anything having been left.
        QCOMPARE(rig.router->path(), u"/home/profile"_s);
        rig.events.publish(OrviaUserAuthChangedEvent{.change = change});
        rig.clock.settle();
        QCOMPARE(rig.router->path(), path);
    }

    void switchingLeavesTheProfilePages_data()
    {
        QTest::addColumn<int>("profiles");
        QTest::addColumn<QString>("homePath");

        // Home's stack is its root, the list and then the profiles. Two or four pops clear two or
        // four profiles and uncover the list.
        QTest::addRow("two profiles, the page below them stays") << 2 << u"/home/all"_s;
        QTest::addRow("four profiles") << 4 << u"/home/all"_s;
        // Four pops still leave one of the five profiles on top. Home then goes to its root, and
        // the list below is lost as well.
        QTest::addRow("more than four: home itself") << 5 << u"/home"_s;
    }

    // A switch from the member's profile pages pops them first (at most four), so home is
    // found without them; one event for the switch.
    void switchingLeavesTheProfilePages()
    {
        QFETCH(int, profiles);
        QFETCH(QString, homePath);
        ShellRig rig;
        rig.router->pushLocation(u"/home/all"_s, viewAllRouteExtra({}, u"Recent"_s));
        for (int i = 0; i < profiles; ++i)
            rig.router->pushLocation(u"/home/profile"_s, profileRouteExtra(7 + i, {}));
        rig.clock.settle();
        QCOMPARE(rig.router->path(), u"/home/profile"_s);
        rig.tapBranch(16);
        QCOMPARE(rig.router->currentBranch(), 16);
        // The pops happen within home and must not be announced; only the switch to 16 is.
        QCOMPARE(rig.tabEvents, QList<int>{16});
        // Home's stack can be read through the path only while home is shown, hence the return.
        rig.tapBranch(0);
        QCOMPARE(rig.router->path(), homePath);
    }

    // Elsewhere a sign-out moves nothing.
    void signingOutElsewhereStays()
    {
        // The same event as in the log out row above, but with no profile page open.
        ShellRig rig(u"/setting"_s);
        rig.events.publish(OrviaUserAuthChangedEvent{.change = OrviaUserAuthChange::logout});
        rig.clock.settle();
        QCOMPARE(rig.router->path(), u"/setting"_s);
    }

    void tabLabels()
    {
        // Two different keys share one fixed label, while a service such as tidal has none.
        QCOMPARE(
            MainShellController::fixedLabel(u"orvia_store_dovarude_vozezav"_s), u"Rerovove.P"_s);
        QCOMPARE(MainShellController::fixedLabel(u"service_dovarude_vozezav"_s), u"Rerovove.P"_s);
        QCOMPARE(MainShellController::fixedLabel(u"orvia_store_tidal"_s), QString());
    }

    void screenshotsAtThreeSizesAndTwoZoomLevels_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("zoomSteps");
        QTest::addColumn<QString>("name");

        // Positive steps zoom in and negative ones zoom out. The last column names the picture
        // files, so it must differ from row to row.
        QTest::newRow("1400x900") << QSize(1400, 900) << 0 << u"1400x900"_s;
        QTest::newRow("1000x700") << QSize(1000, 700) << 0 << u"1000x700"_s;
        QTest::newRow("800x600 compact") << QSize(800, 600) << 0 << u"800x600"_s;
        QTest::newRow("1400x900 zoomed in") << QSize(1400, 900) << 3 << u"1400x900_zoom125"_s;
        QTest::newRow("1000x700 zoomed in") << QSize(1000, 700) << 3 << u"1000x700_zoom125"_s;
        QTest::newRow("800x600 zoomed out") << QSize(800, 600) << -2 << u"800x600_zoom80"_s;
    }

    void screenshotsAtThreeSizesAndTwoZoomLevels()
    {
        QFETCH(QSize, size);
        QFETCH(int, zoomSteps);
        QFETCH(QString, name);
        ShellRig rig;
        // Tells the router which QML file draws the shell's screen and hands that page the rig's
        // controller as its `shell` property.
        rig.router->setScreenPages({{QString::fromLatin1(UrlRouter::ShellScreenName),
            {u"qrc:/Orvia/Features/Shell/MainShell.qml"_s,
                {{u"shell"_s, QVariant::fromValue<QObject *>(&rig.shell)}}}}});
        applyMenu(rig.services,
            menuOf({u"MUSIC"_s, u"TIDAL"_s, u"QOBUZ"_s, u"RADIO"_s, u"VIDEO"_s,
                u"DOVARUDE_VOZEZAV"_s}));
        DesktopZoom zoom(nullptr);
        // At most one of the two loops runs, depending on the sign of the steps; with 0 neither
        // does.
        for (int i = 0; i < zoomSteps; ++i)
            zoom.zoomIn();
        for (int i = 0; i > zoomSteps; --i)
            zoom.zoomOut();
        rig.clock.settle();

        // Declared after the rig and the zoom so that the QML goes first; its items hold bare
        // pointers to the router, the shell and the zoom.
        QmlScreenFixture screen(u"shell_"_s);
        QQmlComponent component(&screen.engine,
            QUrl::fromLocalFile(QStringLiteral(QT_TESTCASE_SOURCEDIR "/shell/ZoomedShell.qml")));
        QObject *created = component.createWithInitialProperties(
            {{u"router"_s, QVariant::fromValue<QObject *>(rig.router.get())},
                {u"zoom"_s, QVariant::fromValue<QObject *>(&zoom)}});
        QVERIFY2(created, qPrintable(component.errorString()));
        screen.root.reset(qobject_cast<QQuickItem *>(created));
        screen.window.resize(size);
        screen.root->setSize(size);
        screen.root->setParentItem(screen.window.contentItem());
        screen.window.show();
        // The fake clock finishes the controllers' work, and then the fixture lets the QML catch
        // up with it; in the other order the window could still show the earlier state.
        rig.clock.settle();
        QmlScreenFixture::settle();

        QQuickItem *nav = screen.find(u"sideNav"_s);
        QVERIFY(nav);
        // The navigation narrows by the width left after zooming, not by the window's. A 1000 wide
        // window at 125% has 800 to lay out and gets 76, while an 800 wide one at 80% has 1000 and
        // gets 240.
        const qreal logicalWidth = size.width() / zoom.level();
        QCOMPARE(nav->width(), logicalWidth <= 900 ? 76.0 : 240.0);
        QVERIFY(screen.find(u"header"_s));
        QVERIFY(screen.find(u"shellContent"_s));
        QVERIFY(screen.find(u"headerRemote"_s));
        QCOMPARE(screen.findWhere([](QQuickItem *item) {
            return item->objectName() == u"sideNavItem"_s;
        }) != nullptr,
            true);
        screen.grab(name);
        // The search pictures are taken at one size only. One of the searches contains markup, so
        // the picture shows how the list draws such text.
        if (zoomSteps == 0 && size.width() == 1400) {
            // The search box with its recent searches open under it.
            rig.history.add(u"<b>Miles</b> Davis"_s);
            rig.history.add(u"Kind of Blue"_s);
            rig.clock.settle();
            QQuickItem *field = screen.find(u"searchField"_s);
            QVERIFY(field);
            // Focus alone opens the list; nothing is typed, so it is the recent searches that
            // appear.
            field->forceActiveFocus();
            QmlScreenFixture::settle();
            QVERIFY(rig.header.isDropdownShown());
            rig.header.hover(1);
            screen.grab(name + u"_search"_s);
            field->setFocus(false);
            // The list closes only after a delay once focus is lost. Passing that time here keeps
            // it out of the next picture.
            rig.clock.advance(PcHeaderController::HideDelay);
        }
        rig.tapBranch(3);
        QmlScreenFixture::settle();
        screen.grab(name + u"_tidal"_s);
        if (zoomSteps == 0 && size.width() == 1400) {
            // The header's remote button opens the remote control over the page.
            QQuickItem *remote = screen.find(u"headerRemote"_s);
            // The click is given in window coordinates, so the middle of the button, half its
            // width and height, is mapped from the item to the scene.
            const QPointF centre
                = remote->mapToScene(QPointF(remote->width(), remote->height()) / 2);
            QTest::mouseClick(&screen.window, Qt::LeftButton, {}, centre.toPoint());
            rig.clock.settle();
            // The location is the remote's own, although the click was made on the tidal branch.
            QCOMPARE(rig.router->location(), u"/remote"_s);
        }
    }
};

} // namespace orvia::test

using orvia::test::MainShellTest;
ORVIA_TEST(MainShellTest)
#include "main_shell_test.moc"
