/*
 * Runs the controller of the "/device_error" page, and the page's QML, against a health monitor, a
 * ConnectionBloc and a router that live inside the test. Most tests use ErrorRig: they put a
 * health state into the monitor with show(), push the page and make its controller with open(),
 * then feed further states or events. What they read back is the controller's lines, the router's
 * path, the suppression keys and the busy count. Where the state should come from a check,
 * RealHealthRig ticks a monitor over a fake streamer instead. Time comes from a fake clock, so a
 * test settles it before reading a result that is delivered later.
 */
#include "core/busy_controller.h"
#include "core/device_connection_store.h"
#include "core/device_location_history_store.h"
#include "fake_clock.h"
#include "health/health_rig.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/health/device_connectivity_source.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/overlay/device_error_overlay_tracker.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/features/device_search/bloc/device_error_screen_controller.h"
#include "orvia_one/features/device_search/bloc/device_screens.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "screen_fixture.h"
#include "temp_preferences.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace device_error_test_detail {

// Stands in for the device lookup a ConnectionBloc is built with and finds nothing, so the
// connection the tests compare against is the one saved in the preferences.
QCoro::Task<std::optional<DeviceInfoRecord>> noDeviceInfo(QString)
{
    co_return std::nullopt;
}

// Takes the address by value, so the coroutine frame holds its own copy and the answer does not
// depend on how long the caller's string lives.
QCoro::Task<std::optional<QString>> answerAddress(QString address)
{
    co_return address;
}

// Turns the end of a task into a flag, which lets finish() keep pumping the clock until it is set;
// blocking on the task would stop the very clock it may wait for.
template<typename T>
QCoro::Task<> noteDone(QCoro::Task<T> task, bool *done)
{
    co_await std::move(task);
    *done = true;
}

// The streamer the tests start from, and one on another network.
DeviceConnection livingRoom()
{
    return DeviceConnection{.ip = u"192.168.7.30"_s,
        .orviaToken = u"tok-ORVIA12ABCD34"_s,
        .name = u"Living Room"_s,
        .deviceId = u"AABBCC001122"_s,
        .useHttps = true,
        .apiVersion = 9};
}

// Differs from livingRoom() in address, token, name and id, so each of these fields alone tells
// which of the two streamers is on show.
DeviceConnection cabin()
{
    return DeviceConnection{.ip = u"10.0.0.5"_s,
        .orviaToken = u"tok-2"_s,
        .name = u"Cabin"_s,
        .deviceId = u"DDEEFF334455"_s,
        .useHttps = true,
        .apiVersion = 9};
}

DeviceHealthState healthOf(
    DeviceHealthStatus status, bool checked, QString connectIp, bool locationChecking = false)
{
    return DeviceHealthState{.status = status,
        .connectIp = std::move(connectIp),
        .checked = checked,
        .gateChecked = true,
        .locationChecking = locationChecking};
}

// A scripted health state, for the states a real check cannot be led into on this machine (a
// location check, an unconfirmed error).
struct ScriptedHealth
{
    DeviceHealthState state;
};

// The real health monitor, standing still, that also takes scripted states.
class ScriptedHealthBloc : public DeviceHealthBloc
{
public:
    explicit ScriptedHealthBloc(Inputs inputs) : DeviceHealthBloc(std::move(inputs))
    {
        // Emits the given state unchanged, so a scripted state reaches the bloc's listeners by the
        // same road as one from a check.
        on<ScriptedHealth>([](ScriptedHealth event, Emitter emitter) { emitter(event.state); });
    }
};

} // namespace device_error_test_detail

namespace detd = device_error_test_detail;

