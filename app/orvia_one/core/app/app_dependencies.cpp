/*
 * Builds the app's long-lived objects in one coroutine and hands them out through getters.
 * bootstrap() loads the preferences, waits for the security context, sets up HTTP with it, then
 * makes the discovery, busy counter, playback engine and player interceptor, and last picks the
 * first route. Objects passed to registrations.add() are reached through raw pointers in Parts,
 * while the discovery and the intro store belong to Parts itself.
 */
#include "orvia_one/core/app/app_dependencies.h"

#include "core/busy_controller.h"
#include "core/device_connection_store.h"
#include "core/device_location_history_store.h"
#include "core/orvia_preferences.h"
#include "core/service_locator.h"
#include "interceptors/local_playback_engine.h"
#include "interceptors/player_interceptor.h"
#include "orvia_one/core/app/startup_registrations.h"
#include "services/http/orvia_dio_device_concurrency_interceptor.h"
#include "services/http/orvia_http_dio.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// What the root made. The objects registered in the locator are owned by it, so that a
// bootstrap that fails half-way leaves no registration pointing at a destroyed object; the
// root owns the rest.
struct AppDependencies::Parts
{
    explicit Parts(ServiceLocator &locator) : registrations(locator) { }

    // Declared first, so it is destroyed last, after the discovery and the intro store.
    StartupRegistrations registrations;
    DeviceLocationHistoryStore *locationHistory = nullptr;
    std::unique_ptr<DeviceDiscovery> deviceDiscovery;
    BusyController *busyController = nullptr;
    LocalPlaybackEngine *localPlaybackEngine = nullptr;
    PlayerInterceptor *playerInterceptor = nullptr;
    std::unique_ptr<IntroStore> introStore;
    QString initialLocation;
};

AppDependencies::AppDependencies(std::unique_ptr<Parts> parts) : d(std::move(parts)) { }

AppDependencies::~AppDependencies() = default;

QCoro::Task<std::shared_ptr<AppDependencies>> AppDependencies::bootstrap(
    QCoro::Task<DeviceSecurityContext> securityContext, BootstrapOptions options)
{
    OrviaPreferences &preferences =
        options.preferences ? *options.preferences : OrviaPreferences::shared();
    OrviaHttpDio &http = options.http ? *options.http : OrviaHttpDio::instance();
    ServiceLocator &serviceLocator = options.locator ? *options.locator : locator();

    auto parts = std::make_unique<Parts>(serviceLocator);
    // The root itself, made now so that the getters handed out below can reach its parts.
    std::shared_ptr<AppDependencies> root(new AppDependencies(std::move(parts)));
    // Stays valid across the awaits below because this coroutine's frame holds root until it
    // returns. If a step throws, releasing root destroys the parts made so far.
    Parts &p = *root->d;

    // Comes before the stores below, which are built on these preferences.
    co_await preferences.init();
    DeviceSecurityContext trust = co_await std::move(securityContext);
    // http.client() is asked for further down, only after this set-up with the security context.
    http.init(trust);

    p.locationHistory =
        &p.registrations.add(std::make_unique<DeviceLocationHistoryStore>(preferences));

    // Only the first route reads it: the connection state holder loads its own.
    const DeviceConnection saved = DeviceConnectionStore(preferences).load();

    DeviceDiscoveryOptions discoveryOptions = std::move(options.discovery);
    if (!discoveryOptions.securityContext)
        discoveryOptions.securityContext = trust;
    p.deviceDiscovery = createDeviceDiscovery(std::move(discoveryOptions));

    p.busyController = &p.registrations.add(std::make_unique<BusyController>());

    const std::function<DeviceConnection()> connection = root->connectionGetter();

    p.localPlaybackEngine = &p.registrations.add(std::make_unique<LocalPlaybackEngine>());

    // Made after the busy counter and the playback engine because it takes pointers to both.
    p.playerInterceptor =
        &p.registrations.add(std::make_unique<PlayerInterceptor>(PlayerInterceptor::Inputs{
            .connection = connection,
            .busy = p.busyController,
            .memberToken = [] { return std::optional<QString>(); },
            .playbackTarget = [] { return PlaybackTarget::RemoteDevice; },
            .localEngine = p.localPlaybackEngine,
        }));

    // After the client's own interceptors: at most 3 requests at a time per streamer.
    if (const std::shared_ptr<HttpClient> client = http.client())
        client->addInterceptor(std::make_shared<OrviaDioDeviceConcurrencyInterceptor>());

    p.introStore = std::make_unique<IntroStore>(preferences);
    p.initialLocation = resolveInitialLocation(*p.introStore, saved);

    co_return root;
}

QString AppDependencies::resolveInitialLocation(
    const IntroStore &introStore, const DeviceConnection &saved)
{
    // The intro wins over a saved connection: unseen gives /intro even with a streamer saved. Once
    // it is seen, a connected record gives /home and any other /search.
    if (!introStore.seen())
        return u"/intro"_s;
    if (saved.isConnected())
        return u"/home"_s;
    return u"/search"_s;
}

QCoro::Task<DeviceSecurityContext> AppDependencies::loadDeviceSecurityContext(QString assetsPath)
{
    QString path = QString::fromLatin1(StreamerRootCaAsset);
    if (!assetsPath.isEmpty())
        path = assetsPath + u'/' + path;
    // The orvia:: is needed: inside this member the bare name finds the member itself, and the
    // call would recurse.
    co_return co_await orvia::loadDeviceSecurityContext(std::move(path));
}

DeviceConnection AppDependencies::connection() const
{
    return {};
}

std::function<DeviceConnection()> AppDependencies::connectionGetter() const
{
    // The captured pointer does not keep the object alive, so whoever holds the getter must stop
    // calling it before the root is destroyed.
    return [this] { return connection(); };
}

// The pointer behind this getter, like those behind the next two, is filled in by bootstrap(), so
// use them on the root it has returned.
BusyController &AppDependencies::busyController() const
{
    return *d->busyController;
}

DeviceDiscovery &AppDependencies::deviceDiscovery() const
{
    return *d->deviceDiscovery;
}

const IntroStore &AppDependencies::introStore() const
{
    return *d->introStore;
}

const QString &AppDependencies::initialLocation() const
{
    return d->initialLocation;
}

const QStringList &AppDependencies::registrations() const
{
    return d->registrations.names();
}

} // namespace orvia
