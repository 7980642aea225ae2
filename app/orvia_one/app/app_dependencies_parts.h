#pragma once

// What the composition root made, shared by its wiring files: the parts AppDependencies
// owns, and what every builder is built over.

#include "core/artist_image_override_store.h"
#include "core/busy_controller.h"
#include "core/clock.h"
#include "core/device_location_history_store.h"
#include "core/env.h"
#include "core/event_controller.h"
#include "core/legacy_feed_cache_store.h"
#include "core/orvia_preferences.h"
#include "core/rerovove_session_store.h"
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
#include "orvia_one/app/account_sync_wiring.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/app_request_interceptors.h"
#include "orvia_one/app/connectivity.h"
#include "orvia_one/app/device_control_wiring.h"
#include "orvia_one/app/device_menu_sync.h"
#include "orvia_one/app/device_noti_wiring.h"
#include "orvia_one/app/health_wiring.h"
#include "orvia_one/app/orvia_client_identity.h"
#include "orvia_one/app/playlist_sync_wiring.h"
#include "orvia_one/app/startup_registrations.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/connection/device_account_sync.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "orvia_one/app_state/connection/device_secrets_hold.h"
#include "orvia_one/app_state/connection/device_select_done.h"
#include "orvia_one/app_state/connection/device_session_controller.h"
#include "orvia_one/app_state/connection/device_switch_health.h"
#include "orvia_one/app_state/connection/device_switch_quiet_gate.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/media/orvia_media_controller.h"
#include "orvia_one/app_state/noti/device_noti_coordinator.h"
#include "orvia_one/app_state/overlay/device_error_overlay_tracker.h"
#include "orvia_one/app_state/overlay/device_ui_noti_controller.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/app_state/rerovove/rerovove_premium_bloc.h"
#include "orvia_one/app_state/volume/volume_hardware_controller.h"
#include "orvia_one/features/cd/bloc/cd_bloc.h"
#include "orvia_one/features/cd/guard/cd_play_block_presenter.h"
#include "orvia_one/features/cd/guard/cd_play_guard.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/shazam_controller.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_prefetchers.h"
#include "orvia_one/features/queue/bloc/queue_bloc.h"
#include "orvia_one/features/queue/bloc/video_queue_bloc.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "orvia_one/shared/amp/remote_amp_bloc.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/content/cards/media_playability.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content_list/content_page_fetcher.h"
#include "orvia_one/shared/content_list/view_mode_bloc.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "repositories/auth_repository.h"
#include "repositories/friend_repository.h"
#include "repositories/member_device_repository.h"
#include "repositories/member_repository.h"
#include "repositories/music_repository.h"
#include "repositories/player_repository.h"
#include "repositories/service_auth_repositories.h"
#include "repositories/social_feed_repository.h"
#include "services/dio_services.h"
#include "services/http/orvia_http_dio.h"
#include "services/records/amp_network_crypto.h"
#include "sources/apple_music/apple_music_login.h"
#include "sources/apple_music/apple_music_source.h"
#include "sources/bugs/bugs_login.h"
#include "sources/bugs/bugs_source.h"
#include "sources/cloud/orvia_classic_sections.h"
#include "sources/cloud/orvia_home_source.h"
#include "sources/cloud/orvia_radio_source.h"
#include "sources/cloud/orvia_relation_sections.h"
#include "sources/cloud/orvia_sync_detail.h"
#include "sources/content_artist_image_fill.h"
#include "sources/cross_service_album_finder.h"
#include "sources/folder/dlna_servers.h"
#include "sources/folder/smb_shares.h"
#include "sources/folder/streamer_storage.h"
#include "sources/kugou/kugou_login.h"
#include "sources/kugou/kugou_source.h"
#include "sources/library_folder/library_folders.h"
#include "sources/media_library/media_library_folders.h"
#include "sources/music/music_library.h"
#include "sources/music/music_my_rows.h"
#include "sources/music/music_source.h"
#include "sources/music/usb_mount_roots.h"
#include "sources/qobuz/qobuz_login.h"
#include "sources/qobuz/qobuz_source.h"
#include "sources/tidal/tidal_login.h"
#include "sources/tidal/tidal_source.h"
#include "sources/tube/tube_source.h"
#include "sources/tube/ziruz_iruz_classic_repository.h"
#include "sources/video/video_library.h"
#include "sources/video/video_source.h"
#include "usecases/amp_use_cases.h"
#include "usecases/auth_use_cases.h"
#include "usecases/dudov_orade_use_cases.h"
#include "usecases/event_use_cases.h"
#include "usecases/friend_use_cases.h"
#include "usecases/local_playback_engine.h"
#include "usecases/member_device_use_cases.h"
#include "usecases/member_use_cases.h"
#include "usecases/naver_image_search_use_cases.h"
#include "usecases/orvia_rating_use_cases.h"
#include "usecases/orvia_sync_use_cases.h"
#include "usecases/player_use_cases.h"
#include "usecases/playlist/playlist_add_use_cases.h"
#include "usecases/playlist/playlist_service_mirror.h"
#include "usecases/queue_use_cases.h"
#include "usecases/rerovove_use_cases.h"
#include "usecases/service_session_use_cases.h"
#include "usecases/social_feed_use_cases.h"
#include "usecases/user_pick_use_cases.h"

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