// The parts an error screen works with around a health monitor that never asks anything (it
// knows no streamer) and takes scripted states, a ConnectionBloc over the test's preferences
// and a router standing on "/home".
struct ErrorRig
{
    // The steps depend on their order: the monitor is made and stopped, the connection is saved,
    // and only then does the ConnectionBloc fetch it.
    explicit ErrorRig(DeviceConnection saved = detd::livingRoom())
    {
        // Gives the same local address whatever is asked. It is the address most tests put into
        // their states while the living room streamer is shown.
        healthDiscovery.localAddressOf
            = [](std::optional<QString>) { return detd::answerAddress(u"192.168.7.20"_s); };
        health = std::make_unique<detd::ScriptedHealthBloc>(
            DeviceHealthBloc::Inputs{.discovery = &healthDiscovery,
                .connection = &healthLink,
                .requester = std::make_shared<DeviceHealthRequester>(nullptr, clock),
                .connectivity = &connectivity,
                .clock = clock});
        clock.settle();
        // Stops the monitor's own checks before the first scripted state, since a check that ended
        // later could replace what show() puts in. The settle before lets start-up work finish,
        // the one after handles the stop.
        health->add(DeviceHealthStopEvent{});
        clock.settle();
        // Has to be written before the fetch event below, which reads it from the preferences. A
        // record that does not count as connected is not saved, and the bloc then starts with an
        // empty store.
        if (saved.isConnected())
            finish(DeviceConnectionStore(*prefs).save(saved));
        connection
            = std::make_unique<ConnectionBloc>(detd::noDeviceInfo, DeviceConnectionStore(*prefs));
        connection->add(ConnectionFetchEvent{});
        drain();
        router = createAppRouter(u"/home"_s, {}, clock);
    }

    // The controller would go first in any case, being the last member. Resetting it here makes
    // room for the settle, so work it leaves behind runs while the blocs, the router and the
    // registry still exist.
    ~ErrorRig()
    {
        controller.reset();
        clock.settle();
    }

    // Clock work can start a preference write, and a finished write can queue more clock work, so
    // the two take turns. Three rounds cover a short chain; finish() repeats them for a longer
    // one.
    void drain()
    {
        for (int round = 0; round < 3; ++round) {
            clock.settle();
            prefs.flush();
        }
    }

    // Drains up to 20 times, which is at most 60 settle-and-flush rounds, and returns false if the
    // task is still open then. A stuck task thus fails the check around the call and does not hang
    // the run. The task's own value is dropped.
    template<typename T>
    bool finish(QCoro::Task<T> task)
    {
        bool done = false;
        auto watch = detd::noteDone(std::move(task), &done);
        for (int round = 0; round < 20 && !done; ++round)
            drain();
        return done;
    }

    // Settles before returning, so states shown one after another are handled one by one. A close
    // that a state sets off can need a further settle before the path is read.
    void show(const DeviceHealthState &state)
    {
        health->add(detd::ScriptedHealth{state});
        clock.settle();
    }

    // Pushes "/device_error" (as the error gate does) and makes its screen.
    DeviceErrorScreenController &open()
    {
        // Set by the rig in place of the gate; the tests expect it to be cleared when the screen
        // closes. The wanted health state must be shown before open() is called, because the
        // controller picks its content from the state it finds.
        tracker.markShown();
        // The task returned by push is kept, so it lives as long as the rig and not just for this
        // statement.
        pages.push_back(router->push(u"/device_error"_s));
        clock.settle();
        // Read after the settle, when the pushed page is the current one. The key ties the
        // controller to this page and not to one below or above it.
        pageKey = router->currentPage().key;
        // The history is passed as null unless the test filled it before calling open(). The Wi-Fi
        // callback counts its calls and returns true, since the count is above zero after the
        // increment.
        controller = std::make_unique<DeviceErrorScreenController>(
            DeviceErrorScreenInputs{.health = health.get(),
                .connection = connection.get(),
                .busy = &busy,
                .toasts = &toasts,
                .router = router.get(),
                .suppression = &suppression,
                .tracker = &tracker,
                .events = &events,
                .locationHistory = history ? &*history : nullptr,
                .openWifiSettings = [this] { return ++wifiSettingsOpened > 0; },
                .clock = &clock},
            pageKey);
        // Runs what the controller puts off until after the first frame, such as closing at once
        // when the state is already healthy.
        clock.settle();
        // The rig keeps ownership: the reference is good until the controller is reset or open()
        // is called again.
        return *controller;
    }

