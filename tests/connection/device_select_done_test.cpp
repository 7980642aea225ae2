/*
 * Drives DeviceSelectDone, the procedure that moves the app from one streamer to another, and
 * checks both the outcome and the order of its effects. A Rig holds real stores, the connection
 * bloc and the event controller, with fakes for health, network, discovery and time. A test
 * scripts the probe answers, starts a switch as a coroutine, then advances the fake clock and
 * flushes preference saves until the task is ready. Results are read from the saved connection,
 * the recorded events and the calls made on the health monitor. The last test exercises the quiet
 * gate by itself.
 */
#include "connection_test_support.h"
#include "core/busy_controller.h"
#include "core/device_connection_store.h"
#include "core/event_controller.h"
#include "core/recent_device_store.h"
#include "device_search/fake_device_discovery.h"
#include "fake_clock.h"
#include "fake_switch_support.h"
#include "fakes/fake_streamer.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/connection/device_select_done.h"
#include "orvia_one/app_state/connection/device_session_controller.h"
#include "orvia_one/app_state/connection/device_switch_health.h"
#include "orvia_one/app_state/connection/device_switch_quiet_gate.h"
#include "orvia_one/app_state/events/app_events.h"
#include "services/http/device_security_context.h"
#include "services/http/http_client.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QTest>

#include <deque>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using connection_test::finish;
using connection_test::ScriptedLookup;

namespace device_select_done_test {

// A health monitor whose probes answer as the test says: each probe takes the next scripted
// status (none: it stays silent); without a script it answers online. Marking the streamer
// failed shows it offline; the place-switch marks behave as the app's monitor keeps them.
class ScriptedHealth final : public DeviceSwitchHealth
{
public:
    [[nodiscard]] DeviceHealthState state() const override { return current; }
    [[nodiscard]] bool preferSleepOverlay() const override { return false; }
    [[nodiscard]] bool isLocationReconnecting() const override { return locationReconnecting; }

    // An event without a completer starts polling; one with a completer is a single probe that
    // someone waits for. Only probes use up the script, so a poll in between does not shift the
    // answers.
    void add(DeviceHealthStartEvent event) override
    {
        if (!event.completer) {
            calls.append(u"poll"_s);
            pollKeepsGate = event.keepGate;
            return;
        }
        // Recorded before the script is read, so a probe that stays silent still counts in the
        // tests' probe totals.
        calls.append(u"probe"_s);
        std::optional<DeviceHealthStatus> status = DeviceHealthStatus::Online;
        if (!probes.empty()) {
            status = probes.front();
            probes.pop_front();
        }
        if (!status) {
            // The reply is kept but not completed, which leaves the switch's own probe limit as
            // the way out of the wait.
            silent.push_back(*event.completer);
            return;
        }
        // The status is written before the completer fires, because whoever resumes on the reply
        // reads it through state(). The reply itself is a success even for Sleep or Offline: it
        // says that the probe was answered, not that the streamer is awake.
        current.status = *status;
        current.checked = true;
        event.completer->complete(ResultValue<>::fromSuccess(true));
    }
    void stop() override { calls.append(u"stop"_s); }
    void markFailed() override
    {
        calls.append(u"markFailed"_s);
        current.status = DeviceHealthStatus::Offline;
        current.checked = true;
    }
    void ensureSleep() override { calls.append(u"ensureSleep"_s); }

    void kickoffSavedLanBonjour() override { calls.append(u"bonjour"_s); }
    void clearSleepStickyForPlaceSwitch() override { }
    [[nodiscard]] std::optional<DeviceConnection> findMacCheckCandidate(
        const QString &address) const override
    {
        // Every address asked about is noted, while the answer is the same candidate whatever the
        // address. The list thus shows how often, and from where, a switch looked for another
        // address.
        macChecksAt.append(address);
        return macCandidate;
    }
    // A one-shot mark: reading it returns the old value and clears it, so a second read gives
    // false until it is set again. The toast mark below works the same way.
    bool consumeHomeUiPrepared() override { return std::exchange(homeUiPrepared, false); }
    bool markHomeUiPrepared() override { return homeUiPrepared = true; }
    bool consumePlaceToastShown() override { return std::exchange(placeToastShown, false); }
    void notePlaceToastShown() override { placeToastShown = true; }

