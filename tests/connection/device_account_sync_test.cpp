#include "core/completer.h"
#include "core/event_controller.h"
#include "fake_account_sync_steps.h"
#include "fake_clock.h"
#include "orvia_one/app_state/connection/device_account_sync.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "orvia_one/app_state/events/app_events.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using Menu = DeviceAccountSync::Menu;

Menu menuOf(const QStringList &codes)
{
    Menu menu;
    for (const QString &code : codes) {
        Json item = Json::object();
        item["menu"] = code.toStdString();
        item["status"] = 1;
        menu.append(DeviceMenuItem::fromJson(item));
    }
    return menu;
}

// The account sync over fakes that record what they were asked, with the Orvia account load
// held until the test lets it go when `logins.holdOrvia` is set.
struct SyncRig
{
    SyncRig()
    {
        sync = std::make_unique<DeviceAccountSync>(DeviceAccountSync::Inputs{.events = events,
            .status = status,
            .clock = clock,
            .controlBase = [this] { return base; },
            .steps
            = {.cleanup = &cleanup, .menu = &reader, .logins = &logins, .followUps = &followUps}});
        changes = events.subscribe<DeviceChangedEvent>(
            [this](const DeviceChangedEvent &event) { changed.append(event); });
    }

    ~SyncRig()
    {
        // Lets every run end, so that no coroutine is left suspended.
        logins.releaseAll();
        clock.advance(30'000);
    }

    // Runs everything due, and `ms` of fake time.
    void run(qint64 ms = 0) { clock.advance(ms); }
    [[nodiscard]] QStringList take(const QString &prefix)
    {
        QStringList found;
        for (const QString &line : std::as_const(log)) {
            if (line.startsWith(prefix))
                found.append(line);
        }
        return found;
    }
    // Starts a sync request and records whether and how it ended.
    void ask(DeviceAccountSync::Request request) { detachWatch(sync->request(std::move(request))); }
    void detachWatch(QCoro::Task<> task)
    {
        watchers.push_back([](QCoro::Task<> t, SyncRig *rig) -> QCoro::Task<> {
            try {
                co_await std::move(t);
                ++rig->ended;
            } catch (const std::exception &) {
                ++rig->failed;
            }
        }(std::move(task), this));
    }

    FakeClock clock;
    EventController events;
    DeviceAccountSyncStatus status{clock};
    std::optional<QString> base = u"https://10.0.0.5:9283"_s;
    QStringList log;
    FakeSyncCleanup cleanup{log};
    FakeSyncMenu reader{log, clock};
    FakeSyncLogins logins{log};
    FakeSyncFollowUps followUps{log};
    QList<DeviceChangedEvent> changed;
    EventSubscription changes;
    std::unique_ptr<DeviceAccountSync> sync;
    std::vector<QCoro::Task<>> watchers;
    int ended = 0;
    int failed = 0;
};

const QString A = u"https://10.0.0.5:9283"_s;
const QString B = u"https://10.0.0.9:9283"_s;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The start-up account sync: what each run reads from the streamer and in which order, how
// requests join, queue and abandon runs, and the device change it announces.
class DeviceAccountSyncTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theFirstSyncIsNoDeviceChange()
    {
        SyncRig rig;
        rig.reader.installed = QStringList{u"TIDAL"_s, u"QOBUZ"_s};
        rig.ask({});
        rig.run();
        QCOMPARE(rig.ended, 1);
        QVERIFY(rig.take(u"clear"_s).isEmpty());
        QVERIFY(rig.take(u"menu"_s).isEmpty());
        QVERIFY(rig.changed.isEmpty());
        QCOMPARE(rig.take(u"orvia"_s), QStringList{u"orvia "_s + A + u" 0"_s});
        QCOMPARE(rig.take(u"auth"_s),
            (QStringList{u"auth TIDAL "_s + A, u"auth QOBUZ "_s + A,
                u"auth BUGS "_s + A + u" skip"_s, u"auth APPLE_MUSIC "_s + A + u" skip"_s,
                u"auth KUGOU "_s + A + u" skip"_s}));
        QCOMPARE(rig.take(u"copy"_s), QStringList{u"copy QOBUZ"_s});
        QCOMPARE(rig.take(u"remove"_s),
            (QStringList{u"remove BUGS"_s, u"remove APPLE_MUSIC"_s, u"remove AMAZON_MUSIC"_s,
                u"remove KUGOU"_s}));
        QCOMPARE(rig.take(u"noti"_s).size(), 1);
        QCOMPARE(rig.take(u"prefetch"_s), (QStringList{u"prefetch TIDAL"_s, u"prefetch QOBUZ"_s}));
        QCOMPARE(rig.sync->lastSyncedBase(), A);
        QCOMPARE(rig.status.phase(), DeviceAccountSyncPhase::idle);
        QVERIFY(rig.status.isServiceSessionsReady());

