#include "orvia_one/app/orvia_one_lite_app.h"

#include "core/clock.h"
#include "core/cover_grid_store.h"
#include "core/detach.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/app_overlays.h"
#include "orvia_one/app/app_periphery_wiring.h"
#include "orvia_one/app/app_shell.h"
#include "orvia_one/app/app_window_events.h"
#include "orvia_one/app/content_branch.h"
#include "orvia_one/app/device_branch.h"
#include "orvia_one/app/dudov_orade_wiring.h"
#include "orvia_one/app/library_branch.h"
#include "orvia_one/app/music_branch.h"
#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/app/player_branch.h"
#include "orvia_one/app/rerovove_wiring.h"
#include "orvia_one/app/router_back_wiring.h"
#include "orvia_one/app/search_wiring.h"
#include "orvia_one/app/settings_wiring.h"
#include "orvia_one/app/share_link_sources.h"
#include "orvia_one/app/shown_branch_tracking.h"
#include "orvia_one/app/start_up_notice.h"
#include "orvia_one/app/video_site_branch.h"
#include "orvia_one/app/vuruz_irido_wiring.h"
#include "orvia_one/app/web_app_wiring.h"
#include "orvia_one/app/window_volume_wiring.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/update/app_update_overlay_state.h"
#include "orvia_one/features/device_search/bloc/device_checking_splash.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_overlays.h"
#include "orvia_one/features/folder/bloc/folder_screens.h"
#include "orvia_one/features/home/bloc/feed_image_search_view.h"
#include "orvia_one/features/library/bloc/library_screens.h"
#include "orvia_one/features/links/link_intake.h"
#include "orvia_one/features/links/share_intent_gate.h"
#include "orvia_one/features/now_playing/bloc/playing_controls.h"
#include "orvia_one/features/shell/bloc/desktop_shell.h"
#include "orvia_one/features/web_view/web_view_screens.h"
#include "orvia_one/router/keyboard_dismiss_observer.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/action_sheet/content_more_popup.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/shared/shell/pc_window_channel.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/grid_columns.h"
#include "ui_kit/toast_bloc.h"

#include <QDesktopServices>
#include <QJSEngine>
#include <QQuickWindow>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The root's one fall-back: without a clock of the caller's, the app-wide one.
OrviaOneLiteApp::Inputs withClock(OrviaOneLiteApp::Inputs inputs)
{
    if (!inputs.clock)
        inputs.clock = &Clock::instance();
    return inputs;
}

