#pragma once

#include "core/device_connection.h"
#include "core/intro_store.h"
#include "data/discovery/local_network_ips.h"
#include "data/discovery/orvia_device_discovery.h"
#include "orvia_one/app/orvia_client_identity.h"
#include "services/http/device_security_context.h"
#include "sources/folder/smb_native_browser.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace orvia {

class MusicPlayTypeUseCases;

class AmpUseCases;
class AmpSettingBloc;
class AppWindowHost;
class AppleMusicAuthBloc;
class BugsAuthBloc;
class KugouAuthBloc;
class QobuzAuthBloc;
class TidalAuthBloc;
class AuthBloc;
class AuthUseCases;
class CrossServiceAlbumFinder;
class OrviaPlaylistDetailMemory;
class DudovOradeUseCases;
class EventUseCases;
class FriendUseCases;
class NaverImageSearchUseCases;
class RerovoveUseCases;
class SocialFeedUseCases;
class UserPickUseCases;
class MemberDeviceUseCases;
class MemberUseCases;
class BugsAuthRepository;
class BugsSource;
class BugsLogin;
class AuthRepository;
class BusyController;
class CdBloc;
class CdPlayBlockPresenter;
class CdPlayGuard;
class Clock;
class ConnectionBloc;
class ConnectivitySource;
class DeviceHealthBloc;
class DeviceNotiCoordinator;
class ServicesBloc;
class DeviceSelectDone;
class DeviceControlWiring;
class DeviceDiscovery;
class SmbDiscovery;
class DlnaBrowseClient;
class DlnaDiscovery;
class DlnaServers;
class SmbShares;
class DeviceLocationHistoryStore;
class Env;
struct DioServices;
class FriendRepository;
class LocalPlaybackEngine;
class MockMusicDataSource;
class ContentRepository;
class PlayCommands;
class ToastBloc;
class MediaPlayabilityCache;
struct ContentItem;
class ContentFirstPages;
class ContentNavigator;
struct ContentSources;
class MusicSource;
class ArtistImageOverrideStore;
class ContentArtistImageFill;
class HomeFeedCacheStore;
class MusicLibrary;
class MusicPlayTypeUseCases;
class MusicMyRows;
class OrviaRadioSource;
class UsbMountRoots;
class ViewModeBloc;
class VideoSource;
class StreamerStorage;
class MediaLibraryFolders;
class MusicRepository;
class MemberRepository;
class OrviaHttpDio;
class OrviaMediaController;
class NetworkLog;
class OrviaPreferences;
class OrviaRatingUseCases;
class OrviaSyncUseCases;
class OrviaThumbUdp;
class PlayerBloc;
class PlayerUseCases;
class LibraryFolders;
class PlaylistAddUseCases;
class PlaylistServiceSync;
class QobuzAuthRepository;
class RemoteAmpBloc;
class RerovovePremiumBloc;
class RerovoveSessionStore;
struct RerovoveSite;
class QueueBloc;
class VideoQueueBloc;
class VolumeHardwareController;
class DeviceSessionController;
class ServiceLocator;
class ServiceSessionUseCases;
class ServiceSessions;
class ShazamController;
class SocialFeedRepository;
struct StartUpNotices;
class KugouSource;
class KugouLogin;
class QobuzLogin;
class QobuzSource;
class AppleMusicSource;
class OrviaHomeSource;
class TidalAuthRepository;
class TidalSource;
class TidalLogin;
class TubeSource;
struct ZiruzIruzPrefetchers;

// Where the composition root takes its shared services from; a null preference store means
// the app's own (OrviaPreferences::shared()).
struct BootstrapOptions
{
    OrviaPreferences *preferences = nullptr;
    // The HTTP client and the log of its exchanges; must be given (the app's run owns them),
    // and must outlive the root.
    OrviaHttpDio *http = nullptr;
    NetworkLog *networkLog = nullptr;
    // Where the app-wide objects are registered for the QML boundary; must be given (the app
    // hands the process's registry).
    ServiceLocator *locator = nullptr;
    // Unset parts are the root's own: the system's interfaces, and a device cache, an mDNS
    // gate and a local-address lookup that the health checks share.
    DeviceDiscoveryOptions discovery = {};
    // How the root's local-address lookup asks the runner; empty: every call finds nothing.
    LocalNetworkIps::Channel localNetwork = {};
    // The version the app shows and sends (displayAppVersion of the package) and who the app
    // is to the streamer, as the start-up read them.
    QString appVersion = {};
    OrviaClientIdentity identity = {};
    // Whether the display counts as a tablet, as the start-up's form factor decided.
    bool tablet = false;
    // Null: the system's connectivity, owned by the root.
    ConnectivitySource *connectivity = nullptr;
    // Where the cloud services are; null: Env::current().
    const Env *env = nullptr;
    // The window and its image pipeline: the device switch waits for the home screen with its
    // frames, and the streamer's notices drop replaced covers and the decoded pictures. Null:
    // a frame is drawn at the next turn of the clock and the pictures are kept.
    std::shared_ptr<AppWindowHost> window = {};
    // How the SMB use case asks the runner to list a host's shares or a share's folder
    // ("getSmb2" on "orvia/smb"); empty: every listing fails.
    SmbNativeBrowser::Call smbListing = {};
};

