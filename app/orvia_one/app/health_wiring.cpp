/*
 * Builds the device health monitor and the device switch around it, and turns the monitor's states
 * into bus events. buildHealth creates the parts in dependency order, since later ones take
 * pointers to earlier ones. DeviceHealthListener compares each health state with the last and
 * publishes pauses, resumes and restorations. Reconnections and quiet switches run as coroutines
 * that send the ConnectionBloc an event and await its reply, holding it by QPointer because it can
 * go meanwhile. The App classes adapt the root's parts to what the monitor and the switch ask for.
 */
#include "orvia_one/app/health_wiring.h"

#include "core/clock.h"
#include "core/completer.h"
#include "core/detach.h"
#include "core/event_controller.h"
#include "core/playback_settings_store.h"
#include "core/recent_device_store.h"
#include "data/discovery/device_discovery.h"
#include "orvia_one/app/app_dependencies_parts.h"
#include "orvia_one/app/connectivity.h"
#include "orvia_one/app/orvia_client_identity.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/connection/device_select_done.h"
#include "orvia_one/app_state/connection/device_switch_health.h"
#include "orvia_one/app_state/connection/device_switch_quiet_gate.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/overlay/device_error_overlay_tracker.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "services/http/orvia_http_dio.h"
#include "sources/cloud/orvia_relation_providers.h"
#include "usecases/auth_use_cases.h"
#include "usecases/music_play_type_use_cases.h"

#include <exception>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Caps only the wait for the account sync, not the connection attempt before it. When it runs out,
// connectAndResync still ends normally, so the switch goes on without the sync's result.
constexpr auto AccountSyncWait = 45s;

// Completes `done` when the sync ends, however it ends.
QCoro::Task<> forwardSyncEnd(QCoro::Task<> syncEnd, Completer<> done)
{
    try {
        co_await std::move(syncEnd);
    } catch (const std::exception &) { }
    done.safeComplete();
}

// Discovery's empty string means unknown, not a blank value: found "" with current "Hall" keeps
// "Hall", while found "Attic" replaces it.
std::optional<QString> discoveredOr(const QString &found, const std::optional<QString> &current)
{
    return found.isEmpty() ? current : std::optional<QString>(found);
}

// Connects first and asks for the account sync only if that succeeded: an error in the reply
// leaves as an exception, before anything is published. The parameters are taken by value, since
// the coroutine can outlive the call that started it.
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
        // The future is taken before `synced` moves into the event, and a QCoro task starts at
        // once, so the forwarding is already waiting when a subscriber completes the sync, even
        // from inside publish.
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

    QCoro::Task<> operator()() const
    {
        // The members are copied into the coroutine's parameters, so the task does not need this
        // object once it has started.
        return connectAndResync(connectionBloc, events, connection);
    }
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

