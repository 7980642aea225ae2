#pragma once

#include "core/bloc.h"
#include "core/clock.h"
#include "core/completer.h"
#include "core/device_connection.h"
#include "core/event_controller.h"
#include "core/result_value.h"
#include "models/discovered_device.h"
#include "usecases/device_health_requester.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class BusyController;
class DeviceConnectivitySource;
class DeviceDiscovery;
class DeviceHealthConnection;
class DeviceSecretsHold;
class DeviceLocationHistoryStore;
class EventController;
class MdnsDeviceCache;
class MdnsDiscoveryGate;
class NetworkClients;
class OverlaySuppressionRegistry;
class VerifiedHttpsDevices;

// The health verdict on the current streamer. Only compared for identity.
enum class DeviceHealthStatus {
    Unknown, // no verdict yet in this cycle
    Online, // answered awake, or a wake a moment ago says to treat it so
    Degraded, // a first failure, not yet confirmed
    Offline, // failure confirmed
    Sleep, // answered that it is in standby
};

// Streamer firmware from this API version on keeps its scheme and answers at once; older
// firmware is slow to answer and may have been moved between http and https, so a failed check
// of it is asked again, and over the other scheme.
inline constexpr int SteadyFirmwareApiVersion = 8;

// The error a screen shows for a health state.
enum class DeviceErrorKind { None, Wifi, ConnectFail, Sleep };

// The health monitor's state.
struct DeviceHealthState
{
    DeviceHealthStatus status = DeviceHealthStatus::Unknown;
    // The computer has no Wi-Fi. The computer's connectivity check never reports this, so it
    // stays false; it is kept because the error screens read it.
    bool wifiOff = false;
    // This computer's LAN IPv4 as last resolved; "0.0.0.0" when it has no usable address.
    QString connectIp = {};
    // The current cycle has produced a verdict.
    bool checked = false;
    // The presence gate of the current cycle has finished.
    bool gateChecked = false;
    // The streamer saved for this network is being looked for; screens cover themselves.
    bool locationChecking = false;
    // Until then a sleep answer or a failed poll shows as online (set after a wake).
    std::optional<QDateTime> suppressSleepUntil = {};

    struct Patch
    {
        std::optional<DeviceHealthStatus> status = {};
        std::optional<bool> wifiOff = {};
        std::optional<QString> connectIp = {};
        std::optional<bool> checked = {};
        std::optional<bool> gateChecked = {};
        std::optional<bool> locationChecking = {};
        std::optional<QDateTime> suppressSleepUntil = {};
        // Clears suppressSleepUntil whatever else is passed.
        bool clearSuppressSleepUntil = false;
    };

    [[nodiscard]] DeviceHealthState copyWith(const Patch &patch) const;

    // wifi when wifiOff; else none for online, connectFail for offline, sleep for sleep, none
    // for unknown and degraded.
    [[nodiscard]] DeviceErrorKind errorKind() const;
    // suppressSleepUntil is set and `now` is before it.
    [[nodiscard]] bool sleepSuppressed(const QDateTime &now) const;
    // Nothing to send the streamer now: Wi-Fi is off, or it is offline or not yet checked.
    [[nodiscard]] bool isUnreachable() const;

    friend bool operator==(const DeviceHealthState &, const DeviceHealthState &) = default;
};

// "unknown", "online", "degraded", "offline", "sleep"; and "none", "wifi", "connectFail",
// "sleep": the names QML compares with.
[[nodiscard]] QString deviceHealthStatusName(DeviceHealthStatus status);
[[nodiscard]] QString deviceErrorKindName(DeviceErrorKind kind);

// The reply every completer of these events gets: ResultValue(true) when the handler ran to
// its end, or the value its handler names.
using DeviceHealthReply = Completer<ResultValue<>>;

// A new cycle for the current streamer: presence gate, one poll, then the 5 s timer.
struct DeviceHealthStartEvent
{
    std::optional<DeviceHealthReply> completer = {};
    bool keepGate = false;
    bool fast = false;
    bool skipLocationGate = false;
    bool preserveFailure = false;
    bool autoWake = false;
};

// One poll now, then the 5 s timer. `fast`: short time-outs.
struct DeviceHealthTickEvent
{
    std::optional<DeviceHealthReply> completer = {};
    bool fast = false;
};

// Wakes the streamer from standby; shows it online for 8 s whatever the answer.
struct DeviceHealthWakeEvent
{
    std::optional<DeviceHealthReply> completer = {};
};

// The location gate after a resume or a network change.
struct DeviceHealthResumeEvent
{
};

// Stops polling; a poll still running has its answer dropped.
struct DeviceHealthStopEvent
{
};

// Shows the streamer offline at once (ignored while it is online).
struct DeviceHealthMarkFailedEvent
{
};

// Shows the streamer asleep (unless a wake's 8 s run, or it is already online or asleep).
struct DeviceHealthEnsureSleepEvent
{
};