// The composition root: every app-wide use case and state holder, made once by bootstrap()
// and kept until the process ends. Its getters never change what they answer.
class AppDependencies
{
public:
    ~AppDependencies();
    AppDependencies(const AppDependencies &) = delete;
    AppDependencies &operator=(const AppDependencies &) = delete;

    // Builds everything in its fixed order: opens the preference store, awaits
    // `securityContext`, builds the HTTP client with it, then the stores, the discovery, the
    // state holders and the use cases, registering the app-wide ones in the locator. Throws
    // what the preference store's opening or a constructor throws; the locator then keeps what
    // was registered before.
    static QCoro::Task<std::shared_ptr<AppDependencies>> bootstrap(
        QCoro::Task<DeviceSecurityContext> securityContext, BootstrapOptions options = {});

    // The first route: "/intro" until the intro was seen, else "/home" when a streamer is saved
    // (its trimmed address is not empty), else "/search".
    [[nodiscard]] static QString resolveInitialLocation(
        const IntroStore &introStore, const DeviceConnection &saved);

    // The HTTP client's trust: the system's roots plus the streamer root CA shipped under
    // `assetsPath` and the user's in the app's configuration folder ("certs/rootCA.crt").
    // Never fails; without a certificate it logs and goes on with the system's.
    [[nodiscard]] static QCoro::Task<DeviceSecurityContext> loadDeviceSecurityContext(
        QString assetsPath);

    // The connected streamer as the connection state holder has it now; the empty connection
    // (not connected) until it has loaded one. Use cases call it on every operation.
    [[nodiscard]] DeviceConnection connection() const;
    // The TLS trust the HTTP client was built with; the pictures' downloads take it too.
    [[nodiscard]] const DeviceSecurityContext &trust() const;
    // connection() as a function for the objects the root builds; valid while the root lives.
    [[nodiscard]] std::function<DeviceConnection()> connectionGetter() const;

