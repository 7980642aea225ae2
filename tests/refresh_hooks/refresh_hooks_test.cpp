/*
 * Checks the hooks that turn bus events into reloads: when a tab, a media screen, a device change
 * or an app resume reloads its host, when a resume is skipped, and how a reload raises the busy
 * indicator. Most tests are tables: a row gives the host's situation and a list of event words,
 * `publishAll` turns the words into events and runs the event loop, and the callbacks log short
 * words that are compared with the expected list. Hooks must exist before the events are
 * published, and the logs outlive them because the callbacks write to them by reference.
 */
#include "captured_log.h"
#include "core/busy_controller.h"
#include "core/event_controller.h"
#include "fake_clock.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QTest>

#include <stdexcept>

// QTest::addColumn and QFETCH need a declared metatype for this optional; the macro specialises a
// global Qt template, so it stands outside the namespaces.
Q_DECLARE_METATYPE(std::optional<orvia::DeviceHealthState>)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Publishes one event per word: "tab:<n>", "device:other", "device:same", "device:resync",
// "online", "media", "media:force", then lets the bus deliver.
void publishAll(EventController &events, const QStringList &words)
{
    // A word that matches no branch publishes nothing, so it shows up only as a call missing from
    // the log.
    for (const QString &word : words) {
        // "tab:15" loses its first four characters and gives index 15.
        if (word.startsWith(u"tab:"_s))
            events.publish(BottomTabChangedEvent{.index = word.mid(4).toInt()});
        else if (word == u"device:other"_s)
            events.publish(DeviceChangedEvent{.switched = true});
        else if (word == u"device:same"_s)
            events.publish(DeviceChangedEvent{.sameDevice = true, .resync = true});
        else if (word == u"device:resync"_s)
            events.publish(DeviceChangedEvent{.resync = true});
        else if (word == u"online"_s)
            events.publish(DeviceOnlineRestoredEvent{});
        else if (word == u"media"_s)
            events.publish(MediaTabRefreshRequestedEvent{});
        else if (word == u"media:force"_s)
            events.publish(MediaTabRefreshRequestedEvent{.force = true});
    }
    // Runs once after the whole list, so the events of one row are all published before this loop
    // pass.
    QCoreApplication::processEvents();
}

QCoro::Task<bool> answer(bool value)
{
    co_return value;
}

QCoro::Task<> done()
{
    co_return;
}

// The throw happens inside a coroutine, so the exception is kept in the returned task and surfaces
// where that task is awaited, not at the call.
QCoro::Task<> failLater()
{
    co_await done();
    throw std::runtime_error("later");
}

DeviceHealthState health(bool checked, DeviceHealthStatus status)
{
    return DeviceHealthState{.status = status, .checked = checked};
}

// The index the tab hook is told to treat as its own; rows use "tab:15" to select it and 3 for
// some other branch.
constexpr int CdBranch = 15;

