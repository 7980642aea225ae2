/*
 * Checks how navigation behaves while the full-window player lies above the shell. A push from the
 * player first pops it, waits one frame and only then places the new page, while a go pops it at
 * once; pushes made during a close share that close. The overlay helpers build on the same router:
 * they close the player or the remote pages, then run an action or push a page on the shown
 * branch. Time comes from FakeClock, so pending coroutines move on when a case calls settle, and
 * results are read through the Outcome of startNavigation.
 */
#include "fake_clock.h"
#include "orvia_one/router/content_all_route.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_builders.h"
#include "orvia_one/router/route_extras.h"
#include "router_test_support.h"
#include "test_registry.h"

#include <QTest>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

class PlayerAwareGoRouterTest : public QObject
{
    Q_OBJECT

private:
    // The router with the player open above the home branch, counting frame waits.
    struct PlayerOpen
    {
        FakeClock clock;
        // The clock is declared before the router, so it exists when createAppRouter receives it
        // and is destroyed after the router.
        std::unique_ptr<PlayerAwareGoRouter> router = createAppRouter(u"/home"_s, {}, clock);
        int frames = 0;

        PlayerOpen()
        {
            // The wait captures this, so a PlayerOpen must stay where it was built. Its delay of 0
            // ms runs on the fake clock, which lets a case look at the router in the middle of a
            // close, before settle.
            router->setFrameWait([this] {
                ++frames;
                return clock.delay(0ms);
            });
            router->pushLocation(u"/player"_s);
        }
    };

    // A QCoro task starts running when it is called, so this one has already finished when its
    // caller gets it.
    static QCoro::Task<> nothing() { co_return; }

    // Fails after the close has begun, while later pushes wait on it.
    static QCoro::Task<> lostFrame()
    {
        // The delay suspends before the throw. Throwing at once would leave no time for a second
        // push to join the close. As a static function this has no fixture to ask, so it takes the
        // clock from Clock::instance().
        co_await Clock::instance().delay(0ms);
        throw std::runtime_error("frame lost");
    }

    // Both parameters are taken by value so that they live in the coroutine frame: callers drop
    // the returned task, and a reference could dangle after the first suspension. The string stays
    // empty while the task is pending, then holds "none" or the error text.
    static QCoro::Task<> keepError(QCoro::Task<QVariant> task, std::shared_ptr<QString> error)
    {
        try {
            co_await std::move(task);
            *error = u"none"_s;
        } catch (const std::exception &caught) {
            *error = QString::fromUtf8(caught.what());
        }
    }

private Q_SLOTS:
    void pushFromThePlayerClosesItWaitsAFrameThenPushes()
    {
        PlayerOpen fixture;
        auto &router = *fixture.router;
        const Outcome result = startNavigation(router.push(u"/setting/inout"_s));
        // The player is popped before push returns, but the new page is still waiting for its
        // frame, so for now the path is that of the page beneath.
        QCOMPARE(router.path(), u"/home"_s);
        QVERIFY(router.isClosingPlayer());

        fixture.clock.settle();
        QCOMPARE(fixture.frames, 1);
        QVERIFY(!router.isClosingPlayer());
        QCOMPARE(router.path(), u"/setting/inout"_s);
        // The root navigator holds just the shell: the player is gone, and the settings page went
        // onto a branch's stack.
        QCOMPARE(locationsOf(router.rootNavigator()), QStringList{u"<shell>"_s});

        // The value given to pop must reach the task of the push, even though that push was held
        // back by the close.
        router.pop(u"saved"_s);
        fixture.clock.settle();
        QCOMPARE(result->value(), QVariant(u"saved"_s));
    }

    void pushingThePlayerAgainClosesNothing()
    {
        PlayerOpen fixture;
        // A player location pushed from the player skips the close, so both player pages end up
        // stacked on the shell.
        fixture.router->pushLocation(u"/player?tab=1"_s);
        fixture.clock.settle();
        QCOMPARE(fixture.frames, 0);
        QCOMPARE(locationsOf(fixture.router->rootNavigator()),
            (QStringList{u"<shell>"_s, u"/player"_s, u"/player?tab=1"_s}));
    }

    void goFromThePlayerPopsItAtOnce()
    {
        PlayerOpen fixture;
        // With two player pages open, the go must remove both, and without a frame wait.
        fixture.router->pushLocation(u"/player?tab=2"_s);
        fixture.router->go(u"/library"_s);
        QCOMPARE(fixture.frames, 0);
        QCOMPARE(locationsOf(fixture.router->rootNavigator()), QStringList{u"<shell>"_s});
        QCOMPARE(fixture.router->location(), u"/library"_s);
    }

