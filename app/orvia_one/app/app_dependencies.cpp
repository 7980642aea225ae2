#include "orvia_one/app/app_dependencies.h"

#include "core/clock.h"
#include "core/device_connection_store.h"
#include "core/env.h"
#include "core/event_controller.h"
#include "core/orvia_preferences.h"
#include "core/service_locator.h"
#include "data/discovery/cover_art_udp.h"
#include "data/discovery/dlna_browse_client.h"
#include "data/discovery/network_interface_source.h"
#include "data/discovery/ssdp_dlna_discovery.h"
#include "data/dtos/mock_music_data_source.h"
#include "data/stores/orvia_user_store.h"
#include "orvia_one/app/account_sync_wiring.h"
#include "orvia_one/app/app_dependencies_parts.h"
#include "orvia_one/app/app_periphery_wiring.h"
#include "orvia_one/app/app_window_host.h"
#include "orvia_one/app/auth_wiring.h"
#include "orvia_one/app/connection_wiring.h"
#include "orvia_one/app/content_actions_wiring.h"
#include "orvia_one/app/device_control_wiring.h"
#include "orvia_one/app/device_noti_wiring.h"
#include "orvia_one/app/health_wiring.h"
#include "orvia_one/app/home_wiring.h"
#include "orvia_one/app/library_wiring.h"
#include "orvia_one/app/orvia_tube_wiring.h"
#include "orvia_one/app/player_wiring.h"
#include "orvia_one/app/playlist_sync_wiring.h"
#include "orvia_one/app/rerovove_wiring.h"
#include "orvia_one/app/service_session_wiring.h"
#include "orvia_one/app/social_wiring.h"
#include "orvia_one/app/streaming_content_wiring.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "orvia_one/app_state/connection/device_session_controller.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/app_state/overlay/device_error_overlay_tracker.h"
#include "orvia_one/app_state/overlay/device_ui_noti_controller.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/app_state/util/app_security_context.h"
#include "orvia_one/features/remote/bloc/amp_setting_bloc.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "repositories/friend_repository.h"
#include "repositories/music_repository.h"
#include "repositories/social_feed_repository.h"
#include "resource/app_locale.h"
#include "services/dio_services.h"
#include "services/http/orvia_dio_request_header.h"
#include "services/local_service_origins.h"
#include "services/tidal/tidal_services.h"
#include "sources/cloud/orvia_relation_providers.h"
#include "sources/library_folder/library_folders.h"
#include "usecases/playlist/playlist_add_use_cases.h"

#include <QPointer>
#include <QStandardPaths>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The locale the screens speak now, for the cloud's Accept-Language when no app language is
// chosen; nothing before the first screens were built, so the system's locale is used.
std::optional<QLocale> screenLocale()
{
    const AppTranslator *translator = installedAppTranslator();
    const std::optional<AppLocale> locale
        = translator ? translator->localizations().locale() : std::nullopt;
    return locale ? std::optional<QLocale>(locale->toQLocale()) : std::nullopt;
}

// What every request's default headers are made from: the chosen language and the stored
// access token in `preferences`, else the language the screens speak.
OrviaDioRequestHeader::Sources requestHeaderSources(OrviaPreferences &preferences)
{
    return {
        .language = [&preferences] { return preferences.getAppLanguage(); },
        .accessToken = [&preferences] { return preferences.getAccessToken(); },
        .locale = &screenLocale,
    };
}

// What every builder reads: the handed-in preferences, HTTP client and registry (or the
// process's own preferences and environment), and the app-wide objects the registry holds.
RootSources rootSourcesOf(const BootstrapOptions &options)
{
    if (!options.locator)
        throw std::logic_error("bootstrap: no service registry handed in");
    if (!options.http || !options.networkLog)
        throw std::logic_error("bootstrap: no HTTP client or network log handed in");
    ServiceLocator &registry = *options.locator;
    return RootSources{
        .preferences = options.preferences ? *options.preferences : OrviaPreferences::shared(),
        .http = *options.http,
        .locator = registry,
        .clock = Clock::instance(),
        .env = options.env ? *options.env : Env::current(),
        .events = registry.get<EventController>(),
        .session = registry.get<DeviceSessionController>(),
        .suppression = registry.get<OverlaySuppressionRegistry>(),
        .errorOverlays = registry.get<DeviceErrorOverlayTracker>(),
        .uiNoti = registry.get<DeviceUiNotiController>(),
        .accountSyncStatus = registry.get<DeviceAccountSyncStatus>(),
    };
}

