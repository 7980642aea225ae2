#pragma once

#include "core/completer.h"
#include "core/device_connection.h"
#include "core/json.h"
#include "core/recent_device_store.h"
#include "orvia_one/app_state/connection/device_switch_support.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class BusyController;
class Clock;
class ConnectionBloc;
class DeviceDiscovery;
class DeviceErrorOverlayTracker;
class DeviceLocationSwitch;
class DeviceSecretsHold;
class DeviceSessionController;
struct DeviceSwitch;
class DeviceSwitchFollowUp;
class DeviceSwitchHealth;
class DeviceSwitchSteps;
class EventController;
class HttpClient;
class OverlaySuppressionRegistry;
class PlayerAwareGoRouter;

// One request to move the app to a streamer (or to the current one at a new address).
struct DeviceSwitchRequest
{
    QString ip = {};
    std::optional<QString> deviceId = {};
    std::optional<QString> name = {};
    std::optional<QString> type = {};
    std::optional<QString> version = {};
    std::optional<bool> useHttps = {};
    std::optional<int> apiVersion = {};
    std::optional<QString> orviaToken = {};
    // The search screen's router, for the reset to home; without one the device session is
    // bumped instead.
    QPointer<PlayerAwareGoRouter> router = {};
    // The health monitor's switch to the streamer saved for this network: no busy wait, no
    // connect time limit, the place-switch rules.
    bool locationAuto = false;
};

// What a change of streamer clears of the previous streamer's account; an empty member is
// skipped.
struct DeviceSwitchCaches
{
    // Forgets the member stored on this PC and the local-login hold.
    std::function<QCoro::Task<>()> clearLocalSession = {};
    // Tells the account state holder to drop its member without a broadcast.
    std::function<void()> dropSession = {};
};

// Clears what belongs to the previous streamer's account (caches, the maker-account session),
// in order: the local session (a failure is logged and ignored), then the state holder's.
QCoro::Task<> invalidateCachesOnDeviceSwitch(DeviceSwitchCaches caches = {});

