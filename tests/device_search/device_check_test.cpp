/*
 * Runs the start-up splash and the error gate through a DeviceCheckRig on its fake clock, and
 * judges them by the locations the router visited, the pages on its stack and the splash's trace
 * lines. A typical test sets the requester's answer, makes the monitor and the holder under test,
 * then puts a state in the monitor's place with show() or by setting shown. Nothing is compared
 * until settleChecks() or an advance of the clock has let the queued work run. Order matters:
 * answer, connection and history are set before the monitor is made, because its first cycle
 * starts at once, and show() needs a monitor to signal through.
 */
#include "core/detach.h"
#include "device_check_rig.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/intro/bloc/intro_screens.h"
#include "screen_fixture.h"
#include "screenshot.h"
#include "test_registry.h"

#include <QTest>

#include <memory>

// Lets the state be a column of the data tables below, through addColumn and QFETCH. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(orvia::DeviceHealthState)

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using device_check::DeviceCheckRig;
using orvia::test::Answer;

namespace device_check_detail {

// Takes the task and the flag by value, so the coroutine frame keeps both alive after the caller
// has returned. A task that throws never reaches the last line, and its flag stays false.
QCoro::Task<> noteDone(QCoro::Task<> task, std::shared_ptr<bool> done)
{
    co_await std::move(task);
    *done = true;
}

// Starts the task without waiting for it and hands back a flag that turns true when it ends. The
// flag is shared because either side may outlive the other: the test may return first, or the task
// may end first.
std::shared_ptr<bool> watch(QCoro::Task<> task)
{
    auto done = std::make_shared<bool>(false);
    detach(noteDone(std::move(task), done), u"test.watch"_s);
    return done;
}

// A result that counts as settled: both checked flags are set. The address is the one
// makeQuietGate() shows, so going from that state to this one changes the status and the two flags
// and nothing else.
DeviceHealthState checkedState(DeviceHealthStatus status)
{
    return DeviceHealthState{.status = status,
        .connectIp = DeviceCheckRig::PhoneIp,
        .checked = true,
        .gateChecked = true};
}

// Status and checked flags keep their defaults, so whatever the splash or gate does with this
// state comes from wifiOff alone.
DeviceHealthState wifiOffState()
{
    return DeviceHealthState{.wifiOff = true, .connectIp = DeviceCheckRig::PhoneIp};
}

// Runs the fake clock in frame-sized steps until the splash has finished, for at most `ms`.
void runUntilFinished(DeviceCheckRig &rig, int ms = 7000)
{
    // Needs makeSplash() first, as the splash is read without a check. With the default limit the
    // loop makes at most 7000 / 50 = 140 steps, which passes the splash's 6 s ceiling. Reaching
    // the limit is not a failure here, so a test that needs the finish checks isFinished() itself.
    rig.settleChecks();
    for (int passed = 0; passed < ms && !rig.splash->isFinished(); passed += 50)
        rig.clock.advance(50);
    // Work queued by the last step still has to run before the caller compares locations.
    rig.settleChecks();
}

} // namespace device_check_detail

using namespace device_check_detail;

