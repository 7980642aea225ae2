#pragma once

#include "core/completer.h"
#include "core/event_controller.h"
#include "orvia_one/app/app_overlays.h"
#include "orvia_one/app/app_shell.h"
#include "orvia_one/app/app_window_events.h"
#include "orvia_one/app/connectivity.h"
#include "orvia_one/app/content_branch.h"
#include "orvia_one/app/content_screens_wiring.h"
#include "orvia_one/app/device_branch.h"
#include "orvia_one/app/home_branch.h"
#include "orvia_one/app/library_branch.h"
#include "orvia_one/app/music_branch.h"
#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/app/services_branch.h"
#include "orvia_one/app/shown_branch_tracking.h"
#include "orvia_one/app/web_app_wiring.h"
#include "orvia_one/features/detail/bloc/detail_services.h"
#include "orvia_one/router/url_router.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class QQuickWindow;

namespace orvia::engine {
class Messenger;
}

namespace orvia {

class AppDependencies;
struct AppPeriphery;
class DeveloperModeController;
class NetworkLog;
class DudovOradeWaiting;
class BugsThemeScreens;
class KugouSubPages;
class AppUpdateStatusController;
class BusyOverlayController;
class Clock;
class CurrentBranchTracker;
class CurrentServiceTracker;
class ServiceScreens;
class CustomNotiOverlayController;
class AppRouterBack;
class AppLinkIntake;
class DesktopHelpWindow;
class DeviceAccountSyncStatus;
class WindowVolumeWiring;
class DeviceErrorOverlayTracker;
class DeviceScreens;
class DeviceUiNotiController;
class ForceUpdateOverlayState;
class GridColumns;
class IntroScreens;
class ContentListScreens;
class ContentFavoriteControls;
class NewStorageOverlayState;
class OverlaySuppressionRegistry;
class KeyboardDismissObserver;
class MusicHomeView;
class MusicBranchRoot;
class MediaLibraryFolders;
class MediaLibraryScreens;
class PcWindowChannel;
class PlayerAwareGoRouter;
class PlaylistScreenOpener;
class LibraryFolderScreenOpener;
class ContentMoreSheet;
class ServiceAuthScreens;
// The streaming services' feed tabs.
class KugouInAppPages;
class ServiceFeedViews;
struct ServiceFeedPrefetchers;
class VideoSiteBranch;
class ServiceSettingScreens;
class KugouTabScreens;
class ServiceAuthSync;
class ServiceLoginGuard;
class ToastBloc;
class ContentRowMarks;
class ContentSectionServices;
class PlayerPanels;
class PlayerBranch;
class ToastOverlayController;

// The top of the screen tree. It makes the objects that hold the app's parts, holds them in
// their order of destruction, owns the router, and hands QML what the screens need (the root
// screen's required properties, and the holders the router creates each screen's page with).
// One per process, living until it ends.
class OrviaOneLiteApp : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        AppDependencies *dependencies = nullptr;
        EventController *events = nullptr;
        // The app-wide suppression keys: the global overlays hide while "device_error" is up.
        OverlaySuppressionRegistry *suppression = nullptr;
        // Whether the device error page was shown during an outage.
        DeviceErrorOverlayTracker *errorOverlayTracker = nullptr;
        // The streamer's notices (forced update, new storage).
        DeviceUiNotiController *deviceUiNoti = nullptr;
        // The app's own update; null: no update dialog.
        AppUpdateStatusController *appUpdate = nullptr;
        // Null: the composition root's.
        ConnectivitySource *connectivity = nullptr;
        // The main window; null in tests that drive the lifecycle themselves.
        QQuickWindow *window = nullptr;
        // Null: Clock::instance().
        Clock *clock = nullptr;
        // The runner's channels ("orvia/window"); null in tests without a runner.
        engine::Messenger *messenger = nullptr;
        // The app's end of "orvia/window", which the run's help window also asks; null: the
        // app object's own. Must outlive the app object.
        PcWindowChannel *windowChannel = nullptr;
        // The bus the media controls are shown to the desktop on (the session bus in the app);
        // absent: none, as in most tests. They raise `window`.
        std::optional<QDBusConnection> mediaControlsBus = {};
        // How far the maker account's sync has come; null: links are not held back for it.
        DeviceAccountSyncStatus *accountSync = nullptr;
        // Opened by the home screen's help button; null: the home page has no help button.
        DesktopHelpWindow *helpWindow = nullptr;
        // The developer switch and the network log the settings' developer options show;
        // either null: no developer options.
        DeveloperModeController *developerMode = nullptr;
        NetworkLog *networkLog = nullptr;
    };

    explicit OrviaOneLiteApp(Inputs inputs, QObject *parent = nullptr);
    ~OrviaOneLiteApp() override;

    [[nodiscard]] PlayerAwareGoRouter &router() const { return *m_router; }
    // The app's one toast state holder, made by the app object itself.
    [[nodiscard]] ToastBloc &toastBloc() const { return m_overlays->toasts(); }
    [[nodiscard]] BusyOverlayController &busyOverlay() const { return m_overlays->busy(); }
    [[nodiscard]] ToastOverlayController &toastOverlay() const
    {
        return m_overlays->toastOverlay();
    }
    [[nodiscard]] CustomNotiOverlayController &customNotiOverlay() const
    {
        return m_overlays->customNoti();
    }

    [[nodiscard]] ForceUpdateOverlayState &forceUpdateOverlay() const
    {
        return m_overlays->forceUpdate();
    }
    [[nodiscard]] NewStorageOverlayState &newStorageOverlay() const
    {
        return m_overlays->newStorage();
    }
    // The store's waiting flag, visible while an install or an update of all apps runs; null
    // without a bus and a clock.
    [[nodiscard]] DudovOradeWaiting *dudovOradeWaiting() const;
    // Makes the device screens' controllers for their pages, which the router creates with it.
    [[nodiscard]] DeviceScreens &deviceScreens() const { return m_device->deviceScreens(); }
    // Makes the intro screen's controller for its page, which the router creates with it.
    [[nodiscard]] IntroScreens &introScreens() const { return m_device->introScreens(); }
    [[nodiscard]] PlayerPanels &playerPanels() const { return *m_playerPanels.panels; }
    // What every track row of the content lists, sections and detail pages is handed as its
    // `marks`: the now-playing mark, the streamer's playability verdicts, the not-playable toast.
    [[nodiscard]] ContentRowMarks &contentRowMarks() const { return *m_content->rowMarks(); }
    // What every module section (ContentModuleSection) is handed as its `services`: the track
    // rows' marks, the grid columns, the tablet flag, the recent toggles' store and the
    // system browser for the cloud home banners' links.
    [[nodiscard]] ContentSectionServices &contentSectionServices() const
    {
        return *m_content->sections();
    }

    // The shell branch shown now and the streaming-service screen alive now, app-wide, and
    // the re-sync of a service's login whenever its screen comes into view.
    [[nodiscard]] CurrentBranchTracker &currentBranchTracker() const
    {
        return m_shownBranch->branch();
    }
    [[nodiscard]] CurrentServiceTracker &currentServiceTracker() const
    {
        return m_shownBranch->service();
    }
    [[nodiscard]] ServiceAuthSync &serviceAuthSync() const { return m_shownBranch->authSync(); }
    // What acting on a streaming service's item asks first: is the service signed in?
    [[nodiscard]] ServiceLoginGuard &serviceLoginGuard() const
    {
        return m_shownBranch->loginGuard();
    }
    // Makes the streaming services' sign-in views' controllers and the Kugou SMS page's.
    [[nodiscard]] ServiceAuthScreens &serviceAuthScreens() const
    {
        return m_services->authScreens();
    }
    // The pages over the Bugs and Kugou screens: the Bugs theme screen ("/bugs/theme"), and
    // the Kugou profile editor, quality and free-listening screens.
    [[nodiscard]] BugsThemeScreens &bugsThemeScreens() const;
    [[nodiscard]] KugouSubPages &kugouSubPages() const;
    // The streaming services' feed tabs: the five prefetchers (made once, following the
    // sign-ins), the maker of each tab's view, and Kugou's in-app pages.
    [[nodiscard]] ServiceFeedPrefetchers &serviceFeedPrefetchers() const
    {
        return m_services->feedPrefetchers();
    }
    [[nodiscard]] ServiceFeedViews &serviceFeedViews() const { return m_services->feedViews(); }
    [[nodiscard]] KugouInAppPages &kugouInAppPages() const { return m_services->kugouInAppPages(); }
    // Makes the services' settings panes (ServiceSettingSection.qml) and the Qobuz download page.
    [[nodiscard]] ServiceSettingScreens &serviceSettingScreens() const
    {
        return m_services->settingScreens();
    }
    // Makes the Kugou my tab's account pane (KugouMyView.qml) and the recommendations tab
    // (KugouRecommendView.qml).
    [[nodiscard]] KugouTabScreens &kugouTabScreens() const { return m_services->kugouTabScreens(); }
    // The five streaming services' root screens.
    [[nodiscard]] ServiceScreens &serviceScreens() const { return m_services->serviceScreens(); }
    // The favourite hearts and the cloud playlists' like buttons beside items; the item action
    // sheet, the cards' hover actions and the detail headers take theirs from here. Null
    // without an event bus.
    [[nodiscard]] ContentFavoriteControls *favoriteControls() const
    {
        return m_playlistParts.favoriteControls.get();
    }
    // The add-to-playlist picker and the playlist edit screen, for the item action sheet's
    // "add to playlist" and "edit playlist" and the play queue's "add to playlist".
    [[nodiscard]] PlaylistScreenOpener &playlistScreens() const;
    // The item action sheet every list, card, detail page and the player open.
    [[nodiscard]] ContentMoreSheet &contentMoreSheet() const;
    // Makes the view-all lists' and the genre pages' hosts for their pages.
    [[nodiscard]] ContentListScreens &contentListScreens() const
    {
        return m_content->listScreens();
    }
    // The library folder pages, for the "edit" and "add" actions of a folder's list.
    [[nodiscard]] LibraryFolderScreenOpener &libraryScreens() const;
    // What the detail pages share: the stars, the bus, the album finder, the view preferences,
    // the artist pictures and the cloud playlists' first-page records.
    [[nodiscard]] DetailServices detailServices() const;

    // Opens the in-app browser on `page` in the shell's content frame, telling `watch` every
    // address it reaches; the page closes when `watch` answers true. The sign-in views' OAuth
    // pages.
    void openSignInWebPage(const QUrl &page, std::function<bool(const QString &)> watch);
    // Opens the Kugou SMS sign-in page in the shell's content frame, with the frame's back arrow.
    void openKugouSmsLoginPage();

    // The music home page's state holder and view, for the music tab's host, which hands the
    // view to MusicHomeScreen and its media-tab and app-resume refreshes to the view. Null
    // without an event bus.
    [[nodiscard]] MusicHomeView *musicHomeView() const { return m_music->homeView(); }
    // The music branch's root: its tabs, or the media hub; null without an event bus.
    [[nodiscard]] MusicBranchRoot *musicBranch() const { return m_music->root(); }
    // The media library's use case, and the maker of its pages' views: the tab shells host
    // MediaLibraryScreens::PageFile with the required properties "mediaLibraryScreens" (this
    // object), "mediaType" ("MUSIC" or "VIDEO") and "networkRoute" (empty: the media type's
    // own). Null without an event bus.
    [[nodiscard]] MediaLibraryFolders &mediaLibrary() const;
    [[nodiscard]] MediaLibraryScreens *mediaLibraryScreens() const
    {
        return m_library->mediaLibraryScreens();
    }

    // The root screen's required properties: the router, the dialogs and the overlays.
    [[nodiscard]] QVariantMap rootProperties() const;

