#include "orvia_one/app/app_dependencies.h"

#include "core/artist_image_override_store.h"
#include "core/busy_controller.h"
#include "core/clock.h"
#include "core/completer.h"
#include "core/detach.h"
#include "core/device_connection_store.h"
#include "core/device_location_history_store.h"
#include "core/env.h"
#include "core/event_controller.h"
#include "core/legacy_feed_cache_store.h"
#include "core/list_view_store.h"
#include "core/logging.h"
#include "core/orvia_preferences.h"
#include "core/playback_settings_store.h"
#include "core/recent_device_store.h"
#include "core/service_locator.h"
#include "data/discovery/cover_art_udp.h"
#include "data/discovery/dlna_browse_client.h"
#include "data/discovery/mdns_device_cache.h"
#include "data/discovery/mdns_discovery_gate.h"
#include "data/discovery/network_interface_source.h"
#include "data/discovery/smb_discovery.h"
#include "data/discovery/ssdp_dlna_discovery.h"
#include "data/discovery/verified_https_devices.h"
#include "data/dtos/mock_music_data_source.h"
#include "data/noti/device_noti_server.h"
#include "data/stores/home_feed_cache_store.h"
#include "data/stores/home_feed_caches.h"
#include "data/stores/music_home_cache.h"
#include "data/stores/orvia_user_store.h"
#include "data/stores/service_session_store.h"
#include "usecases/amp_interceptor.h"
#include "usecases/auth_interceptor.h"
#include "sources/bugs/bugs_content_interceptor.h"
#include "sources/bugs/bugs_interceptor.h"
#include "sources/cloud/cloud_source_reads.h"
#include "sources/cloud/orvia_home_interceptor.h"
#include "sources/cloud/orvia_linked_sections.h"
#include "sources/cloud/orvia_radio_content_interceptor.h"
#include "sources/cloud/orvia_relation_providers.h"
#include "sources/cloud/orvia_relation_sections.h"
#include "sources/cloud/orvia_share.h"
#include "sources/cloud/orvia_sync_detail.h"
#include "sources/tube/tube_interceptor.h"
#include "sources/tube/ziruz_iruz_classic_repository.h"
#include "sources/cloud/orvia_classic_sections.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_prefetchers.h"
#include "sources/content_artist_image_fill.h"
#include "sources/cross_service_album_finder.h"
#include "usecases/dudov_orade_interceptor.h"
#include "usecases/event_interceptor.h"
#include "usecases/friend_interceptor.h"
#include "usecases/naver_image_search_interceptor.h"
#include "usecases/rerovove_interceptor.h"
#include "sources/folder/dlna_interceptor.h"
#include "sources/folder/folder_interceptor.h"
#include "sources/folder/smb_credential_store.h"
#include "sources/folder/smb_interceptor.h"
#include "sources/media_library/media_library_interceptor.h"
#include "sources/video/video_content_interceptor.h"
#include "sources/video/video_interceptor.h"
#include "usecases/device_menu_interceptor.h"
#include "usecases/local_playback_engine.h"
#include "usecases/member_device_interceptor.h"
#include "usecases/member_interceptor.h"
#include "usecases/orvia_rating_interceptor.h"
#include "usecases/orvia_sync_interceptor.h"
#include "usecases/player_interceptor.h"
#include "sources/library_folder/library_folder_interceptor.h"
#include "usecases/playlist/playlist_add_interceptor.h"
#include "usecases/playlist/playlist_service_mirror.h"
#include "usecases/queue_interceptor.h"
#include "usecases/service_session_interceptor.h"
#include "usecases/social_feed_interceptor.h"
#include "usecases/user_pick_interceptor.h"
#include "orvia_one/app/app_request_interceptors.h"
#include "orvia_one/app/connectivity.h"
#include "orvia_one/app/device_control_wiring.h"
#include "orvia_one/app/device_menu_sync.h"
#include "orvia_one/app/device_noti_wiring.h"
#include "orvia_one/app/health_wiring.h"
#include "orvia_one/app/orvia_client_identity.h"
#include "orvia_one/app/startup_registrations.h"
#include "orvia_one/app/volume_media_wiring.h"
#include "orvia_one/core/connection/connection_bloc.h"
#include "orvia_one/core/connection/device_account_sync.h"
#include "orvia_one/core/connection/device_account_sync_status.h"
#include "orvia_one/core/connection/device_info_lookup.h"
#include "orvia_one/core/connection/device_secrets_hold.h"
#include "orvia_one/core/connection/device_select_done.h"
#include "orvia_one/core/connection/device_session_controller.h"
#include "orvia_one/core/connection/device_switch_health.h"
#include "orvia_one/core/connection/device_switch_quiet_gate.h"
#include "orvia_one/core/display/app_translations.h"
#include "orvia_one/core/events/app_events.h"
#include "orvia_one/core/health/device_health_bloc.h"
#include "orvia_one/core/media/orvia_media_controller.h"
#include "orvia_one/core/noti/device_noti_coordinator.h"
#include "orvia_one/core/overlay/device_error_overlay_tracker.h"
#include "orvia_one/core/overlay/device_ui_noti_controller.h"
#include "orvia_one/core/overlay/overlay_suppression_registry.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "orvia_one/core/rerovove/rerovove_premium_bloc.h"
#include "core/rerovove_session_store.h"
#include "orvia_one/core/util/app_security_context.h"
#include "orvia_one/core/volume/volume_hardware_controller.h"
#include "orvia_one/shared/amp/remote_amp_bloc.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/features/cd/bloc/cd_bloc.h"
#include "orvia_one/features/cd/guard/cd_play_block_presenter.h"
#include "orvia_one/features/cd/guard/cd_play_guard.h"
#include "orvia_one/shared/content/cards/media_playability.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content_list/content_page_fetcher.h"
#include "orvia_one/shared/content_list/view_mode_bloc.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/shazam_controller.h"
#include "orvia_one/features/queue/bloc/queue_bloc.h"
#include "orvia_one/features/queue/bloc/video_queue_bloc.h"
#include "orvia_one/features/remote/bloc/amp_setting_bloc.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "platform/mdns_query_client.h"
#include "repositories/auth_repository.h"
#include "repositories/friend_repository.h"
#include "repositories/member_device_repository.h"
#include "repositories/member_repository.h"
#include "repositories/music_repository.h"
#include "repositories/player_repository.h"
#include "sources/music/music_content_interceptor.h"
#include "sources/music/music_interceptor.h"
#include "sources/music/music_my_interceptor.h"
#include "sources/apple_music/apple_music_content_interceptor.h"
#include "sources/apple_music/apple_music_interceptor.h"
#include "sources/kugou/kugou_content_interceptor.h"
#include "sources/kugou/kugou_interceptor.h"
#include "sources/qobuz/qobuz_content_interceptor.h"
#include "sources/qobuz/qobuz_interceptor.h"
#include "sources/tidal/tidal_content_interceptor.h"
#include "sources/tidal/tidal_interceptor.h"
#include "sources/music/usb_mount_roots.h"
#include "repositories/service_auth_repositories.h"
#include "repositories/social_feed_repository.h"
#include "repositories/tube_play_repository.h"
#include "resource/app_locale.h"
#include "services/apple_music/apple_music_services.h"
#include "services/cloud/cloud_services.h"
#include "services/dio_services.h"
#include "services/http/orvia_dio_device_concurrency_interceptor.h"
#include "services/http/orvia_dio_request_header.h"
#include "services/http/orvia_http_dio.h"
#include "services/local_service_origins.h"
#include "services/network_log/network_log.h"
#include "services/qobuz/qobuz_services.h"
#include "services/records/amp_network_crypto.h"
#include "services/streamer/orvia_cd_dio_service.h"
#include "services/tidal/tidal_services.h"

#include <QPointer>
#include <QStandardPaths>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// What the root made. The objects registered in the locator are owned by it, so that a
// bootstrap that fails half-way leaves no registration pointing at a destroyed object; the
// root owns the rest.
struct AppDependencies::Parts
{
    explicit Parts(ServiceLocator &locator) : registrations(locator) { }