    // Members are destroyed in reverse order, so the clock, which others hold by reference, goes
    // last, and the controller, which points to most of them, goes first.
    FakeClock clock;
    TempPreferences prefs;
    DeviceConnectivitySource connectivity;
    EventController events;
    OverlaySuppressionRegistry suppression{clock};
    DeviceErrorOverlayTracker tracker;
    BusyController busy{clock};
    ToastBloc toasts{clock};
    std::optional<DeviceLocationHistoryStore> history;
    ScriptedHealthDiscovery healthDiscovery;
    ScriptedHealthConnection healthLink;
    std::unique_ptr<detd::ScriptedHealthBloc> health;
    std::unique_ptr<ConnectionBloc> connection;
    std::unique_ptr<PlayerAwareGoRouter> router;
    std::vector<QCoro::Task<QVariant>> pages;
    // Stays -1 until open() has pushed a page.
    int pageKey = -1;
    int wifiSettingsOpened = 0;
    std::unique_ptr<DeviceErrorScreenController> controller;
};

// A health monitor over the fake streamer (health_rig), awake, and a ConnectionBloc that holds
// the same streamer.
struct RealHealthRig
{
    // A failed check inside a constructor would not end the test, so each test using this rig
    // checks rig.started itself before it goes on.
    RealHealthRig()
    {
        rig.make();
        // Blocks until the record is written, as the fetch event below has to find it.
        QCoro::waitFor(DeviceConnectionStore(*prefs).save(rig.connection));
        connection
            = std::make_unique<ConnectionBloc>(detd::noDeviceInfo, DeviceConnectionStore(*prefs));
        connection->add(ConnectionFetchEvent{});
        rig.clock.settle();
    }

    health_rig::HealthRig rig;
    TempPreferences prefs;
    // Declared last, so the bloc is destroyed before the preferences its store works on.
    std::unique_ptr<ConnectionBloc> connection;
};

// Each slot builds its own rig, so no state passes from one test to the next. A slot ending in
// _data supplies the rows for the slot of the same name without that ending.
class DeviceErrorScreenTest : public QObject
{
    Q_OBJECT

    static QStringList lines(const DeviceErrorScreenController &screen)
    {
        // Puts the streamer's address, its id and this computer's address into one list, so a
        // single comparison catches lines that come from two different streamers.
        return {screen.deviceIpLine(), screen.deviceIdLine(), screen.phoneIpLine()};
    }

private Q_SLOTS:
    // Follows the whole path with real checks: a sleeping streamer gives the standby page, and the
    // first tick after it wakes closes the screen, pops the page and announces the recovery once.
    void standbyThenOnlineClosesPopsAndSaysSo()
    {
        RealHealthRig real;
        QVERIFY(real.rig.started);
        auto &rig = real.rig;
        auto &health = *rig.bloc;
        auto &connection = *real.connection;
        OverlaySuppressionRegistry suppression(rig.clock);
        DeviceErrorOverlayTracker tracker;
        BusyController busy(rig.clock);
        auto router = createAppRouter(u"/home"_s, {}, rig.clock);
        // Declared before the subscription, whose handler writes to it by reference, so the list
        // outlives the handler.
        QList<bool> restored;
        const auto subscription = rig.events.subscribe<DeviceOnlineRestoredEvent>(
            [&restored](
                const DeviceOnlineRestoredEvent &event) { restored.append(event.overlayShown); });

        rig.fake.state().asleep = true;
        // A sleeping streamer is a result and not a failed check, so the tick reports no error and
        // the finding is read from the state.
        QVERIFY(!rig.tick().error);
        QCOMPARE(health.state().status, DeviceHealthStatus::Sleep);
        tracker.markShown();
        auto page = router->push(u"/device_error"_s);
        rig.clock.settle();
        auto screen = std::make_unique<DeviceErrorScreenController>(
            DeviceErrorScreenInputs{.health = &health,
                .connection = &connection,
                .busy = &busy,
                .router = router.get(),
                .suppression = &suppression,
                .tracker = &tracker,
                .events = &rig.events,
                .clock = &rig.clock},
            router->currentPage().key);
        QCOMPARE(screen->kindName(), u"sleep"_s);
        QCOMPARE(screen->deviceName(), u"Living Room"_s);
        // Both keys are held while the page is up, but they end differently: location_handoff goes
        // as soon as the screen starts closing, while the check for device_error comes after the
        // controller is destroyed.
        QVERIFY(suppression.contains(u"device_error"_s));
        QVERIFY(suppression.contains(u"location_handoff"_s));
        // A back request must not take the page away while the streamer is still asleep.
        QVERIFY(!router->rootNavigator()->maybePop());

        rig.fake.state().asleep = false;
        QVERIFY(!rig.tick().error);
        // The closing flag, the tracker and the handoff key have changed by the end of the tick.
        // The path is read after another settle, since the pop may still be waiting for the clock.
        QVERIFY(screen->isClosing());
        QVERIFY(!tracker.isShown());
        QVERIFY(!suppression.contains(u"location_handoff"_s));
        // The content stays as it was while the page goes.
        QCOMPARE(screen->kindName(), u"sleep"_s);
        rig.clock.settle();
        QCOMPARE(router->path(), u"/home"_s);
        QCOMPARE(restored, QList<bool>{true});
        screen.reset();
        QVERIFY(!suppression.contains(u"device_error"_s));
    }

