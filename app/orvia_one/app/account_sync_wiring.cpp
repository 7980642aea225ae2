#include "orvia_one/app/account_sync_wiring.h"

#include "core/completer.h"
#include "core/detach.h"
#include "data/stores/home_feed_cache_store.h"
#include "data/stores/service_session_store.h"
#include "orvia_one/app/app_dependencies_parts.h"
#include "orvia_one/app/service_auth_wiring.h"
#include "orvia_one/app_state/connection/device_account_sync.h"
#include "orvia_one/app_state/connection/device_switch_quiet_gate.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/noti/device_noti_coordinator.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "services/dio_services.h"
#include "sources/cloud/orvia_relation_providers.h"
#include "usecases/device_menu_use_cases.h"
#include "usecases/orvia_sync_use_cases.h"
#include "usecases/queue_use_cases.h"
#include "usecases/service_session_use_cases.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The streamer's member read into the sign-in state; the account sync bounds the wait.
QCoro::Task<> loadOrviaAccount(QPointer<AuthBloc> bloc, QString base, bool deviceChanged)
{
    if (!bloc)
        co_return;
    AuthUserReply reply;
    bloc->add(AuthLoadFromDeviceEvent{
        .controlBase = std::move(base), .completer = reply, .quiet = deviceChanged});
    try {
        (void)co_await reply.future();
    } catch (const std::exception &) {
        // A holder that closed meanwhile leaves the reply unanswered: nothing was read.
    }
}

// Completes once the health monitor has checked the streamer and found it online, or once the
// monitor is gone. The states are watched by a direct connection that holds only a completer,
// never this frame: a signal await queues its wake-up, and a second state within the same turn
// of the event loop then reached an await that the first had already ended and freed.
QCoro::Task<> awaitOnline(QPointer<DeviceHealthBloc> health)
{
    const auto online = [](const DeviceHealthBloc &bloc) {
        const DeviceHealthState state = bloc.state();
        return state.checked && state.status == DeviceHealthStatus::Online;
    };
    if (!health || online(*health))
        co_return;
    QCoro::Task<> reached = [&] {
        // The one copy of the completer lives in the connection, whose context is a child of
        // the monitor: it goes once the wait is over, or with the monitor, and the wait then
        // ends as abandoned.
        const Completer<> done;
        DeviceHealthBloc *bloc = health.data();
        auto *watch = new QObject(bloc);
        QObject::connect(bloc, &BlocBase::stateChanged, watch, [bloc, watch, done, online] {
            if (done.isCompleted() || !online(*bloc))
                return;
            done.complete();
            watch->deleteLater();
        });
        return done.future();
    }();
    try {
        co_await std::move(reached);
    } catch (const AbandonedCompleterError &) {
        // The monitor went before the streamer was found online.
    }
}

// Drops the queue's cache; a coroutine, as the sync awaits each of its steps.
QCoro::Task<> invalidateQueueCache(QueueUseCases *queue)
{
    queue->invalidateCache();
    co_return;
}

// A service's login read from the streamer into its sign-in state holder by the account sync;
// done when the holder says the read is over (the sync waits with its own limit). `skip`: the
// streamer lacks the service, so the holder signs out without asking it.
QCoro::Task<> loadServiceAuth(
    SyncedSignIns signIns, QString code, QString base, bool deviceChanged, bool skip)
{
    ServiceAuthReply reply;
    const ServiceAuthLoadFromDeviceEvent event{
        .controlApiBase = base, .completer = reply, .reset = deviceChanged, .skipProbe = skip};
    if (!signIns.add(code, event))
        co_return;
    (void)co_await reply.future();
}