// The build's facts, the HTTP client's headers and TLS trust, the services over it, and the
// repositories and sign-in sessions the later builders read.
void buildServices(AppDependencies::Parts &p, const RootSources &in,
    const BootstrapOptions &options, const DeviceSecurityContext &trust)
{
    p.appVersion = options.appVersion;
    p.identity = options.identity;
    p.tablet = options.tablet;
    p.orviaApiBase = in.env.orviaApiBase();
    p.ziruzIruzWebBase = in.env.ziruzIruzWebBase();
    p.videoSiteOrigin = in.env.videoSiteOrigin();
    p.devBuild = in.env.isDevMode();
    in.http.requestHeader().setAppVersion(options.appVersion);
    in.http.requestHeader().setMakerHosts(in.env);
    in.http.requestHeader().setSources(requestHeaderSources(in.preferences));
    in.http.init(in.clock, *options.networkLog, trust);
    // The services are made with the build's environment, so the cloud, Apple Music and Qobuz
    // ones already address its hosts; Tidal's hosts and sign-in come from the build alone.
    p.services = std::make_unique<DioServices>(in.http, in.env);
    DioServices &services = *p.services;
    configureTidalServices(services, TidalBases::standard(), TidalClientConfig::fromBuild());
    // The demo's fakes of the streaming services, where the environment names them.
    pointServicesAtLocalOrigins(services, in.env);
    buildRepositories(p);
    buildTidalSession(p, in);
    buildQobuzSession(p, in);
    buildBugsSession(p, in);
}

// The streamer's side over its connection: Kugou's session, DLNA, the thumbnails, the health,
// the account, the player and the device's controls, notices and sessions, and the library's
// repositories.
void buildDeviceSide(AppDependencies::Parts &p, const RootSources &in, BootstrapOptions &options,
    const std::function<DeviceConnection()> &connection, NetworkInterfaceSource &lan)
{
    DioServices &services = *p.services;
    buildKugouSession(p, in, connection);
    p.dlnaDiscovery = createDlnaDiscovery(lan, in.clock);
    p.dlnaBrowseClient = createDlnaBrowseClient(in.clock);
    p.thumbUdp = createOrviaThumbUdp([connection] { return connection().ip; });
    p.window = options.window;
    std::function<QCoro::Task<>()> waitFrame;
    if (p.window)
        waitFrame = [window = p.window] { return window->nextFrame(); };
    buildHealth(p, in, connection, options.connectivity, waitFrame);
    buildAccount(p, in, connection);
    buildAppleMusicSession(p, in);
    buildServiceSignIns(p, in);
    buildPlayer(p, in, connection);
    buildDeviceControl(p, in, connection);
    buildMenuSync(p, in, connection);
    buildRerovovePremium(p, in);
    buildDeviceNoti(p, in, connection);
    buildServiceSessions(p, in, connection);
    buildAccountSync(p, in, connection, waitFrame);
    buildAmp(p, in, connection);

    p.musicRepository = std::make_unique<MusicRepository>(services.orviaMusic);
    p.friendRepository = std::make_unique<FriendRepository>(services.orviaFriend);
    p.socialFeedRepository = std::make_unique<SocialFeedRepository>(services.orviaSocialFeed);
}