    // When the streamer recovers, the stack is /home, /login, /device_error, /search?edit=true.
    // Closing has to take the error page together with what was opened over it and stop at /login;
    // one pop fewer or more would show in the path.
    void recoveryPopsTheSearchOnTopButNotThePageBelow()
    {
        ErrorRig rig;
        auto below = rig.router->push(u"/login"_s);
        rig.clock.settle();
        rig.show(detd::healthOf(DeviceHealthStatus::Offline, true, u"192.168.7.20"_s));
        auto &screen = rig.open();
        QCOMPARE(screen.kindName(), u"connectFail"_s);
        screen.goToSearch();
        rig.clock.settle();
        QCOMPARE(rig.router->location(), u"/search?edit=true"_s);
        QList<bool> restored;
        const auto subscription = rig.events.subscribe<DeviceOnlineRestoredEvent>(
            [&restored](
                const DeviceOnlineRestoredEvent &event) { restored.append(event.overlayShown); });

        rig.show(detd::healthOf(DeviceHealthStatus::Online, true, u"192.168.7.20"_s));
        rig.clock.settle();
        QCOMPARE(rig.router->path(), u"/login"_s);
        QCOMPARE(restored, QList<bool>{true});
        // A second healthy word (a notification, another state) closes nothing more.
        rig.events.publish(DeviceNotiEvent{.messageType = u"volume"_s});
        // The address differs from the first healthy state (.21 after .20), so this is a real
        // change and not a repeat of an equal state. A screen that closed again here would pop
        // /login.
        rig.show(detd::healthOf(DeviceHealthStatus::Online, true, u"192.168.7.21"_s));
        rig.clock.settle();
        QCOMPARE(rig.router->path(), u"/login"_s);
        QCOMPARE(restored.size(), 1);
    }

    // No state change arrives after the controller is made, so it has to look at the current state
    // by itself. The settle at the end of open() carries out the close, which is why the path can
    // be read directly.
    void alreadyHealthyAtInsertionClosesAfterTheFirstFrame()
    {
        ErrorRig rig;
        rig.show(detd::healthOf(DeviceHealthStatus::Online, true, u"192.168.7.20"_s));
        auto &screen = rig.open();
        QVERIFY(screen.isClosing());
        QCOMPARE(rig.router->path(), u"/home"_s);
        QVERIFY(!rig.tracker.isShown());
    }