    DeviceHealthState current;
    std::deque<std::optional<DeviceHealthStatus>> probes;
    QStringList calls;
    QList<DeviceHealthReply> silent;
    // The keepGate flag of the latest poll start; empty as long as no poll has been started, so a
    // test can tell "false" from "never polled".
    std::optional<bool> pollKeepsGate;
    bool locationReconnecting = false;
    std::optional<DeviceConnection> macCandidate;
    mutable QStringList macChecksAt;
    bool homeUiPrepared = false;
    bool placeToastShown = false;
};

// Everything a switch talks to, over a temporary preference store.
// By default the app is connected to "Old" (OLD1 at 10.1.0.5); `before` sets the streamer
// saved before the switch (none: no streamer yet).
struct Rig
{
    explicit Rig(std::optional<DeviceConnection> before = DeviceConnection{.ip = u"10.1.0.5"_s,
                     .name = u"Old"_s,
                     .deviceId = u"OLD1"_s,
                     .useHttps = true,
                     .apiVersion = 9})
    {
        // The outer optional is set and the inner one empty, so the device-info lookup answers at
        // once with no record. Resetting the outer one instead makes the lookup stay silent, which
        // the connect-limit test relies on.
        lookup.immediate = std::optional<DeviceInfoRecord>();
        if (before)
            finish(DeviceConnectionStore(*prefs).save(*before));
        // The fetch has to follow the save above, since it is what loads the saved streamer into
        // the bloc; settling lets it finish before a test looks at the connection.
        connection.add(ConnectionFetchEvent{});
        clock.settle();
        // Online and checked is the starting point that makes the current streamer count as
        // healthy when it is selected again.
        health.current.status = DeviceHealthStatus::Online;
        health.current.checked = true;
        record<DevicePollingPauseEvent>(u"pause"_s);
        record<DevicePollingResumeEvent>(u"resume"_s);
        record<BottomTabOrderResetEvent>(u"tabReset"_s);
        record<DeviceReconnectedEvent>(u"reconnected"_s);
        // A second subscription to the same event: the one above puts its name into the common
        // order in `seen`, this one keeps the contents for checks on label and address.
        subscriptions.push_back(events.subscribe<DeviceReconnectedEvent>(
            nullptr, [this](const DeviceReconnectedEvent &e) { reconnections.append(e); }));
        subscriptions.push_back(events.subscribe<DeviceSwitchStartedEvent>(
            nullptr, [this](const DeviceSwitchStartedEvent &e) {
                seen.append(e.sameDevice ? u"started(same)"_s : u"started"_s);
            }));
        subscriptions.push_back(events.subscribe<DeviceChangedEvent>(
            nullptr, [this](const DeviceChangedEvent &) { seen.append(u"changed"_s); }));
        subscriptions.push_back(events.subscribe<HomeAccountSyncRequestedEvent>(
            nullptr, [this](const HomeAccountSyncRequestedEvent &e) {
                seen.append(u"accountSync"_s);
                syncRequests.append(e);
                // The request may carry a completer, which is answered at once so that a switch
                // waiting for the account sync can go on. `syncSeen` tells the test itself, for
                // the case where the sync runs behind the switch.
                if (e.completer)
                    e.completer->safeComplete();
                syncSeen.safeComplete();
            }));
    }

    template<typename Event>
    void record(QString name)
    {
        // The name is captured by value because the handler runs long after this call has
        // returned. All handlers append to one list, so `seen` shows the order across event types.
        subscriptions.push_back(
            events.subscribe<Event>(nullptr, [this, name](const Event &) { seen.append(name); }));
    }

    // Apart from the recent-device store and the clock, these are pointers into the rig, so the
    // rig has to outlive the procedure built from them. Tests declare the rig first, which
    // destroys it last. The recent-device store works over the same preferences, so a test can
    // read back what the switch stored through a store of its own.
    [[nodiscard]] DeviceSelectDone::Inputs inputs()
    {
        return {.connection = &connection,
            .health = &health,
            .busy = &busy,
            .events = &events,
            .session = &session,
            .network = &support,
            .discovery = &discovery,
            .app = &support,
            .recentDevice = RecentDeviceStore(*prefs),
            .clock = clock};
    }