// The background-refresh test's network question: online unless the computer has no network.
QCoro::Task<bool> isNetworkOnline(QPointer<ConnectivitySource> connectivity)
{
    co_return !connectivity || !isOfflineConnectivity(connectivity->current());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The background-refresh test of the screens' resume reloads.
std::function<QCoro::Task<bool>()> backgroundRefreshSkip(
    DeviceHealthBloc *health, ConnectivitySource *connectivity)
{
    return [health = QPointer<DeviceHealthBloc>(health),
               connectivity = QPointer<ConnectivitySource>(connectivity)] {
        std::optional<DeviceHealthState> state;
        if (health)
            state = health->state();
        return shouldSkipBackgroundRefresh(
            std::move(state), [connectivity] { return isNetworkOnline(connectivity); });
    };
}

// The navigation's sign-in check, by the app's guard while it lives; an item passes when the
// guard is gone (the app is closing).
QCoro::Task<bool> guardedByTheApp(
    QPointer<ServiceLoginGuard> guard, ContentItem item, QString providerSource)
{
    if (!guard)
        co_return true;
    co_return co_await guard->guardServiceItemOrProvider(
        nullptr, std::move(item), std::move(providerSource));
}

std::function<QCoro::Task<bool>(ContentItem)> itemSignInCheck(ServiceLoginGuard *guard)
{
    return [guard = QPointer(guard)](
               ContentItem item) { return guardedByTheApp(guard, std::move(item), QString()); };
}

// The tag editor's image search: the picture search page on the shown branch, allowing
// `max` pictures; nothing chosen answers no addresses.
QCoro::Task<QStringList> searchedImages(QPointer<PlayerAwareGoRouter> router,
    NaverImageSearchUseCases *search, Clock *clock, QPointer<ToastBloc> toasts, QString query,
    int max)
{
    if (!router)
        co_return QStringList();
    auto showing = showFeedImageSearchScreen(
        router->contextOf(-1), *search, *clock, toasts.data(), max, std::move(query));
    const std::optional<QStringList> chosen = co_await std::move(showing);
    co_return chosen.value_or(QStringList());
}

OrviaOneLiteApp::OrviaOneLiteApp(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(withClock(inputs))
    , m_keyboardDismiss(std::make_unique<KeyboardDismissObserver>())
    , m_router(createAppRouter(
          inputs.dependencies->initialLocation(), {m_keyboardDismiss.get()}, *m_inputs.clock))
    , m_routerBack(std::make_unique<AppRouterBack>(*m_router))
    , m_overlays(std::make_unique<AppOverlays>(AppOverlays::Inputs{.root = *inputs.dependencies,
          .clock = *m_inputs.clock,
          .events = inputs.events,
          .suppression = inputs.suppression,
          .deviceUiNoti = inputs.deviceUiNoti}))
    , m_device(std::make_unique<DeviceBranch>(inputs.dependencies->preferences()))
    , m_content(std::make_unique<ContentBranch>())
    , m_library(std::make_unique<LibraryBranch>())
    , m_home(std::make_unique<HomeBranch>())
{
    setUpFrame();
    QHash<QString, UrlRouter::ScreenPage> pages = setUpShell();
    m_router->setScreenPages(pages);
    m_device->setUpDeviceScreens(scope(),
        {.errorOverlayTracker = m_inputs.errorOverlayTracker,
            .connectivity = m_inputs.connectivity,
            .window = m_inputs.window});
    followShownBranch();
    pages.insert(setUpServices());
    setUpContentScreens();
    // Before the music branch: its my tab's sections take them. The item sheet is made later.
    m_content->setUpSections(scope(), [this] { return m_playlistParts.itemSheet(); });
    pages.insert(
        m_library->setUpLibraryScreens(scope(), m_shell->identity(), m_home->homeScreens()));
    pages.insert(setUpHomeScreens());
    m_player = std::make_unique<PlayerBranch>(PlayerBranch::Inputs{.app = scope(),
        .connectivity = m_inputs.connectivity,
        .moreSheet = m_playlistParts.moreSheet});
    m_player->setUpRelatedContent(m_content->sections());
    pages.insert(u"PlayerScreen"_s, setUpPlayerScreen());
    pages.insert(m_content->listScreens().screenPages());
    pages.insert(m_content->detailScreens().screenPages());
    m_music = std::make_unique<MusicBranch>(MusicBranchWiring::Inputs{
        .app = scope(), .guard = &serviceLoginGuard(), .sections = m_content->sections()});
    m_music->setUpHome();
    pages.insert(m_library->setUpMediaLibrary(scope()));
    pages.insert(m_library->setUpFolderScreens(scope(), m_playlistParts.itemSheet()));
    pages.insert(setUpMusicAndVideoBranches());
    m_router->setScreenPages(pages);
    m_device->setUpDeviceCheck(
        scope(), m_inputs.errorOverlayTracker, m_inputs.window, m_initialRouteDone);
    setUpLinkIntake();
    m_overlays->followNotices(m_inputs.window);
    followWindowAndNetwork();
    setUpImageMemory();
    setUpPlaylistScreens();
    setUpContentListScreens();
    m_services->setUpServiceFeeds(&m_library->genreFilters(), m_content->sections());
    setUpDetailScreens();
    // The share browser's file sheet and the file cards' hover overlay, made after the folder
    // pages.
    if (FolderScreens *folders = m_library->folderScreens(); folders && m_playlistParts.moreSheet) {
        folders->setMoreSheet(m_playlistParts.itemSheet());
        folders->setCardHoverActions(m_playlistParts.hoverActions());
    }
    pages.insert(setUpVideoSite());
    pages.insert(setUpWebAppScreens());
    m_router->setScreenPages(pages);

    detach(showStartUpNotice(m_inputs.dependencies->startUpNotices(), &m_overlays->dialogs(),
               m_frameWait,
               [preferences = &m_inputs.dependencies->preferences()] {
                   detach(preferences->forgetSignInsOnThisComputer(), u"app.forgetSignIns"_s);
               }),
        u"app.startUpNotice"_s);
}

// The window channel of the app's own when the run hands in none, the grid columns the
// screens' grids take, the frame wait and the volume, and the periphery (analytics, the app's
// update).
void OrviaOneLiteApp::setUpFrame()
{
    if (!m_inputs.windowChannel) {
        m_ownWindowChannel = std::make_unique<PcWindowChannel>();
        m_inputs.windowChannel = m_ownWindowChannel.get();
    }
    // Before the screens: the grids of their pages take it.
    m_gridColumns
        = std::make_unique<GridColumns>(CoverGridStore(m_inputs.dependencies->preferences()));
    setUpVolume();
    m_periphery = makeAppPeriphery({.dependencies = *m_inputs.dependencies,
        .clock = *m_inputs.clock,
        .router = *m_router,
        .appUpdate = m_inputs.appUpdate,
        .suppression = m_inputs.suppression,
        .frameWait = m_frameWait});
}

// The streaming services' screens, once the shell, the web views and the shown-branch
// trackers exist; their feed tabs come later.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpServices()
{
    m_services = std::make_unique<ServicesBranch>(ServicesBranch::Inputs{.app = scope(),
        .owner = *this,
        .webViews = m_shell->webViews(),
        .shell = m_shell->desktopShell().shell(),
        .branch = m_shownBranch->branch(),
        .service = m_shownBranch->service(),
        .authSync = m_shownBranch->authSync(),
        .guard = &serviceLoginGuard(),
        .analytics = m_periphery->analytics.get(),
        .accountSync = m_inputs.accountSync});
    QHash<QString, UrlRouter::ScreenPage> pages = m_services->setUpSignInScreens();
    pages.insert(m_services->setUpServiceSubPages());
    pages.insert(m_services->setUpServiceSettingScreens());
    pages.insert(m_services->setUpServiceScreens());
    pages.insert(m_services->setUpServicesHub());
    return pages;
}

// The music and video branches' roots over the pages they show.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpMusicAndVideoBranches()
{
    return m_music->setUpBranches({.mediaLibrary = m_library->mediaLibraryScreens(),
        .folders = m_library->folderScreens(),
        .cd = &m_device->cdScreens()});
}

// The shared links and the hand-off from a second start, once the first route is chosen.
void OrviaOneLiteApp::setUpLinkIntake()
{
    m_linkIntake = std::make_unique<AppLinkIntake>(
        AppShareLinkSupport::Inputs{.root = *m_inputs.dependencies,
            .router = *m_router,
            .toasts = &m_overlays->toasts(),
            .health = &m_inputs.dependencies->deviceHealthBloc(),
            .loginGuard = &serviceLoginGuard(),
            .preferences = m_inputs.dependencies->preferences(),
            .shell = &m_shell->desktopShell().shell(),
            .initialRouteDone = m_initialRouteDone,
            .accountSync = m_inputs.accountSync},
        LinkIntake::Inputs{.messenger = m_inputs.messenger,
            .preferences = &m_inputs.dependencies->preferences(),
            .clock = m_inputs.clock,
            .router = m_router.get(),
            .busy = &m_inputs.dependencies->busyController(),
            .windowChannel = m_inputs.windowChannel});
}

// The video site's channel page, once the item sheet it opens is there, and the header's back
// arrow stepping back in its tab's pages while it is shown.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpVideoSite()
{
    m_videoSite = std::make_unique<VideoSiteBranch>(VideoSiteInputs{.app = scope(),
        .cookies = m_shell->webViews().cookies(),
        .moreSheet = m_playlistParts.itemSheet(),
        .branches = &m_shownBranch->branch(),
        .zoom = &m_shell->desktopShell().zoom(),
        .sections = m_content->sections(),
        .services = &m_shownBranch->service(),
        .identity = &m_shell->identity()});
    m_routerBack->setVideoSite(m_videoSite->screens());
    return m_videoSite->screenPages();
}

// The classical-music web app's pages, the settings tab, the global search and the DudovOrade
// speaker's pages (the last only with a bus and a clock), whose waiting page the shell's back
// shortcut asks from then on.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpWebAppScreens()
{
    m_webApps = makeWebAppWirings({.app = scope(),
        .branches = &m_shownBranch->branch(),
        .zoom = &m_shell->desktopShell().zoom(),
        .cookies = m_shell->webViews().cookies(),
        .developerMode = m_inputs.developerMode,
        .networkLog = m_inputs.networkLog,
        .registration = m_shell->searchRegistration(),
        .guard = &serviceLoginGuard(),
        .sections = m_content->sections(),
        .radioCloud = m_shell->vuruzIrido().cloud.get()});
    m_routerBack->setWebAppBack(m_webApps.rerovove->back.get());
    m_shell->setDudovOradeWaiting(dudovOradeWaiting());
    // The router keeps the pages; the wirings keep the rest.
    return std::exchange(m_webApps.pages, {});
}

OrviaOneLiteApp::~OrviaOneLiteApp() = default;

AppScope OrviaOneLiteApp::scope() const
{
    return AppScope{.root = *m_inputs.dependencies,
        .events = m_inputs.events,
        .clock = m_inputs.clock,
        .suppression = m_inputs.suppression,
        .router = *m_router,
        .toasts = &m_overlays->toasts(),
        .dialogs = &m_overlays->dialogs(),
        .frameWait = m_frameWait,
        .gridColumns = m_gridColumns.get()};
}

QVariantMap OrviaOneLiteApp::rootProperties() const
{
    QVariantMap properties = m_overlays->rootProperties();
    properties.insert({
        {u"router"_s, QVariant::fromValue<QObject *>(m_router.get())},
        {u"deviceCheckingSplash"_s,
            QVariant::fromValue<QObject *>(&m_device->deviceCheckingSplash())},
        {u"zoom"_s, QVariant::fromValue<QObject *>(&m_shell->desktopShell().zoom())},
        {u"gridColumns"_s, QVariant::fromValue<QObject *>(m_gridColumns.get())},
        {u"dragValueOverlay"_s,
            QVariant::fromValue<QObject *>(m_shell->playingControls().overlay())},
        {u"shareIntentGate"_s, QVariant::fromValue<QObject *>(&m_linkIntake->gate())},
        {u"contentMorePopup"_s, QVariant::fromValue<QObject *>(m_playlistParts.morePopup())},
    });
    if (m_periphery->updateOverlay) {
        properties.insert(u"appUpdateOverlay"_s,
            QVariant::fromValue<QObject *>(m_periphery->updateOverlay.get()));
    }
    if (const DudovOradeWiring *store = m_webApps.dudovOrade.get()) {
        properties.insert(u"dudovOradeWaitingOverlay"_s,
            QVariant::fromValue<QObject *>(store->waitingOverlay.get()));
        properties.insert(u"dudovOradeUpdateOverlay"_s,
            QVariant::fromValue<QObject *>(store->updateOverlay.get()));
    }
    return properties;
}

DudovOradeWaiting *OrviaOneLiteApp::dudovOradeWaiting() const
{
    return m_webApps.dudovOrade ? m_webApps.dudovOrade->waiting.get() : nullptr;
}

LibraryFolderScreenOpener &OrviaOneLiteApp::libraryScreens() const
{
    return m_library->libraryScreens();
}

MediaLibraryFolders &OrviaOneLiteApp::mediaLibrary() const
{
    return m_inputs.dependencies->mediaLibraryFolders();
}

// The window's lifecycle and the computer's connectivity, as the app's events; a switch to
// another streamer gives back the images in memory.
void OrviaOneLiteApp::followWindowAndNetwork()
{
    if (m_inputs.window)
        m_router->setFrameWait(m_frameWait);
    if (!m_inputs.connectivity)
        m_inputs.connectivity = &m_inputs.dependencies->connectivity();
    m_windowEvents
        = std::make_unique<AppWindowEvents>(AppWindowEvents::Inputs{.events = m_inputs.events,
            .window = m_inputs.window,
            .connectivity = *m_inputs.connectivity,
            .volume = *m_volume});
    connect(m_windowEvents.get(), &AppWindowEvents::imageMemoryEvictionRequested, this,
        &OrviaOneLiteApp::imageMemoryEvictionRequested);
}

// The content grids' columns follow the saved cover size.
void OrviaOneLiteApp::setUpImageMemory()
{
    if (m_inputs.events) {
        m_coverSizeSubscription
            = m_inputs.events->subscribe<MusicCoverSizeChangedEvent>(m_gridColumns.get(),
                [columns = m_gridColumns.get()](
                    const MusicCoverSizeChangedEvent &) { columns->musicCoverSizeChanged(); });
    }
}

} // namespace orvia

#include "moc_orvia_one_lite_app.cpp"