// The content sources of every branch, the playlists and library folders, and what acts on
// their items.
void buildContentSide(AppDependencies::Parts &p, const RootSources &in, BootstrapOptions &options,
    const std::function<DeviceConnection()> &connection, NetworkInterfaceSource &lan,
    const DeviceSecurityContext &trust)
{
    DioServices &services = *p.services;
    p.mockMusicData = std::make_unique<MockMusicDataSource>(MockMusicCatalogue::load());
    buildMusicLibrary(p, in, connection);
    buildFeedCache(p, in);
    buildTidalContent(p, in.clock, connection);
    buildAppleMusicContent(p, in.clock, connection);
    buildBugsContent(p, in, connection);
    buildKugouContent(p, in.clock, connection);
    buildQobuzContent(p, in.clock, connection);
    buildFolders(p, in, connection);
    buildNetworkFolders(p, in, std::move(options.smbListing), lan);
    buildVideoLibrary(p, in, connection);
    buildTube(p, connection);
    buildTubeTabs(p, in.clock);
    buildOrviaHome(p, in, connection);
    buildRadioAndMusicMy(p, in, connection);
    buildPlaylistMirror(p, connection);
    p.playlistAdd = std::make_unique<PlaylistAddUseCases>(PlaylistAddUseCases::Inputs{
        .playlists = services.orviaPlaylist,
        .favorites = services.orviaFavorite,
        .clock = in.clock,
        .member = [store = OrviaUserStore(in.preferences)] { return store.load(); },
        .device = connection,
        .serviceSync = p.playlistMirror.get(),
    });
    p.libraryFolders = std::make_unique<LibraryFolders>(memberTokenGetter(p),
        LibraryFolders::Services{
            .folders = services.orviaLibraryFolder, .favorites = services.orviaFavorite});
    buildAccountPeriphery(p, in, connection, trust);
    buildContentActions(p, in, connection);
    buildSocial(p, in);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The signed-in member's access token; nothing while nobody is signed in. The service sends it
// only over https.
std::function<std::optional<QString>()> memberTokenOf(OrviaPreferences &preferences)
{
    return [store = OrviaUserStore(preferences)] {
        const std::optional<OrviaUser> user = store.load();
        return user ? std::optional<QString>(user->accessToken) : std::nullopt;
    };
}

// The signed-in member's cloud token, read at each call; nothing without a member.
std::function<std::optional<QString>()> memberTokenGetter(const AppDependencies::Parts &p)
{
    return [bloc = QPointer<AuthBloc>(p.authBloc)] {
        const std::optional<OrviaUser> user = bloc ? bloc->currentUser() : std::nullopt;
        return user ? std::optional<QString>(user->accessToken) : std::nullopt;
    };
}

AppDependencies::AppDependencies(std::unique_ptr<Parts> parts) : d(std::move(parts))
{ }

AppDependencies::~AppDependencies() = default;

QCoro::Task<std::shared_ptr<AppDependencies>> AppDependencies::bootstrap(
    QCoro::Task<DeviceSecurityContext> securityContext, BootstrapOptions options)
{
    const RootSources in = rootSourcesOf(options);
    auto parts = std::make_unique<Parts>(in.locator);
    // The root itself, made now so that the getters handed out below can reach its parts.
    std::shared_ptr<AppDependencies> root(new AppDependencies(std::move(parts)));
    Parts &p = *root->d;
    p.preferences = &in.preferences;

    co_await in.preferences.init();
    p.startUpNotices = in.preferences.takeStartUpNotices();
    DeviceSecurityContext trust = co_await std::move(securityContext);
    p.trust = trust;
    buildServices(p, in, options, trust);

    // Only the first route reads it: the connection state holder loads its own.
    const DeviceConnection saved = DeviceConnectionStore(in.preferences).load();

    NetworkInterfaceSource &lan
        = options.discovery.network ? *options.discovery.network : p.systemNetwork;
    buildConnection(p, in, std::move(options.discovery), std::move(options.localNetwork), trust);
    const std::function<DeviceConnection()> connection = root->connectionGetter();
    buildDeviceSide(p, in, options, connection, lan);

    p.introStore = std::make_unique<IntroStore>(in.preferences);
    p.initialLocation = resolveInitialLocation(*p.introStore, saved);
    buildContentSide(p, in, options, connection, lan, trust);

    co_return root;
}

QString AppDependencies::resolveInitialLocation(
    const IntroStore &introStore, const DeviceConnection &saved)
{
    if (!introStore.seen())
        return u"/intro"_s;
    if (saved.isConnected())
        return u"/home"_s;
    return u"/search"_s;
}

QCoro::Task<DeviceSecurityContext> AppDependencies::loadDeviceSecurityContext(QString assetsPath)
{
    // The repository ships no streamer root: a user gives theirs in the configuration folder.
    co_return co_await loadAppDeviceSecurityContext(
        std::move(assetsPath), QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

} // namespace orvia