    // Moves time in `step`s until `task` is done (at most `limit`), saves included.
    void runToEnd(QCoro::Task<> &task, std::chrono::milliseconds step = 100ms,
        std::chrono::milliseconds limit = 120s)
    {
        // Saves are flushed in each round, before time moves, so that a switch waiting for a save
        // gets on before its limits come nearer. `spent` counts fake time and includes the limit:
        // 100 ms steps up to 120 s give at most 1201 rounds. Reaching the limit is not reported,
        // so the caller has to check isReady().
        for (auto spent = 0ms; !task.isReady() && spent <= limit; spent += step) {
            prefs.flush();
            clock.advance(step);
        }
        // The task may finish with its last save or follow-up work still queued; this lets both
        // complete before the checks.
        prefs.flush();
        clock.settle();
    }

    // The order matters: the clock, the preferences and the lookup are used by the initialisers of
    // members further down, so they have to be built before them.
    FakeClock clock;
    TempPreferences prefs;
    ScriptedLookup lookup;
    ConnectionBloc connection{lookup.function(), DeviceConnectionStore(*prefs)};
    ScriptedHealth health;
    BusyController busy{clock};
    EventController events;
    DeviceSessionController session;
    FakeSwitchSupport support{clock};
    FakeDeviceDiscovery discovery;
    std::vector<EventSubscription> subscriptions;
    QStringList seen;
    QList<HomeAccountSyncRequestedEvent> syncRequests;
    QList<DeviceReconnectedEvent> reconnections;
    Completer<> syncSeen;
};

// The completer is taken by value, so the coroutine keeps its own copy after the calling lambda is
// gone. Copies share one outcome: completing the test's object ends the wait here, and completing
// it with an error makes the await throw.
QCoro::Task<> pendingSend(Completer<> answer)
{
    co_await answer.future();
}

} // namespace device_select_done_test

using device_select_done_test::Rig;