// The one procedure that replaces the connected streamer while the app runs: waits for device
// sends in flight (manual switches only), pauses player polling, raises the quiet gate,
// connects through ConnectionBloc, clears the previous account's caches, probes the streamer
// through the health monitor, publishes the switching events, announces the app to the
// streamer and asks the account sync to re-read its logins.
//
// It runs the manual path itself; the location path (DeviceLocationSwitch), the steps both paths
// share (DeviceSwitchSteps) and what follows a reached streamer (DeviceSwitchFollowUp) are
// parts it owns.
//
// Switches never interleave: a run() that arrives while another is going waits for it to end,
// then decides afresh (re-selecting the streamer the first switch reached does nothing).
//
// Made once by the composition root and registered in the service locator (callers: the device
// search screen, and the health monitor's switchToLocationDevice):
//
//     auto *health = new DeviceHealthBlocSwitchHealth(*healthBloc);   // kept alive by the root
//     auto *select = new DeviceSelectDone({
//         .connection = connectionBloc, .health = health, .busy = busy,
//         .events = &eventController, .session = &deviceSessionController,
//         .suppression = &overlaySuppression, .tracker = &errorOverlayTracker,
//         .network = &appNetworkClients, .discovery = discovery, .app = &appSwitchSteps,
//         .recentDevice = RecentDeviceStore(preferences), .clock = clock,
//     }, app);
class DeviceSelectDone : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        ConnectionBloc *connection = nullptr;
        DeviceSwitchHealth *health = nullptr;
        // Null: no busy wait and no busy overlay.
        BusyController *busy = nullptr;
        // Null: nothing is published.
        EventController *events = nullptr;
        // Null: nothing is bumped.
        DeviceSessionController *session = nullptr;
        // The "location_handoff" key and the busy hold of the way home; null: neither.
        OverlaySuppressionRegistry *suppression = nullptr;
        // Forgets the shown device error once a switch reached its streamer; null: nothing.
        DeviceErrorOverlayTracker *tracker = nullptr;
        // The app's HTTP clients, reset after a switch and asked for the announcement and the
        // https check; null: nothing is reset, the streamer is not announced and https is never
        // given up.
        NetworkClients *network = nullptr;
        // This computer's LAN address, preferring the streamer's subnet (localAddress): the
        // announcement's fallback when the health monitor knows none. Null: no fallback.
        DeviceDiscovery *discovery = nullptr;
        // The home screen painted after a switch (bounded to 800 ms) and the previous account
        // forgotten; null: the next turn of the clock, and invalidateCachesOnDeviceSwitch.
        DeviceSwitchAppSteps *app = nullptr;
        // A switch the user started releases the streamer's held account secrets; null:
        // nothing is held.
        DeviceSecretsHold *secretsHold = nullptr;
        // Reads the connected streamer's play type anew once a switch the user started is past
        // its quiet gate (the connection moved inside it, unseen by the start-up's sync);
        // empty: nothing is read.
        std::function<void()> syncMusicPlayType = {};
        // Where the recent device is stored; its preferences must outlive the procedure.
        RecentDeviceStore recentDevice;
        // Must outlive the procedure.
        Clock &clock;
    };

    static constexpr std::chrono::milliseconds BusyWaitLimit{20'000};
    static constexpr std::chrono::milliseconds ConnectLimit{12'000};
    static constexpr std::chrono::milliseconds ManualProbeLimit{5'000};
    static constexpr std::chrono::milliseconds LocationProbeLimit{3'000};
    static constexpr std::chrono::milliseconds AnnounceLimit{4'000};
    static constexpr std::chrono::milliseconds AccountSyncLimit{45'000};
    static constexpr std::chrono::milliseconds HomePaintedLimit{800};
    static constexpr std::chrono::milliseconds HttpsCheckLimit{3'000};
    // How long a failed location switch waits for the health monitor to show the failure, and
    // how often it looks.
    static constexpr std::chrono::milliseconds ConnectFailSettleLimit{250};
    static constexpr std::chrono::milliseconds ConnectFailSettleStep{16};

    explicit DeviceSelectDone(Inputs inputs, QObject *parent = nullptr);
    ~DeviceSelectDone() override;

    // Completes when the switch has ended (not the account sync it asked for). Refused
    // connects, time-outs and a silent streamer are not failures: they show in ConnectionBloc,
    // the health monitor and the events. An unexpected failure is passed on after polling has
    // been resumed.
    QCoro::Task<> run(DeviceSwitchRequest request);

    // Whether a switch is running or waiting.
    [[nodiscard]] bool isBusy() const { return m_running; }

    // How the shell's stacks go back home after a switch, a new device session included (the
    // root hands in the service stacks' reset, which also marks the branches to open at their
    // first page); empty: every branch pops to its root here and home is shown.
    void setStackReset(std::function<void()> reset) { m_stackReset = std::move(reset); }

private:
    Q_DISABLE_COPY_MOVE(DeviceSelectDone)

    using SwitchPtr = std::shared_ptr<DeviceSwitch>;

    QCoro::Task<> runExclusive(DeviceSwitchRequest request);
    QCoro::Task<> awaitBusyClear();

    // The manual switch, in its phases.
    QCoro::Task<> runManual(SwitchPtr sw);
    void restartHealthAfterManual(const SwitchPtr &sw);
    QCoro::Task<> manualInGate(SwitchPtr sw);
    QCoro::Task<> resetNetworkClients();
    QCoro::Task<> manualBody(SwitchPtr sw);
    // False when the connection was refused (the health monitor shows it failed).
    QCoro::Task<bool> manualConnect(SwitchPtr sw);
    // Probes the streamer, over the other scheme too for older firmware; false when the switch
    // ends there.
    QCoro::Task<bool> manualProbe(SwitchPtr sw);
    QCoro::Task<> manualFinish(SwitchPtr sw);

    QCoro::Task<bool> mayGiveUpHttps(QString address);
    void resetToHome(const QPointer<PlayerAwareGoRouter> &router);
    QCoro::Task<> homeWork(SwitchPtr sw);
    QCoro::Task<> saveRecentDeviceIfChanged(DeviceConnection before, DeviceConnection after);

    Inputs m_inputs;
    // The steps both paths share, what follows a reached streamer, and the location path;
    // they read m_inputs and go before it.
    std::unique_ptr<DeviceSwitchSteps> m_steps;
    std::unique_ptr<DeviceSwitchFollowUp> m_followUp;
    std::unique_ptr<DeviceLocationSwitch> m_location;
    bool m_running = false;
    std::function<void()> m_stackReset;
    // Switches waiting for the running one, in arrival order.
    std::deque<Completer<>> m_waiting;
};

} // namespace orvia
