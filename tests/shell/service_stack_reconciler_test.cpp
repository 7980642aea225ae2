/*
 * Runs the reconciler against a real router, branch tracker and session, then reads the outcome
 * back from the router's path, the depth of a branch's stack and the session's generation. Each
 * test builds its own rig, goes to a page, calls a reset and compares. A reset that goes through
 * acts at once on the shown path and also leaves a mark per branch, to be taken when that branch
 * is next opened, so both halves are checked.
 */
#include "core/detach.h"
#include "orvia_one/app_state/connection/device_session_controller.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/current_branch_tracker.h"
#include "orvia_one/shared/shell/service_stack_reconciler.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The reconciler is given the addresses of the members above it, so it is declared last: built
// after them and destroyed before them.
struct StacksRig
{
    StacksRig()
        : reconciler(
            {.router = &router, .branch = &branch, .session = &session, .shareRouteHeld = [this] {
                 // Read at each call, so a test can raise the flag after the rig is built. The
                 // lambda holds `this`, so the rig must stay where it was constructed.
                 return linkRouted;
             }})
    { }

    // Opens `location` on top of its branch, which the shell then shows.
    void open(const QString &location)
    {
        // The push is not awaited. Pending events are run first, and the branch is read from the
        // router after that, since a location may belong to another branch than the one shown
        // before.
        detach(router.push(location), u"test.push"_s);
        QCoreApplication::processEvents();
        branch.setIndex(router.currentBranch());
    }

    [[nodiscard]] int depth(int index) const
    {
        // A branch without a navigator counts as 0, which keeps it apart from a stack holding just
        // its root, which counts as 1.
        const PageStackNavigator *stack = router.branchNavigator(index);
        return stack ? stack->depth() : 0;
    }

    UrlRouter router{createAppRouteTable(), u"/home"_s, {}};
    CurrentBranchTracker branch;
    DeviceSessionController session;
    bool linkRouted = false;
    ServiceStackReconciler reconciler;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The shell's stacks put back home after a change of streamer, and a signed-out member taken
// back to the service's first page.
class ServiceStackReconcilerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aResetSendsEveryBranchHomeAndOpensThemAtTheirStart()
    {
        StacksRig rig;
        rig.router.goBranch(ShellBranchIndex::Tidal);
        rig.open(u"/content/all"_s);
        // Tidal's root plus the pushed page.
        QCOMPARE(rig.depth(ShellBranchIndex::Tidal), 2);

        rig.reconciler.resetToHome(true);
        QCOMPARE(rig.router.path(), u"/home"_s);
        QCOMPARE(rig.branch.index(), ShellBranchIndex::Home);
        // The first argument moves the generation: true gives 1 here, while the forced reset with
        // false in the next test leaves it at 0.
        QCOMPARE(rig.session.generation(), 1);
        // The stack is already down to its root, before the branch's mark has been taken.
        QCOMPARE(rig.depth(ShellBranchIndex::Tidal), 1);
        // Home is the branch now shown, so it has no mark; the others have one whether they were
        // visited or not.
        QVERIFY(!rig.reconciler.isPending(ShellBranchIndex::Home));
        for (int index = ShellBranchIndex::Home + 1; index < ShellBranchCount; ++index)
            QVERIFY(rig.reconciler.isPending(index));
        // Opening a branch takes its reset once; the second time it opens as it was left.
        QVERIFY(rig.reconciler.consumePendingReset(ShellBranchIndex::Tidal));
        QVERIFY(!rig.reconciler.consumePendingReset(ShellBranchIndex::Tidal));
        // Marks are kept per branch: taking Tidal's leaves Setting's in place.
        QVERIFY(rig.reconciler.consumePendingReset(ShellBranchIndex::Setting));
    }

    // A shared link being routed keeps the page it opens; a device selection's reset is forced.
    void aRoutedLinkHoldsOnlyTheUnforcedReset()
    {
        StacksRig rig;
        rig.router.goBranch(ShellBranchIndex::Qobuz);
        rig.open(u"/qobuz/all"_s);
        rig.linkRouted = true;
        rig.reconciler.resetToHome(false);
        QCOMPARE(rig.router.path(), u"/qobuz/all"_s);
        // A held reset leaves no mark either, so the link's branch is not sent home later.
        QVERIFY(!rig.reconciler.isPending(ShellBranchIndex::Qobuz));
        // The link is still being routed here; the second argument alone gets the reset through.
        rig.reconciler.resetToHome(false, true);
        QCOMPARE(rig.router.path(), u"/home"_s);
        QCOMPARE(rig.session.generation(), 0);
        QVERIFY(rig.reconciler.isPending(ShellBranchIndex::Qobuz));
    }

    void theDeviceErrorPageStaysUp()
    {
        StacksRig rig;
        rig.router.go(u"/device_error"_s);
        // Even the forced form, which overrides a routed link, leaves this page in place.
        rig.reconciler.resetToHome(false, true);
        QCOMPARE(rig.router.path(), u"/device_error"_s);
    }

    void aSignOutReturnsToTheServicesFirstPage_data()
    {
        QTest::addColumn<int>("branch");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QString>("after");

        // Tidal's pages lie outside its root's folder.
        QTest::newRow("on the service's branch")
            << ShellBranchIndex::Tidal << QStringList{u"/content/all"_s, u"/content/detail"_s}
            << u"/tidal"_s;
        // Three pages lie on the hub's stack. The sign-out drops the two content pages and stops
        // at the hub's copy of the service, not at the hub's own root.
        QTest::newRow("below the hub's copy")
            << ShellBranchIndex::Services
            << QStringList{u"/services/tidal"_s, u"/services/tidal/content/all"_s,
                   u"/services/tidal/content/detail"_s}
            << u"/services/tidal"_s;
        // The service signed out of is Tidal in every row, so the page of another service stays
        // open.
        QTest::newRow("another service's pages")
            << ShellBranchIndex::Qobuz << QStringList{u"/qobuz/all"_s} << u"/qobuz/all"_s;
        QTest::newRow("the music branch")
            << ShellBranchIndex::Music << QStringList{} << u"/music"_s;
    }

    void aSignOutReturnsToTheServicesFirstPage()
    {
        QFETCH(int, branch);
        QFETCH(QStringList, pages);
        QFETCH(QString, after);
        StacksRig rig;
        rig.router.goBranch(branch);
        // open() sets the tracker too, but the music row has no pages to open and would otherwise
        // leave it on its starting branch.
        rig.branch.setIndex(branch);
        for (const QString &page : pages)
            rig.open(page);
        rig.reconciler.resetToServiceLogin(u"/tidal"_s);
        QCOMPARE(rig.router.path(), after);
    }
};

} // namespace orvia::test

using orvia::test::ServiceStackReconcilerTest;
ORVIA_TEST(ServiceStackReconcilerTest)
#include "service_stack_reconciler_test.moc"
