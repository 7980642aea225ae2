#include "orvia_one/app/health_wiring.h"

#include "core/clock.h"
#include "core/completer.h"
#include "core/event_controller.h"
#include "data/discovery/device_discovery.h"
#include "orvia_one/core/connection/connection_bloc.h"
#include "orvia_one/core/connection/device_switch_quiet_gate.h"
#include "orvia_one/core/events/app_events.h"
#include "orvia_one/core/overlay/device_error_overlay_tracker.h"
#include "orvia_one/core/overlay/overlay_suppression_registry.h"
#include "services/http/orvia_http_dio.h"

#include <exception>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr auto AccountSyncWait = 45s;

// Completes `done` when the sync ends, however it ends.
QCoro::Task<> forwardSyncEnd(QCoro::Task<> syncEnd, Completer<> done)
{
    try {
        co_await std::move(syncEnd);
    } catch (const std::exception &) {
    }
    done.safeComplete();
}

std::optional<QString> discoveredOr(const QString &found, const std::optional<QString> &current)
{
    return found.isEmpty() ? current : std::optional<QString>(found);
}

QCoro::Task<> connectAndResync(QPointer<ConnectionBloc> connectionBloc,
    QPointer<EventController> events, DeviceConnection connection)
{
    if (!connectionBloc)
        co_return;
    ConnectionReply reply;
    connectionBloc->add(ConnectionConnectEvent{
        .completer = reply,
        .ip = connection.ip.value_or(QString()),
        .orviaToken = connection.orviaToken,
        .name = connection.name,
        .type = connection.type,
        .version = connection.version,
        .deviceId = connection.deviceId,
        .useHttps = connection.useHttps,
        .apiVersion = connection.apiVersion,
    });
    const ResultValue<DeviceConnection> result = co_await reply.future();
    if (result.error)
        throw std::runtime_error(result.error->message.toStdString());
    if (!events)
        co_return;
    Completer<> done;
    {
        // Only the event keeps the sync's completer: when nobody answers it, its waiter fails
        // instead of waiting for ever.
        Completer<> synced;
        QCoro::Task<> forwarding = forwardSyncEnd(synced.future(), done);
        events->publish(HomeAccountSyncRequestedEvent{
            .forceDeviceChanged = true, .sameDevice = false, .completer = std::move(synced)});
    }
    // A sync that does not end in time, or fails, ends only this wait.
    const TimerHandle limit = Clock::instance().singleShot(
        AccountSyncWait, events.data(), [done] { done.safeComplete(); });
    co_await done.future();
}

// The gate's action; a named type, since a lambda's in a coroutine frame has no linkage.
struct ConnectAndResync
{
    QPointer<ConnectionBloc> connectionBloc;
    QPointer<EventController> events;
    DeviceConnection connection;