// Ends the location cover of a superseded handler.
struct DeviceHealthClearLocationCoverEvent
{
};

// The 6 s settle time-out after a resume fired without a settled verdict.
struct DeviceHealthSetCheckTimeoutEvent
{
};

// This computer's connectivity changed (`initial`: the first read at construction).
struct DeviceHealthConnectivityEvent
{
    bool wifiOff = false;
    bool initial = false;
};

// Knows whether the current streamer can be reached, is in standby or is gone, and which LAN
// address this computer uses towards it. One per process, made by the composition root and
// never closed while the app runs.
//
// Polling runs 5 s after the end of the previous cycle, never at a fixed rate: a cycle that
// waits 10 s for a silent streamer pushes the next one back.
//
// How to make it (composition root):
//
//     auto *health = new DeviceHealthBloc({
//         .discovery = deviceDiscovery,
//         .busy = busyController,
//         .clientName = identity.clientName,
//         .clientType = identity.clientKind,
//         .clientVersion = OrviaClientIdentity::connectVerOf(appVersion),
//         .connection = &appHealthConnection,
//         .events = eventController,
//         .suppression = &overlaySuppression,
//         .locationHistory = &locationHistoryStore,
//         .requester = std::make_shared<DeviceHealthRequester>(clientGetter, clock),
//         .clock = clock,
//     }, parent);
//
// Every collaborator but the requester and the clock may be left null or empty: an absent
// lookup finds nothing, an absent action does nothing, so a test passes only what it exercises.
// Everything is called on the UI thread, and may be called again before an earlier call's task
// has finished.
class DeviceHealthBloc : public ORVIA_BLOC(DeviceHealthState)
{
    Q_OBJECT
    Q_PROPERTY(QString status READ statusName NOTIFY stateChanged)
    Q_PROPERTY(QString errorKind READ errorKindName NOTIFY stateChanged)
    Q_PROPERTY(bool checked READ isChecked NOTIFY stateChanged)
    Q_PROPERTY(bool wifiOff READ isWifiOff NOTIFY stateChanged)
    Q_PROPERTY(bool locationChecking READ isLocationChecking NOTIFY stateChanged)
    Q_PROPERTY(QString connectIp READ connectIp NOTIFY stateChanged)

public:
    // The calls the monitor's parts take, which it makes from the collaborators of Inputs
    // (device_health_calls.h); no one hands them in.
    using BrowseDevices = std::function<QCoro::Task<QList<DiscoveredDevice>>(
        std::chrono::milliseconds timeout, std::optional<QString> stopWhenDeviceId)>;
    using FindIpByDeviceId = std::function<QCoro::Task<std::optional<DiscoveredDevice>>(
        QString deviceId, std::chrono::milliseconds timeout, bool allowCache, bool skipLan)>;
    using LocalAddress
        = std::function<QCoro::Task<std::optional<QString>>(std::optional<QString> preferSubnetOf)>;
    using ProbeDeviceMdns = std::function<QCoro::Task<bool>(QString address,
        std::optional<QString> deviceId, std::chrono::milliseconds timeout, bool allowCache)>;
    // Reconnects the current streamer at `ip` (ConnectionBloc) and waits for the answer.
    using ReconnectAt = std::function<QCoro::Task<ResultValue<>>(
        QString ip, std::optional<bool> useHttps, std::optional<int> apiVersion)>;
    // Switches to another saved streamer (device switching, location mode); throws on failure.
    using SwitchToLocationDevice = std::function<QCoro::Task<>(DeviceConnection connection)>;
    // The streamer answering the name probe at an address (DeviceDiscovery::fetchDevice).
    using FetchDevice
        = std::function<QCoro::Task<std::optional<DiscoveredDevice>>(QString address)>;
    // Runs `action` with the busy overlay allowed over the screens that hide it
    // (OverlaySuppressionRegistry::allowBusyWhile).
    using AllowBusyWhile = std::function<QCoro::Task<>(std::function<QCoro::Task<>()> action)>;

    // What the monitor is made with, fixed for its life, in the order of its parts.
    struct Inputs
    {
        // 1. Discovery (OrviaDeviceDiscovery): the mDNS browse of streamers, the look-up by
        // device id, this computer's LAN address, the mDNS probe, and the name probe that
        // confirms who answers at an address before the app follows a streamer there (HTTPS
        // checked against the streamer CA, plain HTTP only for a streamer never seen over HTTPS
        // and never after a certificate failure). Null: nothing is found, and the app never
        // follows a streamer to another address.
        DeviceDiscovery *discovery = nullptr;
        // 2. Holds the busy overlay while a place switch is prepared. May be null.
        BusyController *busy = nullptr;
        // 3. The client identity sent with every health check.
        QString clientName = {};
        int clientType = 4;
        QString clientVersion = {};
        // 4. The streamer connection: the loaded connection, reconnects and the switch to the
        // streamer saved for this network. Null: an empty connection, nothing is moved.
        DeviceHealthConnection *connection = nullptr;
        // 5. The event bus: AppResumedEvent, AppPausedEvent and DeviceChangedEvent are heard,
        // DeviceReconnectedEvent, DeviceChangedEvent and DevicePollingPauseEvent published.
        // May be null (nothing heard or published).
        EventController *events = nullptr;
        // 6. OverlaySuppressionRegistry: the key "location_handoff", and the busy hold of a place
        // switch run with the busy overlay allowed over the screens that hide it. Null: neither.
        OverlaySuppressionRegistry *suppression = nullptr;