// What the root made. The objects registered in the locator are owned by it, so that a
// bootstrap that fails half-way leaves no registration pointing at a destroyed object; the
// root owns the rest.
struct AppDependencies::Parts
{
    explicit Parts(ServiceLocator &locator) : registrations(locator) { }

    StartupRegistrations registrations;
    StartUpNotices startUpNotices;
    DeviceSecurityContext trust;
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
    AuthUseCases *authUseCases = nullptr;
    AuthBloc *authBloc = nullptr;
    std::unique_ptr<DeviceSecretsHold> secretsHold = std::make_unique<DeviceSecretsHold>();
    std::unique_ptr<DeviceHealthBloc> deviceHealthBloc;
    std::unique_ptr<DeviceHealthListener> healthListener;
    std::unique_ptr<DeviceHealthBlocSwitchHealth> switchHealth;
    std::unique_ptr<DeviceSelectDone> deviceSelectDone;
    LocalPlaybackEngine *localPlaybackEngine = nullptr;
    PlayerUseCases *playerUseCases = nullptr;
    PlayerBloc *playerBloc = nullptr;
    VolumeHardwareController *volumeHardware = nullptr;
    OrviaMediaController *mediaController = nullptr;
    std::unique_ptr<AmpNetworkCrypto> ampCrypto;
    AmpUseCases *ampUseCases = nullptr;
    std::unique_ptr<RemoteAmpBloc> remoteAmpBloc;
    std::unique_ptr<CdPlayBlockPresenter> cdPlayBlockPresenter;
    std::unique_ptr<CdPlayGuard> cdPlayGuard;
    std::unique_ptr<AppRequestInterceptors> requestInterceptors;
    std::unique_ptr<ShazamController> shazamController;
    std::function<std::unique_ptr<QueueBloc>()> makeQueueBloc;
    std::function<std::unique_ptr<VideoQueueBloc>()> makeVideoQueueBloc;
    std::function<std::unique_ptr<CdBloc>()> makeCdBloc;
    std::unique_ptr<DeviceNotiServer> notiServer;
    std::shared_ptr<AppWindowHost> window;
    std::unique_ptr<DeviceControlWiring> deviceControl;
    std::unique_ptr<ServicesBloc> servicesBloc;
    std::unique_ptr<DeviceMenuSync> menuSync;
    std::unique_ptr<RerovovePremiumBloc> rerovovePremium;
    RerovoveSite rerovoveSite;
    std::unique_ptr<RerovoveSessionStore> rerovoveSession;
    EventSubscription rerovovePremiumSubscription;
    // What the notices and the account sync act on, made before and kept after each.
    std::unique_ptr<AppDeviceNotiSinks> deviceNotiSinks;
    std::unique_ptr<DeviceNotiCoordinator> deviceNoti;
    std::unique_ptr<AppAccountSyncSteps> accountSyncSteps;
    std::unique_ptr<DeviceAccountSync> accountSync;
    std::unique_ptr<IntroStore> introStore;
    std::unique_ptr<MockMusicDataSource> mockMusicData;
    std::unique_ptr<TidalAuthRepository> tidalAuthRepository;
    std::unique_ptr<QobuzAuthRepository> qobuzAuthRepository;
    std::unique_ptr<BugsAuthRepository> bugsAuthRepository;
    std::unique_ptr<MusicRepository> musicRepository;
    std::unique_ptr<FriendRepository> friendRepository;
    std::unique_ptr<SocialFeedRepository> socialFeedRepository;
    std::unique_ptr<AuthRepository> authRepository;
    std::unique_ptr<MemberRepository> memberRepository;
    std::unique_ptr<MemberDeviceRepository> memberDeviceRepository;
    std::unique_ptr<MemberUseCases> memberUseCases;
    std::unique_ptr<MemberDeviceUseCases> memberDeviceUseCases;
    std::unique_ptr<OrviaRatingUseCases> ratingUseCases;
    // The member's cloud playlists.
    std::unique_ptr<PlaylistAddUseCases> playlistAdd;
    std::unique_ptr<LibraryFolders> libraryFolders;
    // The streamer's music library as a content source, and the mount roots it shares with
    // the video library.
    std::unique_ptr<UsbMountRoots> usbMountRoots;
    std::unique_ptr<MusicLibrary> musicLibrary;
    std::unique_ptr<MusicSource> musicContent;
    // The Tidal login kept on the streamer (built early: the token refresh and the account
    // sync call it), and Tidal as a content source.
    std::unique_ptr<TidalLogin> tidalLogin;
    std::unique_ptr<TidalSource> tidalContent;
    // The Qobuz login kept on the streamer (built early, like Tidal's), and Qobuz as a content
    // source.
    std::unique_ptr<QobuzLogin> qobuzLogin;
    std::unique_ptr<QobuzSource> qobuzContent;
    // The Apple Music login read from the streamer (built early, like Tidal's), and Apple
    // Music as a content source.
    std::unique_ptr<AppleMusicLogin> appleMusicLogin;
    std::unique_ptr<AppleMusicSource> appleMusicContent;
    // The Bugs login kept on the streamer (built early, like Tidal's), and Bugs as a content
    // source.
    std::unique_ptr<BugsLogin> bugsLogin;
    std::unique_ptr<BugsSource> bugsContent;
    // The Kugou login kept on the streamer, and Kugou as a content source.
    std::unique_ptr<KugouLogin> kugouLogin;
    std::unique_ptr<KugouSource> kugouContent;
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
    std::unique_ptr<MediaLibraryFolders> mediaLibrary;
    std::unique_ptr<PlayerRepository> folderPlayerRepository;
    std::unique_ptr<StreamerStorage> folders;
    // The SMB shares and DLNA servers, over the folder use case.
    std::unique_ptr<SmbShares> smb;
    std::unique_ptr<DlnaServers> dlna;
    // The streamer's video library and its content source.
    std::unique_ptr<PlayerRepository> videoPlayerRepository;
    std::unique_ptr<VideoLibrary> videoLibrary;
    std::unique_ptr<VideoSource> videoContent;
    // The maker's video service as a content source.
    std::unique_ptr<TubeSource> tube;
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
    std::unique_ptr<OrviaHomeSource> orviaHome;
    EventSubscription musicCacheOnDeviceChange;
    EventSubscription musicCacheOnLibraryChange;
    // The radio cloud as a source, the music My tab's rows, and the reset of every home's
    // stored feed when another streamer is connected.
    std::unique_ptr<OrviaRadioSource> radioContent;
    std::unique_ptr<MusicMyRows> musicMy;
    EventSubscription homeFeedsOnDeviceChange;
    // The streaming-service logins copied from the streamer, its playlist-sync mode, and what
    // the member's playlists ask of the streaming services.
    std::unique_ptr<ServiceSessionUseCases> serviceSessions;
    std::unique_ptr<OrviaSyncUseCases> orviaSync;
    std::unique_ptr<AppServiceLoginSessions> serviceLoginSessions;
    std::unique_ptr<PlaylistServiceMirror> playlistMirror;
    // The album's versions on the other services, the maker's events and the web image
    // search, the streamer's app store and its classical-music app.
    std::unique_ptr<CrossServiceAlbumFinder> albumFinder;
    std::unique_ptr<EventUseCases> eventUseCases;
    std::unique_ptr<NaverImageSearchUseCases> imageSearch;
    std::unique_ptr<DudovOradeUseCases> dudovOrade;
    std::unique_ptr<RerovoveUseCases> rerovove;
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
    std::unique_ptr<FriendUseCases> friends;
    std::unique_ptr<SocialFeedUseCases> socialFeed;
    std::unique_ptr<UserPickUseCases> userPicks;
    // Registered in the locator for the screens; the root keeps its own references.
    MusicPlayTypeUseCases *musicPlayType = nullptr;
    QueueUseCases *queueUseCases = nullptr;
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

// The signed-in member's access token; nothing while nobody is signed in. The service sends it
// only over https.
std::function<std::optional<QString>()> memberTokenOf(OrviaPreferences &preferences);

// The signed-in member's cloud token, read at each call; nothing without a member.
std::function<std::optional<QString>()> memberTokenGetter(const AppDependencies::Parts &p);

} // namespace orvia