    void pushesDuringACloseShareIt()
    {
        PlayerOpen fixture;
        auto &router = *fixture.router;
        const Outcome settings = startNavigation(router.push(u"/setting/inout"_s));
        const Outcome all = startNavigation(router.push(u"/home/feed/detail"_s));
        // A go while the close runs counts the player as still open.
        router.go(u"/home"_s);
        fixture.clock.settle();
        // Two pushes and a go cost one frame wait, because the second push joins the close that
        // the first began.
        QCOMPARE(fixture.frames, 1);
        // Each waiting push still lands on the branch of its own path, /setting on 16 and /home on
        // 0, and the later one decides the location shown.
        QCOMPARE(locationsOf(router.branchNavigator(16)),
            (QStringList{u"/setting"_s, u"/setting/inout"_s}));
        QCOMPARE(locationsOf(router.branchNavigator(0)),
            (QStringList{u"/home"_s, u"/home/feed/detail"_s}));
        QCOMPARE(router.location(), u"/home/feed/detail"_s);
        QVERIFY(!settings->has_value());
        QVERIFY(!all->has_value());
    }

    void aPlayerThatCannotPopGivesWayToAGoWithTheExtra()
    {
        FakeClock clock;
        // The player is the first page here, with nothing beneath it, so popping cannot remove it.
        auto router = createAppRouter(u"/player"_s, {}, clock);
        const QVariant extra = viewAllRouteExtra(u"S"_s, u"All"_s);
        const Outcome result = startNavigation(router->push(u"/home/all"_s, extra));
        clock.settle();
        // A go leaves no pushed page that could return a value later, so the task ends at once
        // with an invalid QVariant instead of staying pending.
        QVERIFY(result->has_value());
        QVERIFY(!result->value().isValid());
        QCOMPARE(router->location(), u"/home/all"_s);
        QCOMPARE(router->currentPage().state.extra, extra);
        // The extra must also reach the screen builder: the route argument built from it carries
        // the title All.
        QCOMPARE(router->currentPage()
                     .screen.arguments
                     .value(QString::fromLatin1(route_builders::ContentAllRouteArgument))
                     .value<ContentAllRoute>()
                     .title,
            u"All"_s);
    }

    void offThePlayerPushAndGoAreThoseOfTheBaseRouter()
    {
        FakeClock clock;
        auto router = createAppRouter(u"/home"_s, {}, clock);
        int frames = 0;
        router->setFrameWait([&] {
            ++frames;
            return nothing();
        });
        const Outcome result = startNavigation(router->push(u"/home/all"_s));
        // Off the player the push takes effect before settle, as there is no close to wait for.
        QCOMPARE(router->location(), u"/home/all"_s);
        router->go(u"/home"_s);
        clock.settle();
        QCOMPARE(frames, 0);
        // The go removed the pushed page, which completes the pending push.
        QVERIFY(result->has_value());
    }

    void aFailedCloseReachesEveryWaiterAndResets()
    {
        PlayerOpen fixture;
        auto &router = *fixture.router;
        // This replaces the counting wait of the fixture with one that throws in the middle of the
        // close.
        router.setFrameWait(&lostFrame);
        auto first = std::make_shared<QString>();
        auto second = std::make_shared<QString>();
        keepError(router.push(u"/setting/inout"_s), first);
        keepError(router.push(u"/home/all"_s), second);
        fixture.clock.settle();
        QCOMPARE(*first, u"frame lost"_s);
        QCOMPARE(*second, u"frame lost"_s);
        // The closing state has to end on failure too, or later pushes would go on waiting for a
        // close that is over.
        QVERIFY(!router.isClosingPlayer());

        router.setFrameWait({});
        router.pushLocation(u"/player"_s);
        // A new close must start and finish normally after the failed one. The result stays
        // pending because the settings page is still open.
        const Outcome next = startNavigation(router.push(u"/setting/inout"_s));
        fixture.clock.settle();
        QCOMPARE(router.path(), u"/setting/inout"_s);
        QVERIFY(!next->has_value());
    }

    void pushShellPageUsesTheShownBranch()
    {
        FakeClock clock;
        auto router = createAppRouter(u"/cd"_s, {}, clock);
        const RoutePage page = RoutePage::plain(u"TrackDetails"_s, QUrl(u"qrc:/Track.qml"_s));
        const Outcome result = startNavigation(pushShellPage(router->contextOf(-1), page));
        // The depth of 2 is the root page of branch 15, /cd, plus the pushed page.
        QCOMPARE(router->branchNavigator(15)->depth(), 2);
        QCOMPARE(router->currentPage().kind, PageKind::Plain);
        QCOMPARE(router->currentPage().screen.screen, u"TrackDetails"_s);
        router->pop(u"closed"_s);
        clock.settle();
        QCOMPARE(result->value(), QVariant(u"closed"_s));

        // With the tracker outside 0..16 the page goes on the caller's own stack.
        router->setShownBranchSource([] { return 17; });
        router->pushLocation(u"/login"_s);
        // The key is read while the login page is on top, so the context made from it stands for
        // the login page as caller.
        const int loginKey = router->currentPage().key;
        pushShellPage(router->contextOf(loginKey), page);
        // The three entries are the shell, the login page and the new page; branch 15 keeps its
        // root alone.
        QCOMPARE(locationsOf(router->rootNavigator()).size(), 3);
        QCOMPARE(router->branchNavigator(15)->depth(), 1);

        // A branch that was never built has no stack to take the page.
        router->setShownBranchSource([] { return 4; });
        pushShellPage(router->contextOf(-1), page);
        // The fourth entry joins the shell, the login page and the earlier page. Asking for branch
        // 4 must not build it as a side effect.
        QCOMPARE(router->rootNavigator()->depth(), 4);
        QVERIFY(!router->branchNavigator(4)->isBuilt());
    }