        // Where a streamer followed to an address at which it answered only over plain HTTP
        // is noted, so that no account secret goes to it before the user connects by hand.
        // Null: nothing is noted.
        DeviceSecretsHold *secretsHold = nullptr;

        // Also used. Null: the streamer is not remembered per network.
        DeviceLocationHistoryStore *locationHistory = nullptr;
        // The streamers known over verified HTTPS, never asked over plain HTTP. Null: any
        // streamer whose HTTPS check fails without a certificate error may be.
        VerifiedHttpsDevices *httpsDevices = nullptr;
        // The two functions below stay functions: a preference and a gate of different owners.
        // The preference "settings.autoDeviceWake"; empty: never woken by the monitor itself.
        std::function<bool()> autoDeviceWake = {};
        // The app's HTTP clients, rebuilt after a network change; null: nothing to rebuild.
        NetworkClients *network = nullptr;
        // Whether a device switch holds the quiet gate; empty: DeviceSwitchQuietGate::isRaised.
        std::function<bool()> isDeviceSwitchHeld = {};
        // Whose mDNS browse in progress is stopped (cancelCurrent); null: nothing is stopped.
        MdnsDiscoveryGate *mdnsGate = nullptr;
        // What mDNS announced, which discovery fills: a network change clears it, and a
        // streamer that moved or went missing leaves it. Null: nothing is read or dropped.
        MdnsDeviceCache *mdnsCache = nullptr;
        // Sends the health checks and the wake requests; required.
        std::shared_ptr<DeviceHealthRequester> requester = {};
        // Null: DeviceConnectivitySource::createSystem(), owned by the monitor. Else the
        // caller's, which must outlive the monitor.
        DeviceConnectivitySource *connectivity = nullptr;
        // Times the polls and the holds; must outlive the monitor.
        Clock &clock;
    };

    explicit DeviceHealthBloc(Inputs inputs, QObject *parent = nullptr);
    ~DeviceHealthBloc() override;

    // Stops the timers and the subscriptions, releases the busy hold, then closes.
    void close() override;

    // True when wifiOff or errorKind is wifi, or when checked and the status is online, sleep
    // or offline: the verdict the start-up splash waits for.
    [[nodiscard]] static bool setCheckSettled(const DeviceHealthState &state);

    // locationChecking, or a location check pending or a candidate being applied.
    [[nodiscard]] bool isLocationReconnecting() const;
    [[nodiscard]] bool isApplyingLocationCandidate() const;
    // The connection that was current when the location cover was first shown in this check;
    // none outside a check.
    [[nodiscard]] std::optional<DeviceConnection> locationCheckOrigin() const;
    // The current streamer lies on another /24 than this computer.
    [[nodiscard]] bool isCrossSubnetNow() const;
    // This computer's address is a usable LAN IPv4.
    [[nodiscard]] bool hasPhoneLanIp() const;
    // The location check (or a poll) found nothing answering on this computer's network.
    [[nodiscard]] bool locationGateFailedForPhoneLan() const;
    // The streamer answered asleep less than 45 s ago.
    [[nodiscard]] bool preferSleepOverlay() const;
    // The hold after a wake request (8 s) during which the sleep screen is not pushed.
    [[nodiscard]] bool ignoreSleepOverlayPush() const;

    // Place-switch helpers for device switching and the notification coordinator.
    [[nodiscard]] std::optional<DeviceConnection> findMacCheckCandidate(
        const QString &address) const;
    bool markHomeUiPrepared();
    bool consumeHomeUiPrepared();
    void notePlaceToastShown();
    bool consumePlaceToastShown();
    void clearSleepStickyForPlaceSwitch();
    void kickoffSavedLanBonjour();
    void noteLanNotiFromIp(const QString &address);

    // One health check now (not fast) / a wake from standby; the handler's reply.
    QCoro::Task<ResultValue<>> recheck();
    QCoro::Task<ResultValue<>> wake();

    [[nodiscard]] QString statusName() const;
    [[nodiscard]] QString errorKindName() const;
    [[nodiscard]] bool isChecked() const { return state().checked; }
    [[nodiscard]] bool isWifiOff() const { return state().wifiOff; }
    [[nodiscard]] bool isLocationChecking() const { return state().locationChecking; }
    [[nodiscard]] QString connectIp() const { return state().connectIp; }

    struct Private;

private:
    Q_DISABLE_COPY_MOVE(DeviceHealthBloc)

    std::unique_ptr<Private> d;
};

} // namespace orvia