// Qt Test runs the private slots as tests, and one with a matching _data slot once per row. Each
// test that switches builds its own Rig; the quiet gate's depth is static and carries over from
// test to test, which is why so many of them check that it is back at 0.
class DeviceSelectDoneTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void waitsForPendingSendsThenSwitchesInOrder()
    {
        Rig rig;
        DeviceSelectDone select(rig.inputs());
        Completer<> send;
        auto sending
            = rig.busy.runSend([send] { return device_select_done_test::pendingSend(send); });

        // The address is padded with blanks on purpose: the checks below expect it trimmed, both
        // in the connection and for the comparison with the old one.
        auto switching = select.run({.ip = u" 10.1.0.9 "_s,
            .deviceId = u"NEW2"_s,
            .name = u"New"_s,
            .useHttps = true,
            .apiVersion = 9});
        // 5 s is below the limits on pending sends, so only the open send can be holding the
        // switch. Until it ends there is no pause event and the old address stays in place.
        rig.clock.advance(5s);
        QVERIFY(rig.seen.isEmpty());
        QCOMPARE(rig.connection.ip(), u"10.1.0.5"_s);

        send.complete();
        rig.runToEnd(switching);
        QVERIFY(switching.isReady());
        QCOMPARE(rig.connection.ip(), u"10.1.0.9"_s);
        // "changed" is absent because the streamer answered its probe: an answering streamer leads
        // to an account sync, a silent one to "changed", as the test of two switches shows.
        QCOMPARE(rig.seen,
            (QStringList{u"pause"_s, u"started"_s, u"tabReset"_s, u"accountSync"_s, u"resume"_s}));
        QCOMPARE(rig.health.calls, (QStringList{u"stop"_s, u"probe"_s, u"stop"_s, u"poll"_s}));
        QCOMPARE(DeviceSwitchQuietGate::depth(), 0);
        // The generation goes up by one since the device id changed from OLD1 to NEW2. The
        // recent-device store receives the streamer that was left, not the new one.
        QCOMPARE(rig.session.generation(), 1);
        QCOMPARE(RecentDeviceStore(*rig.prefs).deviceId(), u"OLD1"_s);
        QCOMPARE(RecentDeviceStore(*rig.prefs).deviceIp(), u"10.1.0.5"_s);
    }

    void sendsThatNeverEndDoNotHoldTheSwitch()
    {
        Rig rig;
        DeviceSelectDone select(rig.inputs());
        Completer<> send;
        auto sending
            = rig.busy.runSend([send] { return device_select_done_test::pendingSend(send); });

        auto switching = select.run({.ip = u"10.1.0.9"_s, .useHttps = true, .apiVersion = 9});
        // The busy controller's own watchdog gives up on the send after 15 s, before the
        // switch's 20 s limit.
        rig.clock.advance(14'900ms);
        // At 14.9 s the send still blocks the switch, just short of the 15 s watchdog; the 100 ms
        // steps that follow carry it over.
        QVERIFY(rig.seen.isEmpty());
        rig.runToEnd(switching);
        QVERIFY(switching.isReady());
        QCOMPARE(rig.connection.ip(), u"10.1.0.9"_s);
        // Completed late so that the coroutine still waiting on it can end while the rig exists.
        send.complete();
        rig.clock.settle();
    }

    void reselectingTheHealthyStreamerDoesNothing()
    {
        Rig rig;
        DeviceSelectDone select(rig.inputs());
        // No device id is given, so the match rests on the address, together with the healthy
        // state set up by the rig. The empty lists show that the switch ends before it pauses
        // polling or stops the health monitor.
        auto switching = select.run({.ip = u"10.1.0.5"_s, .useHttps = true, .apiVersion = 9});
        rig.runToEnd(switching);
        QVERIFY(rig.seen.isEmpty());
        QVERIFY(rig.health.calls.isEmpty());
    }

    void secondSwitchWaitsForTheFirst()
    {
        Rig rig;
        // The first streamer stays silent, so its switch runs into the probe's 5 s limit.
        rig.health.probes = {std::nullopt, DeviceHealthStatus::Online};
        DeviceSelectDone select(rig.inputs());

        auto first = select.run(
            {.ip = u"10.1.0.7"_s, .deviceId = u"A7"_s, .useHttps = true, .apiVersion = 9});
        auto second = select.run(
            {.ip = u"10.1.0.8"_s, .deviceId = u"A8"_s, .useHttps = true, .apiVersion = 9});
        rig.clock.advance(1s);
        rig.prefs.flush();
        rig.clock.settle();
        // After 1 s the first switch has saved its address and waits in its probe. A single pause
        // shows that the second has not begun, although both were started together.
        QCOMPARE(rig.seen.count(u"pause"_s), 1);
        QCOMPARE(rig.connection.ip(), u"10.1.0.7"_s);

        rig.runToEnd(second);
        QVERIFY(first.isReady());
        QVERIFY(second.isReady());
        QCOMPARE(rig.connection.ip(), u"10.1.0.8"_s);
        // Each switch's events lie between its own pause and resume.
        QCOMPARE(rig.seen,
            (QStringList{u"pause"_s, u"started"_s, u"tabReset"_s, u"changed"_s, u"resume"_s,
                u"pause"_s, u"started"_s, u"tabReset"_s, u"accountSync"_s, u"resume"_s}));
    }

    void httpsIsGivenUpOnlyWhenUnreachable_data()
    {
        QTest::addColumn<bool>("certificateFails");
        QTest::addColumn<int>("apiVersion");
        QTest::addColumn<bool>("expectedHttps");
        QTest::addColumn<int>("probes");

        // The script holds Offline, then Online. With api version 7 and nothing listening, the
        // first probe fails, https is dropped and a second probe answers: two in all. The other
        // two rows keep https and stop after one.
        QTest::addRow("https unreachable: retried over http") << false << 7 << false << 2;
        QTest::addRow("certificate did not verify: https kept") << true << 7 << true << 1;
        QTest::addRow("api version 8: no retry") << false << 8 << true << 1;
    }

    void httpsIsGivenUpOnlyWhenUnreachable()
    {
        QFETCH(bool, certificateFails);
        QFETCH(int, apiVersion);
        QFETCH(bool, expectedHttps);
        QFETCH(int, probes);
        Rig rig;
        rig.health.probes = {DeviceHealthStatus::Offline, DeviceHealthStatus::Online};
        // A streamer whose certificate this client does not trust, or an address where nothing
        // listens.
        FakeStreamer fake;
        QHostAddress address = nextLoopbackAddress();
        // Started only for the certificate row; otherwise the address is left without a listener
        // and the connection is refused.
        if (certificateFails)
            QVERIFY2(fake.start(address), qPrintable(fake.errorString()));
        rig.support.httpClient = HttpClient::create(Clock::instance());
        DeviceSelectDone select(rig.inputs());

        auto switching = select.run({.ip = address.toString(),
            .deviceId = u"NEW2"_s,
            .useHttps = true,
            .apiVersion = apiVersion});
        // The https check is a real connection, answered in real time; the fake clock stands
        // still meanwhile, so none of the switch's limits can cut it short.
        // Bounded in real time, not in rounds: a loaded machine may take seconds for the
        // handshake.
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Each round flushes and settles but does not advance the fake clock, so real
                // network time passes while the switch's own limits stand still.
                rig.prefs.flush();
                rig.clock.settle();
                return switching.isReady();
            },
            20000));
        QCOMPARE(rig.connection.connection().useHttps, std::optional(expectedHttps));
        QCOMPARE(rig.health.calls.count(u"probe"_s), probes);
        // The connection ends in the handshake, before a request is sent, so the streamer must
        // have recorded none.
        if (certificateFails)
            QVERIFY(fake.requests().isEmpty());
    }

    void announcesOnlyThisComputersOwnAddress_data()
    {
        QTest::addColumn<QString>("healthAddress");
        QTest::addColumn<QString>("discovered");
        QTest::addColumn<QString>("announced");

        QTest::addRow("the health monitor's address")
            << u"192.168.0.23"_s << QString() << u"192.168.0.23"_s;
        QTest::addRow("none known: discovery's address")
            << QString() << u"192.168.0.31"_s << u"192.168.0.31"_s;
        QTest::addRow("the placeholder and no discovery: no announcement")
            << u"0.0.0.0"_s << QString() << QString();
        // "streamer" is a marker: the fake's address is known only once it has started, so the
        // test body puts it in.
        QTest::addRow("the streamer's own address: no announcement")
            << u"streamer"_s << u"streamer"_s << QString();
    }

    void announcesOnlyThisComputersOwnAddress()
    {
        QFETCH(QString, healthAddress);
        QFETCH(QString, discovered);
        QFETCH(QString, announced);
        Rig rig;
        FakeStreamer fake;
        QVERIFY2(fake.start(), qPrintable(fake.errorString()));
        const QString streamer = fake.address().toString();
        if (healthAddress == u"streamer"_s)
            healthAddress = streamer;
        if (discovered == u"streamer"_s)
            discovered = streamer;
        rig.health.current.connectIp = healthAddress;
        if (!discovered.isEmpty())
            rig.discovery.localIp = discovered;
        // An asleep streamer: the account sync, and with it the announcement, run behind.
        rig.health.probes = {DeviceHealthStatus::Sleep};
        // The client is given the fake's own root certificate, so https to it verifies and the
        // announcement can get through.
        const QSslCertificate root = fake.caCertificate();
        rig.support.httpClient = HttpClient::create(
            Clock::instance(), {.securityContext = DeviceSecurityContext({root}, {root})});
        DeviceSelectDone select(rig.inputs());

        auto switching = select.run(
            {.ip = streamer, .deviceId = u"NEW2"_s, .useHttps = true, .apiVersion = 9});
        rig.runToEnd(switching);
        QVERIFY(switching.isReady());
        QCOMPARE(rig.health.calls.count(u"ensureSleep"_s), 0);
        // The switch is already done while the sync behind it waits for real network answers, so
        // this runs the event loop until the request has arrived.
        QCoro::waitFor(rig.syncSeen.future());

        const auto requests = fake.requestsTo(u"/device_connected"_s);
        QCOMPARE(rig.syncRequests.size(), 1);
        if (announced.isEmpty()) {
            QVERIFY(requests.isEmpty());
            // Without an announcement the sync request carries no menu; with one, it brings a menu
            // of the same size as the fake's home menu.
            QVERIFY(!rig.syncRequests.first().prefetchedMenu);
            return;
        }
        QCOMPARE(requests.size(), 1);
        const Json body = requests.first().json().value_or(Json());
        QCOMPARE(QString::fromStdString(body.value("connectIp", std::string())), announced);
        QCOMPARE(body.value("port", 0), 9001);
        QVERIFY(rig.syncRequests.first().prefetchedMenu);
        QCOMPARE(
            rig.syncRequests.first().prefetchedMenu->size(), size_t(fake.state().homeMenu.size()));
    }

    // The previous streamer's account goes only when the switch leaves another streamer: a
    // first connection leaves none, so the member signed in before it stays.
    void onlyALeftStreamerHasItsAccountCleared_data()
    {
        QTest::addColumn<QString>("previousId");
        QTest::addColumn<QString>("nextId");
        QTest::addColumn<int>("invalidations");

        // No previous id: nothing saved at all; "-": a streamer saved without an id.
        QTest::addRow("none -> a streamer: nothing cleared") << QString() << u"NEW2"_s << 0;
        QTest::addRow("a streamer -> another: cleared") << u"OLD1"_s << u"NEW2"_s << 1;
        QTest::addRow("a streamer -> the same one elsewhere: nothing cleared")
            << u"OLD1"_s << u"OLD1"_s << 0;
        QTest::addRow("a streamer without id -> another: cleared") << u"-"_s << u"NEW2"_s << 1;
    }

    void onlyALeftStreamerHasItsAccountCleared()
    {
        QFETCH(QString, previousId);
        QFETCH(QString, nextId);
        QFETCH(int, invalidations);
        std::optional<DeviceConnection> before;
        if (!previousId.isEmpty()) {
            before = DeviceConnection{
                .ip = u"10.1.0.5"_s, .name = u"Old"_s, .useHttps = true, .apiVersion = 9};
            if (previousId != u"-"_s)
                before->deviceId = previousId;
        }
        // Passed even when empty: an empty optional leaves the rig unconnected, whereas omitting
        // the argument would connect it to OLD1.
        Rig rig(before);
        QCOMPARE(rig.connection.connection().isConnected(), before.has_value());
        DeviceSelectDone select(rig.inputs());

        auto switching = select.run(
            {.ip = u"10.1.0.9"_s, .deviceId = nextId, .useHttps = true, .apiVersion = 9});
        rig.runToEnd(switching);
        QVERIFY(switching.isReady());
        QCOMPARE(rig.connection.ip(), u"10.1.0.9"_s);
        QCOMPARE(rig.support.invalidations, invalidations);
        QVERIFY(rig.seen.contains(u"accountSync"_s));
    }

    void aConnectThatFailsMarksTheStreamerOfflineAndResumes_data()
    {
        QTest::addColumn<bool>("saveFails");

        QTest::addRow("the connection cannot be saved") << true;
        QTest::addRow("no answer within 12 s") << false;
    }

    void aConnectThatFailsMarksTheStreamerOfflineAndResumes()
    {
        QFETCH(bool, saveFails);
        Rig rig;
        if (saveFails)
            QVERIFY(connection_test::breakSettingsFile(rig.prefs));
        else
            rig.lookup.immediate.reset(); // the device-info lookup never answers
        DeviceSelectDone select(rig.inputs());

        auto switching = select.run(
            {.ip = u"10.1.0.9"_s, .deviceId = u"NEW2"_s, .useHttps = true, .apiVersion = 9});
        if (!saveFails) {
            // 100 ms before the limit the switch must still be waiting, which proves that the
            // limit, and not an earlier failure, ends it.
            rig.clock.advance(DeviceSelectDone::ConnectLimit - 100ms);
            QVERIFY(!switching.isReady());
        }
        rig.runToEnd(switching);
        QVERIFY(switching.isReady());
        // Nothing was switched to: no probe, no switching events, no reset of the screens.
        QCOMPARE(rig.health.calls, (QStringList{u"stop"_s, u"markFailed"_s, u"poll"_s}));
        QCOMPARE(rig.health.pollKeepsGate, std::optional(false));
        QCOMPARE(rig.seen, (QStringList{u"pause"_s, u"resume"_s}));
        QCOMPARE(rig.session.generation(), 0);
        QCOMPARE(rig.support.invalidations, 0);
        QCOMPARE(rig.busy.activeCount(), 0);
        QCOMPARE(DeviceSwitchQuietGate::depth(), 0);
        if (!saveFails)
            rig.lookup.answer(std::nullopt);
        rig.clock.settle();
    }

    void aPlaceSwitchToastsTheStreamerOncePerCheck_data()
    {
        QTest::addColumn<DeviceHealthStatus>("answer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");

        QTest::addRow("awake, by name")
            << DeviceHealthStatus::Online << u" Living Room "_s << u"Living Room"_s;
        QTest::addRow("asleep") << DeviceHealthStatus::Sleep << u"Living Room"_s
                                << u"Living Room"_s;
        QTest::addRow("no name: its address")
            << DeviceHealthStatus::Online << u"  "_s << u"10.1.0.9"_s;
    }

    void aPlaceSwitchToastsTheStreamerOncePerCheck()
    {
        QFETCH(DeviceHealthStatus, answer);
        QFETCH(QString, name);
        QFETCH(QString, label);
        Rig rig;
        // The health monitor reconnects by place: the screens hold still, the toast tells.
        rig.health.locationReconnecting = true;
        rig.health.probes = {answer, answer};
        DeviceSelectDone select(rig.inputs());
        // Returns a bool so that QVERIFY can stay in the test function: the macro leaves the
        // function it stands in, which here has to be the test.
        const auto placeSwitchTo = [&](const QString &address) {
            auto switching = select.run({.ip = address,
                .deviceId = u"OLD1"_s,
                .name = name,
                .useHttps = true,
                .apiVersion = 9,
                .locationAuto = true});
            rig.runToEnd(switching);
            return switching.isReady() && rig.connection.ip() == address;
        };

        QVERIFY(placeSwitchTo(u"10.1.0.9"_s));
        QCOMPARE(rig.reconnections.size(), 1);
        QCOMPARE(rig.reconnections.first().label, label);
        QCOMPARE(rig.reconnections.first().confirmedOnline, answer == DeviceHealthStatus::Online);
        QCOMPARE(rig.reconnections.first().address, std::optional(u"10.1.0.9"_s));
        QVERIFY(!rig.seen.contains(u"started"_s) && !rig.seen.contains(u"started(same)"_s));
        QCOMPARE(rig.health.calls.count(u"ensureSleep"_s), 0);
        QCOMPARE(rig.session.generation(), 0);

        // The same check moves on to another address of the streamer: no second toast.
        QVERIFY(placeSwitchTo(u"10.1.0.10"_s));
        QCOMPARE(rig.reconnections.size(), 1);
    }

    void aFailedPlaceSwitchTriesOnceMoreElsewhere_data()
    {
        QTest::addColumn<QString>("deviceId");
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<bool>("answersThere");
        QTest::addColumn<QString>("endsAt");
        QTest::addColumn<QStringList>("seen");

        // The second attempt runs inside the first, so both pauses come before both resumes.
        // "changed" appears once: the first attempt hands over instead of reporting its own
        // failure.
        const QStringList failed{u"pause"_s, u"started(same)"_s, u"pause"_s, u"started(same)"_s,
            u"changed"_s, u"resume"_s, u"resume"_s};
        QTest::addRow("silent at the streamer's other address too")
            << u"OLD1"_s << u"10.1.0.12"_s << false << u"10.1.0.12"_s << failed;
        QTest::addRow("no other address known: once more at the current one")
            << u"OLD1"_s << QString() << false << u"10.1.0.9"_s << failed;
        QTest::addRow("the same streamer answers at its other address")
            << u"OLD1"_s << u"10.1.0.12"_s << true << u"10.1.0.12"_s
            << QStringList{u"pause"_s, u"started(same)"_s, u"pause"_s, u"started(same)"_s,
                   u"accountSync"_s, u"resume"_s, u"resume"_s};
        // Measured against the streamer before the switch, not the first attempt's.
        QTest::addRow("another streamer answers at its other address")
            << u"NEW2"_s << u"10.1.0.12"_s << true << u"10.1.0.12"_s
            << QStringList{u"pause"_s, u"started"_s, u"pause"_s, u"started"_s, u"tabReset"_s,
                   u"accountSync"_s, u"resume"_s, u"resume"_s};
    }

    void aFailedPlaceSwitchTriesOnceMoreElsewhere()
    {
        QFETCH(QString, deviceId);
        QFETCH(QString, candidate);
        QFETCH(bool, answersThere);
        QFETCH(QString, endsAt);
        QFETCH(QStringList, seen);
        Rig rig;
        // Silent at the requested address, then as the row says.
        rig.health.probes = {std::nullopt,
            answersThere ? std::optional(DeviceHealthStatus::Online)
                         : std::optional<DeviceHealthStatus>()};
        if (!candidate.isEmpty())
            rig.health.macCandidate = DeviceConnection{.ip = candidate, .deviceId = deviceId};
        DeviceSelectDone select(rig.inputs());

        auto switching = select.run({.ip = u"10.1.0.9"_s,
            .deviceId = deviceId,
            .name = u"Streamer"_s,
            .useHttps = true,
            .apiVersion = 9,
            .locationAuto = true});
        // Just before the first probe's limit the switch is still at the requested address; only
        // running past it starts the second attempt.
        rig.clock.advance(DeviceSelectDone::LocationProbeLimit - 100ms);
        rig.prefs.flush();
        QCOMPARE(rig.connection.ip(), u"10.1.0.9"_s);
        rig.runToEnd(switching);
        QVERIFY(switching.isReady());

        QCOMPARE(rig.connection.ip(), endsAt);
        // One further attempt at most, and only the first looks for another address.
        QCOMPARE(rig.health.macChecksAt, QStringList{u"10.1.0.9"_s});
        QCOMPARE(rig.health.calls.count(u"probe"_s), 2);
        QCOMPARE(rig.health.calls.count(u"bonjour"_s), 1);
        // With both attempts silent the streamer is marked failed once, by the last attempt. The
        // generation likewise goes up once for another streamer, not once per attempt.
        QCOMPARE(rig.health.calls.count(u"markFailed"_s), answersThere ? 0 : 1);
        QCOMPARE(rig.seen, seen);
        const bool otherStreamer = deviceId != u"OLD1"_s;
        QCOMPARE(rig.session.generation(), otherStreamer ? 1 : 0);
        QCOMPARE(DeviceSwitchQuietGate::depth(), 0);
    }

    void aSwitchOutlivingItsProcedureEndsWithoutIt_data()
    {
        QTest::addColumn<bool>("locationAuto");

        QTest::addRow("the user's switch") << false;
        QTest::addRow("the health monitor's place switch") << true;
    }

    // The procedure owns the parts that run a switch; when it goes while one waits, the switch
    // ends without touching them and sends nothing more.
    void aSwitchOutlivingItsProcedureEndsWithoutIt()
    {
        QFETCH(bool, locationAuto);
        Rig rig;
        rig.health.probes = {std::nullopt}; // the switch waits in its probe
        // Held by pointer so that the test can destroy the procedure in mid-switch; the task
        // belongs to the test and lives on.
        auto select = std::make_unique<DeviceSelectDone>(rig.inputs());

        auto switching = select->run({.ip = u"10.1.0.9"_s,
            .deviceId = u"NEW2"_s,
            .useHttps = true,
            .apiVersion = 9,
            .locationAuto = locationAuto});
        rig.clock.advance(1s);
        rig.prefs.flush();
        rig.clock.settle();
        QCOMPARE(rig.health.calls.count(u"probe"_s), 1);
        QVERIFY(!switching.isReady());

        select.reset();
        rig.runToEnd(switching);
        QVERIFY(switching.isReady());
        // Not even "resume" follows, since sending it would need the procedure's parts. The busy
        // count and the gate depth still return to 0, so those are released without it.
        QCOMPARE(rig.seen, (QStringList{u"pause"_s, u"started"_s}));
        QCOMPARE(rig.health.calls.count(u"markFailed"_s), 0);
        QCOMPARE(rig.busy.activeCount(), 0);
        QCOMPARE(DeviceSwitchQuietGate::depth(), 0);
    }

    void quietGateNestsAndSurvivesAFailure()
    {
        QCOMPARE(DeviceSwitchQuietGate::depth(), 0);
        Completer<> inner;
        auto outer = DeviceSwitchQuietGate::run(
            [inner] { return device_select_done_test::pendingSend(inner); });
        QCOMPARE(DeviceSwitchQuietGate::depth(), 1);
        Completer<> failing;
        auto nested = DeviceSwitchQuietGate::run(
            [failing] { return device_select_done_test::pendingSend(failing); });
        QCOMPARE(DeviceSwitchQuietGate::depth(), 2);
        // The nested run ends with an exception while the outer one is still open. The depth must
        // go from 2 to 1, not stay at 2 or fall to 0, so a failed switch neither keeps the gate
        // shut nor opens it for another.
        failing.completeError(std::make_exception_ptr(std::runtime_error("switch failed")));
        QCoreApplication::processEvents();
        QVERIFY(nested.isReady());
        QCOMPARE(DeviceSwitchQuietGate::depth(), 1);
        inner.complete();
        QCoreApplication::processEvents();
        QVERIFY(outer.isReady());
        QCOMPARE(DeviceSwitchQuietGate::depth(), 0);
    }
};

} // namespace orvia::test

using orvia::test::DeviceSelectDoneTest;
// The .moc include below has to follow the class, as a Q_OBJECT class defined in a source file
// needs its meta-object code in the same unit.
ORVIA_TEST(DeviceSelectDoneTest)
#include "device_select_done_test.moc"