        // The same streamer again: nothing, unless forced.
        rig.log.clear();
        rig.ask({});
        rig.run();
        QVERIFY(rig.log.isEmpty());
        rig.ask({.forceSync = true});
        rig.run();
        QCOMPARE(rig.take(u"orvia"_s).size(), 1);
        QCOMPARE(rig.ended, 3);
    }

    void noStreamerForgetsTheLastOne()
    {
        SyncRig rig;
        rig.ask({});
        rig.run();
        rig.base.reset();
        rig.ask({.forceSync = true});
        rig.run();
        QCOMPARE(rig.ended, 2);
        QVERIFY(!rig.sync->lastSyncedBase());
        QCOMPARE(rig.take(u"orvia"_s).size(), 1);
    }

    // A forced device change: prefetchers cleared, the queue cache dropped, the post-wake
    // settle waited out, the menu decides what is probed, the change announced once.
    void aDeviceChangeReadsTheMenu_data()
    {
        QTest::addColumn<bool>("prefetched");
        QTest::addColumn<bool>("sameDevice");
        QTest::newRow("menu given, new streamer") << true << false;
        QTest::newRow("menu read, same streamer") << false << true;
    }
    void aDeviceChangeReadsTheMenu()
    {
        QFETCH(bool, prefetched);
        QFETCH(bool, sameDevice);
        SyncRig rig;
        rig.cleanup.sleepUntil = rig.clock.now().addMSecs(3'000);
        if (!prefetched)
            rig.reader.menu = menuOf({u"TIDAL"_s, u""_s});
        rig.ask({.forceDeviceChanged = true,
            .sameDevice = sameDevice,
            .prefetchedMenu
            = prefetched ? std::optional<Menu>(menuOf({u"TIDAL"_s})) : std::nullopt});
        rig.run();
        QCOMPARE(rig.log.mid(0, 2), (QStringList{u"clear"_s, u"queueCache"_s}));
        QVERIFY(rig.take(u"orvia"_s).isEmpty()); // settling after the wake
        rig.run(3'000);
        rig.run(350);
        QCOMPARE(rig.take(u"orvia"_s), QStringList{u"orvia "_s + A + u" 1"_s});
        QCOMPARE(rig.take(u"menu"_s), prefetched ? QStringList{} : QStringList{u"menu 350"_s});
        QCOMPARE(rig.take(u"auth"_s).filter(u"skip"_s).size(), 4);
        QCOMPARE(rig.take(u"copy"_s), QStringList{});
        QCOMPARE(rig.take(u"remove"_s).size(), 5);
        QCOMPARE(rig.take(u"prefetch"_s), QStringList{u"prefetch TIDAL"_s});
        QCOMPARE(rig.changed.size(), 1);
        QCOMPARE(rig.changed.first().sameDevice, sameDevice);
        QVERIFY(!rig.changed.first().switched);
        QVERIFY(rig.changed.first().resync);
        QCOMPARE(rig.ended, 1);
    }

    void anUnreadableMenuProbesEverything()
    {
        SyncRig rig;
        rig.ask({.forceDeviceChanged = true});
        rig.run(350);
        QCOMPARE(rig.take(u"menu"_s).size(), 1);
        rig.run(2'000);
        QCOMPARE(rig.take(u"menu"_s).size(), 2);
        rig.run(2'000);
        QCOMPARE(rig.take(u"menu"_s).size(), 3);
        rig.run(2'000);
        QCOMPARE(rig.take(u"menu"_s).size(), 3);
        QVERIFY(rig.take(u"auth"_s).filter(u"skip"_s).isEmpty());
        QCOMPARE(rig.take(u"auth"_s).size(), 5);
        QCOMPARE(rig.take(u"copy"_s).size(), 5);
        QCOMPARE(rig.ended, 1);
    }

    // Two requests for the same streamer in quick succession: the second joins the running run
    // and queues a follow-up, which does not announce the change a second time.
    void aSecondRequestJoinsAndQueues()
    {
        SyncRig rig;
        rig.ask({});
        rig.run();
        rig.logins.holdOrvia = true;
        rig.reader.menu = menuOf({u"TIDAL"_s});
        rig.log.clear();
        Completer<> first;
        Completer<> second;
        rig.events.publish(HomeAccountSyncRequestedEvent{});
        rig.sync->start(); // subscribes (and asks for its own first sync)
        rig.events.publish(
            HomeAccountSyncRequestedEvent{.forceDeviceChanged = true, .completer = first});
        rig.run();
        rig.events.publish(
            HomeAccountSyncRequestedEvent{.forceDeviceChanged = true, .completer = second});
        rig.run(350);
        QCOMPARE(rig.take(u"orvia"_s).size(), 1);
        QCOMPARE(rig.logins.orviaHeld.size(), 1);
        rig.logins.orviaHeld.takeFirst().complete();
        rig.run();
        QVERIFY(first.isCompleted());
        QVERIFY(second.isCompleted());
        QCOMPARE(rig.changed.size(), 1);
        // The follow-up run, without a second announcement.
        rig.run(350);
        QCOMPARE(rig.take(u"orvia"_s).size(), 2);
        QCOMPARE(rig.take(u"orvia"_s).last(), u"orvia "_s + A + u" 0"_s);
        rig.logins.orviaHeld.takeFirst().complete();
        rig.run(350);
        QCOMPARE(rig.changed.size(), 1);
        QVERIFY(rig.logins.orviaHeld.isEmpty());
        QCOMPARE(rig.status.phase(), DeviceAccountSyncPhase::idle);
    }

    // The first streamer of a fresh start comes online during its switch: the first sync
    // starts as no change, then the switch asks for a device change. The new streamer's menu
    // is read all the same (it decides which tabs the shell offers), by one run that replaces
    // the first, which stops; the change is announced once and nothing runs after.
    void aDeviceChangeDuringTheFirstSyncReadsTheMenu()
    {
        SyncRig rig;
        rig.logins.holdOrvia = true;
        rig.reader.menu = menuOf({u"MUSIC"_s, u"TIDAL"_s});
        rig.ask({});
        rig.run();
        QCOMPARE(rig.take(u"orvia"_s), QStringList{u"orvia "_s + A + u" 0"_s});
        rig.ask({.forceDeviceChanged = true});
        rig.run(350);
        QCOMPARE(rig.take(u"menu"_s), QStringList{u"menu 350"_s});
        QCOMPARE(rig.take(u"orvia"_s),
            (QStringList{u"orvia "_s + A + u" 0"_s, u"orvia "_s + A + u" 1"_s}));
        rig.logins.orviaHeld.takeFirst().complete(); // the first run's load ends: it stops
        rig.run();
        QVERIFY(rig.take(u"auth"_s).isEmpty());
        rig.logins.orviaHeld.takeFirst().complete();
        rig.run(350);
        QCOMPARE(rig.take(u"auth"_s).filter(u"skip"_s).size(), 4);
        QCOMPARE(rig.changed.size(), 1);
        QCOMPARE(rig.take(u"orvia"_s).size(), 2);
        QVERIFY(rig.logins.orviaHeld.isEmpty());
        QCOMPARE(rig.ended, 2);
        QCOMPARE(rig.sync->lastSyncedBase(), A);
        QCOMPARE(rig.status.pendingRuns(), 0);
    }

    // The requests of one connect (the switch, the connection's change, the menu read at the
    // switch) join the run in flight; its follow-up re-reads the logins but tells the
    // streamer about this computer (and asks for its firmware check) only once.
    void oneConnectAnnouncesOnce()
    {
        SyncRig rig;
        rig.ask({});
        rig.run();
        rig.logins.holdOrvia = true;
        rig.reader.menu = menuOf({u"TIDAL"_s});
        rig.sync->start();
        rig.log.clear();
        rig.events.publish(HomeAccountSyncRequestedEvent{.forceDeviceChanged = true});
        rig.run();
        rig.events.publish(HomeAccountSyncRequestedEvent{.forceDeviceChanged = true});
        rig.run(350);
        rig.logins.orviaHeld.takeFirst().complete();
        rig.run(350);
        QCOMPARE(rig.take(u"noti"_s).size(), 1);
        // The follow-up.
        QVERIFY(!rig.logins.orviaHeld.isEmpty());
        rig.logins.orviaHeld.takeFirst().complete();
        rig.run(350);
        QVERIFY(rig.logins.orviaHeld.isEmpty());
        QCOMPARE(rig.take(u"orvia"_s).size(), 2);
        QCOMPARE(rig.take(u"noti"_s).size(), 1);

        // A later request of the same streamer (back from the background) announces again.
        rig.events.publish(AppResumedEvent{});
        rig.run(350);
        while (!rig.logins.orviaHeld.isEmpty()) {
            rig.logins.orviaHeld.takeFirst().complete();
            rig.run(350);
        }
        QCOMPARE(rig.take(u"noti"_s).size(), 2);
    }

    // A forced request for another streamer starts at once; the old run stops at its next
    // check and its end starts nothing.
    void aForcedRequestForAnotherStreamerAbandonsTheRun()
    {
        SyncRig rig;
        rig.logins.holdOrvia = true;
        rig.ask({.forceSync = true});
        rig.run();
        QCOMPARE(rig.logins.orviaHeld.size(), 1);
        rig.base = B;
        rig.ask({.forceDeviceChanged = true, .prefetchedMenu = menuOf({u"QOBUZ"_s})});
        rig.run();
        QCOMPARE(rig.take(u"orvia"_s),
            (QStringList{u"orvia "_s + A + u" 0"_s, u"orvia "_s + B + u" 1"_s}));
        rig.logins.orviaHeld.takeFirst().complete(); // the old run's load ends: it stops
        rig.run();
        QVERIFY(rig.take(u"auth"_s).isEmpty());
        rig.logins.orviaHeld.takeFirst().complete();
        rig.run();
        QCOMPARE(rig.take(u"auth"_s).size(), 5);
        QCOMPARE(rig.take(u"auth"_s).filter(B).size(), 5);
        // The forced request stayed queued: one more run for B follows, as no device change.
        QCOMPARE(rig.take(u"orvia"_s),
            (QStringList{
                u"orvia "_s + A + u" 0"_s, u"orvia "_s + B + u" 1"_s, u"orvia "_s + B + u" 0"_s}));
        rig.logins.orviaHeld.takeFirst().complete();
        rig.run();
        QCOMPARE(rig.take(u"orvia"_s).size(), 3);
        QCOMPARE(rig.changed.size(), 1);
        QCOMPARE(rig.sync->lastSyncedBase(), B);
        QCOMPARE(rig.ended, 2);
        QCOMPARE(rig.status.pendingRuns(), 0);
    }

    void aFailingStepFailsTheWaitersButEndsTheRun()
    {
        SyncRig rig;
        rig.logins.failOrvia = true;
        Completer<> answered;
        rig.sync->start();
        rig.events.publish(HomeAccountSyncRequestedEvent{.completer = answered});
        rig.ask({.forceSync = true});
        rig.run();
        QVERIFY(answered.isCompleted());
        QCOMPARE(rig.failed, 1);
        // Each request ran once: a failed run is not repeated on its own.
        QCOMPARE(rig.take(u"orvia"_s).size(), 3);
        QCOMPARE(rig.status.phase(), DeviceAccountSyncPhase::idle);
        QCOMPARE(rig.status.pendingRuns(), 0);
        QVERIFY(!rig.sync->lastSyncedBase());
    }

    void aSilentStateHolderCountsAsAnsweredAfterTwelveSeconds()
    {
        SyncRig rig;
        rig.logins.stuckAuth = u"QOBUZ"_s;
        rig.ask({});
        rig.run(11'999);
        QCOMPARE(rig.ended, 0);
        QVERIFY(rig.take(u"copy"_s).isEmpty());
        rig.run(1);
        QCOMPARE(rig.ended, 1);
        QCOMPARE(rig.take(u"copy"_s).size(), 5);
    }

    void connectionChangesStartASync()
    {
        SyncRig rig;
        rig.sync->start();
        rig.run();
        QCOMPARE(rig.take(u"orvia"_s).size(), 1); // the first sync
        rig.sync->connectionChanged(); // same base: nothing
        rig.run();
        QCOMPARE(rig.take(u"orvia"_s).size(), 1);
        rig.base = B;
        rig.sync->connectionChanged();
        rig.run(5'000); // the menu of the new streamer cannot be read: its retries run out
        QCOMPARE(rig.take(u"orvia"_s).last(), u"orvia "_s + B + u" 1"_s);
        rig.events.publish(DeviceOnlineRestoredEvent{});
        rig.run();
        QCOMPARE(rig.take(u"orvia"_s).size(), 3);
    }
};

} // namespace orvia::test

using orvia::test::DeviceAccountSyncTest;
ORVIA_TEST(DeviceAccountSyncTest)
#include "device_account_sync_test.moc"
