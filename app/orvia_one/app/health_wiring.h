#pragma once

#include "core/clock.h"
#include "core/device_connection.h"
#include "core/result_value.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/connectivity.h"
#include "orvia_one/app_state/connection/device_switch_support.h"
#include "orvia_one/app_state/health/device_connectivity_source.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/health/device_health_connection.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

namespace orvia {

class ConnectionBloc;
class DeviceDiscovery;
class DeviceErrorOverlayTracker;
class EventController;
class OrviaHttpDio;
class OverlaySuppressionRegistry;

// The health monitor's connectivity notice, fed from the app's one connectivity source, so
// that the app object and the monitor hear the same reports.
class AppDeviceConnectivity final : public DeviceConnectivitySource
{
    Q_OBJECT

public:
    // `source` must outlive this object.
    explicit AppDeviceConnectivity(ConnectivitySource &source, QObject *parent = nullptr);
    ~AppDeviceConnectivity() override;

private:
    Q_DISABLE_COPY_MOVE(AppDeviceConnectivity)
};

// Keeps the rest of the app in step with the health monitor's states: player polling pauses
// when Wi-Fi goes off and resumes when the streamer is reachable again (online or asleep), the
// HTTP client refuses LAN requests while Wi-Fi is off, and once the streamer is back online
// after an outage DeviceOnlineRestoredEvent goes out: 500 ms later, at once when the device
// error page had been shown, never while that page is up (it fires the event itself as it
// closes).
class DeviceHealthListener : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        DeviceHealthBloc *health = nullptr;
        EventController *events = nullptr;
        // Null: the page is never counted as up and nothing was shown.
        OverlaySuppressionRegistry *suppression = nullptr;
        DeviceErrorOverlayTracker *tracker = nullptr;
        // Times the restored notice; must outlive the listener.
        Clock &clock;
        // Whose requests to the local network wait while the computer is off the network;
        // null: none. Must outlive the listener.
        OrviaHttpDio *http = nullptr;
    };

    static constexpr std::chrono::milliseconds RestoredDelay{500};

    // Follows `health` from its current state on; the LAN rule of the HTTP client asks
    // allowDeviceLan() from now until this listener goes.
    explicit DeviceHealthListener(Inputs inputs, QObject *parent = nullptr);
    ~DeviceHealthListener() override;

    // False while the health monitor reports Wi-Fi off.
    [[nodiscard]] bool allowDeviceLan() const;

private:
    Q_DISABLE_COPY_MOVE(DeviceHealthListener)

    void follow();
    void syncDeviceLanGate(bool wifiOff);
    void onlineAgain(DeviceHealthStatus lastStatus);
    [[nodiscard]] bool errorPageUp() const;
    [[nodiscard]] bool consumeShown() const;
    template<typename Event>
    void publish(Event event);

    Inputs m_inputs;
    DeviceHealthStatus m_lastStatus = DeviceHealthStatus::Unknown;
    bool m_wasOnline = false;
    bool m_wasReachable = false;
    bool m_hasBeenOnline = false;
    bool m_wifiOff = false;
    TimerHandle m_restoredTimer;
};

// Connects the current streamer anew at `ip`, keeping its token and what the discovery does not
// say otherwise. Without a given API version or HTTPS flag the discovery is asked at the
// address first. Waits for the connection state holder's answer, which it does not examine.
QCoro::Task<ResultValue<>> reconnectAt(QPointer<ConnectionBloc> connectionBloc,
    DeviceDiscovery *discovery, QString ip, std::optional<bool> useHttps,
    std::optional<int> apiVersion);

// The switch to the streamer remembered for this network while no device switch procedure is
// wired: under the quiet gate, connects it and asks the account sync to re-read its logins
// (waiting at most 45 s for that), then announces the changed device. Throws when the
// connection is refused.
QCoro::Task<> switchToLocationDeviceQuietly(QPointer<ConnectionBloc> connectionBloc,
    QPointer<EventController> events, DeviceConnection connection);

// The streamer connection as the health monitor reads and moves it: `connection` (the root's
// loaded connection), a reconnect through the connection state holder after the discovery was
// asked at the address, and the switch to the streamer saved for this network through the
// device switch procedure, or quietly while none is wired. A connection state holder that went
// is asked nothing.
class AppDeviceHealthConnection final : public QObject, public DeviceHealthConnection
{
public:
    // `parts` and `events` must outlive this object.
    AppDeviceHealthConnection(AppDependencies::Parts &parts, EventController &events,
        std::function<DeviceConnection()> connection);
    ~AppDeviceHealthConnection() override;

    [[nodiscard]] DeviceConnection connection() const override;
    QCoro::Task<ResultValue<>> reconnectAt(
        QString ip, std::optional<bool> useHttps, std::optional<int> apiVersion) override;
    QCoro::Task<> switchToLocationDevice(DeviceConnection target) override;

private:
    Q_DISABLE_COPY_MOVE(AppDeviceHealthConnection)

    AppDependencies::Parts &m_parts;
    QPointer<ConnectionBloc> m_connectionBloc;
    DeviceDiscovery *m_discovery;
    QPointer<EventController> m_events;
    std::function<DeviceConnection()> m_connection;
};

// The root's HTTP clients, as the health monitor and the device switch reset and read them.
class AppNetworkClients final : public QObject, public NetworkClients
{
public:
    // `http` must outlive this object.
    explicit AppNetworkClients(OrviaHttpDio &http);
    ~AppNetworkClients() override;

    QCoro::Task<> resetNetworkClients() override;
    [[nodiscard]] std::shared_ptr<HttpClient> client() const override;

private:
    Q_DISABLE_COPY_MOVE(AppNetworkClients)

    OrviaHttpDio &m_http;
};

// What the device switch has the app do: the home screen painted (two frames of `waitFrame`;
// without one, the next turn of the clock) and the previous account's caches cleared through
// the account parts, which are made after the switch procedure (a switch runs only later).
class AppDeviceSwitchSteps final : public QObject, public DeviceSwitchAppSteps
{
public:
    // `parts` and `clock` must outlive this object.
    AppDeviceSwitchSteps(
        AppDependencies::Parts &parts, Clock &clock, std::function<QCoro::Task<>()> waitFrame);
    ~AppDeviceSwitchSteps() override;

    QCoro::Task<> waitHomePainted() override;
    QCoro::Task<> invalidateCaches() override;

private:
    Q_DISABLE_COPY_MOVE(AppDeviceSwitchSteps)

    AppDependencies::Parts &m_parts;
    Clock &m_clock;
    std::function<QCoro::Task<>()> m_waitFrame;
};

class ConnectivitySource;
struct RootSources;

// Built by the composition root, in AppDependencies::bootstrap.
void buildHealth(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection, ConnectivitySource *connectivity,
    std::function<QCoro::Task<>()> waitFrame);

} // namespace orvia