// Each test slot builds a rig of its own, and two must not overlap: the rig installs a
// process-wide message handler and registers itself in the single current(). A slot ending in
// _data fills the table for the slot of the same name, which then runs once per row.
class DeviceCheckTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initialRouteSignalCompletesForEarlyAndLateWaiters()
    {
        // Stands outside the block so that it outlives the rig. The copy taken from the rig has to
        // share its completion with the one the splash completes; the late waiter below depends on
        // that.
        Completer<> done;
        {
            DeviceCheckRig rig;
            done = rig.initialRouteDone;
            // Waits before the splash exists, so this is the waiter that has to be woken by the
            // completion rather than find it done.
            const auto early = watch(done.future());
            QCoro::waitFor(rig.intro.markSeen());
            rig.makeSplash();
            rig.settleChecks();
            // With a quick answer the splash may already be finished here. Either way is fine, but
            // a finished splash whose early waiter was not told is not.
            QVERIFY(!rig.splash->isFinished() || *early);
            runUntilFinished(rig);
            QVERIFY(rig.splash->isFinished());
            QVERIFY(*early);
        }
        // The rig and its fake clock are gone by now, so Qt's own event loop is turned instead of
        // settling the clock.
        const auto late = watch(done.future());
        QCoreApplication::processEvents();
        QVERIFY(*late);
        // Completing again later changes nothing and fails nobody.
        QVERIFY(!done.safeComplete());
        const auto again = watch(done.future());
        QCoreApplication::processEvents();
        QVERIFY(*again);
    }

    void routesByTheFirstSettledCheck_data()
    {
        QTest::addColumn<QString>("firstRoute");
        QTest::addColumn<bool>("introSeen");
        QTest::addColumn<bool>("wifiOff");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("visited");
        QTest::addColumn<QStringList>("lines");

        // The answer travels through the table as an int and is turned back with Answer(answer) in
        // the test.
        const auto A = [](Answer a) { return int(a); };
        QTest::newRow("intro not seen: the intro stays")
            << u"/intro"_s << false << false << true << A(Answer::Online)
            << QStringList{u"/intro"_s} << QStringList{};
        // The requester never answers in the two Wi-Fi rows, so the route can only come from the
        // Wi-Fi state, not from a finished check.
        QTest::newRow("wifi off, connected")
            << u"/home"_s << true << true << true << A(Answer::Held)
            << QStringList{u"/home"_s, u"/device_error"_s}
            << QStringList{u"[splash] route → /device_error (wifiOff)"_s};
        // Without a connection the error page goes over the search page instead of home, yet the
        // trace line is the same as in the row above.
        QTest::newRow("wifi off, not connected")
            << u"/home"_s << true << true << false << A(Answer::Held)
            << QStringList{u"/home"_s, u"/search"_s, u"/device_error"_s}
            << QStringList{u"[splash] route → /device_error (wifiOff)"_s};
        QTest::newRow("no saved streamer")
            << u"/home"_s << true << false << false << A(Answer::Online)
            << QStringList{u"/home"_s, u"/search"_s}
            << QStringList{u"[splash] route → /search (not connected)"_s};
        // The rig records the first route itself and drops repeats in a row, so a route to /home
        // from /home leaves a single entry.
        QTest::newRow("online") << u"/home"_s << true << false << true << A(Answer::Online)
                                << QStringList{u"/home"_s}
                                << QStringList{
                                       u"[splash] route → /home (status=online checked=true)"_s};
        // The splash routes home first and then opens the error page over it. Only the second step
        // shows in visited, since the router already stood on /home.
        QTest::newRow("standby")
            << u"/home"_s << true << false << true << A(Answer::Sleep)
            << QStringList{u"/home"_s, u"/device_error"_s}
            << QStringList{
                   u"[splash] route → /home then /device_error (checked=true status=sleep)"_s};
        QTest::newRow("streamer refuses")
            << u"/home"_s << true << false << true << A(Answer::Fail)
            << QStringList{u"/home"_s, u"/device_error"_s}
            << QStringList{
                   u"[splash] route → /home then /device_error (checked=true status=offline)"_s};
        QTest::newRow("no answer: the 6 s ceiling")
            << u"/home"_s << true << false << true << A(Answer::Held)
            << QStringList{u"/home"_s, u"/device_error"_s}
            << QStringList{u"[splash] 6s ceiling → force finish"_s,
                   u"[splash] route → /home then /device_error (checked=false status=unknown)"_s};
    }

    void routesByTheFirstSettledCheck()
    {
        QFETCH(QString, firstRoute);
        QFETCH(bool, introSeen);
        QFETCH(bool, wifiOff);
        QFETCH(bool, connected);
        QFETCH(int, answer);
        QFETCH(QStringList, visited);
        QFETCH(QStringList, lines);

        DeviceCheckRig rig(firstRoute);
        // Has to be saved before the splash is made: with the intro unseen the splash leaves the
        // route alone, as the first row expects.
        if (introSeen)
            QCoro::waitFor(rig.intro.markSeen());
        if (!connected)
            rig.connection = {};
        // Set before makeSplash(), which makes the monitor and so starts its first cycle.
        rig.requester->answer = Answer(answer);
        // Written to shown directly because show() emits through the monitor, which does not exist
        // yet.
        if (wifiOff)
            rig.shown = wifiOffState();
        else if (Answer(answer) == Answer::Held)
            // The monitor's own settle time-out would race the ceiling: it never settles here.
            rig.shown = DeviceHealthState{.connectIp = DeviceCheckRig::PhoneIp};
        rig.makeSplash();
        runUntilFinished(rig);

        QVERIFY(rig.splash->isFinished());
        QCOMPARE(rig.visited, visited);
        const QStringList routing
            = rig.traces().filter(u"route →"_s) + rig.traces().filter(u"ceiling"_s);
        for (const QString &line : lines)
            QVERIFY2(rig.traces().contains(line), qPrintable(rig.traces().join(u'\n')));
        // A row without lines demands that the splash traced no route and no ceiling at all. Other
        // rows demand each listed line and exactly one route line, so a second routing would fail
        // even if it went to the same place.
        if (lines.isEmpty())
            QVERIFY2(routing.isEmpty(), qPrintable(routing.join(u'\n')));
        else
            QCOMPARE(rig.traces().filter(u"route →"_s).size(), 1);
    }

    void asksTheMonitorToResumeOnceWhileUnsettled()
    {
        DeviceCheckRig rig;
        QCoro::waitFor(rig.intro.markSeen());
        rig.requester->answer = Answer::Held;
        rig.makeSplash();
        // No state is put in the monitor's place here: the splash reads the real monitor, which
        // stays unsettled because its request is held.
        rig.settleChecks();
        for (int step = 0; step < 20; ++step)
            rig.clock.advance(250);
        QCOMPARE(rig.traces().count(u"[splash] kick DeviceHealthResumeEvent"_s), 1);
        // 20 steps of 250 ms make 5 s, still under the 6 s ceiling, so an unfinished splash is
        // expected and the single kick was not cut short by a forced finish.
        QVERIFY(!rig.splash->isFinished());
    }

    // A settled state handled after the monitor has moved on to an unsettled one.
    void settledStateHandledLateWaitsForWhatRuns_data()
    {
        QTest::addColumn<bool>("locationChecking");
        QTest::addColumn<bool>("switching");
        QTest::addColumn<bool>("waits");

        QTest::newRow("a location check started") << true << false << true;
        QTest::newRow("a device switch runs") << false << true << true;
        // The current state is unsettled in this row too, but with no check or switch to wait for,
        // the settled state already heard is enough.
        QTest::newRow("nothing runs: finishes with the state heard") << false << false << false;
    }

    void settledStateHandledLateWaitsForWhatRuns()
    {
        QFETCH(bool, locationChecking);
        QFETCH(bool, switching);
        QFETCH(bool, waits);

        DeviceCheckRig rig;
        QCoro::waitFor(rig.intro.markSeen());
        rig.requester->answer = Answer::Held;
        rig.shown = DeviceHealthState{.connectIp = DeviceCheckRig::PhoneIp};
        rig.makeSplash();
        rig.settleChecks();

        // No settling between this line and the next assignment: the signal goes out with the
        // settled state, and by the time the queued work runs stateNow() already gives the
        // unsettled one.
        rig.show(checkedState(DeviceHealthStatus::Online));
        rig.shown = DeviceHealthState{
            .connectIp = DeviceCheckRig::PhoneIp, .locationChecking = locationChecking};
        rig.switching = switching;
        rig.settleChecks();
        QCOMPARE(rig.splash->isFinished(), !waits);
        if (!waits) {
            QCOMPARE(rig.visited, (QStringList{u"/home"_s}));
            return;
        }
        // Re-checked every 250 ms; the check that ends settles it.
        rig.clock.advance(1'000);
        QVERIFY(!rig.splash->isFinished());
        // Both obstacles go together: the switch ends, and the shown state replaces the one with
        // locationChecking set. One 250 ms re-check is then enough to finish.
        rig.switching = false;
        rig.show(checkedState(DeviceHealthStatus::Online));
        rig.clock.advance(250);
        QVERIFY(rig.splash->isFinished());
        QCOMPARE(rig.visited, (QStringList{u"/home"_s}));
    }

    // The gate and the splash both react to the same standby. The stack is compared rather than
    // visited, because visited drops repeats in a row and would hide a second error page pushed
    // straight onto the first.
    void standbyAtStartGivesOneErrorPageOverHome()
    {
        DeviceCheckRig rig;
        QCoro::waitFor(rig.intro.markSeen());
        rig.requester->answer = Answer::Sleep;
        rig.makeHealth();
        rig.makeGate();
        rig.makeSplash();
        runUntilFinished(rig);
        // Either holder may still be inside a 16 ms frame wait; 100 ms is enough for six of them.
        rig.clock.advance(100);
        // Whichever of the two reacted first, the run ends on home with one error page.
        QCOMPARE(rig.stackPaths(), (QStringList{u"/home"_s, u"/device_error"_s}));
        QVERIFY(rig.tracker.isShown());
    }

    // ---- the error gate ----------------------------------------------------------------------

    void pushesOncePerError()
    {
        DeviceCheckRig rig;
        rig.makeQuietGate();
        rig.settleChecks();

        rig.show(checkedState(DeviceHealthStatus::Sleep));
        rig.settleChecks();
        QCOMPARE(rig.count(u"/device_error"_s), 1);
        QVERIFY(rig.gate->isShownForError());

        // Another error, and a change of a field that decides nothing: still one page.
        rig.router->pop();
        // The pop took the page away, but the gate still counts the error as shown. That flag, not
        // the stack, holds back a second push when Sleep turns into Offline.
        rig.show(checkedState(DeviceHealthStatus::Offline));
        auto other = checkedState(DeviceHealthStatus::Offline);
        other.connectIp = u"192.168.7.21"_s;
        rig.show(other);
        rig.settleChecks();
        QCOMPARE(rig.count(u"/device_error"_s), 1);

        // Back to no error: the next error opens the page again.
        rig.show(checkedState(DeviceHealthStatus::Online));
        rig.settleChecks();
        QVERIFY(!rig.gate->isShownForError());
        rig.show(checkedState(DeviceHealthStatus::Sleep));
        rig.settleChecks();
        // Visited now reads /home, /device_error, /home, /device_error. The pop in between puts
        // /home back, which is why the second opening is counted.
        QCOMPARE(rig.count(u"/device_error"_s), 2);
    }

    void suppressionKeysBlockUntilTheyGo_data()
    {
        // Whether a key blocks depends on the kind of error as well as on the key: search holds
        // back a connect failure but not Wi-Fi off, and device_error does the opposite.
        QTest::addColumn<DeviceHealthState>("error");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("blocks");

        const auto wifi = wifiOffState();
        const auto fail = checkedState(DeviceHealthStatus::Offline);
        const auto sleep = checkedState(DeviceHealthStatus::Sleep);
        QTest::newRow("wifi, intro") << wifi << u"intro"_s << true;
        QTest::newRow("wifi, device_error") << wifi << u"device_error"_s << true;
        QTest::newRow("wifi, search") << wifi << u"search"_s << false;
        QTest::newRow("connect failure, intro") << fail << u"intro"_s << true;
        QTest::newRow("connect failure, search") << fail << u"search"_s << true;
        QTest::newRow("connect failure, amp_search") << fail << u"amp_search"_s << true;
        QTest::newRow("connect failure, network_test") << fail << u"network_test"_s << true;
        QTest::newRow("connect failure, device_error") << fail << u"device_error"_s << false;
        QTest::newRow("standby, search") << sleep << u"search"_s << true;
        QTest::newRow("standby, connection") << sleep << u"connection"_s << false;
    }

    void suppressionKeysBlockUntilTheyGo()
    {
        QFETCH(DeviceHealthState, error);
        QFETCH(QString, key);
        QFETCH(bool, blocks);

        DeviceCheckRig rig;
        rig.makeQuietGate();
        // The key is in place before the error is shown, so the gate's first look at the error
        // already meets it.
        rig.registry.add(key);
        rig.settleChecks();

        rig.show(error);
        rig.settleChecks();
        QCOMPARE(rig.count(u"/device_error"_s), blocks ? 0 : 1);
        QCOMPARE(rig.gate->isShownForError(), !blocks);

        // No new state is shown after this. In the blocking rows the removal alone has to bring
        // the page up; in the others the page is already counted and the number must stay at one.
        rig.registry.remove(key);
        rig.settleChecks();
        QCOMPARE(rig.count(u"/device_error"_s), 1);
    }

    // The intro's own screen holds the key: an error found during the intro waits until the
    // intro is gone.
    void introScreenHoldsTheErrorPageBack_data()
    {
        QTest::addColumn<DeviceHealthState>("error");
        QTest::newRow("wifi") << wifiOffState();
        QTest::newRow("connect failure") << checkedState(DeviceHealthStatus::Offline);
    }

    void introScreenHoldsTheErrorPageBack()
    {
        QFETCH(DeviceHealthState, error);
        DeviceCheckRig rig(u"/intro"_s);
        rig.makeQuietGate();
        IntroScreens screens;
        screens.setInputs(
            {.introStore = &rig.intro, .router = rig.router.get(), .suppression = &rig.registry});
        // A bare QObject stands for the intro page. Its life is what holds the suppression key, so
        // destroying it below releases the key. The screens object points into the rig and is
        // declared after it, so it goes first.
        auto page = std::make_unique<QObject>();
        screens.createIntroScreen(page.get());
        rig.settleChecks();

        rig.show(error);
        rig.settleChecks();
        QCOMPARE(rig.visited, QStringList{u"/intro"_s});

        page.reset();
        rig.settleChecks();
        QCOMPARE(rig.visited, (QStringList{u"/intro"_s, u"/device_error"_s}));
    }

    void coveredPageCountsAsShown_data()
    {
        QTest::addColumn<QStringList>("pushes");

        QTest::newRow("on the device search") << QStringList{u"/search"_s};
        QTest::newRow("on the network test") << QStringList{u"/network_test"_s};
        QTest::newRow("on the error page") << QStringList{u"/device_error"_s};
        QTest::newRow("error page under another") << QStringList{u"/device_error"_s, u"/login"_s};
    }

    void coveredPageCountsAsShown()
    {
        QFETCH(QStringList, pushes);

        DeviceCheckRig rig;
        // The gate is made later than in makeQuietGate(), because the pages must already be on the
        // stack when it first looks.
        rig.makeQuietHealth();
        rig.shown = DeviceHealthState{.connectIp = DeviceCheckRig::PhoneIp};
        // The push's task is not awaited; settling is enough to put the page on the stack.
        for (const QString &location : pushes)
            detach(rig.router->push(location), u"test.push"_s);
        rig.settleChecks();
        const QStringList before = rig.visited;
        rig.makeGate();

        rig.show(wifiOffState());
        rig.settleChecks();
        QCOMPARE(rig.visited, before);
        // Nothing was pushed, yet the flag is set and the tracker reports the error as shown. In
        // the last row this holds although /login lies on top of the error page.
        QVERIFY(rig.gate->isShownForError());
        QVERIFY(rig.tracker.isShown());
    }

    void switchStartAndResumeClearTheShownError()
    {
        DeviceCheckRig rig;
        rig.makeQuietGate();
        rig.show(checkedState(DeviceHealthStatus::Sleep));
        rig.settleChecks();
        QCOMPARE(rig.count(u"/device_error"_s), 1);

        rig.router->pop();
        // The same run of Sleep, pop and Offline pushes nothing in pushesOncePerError; here the
        // switch start clears the flag in between, so Offline opens a second page.
        rig.events.publish(DeviceSwitchStartedEvent{});
        rig.settleChecks();
        QVERIFY(!rig.gate->isShownForError());
        rig.show(checkedState(DeviceHealthStatus::Offline));
        rig.settleChecks();
        QCOMPARE(rig.count(u"/device_error"_s), 2);

        // A resume with Wi-Fi off looks again at once; without, it only clears the flag.
        rig.router->pop();
        rig.events.publish(AppResumedEvent{});
        rig.settleChecks();
        QVERIFY(!rig.gate->isShownForError());
        QCOMPARE(rig.count(u"/device_error"_s), 2);
        // Assigned without show(), so no state signal goes out and the third page can only come
        // from the resume event.
        rig.shown = wifiOffState();
        rig.events.publish(AppResumedEvent{});
        rig.settleChecks();
        QCOMPARE(rig.count(u"/device_error"_s), 3);
    }

    void standbyDuringTheWakeHoldIsNotPushed()
    {
        DeviceCheckRig rig;
        rig.requester->answer = Answer::Online;
        rig.makeHealth();
        rig.settleChecks();
        // Waking starts the hold during which standby is not pushed. The gate is made only
        // afterwards, so it meets the hold from its first look.
        QCoro::waitFor(rig.health->wake());
        QVERIFY(rig.health->ignoreSleepOverlayPush());
        rig.makeGate();

        rig.show(checkedState(DeviceHealthStatus::Sleep));
        rig.settleChecks();
        QCOMPARE(rig.count(u"/device_error"_s), 0);

        // One millisecond past 8 s, when the hold reads as over. The real monitor runs on
        // meanwhile, but the gate keeps reading the shown state.
        rig.clock.advance(8'001);
        QVERIFY(!rig.health->ignoreSleepOverlayPush());
        // Showing Sleep twice would repeat an equal state; passing through Unknown makes the
        // second Sleep a change.
        rig.show(checkedState(DeviceHealthStatus::Unknown));
        rig.show(checkedState(DeviceHealthStatus::Sleep));
        rig.settleChecks();
        QCOMPARE(rig.count(u"/device_error"_s), 1);
    }

    void deviceChangeLooksAgainOnceTheSwitchIsQuiet()
    {
        DeviceCheckRig rig;
        rig.makeQuietGate();
        rig.show(checkedState(DeviceHealthStatus::Offline));
        rig.settleChecks();
        QCOMPARE(rig.count(u"/device_error"_s), 1);
        rig.router->pop();

        // Ten frames of 16 ms pass with the switch still running, and the gate neither opens a
        // page nor clears its flag. Once the switch is over, four more frames, 64 ms, are enough
        // for the new look.
        rig.switching = true;
        rig.events.publish(DeviceChangedEvent{.switched = true});
        for (int frame = 0; frame < 10; ++frame)
            rig.clock.advance(16);
        QCOMPARE(rig.count(u"/device_error"_s), 1);
        QVERIFY(rig.gate->isShownForError());

        rig.switching = false;
        for (int frame = 0; frame < 4; ++frame)
            rig.clock.advance(16);
        QCOMPARE(rig.count(u"/device_error"_s), 2);
    }

    void deviceChangeWithWifiOffLooksAgainAtOnce()
    {
        DeviceCheckRig rig;
        rig.makeQuietGate();
        rig.show(wifiOffState());
        rig.settleChecks();
        QCOMPARE(rig.count(u"/device_error"_s), 1);
        rig.router->pop();

        // Even while a switch runs: Wi-Fi off is urgent.
        rig.switching = true;
        // No advance of the clock comes between the event and the count, so this page does not
        // depend on a frame wait, unlike the one in the test above.
        rig.events.publish(DeviceChangedEvent{});
        rig.settleChecks();
        QCOMPARE(rig.count(u"/device_error"_s), 2);
        // The look after the next frame finds the page up: it counts as shown, no second page.
        rig.clock.advance(20);
        QCOMPARE(rig.stackPaths().count(u"/device_error"_s), 1);
        QVERIFY(rig.gate->isShownForError());
    }

    void connectFailureWaitsForTheLocationReconnection()
    {
        DeviceCheckRig rig;
        // This network's saved streamer is another one: the monitor's first cycle switches to
        // it, and the switch takes its time.
        const QString savedIp = u"192.168.7.40"_s;
        // The history has to be filled and pointed to before makeHealth(), which copies the
        // pointer into the monitor's inputs.
        DeviceLocationHistoryStore &history = rig.history.emplace(*rig.prefs, rig.clock);
        QCoro::Task<> recording = history.recordConnection(DeviceCheckRig::PhoneIp,
            DeviceConnection{.ip = savedIp,
                .name = u"Office"_s,
                .deviceId = u"0F0F0F000001"_s,
                .useHttps = true,
                .apiVersion = 9});
        // The recording task runs from its call on, so the preferences are flushed while it may
        // still be pending, and only then is it waited for.
        QVERIFY(rig.prefs.flush());
        QCoro::waitFor(std::move(recording));
        rig.locationHistory = &history;
        // The probe gives the id with colons, the history holds it without. The one switch
        // expected below comes about only if both are taken as the same device.
        rig.identities.insert(savedIp, u"0F:0F:0F:00:00:01"_s);
        rig.requester->answer = Answer::Online;
        rig.makeHealth();
        rig.settleChecks();
        // The monitor's first cycle is still moving to that streamer.
        QCOMPARE(rig.switches.size(), 1);
        QVERIFY(rig.health->isLocationReconnecting());
        // From here the gate reads shown states, while isLocationReconnecting() still comes from
        // the real monitor, whose switch hangs on switchLetGo.
        rig.shown = DeviceHealthState{.connectIp = DeviceCheckRig::PhoneIp};
        rig.makeGate();
        rig.show(checkedState(DeviceHealthStatus::Offline));
        rig.settleChecks();
        QCOMPARE(rig.count(u"/device_error"_s), 0);
        // The failure is not marked as shown either, so it has not used up the one page an error
        // gets.
        QVERIFY(!rig.gate->isShownForError());

        // Standby is confirmed whatever runs.
        rig.show(checkedState(DeviceHealthStatus::Sleep));
        rig.settleChecks();
        QCOMPARE(rig.count(u"/device_error"_s), 1);
        rig.router->pop();

        // Once the reconnection is over, the error clears and the next failure is pushed.
        rig.switchLetGo.safeComplete();
        rig.settleChecks();
        QCOMPARE(rig.connection.ip, std::optional(savedIp));
        QVERIFY(!rig.health->isLocationReconnecting());
        // Needed between the two errors: the flag set by the standby page is still up, and without
        // an error-free state the next failure would count as the same error.
        rig.show(checkedState(DeviceHealthStatus::Online));
        rig.settleChecks();
        rig.show(checkedState(DeviceHealthStatus::Offline));
        rig.settleChecks();
        QCOMPARE(rig.count(u"/device_error"_s), 2);
    }

    void hiddenWindowDoesNotReconcile()
    {
        DeviceCheckRig rig;
        rig.makeQuietGate();
        rig.registry.add(u"search"_s);
        rig.show(checkedState(DeviceHealthStatus::Offline));
        rig.settleChecks();
        // Removing a blocking key normally brings the page up at once, so the missing page below
        // is due to the hidden window.
        rig.windowShown = false;
        rig.registry.remove(u"search"_s);
        rig.settleChecks();
        QCOMPARE(rig.count(u"/device_error"_s), 0);
        rig.windowShown = true;
        // Setting windowShown tells nobody; the gate only reads it when it looks. Adding a key
        // that does not block this error changes the registry and so prompts that look.
        rig.registry.add(u"connection"_s);
        rig.settleChecks();
        QCOMPARE(rig.count(u"/device_error"_s), 1);
    }

    // ---- the picture -------------------------------------------------------------------------

    void splashCoversTheWindowUntilFinished()
    {
        DeviceCheckRig rig;
        QCoro::waitFor(rig.intro.markSeen());
        // The held answer keeps the splash up, and the fake clock stands still while the window
        // loads and is drawn, so the ceiling cannot end it before the picture is taken.
        rig.requester->answer = Answer::Held;
        rig.makeSplash();
        rig.settleChecks();
        QVERIFY(!rig.splash->isFinished());

        // Declared after the rig, so the window is destroyed while the splash it shows still
        // exists.
        DeviceScreenFixture screen;
        QQuickItem *root
            = screen.load(u"qrc:/Orvia/Features/DeviceSearch/DeviceCheckingSplash.qml"_s,
                {{u"splash"_s, QVariant::fromValue(rig.splash.get())}}, {900, 700});
        QVERIFY2(root, qPrintable(screen.errors));
        QVERIFY(root->isVisible());
        QVERIFY(screen.find(u"connectingText"_s));
        // The first logo frame, loaded from the resources.
        QQuickItem *frame = screen.find(u"logoFrame"_s);
        QVERIFY(frame);
        QCOMPARE(frame->property("status").toInt(), 1 /* Image.Ready */);
        QImage shot = screen.window.grabWindow();
        saveScreenshot(shot, u"device_checking_splash"_s);
        // Black over the whole window, the logo in the middle.
        QCOMPARE(shot.pixelColor(10, 10), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(shot.width() - 10, shot.height() - 10), QColor(Qt::black));

        // Past the 6 s ceiling, the only way to finish here as the request is never answered
        // during the test.
        rig.clock.advance(6'500);
        rig.settleChecks();
        QVERIFY(rig.splash->isFinished());
        DeviceScreenFixture::settle();
        QVERIFY(!root->isVisible());
        QVERIFY(!screen.find(u"connectingText"_s));
    }
};

ORVIA_TEST(DeviceCheckTest)

} // namespace orvia::test

#include "device_check_test.moc"