    QCoro::Task<> operator()() const { return connectAndResync(connectionBloc, events, connection); }
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

AppDeviceConnectivity::AppDeviceConnectivity(ConnectivitySource &source, QObject *parent)
    : DeviceConnectivitySource(parent)
{
    connect(&source, &ConnectivitySource::changed, this, [this] { notifyChanged(); });
}

AppDeviceConnectivity::~AppDeviceConnectivity() = default;

QCoro::Task<ResultValue<>> reconnectAt(QPointer<ConnectionBloc> connectionBloc,
    DeviceDiscovery *discovery, QString ip, std::optional<bool> useHttps,
    std::optional<int> apiVersion)
{
    if (!connectionBloc)
        co_return ResultValue<>{};
    const DeviceConnection current = connectionBloc->connection();
    std::optional<DiscoveredDevice> found;
    if (!apiVersion && !useHttps && discovery)
        found = co_await discovery->fetchDevice(ip);
    if (!connectionBloc)
        co_return ResultValue<>{};
    const DiscoveredDevice device = found.value_or(DiscoveredDevice{});
    ConnectionReply reply;
    connectionBloc->add(ConnectionConnectEvent{
        .completer = reply,
        .ip = ip,
        .orviaToken = current.orviaToken,
        .name = discoveredOr(found ? device.name : QString(), current.name),
        .type = discoveredOr(found ? device.deviceType : QString(), current.type),
        .version = discoveredOr(found ? device.deviceVersion : QString(), current.version),
        .deviceId = discoveredOr(found ? device.deviceID : QString(), current.deviceId),
        .useHttps = useHttps ? useHttps
                             : (found ? std::optional<bool>(device.isHttps) : current.useHttps),
        .apiVersion = apiVersion ? apiVersion
                                 : (found && device.apiVersion > 0
                                           ? std::optional<int>(device.apiVersion)
                                           : current.apiVersion),
    });
    co_await reply.future();
    co_return ResultValue<>{};
}

QCoro::Task<> switchToLocationDeviceQuietly(QPointer<ConnectionBloc> connectionBloc,
    QPointer<EventController> events, DeviceConnection connection)
{
    const ConnectAndResync action{
        .connectionBloc = connectionBloc, .events = events, .connection = std::move(connection)};
    QCoro::Task<> gated = DeviceSwitchQuietGate::run(action);
    co_await std::move(gated);
    if (events)
        events->publish(DeviceChangedEvent{.sameDevice = false, .switched = true, .resync = false});
}

DeviceHealthListener::DeviceHealthListener(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(inputs)
{
    QPointer<DeviceHealthListener> self(this);
    if (m_inputs.http)
        m_inputs.http->setAllowDeviceLan([self] { return !self || self->allowDeviceLan(); });
    connect(m_inputs.health, &BlocBase::stateChanged, this, &DeviceHealthListener::follow);
    follow();
}

DeviceHealthListener::~DeviceHealthListener()
{
    if (m_inputs.http)
        m_inputs.http->setAllowDeviceLan({});
}

bool DeviceHealthListener::allowDeviceLan() const
{
    return !m_inputs.health->state().wifiOff;
}

void DeviceHealthListener::follow()
{
    const DeviceHealthState &state = m_inputs.health->state();
    syncDeviceLanGate(state.wifiOff);

    const bool online = state.status == DeviceHealthStatus::Online;
    const bool reachable = online || state.status == DeviceHealthStatus::Sleep;
    if (reachable && !m_wasReachable)
        publish(DevicePollingResumeEvent{});
    if (online && !m_wasOnline)
        onlineAgain(m_lastStatus);
    else if (!online)
        m_restoredTimer = {};

    m_lastStatus = state.status;
    m_wasOnline = online;
    m_wasReachable = reachable;
}

void DeviceHealthListener::syncDeviceLanGate(bool wifiOff)
{
    if (wifiOff == m_wifiOff)
        return;
    m_wifiOff = wifiOff;
    if (wifiOff)
        publish(DevicePollingPauseEvent{});
}

void DeviceHealthListener::onlineAgain(DeviceHealthStatus lastStatus)
{
    if (m_hasBeenOnline) {
        m_restoredTimer = {};
        if (!errorPageUp()) {
            const bool shown = consumeShown();
            m_restoredTimer = m_inputs.clock.singleShot(shown ? std::chrono::milliseconds(0) : RestoredDelay,
                this, [this, shown] { publish(DeviceOnlineRestoredEvent{.overlayShown = shown}); });
        }
    } else if (lastStatus == DeviceHealthStatus::Sleep) {
        // Woken from standby at start: the app had never seen it online.
        if (!errorPageUp())
            publish(DeviceOnlineRestoredEvent{.overlayShown = consumeShown()});
    } else if (m_inputs.tracker) {
        m_inputs.tracker->clearShown();
    }
    m_hasBeenOnline = true;
}

bool DeviceHealthListener::errorPageUp() const
{
    return m_inputs.suppression && m_inputs.suppression->contains(u"device_error"_s);
}

bool DeviceHealthListener::consumeShown() const
{
    return m_inputs.tracker && m_inputs.tracker->consumeShown();
}

template<typename Event>
void DeviceHealthListener::publish(Event event)
{
    if (m_inputs.events)
        m_inputs.events->publish(std::move(event));
}

} // namespace orvia

#include "moc_health_wiring.cpp"