    StartupRegistrations registrations;
    StartUpNotices startUpNotices;
    // The system's interfaces; discovery and connectivity read them unless handed others.
    SystemNetworkInterfaceSource systemNetwork;
    // What discovery remembers, shared with the health checks: the root's own unless the
    // bootstrap handed them.
    std::unique_ptr<MdnsDeviceCache> ownMdnsCache;
    std::unique_ptr<MdnsDiscoveryGate> ownMdnsGate;
    std::unique_ptr<LocalNetworkIps> ownLocalIps;
    MdnsDeviceCache *mdnsCache = nullptr;
    MdnsDiscoveryGate *mdnsGate = nullptr;
    LocalNetworkIps *localIps = nullptr;
    // Every service class, over the root's HTTP client.
    std::unique_ptr<DioServices> services;
    std::unique_ptr<ConnectivitySource> ownConnectivity;
    ConnectivitySource *connectivity = nullptr;
    std::unique_ptr<AppDeviceConnectivity> healthConnectivity;
    DeviceLocationHistoryStore *locationHistory = nullptr;
    std::unique_ptr<VerifiedHttpsDevices> ownHttpsDevices;
    VerifiedHttpsDevices *httpsDevices = nullptr;
    std::unique_ptr<DeviceDiscovery> deviceDiscovery;
    SmbDiscoveryEnvironment smbDiscovery;
    std::unique_ptr<DlnaDiscovery> dlnaDiscovery;
    std::unique_ptr<DlnaBrowseClient> dlnaBrowseClient;
    std::unique_ptr<OrviaThumbUdp> thumbUdp;
    ConnectionBloc *connectionBloc = nullptr;
    DeviceSessionController *deviceSession = nullptr;
    BusyController *busyController = nullptr;
    AuthInterceptor *authInterceptor = nullptr;
    AuthBloc *authBloc = nullptr;
    std::unique_ptr<DeviceSecretsHold> secretsHold = std::make_unique<DeviceSecretsHold>();
    std::unique_ptr<DeviceHealthBloc> deviceHealthBloc;
    std::unique_ptr<DeviceHealthListener> healthListener;
    std::unique_ptr<DeviceHealthBlocSwitchHealth> switchHealth;
    std::unique_ptr<DeviceSelectDone> deviceSelectDone;
    LocalPlaybackEngine *localPlaybackEngine = nullptr;
    PlayerInterceptor *playerInterceptor = nullptr;
    PlayerBloc *playerBloc = nullptr;
    VolumeHardwareController *volumeHardware = nullptr;
    OrviaMediaController *mediaController = nullptr;
    std::unique_ptr<AmpNetworkCrypto> ampCrypto;
    AmpInterceptor *ampInterceptor = nullptr;
    std::unique_ptr<RemoteAmpBloc> remoteAmpBloc;
    std::unique_ptr<CdPlayBlockPresenter> cdPlayBlockPresenter;
    std::unique_ptr<CdPlayGuard> cdPlayGuard;
    std::unique_ptr<AppRequestInterceptors> requestInterceptors;
    std::unique_ptr<ShazamController> shazamController;
    std::function<std::unique_ptr<QueueBloc>()> makeQueueBloc;
    std::function<std::unique_ptr<VideoQueueBloc>()> makeVideoQueueBloc;
    std::function<std::unique_ptr<CdBloc>()> makeCdBloc;
    std::unique_ptr<DeviceNotiServer> notiServer;
    std::function<void(const QString &url)> evictAlbumArt;
    std::unique_ptr<DeviceControlWiring> deviceControl;
    std::unique_ptr<ServicesBloc> servicesBloc;
    std::unique_ptr<DeviceMenuSync> menuSync;
    std::unique_ptr<RerovovePremiumBloc> rerovovePremium;
    RerovoveSite rerovoveSite;
    std::unique_ptr<RerovoveSessionStore> rerovoveSession;
    EventSubscription rerovovePremiumSubscription;
    std::unique_ptr<DeviceNotiCoordinator> deviceNoti;
    std::unique_ptr<DeviceAccountSync> accountSync;
    std::unique_ptr<IntroStore> introStore;
    std::unique_ptr<MockMusicDataSource> mockMusicData;
    std::unique_ptr<TidalAuthRepository> tidalAuthRepository;
    std::unique_ptr<QobuzAuthRepository> qobuzAuthRepository;
    std::unique_ptr<BugsAuthRepository> bugsAuthRepository;
    std::unique_ptr<TubePlayRepository> tubePlayRepository;
    std::unique_ptr<MusicRepository> musicRepository;
    std::unique_ptr<FriendRepository> friendRepository;
    std::unique_ptr<SocialFeedRepository> socialFeedRepository;
    std::unique_ptr<AuthRepository> authRepository;
    std::unique_ptr<MemberRepository> memberRepository;
    std::unique_ptr<MemberDeviceRepository> memberDeviceRepository;
    std::unique_ptr<MemberInterceptor> memberInterceptor;
    std::unique_ptr<MemberDeviceInterceptor> memberDeviceInterceptor;
    std::unique_ptr<OrviaRatingInterceptor> ratingInterceptor;
    // The member's cloud playlists.
    std::unique_ptr<PlaylistAddInterceptor> playlistAdd;
    std::unique_ptr<LibraryFolderInterceptor> libraryFolders;
    // The streamer's music library as a content source, and the mount roots it shares with
    // the video library.
    std::unique_ptr<UsbMountRoots> usbMountRoots;
    std::unique_ptr<MusicInterceptor> musicInterceptor;
    std::unique_ptr<MusicContentInterceptor> musicContent;
    // The Tidal login kept on the streamer (built early: the token refresh and the account
    // sync call it), and Tidal as a content source.
    std::unique_ptr<TidalInterceptor> tidalInterceptor;
    std::unique_ptr<TidalContentInterceptor> tidalContent;
    // The Qobuz login kept on the streamer (built early, like Tidal's), and Qobuz as a content
    // source.
    std::unique_ptr<QobuzInterceptor> qobuzInterceptor;
    std::unique_ptr<QobuzContentInterceptor> qobuzContent;
    // The Apple Music login read from the streamer (built early, like Tidal's), and Apple
    // Music as a content source.
    std::unique_ptr<AppleMusicInterceptor> appleMusicInterceptor;
    std::unique_ptr<AppleMusicContentInterceptor> appleMusicContent;
    // The Bugs login kept on the streamer (built early, like Tidal's), and Bugs as a content
    // source.
    std::unique_ptr<BugsInterceptor> bugsInterceptor;
    std::unique_ptr<BugsContentInterceptor> bugsContent;
    // The Kugou login kept on the streamer, and Kugou as a content source.
    std::unique_ptr<KugouInterceptor> kugouInterceptor;
    std::unique_ptr<KugouContentInterceptor> kugouContent;
    // The five services' sign-in state holders, restored as they are made; the account sync
    // and the streamer's notices read the streamer's logins into them.
    std::unique_ptr<TidalAuthBloc> tidalAuthBloc;
    std::unique_ptr<BugsAuthBloc> bugsAuthBloc;
    std::unique_ptr<KugouAuthBloc> kugouAuthBloc;
    std::unique_ptr<QobuzAuthBloc> qobuzAuthBloc;
    std::unique_ptr<AppleMusicAuthBloc> appleMusicAuthBloc;
    // The artist pictures found for cards that came without one, for the program's run, and
    // the fill every content source's lists use.
    ArtistImageOverrideStore artistImageOverrides;
    ContentArtistImageFill artistImageFill{artistImageOverrides};
    // The feeds kept on disk, and the older preference caches they are moved out of.
    // The playlist record a cloud playlist's first page brought, for the detail header.
    std::unique_ptr<OrviaPlaylistDetailMemory> playlistDetail
        = std::make_unique<OrviaPlaylistDetailMemory>();
    std::unique_ptr<LegacyFeedCacheStore> legacyFeedCache;
    std::unique_ptr<HomeFeedCacheStore> feedCache;
    // The streamer's media library (its scanned folders), and the use case behind every folder
    // browser, which is also the video library's folder-cover probe.
    std::unique_ptr<MediaLibraryInterceptor> mediaLibrary;
    std::unique_ptr<PlayerRepository> folderPlayerRepository;
    std::unique_ptr<FolderInterceptor> folders;
    // The SMB shares and DLNA servers, over the folder use case.
    std::unique_ptr<SmbInterceptor> smb;
    std::unique_ptr<DlnaInterceptor> dlna;
    // The streamer's video library and its content source.
    std::unique_ptr<PlayerRepository> videoPlayerRepository;
    std::unique_ptr<VideoInterceptor> videoInterceptor;
    std::unique_ptr<VideoContentInterceptor> videoContent;
    // The maker's video service as a content source.
    std::unique_ptr<TubeInterceptor> tube;
    // The classical catalogue as videos (over the Tidal source and the video source), and the
    // video tabs' loads kept per member.
    std::unique_ptr<ZiruzIruzSourceTaggedRepository> tubeClassicTagged;
    std::unique_ptr<ZiruzIruzClassicRepository> tubeClassic;
    std::unique_ptr<OrviaClassicSections> tubeClassicSections;
    std::unique_ptr<ZiruzIruzClassicPrefetcher> tubeClassicPrefetcher;
    std::unique_ptr<ZiruzIruzSubscribePrefetcher> tubeSubscribePrefetcher;
    std::unique_ptr<ZiruzIruzMyPrefetcher> tubeMyPrefetcher;
    ZiruzIruzPrefetchers tubePrefetchers;
    // The cloud home's rows drawn from what the member played lately.
    std::unique_ptr<OrviaRelationSections> orviaRelations;
    // The maker's cloud home as a content source.
    std::unique_ptr<OrviaHomeInterceptor> orviaHome;
    EventSubscription musicCacheOnDeviceChange;
    EventSubscription musicCacheOnLibraryChange;
    // The radio cloud as a source, the music My tab's rows, and the reset of every home's
    // stored feed when another streamer is connected.
    std::unique_ptr<RadioContentInterceptor> radioContent;
    std::unique_ptr<MusicMyInterceptor> musicMy;
    EventSubscription homeFeedsOnDeviceChange;
    // The streaming-service logins copied from the streamer, its playlist-sync mode, and what
    // the member's playlists ask of the streaming services.
    std::unique_ptr<ServiceSessionInterceptor> serviceSessions;
    std::unique_ptr<OrviaSyncInterceptor> orviaSync;
    std::unique_ptr<PlaylistServiceMirror> playlistMirror;
    // The album's versions on the other services, the maker's events and the web image
    // search, the streamer's app store and its classical-music app.
    std::unique_ptr<CrossServiceAlbumFinder> albumFinder;
    std::unique_ptr<EventInterceptor> eventInterceptor;
    std::unique_ptr<NaverImageSearchInterceptor> imageSearch;
    std::unique_ptr<DudovOradeInterceptor> dudovOrade;
    std::unique_ptr<RerovoveInterceptor> rerovove;
    // The content actions of every list: the sources by tag, what their state holders share,
    // and the navigation to detail pages.
    ContentSources contentSources;
    PlayCommands contentActions;
    std::unique_ptr<ContentNavigator> contentNavigator;
    std::unique_ptr<MediaPlayabilityCache> playabilityCache;
    // The streaming services' sign-in guard, which the app object builds over its toasts after
    // the root: empty until then, and every item passes.
    ContentSignInGuard contentSignInGuard;
    // What every view-all list shares: the grid-or-list choice and the first pages in flight,
    // forgotten when another streamer is connected.
    std::unique_ptr<ViewModeBloc> viewMode;
    std::shared_ptr<ContentFirstPages> contentFirstPages;
    EventSubscription contentFirstPagesOnDeviceChange;
    EventSubscription contentFirstPagesOnFolderChange;
    // The member's friends, the social feed and the members' public playlists.
    std::unique_ptr<FriendInterceptor> friends;
    std::unique_ptr<SocialFeedInterceptor> socialFeed;
    std::unique_ptr<UserPickInterceptor> userPicks;
    // Registered in the locator for the screens; the root keeps its own references.
    MusicPlayTypeInterceptor *musicPlayType = nullptr;
    QueueInterceptor *queueInterceptor = nullptr;
    OrviaPreferences *preferences = nullptr;
    QString initialLocation;
    QString appVersion;
    OrviaClientIdentity identity;
    bool tablet = false;
    QString orviaApiBase;
    QString ziruzIruzWebBase;
    QString videoSiteOrigin;
    bool devBuild = false;
};