    void locationCheckKeepsTheShownStreamerUntilItEnds()
    {
        ErrorRig rig;
        // Has to be filled before open(), which passes the history on only if it is there.
        rig.history.emplace(*rig.prefs, rig.clock);
        QVERIFY(rig.finish(rig.history->recordConnection(u"10.0.0.20"_s, detd::cabin())));
        rig.show(detd::healthOf(DeviceHealthStatus::Offline, true, u"192.168.7.20"_s));
        auto &screen = rig.open();
        const QStringList before{u"Orvia IP : 192.168.7.30"_s, u"Device ID : AABBCC001122"_s,
            u"Orvia One IP : 192.168.7.20"_s};
        QCOMPARE(lines(screen), before);

        // This computer moved to the cabin's network; the check is looking there.
        rig.show(detd::healthOf(DeviceHealthStatus::Offline, true, u"10.0.0.20"_s, true));
        QCOMPARE(screen.kindName(), u"connectFail"_s);
        QCOMPARE(lines(screen), before);
        // Status, confirmation and address all change here, yet nothing may reach the page while
        // locationChecking is set.
        rig.show(detd::healthOf(DeviceHealthStatus::Unknown, false, u"10.0.0.21"_s, true));
        QCOMPARE(screen.kindName(), u"connectFail"_s);
        QCOMPARE(lines(screen), before);

        rig.show(detd::healthOf(DeviceHealthStatus::Offline, true, u"10.0.0.20"_s));
        QCOMPARE(lines(screen),
            (QStringList{u"Orvia IP : 10.0.0.5"_s, u"Device ID : DDEEFF334455"_s,
                u"Orvia One IP : 10.0.0.20"_s}));
        QCOMPARE(screen.deviceName(), u"Cabin"_s);
    }

    void reconnectedStreamerReplacesThePinnedOneOnce()
    {
        ErrorRig rig;
        rig.show(detd::healthOf(DeviceHealthStatus::Offline, true, u"192.168.7.20"_s));
        auto &screen = rig.open();
        rig.show(detd::healthOf(DeviceHealthStatus::Offline, true, u"192.168.7.20"_s, true));
        rig.events.publish(DeviceReconnectedEvent{.label = u"Den"_s, .address = u"192.168.7.44"_s});
        rig.clock.settle();
        QCOMPARE(screen.deviceIpLine(), u"Orvia IP : 192.168.7.44"_s);
        QCOMPARE(screen.deviceName(), u"Den"_s);
        QVERIFY(!screen.isClosing());
        rig.events.publish(DeviceReconnectedEvent{
            .label = u"Den"_s, .confirmedOnline = true, .address = u"192.168.7.44"_s});
        rig.clock.settle();
        QVERIFY(screen.isClosing() || !rig.controller);
        QCOMPARE(rig.router->path(), u"/home"_s);
    }

    void unconfirmedStateKeepsTheErrorAndRunsTheBusyIndicator()
    {
        ErrorRig rig;
        rig.show(detd::healthOf(DeviceHealthStatus::Offline, true, u"192.168.7.20"_s));
        auto &screen = rig.open();
        QCOMPARE(rig.busy.activeCount(), 0);

        // The false marks the state as unconfirmed. Such a state changes neither the content nor
        // the page, but it opens a busy period.
        rig.show(detd::healthOf(DeviceHealthStatus::Degraded, false, u"192.168.7.20"_s));
        QCOMPARE(screen.kindName(), u"connectFail"_s);
        QVERIFY(!screen.isClosing());
        QCOMPARE(rig.busy.activeCount(), 1);
        // Shown even over the error page.
        QVERIFY(!rig.suppression.hidesBusyOverlay());
        // Still the same busy period: counting one for each unconfirmed state would give 2 here
        // and leave one open after the failure is confirmed.
        rig.show(detd::healthOf(DeviceHealthStatus::Unknown, false, u"192.168.7.20"_s));
        QCOMPARE(rig.busy.activeCount(), 1);

        // The failure confirmed: the busy period ends, the error stays.
        rig.show(detd::healthOf(DeviceHealthStatus::Offline, true, u"192.168.7.20"_s));
        QCOMPARE(rig.busy.activeCount(), 0);
        QVERIFY(rig.suppression.hidesBusyOverlay());
        QCOMPARE(screen.kindName(), u"connectFail"_s);

        // Recovery now arrives while a busy period is open and has to end it too, or the indicator
        // would go on running over /home.
        rig.show(detd::healthOf(DeviceHealthStatus::Degraded, false, u"192.168.7.20"_s));
        QCOMPARE(rig.busy.activeCount(), 1);
        rig.show(detd::healthOf(DeviceHealthStatus::Online, true, u"192.168.7.20"_s));
        rig.clock.settle();
        QCOMPARE(rig.busy.activeCount(), 0);
        QCOMPARE(rig.router->path(), u"/home"_s);
    }

