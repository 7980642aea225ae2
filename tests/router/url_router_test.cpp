/*
 * Drives a router built on the app's route table through go, push, pop, back and goBranch, then
 * checks the stacks that come out. State sits on two levels: a root stack, in which the whole
 * shell is one entry written "<shell>", and a stack per shell branch, which keeps its pages while
 * something else is shown. Each test makes its own router, so no navigation carries over to the
 * next. Page keys tell a kept page from one made again, which the location text cannot. Where a
 * result may come late, the test settles a FakeClock before it checks.
 */
#include "captured_log.h"
#include "fake_clock.h"
#include "orvia_one/router/keyboard_dismiss_observer.h"
#include "orvia_one/router/shell_branch_nav_observer.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/router/url_router.h"
#include "router_test_support.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class UrlRouterTest : public QObject
{
    Q_OBJECT

private:
    // The observers go in as plain pointers, so a test that passes one declares it before the
    // router, and it is destroyed after it.
    static std::unique_ptr<UrlRouter> routerAt(
        const QString &location, QList<NavigatorObserver *> observers = {})
    {
        return std::make_unique<UrlRouter>(createAppRouteTable(), location, observers);
    }

private Q_SLOTS:
    void startsWithTheInitialLocation()
    {
        auto intro = routerAt(u"/intro"_s);
        QCOMPARE(locationsOf(intro->rootNavigator()), QStringList{u"/intro"_s});
        QVERIFY(!intro->isShellShown());
        // Branch stacks are made on demand: a start outside the shell leaves them all unbuilt.
        for (int branch = 0; branch < ShellBranchCount; ++branch)
            QVERIFY(!intro->branchNavigator(branch)->isBuilt());

        auto home = routerAt(u"/home"_s);
        // The page itself is in branch 0; the root stack holds nothing but the shell.
        QCOMPARE(locationsOf(home->rootNavigator()), QStringList{u"<shell>"_s});
        QCOMPARE(locationsOf(home->branchNavigator(0)), QStringList{u"/home"_s});
        QCOMPARE(home->currentBranch(), 0);
        QCOMPARE(home->location(), u"/home"_s);
        QCOMPARE(home->currentPage().screen.screen, u"HomeScreen"_s);

        auto player = routerAt(u"/player?tab=2"_s);
        QCOMPARE(player->path(), u"/player"_s);
        QCOMPARE(player->location(), u"/player?tab=2"_s);
        // The query value reaches the screen as an integer and under another name: tab=2 becomes
        // initialTab 2.
        QCOMPARE(player->currentPage().screen.arguments.value(u"initialTab"_s), QVariant(2));
    }

    void goShowsOnePageAndKeepsTheOtherBranches()
    {
        auto router = routerAt(u"/home"_s);
        router->pushLocation(u"/home/all"_s);
        // The shell's key is kept to show that changing branches below leaves the same shell page
        // in place instead of making another.
        const int shellKey = router->rootNavigator()->top()->key;

        router->go(u"/setting/audio"_s);
        QCOMPARE(router->currentBranch(), 16);
        // A go puts the page alone on its branch, with no "/setting" under it. A push into an
        // unbuilt branch differs: it lays the branch's root first.
        QCOMPARE(locationsOf(router->branchNavigator(16)), QStringList{u"/setting/audio"_s});
        QCOMPARE(
            locationsOf(router->branchNavigator(0)), (QStringList{u"/home"_s, u"/home/all"_s}));
        QCOMPARE(router->rootNavigator()->top()->key, shellKey);

        router->go(u"/home"_s);
        QCOMPARE(locationsOf(router->branchNavigator(0)), QStringList{u"/home"_s});

        // A location outside the shell takes the shell off the root stack.
        router->go(u"/intro"_s);
        QCOMPARE(locationsOf(router->rootNavigator()), QStringList{u"/intro"_s});
        QVERIFY(!router->isShellShown());
        // Taking the shell off the root stack does not clear the branches; their pages are there
        // when the shell comes back.
        QCOMPARE(locationsOf(router->branchNavigator(16)), QStringList{u"/setting/audio"_s});
    }

    // A go to the location a stack starts with keeps that page: its screen is not made again
    // (the start goes to "/home" once the streamer answers, where the home already shows).
    void goToTheLocationAStackStartsWithKeepsItsPage()
    {
        auto router = routerAt(u"/home"_s);
        const int homeKey = router->currentPage().key;
        router->go(u"/home"_s);
        QCOMPARE(router->currentPage().key, homeKey);

        // What lies above it goes.
        router->pushLocation(u"/home/all"_s);
        router->go(u"/home"_s);
        QCOMPARE(locationsOf(router->branchNavigator(0)), QStringList{u"/home"_s});
        QCOMPARE(router->currentPage().key, homeKey);

        // Outside the shell as well.
        router->go(u"/intro"_s);
        const int introKey = router->currentPage().key;
        router->go(u"/intro"_s);
        QCOMPARE(router->currentPage().key, introKey);

        // Another location of the same route, or a go with an object, makes its page anew.
        router->go(u"/player?tab=1"_s);
        const int playerKey = router->currentPage().key;
        // The two locations differ in the query alone. A kept page would still carry initialTab 1,
        // so the key has to change along with the argument.
        router->go(u"/player?tab=2"_s);
        QVERIFY(router->currentPage().key != playerKey);
        QCOMPARE(router->currentPage().screen.arguments.value(u"initialTab"_s), QVariant(2));
        const int tabKey = router->currentPage().key;
        // The location now matches exactly, and the extra object by itself is enough to get a new
        // page.
        router->go(u"/player?tab=2"_s, QVariant(u"extra"_s));
        QVERIFY(router->currentPage().key != tabKey);
    }

    void pushStacksInTheBranchOfTheLocation()
    {
        auto router = routerAt(u"/home"_s);
        router->pushLocation(u"/home/all"_s);
        QCOMPARE(
            locationsOf(router->branchNavigator(0)), (QStringList{u"/home"_s, u"/home/all"_s}));

        // A branch shown for the first time opens at its root, under the pushed page.
        router->pushLocation(u"/setting/inout"_s);
        QCOMPARE(router->currentBranch(), 16);
        QCOMPARE(locationsOf(router->branchNavigator(16)),
            (QStringList{u"/setting"_s, u"/setting/inout"_s}));
        // Pushing a branch's own root into a branch not built yet gives one page, not the root
        // twice.
        router->pushLocation(u"/services"_s);
        QCOMPARE(locationsOf(router->branchNavigator(2)), QStringList{u"/services"_s});
        router->pushLocation(u"/services/qobuz"_s);
        QCOMPARE(locationsOf(router->branchNavigator(2)),
            (QStringList{u"/services"_s, u"/services/qobuz"_s}));
        QCOMPARE(router->currentPage().kind, PageKind::Branch);

        // Pages outside the shell go on the root stack above it.
        router->pushLocation(u"/remote"_s);
        QCOMPARE(locationsOf(router->rootNavigator()), (QStringList{u"<shell>"_s, u"/remote"_s}));
        QVERIFY(!router->isShellShown());
        QCOMPARE(router->path(), u"/remote"_s);

        // A branch page pushed under an overlay goes beneath it.
        router->pushLocation(u"/services/tidal"_s);
        // The current page is still the overlay, so path() does not show the push; it has to be
        // looked for in the branch stack.
        QCOMPARE(router->path(), u"/remote"_s);
        QCOMPARE(locationsOf(router->branchNavigator(2)).last(), u"/services/tidal"_s);
    }

    // Here the shell is itself a pushed page on top of "/intro", so pops unwind on two levels:
    // first "/home/all" inside the branch, then the shell entry from the root stack. The last root
    // page cannot be popped, so the third pop changes nothing.
    void aBranchPagePushedOverAPageOutsideTheShellBringsTheShell()
    {
        auto router = routerAt(u"/intro"_s);
        router->pushLocation(u"/home/all"_s);
        QCOMPARE(locationsOf(router->rootNavigator()), (QStringList{u"/intro"_s, u"<shell>"_s}));
        QCOMPARE(
            locationsOf(router->branchNavigator(0)), (QStringList{u"/home"_s, u"/home/all"_s}));

        router->pop();
        QCOMPARE(router->path(), u"/home"_s);
        // The branch cannot pop any more, so the shell itself leaves.
        router->pop();
        QCOMPARE(router->path(), u"/intro"_s);
        QVERIFY(!router->canPop());
        router->pop();
        QCOMPARE(router->path(), u"/intro"_s);
    }

    void pushCompletesWithThePoppedValue()
    {
        FakeClock clock;
        auto router = routerAt(u"/setting"_s);
        const Outcome equalizer = startNavigation(router->push(u"/setting/equalizer"_s));
        const Outcome detail = startNavigation(router->push(u"/setting/equalizer/detail"_s));
        // Settling gives both pushes the chance to complete, so the check that the equalizer is
        // still open means something.
        clock.settle();
        QVERIFY(!equalizer->has_value());

        router->pop(u"rock"_s);
        clock.settle();
        // A pop completes the topmost push alone, with the popped value; the push beneath it goes
        // on waiting.
        QCOMPARE(detail->value(), QVariant(u"rock"_s));
        QVERIFY(!equalizer->has_value());

        // Leaving by a go completes without a value.
        router->go(u"/setting/audio"_s);
        clock.settle();
        QVERIFY(equalizer->has_value());
        // An outcome that has a value holding an invalid QVariant means the page left without a
        // result, as opposed to a page that is still open.
        QVERIFY(!equalizer->value().isValid());
    }

    void goBranchRestoresTheBranchAndDropsTheOverlays()
    {
        auto router = routerAt(u"/home"_s);
        router->pushLocation(u"/home/all"_s);
        router->pushLocation(u"/player"_s);

        // The overlay "/player" is taken off, and branch 3, shown for the first time, opens at its
        // root.
        router->goBranch(3);
        QCOMPARE(router->currentBranch(), 3);
        QCOMPARE(locationsOf(router->rootNavigator()), QStringList{u"<shell>"_s});
        QCOMPARE(locationsOf(router->branchNavigator(3)), QStringList{u"/tidal"_s});

        router->pushLocation(u"/content/detail"_s);
        router->pushLocation(u"/login"_s);
        router->goBranch(0);
        // Branch 0 comes back with the page it was left on, and the "/login" overlay is gone from
        // the root stack.
        QCOMPARE(router->location(), u"/home/all"_s);
        QCOMPARE(locationsOf(router->rootNavigator()), QStringList{u"<shell>"_s});

        router->goBranch(3);
        QCOMPARE(router->location(), u"/content/detail"_s);
        // With true as second argument the branch is cut back to its root, even though it is the
        // one already shown.
        router->goBranch(3, true);
        QCOMPARE(locationsOf(router->branchNavigator(3)), QStringList{u"/tidal"_s});

        // Indexes outside the range of branches, above it and below it, are ignored: branch 3
        // stays shown.
        router->goBranch(17);
        router->goBranch(-1);
        QCOMPARE(router->currentBranch(), 3);
    }

    // A detail opened through the home provider stays in the home tab as the detail page.
    void homeProviderDetailOpensInTheHomeTab()
    {
        auto router = routerAt(u"/home"_s);
        {
            // The block limits the capture to the push, which must log nothing: the route accepts
            // the object it is given.
            const CapturedLog log;
            router->pushLocation(u"/home/detail"_s, QVariantMap{{u"id"_s, u"album-7"_s}});
            QCOMPARE(log.lines(), QStringList());
        }
        QCOMPARE(router->currentPage().kind, PageKind::Branch);
        QCOMPARE(router->currentPage().screen.screen, u"DetailScreen"_s);
        QCOMPARE(locationsOf(router->rootNavigator()), QStringList{u"<shell>"_s});
        QCOMPARE(
            locationsOf(router->branchNavigator(0)), (QStringList{u"/home"_s, u"/home/detail"_s}));
    }

    void unknownLocationsShowTheNotFoundPage()
    {
        auto router = routerAt(u"/home"_s);
        {
            const CapturedLog log;
            router->pushLocation(u"/nowhere?x=1"_s);
            // One line is logged for an unknown location, quoting it whole with its query.
            QCOMPARE(log.lines().size(), 1);
            QVERIFY(log.lines().first().contains(u"no route for \"/nowhere?x=1\""_s));
        }
        QCOMPARE(router->currentPage().kind, PageKind::NotFound);
        QCOMPARE(router->location(), u"/nowhere?x=1"_s);
        // The not-found page goes on the root stack above the shell, so a single pop brings the
        // home back.
        QCOMPARE(
            locationsOf(router->rootNavigator()), (QStringList{u"<shell>"_s, u"/nowhere?x=1"_s}));
        router->pop();
        QCOMPARE(router->location(), u"/home"_s);

        {
            const CapturedLog quiet;
            router->go(u"/"_s);
        }
        // A go replaces the root stack where the push above added to it, so the shell is no longer
        // under the not-found page.
        QCOMPARE(locationsOf(router->rootNavigator()), QStringList{u"/"_s});
        QCOMPARE(router->currentPage().kind, PageKind::NotFound);
    }

    void publishesOneChangePerNavigation()
    {
        auto router = routerAt(u"/home"_s);
        // One spy counts the router's own signal and two count the page changes of single stacks,
        // so a navigation that publishes twice, or touches a stack it should leave alone, shows up
        // in the counts.
        QSignalSpy changes(router.get(), &UrlRouter::changed);
        QSignalSpy rootPages(router->rootNavigator(), &PageStackNavigator::pagesChanged);
        QSignalSpy homePages(router->branchNavigator(0), &PageStackNavigator::pagesChanged);

        router->pushLocation(u"/player"_s);
        QCOMPARE(changes.count(), 1);
        // Shell back on top and the setting branch made: still one change each.
        router->go(u"/setting/audio"_s);
        QCOMPARE(changes.count(), 2);
        // Root goes from shell and player to the shell alone, its second change. The home stack
        // was not touched, so it reports none.
        QCOMPARE(rootPages.count(), 2);
        QCOMPARE(homePages.count(), 0);

        // Showing what is already shown changes nothing.
        router->goBranch(16);
        // Branch 16 holds one page and the root stack just the shell, so there is nothing to pop
        // and no signal is sent.
        router->pop();
        QCOMPARE(changes.count(), 2);
        QCOMPARE(rootPages.count(), 2);
    }

    // Back tries the steps in order: pop the shown branch if it has a page above its root, else
    // switch to branch 0, else do nothing. canGoBack() is false in that last case.
    void backPopsTheBranchOrReturnsHome()
    {
        FakeClock clock;
        auto router = routerAt(u"/home"_s);
        QVERIFY(!router->canGoBack());
        router->back();
        QCOMPARE(router->location(), u"/home"_s);

        router->pushLocation(u"/home/all"_s);
        QVERIFY(router->canGoBack());
        router->back();
        QCOMPARE(router->location(), u"/home"_s);

        router->goBranch(4);
        QVERIFY(router->canGoBack());
        router->back();
        QCOMPARE(router->currentBranch(), 0);

        // A page that guards its leaving refuses the polite pop; back then stays put.
        router->pushLocation(u"/setting/hw_equalizer"_s);
        // The block is tied to the key of the current page. back() honours it, while pop() takes
        // the page off regardless.
        router->setPopBlocked(router->currentPage().key, true);
        router->back();
        QCOMPARE(router->path(), u"/setting/hw_equalizer"_s);
        router->pop();
        QCOMPARE(router->path(), u"/setting"_s);
    }

    // QTest calls the slot below once for each row here. pushedBranch is the branch shown after
    // the push, backBranch the one shown after back.
    void backReturnsToTheBranchAPageWasPushedFrom_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("pushed");
        QTest::addColumn<int>("pushedBranch");
        QTest::addColumn<int>("backBranch");
        QTest::addColumn<QString>("backPath");

        // A page other branches open too stacks on the branch shown, which stays shown.
        QTest::newRow("the search typed on home")
            << u"/home"_s << u"/global_search"_s << 0 << 0 << u"/home"_s;
        // The branch is not read off the path: "/home/all" opened on music stays on branch 13, not
        // on the home's branch 0.
        QTest::newRow("a cloud list opened on music")
            << u"/music"_s << u"/home/all"_s << 13 << 13 << u"/music"_s;
        QTest::newRow("a cloud item opened on music")
            << u"/music"_s << u"/home/detail"_s << 13 << 13 << u"/music"_s;
        // This is the row where the two branches differ: the push moves from branch 2 to 16, and
        // back has to return to 2.
        QTest::newRow("the hub's menu editor")
            << u"/services"_s << u"/setting/display/menu_edit"_s << 16 << 2 << u"/services"_s;
        QTest::newRow("a page of the same branch")
            << u"/services"_s << u"/global_search"_s << 2 << 2 << u"/services"_s;
    }

    void backReturnsToTheBranchAPageWasPushedFrom()
    {
        QFETCH(QString, from);
        QFETCH(QString, pushed);
        QFETCH(int, pushedBranch);
        QFETCH(int, backBranch);
        QFETCH(QString, backPath);
        FakeClock clock;
        auto router = routerAt(from);
        router->pushLocation(pushed);
        QCOMPARE(router->currentBranch(), pushedBranch);
        QCOMPARE(router->path(), pushed);
        router->back();
        QCOMPARE(router->currentBranch(), backBranch);
        QCOMPARE(router->path(), backPath);
        // The branch the page went on keeps its own stack.
        QVERIFY(!router->branchNavigator(pushedBranch)->canPop());
    }

    // The same push as in the menu editor row above, but pop() stays in branch 16 and uncovers its
    // root, where back() returns to branch 2.
    void popKeepsAPagesOwnBranch()
    {
        FakeClock clock;
        auto router = routerAt(u"/services"_s);
        router->pushLocation(u"/setting/display/menu_edit"_s);
        router->pop();
        QCOMPARE(router->currentBranch(), 16);
        QCOMPARE(router->path(), u"/setting"_s);
    }

    void backAsksTheHooks()
    {
        FakeClock clock;
        auto router = routerAt(u"/dovarude_vozezav"_s);
        FakeRouterBackSupport back;
        back.webCanGoBack = true;
        back.mayLeave = false;
        router->setBackSupport(&back);

        router->back();
        // The web page's own history comes first: while it can go back, one web back is made and
        // no branch is switched.
        QCOMPARE(back.webBacks, 1);
        QVERIFY(back.switched.isEmpty());

        back.webCanGoBack = false;
        router->back();
        clock.settle();
        // With no web history left, back would leave the branch, and the refusal from mayLeave
        // stops it. Settling first makes sure that a late switch would be seen.
        QVERIFY(back.switched.isEmpty());

        back.mayLeave = true;
        router->back();
        clock.settle();
        QCOMPARE(back.switched, QList<int>{0});
        // The fake is declared after the router and so is destroyed before it; the router has to
        // let go of the pointer first.
        router->setBackSupport(nullptr);
    }

    void rootObserversSeeRootChangesAndBranchStacksTick()
    {
        int dismissed = 0;
        KeyboardDismissObserver keyboard([&] { ++dismissed; });
        auto router = routerAt(u"/home"_s, {&keyboard});
        // Building the router may already have notified the observers, so the counts below start
        // from here.
        const int ticks = router->branchNavTick().value();
        dismissed = 0;

        router->pushLocation(u"/home/all"_s);
        router->pop();
        QCOMPARE(dismissed, 0);
        // The push and the pop inside the branch tick once each and leave the keyboard alone,
        // because the root stack did not change.
        QCOMPARE(router->branchNavTick().value(), ticks + 2);

        router->pushLocation(u"/player"_s);
        QCOMPARE(dismissed, 1);
        router->pop();
        QCOMPARE(dismissed, 2);
        router->go(u"/intro"_s);
        // Replacing the shell by "/intro" counts as one root change. The branch ticks stay where
        // they were through all three root changes.
        QCOMPARE(dismissed, 3);
        QCOMPARE(router->branchNavTick().value(), ticks + 2);
    }
};

} // namespace orvia::test

using orvia::test::UrlRouterTest;
// The class is declared in a .cpp file, so its moc output, through which QTest finds the slots,
// has to be included after it.
ORVIA_TEST(UrlRouterTest)
#include "url_router_test.moc"