    void closePlayerOverlayThenRunsTheActionAfterTheClose()
    {
        PlayerOpen fixture;
        auto &router = *fixture.router;
        QString seenPath;
        const OverlayAction action = [&](PlayerAwareGoRouter *given) {
            seenPath = given->path();
            return nothing();
        };
        const int playerKey = router.currentPage().key;
        closePlayerOverlayThen(router.contextOf(playerKey), action);
        fixture.clock.settle();
        QCOMPARE(seenPath, u"/home"_s);
        // Closing through this helper uses no frame wait, unlike a push from the player.
        QCOMPARE(fixture.frames, 0);

        // No player open: the action still runs.
        seenPath.clear();
        closePlayerOverlayThen(router.contextOf(-1), action);
        // With nothing to close the action runs inside the call, so no settle is needed before the
        // check.
        QCOMPARE(seenPath, u"/home"_s);
    }

    void closePlayerOverlayThenGoesHomeWhenThePlayerStays()
    {
        FakeClock clock;
        auto router = createAppRouter(u"/player"_s, {}, clock);
        QString seenPath;
        closePlayerOverlayThen(router->contextOf(-1), [&](PlayerAwareGoRouter *given) {
            seenPath = given->path();
            return nothing();
        });
        clock.settle();
        // The player is the only page and cannot be popped, so the helper goes to /home first and
        // the action sees that path.
        QCOMPARE(seenPath, u"/home"_s);
        QVERIFY(router->isShellShown());
    }

    void closePlayerOverlayThenPushShellPutsThePageOnTheShownBranch()
    {
        PlayerOpen fixture;
        auto &router = *fixture.router;
        const RoutePage picker = RoutePage::plain(u"PlaylistPicker"_s, QUrl(u"qrc:/Picker.qml"_s));
        const Outcome result
            = startNavigation(closePlayerOverlayThenPushShell(router.contextOf(-1), picker));
        fixture.clock.settle();
        QCOMPARE(router.currentPage().screen.screen, u"PlaylistPicker"_s);
        // The picker lies above the root of branch 0, and the value it is popped with comes back
        // through the helper's own task.
        QCOMPARE(router.branchNavigator(0)->depth(), 2);
        router.pop(u"playlist-9"_s);
        fixture.clock.settle();
        QCOMPARE(result->value(), QVariant(u"playlist-9"_s));

        router.setShownBranchSource([] { return -1; });
        const Outcome none
            = startNavigation(closePlayerOverlayThenPushShell(router.contextOf(-1), picker));
        fixture.clock.settle();
        // With no shown branch the task ends with an invalid value and branch 0 keeps just its
        // root. pushShellPage differs: it falls back to the caller's own stack.
        QVERIFY(none->has_value());
        QVERIFY(!none->value().isValid());
        QCOMPARE(router.branchNavigator(0)->depth(), 1);
    }

    void closeRemoteThenPopsTheRemotePages()
    {
        FakeClock clock;
        auto router = createAppRouter(u"/home"_s, {}, clock);
        router->pushLocation(u"/remote"_s);
        router->pushLocation(u"/remote/amp_setting/status"_s);
        QString seenPath;
        const OverlayAction openSettings = [&](PlayerAwareGoRouter *given) {
            seenPath = given->path();
            given->pushLocation(u"/setting/inout"_s);
            return nothing();
        };
        closeRemoteThen(router->contextOf(router->currentPage().key), openSettings);
        // Both remote pages are gone before the action runs, and all of it happens inside the
        // call, without settle.
        QCOMPARE(seenPath, u"/home"_s);
        QCOMPARE(router->path(), u"/setting/inout"_s);

        // A remote page that refuses to pop: the shell is shown by going home.
        router->pushLocation(u"/remote"_s);
        router->pushLocation(u"/remote/amp_setting"_s);
        // Only the top remote page refuses to pop. Beneath the remote pages lies /setting/inout,
        // so a path of /home in the action shows that the helper went home and did not merely
        // uncover the shell.
        router->setPopBlocked(router->currentPage().key, true);
        closeRemoteThen(router->contextOf(-1), openSettings);
        QCOMPARE(seenPath, u"/home"_s);
        QCOMPARE(locationsOf(router->rootNavigator()), QStringList{u"<shell>"_s});
    }
};

} // namespace orvia::test

using orvia::test::PlayerAwareGoRouterTest;
ORVIA_TEST(PlayerAwareGoRouterTest)
#include "player_aware_go_router_test.moc"