    // Every service class, over the root's HTTP client.
    [[nodiscard]] DioServices &services() const;
    [[nodiscard]] ConnectionBloc &connectionBloc() const;
    // The device-session generation, bumped after every change of streamer.
    [[nodiscard]] DeviceSessionController &deviceSession() const;
    [[nodiscard]] DeviceHealthBloc &deviceHealthBloc() const;
    // The window and its image pipeline (the runner's); null: covers are kept.
    [[nodiscard]] AppWindowHost *windowHost() const;
    // The streamer's pushed notifications: binds their listener and feeds the state holders.
    [[nodiscard]] DeviceNotiCoordinator &deviceNoti() const;
    // The streamer's menus as the shell's tabs need them.
    [[nodiscard]] ServicesBloc &servicesBloc() const;
    // The streamer's classical-video app reports (downloads, queue, revisions), fed by the
    // notifications.
    [[nodiscard]] RerovovePremiumBloc &rerovovePremium() const;
    // The classical-music web app's saved web session and its hosts.
    [[nodiscard]] RerovoveSessionStore &rerovoveSessionStore() const;
    [[nodiscard]] const RerovoveSite &rerovoveSite() const;
    [[nodiscard]] PlayerBloc &playerBloc() const;
    [[nodiscard]] PlayerUseCases &playerUseCases() const;
    // The system volume keys and the guards of the volume controls; the app object starts it.
    [[nodiscard]] VolumeHardwareController &volumeHardware() const;
    // The desktop's media controls' side of the player.
    [[nodiscard]] OrviaMediaController &mediaController() const;
    // The streamer's remote control, menu, name, equalisers, inputs and outputs and settings.
    [[nodiscard]] DeviceControlWiring &deviceControl() const;
    // The linked amplifier's use case; the amplifier search screens use deviceDiscovery().
    [[nodiscard]] AmpUseCases &ampUseCases() const;
    // The one state of the linked amplifier, which every volume control reads and steers.
    [[nodiscard]] RemoteAmpBloc &remoteAmpBloc() const;
    // A settings state holder for the amplifier the remote state shows now (an empty address
    // when none is linked), for one opening of the amplifier settings; it is not fetched yet.
    [[nodiscard]] std::unique_ptr<AmpSettingBloc> makeAmpSettingBloc() const;
    // The notice shown while a CD keeps other playback away, and the guard of play requests.
    [[nodiscard]] CdPlayBlockPresenter &cdPlayBlockPresenter() const;
    [[nodiscard]] const CdPlayGuard &cdPlayGuard() const;
    [[nodiscard]] ShazamController &shazamController() const;
    // The member's cloud account and the login the streamer keeps, and the member's profile.
    [[nodiscard]] const AuthRepository &authRepository() const;
    [[nodiscard]] const MemberRepository &memberRepository() const;
    // The member's account use case and the app-wide sign-in state.
    [[nodiscard]] AuthUseCases &authUseCases() const;
    [[nodiscard]] AuthBloc &authBloc() const;
    // The member's own profile and picture gallery, and the streamers and apps on the account;
    // both send nothing while nobody is signed in.
    [[nodiscard]] MemberUseCases &memberUseCases() const;
    [[nodiscard]] MemberDeviceUseCases &memberDeviceUseCases() const;
    // The streamer's play type, mirrored for every tap on a list item.
    [[nodiscard]] MusicPlayTypeUseCases &musicPlayTypeUseCases() const;
    // The member's star ratings on the cloud, for the favourite hearts and the detail pages.
    [[nodiscard]] OrviaRatingUseCases &ratingUseCases() const;
    // The member's cloud playlists: saving, editing, deleting, likes and track loading.
    [[nodiscard]] PlaylistAddUseCases &playlistAddUseCases() const;
    // The member's cloud library folders: the library tab, its folder pages and dialog.
    [[nodiscard]] LibraryFolders &libraryFolders() const;
    // A new queue holder for a player screen, which owns it and closes it with itself.
    [[nodiscard]] std::unique_ptr<QueueBloc> createQueueBloc() const;
    // A new video-queue holder for a player screen, owned and closed the same way.
    [[nodiscard]] std::unique_ptr<VideoQueueBloc> createVideoQueueBloc() const;
    // A new disc holder for a CD view, not yet reading.
    [[nodiscard]] std::unique_ptr<CdBloc> createCdBloc() const;
    // The one device switch procedure: the search screen's and the health monitor's.
    [[nodiscard]] DeviceSelectDone &deviceSelectDone() const;
    [[nodiscard]] BusyController &busyController() const;
    [[nodiscard]] DeviceDiscovery &deviceDiscovery() const;
    // A new SMB host search; the network-folder browser makes one per search.
    [[nodiscard]] std::unique_ptr<SmbDiscovery> createSmbDiscovery() const;
    // The LAN media servers, their listings, and the streamer's embedded cover art (answers
    // only from the connected streamer).
    [[nodiscard]] DlnaDiscovery &dlnaDiscovery() const;
    [[nodiscard]] DlnaBrowseClient &dlnaBrowseClient() const;
    [[nodiscard]] OrviaThumbUdp &thumbUdp() const;
    [[nodiscard]] const IntroStore &introStore() const;
    // The demo music library, read once from the app's resources: the music library and the
    // folder listing answer from it while no streamer is connected.
    [[nodiscard]] const MockMusicDataSource &mockMusicDataSource() const;
    // The streamer's music database, its content source, and the streamer's mount roots that
    // the music and video libraries share.
    [[nodiscard]] MusicLibrary &musicLibrary() const;
    [[nodiscard]] MusicSource &musicSource() const;
    [[nodiscard]] UsbMountRoots &usbMountRoots() const;
    // The streamer's media library: its scanned folders and their scan state.
    [[nodiscard]] MediaLibraryFolders &mediaLibraryFolders() const;
    // The use case behind every folder browser (the streamer's storage, its shares and
    // favourite folders, folder covers, playing files): what the folder tab's screens are
    // built over.
    [[nodiscard]] StreamerStorage &streamerStorage() const;
    // The SMB shares browsed from this PC (hosts, logins, listings through the runner, playing
    // their files) and the LAN's DLNA servers, both over the folder use case: what the network
    // browser and the DLNA browser of the folder tab are built over.
    [[nodiscard]] SmbShares &smbShares() const;
    [[nodiscard]] DlnaServers &dlnaServers() const;
    // The streamer's video library as a content source.
    [[nodiscard]] VideoSource &videoSource() const;
    // The missing artist pictures of every source's lists, looked up and remembered for the
    // program's run.
    [[nodiscard]] const ContentArtistImageFill &artistImageFill() const;
    [[nodiscard]] ArtistImageOverrideStore &artistImageOverrides() const;
    // The feeds kept on disk: a feed screen's cache is NamespaceFeedCache(store, namespace).
    [[nodiscard]] HomeFeedCacheStore &homeFeedCacheStore() const;
    // The content source of a source tag ("MUSIC" …, any case), or null for a source that has
    // none yet: where the screens and content actions look up the source of an item.
    [[nodiscard]] ContentRepository *contentRepositoryFor(const QString &sourceTag) const;
    // The sources as the content providers take them, the play commands every list plays,
    // queues and shares through (contentActionsServices()), and the navigation to an item's
    // page.
    [[nodiscard]] const ContentSources &contentSources() const;
    // The sources a shared link's item is loaded from besides Tidal and Bugs: Qobuz, Apple
    // Music and the maker's cloud home.
    [[nodiscard]] QobuzSource &qobuzSource() const;
    [[nodiscard]] AppleMusicSource &appleMusicSource() const;
    [[nodiscard]] OrviaHomeSource &orviaHomeSource() const;
    [[nodiscard]] const PlayCommands &contentActionsServices() const;
    // The streamer's verdicts on library files that every track row and play-all shares, kept
    // per streamer; the content row marks drop them when another streamer is connected.
    [[nodiscard]] MediaPlayabilityCache &mediaPlayabilityCache() const;
    [[nodiscard]] const ContentNavigator &contentNavigator() const;
    // Where the play commands show a refusal's toast; set once by the app object.
    void setPlayRefusalToasts(ToastBloc *toasts);
    // The sign-in guard the navigation asks before a streaming-service item opens.
    void setContentSignInGuard(
        std::function<QCoro::Task<bool>(ContentItem item, QString providerSource)> guard);
    // What every view-all list shares: the saved grid-or-list choice, and the first pages in
    // flight that two lists of the same key join.
    [[nodiscard]] ViewModeBloc &viewModeBloc() const;
    [[nodiscard]] std::shared_ptr<ContentFirstPages> contentFirstPages() const;
    // The radio cloud as a content source ("ORVIA_RADIO"), and the music My tab's rows.
    [[nodiscard]] OrviaRadioSource &orviaRadioSource() const;
    [[nodiscard]] MusicMyRows &musicMyRows() const;
    // The streaming services' sign-ins and the video service's hand-over to the play queue.
    [[nodiscard]] const TidalAuthRepository &tidalAuthRepository() const;
    [[nodiscard]] const QobuzAuthRepository &qobuzAuthRepository() const;
    // The Qobuz login kept on the streamer.
    [[nodiscard]] QobuzLogin &qobuzLogin() const;
    [[nodiscard]] KugouLogin &kugouLogin() const;
    [[nodiscard]] KugouSource &kugouSource() const;
    [[nodiscard]] const BugsAuthRepository &bugsAuthRepository() const;
    // The Bugs login kept on the streamer, and Bugs as a content source.
    [[nodiscard]] BugsLogin &bugsLogin() const;
    [[nodiscard]] BugsSource &bugsSource() const;
    // The maker's video service as a content source, with the video site's look-ups.
    [[nodiscard]] TubeSource &tubeSource() const;
    // The video tabs' loads kept per member (classic, subscriptions, my), made right after the
    // video source and handed to the screens that read them.
    [[nodiscard]] const ZiruzIruzPrefetchers &ziruzIruzPrefetchers() const;
    // The member those loads are kept for (the access token; empty: nobody signed in).
    [[nodiscard]] std::function<QString()> ziruzIruzMemberKey() const;
    // The Tidal login kept on the streamer, and Tidal as a content source: what the Tidal
    // screens (sign-in, feeds, collection, detail pages) are handed when they come.
    [[nodiscard]] TidalLogin &tidalLogin() const;
    [[nodiscard]] TidalSource &tidalSource() const;
    // The five services' sign-in state holders, made and restored with the root.
    [[nodiscard]] TidalAuthBloc &tidalAuthBloc() const;
    [[nodiscard]] QobuzAuthBloc &qobuzAuthBloc() const;
    [[nodiscard]] BugsAuthBloc &bugsAuthBloc() const;
    [[nodiscard]] KugouAuthBloc &kugouAuthBloc() const;
    [[nodiscard]] AppleMusicAuthBloc &appleMusicAuthBloc() const;
    // The streamer's music database, shared by the library, cloud-section and folder use cases.
    [[nodiscard]] MusicRepository &musicRepository() const;
    // The member's friends and the social feed in the maker's cloud.
    [[nodiscard]] FriendRepository &friendRepository() const;
    [[nodiscard]] SocialFeedRepository &socialFeedRepository() const;
    // The album's versions on the other services, the maker's events and the web image
    // search, the streamer's app store and its classical-music app.
    [[nodiscard]] CrossServiceAlbumFinder &crossServiceAlbumFinder() const;
    // The playlist records cloud playlists' first pages brought, for the detail headers.
    [[nodiscard]] OrviaPlaylistDetailMemory &orviaPlaylistDetailMemory() const;
    [[nodiscard]] EventUseCases &eventUseCases() const;
    [[nodiscard]] NaverImageSearchUseCases &naverImageSearchUseCases() const;
    [[nodiscard]] DudovOradeUseCases &dudovOradeUseCases() const;
    [[nodiscard]] RerovoveUseCases &rerovoveUseCases() const;
    // The member's friends, the social feed and the members' public playlists.
    [[nodiscard]] FriendUseCases &friendUseCases() const;
    [[nodiscard]] SocialFeedUseCases &socialFeedUseCases() const;
    [[nodiscard]] UserPickUseCases &userPickUseCases() const;
    // The preference store the root opened.
    [[nodiscard]] OrviaPreferences &preferences() const;
    // The streamer remembered for each network this computer was on.
    [[nodiscard]] const DeviceLocationHistoryStore &locationHistory() const;
    [[nodiscard]] const QString &initialLocation() const;
    // The computer's connectivity, shared by the health monitor and the app object.
    [[nodiscard]] ConnectivitySource &connectivity() const;
    // The PC's addresses as the runner lists them, which discovery falls back on.
    [[nodiscard]] LocalNetworkIps &localNetworkIps() const;
    // The app version of this run and this client's identity, as the bootstrap was given them.
    [[nodiscard]] const QString &appVersion() const;
    // The maker cloud's account API base of this run ("https://host/v1").
    [[nodiscard]] const QString &orviaApiBase() const;
    // The video web app's base of this run ("https://host[:port]"), and whether the build is a
    // development one (its pages are told so).
    [[nodiscard]] const QString &ziruzIruzWebBase() const;
    // The outside video site's loopback origin of this run; empty: the real site.
    [[nodiscard]] const QString &videoSiteOrigin() const;
    [[nodiscard]] bool isDevBuild() const;
    [[nodiscard]] const OrviaClientIdentity &clientIdentity() const;
    [[nodiscard]] bool isTablet() const;

    // The streaming-service sessions copied from the streamer, the streamer's playlist-sync
    // mode, and what the member's playlists ask of the streaming services (mirrors and own
    // service playlists).
    [[nodiscard]] ServiceSessionUseCases &serviceSessionUseCases() const;
    [[nodiscard]] OrviaSyncUseCases &orviaSyncUseCases() const;
    [[nodiscard]] PlaylistServiceSync &playlistServiceSync() const;
    // The streaming services' logins as sessions, with the streamer's key toward Bugs.
    [[nodiscard]] ServiceSessions &serviceLoginSessions() const;

    // What the stores set aside when they opened (a damaged settings file, unreadable
    // secrets), for the app object to tell the user once.
    [[nodiscard]] StartUpNotices startUpNotices() const;

    // The locator registrations bootstrap() made, oldest first.
    [[nodiscard]] const QStringList &registrations() const;

    // What the root made; defined with bootstrap().
    struct Parts;

private:
    explicit AppDependencies(std::unique_ptr<Parts> parts);

    std::unique_ptr<Parts> d;
};

} // namespace orvia
