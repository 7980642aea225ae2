/*
 * Drives the account-sync status, the waits that read it and the screens' reload helpers on a fake
 * clock, so limits of many seconds take no real time. The status hands out run ids and moves
 * through phases as a test marks its steps. Waits run as coroutines, and shared flags tell when
 * they have ended. Tests change the state or move the clock, let pending work settle, then read
 * the flags. Completers stand in for a screen's frame, reload and cache answer, and the collection
 * bindings get their events from an EventController.
 */
#include "core/busy_controller.h"
#include "core/completer.h"
#include "core/event_controller.h"
#include "fake_clock.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/home_section_refresh_bindings.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QTest>

#include <optional>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using Phase = DeviceAccountSyncPhase;

// The collection's load: counts itself, then fails ("!") or answers one module named `answer`
// (none for the empty text).
QCoro::Task<QList<ContentModule>> loadModules(int *loaded, QString answer)
{
    // Counted before the failure below, so a load that fails still counts as one that ran.
    ++*loaded;
    // Thrown inside a coroutine, this is kept in the task and reaches the caller where it awaits
    // the task, not where it calls load.
    if (answer == u"!"_s)
        throw std::runtime_error("load failed");
    co_return answer.isEmpty() ? QList<ContentModule>{}
                               : QList<ContentModule>{ContentModule{.title = answer}};
}

// Runs `task` and keeps its result once it has one.
template<class T>
struct Watched
{
    // Stays empty while the task runs, so it tells "no answer yet" from an answer of false.
    std::optional<T> value;
};
// Takes its share of `into` by value: the coroutine's frame then keeps the result alive across its
// suspension.
template<class T>
QCoro::Task<> watch(QCoro::Task<T> task, std::shared_ptr<Watched<T>> into)
{
    into->value = co_await std::move(task);
}
// The flag is set only when the task ends without an exception, so a true flag also shows that the
// wait did not fail.
QCoro::Task<> watchDone(QCoro::Task<> task, std::shared_ptr<bool> done)
{
    co_await std::move(task);
    *done = true;
}