// Counts one run of a reload.
QCoro::Task<> counted(int *runs)
{
    // QCoro tasks start at once, so the count goes up when `counted` is called, before anybody
    // awaits the result.
    ++*runs;
    co_return;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class RefreshHooksTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A branch root's reloads: "silent" for a selection or a comeback, "device" for a switch.
    void tabRefreshFires_data()
    {
        // The first three columns are the hook's settings, `current` and `active` are what its
        // host reports while the events arrive.
        QTest::addColumn<bool>("skipFirst");
        QTest::addColumn<bool>("onDevice");
        QTest::addColumn<bool>("onOnline");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("calls");

        const QStringList none;
        QTest::newRow("own branch selected")
            << false << true << false << CdBranch << false << QStringList{u"tab:15"_s}
            << QStringList{u"silent"_s};
        QTest::newRow("other branch selected")
            << false << true << false << 3 << false << QStringList{u"tab:3"_s} << none;
        // The event's index alone is not enough: 15 is selected, but the host reports branch 3 and
        // is not on display.
        QTest::newRow("own index while another branch is current")
            << false << true << false << 3 << false << QStringList{u"tab:15"_s} << none;
        // Same as the row above except for `active`, which makes up for the branch that does not
        // match.
        QTest::newRow("own index while the host is on display")
            << false << true << false << 3 << true << QStringList{u"tab:15"_s}
            << QStringList{u"silent"_s};
        // Two selections of 15 give one reload: the first uses up the skip, the second goes
        // through.
        QTest::newRow("first selection skipped, second reloads")
            << true << true << false << CdBranch << false << QStringList{u"tab:15"_s, u"tab:15"_s}
            << QStringList{u"silent"_s};
        // Selecting 3 does not use up the skip, so the following 15 is still the first own
        // selection and is swallowed.
        QTest::newRow("skip survives other branches")
            << true << true << false << CdBranch << false << QStringList{u"tab:3"_s, u"tab:15"_s}
            << none;
        // A switch to another device reloads even a host that is neither current nor on display,
        // since its data belongs to the old device.
        QTest::newRow("other device, branch not current")
            << false << true << false << 3 << false << QStringList{u"device:other"_s}
            << QStringList{u"device"_s};
        // The host is current and on display and follows device changes, so only the same-device
        // mark holds the reload back.
        QTest::newRow("same device")
            << false << true << false << CdBranch << true << QStringList{u"device:same"_s} << none;
        QTest::newRow("other device, host does not follow")
            << false << false << false << CdBranch << true << QStringList{u"device:other"_s}
            << none;
        QTest::newRow("online restored, branch current")
            << false << true << true << CdBranch << false << QStringList{u"online"_s}
            << QStringList{u"silent"_s};
        // For a comeback the current branch decides: being on display does not make up for it
        // here, unlike with a selection.
        QTest::newRow("online restored, branch not current")
            << false << true << true << 3 << true << QStringList{u"online"_s} << none;
        QTest::newRow("online restored, host does not ask")
            << false << true << false << CdBranch << true << QStringList{u"online"_s} << none;
    }
    void tabRefreshFires()
    {
        QFETCH(bool, skipFirst);
        QFETCH(bool, onDevice);
        QFETCH(bool, onOnline);
        QFETCH(int, current);
        QFETCH(bool, active);
        QFETCH(QStringList, events);
        QFETCH(QStringList, calls);

        EventController bus;
        QStringList seen;
        TabRefresh hook({.refreshTabIndex = CdBranch,
                            .skipFirstTabSelection = skipFirst,
                            .refreshOnDeviceChanged = onDevice,
                            .refreshOnOnlineRestored = onOnline},
            {.events = bus,
                .currentBranch = [current] { return current; },
                .isActive = [active] { return active; },
                .onTabRefreshNeeded =
                    [&seen](TabRefresh::Flags flags) {
                        // On two bools `!=` means exactly one is set. A failing QVERIFY returns
                        // from this lambda only, so the entry is then missing from `seen` as well.
                        QVERIFY(flags.silent != flags.fromDeviceChanged);
                        seen.append(flags.fromDeviceChanged ? u"device"_s : u"silent"_s);
                    }});
        publishAll(bus, events);
        QCOMPARE(seen, calls);
    }

    // A host that is gone hears nothing, also of events published before it went.
    void tabRefreshEndsWithItsHost()
    {
        EventController bus;
        int calls = 0;
        // Held by pointer so that the hook can be destroyed between publishing and delivery.
        auto hook = std::make_unique<TabRefresh>(TabRefresh::Settings{.refreshTabIndex = 1},
            TabRefresh::Inputs{.events = bus,
                .currentBranch = [] { return 1; },
                .onTabRefreshNeeded = [&calls](TabRefresh::Flags) { ++calls; }});
        // The index matches both the setting and the current branch, so a living hook would reload
        // for this event.
        bus.publish(BottomTabChangedEvent{.index = 1});
        bus.publish(DeviceChangedEvent{});
        // Has to come before the event loop runs; otherwise the hook would still be there for both
        // events.
        hook.reset();
        QCoreApplication::processEvents();
        QCOMPARE(calls, 0);
    }

    // A media-library screen's reloads: "request" / "request:all" for a media-tab request,
    // "device" / "device:busy" for a switch (busy: under the busy indicator).
    void mediaTabRefreshFires_data()
    {
        QTest::addColumn<bool>("onDevice");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("placement");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("calls");

        // The placement column is a plain int, which needs no metatype of its own; the hook's
        // callback casts it back to the enum.
        const int topmost = int(MediaTabRefresh::Placement::Topmost);
        const int covered = int(MediaTabRefresh::Placement::Covered);
        const int noPage = int(MediaTabRefresh::Placement::NoPage);
        const QStringList none;
        QTest::newRow("on display")
            << false << true << topmost << QStringList{u"media"_s} << QStringList{u"request"_s};
        // Covered counts as wanting the reload although the host reports it is not active; the
        // next row differs only in placement and gets nothing.
        QTest::newRow("covered by a detail page")
            << false << false << covered << QStringList{u"media"_s} << QStringList{u"request"_s};
        QTest::newRow("in a branch not shown")
            << false << false << topmost << QStringList{u"media"_s} << none;
        QTest::newRow("no page") << false << false << noPage << QStringList{u"media"_s} << none;
        // Force overrides the hidden state that blocked the plain request two rows up, and reaches
        // the host as `forceAll`.
        QTest::newRow("forced, hidden")
            << false << false << topmost << QStringList{u"media:force"_s}
            << QStringList{u"request:all"_s};
        QTest::newRow("other device, not followed")
            << false << true << topmost << QStringList{u"device:other"_s} << none;
        // A followed switch does not ask whether the screen is on display: `active` is false and
        // the reload still runs, wrapped by `runDeviceRefresh`.
        QTest::newRow("other device, followed")
            << true << false << topmost << QStringList{u"device:other"_s}
            << QStringList{u"device:busy"_s};
        // A resync marks the event as a reload that must not go through `runDeviceRefresh`, so the
        // callback sees `busy` down.
        QTest::newRow("other device by a resync runs directly")
            << true << false << topmost << QStringList{u"device:resync"_s}
            << QStringList{u"device"_s};
        // This event carries the resync mark too, so the row also shows that the same-device test
        // wins over it.
        QTest::newRow("same device")
            << true << true << topmost << QStringList{u"device:same"_s} << none;
    }
    void mediaTabRefreshFires()
    {
        QFETCH(bool, onDevice);
        QFETCH(bool, active);
        QFETCH(int, placement);
        QFETCH(QStringList, events);
        QFETCH(QStringList, calls);

        EventController bus;
        QStringList seen;
        bool busy = false;
        MediaTabRefresh hook({.events = bus,
            .refreshOnDeviceChanged = onDevice,
            .isActive = [active] { return active; },
            .placement = [placement] { return MediaTabRefresh::Placement(placement); },
            .onMediaTabRefresh =
                [&](bool forceAll, bool fromDeviceChanged) {
                    if (fromDeviceChanged)
                        seen.append(busy ? u"device:busy"_s : u"device"_s);
                    else
                        seen.append(forceAll ? u"request:all"_s : u"request"_s);
                },
            .runDeviceRefresh =
                [&busy](std::function<void()> reload) {
                    busy = true;
                    // Called in place, between raising and lowering the flag; a reload put off
                    // until later would be logged as "device".
                    reload();
                    busy = false;
                }});
        publishAll(bus, events);
        QCOMPARE(seen, calls);
    }

    // Who hears what of subscribeDeviceChanged: each call logs its event as
    // "same"/"other".
    void deviceChangedReaches_data()
    {
        // `onOnline` and `sameToo` go into the options as `onOnlineRestored` and
        // `refreshOnSameDevice`; the two are independent.
        QTest::addColumn<bool>("onOnline");
        QTest::addColumn<bool>("sameToo");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("calls");

        const QStringList none;
        QTest::newRow("other device")
            << false << false << QStringList{u"device:other"_s} << QStringList{u"other"_s};
        QTest::newRow("same device filtered")
            << false << false << QStringList{u"device:same"_s} << none;
        QTest::newRow("same device asked for")
            << false << true << QStringList{u"device:same"_s} << QStringList{u"same"_s};
        QTest::newRow("online restored not asked for")
            << false << true << QStringList{u"online"_s} << none;
        // Asking for the comeback is enough: the same-device filter must not eat it.
        QTest::newRow("online restored asked for")
            << true << false << QStringList{u"online"_s} << QStringList{u"same"_s};
        // With both options set one comeback still gives a single call, and it arrives as a device
        // change marked as the same device.
        QTest::newRow("online restored with same device")
            << true << true << QStringList{u"online"_s} << QStringList{u"same"_s};
        // Asking for the comeback does not open the filter for ordinary same-device events.
        QTest::newRow("online restored asked, same device still filtered")
            << true << false << QStringList{u"device:same"_s} << none;
    }
    void deviceChangedReaches()
    {
        QFETCH(bool, onOnline);
        QFETCH(bool, sameToo);
        QFETCH(QStringList, events);
        QFETCH(QStringList, calls);

        EventController bus;
        QStringList seen;
        DeviceRefreshSubscription subscription = subscribeDeviceChanged(bus,
            [&seen](const DeviceChangedEvent &event) {
                seen.append(event.sameDevice ? u"same"_s : u"other"_s);
                return done();
            },
            {.onOnlineRestored = onOnline, .refreshOnSameDevice = sameToo});
        // The subscription holds one entry for device changes and a second one only if the
        // comeback was asked for.
        QCOMPARE(subscription.size(), onOnline ? 2U : 1U);
        publishAll(bus, events);
        QCOMPARE(seen, calls);

        // After cancelling, the same events are published again; an entry left behind would make
        // `seen` longer in every row that expects a call.
        subscription.cancel();
        publishAll(bus, events);
        QCOMPARE(seen, calls);
    }

    // A callback that throws at once and one that fails later are both logged, and the next
    // change still arrives.
    void deviceChangedFailuresAreLogged()
    {
        EventController bus;
        CapturedLog log;
        int calls = 0;
        DeviceRefreshSubscription subscription
            = subscribeDeviceChanged(bus, [&calls](const DeviceChangedEvent &) -> QCoro::Task<> {
                  ++calls;
                  // This lambda has no co_await or co_return, so it is no coroutine and the throw
                  // leaves the call itself before there is a task to await.
                  if (calls == 1)
                      throw std::runtime_error("at once");
                  return failLater();
              });
        // Two events in one batch: call 1 throws at once, and call 2 must still be made and fails
        // through its task.
        publishAll(bus, {u"device:other"_s, u"device:other"_s});
        // Gives the failure kept in the task another loop pass to be noticed.
        QCoreApplication::processEvents();
        publishAll(bus, {u"device:other"_s});
        QCOMPARE(calls, 3);
        QCOMPARE(log.count(u"[caught] deviceRefresh.onChanged | at once"_s), 1);
        // Calls 2 and 3 both fail this way, so the count is not pinned to one.
        QVERIFY(log.count(u"[caught] deviceRefresh.onChanged | later"_s) >= 1);
    }

    // The resume hook calls its host only while the host is on display before and after the
    // skip test, and only when the test does not skip.
    void resumeHookFires_data()
    {
        // `calls` counts resumes that reached the host, `asked` how often the skip test ran.
        QTest::addColumn<bool>("activeBefore");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<bool>("activeAfter");
        QTest::addColumn<int>("calls");
        QTest::addColumn<int>("asked");

        QTest::newRow("on display, nothing against") << true << false << true << 1 << 1;
        // The hidden host ends it before the skip test, hence 0 asked, even though it would be on
        // display afterwards.
        QTest::newRow("hidden branch") << false << false << true << 0 << 0;
        QTest::newRow("skip") << true << true << true << 0 << 1;
        // The skip test says go on, but the host went off display meanwhile, so a check made only
        // beforehand would wrongly resume it.
        QTest::newRow("hidden while asking") << true << false << false << 0 << 1;
    }
    void resumeHookFires()
    {
        QFETCH(bool, activeBefore);
        QFETCH(bool, skip);
        QFETCH(bool, activeAfter);
        QFETCH(int, calls);
        QFETCH(int, asked);

        EventController bus;
        // Shared by reference between `isActive` and the skip test, so the test can change what
        // the hook sees next.
        bool active = activeBefore;
        int resumed = 0;
        int askedCount = 0;
        AppResumeRefresh hook({.events = bus,
            .isActive = [&active] { return active; },
            .shouldSkip = [&]() -> QCoro::Task<bool> {
                ++askedCount;
                // Switching here puts the change exactly between the hook's two looks at
                // `isActive`.
                active = activeAfter;
                return answer(skip);
            },
            .onAppResumed = [&resumed] { ++resumed; }});
        bus.publish(AppResumedEvent{});
        QCoreApplication::processEvents();
        QCOMPARE(askedCount, asked);
        QCOMPARE(resumed, calls);
    }

    // A resume does nothing while the streamer is unchecked or in error, nor without any
    // network; no monitor leaves the network test alone to decide.
    void backgroundRefreshSkips_data()
    {
        // An empty optional stands for having no monitor, which differs from a monitor that has
        // not checked yet.
        QTest::addColumn<std::optional<DeviceHealthState>>("state");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("skip");

        using S = DeviceHealthStatus;
        // The status says Online, but without a finished check it does not count, so the resume is
        // skipped.
        QTest::newRow("not checked yet") << std::optional(health(false, S::Online)) << true << true;
        QTest::newRow("offline") << std::optional(health(true, S::Offline)) << true << true;
        QTest::newRow("asleep") << std::optional(health(true, S::Sleep)) << true << true;
        QTest::newRow("healthy") << std::optional(health(true, S::Online)) << true << false;
        // A healthy streamer does not make up for a missing network: either one is enough to skip.
        QTest::newRow("healthy, no network")
            << std::optional(health(true, S::Online)) << false << true;
        QTest::newRow("no monitor, network") << std::optional<DeviceHealthState>() << true << false;
        QTest::newRow("no monitor, no network")
            << std::optional<DeviceHealthState>() << false << true;
    }
    void backgroundRefreshSkips()
    {
        QFETCH(std::optional<DeviceHealthState>, state);
        QFETCH(bool, online);
        QFETCH(bool, skip);

        QCoro::Task<bool> asking
            = shouldSkipBackgroundRefresh(state, [online] { return answer(online); });
        // Runs an event loop until the task is done and hands back its result; tasks can only be
        // moved, hence the std::move.
        QCOMPARE(QCoro::waitFor(std::move(asking)), skip);
    }

    // What counts as a device error covering the screen.
    void deviceErrorCovers_data()
    {
        QTest::addColumn<bool>("handoff");
        QTest::addColumn<bool>("preferSleep");
        QTest::addColumn<std::optional<DeviceHealthState>>("state");
        QTest::addColumn<bool>("covers");

        using S = DeviceHealthStatus;
        const std::optional<DeviceHealthState> noMonitor;
        QTest::newRow("nothing known") << false << false << noMonitor << false;
        // A handoff covers the screen by itself; no health state is needed.
        QTest::newRow("handoff, no monitor") << true << false << noMonitor << true;
        QTest::newRow("healthy") << false << false << std::optional(health(true, S::Online))
                                 << false;
        // The preference wins over a healthy, checked device.
        QTest::newRow("sleep page preferred")
            << false << true << std::optional(health(true, S::Online)) << true;
        // Sleep covers even though `checked` is false, whereas the unknown state in the last row
        // does not.
        QTest::newRow("asleep") << false << false << std::optional(health(false, S::Sleep)) << true;
        QTest::newRow("offline checked")
            << false << false << std::optional(health(true, S::Offline)) << true;
        // Degraded is not treated as an error, so the screen stays usable.
        QTest::newRow("degraded") << false << false << std::optional(health(true, S::Degraded))
                                  << false;
        QTest::newRow("not yet checked")
            << false << false << std::optional(health(false, S::Unknown)) << false;
    }
    void deviceErrorCovers()
    {
        QFETCH(bool, handoff);
        QFETCH(bool, preferSleep);
        QFETCH(std::optional<DeviceHealthState>, state);
        QFETCH(bool, covers);
        // The function takes a pointer, null for no monitor; it points into the local `state`,
        // which lives through the call.
        QCOMPARE(deviceErrorCoversUi(handoff, preferSleep, state ? &*state : nullptr), covers);
    }

    // The busy indicator over a reload: not while a device error covers the screen, unless
    // the reload asks to show it even then (and then the suppression lets it through).
    void deviceRefreshRaisesBusy_data()
    {
        // `covered` and `allow` are the inputs; the other two are what a load must see while it
        // runs.
        QTest::addColumn<bool>("covered");
        QTest::addColumn<bool>("allow");
        QTest::addColumn<bool>("busyDuring");
        QTest::addColumn<bool>("allowedDuring");

        // Nothing covers the screen, so the indicator goes up without any allowance from the
        // suppression.
        QTest::newRow("healthy") << false << false << true << false;
        QTest::newRow("device error") << true << false << false << false;
        QTest::newRow("device error, allowed") << true << true << true << true;
    }
    void deviceRefreshRaisesBusy()
    {
        QFETCH(bool, covered);
        QFETCH(bool, allow);
        QFETCH(bool, busyDuring);
        QFETCH(bool, allowedDuring);

        // Both controllers are built on this clock and the runner points to both, so the order of
        // declaration keeps each alive longer than its user.
        FakeClock clock;
        BusyController busy(clock);
        OverlaySuppressionRegistry suppression(clock);
        DeviceRefreshRunner runner({.busy = &busy,
            .suppression = &suppression,
            .deviceErrorCovers = [covered] { return covered; }});
        QList<std::pair<bool, bool>> loads; // busy and allowed, during each load
        QCoro::Task<> running = runner.run(
            [&]() -> QCoro::Task<> {
                // Taken inside the load because both counts are back at 0 once `run` has finished.
                loads.append({busy.activeCount() > 0, suppression.allowBusyCount() > 0});
                return done();
            },
            allow);
        QCoro::waitFor(std::move(running));
        // One entry also proves that the load ran exactly once, even when the indicator stayed
        // down. The extra parentheses keep the macro from splitting the type at its comma.
        QCOMPARE(loads, (QList<std::pair<bool, bool>>{{busyDuring, allowedDuring}}));
        QCOMPARE(busy.activeCount(), 0);
        // An allowance left behind would go on letting the busy indicator through after this
        // reload.
        QCOMPARE(suppression.allowBusyCount(), 0);

        // Following a reload that already runs waits for it and leaves the indicator down.
        int followed = 0;
        // `run` gets a function and starts the load itself; `track` gets a task that has already
        // started and must not begin it again.
        QCoro::Task<> tracking = runner.track(counted(&followed));
        QCoro::waitFor(std::move(tracking));
        QCOMPARE(followed, 1);
        QCOMPARE(busy.activeCount(), 0);
    }
};

} // namespace orvia::test

using orvia::test::RefreshHooksTest;
ORVIA_TEST(RefreshHooksTest)
#include "refresh_hooks_test.moc"