namespace {
namespace ORVIA_UNIT {

// What every part of the root is built over. The app-wide objects that start-up registered
// before the root are read from the locator once, here, and handed on by reference.
struct RootSources
{
    OrviaPreferences &preferences;
    OrviaHttpDio &http;
    ServiceLocator &locator;
    Clock &clock;
    const Env &env;
    EventController &events;
    DeviceSessionController &session;
    OverlaySuppressionRegistry &suppression;
    DeviceErrorOverlayTracker &errorOverlays;
    DeviceUiNotiController &uiNoti;
    DeviceAccountSyncStatus &accountSyncStatus;
};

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

// The signed-in member's access token; nothing while nobody is signed in. The service sends it
// only over https.
std::function<std::optional<QString>()> memberTokenOf(OrviaPreferences &preferences)
{
    return [store = OrviaUserStore(preferences)] {
        const std::optional<OrviaUser> user = store.load();
        return user ? std::optional<QString>(user->accessToken) : std::nullopt;
    };
}

// The home screen has painted once two frames have passed after it was opened.
QCoro::Task<> awaitTwoFrames(std::function<QCoro::Task<>()> frame)
{
    QCoro::Task<> first = frame();
    co_await std::move(first);
    QCoro::Task<> second = frame();
    co_await std::move(second);
}

std::unique_ptr<DeviceSelectDone> makeDeviceSelectDone(AppDependencies::Parts &p,
    const RootSources &in, std::function<QCoro::Task<>()> waitFrame)
{
    OrviaHttpDio &http = in.http;
    DeviceDiscovery *discovery = p.deviceDiscovery.get();
    return std::make_unique<DeviceSelectDone>(DeviceSelectDone::Inputs{
        .connection = p.connectionBloc,
        .health = p.switchHealth.get(),
        .busy = p.busyController,
        .events = &in.events,
        .session = &in.session,
        .suppression = &in.suppression,
        .tracker = &in.errorOverlays,
        .resetNetworkClients = [client = &http] { return client->resetNetworkClients(); },
        .client = [client = &http] { return client->client(); },
        .localAddress =
            [discovery](std::optional<QString> preferSubnetOf) {
                return discovery->localAddress(std::move(preferSubnetOf));
            },
        .waitHomePainted = waitFrame
            ? std::function<QCoro::Task<>()>([waitFrame] { return awaitTwoFrames(waitFrame); })
            : std::function<QCoro::Task<>()>(),
        // The account parts are made after the switch procedure; a switch runs only later.
        .invalidateCaches =
            [&p] {
                DeviceSwitchCaches caches;
                if (AuthInterceptor *auth = p.authInterceptor)
                    caches.clearLocalSession = [auth] { return auth->clearLocalSession(); };
                if (QPointer<AuthBloc> bloc = p.authBloc)
                    caches.dropSession = [bloc] {
                        if (bloc)
                            bloc->add(AuthDropSessionEvent{});
                    };
                return invalidateCachesOnDeviceSwitch(std::move(caches));
            },
        .secretsHold = p.secretsHold.get(),
        .recentDevice = RecentDeviceStore(in.preferences),
        .clock = in.clock,
    });
}

std::unique_ptr<DeviceHealthBloc> makeDeviceHealthBloc(AppDependencies::Parts &p,
    const RootSources &in, const std::function<DeviceConnection()> &connection)
{
    OrviaHttpDio &http = in.http;
    DeviceDiscovery *discovery = p.deviceDiscovery.get();
    QPointer<ConnectionBloc> connectionBloc(p.connectionBloc);
    QPointer<EventController> events(&in.events);
    QPointer<OverlaySuppressionRegistry> suppression(&in.suppression);
    return std::make_unique<DeviceHealthBloc>(DeviceHealthBloc::Inputs{
        .browseOrviaDevices =
            [discovery](std::chrono::milliseconds timeout, std::optional<QString> stopWhen) {
                return discovery->browseOrviaDevices(timeout, std::move(stopWhen));
            },
        .busy = p.busyController,
        .clientName = p.identity.clientName,
        .clientType = p.identity.clientKind,
        .clientVersion = OrviaClientIdentity::connectVerOf(p.appVersion),
        .connection = connection,
        .events = events.data(),
        .findIpByDeviceId =
            [discovery](QString deviceId, std::chrono::milliseconds timeout, bool allowCache,
                bool skipLan) {
                return discovery->findIpByDeviceId(
                    std::move(deviceId), timeout, allowCache, skipLan);
            },
        .localAddress =
            [discovery](std::optional<QString> preferSubnetOf) {
                return discovery->localAddress(std::move(preferSubnetOf));
            },
        .probeDeviceMdns =
            [discovery](QString address, std::optional<QString> deviceId,
                std::chrono::milliseconds timeout, bool allowCache) {
                return discovery->probeDeviceMdns(
                    std::move(address), std::move(deviceId), timeout, allowCache);
            },
        .reconnectAt =
            [connectionBloc, discovery](
                QString ip, std::optional<bool> useHttps, std::optional<int> apiVersion) {
                return reconnectAt(connectionBloc, discovery, std::move(ip), useHttps, apiVersion);
            },
        // The switch procedure is made after the monitor it probes with; the monitor only calls
        // this once it runs, by when the procedure exists.
        .switchToLocationDevice =
            [&p, connectionBloc, events](DeviceConnection target) {
                if (!p.deviceSelectDone)
                    return switchToLocationDeviceQuietly(connectionBloc, events, std::move(target));
                return p.deviceSelectDone->run(locationSwitchRequest(target));
            },
        .addOverlaySuppression =
            [suppression](const QString &key) {
                if (suppression)
                    suppression->add(key);
            },
        .removeOverlaySuppression =
            [suppression](const QString &key) {
                if (suppression)
                    suppression->remove(key);
            },
        .fetchDevice = [discovery](QString address) { return discovery->fetchDevice(address); },
        .allowBusyWhile = [suppression](std::function<QCoro::Task<>()> action) -> QCoro::Task<> {
            if (!suppression)
                return action();
            return suppression->allowBusyWhile(std::move(action));
        },
        .secretsHold = p.secretsHold.get(),
        .locationHistory = p.locationHistory,
        .httpsDevices = p.httpsDevices,
        .autoDeviceWake
        = [playback = PlaybackSettingsStore(in.preferences)] { return playback.autoDeviceWake(); },
        .resetNetworkClients = [client = &http] { return client->resetNetworkClients(); },
        .isDeviceSwitchHeld = {},
        .cancelMdnsBrowse = [gate = p.mdnsGate] { gate->cancelCurrent(); },
        .mdnsCache = p.mdnsCache,
        // Over the client of this root, which need not be the app's shared one.
        .requester = std::make_shared<DeviceHealthRequester>(
            [client = &http] { return client->client(); }, in.clock),
        .connectivity = p.healthConnectivity.get(),
        .clock = in.clock,
    });
}

// The streamer's discovery and the connection state holder, with what they keep.
void buildConnection(AppDependencies::Parts &p, const RootSources &in,
    DeviceDiscoveryOptions discoveryOptions, LocalNetworkIps::Channel localNetwork,
    const DeviceSecurityContext &trust)
{
    p.locationHistory = &p.registrations.add(
        std::make_unique<DeviceLocationHistoryStore>(in.preferences, in.clock));

    if (!discoveryOptions.network)
        discoveryOptions.network = &p.systemNetwork;
    if (!discoveryOptions.clock)
        discoveryOptions.clock = &in.clock;
    if (!discoveryOptions.mdnsCache) {
        p.ownMdnsCache = std::make_unique<MdnsDeviceCache>();
        discoveryOptions.mdnsCache = p.ownMdnsCache.get();
    }
    if (!discoveryOptions.mdnsGate) {
        p.ownMdnsGate = std::make_unique<MdnsDiscoveryGate>();
        discoveryOptions.mdnsGate = p.ownMdnsGate.get();
    }
    if (!discoveryOptions.localIps) {
        p.ownLocalIps = std::make_unique<LocalNetworkIps>(*discoveryOptions.clock);
        p.ownLocalIps->setChannel(std::move(localNetwork));
        discoveryOptions.localIps = p.ownLocalIps.get();
    }
    p.mdnsCache = discoveryOptions.mdnsCache;
    p.mdnsGate = discoveryOptions.mdnsGate;
    p.localIps = discoveryOptions.localIps;
    if (!discoveryOptions.securityContext)
        discoveryOptions.securityContext = trust;
    p.ownHttpsDevices = std::make_unique<VerifiedHttpsDevices>(in.preferences);
    if (!discoveryOptions.httpsDevices)
        discoveryOptions.httpsDevices = p.ownHttpsDevices.get();
    p.httpsDevices = discoveryOptions.httpsDevices;
    p.smbDiscovery = SmbDiscoveryEnvironment{.clock = discoveryOptions.clock,
        .network = discoveryOptions.network,
        .browsers = discoveryOptions.browsers
            ? discoveryOptions.browsers
            : mdnsServiceBrowserFactory(
                discoveryOptions.network->mdnsTransport(), *discoveryOptions.clock),
        .rawMdns =
            [network = discoveryOptions.network, clock = discoveryOptions.clock] {
                return createMdnsQueryClient(network->mdnsTransport(), *clock);
            },
        .trust = discoveryOptions.securityContext};
    p.deviceDiscovery = createDeviceDiscovery(std::move(discoveryOptions));

    DeviceDiscovery *discovery = p.deviceDiscovery.get();
    auto connectionBloc = std::make_unique<ConnectionBloc>(
        makeDeviceInfoLookup(DeviceInfoLookupSources{
            .fetchDevice = [discovery](QString address) {
                return discovery->fetchDevice(std::move(address));
            },
            .client = [client = &in.http] { return client->client(); },
            .httpsDevices = p.httpsDevices,
        }),
        DeviceConnectionStore(in.preferences));
    connectionBloc->add(ConnectionFetchEvent{});
    p.connectionBloc = &p.registrations.add(std::move(connectionBloc));

    p.busyController = &p.registrations.add(std::make_unique<BusyController>(in.clock));
    p.deviceSession = &in.session;
}

// The health monitor, what listens to it, and the device switch that works with it.
void buildHealth(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection, ConnectivitySource *connectivity,
    std::function<QCoro::Task<>()> waitFrame)
{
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
    p.switchHealth = std::make_unique<DeviceHealthBlocSwitchHealth>(*p.deviceHealthBloc);
    p.deviceSelectDone = makeDeviceSelectDone(p, in, std::move(waitFrame));
}

// The member's account on the maker's cloud: its use case and the app-wide sign-in state,
// which starts from the stored member.
// A library album's tracks for its favourite record; none before the library exists.
QCoro::Task<std::optional<Json>> libraryFavoritePayload(
    MusicContentInterceptor *music, ContentItem item)
{
    if (!music)
        co_return std::nullopt;
    Json tracks = co_await music->favoriteTracksPayload(std::move(item));
    if (!tracks.is_array() || tracks.empty())
        co_return std::nullopt;
    co_return tracks;
}

QCoro::Task<> libraryFavoriteUpload(MusicContentInterceptor *music, Json record)
{
    if (music)
        co_await music->uploadFavoriteImage(std::move(record));
}

void buildAccount(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    const DeviceSecretsHold *hold = p.secretsHold.get();
    p.authInterceptor
        = &p.registrations.add(std::make_unique<AuthInterceptor>(AuthInterceptor::Inputs{
            .auth = *p.authRepository,
            .members = *p.memberRepository,
            .store = OrviaUserStore(in.preferences),
            .clock = in.clock,
            .connection = connection,
            .cloudBase = [base = in.env.orviaApiBase()] { return base; },
            .maySendAccountSecrets
            = [hold, connection] { return hold->maySendAccountSecrets(connection()); },
        }));
    auto bloc = std::make_unique<AuthBloc>(AuthBloc::Inputs{
        .auth = *p.authInterceptor, .events = in.events, .busy = *p.busyController});
    bloc->add(AuthRestoreEvent{});
    p.authBloc = &p.registrations.add(std::move(bloc));

    // The member's own profile and devices ask the sign-in state for the token at each call.
    const MemberAccessToken accessToken = [bloc = QPointer<AuthBloc>(p.authBloc)] {
        const std::optional<OrviaUser> user = bloc ? bloc->currentUser() : std::nullopt;
        return user ? std::optional<QString>(user->accessToken) : std::nullopt;
    };
    const auto cloudBase = [base = in.env.orviaApiBase()] { return base; };
    p.memberInterceptor = std::make_unique<MemberInterceptor>(MemberInterceptor::Inputs{
        .members = *p.memberRepository,
        .clock = in.clock,
        .accessToken = accessToken,
        .cloudBase = cloudBase,
    });
    p.memberDeviceInterceptor
        = std::make_unique<MemberDeviceInterceptor>(MemberDeviceInterceptor::Inputs{
            .devices = *p.memberDeviceRepository,
            .accessToken = accessToken,
            .cloudBase = cloudBase,
        });
    // The streamer library's payload and picture upload are read from its content source at
    // each rating: the source is made after the ratings.
    AppDependencies::Parts *parts = &p;
    p.ratingInterceptor = std::make_unique<OrviaRatingInterceptor>(OrviaRatingInterceptor::Inputs{
        .ratings = p.services->orviaRating,
        .playlists = p.services->orviaPlaylist,
        .memberId =
            [bloc = QPointer<AuthBloc>(p.authBloc)] {
                const std::optional<OrviaUser> user = bloc ? bloc->currentUser() : std::nullopt;
                return user ? user->orviaId : QString();
            },
        .deviceId = [connection] { return connection().deviceId.value_or(QString()); },
        .accessToken = accessToken,
        .favoriteTracksPayload =
            [parts](ContentItem item) {
                return libraryFavoritePayload(parts->musicContent.get(), std::move(item));
            },
        .uploadFavoriteImage =
            [parts](Json record) {
                return libraryFavoriteUpload(parts->musicContent.get(), std::move(record));
            },
    });
}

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

// The streamer's remote control, settings and audio use cases, and what keeps them in step with
// the connected streamer.
void buildDeviceControl(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    p.deviceControl = std::make_unique<DeviceControlWiring>(DeviceControlWiring::Inputs{
        .services = *p.services,
        .busy = *p.busyController,
        .clock = in.clock,
        .events = in.events,
        .playType = *p.musicPlayType,
        .connection = connection,
        .isDeviceSwitchQuiet = [] { return DeviceSwitchQuietGate::isRaised(); },
    });
    QObject::connect(p.connectionBloc, &BlocBase::stateChanged, p.deviceControl.get(),
        &DeviceControlWiring::followConnection);
}

// The services the shell offers, after the streamer's home menu: read when a streamer is
// loaded, at start-up once the streamer is found awake, and when the member signs in.
void buildMenuSync(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    p.servicesBloc = std::make_unique<ServicesBloc>(ServicesBloc::Inputs{
        .preferences = &in.preferences, .events = &in.locator.get<EventController>()});
    p.menuSync = std::make_unique<DeviceMenuSync>(DeviceMenuSync::Inputs{
        .menu = p.deviceControl->deviceMenu(),
        .services = *p.servicesBloc,
        .clock = in.clock,
        .connection = connection,
        .isDeviceSwitchQuiet = [] { return DeviceSwitchQuietGate::isRaised(); },
    });
    p.menuSync->followConnection(p.connectionBloc);
    p.menuSync->followSignIn(p.authBloc);
    p.menuSync->syncAtStartUp(p.deviceHealthBloc.get());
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
QCoro::Task<> invalidateQueueCache(QueueInterceptor *queue)
{
    queue->invalidateCache();
    co_return;
}

// The sign-in state holders the account sync reads the streamer's logins into.
struct SyncedSignIns
{
    TidalAuthBloc *tidal = nullptr;
    QobuzAuthBloc *qobuz = nullptr;
    AppleMusicAuthBloc *apple = nullptr;
    BugsAuthBloc *bugs = nullptr;
    KugouAuthBloc *kugou = nullptr;

    // Adds `event` to the holder of the service `code`; false for another code.
    bool add(const QString &code, const ServiceAuthLoadFromDeviceEvent &event) const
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
    [[nodiscard]] bool isSignedIn(const QString &code) const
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
};

SyncedSignIns syncedSignInsOf(const AppDependencies::Parts &p)
{
    return {.tidal = p.tidalAuthBloc.get(),
        .qobuz = p.qobuzAuthBloc.get(),
        .apple = p.appleMusicAuthBloc.get(),
        .bugs = p.bugsAuthBloc.get(),
        .kugou = p.kugouAuthBloc.get()};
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

// The five services' sign-in state holders over their session interceptors, each restored from
// its stored login at once.
void buildServiceSignIns(AppDependencies::Parts &p, const RootSources &in)
{
    const auto feed = [store = &p.feedCache](QString nameSpace) -> FeedClear {
        return [store, nameSpace] { return clearServiceFeed(store, nameSpace); };
    };
    p.tidalAuthBloc = std::make_unique<TidalAuthBloc>(
        TidalAuthBloc::portOf(*p.tidalInterceptor, feed(u"tidal_feed"_s)), in.events);
    p.tidalAuthBloc->add(ServiceAuthRestoreEvent{});
    p.bugsAuthBloc = std::make_unique<BugsAuthBloc>(
        BugsAuthBloc::portOf(*p.bugsInterceptor, feed(u"bugs_feed"_s)), in.events);
    p.bugsAuthBloc->add(ServiceAuthRestoreEvent{});
    p.kugouAuthBloc = std::make_unique<KugouAuthBloc>(
        *p.kugouInterceptor, feed(u"kugou_feed"_s), in.events, in.clock);
    p.kugouAuthBloc->add(ServiceAuthRestoreEvent{});
    p.qobuzAuthBloc = std::make_unique<QobuzAuthBloc>(
        QobuzAuthBloc::portOf(*p.qobuzInterceptor, feed(u"qobuz_feed"_s)), in.events);
    p.qobuzAuthBloc->add(ServiceAuthRestoreEvent{});
    p.appleMusicAuthBloc = std::make_unique<AppleMusicAuthBloc>(
        AppleMusicAuthBloc::portOf(*p.appleMusicInterceptor, feed(u"apple_music_feed"_s)),
        in.events);
    p.appleMusicAuthBloc->add(ServiceAuthRestoreEvent{});
}

// What the streamer's notice that a player's account changed reads again: the holder of the
// service it names, or, for none or another, every service's.
void syncServiceSignIns(const SyncedSignIns &signIns, const QString &base, const QString &playerType)
{
    const ServiceAuthLoadFromDeviceEvent event{.controlApiBase = base};
    const QString type = playerType.toUpper();
    if (type == u"ORVIA"_s || type == u"AMAZON_MUSIC"_s || signIns.add(type, event))
        return;
    for (const QString &code :
        {u"TIDAL"_s, u"QOBUZ"_s, u"BUGS"_s, u"KUGOU"_s, u"APPLE_MUSIC"_s})
        signIns.add(code, event);
}

// The start-up account sync: the streamer's logins read into the app after the first frame,
// on every new streamer, on resume and when the streamer comes back, with the services'
// sessions copied into the session store.
void buildAccountSync(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection, std::function<QCoro::Task<>()> waitFrame)
{
    QPointer<DeviceHealthBloc> health(p.deviceHealthBloc.get());
    DeviceMenuInterceptor *menu = &p.deviceControl->deviceMenu();
    QueueInterceptor *queue = p.queueInterceptor;
    DeviceNotiCoordinator *noti = p.deviceNoti.get();
    p.accountSync = std::make_unique<DeviceAccountSync>(DeviceAccountSync::Inputs{
        .events = in.events,
        .status = in.accountSyncStatus,
        .clock = in.clock,
        .controlBase = [connection] { return connection().controlApiBase(); },
        .waitUntilOnline = [health] { return awaitOnline(health); },
        .isDeviceSwitchQuiet = [] { return DeviceSwitchQuietGate::isRaised(); },
        .steps = {
            // The video tabs' prefetchers (filled in once the video source is built).
            .clearPrefetchers = [tube = &p.tubePrefetchers] { tube->invalidateAll(); },
            .invalidateQueueCache = [queue] { return invalidateQueueCache(queue); },
            .suppressSleepUntil = [health]() -> std::optional<QDateTime> {
                return health ? health->state().suppressSleepUntil : std::nullopt;
            },
            .loadOrviaAccount =
                [bloc = QPointer<AuthBloc>(p.authBloc)](QString base, bool deviceChanged) {
                    return loadOrviaAccount(bloc, std::move(base), deviceChanged);
                },
            .fetchMenu = [menu](std::chrono::milliseconds delay) {
                return menu->fetchMenu(false, delay);
            },
            .syncServicesFromMenu =
                [sync = p.menuSync.get(), connection](DeviceAccountSync::Menu items) {
                    return sync->syncServicesFromDevice(connection(), true, std::move(items));
                },
            .loadServiceAuth =
                [signIns = syncedSignInsOf(p)](
                    QString code, QString base, bool deviceChanged, bool skip) {
                    return loadServiceAuth(
                        signIns, std::move(code), std::move(base), deviceChanged, skip);
                },
            .copyServiceSession =
                [sessions = p.serviceSessions.get()](QString code, QString base) {
                    return sessions->syncService(std::move(code), std::move(base));
                },
            .removeServiceSession = [store = ServiceSessionStore(in.preferences)](QString code) {
                return store.remove(std::move(code));
            },
            .syncNotifications = [noti] { return noti->sync(); },
            .isSignedIn = [signIns = syncedSignInsOf(p)](
                              QString code) { return signIns.isSignedIn(code); },
        }});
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

// The player's use case over the streamer (or this computer) and its state holder.
void buildPlayerCore(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    p.localPlaybackEngine = &p.registrations.add(std::make_unique<LocalPlaybackEngine>());

    p.playerInterceptor
        = &p.registrations.add(std::make_unique<PlayerInterceptor>(PlayerInterceptor::Inputs{
            .services = *p.services,
            .busy = *p.busyController,
            .connection = connection,
            .memberToken = memberTokenOf(in.preferences),
            .playbackTarget = [bloc = p.connectionBloc] { return bloc->playbackTarget(); },
            .localEngine = p.localPlaybackEngine,
        }));

    DeviceHealthBloc *health = p.deviceHealthBloc.get();
    p.playerBloc = &p.registrations.add(std::make_unique<PlayerBloc>(PlayerBloc::Inputs{
        .player = *p.playerInterceptor,
        .busy = *p.busyController,
        .events = in.events,
        .connection = connection,
        .isDeviceUnreachable = [health] { return health->state().isUnreachable(); },
        .isDeviceSwitchQuiet = [] { return DeviceSwitchQuietGate::isRaised(); },
        .clock = in.clock,
    }));
}

// What steers the player besides its screens: the system volume keys, the desktop's media
// controls, the CD guard and song recognition.
void buildPlayerControls(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    // The in/out settings the volume keys read are built after them.
    const VolumeMediaSources volumeSources{.clock = in.clock,
        .connection = *p.connectionBloc,
        .health = *p.deviceHealthBloc,
        .player = *p.playerBloc,
        .playerInterceptor = *p.playerInterceptor,
        .preferences = in.preferences,
        .connectivity = *p.connectivity,
        .inOut = [&p]() -> InOutSettingInterceptor * {
            return p.deviceControl ? &p.deviceControl->inOutSetting() : nullptr;
        }};
    p.volumeHardware = &p.registrations.add(makeVolumeHardwareController(volumeSources));

    // What plays a CD keeps other playback away; song recognition follows the player.
    p.cdPlayBlockPresenter = std::make_unique<CdPlayBlockPresenter>(&in.suppression);
    p.cdPlayGuard = std::make_unique<CdPlayGuard>(CdPlayGuard::Inputs{
        .presenter = p.cdPlayBlockPresenter.get(),
        .player = p.playerBloc,
        .interceptor = p.playerInterceptor,
        .busy = p.busyController,
        .service = &p.services->orviaCd,
        .liveConnection = connection,
        .savedConnection = [store = DeviceConnectionStore(in.preferences)] { return store.load(); },
    });
    p.shazamController = std::make_unique<ShazamController>(ShazamController::Inputs{
        .busy = *p.busyController,
        .interceptor = *p.playerInterceptor,
        .player = *p.playerBloc,
        .clock = in.clock,
    });

    p.musicPlayType = &p.registrations.add(
        std::make_unique<MusicPlayTypeInterceptor>(MusicPlayTypeInterceptor::Inputs{
            .services = *p.services, .busy = *p.busyController, .connection = connection}));
    p.mediaController = &p.registrations.add(
        makeOrviaMediaController(MediaControllerSources{.player = *p.playerBloc,
            .volume = *p.volumeHardware,
            .preferences = in.preferences,
            .connectivity = *p.connectivity,
            .connection = p.connectionBloc,
            .playsOnThisComputer = [bloc = p.connectionBloc] {
                return bloc->playbackTarget() == PlaybackTarget::LocalPhone;
            }}));
}

// The play queue with its cache, the makers of the per-screen queue and disc holders, and the
// receiver of the streamer's pushed notifications, which believes only the connected streamer.
void buildQueueAndNoti(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    p.queueInterceptor = &p.registrations.add(
        std::make_unique<QueueInterceptor>(QueueInterceptor::Inputs{.services = *p.services,
            .busy = *p.busyController,
            .clock = in.clock,
            .connection = connection,
            .cacheFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation)}));
    // One queue holder per player screen, closed with it; the root only knows how to make one.
    p.makeQueueBloc = [queue = p.queueInterceptor, busy = p.busyController, events = &in.events,
                          clock = &in.clock, player = p.playerBloc] {
        return std::make_unique<QueueBloc>(QueueBloc::Inputs{.queue = *queue,
            .busy = *busy,
            .events = *events,
            .clock = *clock,
            .suspendStatePoll = [player] { player->suspendStatePoll(); },
            .scheduleStatePoll = [player] { player->scheduleStatePoll(); }});
    };
    p.makeVideoQueueBloc
        = [queue = p.queueInterceptor, events = &in.events, clock = &in.clock, connection] {
              return std::make_unique<VideoQueueBloc>(VideoQueueBloc::Inputs{
                  .queue = *queue, .events = *events, .clock = *clock, .apiVersion = [connection] {
                      return connection().apiVersion.value_or(0);
                  }});
          };
    // The CD views make their own disc holders; each reads the connected streamer's drive.
    p.makeCdBloc
        = [service = &p.services->orviaCd, events = &in.events, busy = p.busyController,
              connection] {
              return std::make_unique<CdBloc>(CdBloc::Inputs{.service = *service,
                  .events = *events,
                  .controlBase = [connection] { return connection().controlApiBase(); },
                  .busy = busy});
          };
    p.notiServer = std::make_unique<DeviceNotiServer>(in.clock);
    p.notiServer->setTrustedSender([connection] { return connection().ip; });
}

// A new Tidal token for the token refresh, or nothing.
QCoro::Task<std::optional<QString>> recoverTidalToken(TidalInterceptor *tidal, QString base)
{
    const std::optional<TidalUser> user = co_await tidal->recoverSession(std::move(base));
    co_return user && user->isAuthenticated() ? std::optional(user->authToken) : std::nullopt;
}

// The Qobuz token for the token refresh once the streamer has it again, or nothing.
QCoro::Task<std::optional<QString>> recoverQobuzToken(QobuzInterceptor *qobuz, QString base)
{
    const std::optional<QobuzUser> user = co_await qobuz->recoverSession(std::move(base));
    co_return user && user->isAuthenticated() ? std::optional(user->authToken) : std::nullopt;
}

// The Bugs token for the token refresh once Bugs renewed it, or nothing.
QCoro::Task<std::optional<QString>> recoverBugsToken(BugsInterceptor *bugs, QString base)
{
    const std::optional<BugsUser> user = co_await bugs->recoverSession(std::move(base));
    co_return user && user->isAuthenticated() ? std::optional(user->accessToken) : std::nullopt;
}

// The request chain's own interceptors, which read the player's guards built before them.
void buildRequestChain(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    p.requestInterceptors = std::make_unique<AppRequestInterceptors>(
        AppRequestInterceptors::Inputs{.client = in.http.client(),
            .clock = in.clock,
            .events = in.events,
            .connection = connection,
            .cdPlayGuard = p.cdPlayGuard.get(),
            .health = p.deviceHealthBloc.get(),
            .httpsDevices = p.httpsDevices,
            .recoveries = {{ServiceKind::tidal,
                               [tidal = p.tidalInterceptor.get()](QString base) {
                                   return recoverTidalToken(tidal, std::move(base));
                               }},
                {ServiceKind::qobuz, [qobuz = p.qobuzInterceptor.get()](QString base) {
                     return recoverQobuzToken(qobuz, std::move(base));
                 }},
                {ServiceKind::bugs, [bugs = p.bugsInterceptor.get()](QString base) {
                     return recoverBugsToken(bugs, std::move(base));
                 }}}});
    p.requestInterceptors->appendTokenRefresh();
    // After the client's own interceptors: at most 3 requests at a time per streamer.
    if (const std::shared_ptr<HttpClient> client = in.http.client())
        client->addInterceptor(std::make_shared<OrviaDioDeviceConcurrencyInterceptor>(in.clock));
    p.requestInterceptors->appendAnswerGuards();
}

// The player and everything that works with it, in the order they read each other.
void buildPlayer(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    buildPlayerCore(p, in, connection);
    buildPlayerControls(p, in, connection);
    buildQueueAndNoti(p, in, connection);
    buildRequestChain(p, in, connection);
}

// The repositories of the sign-in services and the cloud, each over its service class.
void buildRepositories(AppDependencies::Parts &p)
{
    DioServices &services = *p.services;
    p.tidalAuthRepository = std::make_unique<TidalAuthRepository>(services.tidalAuth);
    p.qobuzAuthRepository = std::make_unique<QobuzAuthRepository>(services.qobuzAuth);
    p.bugsAuthRepository = std::make_unique<BugsAuthRepository>(services.bugsAuth);
    p.tubePlayRepository = std::make_unique<TubePlayRepository>(services.ziruzIruzPlay);
    p.authRepository = std::make_unique<AuthRepository>(services.orviaAuth);
    p.memberRepository = std::make_unique<MemberRepository>(services.orviaMember);
    p.memberDeviceRepository = std::make_unique<MemberDeviceRepository>(services.orviaMemberDevice);
}

// The Tidal login kept on the streamer. When the streamer takes back a login the app held, the
// Tidal sign-in hears it as the session's expiry.
void buildTidalSession(AppDependencies::Parts &p, const RootSources &in)
{
    DioServices &services = *p.services;
    p.tidalInterceptor = std::make_unique<TidalInterceptor>(TidalUserStore(in.preferences),
        TidalInterceptor::Services{.auth = *p.tidalAuthRepository,
            .content = services.tidalContent,
            .account = services.orviaDeviceAccount},
        [events = &in.events] {
            events->publish(ServiceSessionExpiredEvent{.service = u"TIDAL"_s});
        });
}

// The Qobuz login kept on the streamer. When the streamer takes back a login the app held, the
// Qobuz sign-in hears it as the session's expiry.
void buildQobuzSession(AppDependencies::Parts &p, const RootSources &in)
{
    DioServices &services = *p.services;
    p.qobuzInterceptor = std::make_unique<QobuzInterceptor>(QobuzUserStore(in.preferences),
        QobuzInterceptor::Services{.auth = *p.qobuzAuthRepository,
            .play = services.qobuzPlay,
            .account = services.orviaDeviceAccount},
        [events = &in.events] {
            events->publish(ServiceSessionExpiredEvent{.service = u"QOBUZ"_s});
        });
}

QCoro::Task<> clearMusicHomeSnapshots(HomeFeedCacheStore *store)
{
    MusicHomeCache snapshots(*store);
    co_await snapshots.clearAll();
}

// The Bugs login kept on the streamer. When the streamer takes back a login the app held, the
// Bugs sign-in hears it as the session's expiry.
void buildBugsSession(AppDependencies::Parts &p, const RootSources &in)
{
    DioServices &services = *p.services;
    p.bugsInterceptor = std::make_unique<BugsInterceptor>(BugsUserStore(in.preferences),
        BugsInterceptor::Services{.auth = *p.bugsAuthRepository,
            .play = services.bugsPlay,
            .account = services.orviaDeviceAccount},
        [events = &in.events] {
            events->publish(ServiceSessionExpiredEvent{.service = u"BUGS"_s});
        });
}

// The Kugou login kept on the streamer and Kugou as a content source. The session side takes
// the streamer's whole device token, the content side the token without its last four
// characters (the two device ids Kugou knows the streamer by); neither is logged.
void buildKugouSession(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    DioServices &services = *p.services;
    p.kugouInterceptor = std::make_unique<KugouInterceptor>(KugouInterceptor::Inputs{
        .store = KugouUserStore(in.preferences),
        .clock = in.clock,
        .services = {.auth = services.kugouAuth,
            .play = services.kugouPlay,
            .account = services.orviaDeviceAccount},
        .deviceToken = [connection] { return connection().orviaToken; },
        .loggedOut =
            [events = &in.events] {
                events->publish(ServiceSessionExpiredEvent{.service = u"KUGOU"_s});
            },
        .appVersion = p.appVersion});
}

std::function<QCoro::Task<ContentPage>(ContentItem)> cloudFeedTracks(
    const AppDependencies::Parts &p);

void buildKugouContent(
    AppDependencies::Parts &p, Clock &clock, const std::function<DeviceConnection()> &connection)
{
    KugouInterceptor *kugou = p.kugouInterceptor.get();
    DioServices &services = *p.services;
    p.kugouContent = std::make_unique<KugouContentInterceptor>(KugouContentInterceptor::Inputs{
        .session = *kugou,
        .busy = *p.busyController,
        .clock = clock,
        .device = connection,
        .sessionCheck = [kugou](QString base) { return kugou->ensureDeviceSession(std::move(base)); },
        .currentUser = [kugou] { return kugou->currentUser(); },
        .services = {.content = services.kugouContent,
            .play = services.kugouPlay,
            .newpipe = services.newpipe},
        .feedTracks = cloudFeedTracks(p)});
}

// The streamer's pushed notifications, turned into actions on the holders built before.
void buildDeviceNoti(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection, const BootstrapOptions &options)
{
    p.deviceNoti = makeDeviceNotiCoordinator(DeviceNotiWiring{.server = *p.notiServer,
        .events = in.events,
        .clock = in.clock,
        .services = *p.services,
        .uiNoti = in.uiNoti,
        .discovery = *p.deviceDiscovery,
        .health = *p.deviceHealthBloc,
        .player = *p.playerBloc,
        .playerInterceptor = *p.playerInterceptor,
        .volume = *p.volumeHardware,
        .menuSync = *p.menuSync,
        .connection = connection,
        .auth = p.authBloc,
        .syncServiceSignIns =
            [signIns = syncedSignInsOf(p)](const QString &base, const QString &playerType) {
                syncServiceSignIns(signIns, base, playerType);
            },
        .shazam = p.shazamController.get(),
        .evictAlbumArt = options.evictAlbumArt,
        // A library change that empties the pictures also drops the music home's snapshots;
        // the store is made after this, so it is looked up when the change comes.
        .clearImageMemory =
            [clear = options.clearImageMemory, parts = &p] {
                if (clear)
                    clear();
                if (parts->feedCache)
                    detach(clearMusicHomeSnapshots(parts->feedCache.get()), u"musicHome.clearAll"_s);
            },
        // The amplifier's state holder is made after this, so it is looked up when the
        // streamer's abnormal-state pop-up closes.
        .reloadAmp =
            [parts = &p] {
                if (parts->remoteAmpBloc)
                    parts->remoteAmpBloc->blocToLoadAmp();
            }});
}

// The signed-in member's cloud token, read at each call; nothing without a member.
std::function<std::optional<QString>()> memberTokenGetter(const AppDependencies::Parts &p)
{
    return [bloc = QPointer<AuthBloc>(p.authBloc)] {
        const std::optional<OrviaUser> user = bloc ? bloc->currentUser() : std::nullopt;
        return user ? std::optional<QString>(user->accessToken) : std::nullopt;
    };
}

// The Apple Music login read from the streamer (built early: the account sync reads it). The
// Apple Music requests carry its developer token and the member's user token.
void buildAppleMusicSession(AppDependencies::Parts &p, const RootSources &in)
{
    DioServices &services = *p.services;
    p.appleMusicInterceptor = std::make_unique<AppleMusicInterceptor>(
        AppleMusicUserStore(in.preferences),
        AppleMusicInterceptor::Services{.auth = services.appleMusicAuth,
            .play = services.appleMusicPlay,
            .account = services.orviaDeviceAccount},
        [events = &in.events] {
            events->publish(ServiceSessionExpiredEvent{.service = u"APPLE_MUSIC"_s});
        },
        memberTokenGetter(p));
    AppleMusicInterceptor *apple = p.appleMusicInterceptor.get();
    services.appleMusicContent.setDevTokenProvider([apple] { return apple->shazamDevToken(); });
    services.appleMusicContent.setUserTokenProvider([apple]() -> std::optional<QString> {
        const std::optional<AppleMusicUser> user = apple->currentUser();
        return user ? std::optional(user->userToken) : std::nullopt;
    });
}

// The tracks of a cloud feed entry of type "TRACK", read with the member's cloud token.
std::function<QCoro::Task<ContentPage>(ContentItem)> cloudFeedTracks(
    const AppDependencies::Parts &p)
{
    return [playlists = &p.services->orviaPlaylist, token = memberTokenGetter(p)](
               ContentItem entry) {
        return cloud_source_reads::feedEntryTracks(playlists, std::move(entry), token());
    };
}

// A page of a playlist the cloud keeps, as the Tidal and Qobuz sources ask for it (the
// cloud-copy flag off), read with the member's cloud token.
template<typename PageRequest>
std::function<QCoro::Task<ContentPage>(PageRequest)> cloudPlaylistTracksPage(
    const AppDependencies::Parts &p)
{
    return [playlists = &p.services->orviaPlaylist, token = memberTokenGetter(p),
               detail = p.playlistDetail.get()](PageRequest request) {
        return cloud_source_reads::playlistTracksPage(playlists,
            {.playlist = std::move(request.playlist),
                .limit = request.limit,
                .offset = request.offset,
                .mediaTypes = std::move(request.mediaTypes),
                .source = std::move(request.source),
                .sortType = std::move(request.sortType),
                .token = token(),
                .detail = detail});
    };
}

// A page of a playlist the cloud keeps, as the Bugs source asks for it: with the member token
// it hands in, else the signed-in member's.
std::function<QCoro::Task<ContentPage>(BugsContentInterceptor::CloudPlaylists::PageRequest)>
bugsCloudPlaylistTracksPage(const AppDependencies::Parts &p)
{
    return [playlists = &p.services->orviaPlaylist, token = memberTokenGetter(p),
               detail = p.playlistDetail.get()](
               BugsContentInterceptor::CloudPlaylists::PageRequest request) {
        std::optional<QString> member = request.memberToken ? request.memberToken : token();
        return cloud_source_reads::playlistTracksPage(playlists,
            {.playlist = std::move(request.playlist),
                .limit = request.limit,
                .offset = request.offset,
                .mediaTypes = std::move(request.mediaType),
                .source = std::move(request.source),
                .token = std::move(member),
                .detail = detail});
    };
}

// Apple Music as a content source, over the login read from the streamer.
void buildAppleMusicContent(AppDependencies::Parts &p, Clock &clock,
    const std::function<DeviceConnection()> &connection)
{
    DioServices &services = *p.services;
    AppleMusicInterceptor *apple = p.appleMusicInterceptor.get();
    p.appleMusicContent = std::make_unique<AppleMusicContentInterceptor>(
        AppleMusicContentInterceptor::Inputs{.busy = *p.busyController,
            .hooks = {.currentUser = [apple] { return apple->currentUser(); },
                .device = connection,
                .ensureShazamToken = [apple] { return apple->ensureShazamToken(); },
                .shazamDevToken = [apple] { return apple->shazamDevToken(); },
                .ensureDeviceSession =
                    [apple](QString base) {
                        return apple->ensureDeviceSessionIfNeeded(std::move(base));
                    },
                .memberToken = memberTokenGetter(p)},
            .services = {.content = services.appleMusicContent,
                .auth = services.appleMusicAuth,
                .play = services.appleMusicPlay,
                .playlist = services.orviaPlaylist},
            .feedTracks =
                [playlists = &services.orviaPlaylist](ContentItem entry, QString token) {
                    return cloud_source_reads::feedEntryTracks(
                        playlists, std::move(entry), std::move(token));
                },
            .sections = AppleMusicContentInterceptor::SectionServices{.recent = services.orviaRecent,
                .member = services.orviaMember,
                .classic = services.orviaClassic,
                .music = *p.musicRepository},
            .clock = clock,
            .newpipe = &services.newpipe,
            .share = &services.orviaShare});
}

// Tidal as a content source, over the login kept on the streamer. Playlists the maker's cloud
// keeps and its feed entries read their tracks from the cloud; a playlist named by a share link
// is not looked up in the cloud yet.
void buildTidalContent(AppDependencies::Parts &p, Clock &clock,
    const std::function<DeviceConnection()> &connection)
{
    TidalInterceptor *tidal = p.tidalInterceptor.get();
    DioServices &services = *p.services;
    p.tidalContent = std::make_unique<TidalContentInterceptor>(TidalContentInterceptor::Inputs{
        .busy = *p.busyController,
        .device = connection,
        .sessionCheck = [tidal](QString base) { return tidal->ensureDeviceSession(std::move(base)); },
        .catalogIdentity = [tidal] { return tidal->resolveCatalogIdentity(); },
        .memberToken = memberTokenGetter(p),
        .currentUser = [tidal] { return tidal->currentUser(); },
        .services = {.content = services.tidalContent,
            .play = services.tidalPlay,
            .share = services.orviaShare,
            .ziruzIruzPlay = services.ziruzIruzPlay},
        .sections = {.recent = services.orviaRecent,
            .playlist = services.orviaPlaylist,
            .member = services.orviaMember,
            .classic = services.orviaClassic,
            .music = *p.musicRepository,
            .clock = clock},
        .cloud = {.tracksPage
            = cloudPlaylistTracksPage<TidalContentInterceptor::CloudPlaylists::PageRequest>(p),
            .feedTracks = cloudFeedTracks(p)},
        .newpipe = &services.newpipe,
        .collectionFilter =
            [preferences = p.preferences](TidalMyCollectionSortSlot slot) {
                return ListViewStore(*preferences).tidalMyCollectionFilter(slot);
            }});
}

// The cloud's share reads a streaming source hands its items to: the cloud playlist a shared
// link of `source` names (looked up with the signed-in member's token), and a share link.
template<typename CloudPlaylists>
void wireCloudShares(CloudPlaylists &cloud, const AppDependencies::Parts &p, QString source)
{
    orvia_share::SourceShareHooks hooks = orvia_share::sourceShareHooks(&p.services->orviaPlaylist,
        &p.services->orviaShare, memberTokenGetter(p), std::move(source));
    cloud.sharedPlaylist = std::move(hooks.sharedPlaylist);
    cloud.shareLink = std::move(hooks.shareLink);
}

// Bugs as a content source, over the login kept on the streamer. The playlists the maker's
// cloud keeps read their tracks from the cloud, with the member token the source hands in;
// a shared playlist Bugs does not know is the cloud's, and share links come from the cloud.
void buildBugsContent(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    BugsInterceptor *bugs = p.bugsInterceptor.get();
    DioServices &services = *p.services;
    BugsContentInterceptor::CloudPlaylists bugsCloud{.tracksPage = bugsCloudPlaylistTracksPage(p),
        .memberTrack =
            [playlist = &services.orviaPlaylist](QString id, QString member) {
                return playlist->memberTrack(std::move(id), std::move(member));
            }};
    wireCloudShares(bugsCloud, p, u"BUGS"_s);
    p.bugsContent = std::make_unique<BugsContentInterceptor>(BugsContentInterceptor::Inputs{
        .currentUser = [bugs] { return bugs->currentUser(); },
        .busy = *p.busyController,
        .device = connection,
        .sessionCheck = [bugs](QString base) { return bugs->ensureDeviceSession(std::move(base)); },
        .localEngine = *p.localPlaybackEngine,
        .playbackTarget = [bloc = p.connectionBloc] { return bloc->playbackTarget(); },
        .memberToken = memberTokenGetter(p),
        .localDeviceId =
            [preferences = &in.preferences] {
                return preferences->getOrCreateLocalPlaybackDeviceId();
            },
        .services = {.content = services.bugsContent,
            .play = services.bugsPlay,
            .newpipe = &services.newpipe},
        .cloud = bugsCloud,
        .linked = OrviaLinkedSections::Services{.recent = services.orviaRecent,
            .playlist = services.orviaPlaylist,
            .member = services.orviaMember,
            .music = *p.musicRepository,
            .clock = in.clock}});
}

// Qobuz as a content source, over the login kept on the streamer. Playlists, albums and feed
// entries the maker's cloud keeps read their tracks from the cloud, its "orvia|" view-all lists
// come from the cloud's rows for Qobuz, a shared playlist Qobuz does not know is the cloud's,
// share links come from the cloud, and the featured lists follow the saved genre filter.
void buildQobuzContent(AppDependencies::Parts &p, Clock &clock,
    const std::function<DeviceConnection()> &connection)
{
    QobuzInterceptor *qobuz = p.qobuzInterceptor.get();
    DioServices &services = *p.services;
    QobuzContentInterceptor::CloudPlaylists qobuzCloud{.tracksPage
        = cloudPlaylistTracksPage<QobuzContentInterceptor::CloudPlaylists::PageRequest>(p),
        .feedTracks = cloudFeedTracks(p),
        .albumTracks =
            [playlists = &services.orviaPlaylist, token = memberTokenGetter(p)](
                ContentItem album, int pageSize) {
                return cloud_source_reads::memberAlbumTracksPage(
                    playlists, std::move(album), pageSize, token(), u"QOBUZ"_s);
            },
        .linkedViewAll =
            [content = &p.qobuzContent](ContentViewAll link, int limit, int offset) {
                return (*content)->linkedSections()->viewAllPageWithTotal(
                    std::move(link), limit, offset);
            }};
    wireCloudShares(qobuzCloud, p, u"QOBUZ"_s);
    p.qobuzContent = std::make_unique<QobuzContentInterceptor>(QobuzContentInterceptor::Inputs{
        .busy = *p.busyController,
        .device = connection,
        .sessionCheck = [qobuz](QString base) { return qobuz->ensureDeviceSession(std::move(base)); },
        .currentUser = [qobuz] { return qobuz->currentUser(); },
        .memberToken = memberTokenGetter(p),
        .services = {.content = services.qobuzContent,
            .play = services.qobuzPlay,
            .ziruzIruzPlay = services.ziruzIruzPlay,
            .device = services.qobuzDevice,
            .newpipe = services.newpipe},
        .cloud = qobuzCloud,
        .genreIds =
            [preferences = p.preferences] {
                return ListViewStore(*preferences)
                    .genreFilterSelection(u"qobuz"_s)
                    .value_or(QString());
            },
        .sections = QobuzContentInterceptor::SectionServices{.recent = services.orviaRecent,
            .playlist = services.orviaPlaylist,
            .member = services.orviaMember,
            .classic = services.orviaClassic,
            .music = *p.musicRepository,
            .clock = clock}});
}

// The feed cache files live in the app's data folder.
void buildFeedCache(AppDependencies::Parts &p, const RootSources &in)
{
    p.legacyFeedCache = std::make_unique<LegacyFeedCacheStore>(in.preferences);
    p.feedCache = std::make_unique<HomeFeedCacheStore>(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/feed_cache"_s,
        p.legacyFeedCache.get());
}

// The streamer's music library: its database reads and its content source. A switch to
// another streamer and a change of the library empty the album pages' tracks and the mount
// roots, which belong to the library they were read from.
void buildMusicLibrary(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    p.usbMountRoots = std::make_unique<UsbMountRoots>(in.clock, p.services->orviaMusic);
    p.musicInterceptor
        = std::make_unique<MusicInterceptor>(*p.musicRepository, *p.mockMusicData, connection);
    const std::function<std::optional<QString>()> memberToken = memberTokenGetter(p);
    // The cloud's albums, playlists and feed posts that the library lists show (the cloud home
    // hands them over whole) read their tracks from the cloud.
    OrviaPlaylistDioService *playlists = &p.services->orviaPlaylist;
    MusicContentInterceptor::CloudReads cloud{
        .albumTracks =
            [playlists, memberToken](ContentItem album, int pageSize, int offset) {
                return cloud_source_reads::memberAlbumTracksPage(
                    playlists, std::move(album), pageSize, memberToken(), u"MUSIC"_s, offset);
            },
        .playlistTracks =
            [playlists, memberToken, detail = p.playlistDetail.get()](
                ContentItem playlist, int limit, int offset, QString sortType) {
                return cloud_source_reads::playlistTracksPage(playlists,
                    {.playlist = std::move(playlist),
                        .limit = limit,
                        .offset = offset,
                        .source = u"MUSIC"_s,
                        .sortType = std::move(sortType),
                        .token = memberToken(),
                        .detail = detail});
            },
        .feedTracks = cloudFeedTracks(p)};
    p.musicContent = std::make_unique<MusicContentInterceptor>(*p.busyController, connection,
        *p.musicInterceptor, memberToken,
        MusicContentInterceptor::Services{.music = p.services->orviaMusic,
            .queue = p.services->orviaQueue,
            .mountRoots = *p.usbMountRoots,
            .newpipe = p.services->newpipe,
            .artistImages = p.artistImageFill,
            .cloud = std::move(cloud)});
    MusicContentInterceptor *music = p.musicContent.get();
    p.musicCacheOnDeviceChange
        = in.events.subscribe<DeviceChangedEvent>([music](const DeviceChangedEvent &event) {
              if (!event.sameDevice)
                  music->clearLocalAlbumTrackCache();
          });
    p.musicCacheOnLibraryChange = in.events.subscribe<MediaTabRefreshRequestedEvent>(
        [music](const MediaTabRefreshRequestedEvent &) { music->clearLocalAlbumTrackCache(); });
}

// The streamer's storage: its media library and the folder use case over both, made once
// before the video library, which asks it for folder covers.
void buildFolders(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    p.mediaLibrary = std::make_unique<MediaLibraryInterceptor>(
        connection, p.services->orviaMusic, *p.musicRepository);
    p.folderPlayerRepository = std::make_unique<PlayerRepository>(p.services->orviaPlayer);
    p.folders = std::make_unique<FolderInterceptor>(*p.busyController, connection,
        FolderInterceptor::Services{.music = p.services->orviaMusic,
            .mediaLibrary = *p.mediaLibrary,
            .thumbUdp = *p.thumbUdp,
            .player = *p.folderPlayerRepository,
            .demo = *p.mockMusicData,
            .clock = in.clock});
}

// The network's files beside the streamer's: SMB shares listed through the runner, one host
// search per call, and the DLNA servers over the discovery and browse client made before.
void buildNetworkFolders(AppDependencies::Parts &p, const RootSources &in,
    SmbNativeBrowser::Call smbListing, const NetworkInterfaceSource &lan)
{
    p.smb = std::make_unique<SmbInterceptor>(*p.folders, SmbCredentialStore(in.preferences),
        SmbNativeBrowser(std::move(smbListing), in.clock),
        [environment = &p.smbDiscovery] { return orvia::createSmbDiscovery(*environment); });
    p.dlna = std::make_unique<DlnaInterceptor>(*p.folders, *p.dlnaDiscovery, *p.dlnaBrowseClient, lan);
}

// The streamer's video library beside its music library, sharing its mount roots. A feed
// item's tracks wait for the cloud's feed reader: their pages answer empty meanwhile.
void buildVideoLibrary(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    p.videoPlayerRepository = std::make_unique<PlayerRepository>(p.services->orviaPlayer);
    p.videoInterceptor = std::make_unique<VideoInterceptor>(*p.musicRepository, connection);
    p.videoContent = std::make_unique<VideoContentInterceptor>(*p.busyController, connection,
        *p.folders, *p.videoInterceptor,
        VideoContentInterceptor::Services{.music = p.services->orviaMusic,
            .newpipe = p.services->newpipe,
            .player = *p.videoPlayerRepository,
            .mountRoots = *p.usbMountRoots,
            .clock = in.clock},
        [playlists = &p.services->orviaPlaylist](
            ContentItem entry, std::optional<QString> token) {
            return cloud_source_reads::feedEntryTracks(playlists, std::move(entry), std::move(token));
        });
}

// The maker's video service, whose items the cloud home also hands to it.
void buildTube(AppDependencies::Parts &p, const std::function<DeviceConnection()> &connection)
{
    DioServices &services = *p.services;
    p.tube = std::make_unique<TubeInterceptor>(
        TubeInterceptor::Inputs{
            .device = connection, .memberToken = memberTokenGetter(p), .busy = p.busyController},
        TubeInterceptor::Services{.newpipe = services.newpipe,
            .member = services.ziruzIruzMember,
            .playlist = services.orviaPlaylist,
            .player = services.orviaPlayer,
            .share = services.orviaShare,
            .play = *p.tubePlayRepository});
}

// The member the video tabs' loads are kept for: the signed-in member's access token, as the
// account state holder tells it today. The one place to point at another member signal.
// The member the video tabs' data belongs to, as member-only screens follow it: its id, so a
// renewed token keeps the data and another member gets data of its own.
ZiruzIruzMemberKey tubeMemberKey(const AppDependencies::Parts &p)
{
    return [auth = p.authBloc] {
        return auth ? orviaAuthMemberId(auth->state()).value_or(QString()) : QString();
    };
}

// The classical catalogue as videos, and the three tab prefetchers, right after the video
// source.
void buildTubeTabs(AppDependencies::Parts &p, Clock &clock)
{
    p.tubeClassicTagged = std::make_unique<ZiruzIruzSourceTaggedRepository>(*p.tidalContent);
    p.tubeClassic = std::make_unique<ZiruzIruzClassicRepository>(*p.tubeClassicTagged, *p.tube);
    p.tubeClassicSections = std::make_unique<OrviaClassicSections>(
        [](const Json &entries) { return ZiruzIruzDto::classicArtistItems(entries); },
        [](const Json &reply) { return ZiruzIruzDto::classicModules(reply); },
        memberTokenGetter(p), p.services->orviaClassic, clock);
    p.tubeClassicPrefetcher = std::make_unique<ZiruzIruzClassicPrefetcher>(
        ZiruzIruzClassicPrefetcher::Inputs{.memberKey = tubeMemberKey(p),
            .load = [sections = p.tubeClassicSections.get()] { return sections->modules(); }});
    p.tubeSubscribePrefetcher
        = std::make_unique<ZiruzIruzSubscribePrefetcher>(*p.tube, tubeMemberKey(p));
    p.tubeMyPrefetcher = std::make_unique<ZiruzIruzMyPrefetcher>(*p.tube, tubeMemberKey(p));
    p.tubePrefetchers = ZiruzIruzPrefetchers{.classic = p.tubeClassicPrefetcher.get(),
        .subscribe = p.tubeSubscribePrefetcher.get(),
        .my = p.tubeMyPrefetcher.get()};
}

// The content source of each service the cloud home's lists mix, by service tag.
ContentRepository *cloudHomeSourceFor(AppDependencies::Parts &p, const QString &service)
{
    if (service == u"ZIRUZIRUZ")
        return p.tube.get();
    if (service == u"TIDAL")
        return p.tidalContent.get();
    if (service == u"MUSIC")
        return p.musicContent.get();
    if (service == u"QOBUZ")
        return p.qobuzContent.get();
    if (service == u"APPLE_MUSIC")
        return p.appleMusicContent.get();
    if (service == u"BUGS")
        return p.bugsContent.get();
    if (service == u"KUGOU")
        return p.kugouContent.get();
    return nullptr;
}

// The related rows' providers of the services other than Tidal, by service tag.
OrviaRelationSections::ProviderLookup relationProviders(
    AppDependencies::Parts &p, const std::function<DeviceConnection()> &connection)
{
    QobuzInterceptor *qobuz = p.qobuzInterceptor.get();
    BugsInterceptor *bugs = p.bugsInterceptor.get();
    AppleMusicInterceptor *apple = p.appleMusicInterceptor.get();
    DioServices &services = *p.services;
    auto providers = std::make_shared<QHash<QString, OrviaRelationSections::Provider>>();
    providers->insert(u"QOBUZ"_s,
        relation_providers::qobuz(services.qobuzContent, [qobuz] { return qobuz->currentUser(); }));
    providers->insert(u"BUGS"_s,
        relation_providers::bugs(
            services.bugsContent, [bugs] { return bugs->currentUser(); }, connection));
    providers->insert(u"APPLE_MUSIC"_s,
        relation_providers::appleMusic(
            services.appleMusicContent, [apple] { return apple->currentUser(); },
            [apple] { return apple->ensureShazamToken(false); }));
    return [providers](QString source) -> const OrviaRelationSections::Provider * {
        const auto found = providers->constFind(source);
        return found == providers->cend() ? nullptr : &*found;
    };
}

// The maker's cloud home. Before a queue the streamer is asked for the login of each service
// whose items it holds; the video service and the library need none.
void buildOrviaHome(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    TidalInterceptor *tidal = p.tidalInterceptor.get();
    KugouInterceptor *kugou = p.kugouInterceptor.get();
    QobuzInterceptor *qobuz = p.qobuzInterceptor.get();
    BugsInterceptor *bugs = p.bugsInterceptor.get();
    AppleMusicInterceptor *apple = p.appleMusicInterceptor.get();
    AppDependencies::Parts *parts = &p;
    p.orviaRelations = std::make_unique<OrviaRelationSections>(
        OrviaRelationSections::Inputs{.device = connection,
            .memberToken = memberTokenGetter(p),
            .tidalUser = [tidal] { return tidal->currentUser(); },
            .providers = relationProviders(p, connection)},
        OrviaRelationSections::Services{.recent = p.services->orviaRecent,
            .tidal = p.services->tidalContent,
            .newpipe = p.services->newpipe});
    OrviaRelationSections *relations = p.orviaRelations.get();
    p.orviaHome = std::make_unique<OrviaHomeInterceptor>(
        OrviaHomeInterceptor::Inputs{.device = connection,
            .memberToken = memberTokenGetter(p),
            .memberId =
                [bloc = QPointer<AuthBloc>(p.authBloc)] {
                    const std::optional<OrviaUser> user
                        = bloc ? bloc->currentUser() : std::nullopt;
                    return user ? std::optional<QString>(user->orviaId) : std::nullopt;
                },
            .repositories = [parts](QString service) { return cloudHomeSourceFor(*parts, service); },
            .sessionCheck =
                [tidal, kugou, qobuz, bugs, apple](QString source, QString base) -> QCoro::Task<> {
                    if (source == u"TIDAL" || source == u"TIDAL_VIDEO")
                        return tidal->ensureDeviceSession(std::move(base));
                    if (source == u"KUGOU")
                        return kugou->ensureDeviceSession(std::move(base));
                    if (source == u"QOBUZ")
                        return qobuz->ensureDeviceSession(std::move(base));
                    if (source == u"BUGS" || source == u"BUGS_VIDEO" || source == u"BUGS_MV")
                        return bugs->ensureDeviceSession(std::move(base));
                    if (source == u"APPLE_MUSIC")
                        return apple->ensureDeviceSessionIfNeeded(std::move(base));
                    return []() -> QCoro::Task<> { co_return; }();
                },
            .related =
                [relations](QString mediaTypes) { return relations->modules(std::move(mediaTypes)); },
            .busy = p.busyController,
            .share = &p.services->orviaShare,
            // The member's playlist edits are built after the home: read when a list comes.
            .trackCountHints =
                [playlists = &p.playlistAdd](QList<ContentItem> items) {
                    return *playlists ? (*playlists)->applyTrackCountHints(std::move(items))
                                      : items;
                }},
        OrviaHomeInterceptor::Services{.favorite = p.services->orviaFavorite,
            .playlist = p.services->orviaPlaylist,
            .recent = p.services->orviaRecent,
            .member = p.services->orviaMember,
            .folders = p.services->orviaLibraryFolder,
            .queue = p.services->orviaQueue,
            .music = *p.musicRepository,
            .clock = in.clock});
}

// The radio cloud, the music My tab and the stored feeds of the homes, which belong to the
// streamer they were loaded from.
void buildRadioAndMusicMy(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    p.radioContent = std::make_unique<RadioContentInterceptor>(
        *p.busyController, connection, memberTokenGetter(p), p.services->vuruzIrido);
    p.musicMy = std::make_unique<MusicMyInterceptor>(MusicMyInterceptor::Inputs{
        .device = connection,
        .user = [store = OrviaUserStore(in.preferences)] { return store.load(); },
        .favorite = p.services->orviaFavorite,
        .linked = OrviaLinkedSections::Services{.recent = p.services->orviaRecent,
            .playlist = p.services->orviaPlaylist,
            .member = p.services->orviaMember,
            .music = *p.musicRepository,
            .clock = in.clock}});
    p.homeFeedsOnDeviceChange = in.events.subscribe<DeviceChangedEvent>(
        [store = p.feedCache.get()](const DeviceChangedEvent &event) {
            if (!event.sameDevice)
                detach(HomeFeedCaches::clearAll(*store), u"homeFeeds.clearAll"_s);
        });
}

QCoro::Task<bool> everyItemPasses()
{
    co_return true;
}

// The play commands of every list. The sign-in guard of the streaming services is handed in
// by the app object (setContentSignInGuard), and so is the toast sink of the refusals
// (setPlayRefusalToasts); until then every item passes and a refusal shows nothing.
void buildContentActions(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    p.contentSources = ContentSources{.tidal = p.tidalContent.get(),
        .qobuz = p.qobuzContent.get(),
        .bugs = p.bugsContent.get(),
        .kugou = p.kugouContent.get(),
        .appleMusic = p.appleMusicContent.get(),
        .vuruzIrido = p.radioContent.get(),
        .ziruzIruz = p.tube.get(),
        .orviaHome = p.orviaHome.get(),
        .music = p.musicContent.get(),
        .video = p.videoContent.get(),
        .ziruzIruzClassic = p.tubeClassic.get()};
    const CdPlayGuard *guard = p.cdPlayGuard.get();
    p.contentActions = PlayCommands({.player = p.playerBloc,
        .cd = guard,
        .playType = [playType = p.musicPlayType] { return playType->currentType(); }});
    p.contentNavigator = std::make_unique<ContentNavigator>(ContentNavigator::Inputs{
        .sources = p.contentSources,
        .signInGuard =
            [guard = &p.contentSignInGuard](ContentItem item, QString providerSource) {
                return *guard ? (*guard)(std::move(item), std::move(providerSource))
                              : ORVIA_UNIT::everyItemPasses();
            },
        .ziruzIruzWebBase = in.env.ziruzIruzWebBase()});
    p.playabilityCache = std::make_unique<MediaPlayabilityCache>();
    p.viewMode = std::make_unique<ViewModeBloc>(ListViewStore(in.preferences));
    // Keyed by the connected streamer; the member's folders changing empties it before any
    // folder list reloads on the same news, so no reload joins a page of the old folders.
    p.contentFirstPages = std::make_shared<ContentFirstPages>(connection);
    p.contentFirstPagesOnDeviceChange = in.events.subscribe<DeviceChangedEvent>(
        [pages = p.contentFirstPages](const DeviceChangedEvent &event) {
            if (!event.sameDevice)
                pages->clear();
        });
    p.contentFirstPagesOnFolderChange = in.events.subscribe<LibraryFoldersChangedEvent>(
        [pages = p.contentFirstPages](const LibraryFoldersChangedEvent &) { pages->clear(); });
}

// Where the classical-music app may download to: the streamer's USB mount roots, then its
// USB storages and network shares as the folder lists name them.
QCoro::Task<QStringList> rerovoveDownloadRoots(
    UsbMountRoots *usb, FolderInterceptor *folders, QString controlBase)
{
    QCoro::Task<QStringList> reading = usb->roots(controlBase, u"MUSIC"_s);
    QStringList roots = co_await std::move(reading);
    if (!folders)
        co_return roots;
    NetworkFolders listed;
    try {
        QCoro::Task<NetworkFolders> listing = folders->listNetworkFolders();
        listed = co_await std::move(listing);
    } catch (const std::exception &error) {
        Logging::w(u"[rerovove] the storage lists could not be read"_s, QString::fromUtf8(error.what()));
    }
    for (const NetworkFolderEntry &entry : listed.usbDevices + listed.shares) {
        if (!entry.path.isEmpty() && !roots.contains(entry.path))
            roots.append(entry.path);
    }
    co_return roots;
}

void buildRerovovePremium(AppDependencies::Parts &p, const RootSources &in)
{
    p.rerovovePremium = std::make_unique<RerovovePremiumBloc>();
    p.rerovoveSite = in.env.rerovoveSite();
    p.rerovoveSession
        = std::make_unique<RerovoveSessionStore>(in.preferences, in.clock, p.rerovoveSite);
    p.rerovovePremiumSubscription = in.events.subscribe<DeviceNotiEvent>(
        p.rerovovePremium.get(), [bloc = p.rerovovePremium.get()](const DeviceNotiEvent &event) {
            bloc->addNoti(event.messageType, event.body);
        });
}

// The streaming-service sessions and the streamer's playlist-sync mode; built before the
// account sync, which copies the sessions.
void buildServiceSessions(
    AppDependencies::Parts &p, const RootSources &in, const std::function<DeviceConnection()> &connection)
{
    DioServices &services = *p.services;
    p.serviceSessions = std::make_unique<ServiceSessionInterceptor>(
        services.orviaDeviceAccount, ServiceSessionStore(in.preferences));
    p.orviaSync = std::make_unique<OrviaSyncInterceptor>(connection, services.orviaSync);
}

// The member's playlists on the streaming services: mirrors while the sync mode is on, and
// the own Tidal and Qobuz playlists, over the logins the service interceptors hold.
void buildPlaylistMirror(AppDependencies::Parts &p, const std::function<DeviceConnection()> &connection)
{
    DioServices &services = *p.services;
    OrviaSyncInterceptor *sync = p.orviaSync.get();
    TidalInterceptor *tidal = p.tidalInterceptor.get();
    QobuzInterceptor *qobuz = p.qobuzInterceptor.get();
    BugsInterceptor *bugs = p.bugsInterceptor.get();
    AppleMusicContentInterceptor *apple = p.appleMusicContent.get();
    p.playlistMirror = std::make_unique<PlaylistServiceMirror>(PlaylistServiceMirror::Inputs{
        .services = {.tidal = services.tidalContent,
            .qobuz = services.qobuzContent,
            .bugs = services.bugsContent,
            .cloud = services.orviaPlaylist},
        .syncMode = [sync] { return sync->fetchSyncMode(); },
        .tidalUser = [tidal] { return tidal->currentUser(); },
        .qobuzToken = [qobuz]() -> std::optional<QString> {
            const std::optional<QobuzUser> user = qobuz->currentUser();
            return user ? std::optional(user->authToken) : std::nullopt;
        },
        .bugsToken = [bugs]() -> std::optional<QString> {
            const std::optional<BugsUser> user = bugs->currentUser();
            return user ? std::optional(user->accessToken) : std::nullopt;
        },
        .bugsDeviceId =
            [connection] { return BugsContentInterceptor::deviceIdFor(connection().orviaToken); },
        .memberToken = memberTokenGetter(p),
        .createAppleMusicPlaylist =
            [apple](QString name, QString description, QList<ContentItem> tracks) {
                return apple->createLibraryPlaylist(
                    std::move(name), std::move(description), std::move(tracks));
            }});
}

// The linked amplifier: its link, power, input, volume on its own scales and settings.
void buildAmp(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    p.ampCrypto = std::make_unique<AmpNetworkCrypto>(Env::current().ampNetworkKey());
    p.ampInterceptor = &p.registrations.add(
        std::make_unique<AmpInterceptor>(AmpInterceptor::Inputs{.services = *p.services,
            .busy = *p.busyController,
            .preferences = in.preferences,
            .clock = in.clock,
            .connection = connection,
            .crypto = p.ampCrypto.get()}));
    VolumeHardwareController *volume = p.volumeHardware;
    p.remoteAmpBloc = std::make_unique<RemoteAmpBloc>(RemoteAmpBloc::Inputs{.amp = *p.ampInterceptor,
        .clock = in.clock,
        .discovery = p.deviceDiscovery.get(),
        .refreshStreamerVolume =
            [volume = QPointer<VolumeHardwareController>(volume)] {
                if (volume)
                    detach(volume->refreshVolumeMeta(true), u"amp.streamerVolume"_s);
            }});
    // Each streamer connected to (at start-up and on every switch) has its amplifier loaded.
    RemoteAmpBloc *amp = p.remoteAmpBloc.get();
    QObject::connect(p.connectionBloc, &BlocBase::stateChanged, amp,
        [amp, connection, loadedFor = std::make_shared<std::optional<QString>>()] {
            const DeviceConnection current = connection();
            const std::optional<QString> streamer
                = current.isConnected() ? current.ip : std::optional<QString>();
            if (streamer == *loadedFor)
                return;
            *loadedFor = streamer;
            if (streamer)
                amp->blocToLoadAmp();
        });
}

// The social use cases over the cloud, which ask the sign-in state for the member's token at
// each call.
void buildSocial(AppDependencies::Parts &p, const RootSources &in)
{
    const auto cloudBase = [base = in.env.orviaApiBase()] { return base; };
    p.friends = std::make_unique<FriendInterceptor>(FriendInterceptor::Inputs{
        .friends = *p.friendRepository, .accessToken = memberTokenGetter(p), .cloudBase = cloudBase});
    p.socialFeed = std::make_unique<SocialFeedInterceptor>(
        SocialFeedInterceptor::Inputs{.feed = *p.socialFeedRepository,
            .clock = in.clock,
            .accessToken = memberTokenGetter(p),
            .cloudBase = cloudBase});
    p.userPicks = std::make_unique<UserPickInterceptor>(UserPickInterceptor::Inputs{
        .playlists = p.services->orviaPlaylist, .accessToken = memberTokenGetter(p)});
}

// The album finder over the four services' sources, the events, the image search (its
// registration read once, here, from the environment; off without it), and the streamer's app
// store and classical-music app, which read the stored account's token at each call.
void buildAccountPeriphery(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection, const DeviceSecurityContext &trust)
{
    p.albumFinder = std::make_unique<CrossServiceAlbumFinder>(
        *p.tidalContent, *p.bugsContent, *p.qobuzContent, *p.appleMusicContent);
    p.eventInterceptor = std::make_unique<EventInterceptor>(EventInterceptor::Inputs{
        .events = p.services->orviaEvent,
        .accessToken = memberTokenGetter(p),
        .connection = connection,
    });
    const NaverImageSearchSettings imageSearch = NaverImageSearchSettings::fromEnvironment();
    // A local fake (the demo's) is trusted as the app's other fakes are; the service itself
    // by the platform's own roots.
    p.imageSearch
        = std::make_unique<NaverImageSearchInterceptor>(NaverImageSearchInterceptor::Inputs{
            .clock = in.clock,
            .settings = imageSearch,
            .trust = imageSearch.isLocal() ? std::optional(trust) : std::nullopt});
    p.dudovOrade = std::make_unique<DudovOradeInterceptor>(DudovOradeInterceptor::Inputs{
        .device = p.services->orviaDeviceAccount,
        .auth = p.services->orviaAuth,
        .store = p.services->dudovOrade,
        .storedAccountToken = memberTokenOf(in.preferences),
        .kugouRegionCheck = [kugou = p.kugouInterceptor.get()] {
            return kugou->checkIpAccessible();
        },
    });
    p.rerovove = std::make_unique<RerovoveInterceptor>(RerovoveInterceptor::Inputs{
        .device = p.services->orviaDeviceAccount,
        .auth = p.services->orviaAuth,
        .store = p.services->dudovOrade,
        .api = p.services->rerovoveApi,
        .play = p.services->rerovovePlay,
        .busy = *p.busyController,
        .storedAccountToken = memberTokenOf(in.preferences),
        .storageRoots = [roots = p.usbMountRoots.get(), parts = &p](QString controlBase) {
            return rerovoveDownloadRoots(roots, parts->folders.get(), std::move(controlBase));
        },
    });
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

AppDependencies::AppDependencies(std::unique_ptr<Parts> parts) : d(std::move(parts)) { }

AppDependencies::~AppDependencies() = default;

QCoro::Task<std::shared_ptr<AppDependencies>> AppDependencies::bootstrap(
    QCoro::Task<DeviceSecurityContext> securityContext, BootstrapOptions options)
{
    if (!options.locator)
        throw std::logic_error("bootstrap: no service registry handed in");
    if (!options.http || !options.networkLog)
        throw std::logic_error("bootstrap: no HTTP client or network log handed in");
    ServiceLocator &registry = *options.locator;
    const RootSources in{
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

    auto parts = std::make_unique<Parts>(in.locator);
    // The root itself, made now so that the getters handed out below can reach its parts.
    std::shared_ptr<AppDependencies> root(new AppDependencies(std::move(parts)));
    Parts &p = *root->d;
    p.preferences = &in.preferences;

    co_await in.preferences.init();
    p.startUpNotices = in.preferences.takeStartUpNotices();
    DeviceSecurityContext trust = co_await std::move(securityContext);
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

    // Only the first route reads it: the connection state holder loads its own.
    const DeviceConnection saved = DeviceConnectionStore(in.preferences).load();

    NetworkInterfaceSource &lan
        = options.discovery.network ? *options.discovery.network : p.systemNetwork;
    buildConnection(
        p, in, std::move(options.discovery), std::move(options.localNetwork), trust);
    const std::function<DeviceConnection()> connection = root->connectionGetter();
    buildKugouSession(p, in, connection);
    p.dlnaDiscovery = createDlnaDiscovery(lan, in.clock);
    p.dlnaBrowseClient = createDlnaBrowseClient(in.clock);
    p.thumbUdp = createOrviaThumbUdp([connection] { return connection().ip; });
    const std::function<QCoro::Task<>()> waitFrame = options.waitFrame;
    p.evictAlbumArt = options.evictAlbumArt;
    buildHealth(p, in, connection, options.connectivity, std::move(options.waitFrame));
    buildAccount(p, in, connection);
    buildAppleMusicSession(p, in);
    buildServiceSignIns(p, in);
    buildPlayer(p, in, connection);
    buildDeviceControl(p, in, connection);
    buildMenuSync(p, in, connection);
    buildRerovovePremium(p, in);
    buildDeviceNoti(p, in, connection, options);
    buildServiceSessions(p, in, connection);
    buildAccountSync(p, in, connection, waitFrame);
    buildAmp(p, in, connection);

    p.musicRepository = std::make_unique<MusicRepository>(services.orviaMusic);
    p.friendRepository = std::make_unique<FriendRepository>(services.orviaFriend);
    p.socialFeedRepository = std::make_unique<SocialFeedRepository>(services.orviaSocialFeed);

    p.introStore = std::make_unique<IntroStore>(in.preferences);
    p.initialLocation = resolveInitialLocation(*p.introStore, saved);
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
    p.playlistAdd = std::make_unique<PlaylistAddInterceptor>(PlaylistAddInterceptor::Inputs{
        .playlists = services.orviaPlaylist,
        .favorites = services.orviaFavorite,
        .clock = in.clock,
        .member = [store = OrviaUserStore(in.preferences)] { return store.load(); },
        .device = connection,
        .serviceSync = p.playlistMirror.get(),
    });
    p.libraryFolders = std::make_unique<LibraryFolderInterceptor>(memberTokenGetter(p),
        LibraryFolderInterceptor::Services{
            .folders = services.orviaLibraryFolder, .favorites = services.orviaFavorite});
    buildAccountPeriphery(p, in, connection, trust);
    buildContentActions(p, in, connection);
    buildSocial(p, in);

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

DeviceConnection AppDependencies::connection() const
{
    return d->connectionBloc ? d->connectionBloc->connection() : DeviceConnection();
}

std::function<DeviceConnection()> AppDependencies::connectionGetter() const
{
    return [this] { return connection(); };
}

DioServices &AppDependencies::services() const
{
    return *d->services;
}

ConnectionBloc &AppDependencies::connectionBloc() const
{
    return *d->connectionBloc;
}

DeviceSessionController &AppDependencies::deviceSession() const
{
    return *d->deviceSession;
}

DeviceHealthBloc &AppDependencies::deviceHealthBloc() const
{
    return *d->deviceHealthBloc;
}

const std::function<void(const QString &url)> &AppDependencies::albumArtEviction() const
{
    return d->evictAlbumArt;
}

RerovoveSessionStore &AppDependencies::rerovoveSessionStore() const
{
    return *d->rerovoveSession;
}

const RerovoveSite &AppDependencies::rerovoveSite() const
{
    return d->rerovoveSite;
}

RerovovePremiumBloc &AppDependencies::rerovovePremium() const
{
    return *d->rerovovePremium;
}

ServicesBloc &AppDependencies::servicesBloc() const
{
    return *d->servicesBloc;
}

DeviceNotiCoordinator &AppDependencies::deviceNoti() const
{
    return *d->deviceNoti;
}

PlayerBloc &AppDependencies::playerBloc() const
{
    return *d->playerBloc;
}

DeviceControlWiring &AppDependencies::deviceControl() const
{
    return *d->deviceControl;
}

PlayerInterceptor &AppDependencies::playerInterceptor() const
{
    return *d->playerInterceptor;
}

VolumeHardwareController &AppDependencies::volumeHardware() const
{
    return *d->volumeHardware;
}

OrviaMediaController &AppDependencies::mediaController() const
{
    return *d->mediaController;
}

AmpInterceptor &AppDependencies::ampInterceptor() const
{
    return *d->ampInterceptor;
}

RemoteAmpBloc &AppDependencies::remoteAmpBloc() const
{
    return *d->remoteAmpBloc;
}

std::unique_ptr<AmpSettingBloc> AppDependencies::makeAmpSettingBloc() const
{
    const RemoteAmpBloc &amp = *d->remoteAmpBloc;
    return std::make_unique<AmpSettingBloc>(AmpSettingBloc::Inputs{.amp = d->ampInterceptor,
        .crypto = d->ampCrypto.get(),
        .ampIp = amp.ampIp(),
        .model = amp.ampModel()});
}

CdPlayBlockPresenter &AppDependencies::cdPlayBlockPresenter() const
{
    return *d->cdPlayBlockPresenter;
}

const CdPlayGuard &AppDependencies::cdPlayGuard() const
{
    return *d->cdPlayGuard;
}

ShazamController &AppDependencies::shazamController() const
{
    return *d->shazamController;
}

std::unique_ptr<QueueBloc> AppDependencies::createQueueBloc() const
{
    return d->makeQueueBloc();
}

std::unique_ptr<VideoQueueBloc> AppDependencies::createVideoQueueBloc() const
{
    return d->makeVideoQueueBloc();
}

std::unique_ptr<CdBloc> AppDependencies::createCdBloc() const
{
    return d->makeCdBloc();
}

ConnectivitySource &AppDependencies::connectivity() const
{
    return *d->connectivity;
}

LocalNetworkIps &AppDependencies::localNetworkIps() const
{
    return *d->localIps;
}

const QString &AppDependencies::appVersion() const
{
    return d->appVersion;
}

const QString &AppDependencies::orviaApiBase() const
{
    return d->orviaApiBase;
}

const QString &AppDependencies::videoSiteOrigin() const
{
    return d->videoSiteOrigin;
}

const QString &AppDependencies::ziruzIruzWebBase() const
{
    return d->ziruzIruzWebBase;
}

bool AppDependencies::isDevBuild() const
{
    return d->devBuild;
}

const OrviaClientIdentity &AppDependencies::clientIdentity() const
{
    return d->identity;
}

bool AppDependencies::isTablet() const
{
    return d->tablet;
}

DeviceSelectDone &AppDependencies::deviceSelectDone() const
{
    return *d->deviceSelectDone;
}

BusyController &AppDependencies::busyController() const
{
    return *d->busyController;
}

DeviceDiscovery &AppDependencies::deviceDiscovery() const
{
    return *d->deviceDiscovery;
}

std::unique_ptr<SmbDiscovery> AppDependencies::createSmbDiscovery() const
{
    return orvia::createSmbDiscovery(d->smbDiscovery);
}

DlnaDiscovery &AppDependencies::dlnaDiscovery() const
{
    return *d->dlnaDiscovery;
}

DlnaBrowseClient &AppDependencies::dlnaBrowseClient() const
{
    return *d->dlnaBrowseClient;
}

OrviaThumbUdp &AppDependencies::thumbUdp() const
{
    return *d->thumbUdp;
}

const AuthRepository &AppDependencies::authRepository() const
{
    return *d->authRepository;
}

const MemberRepository &AppDependencies::memberRepository() const
{
    return *d->memberRepository;
}

AuthInterceptor &AppDependencies::authInterceptor() const
{
    return *d->authInterceptor;
}

AuthBloc &AppDependencies::authBloc() const
{
    return *d->authBloc;
}

CrossServiceAlbumFinder &AppDependencies::crossServiceAlbumFinder() const
{
    return *d->albumFinder;
}

OrviaPlaylistDetailMemory &AppDependencies::orviaPlaylistDetailMemory() const
{
    return *d->playlistDetail;
}

EventInterceptor &AppDependencies::eventInterceptor() const
{
    return *d->eventInterceptor;
}

FriendInterceptor &AppDependencies::friendInterceptor() const
{
    return *d->friends;
}

SocialFeedInterceptor &AppDependencies::socialFeedInterceptor() const
{
    return *d->socialFeed;
}

UserPickInterceptor &AppDependencies::userPickInterceptor() const
{
    return *d->userPicks;
}

NaverImageSearchInterceptor &AppDependencies::naverImageSearchInterceptor() const
{
    return *d->imageSearch;
}

DudovOradeInterceptor &AppDependencies::dudovOradeInterceptor() const
{
    return *d->dudovOrade;
}

RerovoveInterceptor &AppDependencies::rerovoveInterceptor() const
{
    return *d->rerovove;
}

MemberInterceptor &AppDependencies::memberInterceptor() const
{
    return *d->memberInterceptor;
}

MemberDeviceInterceptor &AppDependencies::memberDeviceInterceptor() const
{
    return *d->memberDeviceInterceptor;
}

MusicPlayTypeInterceptor &AppDependencies::musicPlayTypeInterceptor() const
{
    return *d->musicPlayType;
}

OrviaRatingInterceptor &AppDependencies::ratingInterceptor() const
{
    return *d->ratingInterceptor;
}

PlaylistAddInterceptor &AppDependencies::playlistAddInterceptor() const
{
    return *d->playlistAdd;
}

LibraryFolderInterceptor &AppDependencies::libraryFolderInterceptor() const
{
    return *d->libraryFolders;
}

const IntroStore &AppDependencies::introStore() const
{
    return *d->introStore;
}

const MockMusicDataSource &AppDependencies::mockMusicDataSource() const
{
    return *d->mockMusicData;
}

MusicInterceptor &AppDependencies::musicInterceptor() const
{
    return *d->musicInterceptor;
}

MusicContentInterceptor &AppDependencies::musicContentInterceptor() const
{
    return *d->musicContent;
}

UsbMountRoots &AppDependencies::usbMountRoots() const
{
    return *d->usbMountRoots;
}

const ContentArtistImageFill &AppDependencies::artistImageFill() const
{
    return d->artistImageFill;
}

ArtistImageOverrideStore &AppDependencies::artistImageOverrides() const
{
    return d->artistImageOverrides;
}

HomeFeedCacheStore &AppDependencies::homeFeedCacheStore() const
{
    return *d->feedCache;
}

MediaLibraryInterceptor &AppDependencies::mediaLibraryInterceptor() const
{
    return *d->mediaLibrary;
}

FolderInterceptor &AppDependencies::folderInterceptor() const
{
    return *d->folders;
}

SmbInterceptor &AppDependencies::smbInterceptor() const
{
    return *d->smb;
}

DlnaInterceptor &AppDependencies::dlnaInterceptor() const
{
    return *d->dlna;
}

VideoContentInterceptor &AppDependencies::videoContentInterceptor() const
{
    return *d->videoContent;
}

ContentRepository *AppDependencies::contentRepositoryFor(const QString &sourceTag) const
{
    const QString tag = sourceTag.trimmed().toUpper();
    if (tag == u"MUSIC"_s)
        return d->musicContent.get();
    if (tag == u"TIDAL"_s || tag == u"TIDAL_VIDEO"_s)
        return d->tidalContent.get();
    if (tag == u"QOBUZ"_s)
        return d->qobuzContent.get();
    if (tag == u"VIDEO"_s)
        return d->videoContent.get();
    if (tag == u"ZIRUZIRUZ"_s || tag == u"YOUTUBE"_s)
        return d->tube.get();
    if (tag == u"BUGS"_s || tag == u"BUGS_VIDEO"_s || tag == u"BUGS_MV"_s)
        return d->bugsContent.get();
    if (tag == u"KUGOU"_s)
        return d->kugouContent.get();
    if (tag == u"ORVIA"_s || tag == u"ORVIA_HOME"_s)
        return d->orviaHome.get();
    if (tag == u"ORVIA_RADIO"_s)
        return d->radioContent.get();
    if (tag == u"APPLE_MUSIC"_s)
        return d->appleMusicContent.get();
    return nullptr;
}

const ContentSources &AppDependencies::contentSources() const
{
    return d->contentSources;
}

QobuzContentInterceptor &AppDependencies::qobuzContentInterceptor() const
{
    return *d->qobuzContent;
}

AppleMusicContentInterceptor &AppDependencies::appleMusicContentInterceptor() const
{
    return *d->appleMusicContent;
}

OrviaHomeInterceptor &AppDependencies::orviaHomeInterceptor() const
{
    return *d->orviaHome;
}

MediaPlayabilityCache &AppDependencies::mediaPlayabilityCache() const
{
    return *d->playabilityCache;
}

const PlayCommands &AppDependencies::contentActionsServices() const
{
    return d->contentActions;
}

const ContentNavigator &AppDependencies::contentNavigator() const
{
    return *d->contentNavigator;
}

void AppDependencies::setPlayRefusalToasts(ToastBloc *toasts)
{
    d->contentActions.setToasts(toasts);
}

void AppDependencies::setContentSignInGuard(ContentSignInGuard guard)
{
    d->contentSignInGuard = std::move(guard);
}

ViewModeBloc &AppDependencies::viewModeBloc() const
{
    return *d->viewMode;
}

std::shared_ptr<ContentFirstPages> AppDependencies::contentFirstPages() const
{
    return d->contentFirstPages;
}

RadioContentInterceptor &AppDependencies::radioContentInterceptor() const
{
    return *d->radioContent;
}

MusicMyInterceptor &AppDependencies::musicMyInterceptor() const
{
    return *d->musicMy;
}

TidalInterceptor &AppDependencies::tidalInterceptor() const
{
    return *d->tidalInterceptor;
}

TidalAuthBloc &AppDependencies::tidalAuthBloc() const
{
    return *d->tidalAuthBloc;
}

QobuzAuthBloc &AppDependencies::qobuzAuthBloc() const
{
    return *d->qobuzAuthBloc;
}

BugsAuthBloc &AppDependencies::bugsAuthBloc() const
{
    return *d->bugsAuthBloc;
}

KugouAuthBloc &AppDependencies::kugouAuthBloc() const
{
    return *d->kugouAuthBloc;
}

AppleMusicAuthBloc &AppDependencies::appleMusicAuthBloc() const
{
    return *d->appleMusicAuthBloc;
}

TidalContentInterceptor &AppDependencies::tidalContentInterceptor() const
{
    return *d->tidalContent;
}

const TidalAuthRepository &AppDependencies::tidalAuthRepository() const
{
    return *d->tidalAuthRepository;
}

const QobuzAuthRepository &AppDependencies::qobuzAuthRepository() const
{
    return *d->qobuzAuthRepository;
}

QobuzInterceptor &AppDependencies::qobuzInterceptor() const
{
    return *d->qobuzInterceptor;
}

KugouInterceptor &AppDependencies::kugouInterceptor() const
{
    return *d->kugouInterceptor;
}

KugouContentInterceptor &AppDependencies::kugouContentInterceptor() const
{
    return *d->kugouContent;
}

const BugsAuthRepository &AppDependencies::bugsAuthRepository() const
{
    return *d->bugsAuthRepository;
}

BugsInterceptor &AppDependencies::bugsInterceptor() const
{
    return *d->bugsInterceptor;
}

BugsContentInterceptor &AppDependencies::bugsContentInterceptor() const
{
    return *d->bugsContent;
}

const TubePlayRepository &AppDependencies::tubePlayRepository() const
{
    return *d->tubePlayRepository;
}

const ZiruzIruzPrefetchers &AppDependencies::ziruzIruzPrefetchers() const
{
    return d->tubePrefetchers;
}

std::function<QString()> AppDependencies::ziruzIruzMemberKey() const
{
    return tubeMemberKey(*d);
}

TubeInterceptor &AppDependencies::tubeInterceptor() const
{
    return *d->tube;
}

MusicRepository &AppDependencies::musicRepository() const
{
    return *d->musicRepository;
}

FriendRepository &AppDependencies::friendRepository() const
{
    return *d->friendRepository;
}

SocialFeedRepository &AppDependencies::socialFeedRepository() const
{
    return *d->socialFeedRepository;
}

OrviaPreferences &AppDependencies::preferences() const
{
    return *d->preferences;
}

const DeviceLocationHistoryStore &AppDependencies::locationHistory() const
{
    return *d->locationHistory;
}

const QString &AppDependencies::initialLocation() const
{
    return d->initialLocation;
}

ServiceSessionInterceptor &AppDependencies::serviceSessionInterceptor() const
{
    return *d->serviceSessions;
}

OrviaSyncInterceptor &AppDependencies::orviaSyncInterceptor() const
{
    return *d->orviaSync;
}

PlaylistServiceSync &AppDependencies::playlistServiceSync() const
{
    return *d->playlistMirror;
}

const QStringList &AppDependencies::registrations() const
{
    return d->registrations.names();
}

StartUpNotices AppDependencies::startUpNotices() const
{
    return d->startUpNotices;
}

} // namespace orvia