Q_SIGNALS:
    // Images held in memory should be dropped (a switch to another streamer).
    void imageMemoryEvictionRequested();

private:
    Q_DISABLE_COPY_MOVE(OrviaOneLiteApp)

    // What every branch's set-up reads; complete once the volume is set up.
    [[nodiscard]] AppScope scope() const;
    void setUpFrame();
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> setUpMusicAndVideoBranches();
    void setUpLinkIntake();
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> setUpVideoSite();
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> setUpWebAppScreens();
    void setUpVolume();
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> setUpShell();
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> setUpServices();
    void followWindowAndNetwork();
    void setUpImageMemory();
    void followShownBranch();
    void setUpContentScreens();
    void setUpPlaylistScreens();
    void setUpContentListScreens();
    void setUpDetailScreens();
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> setUpHomeScreens();
    [[nodiscard]] UrlRouter::ScreenPage setUpPlayerScreen();

    Inputs m_inputs;
    std::unique_ptr<PcWindowChannel> m_ownWindowChannel;
    std::unique_ptr<KeyboardDismissObserver> m_keyboardDismiss;
    std::unique_ptr<PlayerAwareGoRouter> m_router;
    // The router's back step, registered with the parts the branches make.
    std::unique_ptr<AppRouterBack> m_routerBack;
    // The column rules of the content grids; they follow the saved cover size.
    std::unique_ptr<GridColumns> m_gridColumns;
    EventSubscription m_coverSizeSubscription;
    // Completes after the window's next frame; empty without a window.
    std::function<QCoro::Task<>()> m_frameWait;
    // Completed once the splash chose the first route; the shared-link intake waits on it.
    Completer<> m_initialRouteDone;
    // The toasts, the dialogs and the global overlays every branch shows through.
    std::unique_ptr<AppOverlays> m_overlays;
    // The volume keys and the desktop's media controls.
    std::unique_ptr<WindowVolumeWiring> m_volume;
    // The screen-view tracker in here outlives the shell that reports to it.
    std::unique_ptr<AppPeriphery> m_periphery;
    // The shell, what it consults, and the features beside the branches; before the screens
    // that consult it, so it outlives them.
    std::unique_ptr<AppShell> m_shell;
    // The shown branch and service screen, the logins' re-sync as they show, and the sign-in
    // guard; before every branch that takes the guard, so it outlives them.
    std::unique_ptr<ShownBranchTracking> m_shownBranch;
    // The streamer's screens' makers, the start-up splash, the device error gate and the
    // service stacks' reset on a switch of streamer.
    std::unique_ptr<DeviceBranch> m_device;
    // The player's video, subtitle and lyrics panels.
    PlayerPanelParts m_playerPanels;
    // The view-all lists, the genre pages and the detail pages of every branch, with the track
    // rows' marks, the module sections, the star ratings and the playlist sync hosts' services
    // they are handed.
    std::unique_ptr<ContentBranch> m_content;
    // The shared links and the hand-off from a second start.
    std::unique_ptr<AppLinkIntake> m_linkIntake;
    // The video service's channel page and genre screens, and the video site's cookies with
    // the one warm-up of the process.
    std::unique_ptr<VideoSiteBranch> m_videoSite;
    // The streaming services' screens: sign-in, sub-pages, settings, roots, hub and feed tabs.
    std::unique_ptr<ServicesBranch> m_services;
    // The window's lifecycle and the connectivity as the app's events.
    std::unique_ptr<AppWindowEvents> m_windowEvents;
    // The favourite hearts, the playlist screens, the feed's compose pages and the item action
    // sheet, with the member's cloud id the detail pages' owner rows read; after the grid
    // rules, the toasts and the dialogs they use, so they go first.
    PlaylistParts m_playlistParts;
    // The library tab, the media library's pages and the folder tabs' pages.
    std::unique_ptr<LibraryBranch> m_library;
    // The home page with its feed and friends pages, and the member's profile editor.
    std::unique_ptr<HomeBranch> m_home;
    // The music home page, the music branch's root over it and the video tabs; after the
    // library's and the CD's pages they show, so they go first.
    std::unique_ptr<MusicBranch> m_music;
    // The related content of the playing track and the player screens' maker.
    std::unique_ptr<PlayerBranch> m_player;
    // The classical-music web app, the settings tab, the global search and the store's pane,
    // waiting flag and overlays; they go first, as they read much of the above, and the shell,
    // which asks the store's flag, then finds it gone.
    WebAppWirings m_webApps;
};

} // namespace orvia