    // The window is 2000 ms and counts from the toast, not from the latest press. The press at
    // 1999 ms shows nothing and does not restart the window, as the press 1 ms later brings the
    // next toast.
    void backTwiceWithinTwoSecondsShowsOneToast()
    {
        ErrorRig rig;
        rig.show(detd::healthOf(DeviceHealthStatus::Sleep, true, u"192.168.7.20"_s));
        auto &screen = rig.open();
        QSignalSpy toasts(&rig.toasts, &ToastBloc::stateChanged);
        screen.backRequested();
        rig.clock.settle();
        QCOMPARE(rig.toasts.message(), qtTrId("back_to_exit"));
        QCOMPARE(rig.toasts.position(), toast::ToastPosition::BackToExit);
        // Both toasts carry the same text, so the sequence number is what tells a new one from the
        // old one.
        const int shown = rig.toasts.sequence();
        rig.clock.advance(1'999);
        screen.backRequested();
        // A back request that reaches the navigator is held as well and adds no toast within the
        // window.
        QVERIFY(!rig.router->rootNavigator()->maybePop());
        rig.clock.settle();
        QCOMPARE(rig.toasts.sequence(), shown);
        QCOMPARE(rig.router->path(), u"/device_error"_s);
        rig.clock.advance(1);
        screen.backRequested();
        rig.clock.settle();
        QCOMPARE(rig.toasts.sequence(), shown + 1);
    }

    void deviceIdLineComesFromTheConnectionNeverTheToken_data()
    {
        QTest::addColumn<QString>("deviceId");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("line");
        QTest::addRow("device id")
            << u"AABBCC001122"_s << u"xORVIA98ABCD76"_s << u"Device ID : AABBCC001122"_s;
        QTest::addRow("no device id, token with the marker")
            << QString() << u"xORVIA98ABCD76"_s << QString();
        QTest::addRow("blank device id") << u"  "_s << u"plain-token"_s << QString();
    }

    void deviceIdLineComesFromTheConnectionNeverTheToken()
    {
        QFETCH(QString, deviceId);
        QFETCH(QString, token);
        QFETCH(QString, line);
        DeviceConnection saved = detd::livingRoom();
        // An empty text stands for no device id at all. The row with two blanks is passed on as a
        // value, so the controller itself has to treat it as missing.
        saved.deviceId = deviceId.isEmpty() ? std::nullopt : std::optional(deviceId);
        saved.orviaToken = token;
        ErrorRig rig(saved);
        rig.show(detd::healthOf(DeviceHealthStatus::Offline, true, u"192.168.7.20"_s));
        auto &screen = rig.open();
        QCOMPARE(screen.deviceIdLine(), line);

        DeviceScreenFixture view;
        QVERIFY2(view.load(u"qrc:/Orvia/Features/DeviceSearch/DeviceErrorView.qml"_s,
                     {{u"controller"_s, QVariant::fromValue<QObject *>(&screen)}}),
            qPrintable(view.errors));
        const QString texts = view.visibleTexts().join(u'\n');
        // An empty line has to take its label with it and not leave a bare "Device ID : " on the
        // page.
        QCOMPARE(texts.contains(u"Device ID : "_s), !line.isEmpty());
        // In the rows with the marker, "98" occurs in the token but in none of the connection's
        // other values, so finding it would mean that part of the token had reached the page.
        QVERIFY(!texts.contains(u"98"_s));
        QVERIFY(!texts.contains(token));
    }

    void reconnectToTheConnectedStreamerOnlyChecksHealth()
    {
        RealHealthRig real;
        QVERIFY(real.rig.started);
        auto &rig = real.rig;
        auto &health = *rig.bloc;
        auto &connection = *real.connection;
        BusyController busy(rig.clock);
        rig.fake.state().asleep = true;
        QVERIFY(!rig.tick().error);
        // Drops the calls made so far, so the count below belongs to reconnect() alone.
        rig.requester->calls.clear();
        // Made without a router, registry, tracker or toasts and with the page key -1, so the
        // controller has to get through a reconnect without them.
        DeviceErrorScreenController screen(DeviceErrorScreenInputs{.health = &health,
                                               .connection = &connection,
                                               .busy = &busy,
                                               .events = &rig.events,
                                               .clock = &rig.clock},
            -1);
        QSignalSpy connectionChanges(&connection, &ConnectionBloc::stateChanged);

        auto reconnect = screen.reconnect();
        QCoro::waitFor(std::move(reconnect));
        QCOMPARE(rig.requester->calls.size(), 1);
        QCOMPARE(connectionChanges.count(), 0);
        rig.clock.settle();
        QCOMPARE(busy.activeCount(), 0);
    }

    // The saved connection is the living room, but the history makes the page show the cabin for
    // 10.0.0.20. reconnect() has to go by the streamer on show, so address, id and token all come
    // from the cabin's record afterwards.
    void reconnectToAnotherStreamerConnectsItFirst()
    {
        ErrorRig rig;
        rig.history.emplace(*rig.prefs, rig.clock);
        QVERIFY(rig.finish(rig.history->recordConnection(u"10.0.0.20"_s, detd::cabin())));
        rig.show(detd::healthOf(DeviceHealthStatus::Offline, true, u"10.0.0.20"_s));
        auto &screen = rig.open();
        QCOMPARE(screen.deviceName(), u"Cabin"_s);
        QVERIFY(rig.finish(screen.reconnect()));
        const DeviceConnection now = rig.connection->connection();
        QCOMPARE(now.ip, detd::cabin().ip);
        QCOMPARE(now.deviceId, detd::cabin().deviceId);
        QCOMPARE(now.orviaToken, detd::cabin().orviaToken);
    }

    // Here the page goes because the router moved on, not because the streamer recovered.
    // Destroying the controller releases device_error but leaves location_handoff in place;
    // clearing both keys on destruction would break this.
    void removedWithoutClosingLeavesTheHandoffKey()
    {
        ErrorRig rig;
        rig.show(detd::healthOf(DeviceHealthStatus::Offline, true, u"192.168.7.20"_s));
        rig.open();
        QVERIFY(rig.suppression.contains(u"location_handoff"_s));
        rig.router->go(u"/home"_s);
        rig.controller.reset();
        QVERIFY(!rig.suppression.contains(u"device_error"_s));
        QVERIFY(rig.suppression.contains(u"location_handoff"_s));
    }

    void showsEachContent_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("wifiOff");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("standby") << int(DeviceHealthStatus::Sleep) << false << u"sleep"_s
                                 << QStringList{u"Living Room"_s, qtTrId("power_standby_title"),
                                        qtTrId("power_on_btn"), qtTrId("setting_device_change")};
        // Has the same status as the row after it; wifiOff alone turns the connection failure into
        // the Wi-Fi page.
        QTest::addRow("wifi") << int(DeviceHealthStatus::Offline) << true << u"wifi"_s
                              << QStringList{u"Living Room"_s, qtTrId("wifi_con_title"),
                                     qtTrId("wifi_con_setting_btn")};
        QTest::addRow("connect fail")
            << int(DeviceHealthStatus::Offline) << false << u"connectFail"_s
            << QStringList{qtTrId("popup_device_fail_title"), u"Orvia IP : 192.168.7.30"_s,
                   u"Device ID : AABBCC001122"_s, u"Orvia One IP : 192.168.7.20"_s,
                   qtTrId("setting_device_search"), qtTrId("str_reconnect"),
                   qtTrId("orvia_network_test")};
    }