// Discovery is asked only when the caller gives neither the scheme nor the API version; knowing
// either one skips it. An empty result means that the attempt has ended, not that it connected,
// since the reply's outcome is not handed back.
QCoro::Task<ResultValue<>> reconnectAt(QPointer<ConnectionBloc> connectionBloc,
    DeviceDiscovery *discovery, QString ip, std::optional<bool> useHttps,
    std::optional<int> apiVersion)
{
    if (!connectionBloc)
        co_return ResultValue<>{};
    // Copied before the lookup: what discovery leaves open is filled from the connection as it was
    // when the reconnection began.
    const DeviceConnection current = connectionBloc->connection();
    std::optional<DiscoveredDevice> found;
    if (!apiVersion && !useHttps && discovery)
        found = co_await discovery->fetchDevice(ip);
    if (!connectionBloc)
        co_return ResultValue<>{};
    // The caller's value wins, then the discovered one, then the current one. With only useHttps
    // given, as false, discovery is skipped, false is used as given and the API version stays the
    // current one. With neither given and a device found with isHttps true and apiVersion 0, HTTPS
    // is used and the current API version is kept, because 0 counts as unknown.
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
        .useHttps
        = useHttps ? useHttps : (found ? std::optional<bool>(device.isHttps) : current.useHttps),
        .apiVersion = apiVersion
            ? apiVersion
            : (found && device.apiVersion > 0 ? std::optional<int>(device.apiVersion)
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
    // Comes after the gated action, which itself asks for the account sync, hence resync is false.
    if (events)
        events->publish(DeviceChangedEvent{.sameDevice = false, .switched = true, .resync = false});
}

DeviceHealthListener::DeviceHealthListener(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(inputs)
{
    QPointer<DeviceHealthListener> self(this);
    // The client may ask after this listener has gone; the null pointer then lets device calls
    // through. The destructor also takes the query back.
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
    // Read from the monitor's state at each question, not from m_wifiOff, which changes only once
    // follow has run.
    return !m_inputs.health->state().wifiOff;
}

// Acts on changes between states, not on the states themselves. Going from an unreachable status
// to Sleep publishes the resume; Sleep to Online then publishes no second resume but calls
// onlineAgain with Sleep as the last status. A repeated Online does neither.
void DeviceHealthListener::follow()
{
    const DeviceHealthState &state = m_inputs.health->state();
    syncDeviceLanGate(state.wifiOff);

    const bool online = state.status == DeviceHealthStatus::Online;
    const bool reachable = online || state.status == DeviceHealthStatus::Sleep;
    if (reachable && !m_wasReachable)
        publish(DevicePollingResumeEvent{});
    // Leaving Online drops a restoration still waiting out its delay, so a device that is gone
    // again is not announced as back.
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
    // Only the pause is sent from here. When Wi-Fi returns, polling resumes through follow, once
    // the status turns from unreachable to reachable.
    if (wifiOff)
        publish(DevicePollingPauseEvent{});
}

void DeviceHealthListener::onlineAgain(DeviceHealthStatus lastStatus)
{
    // A return after an earlier online state: with an overlay shown the restoration goes out after
    // 0 ms, otherwise after RestoredDelay. With the error page up nothing is published and the
    // shown mark is left as it is.
    if (m_hasBeenOnline) {
        m_restoredTimer = {};
        if (!errorPageUp()) {
            const bool shown = consumeShown();
            m_restoredTimer = m_inputs.clock.singleShot(
                shown ? std::chrono::milliseconds(0) : RestoredDelay, this,
                [this, shown] { publish(DeviceOnlineRestoredEvent{.overlayShown = shown}); });
        }
    } else if (lastStatus == DeviceHealthStatus::Sleep) {
        // Woken from standby at start: the app had never seen it online.
        if (!errorPageUp())
            publish(DeviceOnlineRestoredEvent{.overlayShown = consumeShown()});
    } else if (m_inputs.tracker) {
        // The first time online without a standby before it is an ordinary start: nothing was
        // restored, so a mark left from starting up must not count at the next return.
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

namespace {
namespace ORVIA_UNIT {

DeviceSwitchRequest locationSwitchRequest(const DeviceConnection &target)
{
    return DeviceSwitchRequest{
        .ip = target.ip.value_or(QString()),
        .deviceId = target.deviceId,
        .name = target.name,
        .type = target.type,
        .version = target.version,
        .useHttps = target.useHttps,
        .apiVersion = target.apiVersion,
        .orviaToken = target.orviaToken,
        .router = {},
        .locationAuto = true,
    };
}

// The home screen has painted once two frames have passed after it was opened.
QCoro::Task<> awaitTwoFrames(std::function<QCoro::Task<>()> frame)
{
    // The second frame is asked for only after the first has come: a task starts at once, so two
    // calls together could both be met by the same frame.
    QCoro::Task<> first = frame();
    co_await std::move(first);
    QCoro::Task<> second = frame();
    co_await std::move(second);
}

// The procedure keeps a reference to `p` and pointers into it, so the parts must outlive it;
// p.switchHealth has to be set before this is called.
std::unique_ptr<DeviceSelectDone> makeDeviceSelectDone(
    AppDependencies::Parts &p, const RootSources &in, std::function<QCoro::Task<>()> waitFrame)
{
    auto network = std::make_unique<AppNetworkClients>(in.http);
    auto steps = std::make_unique<AppDeviceSwitchSteps>(p, in.clock, std::move(waitFrame));
    auto select = std::make_unique<DeviceSelectDone>(DeviceSelectDone::Inputs{
        .connection = p.connectionBloc,
        .health = p.switchHealth.get(),
        .busy = p.busyController,
        .events = &in.events,
        .session = &in.session,
        .suppression = &in.suppression,
        .tracker = &in.errorOverlays,
        .network = network.get(),
        .discovery = p.deviceDiscovery.get(),
        .app = steps.get(),
        .secretsHold = p.secretsHold.get(),
        // The play type's use case is made after the health's: looked up when the switch ends.
        .syncMusicPlayType =
            [&p] {
                if (p.musicPlayType)
                    detach(p.musicPlayType->fetch(), u"playType.fetch"_s);
            },
        .recentDevice = RecentDeviceStore(in.preferences),
        .clock = in.clock,
    });
    // Children of the procedure: they live as long as the procedure asks them.
    network.release()->setParent(select.get());
    steps.release()->setParent(select.get());
    return select;
}

// Needs p.healthConnectivity to be set already. The wake setting and the HTTP client are handed
// over as functions, not values, so the monitor can ask again instead of holding on to an old
// client.
std::unique_ptr<DeviceHealthBloc> makeDeviceHealthBloc(AppDependencies::Parts &p,
    const RootSources &in, const std::function<DeviceConnection()> &connection)
{
    OrviaHttpDio &http = in.http;
    auto link = std::make_unique<AppDeviceHealthConnection>(p, in.events, connection);
    auto network = std::make_unique<AppNetworkClients>(http);
    auto health = std::make_unique<DeviceHealthBloc>(DeviceHealthBloc::Inputs{
        .discovery = p.deviceDiscovery.get(),
        .busy = p.busyController,
        .clientName = p.identity.clientName,
        .clientType = p.identity.clientKind,
        .clientVersion = OrviaClientIdentity::connectVerOf(p.appVersion),
        .connection = link.get(),
        .events = &in.events,
        .suppression = &in.suppression,
        .secretsHold = p.secretsHold.get(),
        .locationHistory = p.locationHistory,
        .httpsDevices = p.httpsDevices,
        .autoDeviceWake
        = [playback = PlaybackSettingsStore(in.preferences)] { return playback.autoDeviceWake(); },
        .network = network.get(),
        .isDeviceSwitchHeld = {},
        .mdnsGate = p.mdnsGate,
        .mdnsCache = p.mdnsCache,
        // Over the client of this root, which need not be the app's shared one.
        .requester = std::make_shared<DeviceHealthRequester>(
            [client = &http] { return client->client(); }, in.clock),
        .connectivity = p.healthConnectivity.get(),
        .clock = in.clock,
    });
    // Children of the monitor: they live as long as the monitor asks them.
    link.release()->setParent(health.get());
    network.release()->setParent(health.get());
    return health;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The bloc and discovery pointers are read once here, so setting them later would go unnoticed,
// whereas the parts are kept by reference because deviceSelectDone is filled in afterwards.
AppDeviceHealthConnection::AppDeviceHealthConnection(AppDependencies::Parts &parts,
    EventController &events, std::function<DeviceConnection()> connection)
    : m_parts(parts)
    , m_connectionBloc(parts.connectionBloc)
    , m_discovery(parts.deviceDiscovery.get())
    , m_events(&events)
    , m_connection(std::move(connection))
{ }

AppDeviceHealthConnection::~AppDeviceHealthConnection() = default;

DeviceConnection AppDeviceHealthConnection::connection() const
{
    return m_connection();
}

QCoro::Task<ResultValue<>> AppDeviceHealthConnection::reconnectAt(
    QString ip, std::optional<bool> useHttps, std::optional<int> apiVersion)
{
    return orvia::reconnectAt(m_connectionBloc, m_discovery, std::move(ip), useHttps, apiVersion);
}

QCoro::Task<> AppDeviceHealthConnection::switchToLocationDevice(DeviceConnection target)
{
    // The switch procedure is made after the monitor it probes with; the monitor only calls
    // this once it runs, by when the procedure exists.
    if (!m_parts.deviceSelectDone)
        return switchToLocationDeviceQuietly(m_connectionBloc, m_events, std::move(target));
    return m_parts.deviceSelectDone->run(locationSwitchRequest(target));
}

AppNetworkClients::AppNetworkClients(OrviaHttpDio &http) : m_http(http)
{ }

AppNetworkClients::~AppNetworkClients() = default;

QCoro::Task<> AppNetworkClients::resetNetworkClients()
{
    return m_http.resetNetworkClients();
}

std::shared_ptr<HttpClient> AppNetworkClients::client() const
{
    return m_http.client();
}

AppDeviceSwitchSteps::AppDeviceSwitchSteps(
    AppDependencies::Parts &parts, Clock &clock, std::function<QCoro::Task<>()> waitFrame)
    : m_parts(parts), m_clock(clock), m_waitFrame(std::move(waitFrame))
{ }

AppDeviceSwitchSteps::~AppDeviceSwitchSteps() = default;

QCoro::Task<> AppDeviceSwitchSteps::waitHomePainted()
{
    if (!m_waitFrame)
        return m_clock.delay(0ms);
    return awaitTwoFrames(m_waitFrame);
}

QCoro::Task<> AppDeviceSwitchSteps::invalidateCaches()
{
    DeviceSwitchCaches caches;
    // Each step is filled in only when its object exists. The use case is captured as a plain
    // pointer and must outlive the steps; the bloc is checked again when its step runs.
    if (AuthUseCases *auth = m_parts.authUseCases)
        caches.clearLocalSession = [auth] { return auth->clearLocalSession(); };
    if (QPointer<AuthBloc> bloc = m_parts.authBloc)
        caches.dropSession = [bloc] {
            if (bloc)
                bloc->add(AuthDropSessionEvent{});
        };
    return invalidateCachesOnDeviceSwitch(std::move(caches));
}

// The health monitor, what listens to it, and the device switch that works with it.
void buildHealth(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection, ConnectivitySource *connectivity,
    std::function<QCoro::Task<>()> waitFrame)
{
    // A source passed in stays the caller's and must outlive the parts; otherwise one is created
    // that `p` owns.
    if (connectivity) {
        p.connectivity = connectivity;
    } else {
        p.ownConnectivity = createSystemConnectivity(p.systemNetwork);
        p.connectivity = p.ownConnectivity.get();
    }
    p.healthConnectivity = std::make_unique<AppDeviceConnectivity>(*p.connectivity);
    p.deviceHealthBloc = makeDeviceHealthBloc(p, in, connection);
    p.healthListener = std::make_unique<DeviceHealthListener>(DeviceHealthListener::Inputs{
        .health = p.deviceHealthBloc.get(),
        .events = &in.events,
        .suppression = &in.suppression,
        .tracker = &in.errorOverlays,
        .clock = in.clock,
        .http = &in.http,
    });
    // The switch procedure takes p.switchHealth, so this comes before it; the monitor needs the
    // procedure only once it runs.
    p.switchHealth = std::make_unique<DeviceHealthBlocSwitchHealth>(*p.deviceHealthBloc);
    p.deviceSelectDone = makeDeviceSelectDone(p, in, std::move(waitFrame));
}

} // namespace orvia

#include "moc_health_wiring.cpp"
