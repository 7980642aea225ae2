/*
 * Checks when a streaming service's login is reloaded as the user moves through the app. Branch
 * numbers and paths go into ServiceAuthSync, directly or through a ServiceScreenAuthSync for one
 * screen, and the names it passes to the reload hook collect in a list that is compared in order.
 * Time comes from a FakeClock, so a frame passes when a test advances it. The last two tests cover
 * the trackers that hold the current branch and service, counting their change signals.
 */
#include "fake_clock.h"
#include "orvia_one/shared/content/current_branch_tracker.h"
#include "orvia_one/shared/content/current_service_tracker.h"
#include "orvia_one/shared/content/service_auth_sync.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A sync that records the services it reloads; `hubMode` and `connected` are read at each step.
struct SyncRig
{
    QStringList reloads;
    bool hubMode = false;
    bool connected = true;
    // The hooks capture this, so a rig must stay at its address. The fields they read are declared
    // first, which means they are initialised before sync and destroyed after it.
    ServiceAuthSync sync{{
        .reloadLogin = [this](QString service) { reloads.append(service); },
        .connection =
            [this] {
                // A default DeviceConnection stands for having no streamer.
                return connected ? DeviceConnection{.ip = u"127.0.0.1"_s} : DeviceConnection{};
            },
        .serviceHubMode = [this] { return hubMode; },
    }};
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Each data row runs its test function anew with its own rig, so nothing remembered by a sync
// carries over to the next row.
class ServiceAuthSyncTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void serviceRoot_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("root"); // empty: none