    void showsEachContent()
    {
        QFETCH(int, status);
        QFETCH(bool, wifiOff);
        QFETCH(QString, kind);
        QFETCH(QStringList, expected);
        ErrorRig rig;
        DeviceHealthState state
            = detd::healthOf(DeviceHealthStatus(status), true, u"192.168.7.20"_s);
        state.wifiOff = wifiOff;
        rig.show(state);
        auto &screen = rig.open();
        QCOMPARE(screen.kindName(), kind);

        DeviceScreenFixture view;
        QVERIFY2(view.load(u"qrc:/Orvia/Features/DeviceSearch/DeviceErrorView.qml"_s,
                     {{u"controller"_s, QVariant::fromValue<QObject *>(&screen)}}),
            qPrintable(view.errors));
        const QStringList texts = view.visibleTexts();
        // Each expected text has to be on the page; further texts do not fail the test.
        for (const QString &text : std::as_const(expected))
            QVERIFY2(texts.contains(text), qPrintable(text + u" not in "_s + texts.join(u", "_s)));
        const QImage image = view.grab(u"error_"_s + kind);
        QVERIFY(!image.isNull());

        if (wifiOff) {
            QQuickItem *button = view.find(u"wifiSettingsButton"_s);
            QVERIFY(button);
            // Raises the button's signal by name, which runs the path from the QML through the
            // controller to the rig's counting callback.
            QMetaObject::invokeMethod(button, "clicked");
            QCOMPARE(rig.wifiSettingsOpened, 1);
        }
    }