const char *phaseName(Phase phase)
{
    // There is no default case, so compilers that check enum switches can point out a phase added
    // later.
    switch (phase) {
    case Phase::idle:
        return "idle";
    case Phase::orviaSyncing:
        return "orviaSyncing";
    case Phase::orviaReady:
        return "orviaReady";
    case Phase::streamingSyncing:
        return "streamingSyncing";
    }
    // For a value outside the enum; it matches no phase named in the rows.
    return "?";
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The account-sync progress, the waits that read it, and the reload helpers of screens that
// follow a streamer switch.
class AccountSyncWaitsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Steps: "s" start (ids count from 1), "o<id>" orvia ready, "b<id>" begin streaming,
    // "c<id>" complete.
    void syncStatusFollowsTheNewestRun_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("phase");
        QTest::addColumn<int>("pending");
        QTest::addColumn<bool>("sessionsReady");
        // Idle with nothing pending is not enough for ready sessions: no run has completed yet.
        QTest::newRow("nothing yet") << QStringList{} << u"idle"_s << 0 << false;
        QTest::newRow("a whole run")
            << QStringList{u"s"_s, u"o1"_s, u"b1"_s, u"c1"_s} << u"idle"_s << 0 << true;
        QTest::newRow("streaming")
            << QStringList{u"s"_s, u"o1"_s, u"b1"_s} << u"streamingSyncing"_s << 1 << false;
        QTest::newRow("streaming straight from the account read")
            << QStringList{u"s"_s, u"b1"_s} << u"streamingSyncing"_s << 1 << false;
        // Run 2 is the newest, so "o1" leaves the phase at orviaSyncing, and both runs are still
        // pending.
        QTest::newRow("a stale run's steps are ignored")
            << QStringList{u"s"_s, u"s"_s, u"o1"_s} << u"orviaSyncing"_s << 2 << false;
        // "o2" moves the phase because run 2 is the newest. "c1" then takes the pending count from
        // 2 to 1 and leaves the phase alone.
        QTest::newRow("an older run ending leaves the newer one's phase")
            << QStringList{u"s"_s, u"s"_s, u"o2"_s, u"c1"_s} << u"orviaReady"_s << 1 << false;
        // The phase follows run 2 alone, so it goes idle while run 1 is still pending. The
        // sessions are not ready until that count is 0 too.
        QTest::newRow("the current run ending ends the phase")
            << QStringList{u"s"_s, u"s"_s, u"c2"_s} << u"idle"_s << 1 << false;
        // The count stops at 0 instead of going negative, and completing a run that was never
        // started does not make the sessions ready.
        QTest::newRow("complete with nothing pending")
            << QStringList{u"c1"_s, u"c1"_s} << u"idle"_s << 0 << false;
    }
    void syncStatusFollowsTheNewestRun()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, phase);
        QFETCH(int, pending);
        QFETCH(bool, sessionsReady);
        FakeClock clock;
        DeviceAccountSyncStatus status(clock);
        int notices = 0;
        connect(&status, &DeviceAccountSyncStatus::changed, this, [&notices] { ++notices; });
        int issued = 0;
        for (const QString &step : steps) {
            // "o2" gives 2. A bare "s" has no digits and gives 0, which its case does not use.
            const int id = step.mid(1).toInt();
            switch (step.at(0).toLatin1()) {
            case 's':
                // Checks that ids come out as 1, 2 and so on; the numbers written into the steps
                // rely on that.
                QCOMPARE(status.start(), ++issued);
                break;
            case 'o':
                status.markOrviaReady(id);
                break;
            case 'b':
                status.beginStreaming(id);
                break;
            case 'c':
                status.complete(id);
                break;
            }
        }
        QCOMPARE(QString::fromLatin1(phaseName(status.phase())), phase);
        QCOMPARE(status.pendingRuns(), pending);
        QCOMPARE(status.isServiceSessionsReady(), sessionsReady);
        // A list with no steps, or one opening with a completion nobody started, may stay silent.
        // The others must have raised changed at least once.
        QVERIFY(steps.isEmpty() || notices > 0 || steps.first().startsWith(u'c'));
    }

    void waitsEndWithTheStateOrTheirTimeLimit()
    {
        FakeClock clock;
        DeviceAccountSyncStatus status(clock);
        // No run yet: the account is not being read, but no sessions were read either.
        auto orvia = std::make_shared<bool>(false);
        auto sessions = std::make_shared<bool>(false);
        // With no run under way this wait ends at once, without the clock moving.
        const QCoro::Task<> a = watchDone(status.waitUntilOrviaReady(), orvia);
        clock.settle();
        QVERIFY(*orvia);

        const int run = status.start();
        *orvia = false;
        // Both waits begin after start(), so they meet a run in progress and have to stay open.
        const QCoro::Task<> b = watchDone(status.waitUntilOrviaReady(), orvia);
        const QCoro::Task<> c = watchDone(status.waitUntilServiceSessionsReady(), sessions);
        // One millisecond short of the 8 s limit, so the account wait that ends next is ended by
        // markOrviaReady and not by time.
        clock.advance(7'999);
        QVERIFY(!*orvia);
        status.markOrviaReady(run);
        clock.settle();
        QVERIFY(*orvia);
        // An account that is ready does not end the wait for the sessions; that takes the run's
        // completion.
        QVERIFY(!*sessions);
        status.complete(run);
        clock.settle();
        QVERIFY(*sessions);

        // Time limits: 8 s for the account, 15 s for the sessions; neither fails.
        status.start();
        *orvia = *sessions = false;
        const QCoro::Task<> d = watchDone(status.waitUntilOrviaReady(), orvia);
        // The run completed above no longer counts once a new one is pending, so this wait stays
        // open until its limit.
        const QCoro::Task<> e = watchDone(status.waitUntilServiceSessionsReady(), sessions);
        clock.advance(8'000);
        QVERIFY(*orvia);
        QVERIFY(!*sessions);
        // 8,000 + 7,000 ms reaches the 15 s limit, counted from the start of the wait; the 7,999
        // ms spent earlier are not part of it.
        clock.advance(7'000);
        QVERIFY(*sessions);
    }

    // Phase steps "<ms>:<phase>", the sign-in at the end; the answer and when it came.
    void awaitDeviceAccountAuthSettles_data()
    {
        QTest::addColumn<QStringList>("phases");
        QTest::addColumn<QString>("signIn"); // "in", "out" or "" (neither test holds)
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("afterMs");
        QTest::newRow("signed in, sync over") << QStringList{} << u"in"_s << true << 0;
        QTest::newRow("signed out, sync over") << QStringList{} << u"out"_s << false << 0;
        // The phase never moves on, so the wait runs to its 20 s limit, and the sign-in test then
        // decides the answer.
        QTest::newRow("account being read, for ever: the sign-in at 20 s")
            << QStringList{u"0:orviaSyncing"_s} << u"in"_s << true << 20'000;
        // Signed out is not believed while services are still being read. The answer comes once
        // the run goes idle at 3,000 ms.
        QTest::newRow("signed out while the services are read does not end early")
            << QStringList{u"0:streamingSyncing"_s, u"3000:idle"_s} << u"out"_s << false << 3'000;
        // Signed in, by contrast, is enough during the same phase, so the answer comes at once.
        QTest::newRow("signed in while the services are read")
            << QStringList{u"0:streamingSyncing"_s} << u"in"_s << true << 0;
        // The sync is idle, but neither test gives an answer; the limit passes and the result is
        // false.
        QTest::newRow("neither, ever") << QStringList{} << QString() << false << 20'000;
    }
    void awaitDeviceAccountAuthSettles()
    {
        QFETCH(QStringList, phases);
        QFETCH(QString, signIn);
        QFETCH(bool, answer);
        QFETCH(int, afterMs);
        FakeClock clock;
        DeviceAccountSyncStatus status(clock);
        // Turns a phase name from the rows into calls on the status, since a phase changes only
        // through the steps of a run.
        const auto moveTo = [&status](const QString &phase) {
            if (phase == u"idle"_s) {
                status.complete(status.currentRun());
                return;
            }
            // Ids count from 1, so 0 means that no run exists yet. The first step starts one,
            // which already puts it in orviaSyncing, and later steps reuse it.
            const int run = status.currentRun() ? status.currentRun() : status.start();
            if (phase == u"streamingSyncing"_s)
                status.beginStreaming(run);
        };
        QList<std::pair<int, QString>> later;
        for (const QString &step : phases) {
            // "3000:idle" splits into 3000 and "idle".
            const int at = step.section(u':', 0, 0).toInt();
            // Steps at 0 must be applied before the wait begins; otherwise it would find an idle
            // status and could answer straight away.
            if (at == 0)
                moveTo(step.section(u':', 1));
            else
                later.append({at, step.section(u':', 1)});
        }
        auto result = std::make_shared<Watched<bool>>();
        // Times are taken as a difference from here, so the clock need not start at zero.
        const qint64 started = clock.monotonicNow().count();
        std::optional<qint64> answeredAt;
        // For an empty signIn both tests answer false, which is the "neither" row.
        const QCoro::Task<> waiting = watch(awaitDeviceAccountAuth(
                                                status, clock, [&] { return signIn == u"in"_s; },
                                                [&] { return signIn == u"out"_s; }),
            result);
        // The coroutine runs within the call up to its first real suspension, so an answer may be
        // here already. The rows that expect 0 ms end this way.
        if (result->value)
            answeredAt = 0; // answered before any time passed
        int elapsed = 0;
        // Goes a little past the 20 s limit, so a wait that never ends fails the check below
        // instead of hanging the test.
        while (!result->value && elapsed <= 21'000) {
            for (const auto &[at, phase] : later) {
                // Compared for equality while elapsed grows by 100, so the times in the rows must
                // be multiples of 100 or their phase is never applied.
                if (at == elapsed)
                    moveTo(phase);
            }
            clock.advance(100);
            if (result->value)
                answeredAt = clock.monotonicNow().count() - started;
            elapsed += 100;
        }
        QVERIFY(result->value);
        QCOMPARE(*result->value, answer);
        // Answered within one poll of the expected moment.
        QVERIFY(answeredAt);
        // The answer is read after a 100 ms step. The change at 3,000 ms is applied just before
        // such a step, so its answer is seen at 3,100, within the 3,000 to 3,200 allowed.
        QVERIFY2(*answeredAt >= afterMs && *answeredAt <= afterMs + 200,
            qPrintable(QString::number(*answeredAt)));
    }

    // Following a reload from a screen: busy from the next frame on while the screen is shown,
    // quiet when it is hidden or a device error covers it; a cache-aware first load starts
    // nothing for a screen that went away and stays quiet over usable cached content.
    void screenLoads_data()
    {
        QTest::addColumn<QString>("kind"); // "busy" or "cache", "-untold" without a presence
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("mounted"); // at the moment the cache test answers
        QTest::addColumn<bool>("covered");
        QTest::addColumn<bool>("cached");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("busyDuring");
        QTest::newRow("busy: shown") << u"busy"_s << true << true << false << false << true << true;
        QTest::newRow("busy: hidden")
            << u"busy"_s << false << true << false << false << true << false;
        // The screen is on display, but a device error covers it, so the reload runs without
        // raising busy.
        QTest::newRow("busy: device error")
            << u"busy"_s << true << true << true << false << true << false;
        QTest::newRow("cache: none")
            << u"cache"_s << true << true << false << false << true << true;
        // The reload still starts so that the content is renewed; only the busy state is left out.
        QTest::newRow("cache: usable")
            << u"cache"_s << true << true << false << true << true << false;
        QTest::newRow("cache: screen gone")
            << u"cache"_s << true << false << false << false << false << false;
        // A screen that does not tell its presence counts as mounted and not on display.
        QTest::newRow("busy: presence untold")
            << u"busy-untold"_s << true << true << false << false << true << false;
        QTest::newRow("cache: presence untold")
            << u"cache-untold"_s << true << true << false << false << true << false;
    }
    void screenLoads()
    {
        QFETCH(QString, kind);
        QFETCH(bool, active);
        QFETCH(bool, mounted);
        QFETCH(bool, covered);
        QFETCH(bool, cached);
        QFETCH(bool, started);
        QFETCH(bool, busyDuring);
        FakeClock clock;
        BusyController busy(clock);
        const DeviceRefreshRunner runner(
            {.busy = &busy, .deviceErrorCovers = [covered] { return covered; }});
        // The lambdas below copy these completers, so the test relies on copies sharing one state
        // with the original that it completes later.
        Completer<> frame;
        Completer<> reload;
        Completer<bool> cacheAnswer;
        // Captured by reference below, unlike `active`, because it has to change while the load is
        // waiting for the cache.
        bool isMounted = true;
        ScreenPresence screen{.isMounted = [&isMounted] { return isMounted; },
            .isActive = [active] { return active; },
            .nextFrame = [frame] { return frame.future(); }};
        if (kind.endsWith(u"-untold"_s)) {
            // Takes off the seven characters of "-untold", so the comparisons with "busy" and
            // "cache" below still match.
            kind.chop(7);
            screen.isMounted = {};
            screen.isActive = {};
        }
        bool begun = false;
        // Passes the reload's task on without awaiting it. The lambda is therefore no coroutine
        // itself, and its captures are not needed after the call.
        const auto start = [&begun, reload]() -> QCoro::Task<> {
            begun = true;
            return reload.future();
        };
        auto done = std::make_shared<bool>(false);
        // The busy variant is given a task that has already begun, so `begun` is true in all its
        // rows. The cache-aware one is given the function itself, so it can decide not to call it.
        QCoro::Task<> following = kind == u"busy"_s
            ? watchDone(runner.scheduleBusyLoad(screen, start()), done)
            : watchDone(runner.scheduleCacheAwareLoad(
                            screen, start, [cacheAnswer] { return cacheAnswer.future(); }),
                done);
        clock.settle();
        if (kind == u"cache"_s) {
            // The load must not begin before the cache has answered.
            QVERIFY(!begun);
            // The screen goes away after scheduling and just before the answer, so the helper has
            // to ask for its presence after the wait, not before it.
            isMounted = mounted;
            cacheAnswer.complete(cached);
            clock.settle();
        }
        QCOMPARE(begun, started);
        // Nothing is raised before the screen's next frame.
        QCOMPARE(busy.activeCount(), 0);
        // Releases the wait for the frame; from here on busy may be raised.
        frame.complete();
        clock.settle();
        QCOMPARE(busy.activeCount() > 0, busyDuring);
        reload.complete();
        clock.settle();
        // Holds for the screen that went away too: its task ends although no reload was started.
        QVERIFY(*done);
        QCOMPARE(busy.activeCount(), 0);
    }

    // Events ("playlists", "fav:<type>[:unsynced]"), the screen's settings; the reloads run
    // and the synced-favourite actions.
    void myCollectionReloads_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("listen");
        QTest::addColumn<bool>("mayRun");
        QTest::addColumn<QString>("answer"); // module title, "" empty, "!" failure
        QTest::addColumn<int>("loads");
        QTest::addColumn<int>("synced");
        QTest::addColumn<int>("applied");
        QTest::newRow("playlist request")
            << QStringList{u"playlists"_s} << false << true << u"mine"_s << 1 << 0 << 1;
        QTest::newRow("favourites not followed")
            << QStringList{u"fav:tidal"_s} << false << true << u"mine"_s << 0 << 0 << 0;
        QTest::newRow("a favourite of its type, synced")
            << QStringList{u"fav:tidal"_s} << true << true << u"mine"_s << 1 << 1 << 1;
        QTest::newRow("a favourite of its type, not synced")
            << QStringList{u"fav:tidal:unsynced"_s} << true << true << u"mine"_s << 1 << 0 << 1;
        QTest::newRow("another type")
            << QStringList{u"fav:qobuz"_s} << true << true << u"mine"_s << 0 << 0 << 0;
        // mayRun holds back the reloads but not the action for a synced favourite, hence 0 loads
        // and 1 synced.
        QTest::newRow("may not run now") << QStringList{u"playlists"_s, u"fav:tidal"_s} << true
                                         << false << u"mine"_s << 0 << 1 << 0;
        // The load runs, but an empty list is not applied, so what the screen shows is not wiped.
        QTest::newRow("empty answer")
            << QStringList{u"playlists"_s} << false << true << QString() << 1 << 0 << 0;
        // The error stays inside the bindings: the load counts, nothing is applied, and the test
        // goes on.
        QTest::newRow("failed answer")
            << QStringList{u"playlists"_s} << false << true << u"!"_s << 1 << 0 << 0;
    }
    void myCollectionReloads()
    {
        QFETCH(QStringList, events);
        QFETCH(bool, listen);
        QFETCH(bool, mayRun);
        QFETCH(QString, answer);
        QFETCH(int, loads);
        QFETCH(int, synced);
        QFETCH(int, applied);
        // The bus and the counters are declared before the bindings, so they are destroyed after
        // them.
        EventController bus;
        int loaded = 0;
        int before = 0;
        int syncedSeen = 0;
        int appliedSeen = 0;
        MyCollectionRefreshBindings bindings({.events = bus,
            .load = [&loaded, answer] { return loadModules(&loaded, answer); },
            .apply = [&appliedSeen](const QList<ContentModule> &) { ++appliedSeen; },
            .mediaTypeFilter = [](const QString &type) { return type == u"tidal"_s; },
            .mayRun = [mayRun] { return mayRun; },
            .onSyncedFavorite
            = [&syncedSeen](const ContentFavoriteChangedEvent &) { ++syncedSeen; },
            .beforeRun = [&before] { ++before; },
            .listenToFavorites = listen});
        bindings.attach();
        for (const QString &event : events) {
            if (event == u"playlists"_s) {
                bus.publish(HomeMyPlaylistRefreshRequestedEvent{});
                continue;
            }
            // "fav:tidal" has two parts and counts as synced; "fav:tidal:unsynced" has three and
            // does not.
            const QStringList parts = event.split(u':');
            bus.publish(ContentFavoriteChangedEvent{
                .mediaType = parts.at(1), .platformSynced = parts.size() < 3});
        }
        // Gives reloads that are not done within publish() a turn of the event loop before the
        // counts are read.
        QCoreApplication::processEvents();
        QCOMPARE(loaded, loads);
        // beforeRun goes with a load that really runs, so events filtered out or held back must
        // not trigger it.
        QCOMPARE(before, loads);
        QCOMPARE(syncedSeen, synced);
        QCOMPARE(appliedSeen, applied);

        // After dispose() a playlist request, which would otherwise reload, must leave the count
        // where it was.
        bindings.dispose();
        bus.publish(HomeMyPlaylistRefreshRequestedEvent{});
        QCoreApplication::processEvents();
        QCOMPARE(loaded, loads);
    }
};

} // namespace orvia::test

using orvia::test::AccountSyncWaitsTest;
// A class with Q_OBJECT declared in a .cpp needs its generated moc code included after it, or its
// meta-object is missing at link time.
ORVIA_TEST(AccountSyncWaitsTest)
#include "account_sync_waits_test.moc"