        QTest::addRow("the root itself") << u"/tidal"_s << u"/tidal"_s;
        QTest::addRow("below the root") << u"/tidal/content_detail"_s << u"/tidal"_s;
        QTest::addRow("the root in the services hub") << u"/services/qobuz"_s << u"/qobuz"_s;
        QTest::addRow("below the root in the services hub")
            << u"/services/tidal/view_all"_s << u"/tidal"_s;
        QTest::addRow("apple music") << u"/apple_music/x"_s << u"/apple_music"_s;
        QTest::addRow("kugou") << u"/services/kugou"_s << u"/kugou"_s;
        QTest::addRow("the services hub alone") << u"/services"_s << QString();
        // The root has to match as a whole path segment, at the start or directly after /services.
        // A bare prefix test would take "/tidalx" for "/tidal".
        QTest::addRow("a path that continues the root's letters") << u"/tidalx"_s << QString();
        QTest::addRow("the hub path continuing the letters") << u"/services/bugsy"_s << QString();
        QTest::addRow("the root further in") << u"/home/tidal"_s << QString();
        QTest::addRow("another branch") << u"/music"_s << QString();
        QTest::addRow("empty") << QString() << QString();
    }
    void serviceRoot()
    {
        QFETCH(QString, path);
        QFETCH(QString, root);
        // The expected root is empty when there is none, so value_or folds a missing result into
        // the same value.
        QCOMPARE(streamingServiceRootFromPath(path).value_or(QString()), root);
    }

    void visibleRoute_data()
    {
        QTest::addColumn<int>("branch");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("reloads");

        QTest::addRow("the services hub showing qobuz")
            << 2 << u"/services/qobuz"_s << QStringList{u"QOBUZ"_s};
        QTest::addRow("the music branch") << 13 << u"/music"_s << QStringList{};
        QTest::addRow("the kugou branch, whatever the path")
            << 12 << u"/home"_s << QStringList{u"KUGOU"_s};
        QTest::addRow("the tidal branch") << 3 << u"/tidal/x"_s << QStringList{u"TIDAL"_s};
        QTest::addRow("the qobuz branch") << 4 << QString() << QStringList{u"QOBUZ"_s};
        QTest::addRow("the bugs branch") << 5 << QString() << QStringList{u"BUGS"_s};
        QTest::addRow("the apple music branch") << 6 << QString() << QStringList{u"APPLE_MUSIC"_s};
        QTest::addRow("the video service's branch") << 7 << u"/orvia_tube"_s << QStringList{};
        // A service's own branch settles the answer and the path is ignored; in the rows above,
        // the services hub, branch 2, is where the path names the service.
        QTest::addRow("the branch decides before the path")
            << 3 << u"/services/bugs"_s << QStringList{u"TIDAL"_s};
        QTest::addRow("home showing a service page below it")
            << 0 << u"/home/tidal"_s << QStringList{};
    }
    void visibleRoute()
    {
        QFETCH(int, branch);
        QFETCH(QString, path);
        QFETCH(QStringList, reloads);
        // hubMode stays false here and the hub row still reloads: unlike followShell within a
        // branch, this call does not depend on the mode.
        SyncRig rig;
        rig.sync.syncForVisibleRoute(branch, path);
        QCOMPARE(rig.reloads, reloads);
    }

    void serviceRootAndBranch()
    {
        SyncRig rig;
        rig.sync.syncForServiceRoot(u"/apple_music"_s);
        rig.sync.syncForServiceRoot(u"/services/tidal"_s); // a path, not a root
        // Neither an unknown root nor, below, a branch without a service reloads anything.
        rig.sync.syncForServiceRoot(u"/video"_s);
        rig.sync.syncForBranch(5);
        rig.sync.syncForBranch(14);
        QCOMPARE(rig.reloads, (QStringList{u"APPLE_MUSIC"_s, u"BUGS"_s}));
    }

    void noStreamerNoReload()
    {
        SyncRig rig;
        rig.connected = false;
        rig.sync.syncForBranch(3);
        rig.sync.syncForServiceRoot(u"/qobuz"_s);
        QCOMPARE(rig.reloads, QStringList{});
        // Calls made while disconnected are dropped, not queued: after reconnecting, the new call
        // gives TIDAL alone and the earlier QOBUZ never appears.
        rig.connected = true;
        rig.sync.syncForBranch(3);
        QCOMPARE(rig.reloads, QStringList{u"TIDAL"_s});
    }

    // What the shell shows, step by step: each branch change syncs once; within a branch only
    // the services hub's mode follows moves between service roots.
    void followShell_data()
    {
        QTest::addColumn<bool>("hubMode");
        QTest::addColumn<QList<int>>("branches");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("reloads");

        // Steps 2 and 5 enter branch 3 and reload; step 3 stays inside it, and branch 0 has no
        // service.
        QTest::addRow("branch changes")
            << false << QList<int>{0, 3, 3, 0, 3}
            << QStringList{u"/home"_s, u"/tidal"_s, u"/tidal/detail"_s, u"/home"_s, u"/tidal"_s}
            << QStringList{u"TIDAL"_s, u"TIDAL"_s};
        QTest::addRow("services hub pages outside its mode")
            << false << QList<int>{2, 2, 2}
            << QStringList{u"/services"_s, u"/services/tidal"_s, u"/services/qobuz"_s}
            << QStringList{};
        QTest::addRow("services hub moving between services")
            << true << QList<int>{2, 2, 2, 2, 2}
            << QStringList{u"/services"_s, u"/services/tidal"_s, u"/services/tidal/detail"_s,
                   u"/services/qobuz"_s, u"/services"_s}
            << QStringList{u"TIDAL"_s, u"QOBUZ"_s};
        // Here the branch and the service root change in the same step, which must still give one
        // reload, not one for each.
        QTest::addRow("entering the hub on a service page syncs once")
            << true << QList<int>{0, 2, 2}
            << QStringList{u"/home"_s, u"/services/bugs"_s, u"/services/bugs/x"_s}
            << QStringList{u"BUGS"_s};
        // The hub's own page clears the remembered root. If it were kept, the second visit to
        // kugou would look like no move at all.
        QTest::addRow("back to a service after the hub's own page")
            << true << QList<int>{2, 2, 2}
            << QStringList{u"/services/kugou"_s, u"/services"_s, u"/services/kugou"_s}
            << QStringList{u"KUGOU"_s, u"KUGOU"_s};
    }
    void followShell()
    {
        QFETCH(bool, hubMode);
        QFETCH(QList<int>, branches);
        QFETCH(QStringList, paths);
        QFETCH(QStringList, reloads);
        SyncRig rig;
        rig.hubMode = hubMode;
        // The two lists run in parallel and need equal lengths. One rig takes all steps because
        // followShell compares each with the one before.
        for (qsizetype i = 0; i < branches.size(); ++i)
            rig.sync.followShell(branches.at(i), paths.at(i));
        QCOMPARE(rig.reloads, reloads);
    }

    void screenReloadsAfterFirstFrameAndOnReturn()
    {
        // Declared before the screen so that it outlives it: the frame hook holds the clock by
        // reference.
        FakeClock clock;
        SyncRig rig;
        rig.hubMode = true;
        ServiceScreenAuthSync screen(rig.sync, u"/tidal"_s, [&clock] { return clock.delay(16ms); });

        screen.started();
        QCOMPARE(rig.reloads, QStringList{});
        clock.advance(16);
        QCOMPARE(rig.reloads, QStringList{u"TIDAL"_s});
        // Being visible in the first report is no return, so it must not repeat the reload that
        // started() has already made.
        screen.dependenciesChanged(true); // the first report after the start
        QCOMPARE(rig.reloads.size(), 1);
        screen.dependenciesChanged(false); // covered by another route
        screen.dependenciesChanged(false);
        QCOMPARE(rig.reloads.size(), 1);
        screen.dependenciesChanged(true); // back in view
        // A reload needs a change from hidden to visible, so repeating either report adds nothing.
        screen.dependenciesChanged(true);
        QCOMPARE(rig.reloads, (QStringList{u"TIDAL"_s, u"TIDAL"_s}));
        screen.dependenciesChanged(false);
        screen.dependenciesChanged(true);
        QCOMPARE(rig.reloads.size(), 3);
    }

    void screenHiddenAtFirstReportReloadsWhenShown()
    {
        FakeClock clock;
        SyncRig rig;
        rig.hubMode = true;
        ServiceScreenAuthSync screen(rig.sync, u"/kugou"_s, [&clock] { return clock.delay(16ms); });
        // started() is never called here, so the single reload can come only from the screen being
        // hidden first and then shown.
        screen.dependenciesChanged(false);
        screen.dependenciesChanged(true);
        QCOMPARE(rig.reloads, QStringList{u"KUGOU"_s});
    }

    void screenGoneBeforeItsFrameReloadsNothing()
    {
        FakeClock clock;
        SyncRig rig;
        rig.hubMode = true;
        auto screen = std::make_unique<ServiceScreenAuthSync>(
            rig.sync, u"/qobuz"_s, [&clock] { return clock.delay(16ms); });
        screen->started();
        // The screen goes while its frame is still awaited. The clock then passes that moment, and
        // the pending wait must neither reload nor touch the destroyed screen.
        screen.reset();
        clock.advance(16);
        QCOMPARE(rig.reloads, QStringList{});
    }

    void screenOutsideTheHubsModeDoesNothing()
    {
        FakeClock clock;
        SyncRig rig;
        ServiceScreenAuthSync screen(rig.sync, u"/bugs"_s, [&clock] { return clock.delay(16ms); });
        screen.started();
        clock.advance(16);
        screen.dependenciesChanged(false);
        screen.dependenciesChanged(true);
        QCOMPARE(rig.reloads, QStringList{});
        // The mode is read at each step: a hidden screen seen outside it was never remembered.
        rig.hubMode = true;
        screen.dependenciesChanged(true);
        QCOMPARE(rig.reloads, QStringList{});
        // Both reports now fall inside the mode, so this time the hidden state is remembered and
        // the return reloads.
        screen.dependenciesChanged(false);
        screen.dependenciesChanged(true);
        QCOMPARE(rig.reloads, QStringList{u"BUGS"_s});
    }

    void branchTrackerTellsOnlyChanges()
    {
        CurrentBranchTracker tracker;
        QSignalSpy changes(&tracker, &CurrentBranchTracker::indexChanged);
        QCOMPARE(tracker.index(), 0);
        // Zero is already the starting index, so setting it is no change and must stay silent.
        tracker.setIndex(0);
        QCOMPARE(changes.count(), 0);
        tracker.setIndex(4);
        tracker.setIndex(4);
        QCOMPARE(tracker.index(), 4);
        QCOMPARE(changes.count(), 1);
        tracker.setIndex(0);
        QCOMPARE(changes.count(), 2);
    }

    void serviceTrackerForgetsOnlyItsOwnScreen()
    {
        CurrentServiceTracker tracker;
        QSignalSpy changes(&tracker, &CurrentServiceTracker::currentChanged);
        QCOMPARE(tracker.current(), std::nullopt);
        tracker.markActive(u"TIDAL"_s);
        // A service that is not the current one cannot clear it, so a late goodbye from an old
        // screen leaves the new one in place.
        tracker.markInactive(u"QOBUZ"_s);
        QCOMPARE(tracker.current(), std::optional<QString>(u"TIDAL"_s));
        // The Qobuz screen started before the Tidal one went.
        tracker.markActive(u"QOBUZ"_s);
        tracker.markInactive(u"TIDAL"_s);
        QCOMPARE(tracker.currentServiceText(), u"QOBUZ"_s);
        tracker.markInactive(u"QOBUZ"_s);
        QCOMPARE(tracker.current(), std::nullopt);
        QCOMPARE(tracker.currentServiceText(), QString());
        // The three changes are TIDAL set, QOBUZ set and QOBUZ cleared; the two markInactive calls
        // for a service that was not current emit nothing.
        QCOMPARE(changes.count(), 3);
    }
};

ORVIA_TEST(ServiceAuthSyncTest)

} // namespace orvia::test
#include "service_auth_sync_test.moc"