    void pageTakesItsControllerAndKeyFromTheRouter()
    {
        ErrorRig rig;
        rig.show(detd::healthOf(DeviceHealthStatus::Sleep, true, u"192.168.7.20"_s));
        // Repeats the first steps of open() by hand, because open() would also make a controller
        // and this page has to get its own from DeviceScreens.
        rig.tracker.markShown();
        auto page = rig.router->push(u"/device_error"_s);
        rig.clock.settle();
        DeviceScreens screens;
        // These are pointers into the rig, which is declared before the screens and the view and
        // therefore outlives both.
        screens.setErrorInputs({.health = rig.health.get(),
            .connection = rig.connection.get(),
            .router = rig.router.get(),
            .suppression = &rig.suppression,
            .tracker = &rig.tracker,
            .events = &rig.events,
            .clock = &rig.clock});
        DeviceScreenFixture view;
        QVERIFY2(view.loadScreenPage(screens.screenPages(), u"DeviceErrorScreen"_s,
                     {{u"pageKey"_s, rig.router->currentPage().key},
                         {u"location"_s, u"/device_error"_s}}),
            qPrintable(view.errors));
        QVERIFY(rig.suppression.contains(u"device_error"_s));
        QVERIFY(!rig.router->rootNavigator()->maybePop());
        QVERIFY(view.visibleTexts().contains(qtTrId("power_standby_title")));
        // Dropping the page has to end the controller made for it; the released device_error key
        // is the sign that it did.
        view.root.reset();
        QVERIFY(!rig.suppression.contains(u"device_error"_s));
    }
};

} // namespace orvia::test

using orvia::test::DeviceErrorScreenTest;
// The macro takes the plain name that the using line brings in. The .moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file.
ORVIA_TEST(DeviceErrorScreenTest)
#include "device_error_screen_test.moc"