// The clear of one service's feed cache namespace. The store is made after the sign-in state
// holders, so it is looked up when a clear comes.
QCoro::Task<> clearServiceFeed(const std::unique_ptr<HomeFeedCacheStore> *store, QString nameSpace)
{
    if (!*store)
        co_return;
    co_await feedClearOf(**store, std::move(nameSpace))();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool SyncedSignIns::add(const QString &code, const ServiceAuthLoadFromDeviceEvent &event) const
{
    if (code == u"TIDAL"_s)
        tidal->add(event);
    else if (code == u"QOBUZ"_s)
        qobuz->add(event);
    else if (code == u"APPLE_MUSIC"_s)
        apple->add(event);
    else if (code == u"BUGS"_s)
        bugs->add(event);
    else if (code == u"KUGOU"_s)
        kugou->add(event);
    else
        return false;
    return true;
}

bool SyncedSignIns::isSignedIn(const QString &code) const
{
    if (code == u"TIDAL"_s)
        return tidal->isSignedIn();
    if (code == u"QOBUZ"_s)
        return qobuz->isSignedIn();
    if (code == u"APPLE_MUSIC"_s)
        return apple->isSignedIn();
    if (code == u"BUGS"_s)
        return bugs->isSignedIn();
    if (code == u"KUGOU"_s)
        return kugou->isSignedIn();
    return false;
}

SyncedSignIns syncedSignInsOf(const AppDependencies::Parts &p)
{
    return {.tidal = p.tidalAuthBloc.get(),
        .qobuz = p.qobuzAuthBloc.get(),
        .apple = p.appleMusicAuthBloc.get(),
        .bugs = p.bugsAuthBloc.get(),
        .kugou = p.kugouAuthBloc.get()};
}

// The five services' sign-in state holders over their session interceptors, each restored from
// its stored login at once.
void buildServiceSignIns(AppDependencies::Parts &p, const RootSources &in)
{
    const auto feed = [store = &p.feedCache](QString nameSpace) -> FeedClear {
        return [store, nameSpace] { return clearServiceFeed(store, nameSpace); };
    };
    p.tidalAuthBloc = std::make_unique<TidalAuthBloc>(
        tidalLoginOf(*p.tidalLogin, feed(u"tidal_feed"_s)), in.events);
    p.tidalAuthBloc->add(ServiceAuthRestoreEvent{});
    p.bugsAuthBloc = std::make_unique<BugsAuthBloc>(
        bugsLoginOf(*p.bugsLogin, feed(u"bugs_feed"_s)), in.events);
    p.bugsAuthBloc->add(ServiceAuthRestoreEvent{});
    p.kugouAuthBloc = std::make_unique<KugouAuthBloc>(
        *p.kugouLogin, feed(u"kugou_feed"_s), in.events, in.clock);
    p.kugouAuthBloc->add(ServiceAuthRestoreEvent{});
    p.qobuzAuthBloc = std::make_unique<QobuzAuthBloc>(
        qobuzLoginOf(*p.qobuzLogin, feed(u"qobuz_feed"_s)), in.events);
    p.qobuzAuthBloc->add(ServiceAuthRestoreEvent{});
    p.appleMusicAuthBloc = std::make_unique<AppleMusicAuthBloc>(
        appleMusicLoginOf(*p.appleMusicLogin, feed(u"apple_music_feed"_s)), in.events);
    p.appleMusicAuthBloc->add(ServiceAuthRestoreEvent{});
}

// What the streamer's notice that a player's account changed reads again: the holder of the
// service it names, or, for none or another, every service's.
void syncServiceSignIns(
    const SyncedSignIns &signIns, const QString &base, const QString &playerType)
{
    const ServiceAuthLoadFromDeviceEvent event{.controlApiBase = base};
    const QString type = playerType.toUpper();
    if (type == u"ORVIA"_s || type == u"AMAZON_MUSIC"_s || signIns.add(type, event))
        return;
    for (const QString &code : {u"TIDAL"_s, u"QOBUZ"_s, u"BUGS"_s, u"KUGOU"_s, u"APPLE_MUSIC"_s})
        signIns.add(code, event);
}

AppAccountSyncSteps::AppAccountSyncSteps(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
    : m_tubePrefetchers(p.tubePrefetchers)
    , m_queue(p.queueUseCases)
    , m_health(p.deviceHealthBloc.get())
    , m_auth(p.authBloc)
    , m_menu(p.deviceControl->deviceMenu())
    , m_menuSync(p.menuSync.get())
    , m_connection(connection)
    , m_signIns(syncedSignInsOf(p))
    , m_sessions(p.serviceSessions.get())
    , m_sessionStore(in.preferences)
    , m_noti(p.deviceNoti.get())
{ }

AppAccountSyncSteps::~AppAccountSyncSteps() = default;

// The video tabs' prefetchers (filled in once the video source is built).
void AppAccountSyncSteps::clearPrefetchers()
{
    m_tubePrefetchers.invalidateAll();
}

QCoro::Task<> AppAccountSyncSteps::invalidateQueueCache()
{
    return ORVIA_UNIT::invalidateQueueCache(m_queue);
}

std::optional<QDateTime> AppAccountSyncSteps::suppressSleepUntil() const
{
    return m_health ? m_health->state().suppressSleepUntil : std::nullopt;
}

QCoro::Task<std::optional<QList<DeviceMenuItem>>> AppAccountSyncSteps::fetchMenu(
    std::chrono::milliseconds initialDelay)
{
    return m_menu.fetchMenu(false, initialDelay);
}

QCoro::Task<> AppAccountSyncSteps::syncServicesFromMenu(QList<DeviceMenuItem> menu)
{
    return m_menuSync->syncServicesFromDevice(m_connection(), true, std::move(menu));
}

// Unknown here: a run for the same streamer probes every service.
std::optional<QStringList> AppAccountSyncSteps::installedServiceCodes() const
{
    return std::nullopt;
}

QCoro::Task<> AppAccountSyncSteps::loadOrviaAccount(QString base, bool deviceChanged)
{
    return ORVIA_UNIT::loadOrviaAccount(m_auth, std::move(base), deviceChanged);
}

QCoro::Task<> AppAccountSyncSteps::loadServiceAuth(
    QString code, QString base, bool deviceChanged, bool skip)
{
    return ORVIA_UNIT::loadServiceAuth(
        m_signIns, std::move(code), std::move(base), deviceChanged, skip);
}

QCoro::Task<> AppAccountSyncSteps::copyServiceSession(QString code, QString base)
{
    return m_sessions->syncService(std::move(code), std::move(base));
}

QCoro::Task<> AppAccountSyncSteps::removeServiceSession(QString code)
{
    return m_sessionStore.remove(std::move(code));
}

bool AppAccountSyncSteps::isSignedIn(const QString &code) const
{
    return m_signIns.isSignedIn(code);
}

QCoro::Task<> AppAccountSyncSteps::syncNotifications()
{
    return m_noti->sync();
}

// No service's feed is prefetched after a sync.
void AppAccountSyncSteps::prefetch(const QString &)
{ }

// The start-up account sync: the streamer's logins read into the app after the first frame,
// on every new streamer, on resume and when the streamer comes back, with the services'
// sessions copied into the session store.
void buildAccountSync(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection, std::function<QCoro::Task<>()> waitFrame)
{
    QPointer<DeviceHealthBloc> health(p.deviceHealthBloc.get());
    p.accountSyncSteps = std::make_unique<AppAccountSyncSteps>(p, in, connection);
    AppAccountSyncSteps *steps = p.accountSyncSteps.get();
    p.accountSync
        = std::make_unique<DeviceAccountSync>(DeviceAccountSync::Inputs{.events = in.events,
            .status = in.accountSyncStatus,
            .clock = in.clock,
            .controlBase = [connection] { return connection().controlApiBase(); },
            .waitUntilOnline = [health] { return awaitOnline(health); },
            .isDeviceSwitchQuiet = [] { return DeviceSwitchQuietGate::isRaised(); },
            .steps = {.cleanup = steps, .menu = steps, .logins = steps, .followUps = steps}});
    QObject::connect(p.connectionBloc, &BlocBase::stateChanged, p.accountSync.get(),
        &DeviceAccountSync::connectionChanged);
    // After the first frame, so the first screen is not held up by the reads.
    DeviceAccountSync *sync = p.accountSync.get();
    if (!waitFrame) {
        sync->start();
        return;
    }
    detach(
        [](std::function<QCoro::Task<>()> frame,
            QPointer<DeviceAccountSync> sync) -> QCoro::Task<> {
            co_await frame();
            if (sync)
                sync->start();
        }(std::move(waitFrame), QPointer<DeviceAccountSync>(sync)),
        u"accountSync.start"_s);
}

// The streaming-service sessions and the streamer's playlist-sync mode; built before the
// account sync, which copies the sessions.
void buildServiceSessions(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    DioServices &services = *p.services;
    p.serviceSessions = std::make_unique<ServiceSessionUseCases>(
        services.orviaDeviceAccount, ServiceSessionStore(in.preferences));
    p.orviaSync = std::make_unique<OrviaSyncUseCases>(connection, services.orviaSync);
}

} // namespace orvia
