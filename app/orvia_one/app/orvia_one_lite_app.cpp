#include "orvia_one/app/orvia_one_lite_app.h"

#include "core/busy_controller.h"
#include "core/clock.h"
#include "core/cover_grid_store.h"
#include "core/detach.h"
#include "core/env.h"
#include "core/equalizer_local_store.h"
#include "core/list_view_store.h"
#include "core/notice_dismissal_store.h"
#include "core/playback_settings_store.h"
#include "core/recent_device_store.h"
#include "core/shell_layout_store.h"
#include "data/discovery/device_discovery.h"
#include "sources/cloud/orvia_home_interceptor.h"
#include "sources/music/music_content_interceptor.h"
#include "sources/music/music_my_interceptor.h"
#include "sources/qobuz/qobuz_content_interceptor.h"
#include "sources/tidal/tidal_content_interceptor.h"
#include "sources/video/video_content_interceptor.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/app_periphery_wiring.h"
#include "orvia_one/app/home_feed_wiring.h"
#include "orvia_one/app/home_wiring.h"
#include "orvia_one/features/shell/bloc/desktop_help_window.h"
#include "orvia_one/features/home/bloc/edit_profile_screens.h"
#include "orvia_one/features/home/bloc/home_screens.h"
#include "orvia_one/shared/social/user_profile_opener.h"
#include "orvia_one/app/app_screen_pages.h"
#include "orvia_one/app/auth_wiring.h"
#include "orvia_one/features/auth/bloc/auth_screens.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "orvia_one/app/orvia_fm_wiring.h"
#include "orvia_one/app/orvia_tube_wiring.h"
#include "orvia_one/app/rerovove_wiring.h"
#include "orvia_one/features/rerovove/bloc/rerovove_screens.h"
#include "orvia_one/shared/web_view/rerovove_web_back.h"
#include "orvia_one/features/orvia_tube/bloc/orvia_tube_screens.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_cookie_store.h"
#include "orvia_one/app/app_version.h"
#include "orvia_one/app/content_list_wiring.h"
#include "orvia_one/app/detail_wiring.h"
#include "orvia_one/app/feed_compose_wiring.h"
#include "orvia_one/features/home/bloc/feed_compose_screens.h"
#include "orvia_one/features/detail/bloc/detail_cover_image.h"
#include "orvia_one/app/device_control_wiring.h"
#include "orvia_one/app/hw_eq_leave_wiring.h"
#include "orvia_one/app/kugou_tab_wiring.h"
#include "orvia_one/app/orvia_client_identity.h"
#include "orvia_one/app/player_screen_queue_panes.h"
#include "orvia_one/app/playlist_sync_wiring.h"
#include "orvia_one/app/radio_wiring.h"
#include "orvia_one/app/service_stacks_wiring.h"
#include "orvia_one/app/services_hub_wiring.h"
#include "orvia_one/features/services/bloc/services_screens.h"
#include "orvia_one/shared/shell/service_stack_reconciler.h"
#include "orvia_one/app/vuruz_irido_wiring.h"
#include "orvia_one/app/service_login_wiring.h"
#include "orvia_one/app/service_lyrics_source.h"
#include "orvia_one/app/service_sub_pages_wiring.h"
#include "orvia_one/app/search_wiring.h"
#include "orvia_one/features/search/bloc/global_search_screens.h"
#include "orvia_one/shared/search/global_search_registration.h"
#include "orvia_one/app/settings_wiring.h"
#include "orvia_one/app/dudov_orade_wiring.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_overlays.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_screens.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_waiting.h"
#include "orvia_one/features/bugs/bloc/bugs_theme_screens.h"
#include "orvia_one/features/kugou/bloc/kugou_sub_pages.h"
#include "orvia_one/features/settings/bloc/settings_screens.h"
#include "orvia_one/app/service_setting_wiring.h"
#include "orvia_one/app/share_link_sources.h"
#include "orvia_one/app/start_up_notice.h"
#include "orvia_one/app/volume_media_wiring.h"
#include "orvia_one/core/connection/connection_bloc.h"
#include "orvia_one/core/connection/device_select_done.h"
#include "orvia_one/core/events/app_events.h"
#include "orvia_one/core/events/refresh_hooks.h"
#include "orvia_one/core/health/device_health_bloc.h"
#include "orvia_one/core/noti/device_noti_coordinator.h"
#include "orvia_one/core/media/mpris_media_controls.h"
#include "orvia_one/core/overlay/device_ui_noti_controller.h"
#include "orvia_one/core/overlay/force_update_overlay_state.h"
#include "orvia_one/core/overlay/hidden_while_suppressed.h"
#include "orvia_one/core/overlay/new_storage_overlay_state.h"
#include "orvia_one/core/overlay/overlay_suppression_registry.h"
#include "orvia_one/core/update/app_update_overlay_state.h"
#include "orvia_one/core/util/network_settings.h"
#include "orvia_one/core/util/orvia_share.h"
#include "orvia_one/features/cd/bloc/cd_screens.h"
#include "orvia_one/features/cd/guard/cd_play_block_presenter.h"
#include "orvia_one/features/cd/guard/cd_play_guard.h"
#include "orvia_one/shared/amp/remote_amp_bloc.h"
#include "orvia_one/features/device_settings/bloc/device_settings_screens.h"
#include "orvia_one/features/remote/bloc/remote_screens.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_leave_guard.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/cards/content_row_marks.h"
#include "orvia_one/shared/content/cards/media_playability.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_one/shared/content/current_branch_tracker.h"
#include "orvia_one/shared/content/current_service_tracker.h"
#include "orvia_one/shared/content/my_playlist_covers.h"
#include "orvia_one/shared/content/service_auth_sync.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/features/content_actions/bloc/orvia_rating_favorites.h"
#include "orvia_one/features/content_actions/bloc/playlist_screens.h"
#include "orvia_one/app/more_sheet_wiring.h"
#include "orvia_one/shared/content/action_sheet/content_more_popup.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/features/library/bloc/library_screens.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/content_actions/content_favorite_controls.h"
#include "orvia_one/features/device_search/bloc/device_checking_splash.h"
#include "orvia_one/features/device_search/bloc/device_error_gate.h"
#include "orvia_one/features/device_search/bloc/device_screens.h"
#include "orvia_one/features/intro/bloc/intro_screens.h"
#include "orvia_one/features/links/link_intake.h"
#include "sources/media_library/media_library_interceptor.h"
#include "usecases/meta_artwork_download.h"
#include "usecases/music_play_type_interceptor.h"
#include "orvia_one/features/media_library/bloc/media_library_screens.h"
#include "orvia_one/shared/folder/favorite_folder_bar.h"
#include "orvia_one/features/folder/bloc/folder_screens.h"
#include "orvia_one/features/folder/bloc/folder_usb_view.h"
#include "orvia_one/features/home/bloc/feed_image_search_view.h"
#include "orvia_one/core/util/portal_file_chooser.h"
#include "orvia_one/features/video/bloc/video_tabs_screen.h"
#include "orvia_one/features/music/bloc/music_home_bloc.h"
#include "orvia_one/features/music/bloc/music_home_orvia_section.h"
#include "orvia_one/features/music/bloc/music_home_view.h"
#include "orvia_one/features/music/bloc/music_my_tab.h"
#include "orvia_one/features/music/bloc/music_tabs_screen.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "orvia_one/features/links/share_intent_gate.h"
#include "orvia_one/features/now_playing/bloc/pc_mini_player_controller.h"
#include "orvia_one/features/now_playing/bloc/pc_mini_player_volume.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/kugou_playing_vip_banner_controller.h"
#include "orvia_one/features/now_playing/bloc/player_panels.h"
#include "orvia_one/features/now_playing/bloc/player_reply_toast.h"
#include "orvia_one/features/now_playing/bloc/player_screen_controller.h"
#include "orvia_one/features/now_playing/bloc/playing_artist_names.h"
#include "orvia_one/features/now_playing/bloc/playing_controls.h"
#include "orvia_one/features/service_feed/bloc/kugou_in_app_pages.h"
#include "orvia_one/features/service_feed/bloc/qobuz_feed_genre_filter.h"
#include "orvia_one/features/service_feed/bloc/service_feed_sources.h"
#include "orvia_one/features/service_feed/bloc/service_feed_views.h"
#include "orvia_one/features/service_auth/bloc/service_auth_screens.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "orvia_one/features/kugou/bloc/kugou_tab_screens.h"
#include "orvia_one/features/service_settings/bloc/service_setting_screens.h"
#include "orvia_one/app/service_screen_wiring.h"
#include "orvia_one/features/service_screens/bloc/service_screen.h"
#include "orvia_one/features/shell/bloc/desktop_shell.h"
#include "orvia_one/features/shell/bloc/main_shell_controller.h"
#include "orvia_one/features/web_view/oauth_redirect.h"
#include "orvia_one/features/web_view/web_view_screens.h"
#include "orvia_one/router/keyboard_dismiss_observer.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/window_frame_wait.h"
#include "orvia_one/shared/shell/desktop_zoom.h"
#include "orvia_one/shared/shell/pc_window_channel.h"
#include "repositories/music_repository.h"
#include "services/dio_services.h"
#include "ui_kit/busy_overlay_controller.h"
#include "ui_kit/custom_noti_overlay_controller.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/grid_columns.h"
#include "orvia_one/features/now_playing/related/playing_related_bloc.h"
#include "orvia_one/features/now_playing/related/playing_related_panel.h"
#include "ui_kit/toast_bloc.h"
#include "ui_kit/toast_overlay_controller.h"

#include <QDesktopServices>
#include <QJSEngine>
#include <QQuickWindow>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The folder tab's page and its properties; without the folder screens, the tab's empty state.
QUrl folderPageFile(const FolderScreens *screens)
{
    return screens ? QUrl(QString::fromLatin1(FolderScreens::PageFile)) : QUrl();
}

QVariantMap folderPageProperties(FolderScreens *screens, const QString &mediaType)
{
    return screens ? screens->tabPageProperties(mediaType) : QVariantMap();
}

// The busy overlay shows at once and stays at least half a second, so a quick send does not
// flicker.
constexpr auto BusyShowDelay = 0ms;
constexpr auto BusyMinimumShowTime = 500ms;

// The CD notice of the toast overlay: the guard tells the streamer's refusals while a CD plays
// and stops the CD; the presenter says whether the notice is up. Apple Music signs nothing
// out until its use case comes.
ToastOverlayController::Hooks cdNoticeHooks(const AppDependencies &dependencies)
{
    const CdPlayGuard *guard = &dependencies.cdPlayGuard();
    CdPlayBlockPresenter *presenter = &dependencies.cdPlayBlockPresenter();
    return ToastOverlayController::Hooks{
        .isCdPlayBlockMessage
        = [guard](const QString &text) { return guard->isCdPlayBlockMessage(text); },
        .presentCdNotice = [presenter] { presenter->present(); },
        .dismissCdNotice = [presenter] { presenter->dismiss(); },
        .stopCdPlayback = [guard] { return guard->stopCdPlayback(); },
        .appleMusicLogout = {},
    };
}

// The volume keys are taken once the window has shown its first frame.
QCoro::Task<> startAfterFrame(
    QPointer<VolumeHardwareScope> scope, std::function<QCoro::Task<>()> frameWait)
{
    co_await frameWait();
    if (scope)
        scope->start();
}

// The connection test's view of the computer's connectivity.
QList<ping_test::NetworkKind> networkKindsOf(const ConnectivityResults &results)
{
    QList<ping_test::NetworkKind> kinds;
    for (const ConnectivityResult result : results) {
        switch (result) {
        case ConnectivityResult::None:
            kinds.append(ping_test::NetworkKind::None);
            break;
        case ConnectivityResult::Wifi:
            kinds.append(ping_test::NetworkKind::Wifi);
            break;
        case ConnectivityResult::Ethernet:
            kinds.append(ping_test::NetworkKind::Ethernet);
            break;
        case ConnectivityResult::Other:
            kinds.append(ping_test::NetworkKind::Other);
            break;
        }
    }
    return kinds;
}

// The background-refresh test's network question: online unless the computer has no network.
QCoro::Task<bool> isNetworkOnline(QPointer<ConnectivitySource> connectivity)
{
    co_return !connectivity || !isOfflineConnectivity(connectivity->current());
}

// The device search's switch to a streamer it found, by hand rather than by location.
std::function<QCoro::Task<>(DiscoveredDevice)> switchToFound(
    DeviceSelectDone *select, PlayerAwareGoRouter *router)
{
    return [select, router](DiscoveredDevice device) {
        return select->run(DeviceSwitchRequest{
            .ip = device.ip,
            .deviceId = device.deviceID,
            .name = device.name,
            .type = device.deviceType,
            .version = device.deviceVersion,
            .useHttps = device.isHttps,
            .apiVersion = device.apiVersion,
            .orviaToken = {},
            .router = router,
            .locationAuto = false,
        });
    };
}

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

// The root's one fall-back: without a clock of the caller's, the app-wide one.
OrviaOneLiteApp::Inputs withClock(OrviaOneLiteApp::Inputs inputs)
{
    if (!inputs.clock)
        inputs.clock = &Clock::instance();
    return inputs;
}

// "/library/all" over the member's list `path` with its title, on the branch of the context.
void openLibraryViewAll(NavigationContext context, QString path, QString title)
{
    if (!context.router)
        return;
    const ContentAllSource source{.kind = ContentAllViewAll{.viewAll = {.path = std::move(path)}}};
    const QVariantMap extra{
        {u"source"_s, QVariant::fromValue(source)}, {u"title"_s, std::move(title)}};
    detach(context.router->push(u"/library/all"_s, extra), u"library.viewAll"_s);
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

// The new-storage notice's calls into the media library; `library` lives as long as the app.
NewStorageMediaLibrary newStorageMediaLibrary(MediaLibraryInterceptor &library)
{
    return NewStorageMediaLibrary{.listSources = [&library] { return library.listSources(); },
        .addSourceRaw = [&library](Json entry) { return library.addSourceRaw(std::move(entry)); },
        .storageCheckFinish = [&library] { return library.storageCheckFinish(); }};
}

// The tag editor's image search: the picture search page on the shown branch, allowing
// `max` pictures; nothing chosen answers no addresses.
QCoro::Task<QStringList> searchedImages(QPointer<PlayerAwareGoRouter> router,
    NaverImageSearchInterceptor *search, Clock *clock, QPointer<ToastBloc> toasts, QString query,
    int max)
{
    if (!router)
        co_return QStringList();
    auto showing = showFeedImageSearchScreen(
        router->contextOf(-1), *search, *clock, toasts.data(), max, std::move(query));
    const std::optional<QStringList> chosen = co_await std::move(showing);
    co_return chosen.value_or(QStringList());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

OrviaOneLiteApp::OrviaOneLiteApp(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(withClock(inputs))
    , m_keyboardDismiss(std::make_unique<KeyboardDismissObserver>())
    , m_router(createAppRouter(
          inputs.dependencies->initialLocation(), {m_keyboardDismiss.get()}, *m_inputs.clock))
    , m_toastBloc(std::make_unique<ToastBloc>(*m_inputs.clock))
    , m_dialogs(std::make_unique<DialogService>())
    , m_busyOverlay(std::make_unique<BusyOverlayController>(&inputs.dependencies->busyController(),
          BusyShowDelay, BusyMinimumShowTime, *m_inputs.clock))
    , m_toastOverlay(std::make_unique<ToastOverlayController>(
          m_toastBloc.get(), m_dialogs.get(), cdNoticeHooks(*inputs.dependencies), *m_inputs.clock))
    , m_customNotiOverlay(std::make_unique<CustomNotiOverlayController>())
    , m_forceUpdate(
          std::make_unique<ForceUpdateOverlayState>(inputs.deviceUiNoti, inputs.suppression))
    , m_mediaLibrary(&inputs.dependencies->mediaLibraryInterceptor())
    , m_newStorage(std::make_unique<NewStorageOverlayState>(inputs.deviceUiNoti, inputs.suppression,
          newStorageMediaLibrary(*m_mediaLibrary), inputs.events, *m_inputs.clock))
    , m_overlaysHidden(std::make_unique<HiddenWhileSuppressed>(inputs.suppression))
    , m_deviceScreens(std::make_unique<DeviceScreens>())
    , m_introScreens(std::make_unique<IntroScreens>())
    , m_cdScreens(std::make_unique<CdScreens>())
    , m_equalizerStore(std::make_unique<EqualizerLocalStore>(inputs.dependencies->preferences()))
    , m_deviceSettingsScreens(std::make_unique<DeviceSettingsScreens>())
    , m_remoteScreens(std::make_unique<RemoteScreens>())
    , m_contentListScreens(std::make_unique<ContentListScreens>())
    , m_detailScreens(std::make_unique<DetailScreens>())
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
    QHash<QString, UrlRouter::ScreenPage> pages = setUpShellPages();
    m_router->setScreenPages(pages);
    setUpDeviceScreens();
    followShownBranch();
    pages.insert(setUpSignInScreens());
    m_serviceSubPages = std::make_unique<ServiceSubPages>(makeServiceSubPages(*m_inputs.dependencies,
        *m_router, m_inputs.clock, m_toastBloc.get(), m_serviceLoginGuard.get(),
        [this] { return openKugouVipPayment(); },
        [suppression = QPointer<OverlaySuppressionRegistry>(m_inputs.suppression),
            health = QPointer<DeviceHealthBloc>(&m_inputs.dependencies->deviceHealthBloc())] {
            return isDeviceErrorCoveringUi(suppression, health);
        }));
    pages.insert(m_serviceSubPages->bugsTheme->screenPages());
    pages.insert(m_serviceSubPages->kugou->screenPages());
    pages.insert(setUpServiceSettingScreens());
    pages.insert(setUpServiceScreens());
    pages.insert(setUpServicesHub());
    setUpContentScreens();
    // Before the music branch: its my tab's sections take them.
    setUpContentSections();
    pages.insert(setUpLibraryScreens());
    pages.insert(setUpHomeScreens());
    setUpRelatedContent();
    pages.insert(u"PlayerScreen"_s, setUpPlayerScreen());
    pages.insert(m_contentListScreens->screenPages());
    pages.insert(m_detailScreens->screenPages());
    setUpMusicHome();
    pages.insert(setUpMediaLibrary());
    pages.insert(setUpFolderScreens());
    if (m_musicHomeView)
        pages.insert(u"MusicBranchRoot"_s, setUpMusicBranch());
    // The video branch's root: the tabs the music branch's hub shows, on a page of their own;
    // their frame reloads the shown page when the branch is selected again.
    if (m_videoTabsScreens) {
        pages.insert(u"VideoTabsScreen"_s,
            {QString::fromLatin1(VideoTabsScreens::PageFile),
                {{u"videoTabsScreens"_s, QVariant::fromValue<QObject *>(m_videoTabsScreens.get())},
                    {u"inMediaHub"_s, false},
                    {u"gridColumns"_s, QVariant::fromValue<QObject *>(m_gridColumns.get())}}});
    }
    m_router->setScreenPages(pages);
    setUpDeviceCheck();
    m_linkIntake = std::make_unique<LinkIntake>(LinkIntake::Inputs{.messenger = m_inputs.messenger,
        .preferences = &m_inputs.dependencies->preferences(),
        .clock = m_inputs.clock,
        .router = m_router.get(),
        .toasts = m_toastBloc.get(),
        .health = &m_inputs.dependencies->deviceHealthBloc(),
        .busy = &m_inputs.dependencies->busyController(),
        .accountSync = m_inputs.accountSync,
        .initialRouteDone = [done = m_initialRouteDone] { return done.future(); },
        .windowChannel = m_inputs.windowChannel,
        .shareSources = shareLinkSources(*m_inputs.dependencies, *m_router, m_toastBloc.get()),
        .loginGuard = m_serviceLoginGuard.get(),
        .openBranch =
            [shell = QPointer(&m_desktopShell->shell())](int branch) {
                if (shell)
                    shell->openServiceBranch(branch);
            }});
    setUpOverlays();
    followWindowAndNetwork();
    setUpImageMemory();
    setUpPlaylistScreens();
    setUpContentListScreens();
    setUpServiceFeeds();
    setUpDetailScreens();
    // The share browser's file sheet and the file cards' hover overlay, made after the folder
    // pages.
    if (m_folderScreens && m_moreSheet) {
        m_folderScreens->setMoreSheet(m_moreSheet->sheet.get());
        m_folderScreens->setCardHoverActions(m_moreSheet->hover.get());
    }
    // The channel page, once the item sheet it opens is there.
    m_youtubeCookies = std::make_unique<ZiruzIruzYoutubeCookieStore>(
        videoSiteOf(*m_inputs.dependencies),
        ZiruzIruzYoutubeCookieStore::Channel::over(m_webViewScreens->cookies()),
        m_inputs.dependencies->preferences());
    m_orviaTubeScreens = makeOrviaTubeScreens(*m_inputs.dependencies,
        {.router = m_router.get(),
            .events = m_inputs.events,
            .clock = m_inputs.clock,
            .toasts = m_toastBloc.get(),
            .dialogs = m_dialogs.get(),
            .moreSheet = m_moreSheet ? m_moreSheet->sheet.get() : nullptr,
            .gridColumns = m_gridColumns.get(),
            .cookies = &m_webViewScreens->cookies(),
            .frameWait = m_frameWait,
            .suppression = m_inputs.suppression,
            .branches = m_currentBranch.get(),
            .zoom = &m_desktopShell->zoom(),
            .sections = m_contentSections.get(),
            .services = m_currentService.get(),
            .identity = m_authIdentity.get(),
            .youtubeCookies = m_youtubeCookies.get()});
    pages.insert(m_orviaTubeScreens->screenPages());
    // The header's back arrow steps back in the video-site tab's pages while it is shown.
    {
        UrlRouter::BackHooks hooks = m_router->backHooks();
        hooks.webPageCanGoBack = [screens = QPointer(m_orviaTubeScreens.get())] {
            return screens && screens->youtubeTakesBack();
        };
        hooks.webPageGoBack = [screens = QPointer(m_orviaTubeScreens.get())] {
            return screens && screens->youtubeBack();
        };
        m_router->setBackHooks(std::move(hooks));
    }
    m_rerovove = std::make_unique<RerovoveWiring>(RerovoveWiring::Inputs{.root = *m_inputs.dependencies,
        .router = *m_router,
        .events = m_inputs.events,
        .clock = m_inputs.clock,
        .toasts = m_toastBloc.get(),
        .dialogs = m_dialogs.get(),
        .branches = m_currentBranch.get(),
        .zoom = &m_desktopShell->zoom(),
        .cookies = m_webViewScreens->cookies(),
        .frameWait = m_frameWait});
    pages.insert(m_rerovove->screens->screenPages());
    m_settings = makeSettingsWiring({.root = *m_inputs.dependencies,
        .router = *m_router,
        .events = m_inputs.events,
        .clock = m_inputs.clock,
        .toasts = m_toastBloc.get(),
        .dialogs = m_dialogs.get(),
        .developerMode = m_inputs.developerMode,
        .networkLog = m_inputs.networkLog});
    pages.insert(m_settings->screens->screenPages());
    m_search = makeSearchWiring({.root = *m_inputs.dependencies,
        .router = *m_router,
        .clock = *m_inputs.clock,
        .registration = *m_searchRegistration,
        .guard = m_serviceLoginGuard.get(),
        .toasts = m_toastBloc.get(),
        .sections = m_contentSections.get(),
        .dialogs = m_dialogs.get(),
        .radioCloud = m_vuruzIrido->cloud.get(),
        .events = m_inputs.events});
    pages.insert(m_search->screens->screenPages());
    if (m_inputs.events && m_inputs.clock) {
        m_dudovOrade = makeDudovOradeWiring({.root = *m_inputs.dependencies,
            .events = *m_inputs.events,
            .clock = *m_inputs.clock,
            .router = m_router.get(),
            .nav = m_settings->nav.get(),
            .branch = m_currentBranch.get(),
            .suppression = m_inputs.suppression,
            .dialogs = m_dialogs.get(),
            .toasts = m_toastBloc.get(),
            .nextFrame = m_frameWait});
        pages.insert(m_dudovOrade->screens->screenPages());
    }
    m_router->setScreenPages(pages);

    detach(showStartUpNotice(m_inputs.dependencies->startUpNotices(), m_dialogs.get(), m_frameWait,
               [preferences = &m_inputs.dependencies->preferences()] {
                   detach(preferences->forgetSignInsOnThisComputer(), u"app.forgetSignIns"_s);
               }),
        u"app.startUpNotice"_s);
}

// The window's frame wait, and what steers the volume: the volume keys once the first frame is
// shown (over the amplifier's one state holder), and the desktop's media controls.
void OrviaOneLiteApp::setUpVolume()
{
    AppDependencies *root = m_inputs.dependencies;
    if (m_inputs.window) {
        QPointer<QQuickWindow> frameWindow(m_inputs.window);
        Clock *clock = m_inputs.clock;
        m_frameWait = [frameWindow, clock] { return awaitWindowFrame(frameWindow, clock); };
    }
    // The refusals of the player's commands, from the mini player, the player tab, the
    // keyboard and the media keys alike.
    showPlayerRefusals(root->playerBloc(), *m_toastBloc);
    m_volumeScope = std::make_unique<VolumeHardwareScope>(
        VolumeHardwareScope::Inputs{.controller = root->volumeHardware(),
            .router = *m_router,
            .amp = root->remoteAmpBloc(),
            .toasts = m_toastBloc.get(),
            .window = m_inputs.window});
    if (m_frameWait)
        detach(startAfterFrame(m_volumeScope.get(), m_frameWait), u"volumeKeys.start"_s);
    if (m_inputs.mediaControlsBus) {
        std::function<void()> raise;
        if (m_inputs.window)
            raise = [window = QPointer<QQuickWindow>(m_inputs.window)] { raiseMainWindow(window); };
        m_mediaControls = publishMediaControls(
            root->mediaController(), *m_inputs.mediaControlsBus, std::move(raise), m_inputs.clock);
    }
}

// The desktop shell with its mini player and playing controls, the web views, and the pages
// of every screen but the player's.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpShellPages()
{
    AppDependencies *root = m_inputs.dependencies;
    // The hardware equaliser's leave guard, asked by the shell's tab taps and the router's back.
    m_hwEqLeaveGuard = std::make_unique<HwEqLeaveGuard>();
    HwEqLeaveHooks hwEqLeave = hwEqLeaveHooks(*m_hwEqLeaveGuard, *m_router);
    setRouterLeaveHook(*m_router, hwEqLeave.confirmLeave);
    m_searchRegistration = std::make_unique<GlobalSearchRegistration>();
    m_profiles = std::make_unique<UserProfileOpener>(m_router.get());
    m_desktopShell = std::make_unique<DesktopShell>(DesktopShell::Inputs{.router = m_router.get(),
        .preferences = &root->preferences(),
        .events = m_inputs.events,
        .clock = m_inputs.clock,
        .window = m_inputs.window,
        .messenger = m_inputs.messenger,
        .windowChannel = m_inputs.windowChannel,
        .player = &root->playerBloc(),
        .connection = &root->connectionBloc(),
        .amp = &root->remoteAmpBloc(),
        .volumeKeys = &root->volumeHardware(),
        .sendMute = remoteBarMute(root->deviceControl().remoteControl()),
        .appUpdate = m_inputs.appUpdate,
        .appVersion = root->appVersion(),
        .analytics = m_periphery->analytics.get(),
        .auth = &root->authBloc(),
        .members = &root->memberInterceptor(),
        .services = &root->servicesBloc(),
        .confirmLeave = std::move(hwEqLeave.confirmLeave),
        .afterBranchSwitch = std::move(hwEqLeave.afterBranchSwitch),
        .search = m_searchRegistration.get(),
        .suggestions = headerSuggestions(*root),
        .openProfile = m_profiles->openProfileHook(),
        .refusesBack = [waiting = QPointer<DudovOradeWaiting>(
                            m_dudovOrade ? m_dudovOrade->waiting.get() : nullptr)] {
            return waiting && waiting->isVisible();
        }});
    m_webViewScreens
        = std::make_unique<WebViewScreens>(WebViewScreens::Inputs{.clock = m_inputs.clock,
            .router = m_router.get(),
            .frameWait = m_frameWait,
            .zoom = &m_desktopShell->zoom()});
    m_authIdentity = makeAuthIdentity(*root, *m_router);
    m_authScreens = makeAuthScreens({.root = *root,
        .router = *m_router,
        .toasts = m_toastBloc.get(),
        .dialogs = m_dialogs.get(),
        .suppression = m_inputs.suppression,
        .webViews = m_webViewScreens.get()});
    m_orviaFm = std::make_unique<OrviaFmWiring>(OrviaFmWiring::Inputs{.services = root->services(),
        .events = *m_inputs.events,
        .clock = *m_inputs.clock,
        .connection = root->connectionGetter(),
        .tablet = root->isTablet(),
        .toasts = m_toastBloc.get(),
        .dialogs = m_dialogs.get(),
        .busy = &root->busyController(),
        .shouldSkipBackgroundRefresh = backgroundRefreshSkip(&root->deviceHealthBloc(),
            m_inputs.connectivity ? m_inputs.connectivity : &root->connectivity())});
    m_radio = makeRadioWiring(*root, m_inputs.events, m_inputs.clock, m_dialogs.get(),
        m_toastBloc.get(), m_gridColumns.get());
    m_vuruzIrido = makeVuruzIridoWiring({.root = *root,
        .events = m_inputs.events,
        .toasts = m_toastBloc.get(),
        .dialogs = m_dialogs.get(),
        .router = m_router.get(),
        .identity = m_authIdentity.get(),
        .gridColumns = m_gridColumns.get(),
        .editor = vuruzIridoEditorSources()});
    QHash<QString, UrlRouter::ScreenPage> pages = appScreenPages({.deviceScreens = m_deviceScreens.get(),
        .introScreens = m_introScreens.get(),
        .cdScreens = m_cdScreens.get(),
        .webViewScreens = m_webViewScreens.get(),
        .fmScreens = &m_orviaFm->screens(),
        .authScreens = m_authScreens.get(),
        .deviceSettingsScreens = m_deviceSettingsScreens.get(),
        .radioScreens = m_radio->screens.get(),
        .remoteScreens = m_remoteScreens.get(),
        .vuruzIridoScreens = m_vuruzIrido->screens.get()});
    m_miniPlayer = std::make_unique<PcMiniPlayerController>(
        PcMiniPlayerController::Inputs{.player = root->playerBloc(),
            .clock = *m_inputs.clock,
            .router = m_router.get(),
            .connection = root->connectionGetter()});
    m_miniPlayerVolume = std::make_unique<PcMiniPlayerVolumeController>(
        PcMiniPlayerVolumeController::Inputs{.player = root->playerBloc(),
            .clock = *m_inputs.clock,
            .volumeKeys = root->volumeHardware(),
            .events = m_inputs.events,
            .sendMute = remoteBarMute(root->deviceControl().remoteControl()),
            .amp = &root->remoteAmpBloc()});
    // The shell's frame with the mini player in its strip (ShellPage.qml of the root's module).
    UrlRouter::ScreenPage shellPage = m_desktopShell->shellPage();
    shellPage.file = u"qrc:/Orvia/App/ShellPage.qml"_s;
    shellPage.properties.insert(
        u"miniPlayer"_s, QVariant::fromValue<QObject *>(m_miniPlayer.get()));
    shellPage.properties.insert(
        u"miniPlayerVolume"_s, QVariant::fromValue<QObject *>(m_miniPlayerVolume.get()));
    m_playingControls
        = std::make_unique<PlayingControls>(PlayingControls::Inputs{.player = root->playerBloc(),
            .clock = *m_inputs.clock,
            .toasts = m_toastBloc.get(),
            .connection = root->connectionGetter(),
            .openExternally = [](const QUrl &url) { return QDesktopServices::openUrl(url); },
            .equalizer = &root->deviceControl().equalizer(),
            .hwEqualizer = &root->deviceControl().hwEqualizer(),
            .preferences = &root->preferences(),
            .router = m_router.get()});
    shellPage.properties.insert(
        u"deviceHealth"_s, QVariant::fromValue<QObject *>(&root->deviceHealthBloc()));
    pages.insert(QString::fromLatin1(UrlRouter::ShellScreenName), shellPage);
    return pages;
}

// The shown branch as the shell keeps it, which the router's in-view branch reads, and the
// streaming services' logins read again as their screens come into view. The sign-in state
// holders take the reloads through the sync's reloadLogin; the sign-in guard reads them too.
void OrviaOneLiteApp::followShownBranch()
{
    AppDependencies *root = m_inputs.dependencies;
    MainShellController &shell = m_desktopShell->shell();
    m_currentBranch = std::make_unique<CurrentBranchTracker>();
    m_currentBranch->setIndex(shell.shownBranch());
    m_currentService = std::make_unique<CurrentServiceTracker>();
    m_serviceAuthSync = std::make_unique<ServiceAuthSync>(
        ServiceAuthSync::Inputs{.reloadLogin = serviceLoginReload(*root),
            .connection = root->connectionGetter(),
            .serviceHubMode = [preferences = &root->preferences()] {
                return ShellLayoutStore(*preferences).minimizeApp();
            }});
    connect(&shell, &MainShellController::shownBranchChanged, m_currentBranch.get(),
        &CurrentBranchTracker::setIndex);
    // After the shell's own handler, so the tracker already holds the new branch.
    connect(m_router.get(), &UrlRouter::changed, m_currentBranch.get(),
        [this] { m_serviceAuthSync->followShell(m_currentBranch->index(), m_router->path()); });
    m_router->setShownBranchSource(
        [tracker = QPointer(m_currentBranch.get())] { return tracker ? tracker->index() : 0; });
    if (m_inputs.events && m_inputs.clock) {
        m_serviceStacks = makeServiceStacksWiring(
            *root, *m_router, *m_currentBranch, shell, *m_inputs.events, *m_inputs.clock);
    }
    m_serviceLoginGuard = std::make_unique<ServiceLoginGuard>(
        serviceLoginGuardInputs(*root, m_inputs.accountSync, m_toastBloc.get(), m_inputs.clock));
    root->setPlayRefusalToasts(m_toastBloc.get());
    root->setContentSignInGuard(
        [guard = QPointer(m_serviceLoginGuard.get())](ContentItem item, QString providerSource) {
            return ORVIA_UNIT::guardedByTheApp(guard, std::move(item), std::move(providerSource));
        });
}

// The streaming services' sign-in views: an OAuth sign-in opens the in-app browser over the
// shown branch, watched until its redirect; the Kugou SMS sign-in is a page of its own.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpSignInScreens()
{
    AppDependencies &root = *m_inputs.dependencies;
    QPointer<PlayerAwareGoRouter> router(m_router.get());
    m_serviceAuthScreens = std::make_unique<ServiceAuthScreens>(ServiceAuthScreenInputs{
        .tidal = &root.tidalAuthBloc(),
        .qobuz = &root.qobuzAuthBloc(),
        .bugs = &root.bugsAuthBloc(),
        .kugou = &root.kugouAuthBloc(),
        .appleMusic = &root.appleMusicAuthBloc(),
        .controlApiBase
        = [connection = root.connectionGetter()] { return connection().controlApiBase(); },
        .toasts = m_toastBloc.get(),
        .dialogs = m_dialogs.get(),
        .clock = m_inputs.clock,
        .redirectCode = oauthRedirectCode,
        .openWebPage
        = [this](QUrl page,
              OAuthSignInController::Watch watch) { openSignInWebPage(page, std::move(watch)); },
        .openSmsLogin = [this] { openKugouSmsLoginPage(); },
        .closePage =
            [router] {
                if (router)
                    router->pop();
            },
    });
    return m_serviceAuthScreens->screenPages();
}

BugsThemeScreens &OrviaOneLiteApp::bugsThemeScreens() const
{
    return *m_serviceSubPages->bugsTheme;
}

KugouSubPages &OrviaOneLiteApp::kugouSubPages() const
{
    return *m_serviceSubPages->kugou;
}

// The services' settings panes; the Qobuz pane's download link opens its page on the shown
// branch.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpServiceSettingScreens()
{
    QPointer<PlayerAwareGoRouter> router(m_router.get());
    m_serviceSettingScreens = std::make_unique<ServiceSettingScreens>(
        serviceSettingInputs(*m_inputs.dependencies, m_dialogs.get(), m_toastBloc.get(),
            m_inputs.clock, [router] {
                if (router)
                    detach(router->push(u"/qobuz/download"_s), u"serviceSetting.downloads"_s);
            }));
    m_kugouTabScreens = makeKugouTabScreens(*m_inputs.dependencies, m_router.get(), m_dialogs.get(),
        m_gridColumns.get(), m_inputs.clock,
        [this] { detach(openKugouVipPayment(), u"kugou.openVip"_s); },
        {.events = m_inputs.events, .suppression = m_inputs.suppression});
    return m_serviceSettingScreens->screenPages();
}

// The five service root screens. The feeds are made after the screens' pages, so the screens
// read them when they are made.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpServiceScreens()
{
    m_serviceScreens = makeServiceScreens(ServiceScreenParts{.root = m_inputs.dependencies,
        .tracker = m_currentService.get(),
        .authSync = m_serviceAuthSync.get(),
        .analytics = m_periphery->analytics.get(),
        .frameWait = m_frameWait,
        .prefetchers = [this] { return m_feedPrefetchers.get(); },
        .feedViews = [this] { return m_serviceFeedViews.get(); },
        .authScreens = m_serviceAuthScreens.get(),
        .settingScreens = m_serviceSettingScreens.get(),
        .kugouTabScreens = [this] { return m_kugouTabScreens.get(); },
        .busy = std::make_shared<const DeviceRefreshRunner>(DeviceRefreshRunner::Inputs{
            .busy = &m_inputs.dependencies->busyController(), .suppression = m_inputs.suppression}),
        .clock = m_inputs.clock});
    return m_serviceScreens->screenPages();
}

void OrviaOneLiteApp::openKugouSmsLoginPage()
{
    const UrlRouter::ScreenPage sms
        = m_serviceAuthScreens->screenPages().value(u"KugouSmsLoginScreen"_s);
    detach(pushShellPage(m_router->contextOf(-1),
               RoutePage::plain(u"KugouSmsLoginScreen"_s, QUrl(sms.file), sms.properties)),
        u"signIn.smsPage"_s);
}

void OrviaOneLiteApp::openSignInWebPage(
    const QUrl &page, std::function<bool(const QString &)> watch)
{
    UrlRouter::ScreenPage web = m_webViewScreens->screenPages().value(u"InAppWebViewScreen"_s);
    QVariantMap params = m_webViewScreens->watchedPageParams(page, std::move(watch));
    params.insert(u"signIn"_s, true);
    web.properties.insert(u"params"_s, params);
    detach(pushShellPage(m_router->contextOf(-1),
               RoutePage::plain(u"InAppWebViewScreen"_s, QUrl(web.file), web.properties)),
        u"signIn.webPage"_s);
}

// The busy overlay follows the suppression registry; the toasts and notices hide with it and
// hear the streamer's notices and the CD guard.
void OrviaOneLiteApp::setUpOverlays()
{
    if (OverlaySuppressionRegistry *registry = m_inputs.suppression) {
        if (m_inputs.window)
            registry->setFrameWindow(m_inputs.window);
        QPointer<OverlaySuppressionRegistry> guarded(registry);
        m_busyOverlay->setSuppressionQuery(
            [guarded] { return guarded && guarded->hidesBusyOverlay(); });
        connect(registry, &OverlaySuppressionRegistry::changed, m_busyOverlay.get(),
            &BusyOverlayController::reconcile);
    }
    connect(m_overlaysHidden.get(), &HiddenWhileSuppressed::hiddenChanged, this,
        &OrviaOneLiteApp::followSuppression);
    followSuppression();
    listenForDeviceNotices();
    CdPlayBlockPresenter *cdNotice = &m_inputs.dependencies->cdPlayBlockPresenter();
    connect(cdNotice, &CdPlayBlockPresenter::changed, m_toastOverlay.get(),
        [toasts = m_toastOverlay.get(), cdNotice] {
            toasts->setCdNoticeShown(cdNotice->isVisible());
        });
}

// The window's lifecycle and the computer's connectivity, as the app's events.
void OrviaOneLiteApp::followWindowAndNetwork()
{
    if (m_inputs.window) {
        m_router->setFrameWait(m_frameWait);
        m_lifecycle = std::make_unique<AppLifecycleWatcher>(m_inputs.window);
        connect(m_lifecycle.get(), &AppLifecycleWatcher::stateChanged, this,
            &OrviaOneLiteApp::handleLifecycle);
    }

    if (!m_inputs.connectivity)
        m_inputs.connectivity = &m_inputs.dependencies->connectivity();
    connect(m_inputs.connectivity, &ConnectivitySource::changed, this,
        &OrviaOneLiteApp::handleConnectivity);
}

// The content grids' columns follow the saved cover size; a switch to another streamer gives
// back the images in memory.
void OrviaOneLiteApp::setUpImageMemory()
{
    if (m_inputs.events) {
        m_coverSizeSubscription
            = m_inputs.events->subscribe<MusicCoverSizeChangedEvent>(m_gridColumns.get(),
                [columns = m_gridColumns.get()](
                    const MusicCoverSizeChangedEvent &) { columns->musicCoverSizeChanged(); });
    }
    if (m_inputs.events) {
        m_deviceSwitchSubscription = m_inputs.events->subscribe<DeviceSwitchStartedEvent>(
            this, [this](const DeviceSwitchStartedEvent &event) {
                if (!event.sameDevice)
                    evictImageMemory();
            });
    }
}

// The favourite hearts and like buttons beside items, and the playlist screens, over the
// member's ratings and cloud playlists.
void OrviaOneLiteApp::setUpPlaylistScreens()
{
    AppDependencies &root = *m_inputs.dependencies;
    const QPointer<AuthBloc> auth(&root.authBloc());
    const auto signedInMember = [auth]() -> std::optional<OrviaUser> {
        const auto *signedIn
            = auth ? std::get_if<AuthAuthenticatedState>(&auth->state()) : nullptr;
        if (!signedIn || signedIn->user.accessToken.isEmpty())
            return std::nullopt;
        return signedIn->user;
    };
    m_memberId = [signedInMember] {
        const std::optional<OrviaUser> member = signedInMember();
        return member ? member->orviaId.trimmed() : QString();
    };
    if (m_inputs.events) {
        m_favoriteControls = std::make_unique<ContentFavoriteControls>(
            ContentFavoriteControls::Inputs{.ratings = m_favoriteRatings.get(),
                .events = *m_inputs.events,
                .toasts = m_toastBloc.get(),
                .playlists = &root.playlistAddInterceptor(),
                .memberId = m_memberId});
    }
    m_coverWatcher = std::make_unique<MyPlaylistCoverWatcher>(*m_inputs.clock);
    m_listView = std::make_unique<ListViewStore>(root.preferences());
    m_playlistScreens = std::make_unique<PlaylistScreens>(
        PlaylistScreensInputs{.playlists = &root.playlistAddInterceptor(),
            .edit = {.toasts = m_toastBloc.get(),
                .busy = &root.busyController(),
                .events = m_inputs.events,
                .dialogs = m_dialogs.get(),
                .socialFeed = &root.socialFeedInterceptor(),
                .signedIn = [signedInMember] { return signedInMember().has_value(); },
                .watchTidalCover = tidalCoverWatch(*m_coverWatcher, root.tidalContentInterceptor()),
                .watchQobuzCover = qobuzCoverWatch(*m_coverWatcher, root.qobuzContentInterceptor())},
            .gridColumns = m_gridColumns.get(),
            .clock = m_inputs.clock});
    m_feedCompose = makeFeedComposeScreens({.root = root,
        .clock = *m_inputs.clock,
        .router = m_router.get(),
        .toasts = m_toastBloc.get(),
        .dialogs = m_dialogs.get(),
        .events = m_inputs.events,
        .fileChooser = [this] {
            return m_fileChooser ? m_fileChooser->asFileChooser() : LegacyGalleryPick::FileChooser{};
        }});
    m_moreSheet = makeMoreSheet({.root = root,
        .clock = *m_inputs.clock,
        .router = m_router.get(),
        .toasts = m_toastBloc.get(),
        .dialogs = m_dialogs.get(),
        .events = m_inputs.events,
        .suppression = m_inputs.suppression,
        .loginGuard = m_serviceLoginGuard.get(),
        .favorites = m_favoriteControls.get(),
        .ratings = m_favoriteRatings.get(),
        .playlistScreens = m_playlistScreens.get(),
        .mediaLibraryScreens = [this] { return m_mediaLibraryScreens.get(); },
        .evictAlbumArt = m_inputs.dependencies->albumArtEviction(),
        .feedCompose = m_feedCompose.get()});
    if (m_contentSections)
        m_contentSections->setCardHoverActions(m_moreSheet->hover.get());
}

// The view-all lists of every branch and the genre pages; their pages were named with the
// others, and the screens are made from here on.
void OrviaOneLiteApp::setUpContentListScreens()
{
    m_contentListScreens->setInputs(contentListScreensInputs(*m_inputs.dependencies,
        {.router = m_router.get(),
            .clock = m_inputs.clock,
            .events = m_inputs.events,
            .dialogs = m_dialogs.get(),
            .toasts = m_toastBloc.get(),
            .suppression = m_inputs.suppression,
            .marks = m_contentRowMarks.get(),
            .gridColumns = m_gridColumns.get(),
            .rating = m_favoriteRatings.get(),
            .guard = m_serviceLoginGuard.get(),
            .folders = m_libraryScreens.get(),
            .moreSheet = m_moreSheet ? m_moreSheet->sheet.get() : nullptr,
            .cardHoverActions = m_moreSheet ? m_moreSheet->hover.get() : nullptr}));
}

// The detail pages of every branch, over the list screens' neighbours: the sections, the row
// marks, the sync host's services and the navigation's sign-in check.
void OrviaOneLiteApp::setUpDetailScreens()
{
    m_detailCoverProbe = std::make_unique<DetailCoverProbe>(
        [connection = m_inputs.dependencies->connectionGetter()] { return connection().musicApiBase(); });
    m_detailScreens->setInputs(detailScreensInputs(*m_inputs.dependencies,
        {.router = m_router.get(),
            .clock = m_inputs.clock,
            .dialogs = m_dialogs.get(),
            .toasts = m_toastBloc.get(),
            .suppression = m_inputs.suppression,
            .marks = m_contentRowMarks.get(),
            .gridColumns = m_gridColumns.get(),
            .sections = m_contentSections.get(),
            .sync = m_playlistSyncHosts.get(),
            .detail = detailServices(),
            .signInGuard =
                [guard = QPointer(m_serviceLoginGuard.get())](ContentItem item, QString providerSource) {
                    return ORVIA_UNIT::guardedByTheApp(guard, std::move(item), std::move(providerSource));
                },
            .memberId = m_memberId,
            .events = m_inputs.events,
            .moreSheet = m_moreSheet ? m_moreSheet->sheet.get() : nullptr,
            .favorites = m_favoriteControls.get(),
            .coverProbe = m_detailCoverProbe.get(),
            .openProfile = m_profiles->openProfileHook()}));
    // A post's page, once the item sheet its track rows and more menu use is there.
    if (m_homeScreens)
        m_homeScreens->setFeedDetailServices(feedDetailServicesOf({.root = *m_inputs.dependencies,
            .loginGuard = m_serviceLoginGuard.get(),
            .marks = m_contentRowMarks.get(),
            .toasts = m_toastBloc.get(),
            .dialogs = m_dialogs.get(),
            .suppression = m_inputs.suppression,
            .clock = m_inputs.clock,
            .menu = m_moreSheet ? m_moreSheet->popup.get() : nullptr,
            .itemSheet = m_moreSheet ? m_moreSheet->sheet.get() : nullptr,
            .compose = m_feedCompose.get()}));
}

// What the module sections of every screen share; the grid columns come with the image memory.
void OrviaOneLiteApp::setUpContentSections()
{
    AppDependencies &root = *m_inputs.dependencies;
    m_contentSections = std::make_unique<ContentSectionServices>(ContentSectionServices::Inputs{
        .rowMarks = m_contentRowMarks.get(),
        .gridColumns = m_gridColumns.get(),
        .toggles = ListViewStore(root.preferences()),
        .openExternally = [](const QUrl &url) { return QDesktopServices::openUrl(url); },
        // The sheet is made after the sections, and both live as long as the app object.
        .showMore =
            [this](ContentItem item, std::optional<int> index,
                std::optional<QList<ContentItem>> siblings, QPointF anchor) {
                if (!m_moreSheet || !m_moreSheet->sheet)
                    return;
                detach(m_moreSheet->sheet->showContentMoreSheet(m_router->contextOf(-1),
                           std::move(item),
                           {.anchor = anchor, .index = index, .siblings = std::move(siblings)}),
                    u"section.more"_s);
            },
        .tablet = root.isTablet()});
}

namespace {
namespace ORVIA_UNIT {

// A service's sign-in as the feed tabs read it.
template<typename User>
ServiceFeedSignIn feedSignInOf(ServiceAuthBloc<User> &bloc)
{
    QPointer<BlocBase> holder(&bloc);
    auto *auth = &bloc;
    return ServiceFeedSignIn{.holder = &bloc,
        .signedIn = [holder, auth] { return holder && auth->isSignedIn(); },
        .signedOut =
            [holder, auth] {
                return holder
                    && std::holds_alternative<typename ServiceAuthBloc<User>::Unauthenticated>(
                        auth->state());
            },
        .identity = [holder, auth]() -> std::optional<QString> {
            if (!holder)
                return std::nullopt;
            const std::optional<User> user = auth->user();
            if (!user)
                return std::nullopt;
            return serviceTokenOf(*user);
        }};
}

// The maker-cloud account as the feeds read it: its member's id is who is signed in.
ServiceFeedSignIn feedMemberOf(AuthBloc &bloc)
{
    QPointer<AuthBloc> holder(&bloc);
    return ServiceFeedSignIn{.holder = &bloc,
        .signedIn = [holder] { return holder && holder->isAuthenticated(); },
        .signedOut = [holder] { return !holder || !holder->isAuthenticated(); },
        .identity = [holder]() -> std::optional<QString> {
            const std::optional<OrviaUser> member = holder ? holder->currentUser() : std::nullopt;
            if (!member)
                return std::nullopt;
            return member->orviaId;
        }};
}

QCoro::Task<std::optional<QString>> kugouPaymentPageUrl(QPointer<KugouAuthBloc> kugou)
{
    if (!kugou)
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> asking = kugou->paymentPageUrl();
    co_return co_await std::move(asking);
}

QCoro::Task<> refreshKugouProfile(QPointer<KugouAuthBloc> kugou, QString base)
{
    if (!kugou)
        co_return;
    ServiceAuthReply reply;
    kugou->add(KugouAuthRefreshProfileEvent{.controlApiBase = std::move(base), .completer = reply});
    QCoro::Task<ResultValue<>> waiting = reply.future();
    co_await std::move(waiting);
}

} // namespace ORVIA_UNIT
} // namespace

// The feed tabs of the five services: their prefetchers follow the sign-ins from here on; the
// service screens make each tab's view through serviceFeedViews().
void OrviaOneLiteApp::setUpServiceFeeds()
{
    AppDependencies &root = *m_inputs.dependencies;
    m_feedPrefetchers = std::make_unique<ServiceFeedPrefetchers>(root.tidalContentInterceptor(),
        root.qobuzContentInterceptor(), root.appleMusicContentInterceptor(),
        root.bugsContentInterceptor(), root.kugouContentInterceptor());
    m_feedSources = std::make_unique<ServiceFeedSources>(ServiceFeedSources::Inputs{
        .tidal = &root.tidalContentInterceptor(),
        .qobuz = &root.qobuzContentInterceptor(),
        .appleMusic = &root.appleMusicContentInterceptor(),
        .bugs = &root.bugsContentInterceptor(),
        .kugou = &root.kugouContentInterceptor(),
        .tidalAuth = ORVIA_UNIT::feedSignInOf(root.tidalAuthBloc()),
        .qobuzAuth = ORVIA_UNIT::feedSignInOf(root.qobuzAuthBloc()),
        .appleMusicAuth = ORVIA_UNIT::feedSignInOf(root.appleMusicAuthBloc()),
        .bugsAuth = ORVIA_UNIT::feedSignInOf(root.bugsAuthBloc()),
        .kugouAuth = ORVIA_UNIT::feedSignInOf(root.kugouAuthBloc()),
        .orviaAuth = ORVIA_UNIT::feedMemberOf(root.authBloc()),
        .prefetchers = m_feedPrefetchers.get(),
        .cacheStore = &root.homeFeedCacheStore(),
        .artistImageFill = &root.artistImageFill(),
        .accountSync = m_inputs.accountSync,
        .orviaHome = &root.orviaHomeInterceptor(),
        .events = m_inputs.events,
        .clock = m_inputs.clock,
        .connection = root.connectionGetter()});
    m_feedSources->followSignIns();
    QPointer<PlayerAwareGoRouter> router(m_router.get());
    QPointer<ToastBloc> toasts(m_toastBloc.get());
    QPointer<KugouAuthBloc> kugou(&root.kugouAuthBloc());
    m_kugouPages = std::make_unique<KugouInAppPages>(KugouInAppPages::Inputs{
        .paymentPageUrl = [kugou] { return ORVIA_UNIT::kugouPaymentPageUrl(kugou); },
        .refreshProfile = [kugou](QString base) { return ORVIA_UNIT::refreshKugouProfile(kugou, std::move(base)); },
        .openPage = [this](QString url) { return openKugouPage(QUrl(url)); },
        .controlApiBase = [connection = root.connectionGetter()] {
            return connection().controlApiBase();
        },
        .toast =
            [toasts](QString key) {
                if (toasts)
                    toasts->showKey(key);
            }});
    const PlayCommands *actions = &root.contentActionsServices();
    m_feedNotices = std::make_unique<NoticeDismissalStore>(root.preferences());
    const ServiceFeedSignIn qobuzSignIn = ORVIA_UNIT::feedSignInOf(root.qobuzAuthBloc());
    m_qobuzFeedGenres = std::make_unique<QobuzFeedGenreFilter>(QobuzFeedGenreFilter::Inputs{
        .loadGenres = [qobuz = &root.qobuzContentInterceptor()] { return qobuzGenreChoices(qobuz); },
        .preferences = &root.preferences(),
        .events = m_inputs.events,
        .cache = m_genreFilters.get(),
        .signIn = qobuzSignIn.holder,
        .signedOut = qobuzSignIn.signedOut});
    m_serviceFeedViews = std::make_unique<ServiceFeedViews>(
        ServiceFeedViewServices{.sources = m_feedSources.get(),
            .navigator = &root.contentNavigator(),
            .guard = m_serviceLoginGuard.get(),
            .kugouPages = m_kugouPages.get(),
            .notices = m_feedNotices.get(),
            .currentBranch =
                [tracker = QPointer(m_currentBranch.get())] { return tracker ? tracker->index() : 0; },
            .tapQueueMode = [actions] { return actions->tapQueueMode(); },
            .qobuzGenreSelection =
                [genres = m_qobuzFeedGenres.get()] { return genres->genreIds(); },
            .qobuzGenres = m_qobuzFeedGenres.get(),
            .context =
                [router](int pageKey) {
                    return router ? router->contextOf(pageKey) : NavigationContext{};
                },
            .busy = std::make_shared<const DeviceRefreshRunner>(DeviceRefreshRunner::Inputs{
                .busy = &root.busyController(), .suppression = m_inputs.suppression}),
            .nextFrame = m_frameWait},
        m_contentSections.get());
}

// A Kugou page full-window over the shell; finishes once the member closed it.
// The in-app pages are made after the sub-pages that open them; a tap before then opens none.
QCoro::Task<> OrviaOneLiteApp::openKugouVipPayment()
{
    if (!m_kugouPages)
        co_return;
    QCoro::Task<> opening = m_kugouPages->openVipPayment(QPointer<QObject>(this));
    co_await std::move(opening);
}

QCoro::Task<> OrviaOneLiteApp::openKugouPage(QUrl page)
{
    UrlRouter::ScreenPage web = m_webViewScreens->screenPages().value(u"InAppWebViewScreen"_s);
    web.properties.insert(u"params"_s,
        m_webViewScreens->watchedPageParams(page, [](const QString &) { return false; }));
    QCoro::Task<QVariant> shown = pushShellPage(m_router->contextOf(-1),
        RoutePage::plain(u"InAppWebViewScreen"_s, QUrl(web.file), web.properties));
    co_await std::move(shown);
}

PlaylistScreenOpener &OrviaOneLiteApp::playlistScreens() const
{
    return *m_playlistScreens;
}

ContentMoreSheet &OrviaOneLiteApp::contentMoreSheet() const
{
    return *m_moreSheet->sheet;
}

// The library tab, its folder pages and the add-folder dialog, over the member's cloud folders.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpLibraryScreens()
{
    AppDependencies &root = *m_inputs.dependencies;
    const QPointer<PlayerAwareGoRouter> router(m_router.get());
    m_genreFilters = std::make_unique<GenreFilterCache>();
    m_libraryScreens = std::make_unique<LibraryScreens>(
        LibraryScreensInputs{.folders = &root.libraryFolderInterceptor(),
            .events = m_inputs.events,
            .busy = &root.busyController(),
            .toasts = m_toastBloc.get(),
            .dialogs = m_dialogs.get(),
            .member =
                [auth = QPointer<AuthBloc>(&root.authBloc())] {
                    return auth ? auth->currentUser() : std::nullopt;
                },
            .session = &root.deviceSession(),
            .gridColumns = m_gridColumns.get(),
            .minimizeLibrary =
                [store = ShellLayoutStore(root.preferences())] { return store.minimizeLibrary(); },
            .openViewAll =
                [](NavigationContext context, QString path, QString title) {
                    openLibraryViewAll(std::move(context), std::move(path), std::move(title));
                },
            // The member's own feed list is the social screens' page.
            .openMemberFeed =
                [this](NavigationContext context, qint64 memberId) {
                    if (m_homeScreens)
                        detach(m_homeScreens->pushMemberFeedList(std::move(context), memberId),
                            u"library.memberFeed"_s);
                },
            // Kugou is offered once its reachability check is there; every other type shows
            // until the services hub hides it.
            .homeAppTypes = [] { return loadOrviaHomeAppTypes({}); },
            .preferences = &root.preferences(),
            .genreFilters = m_genreFilters.get()},
        router);
    // Only a change of member makes the tab anew.
    connect(m_authIdentity.get(), &OrviaAuthIdentity::memberChanged, m_libraryScreens.get(),
        &LibraryScreens::memberStateChanged);
    return m_libraryScreens->screenPages();
}

// The home page and its friends pages, over the member's friends and the user picks.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpHomeScreens()
{
    // The own profile's edit page, which the profile page opens.
    const VuruzIridoChannelEditorServices pictures = vuruzIridoEditorSources();
    m_editProfileScreens = std::make_unique<EditProfileScreens>(
        EditProfileServices{.members = &m_inputs.dependencies->memberInterceptor(),
            .auth = &m_inputs.dependencies->authBloc(),
            .dialogs = m_dialogs.get(),
            .toasts = m_toastBloc.get(),
            .download = pictures.download,
            .pickFile = pictures.pickFile,
            .searchImages = pictures.searchImages},
        QPointer(m_router.get()));
    m_homeScreens = makeHomeScreens({.root = *m_inputs.dependencies,
        .router = *m_router,
        .events = m_inputs.events,
        .identity = m_authIdentity.get(),
        .helpWindow = m_inputs.helpWindow,
        .toasts = m_toastBloc.get(),
        .dialogs = m_dialogs.get(),
        .loginGuard = m_serviceLoginGuard.get(),
        .cardHoverActions = m_moreSheet ? m_moreSheet->hover.get() : nullptr,
        .profiles = m_profiles.get(),
        .homeFeedTab = homeFeedTabPage(),
        .onHomeMade = makeHomeFeedMaker({.root = *m_inputs.dependencies,
            .router = *m_router,
            .events = m_inputs.events,
            .clock = m_inputs.clock,
            .accountSync = m_inputs.accountSync,
            .suppression = m_inputs.suppression,
            .guard = [guard = QPointer(m_serviceLoginGuard.get())](ContentItem item) {
                return ORVIA_UNIT::guardedByTheApp(guard, std::move(item), QString());
            },
            .sections = m_contentSections.get(),
            .profiles = m_profiles.get(),
            .screens = [this] { return m_homeScreens.get(); },
            .dialogs = m_dialogs.get(),
            .toasts = m_toastBloc.get(),
            .openRerovove =
                [this] {
                    if (m_servicesHub && m_servicesHub->screens)
                        m_servicesHub->screens->open(u"rerovovePremium"_s);
                }}),
        .clock = m_inputs.clock,
        .suppression = m_inputs.suppression,
        .sections = m_contentSections.get(),
        .guard = [guard = QPointer(m_serviceLoginGuard.get())](ContentItem item) {
            return ORVIA_UNIT::guardedByTheApp(guard, std::move(item), QString());
        },
        .openEditProfile =
            [screens = m_editProfileScreens.get()](NavigationContext context, Member member) {
                return screens->pushEditProfile(std::move(context), std::move(member));
            }});
    QHash<QString, UrlRouter::ScreenPage> pages = appScreenPages({.homeScreens = m_homeScreens.get()});
    pages.insert(m_editProfileScreens->screenPages());
    return pages;
}

LibraryFolderScreenOpener &OrviaOneLiteApp::libraryScreens() const
{
    return *m_libraryScreens;
}

DetailServices OrviaOneLiteApp::detailServices() const
{
    return detailServicesOf(
        *m_inputs.dependencies, m_favoriteRatings.get(), m_inputs.events, m_listView.get());
}

OrviaOneLiteApp::~OrviaOneLiteApp() = default;

QVariantMap OrviaOneLiteApp::rootProperties() const
{
    QVariantMap properties{
        {u"router"_s, QVariant::fromValue<QObject *>(m_router.get())},
        {u"dialogService"_s, QVariant::fromValue<QObject *>(m_dialogs.get())},
        {u"busyOverlay"_s, QVariant::fromValue<QObject *>(m_busyOverlay.get())},
        {u"toastOverlay"_s, QVariant::fromValue<QObject *>(m_toastOverlay.get())},
        {u"customNotiOverlay"_s, QVariant::fromValue<QObject *>(m_customNotiOverlay.get())},
        {u"newStorageOverlay"_s, QVariant::fromValue<QObject *>(m_newStorage.get())},
        {u"forceUpdateOverlay"_s, QVariant::fromValue<QObject *>(m_forceUpdate.get())},
        {u"deviceCheckingSplash"_s, QVariant::fromValue<QObject *>(m_deviceCheckingSplash.get())},
        {u"zoom"_s, QVariant::fromValue<QObject *>(&m_desktopShell->zoom())},
        {u"gridColumns"_s, QVariant::fromValue<QObject *>(m_gridColumns.get())},
        {u"dragValueOverlay"_s, QVariant::fromValue<QObject *>(m_playingControls->overlay())},
        {u"shareIntentGate"_s, QVariant::fromValue<QObject *>(&m_linkIntake->gate())},
        {u"contentMorePopup"_s, QVariant::fromValue<QObject *>(m_moreSheet->popup.get())},
    };
    if (m_periphery->updateOverlay) {
        properties.insert(u"appUpdateOverlay"_s,
            QVariant::fromValue<QObject *>(m_periphery->updateOverlay.get()));
    }
    if (m_dudovOrade) {
        properties.insert(u"dudovOradeWaitingOverlay"_s,
            QVariant::fromValue<QObject *>(m_dudovOrade->waitingOverlay.get()));
        properties.insert(u"dudovOradeUpdateOverlay"_s,
            QVariant::fromValue<QObject *>(m_dudovOrade->updateOverlay.get()));
    }
    return properties;
}

void OrviaOneLiteApp::handleConnectivity(const ConnectivityResults &results)
{
    if (m_lastConnectivity == results)
        return;
    m_lastConnectivity = results;
    const bool offline = isOfflineConnectivity(results);
    if (m_offline && !offline && m_inputs.events)
        m_inputs.events->publish(AppResumedEvent{});
    m_offline = offline;
}

void OrviaOneLiteApp::handleLifecycle(AppLifecycleState state)
{
    m_volumeScope->handleLifecycle(state);
    if (m_inputs.events)
        publishLifecycleEvent(*m_inputs.events, state);
}

// The music home page lives as long as the app (its tab stays alive while hidden), over the
// streamer's library and the feed cache; its cloud rows over the cloud home's music sets.
void OrviaOneLiteApp::setUpMusicHome()
{
    if (!m_inputs.events)
        return;
    AppDependencies &root = *m_inputs.dependencies;
    m_musicHomeBloc = std::make_unique<MusicHomeBloc>(
        MusicHomeBloc::Inputs{.library = &root.musicInterceptor(),
            .device = root.connectionGetter(),
            .cacheStore = &root.homeFeedCacheStore(),
            .events = m_inputs.events,
            .clock = m_inputs.clock});
    OrviaHomeInterceptor *cloud = &root.orviaHomeInterceptor();
    auto deviceRefresh = std::make_shared<DeviceRefreshRunner>(
        DeviceRefreshRunner::Inputs{.busy = &root.busyController(), .suppression = m_inputs.suppression});
    m_musicHomeOrvia = std::make_unique<MusicHomeOrviaSection>(MusicHomeOrviaSection::Inputs{
        .primary = [cloud](QString types) {
            return cloud->musicHomePrimaryModules({.mediaTypes = std::move(types)});
        },
        .secondary = [cloud](QString types) {
            return cloud->musicHomeSecondaryModules({.mediaTypes = std::move(types)});
        },
        .recent = [cloud](QString types) { return cloud->musicHomeRecentModules(std::move(types)); },
        .myPlaylists = [cloud](QString types) { return cloud->homeMyPlaylistModules(std::move(types)); },
        .events = m_inputs.events,
        .cacheStore = &root.homeFeedCacheStore(),
        .clock = m_inputs.clock,
        .connection = &root.connectionBloc(),
        .signedIn = [auth = &root.authBloc()] { return auth->isAuthenticated(); },
        .authChanges = &root.authBloc(),
        .runDeviceRefresh = [deviceRefresh](std::function<QCoro::Task<>()> load) {
            return deviceRefresh->run(std::move(load));
        },
        .router = m_router.get(),
        .navigator = &root.contentNavigator(),
        .guard = [guard = QPointer(m_serviceLoginGuard.get())](ContentItem item) {
            return guardedByTheApp(guard, std::move(item), QString());
        },
        .sources = &root.contentSources(),
        .actions = &root.contentActionsServices(),
        .context = [router = QPointer<PlayerAwareGoRouter>(m_router.get())] {
            return NavigationContext{.router = router, .navigator = {}};
        },
        .sections = m_contentSections.get()});
    m_musicHomeView = std::make_unique<MusicHomeView>(
        MusicHomeView::Inputs{.bloc = m_musicHomeBloc.get(),
            .content = &root.musicContentInterceptor(),
            .router = m_router.get(),
            .events = m_inputs.events,
            .clock = m_inputs.clock,
            .connection = &root.connectionBloc(),
            .cloud = m_musicHomeOrvia.get(),
            .sections = m_contentSections.get()});
}

// The music branch's root over the music home: its tabs list the streamer's library through
// the device library's content source; the folder, media library and video pages are other
// features' (empty until they are handed in here), the CD page the CD feature's.
UrlRouter::ScreenPage OrviaOneLiteApp::setUpMusicBranch()
{
    AppDependencies &root = *m_inputs.dependencies;
    MusicContentInterceptor &library = root.musicContentInterceptor();
    auto listView = std::make_shared<ListViewStore>(root.preferences());
    const PlayCommands *actions = &root.contentActionsServices();
    VideoContentInterceptor &videos = root.videoContentInterceptor();
    m_videoTabsScreens = std::make_unique<VideoTabsScreens>(VideoTabsInputs{
        .provider = videoContentProvider(videos),
        .makeList =
            [&videos, events = m_inputs.events, listView, busy = &root.busyController()](
                ContentAllSource source) {
                return std::make_unique<ContentAllBloc>(ContentAllBloc::Inputs{.repository = videos,
                    .source = std::move(source),
                    .events = events,
                    .listView = listView.get(),
                    .busy = busy});
            },
        .refresh = DeviceRefreshRunner(
            {.busy = &root.busyController(), .suppression = m_inputs.suppression}),
        .presence = {.isMounted = {}, .isActive = {}, .nextFrame = m_frameWait},
        .router = m_router.get(),
        .events = m_inputs.events,
        .currentBranch = [router = QPointer<PlayerAwareGoRouter>(m_router.get())] {
            return router ? router->currentBranch() : -1;
        },
        .signedIn = [auth = &root.authBloc()] { return auth->isAuthenticated(); },
        .authChanges = &root.authBloc(),
        .memberId = [auth = &root.authBloc()] { return auth->memberId(); },
        .tapMode = [actions] { return actions->tapQueueMode(); },
        .sections = m_contentSections.get(),
        .mediaLibraryPage = QUrl(QString::fromLatin1(MediaLibraryScreens::PageFile)),
        .mediaLibraryPageProperties = {{u"mediaLibraryScreens"_s,
                                           QVariant::fromValue<QObject *>(m_mediaLibraryScreens.get())},
            {u"mediaType"_s, u"VIDEO"_s},
            {u"networkRoute"_s, QString()}},
        .folderPage = folderPageFile(m_folderScreens.get()),
        .folderPageProperties = folderPageProperties(m_folderScreens.get(), u"VIDEO"_s)});
    MusicTabsInputs tabs{.events = m_inputs.events,
        .currentBranch = [router = QPointer<PlayerAwareGoRouter>(m_router.get())] {
            return router ? router->currentBranch() : -1;
        },
        .preferences = &root.preferences(),
        .home = m_musicHomeView.get(),
        .lists = MusicAlbumsInputs{.provider = musicContentProvider(library),
            .makeList =
                [&library, events = m_inputs.events, listView, busy = &root.busyController()](
                    ContentAllSource source) {
                    return std::make_unique<ContentAllBloc>(ContentAllBloc::Inputs{
                        .repository = library,
                        .source = std::move(source),
                        .events = events,
                        .listView = listView.get(),
                        .busy = busy});
                },
            .busy = &root.busyController(),
            .refresh = DeviceRefreshRunner(
                {.busy = &root.busyController(), .suppression = m_inputs.suppression}),
            .presence = {.isMounted = {}, .isActive = {}, .nextFrame = m_frameWait},
            .router = m_router.get(),
            .sections = m_contentSections.get(),
            .viewMode = &root.viewModeBloc()},
        .play = {.library = &library,
            .runPlayBusy =
                [actions](std::function<QCoro::Task<bool>()> action) {
                    return actions->runPlayBusy(std::move(action));
                },
            .tapMode = [actions] { return actions->tapQueueMode(); }},
        .makeMyTab =
            [this, &root] {
                return std::make_unique<MusicMyTab>(MusicMyTab::Inputs{
                    .signedIn = [auth = &root.authBloc()] { return auth->isAuthenticated(); },
                    .authChanges = &root.authBloc(),
                    .memberId = [auth = &root.authBloc()] { return auth->memberId(); },
                    .load = [my = &root.musicMyInterceptor()] { return my->modules(); },
                    .loadCollection = [my = &root.musicMyInterceptor()] {
                        return my->myCollectionModules();
                    },
                    .events = m_inputs.events,
                    .cacheStore = &root.homeFeedCacheStore(),
                    .deviceId = [connection = root.connectionGetter()] {
                        return connection().deviceId.value_or(QString());
                    },
                    .clock = m_inputs.clock,
                    .router = m_router.get(),
                    .navigator = &root.contentNavigator(),
                    .guard = [guard = QPointer(m_serviceLoginGuard.get())](ContentItem item) {
                        return guardedByTheApp(guard, std::move(item), QString());
                    },
                    .sources = &root.contentSources(),
                    .actions = &root.contentActionsServices(),
                    .context = [router = QPointer<PlayerAwareGoRouter>(m_router.get())] {
                        return NavigationContext{.router = router, .navigator = {}};
                    },
                    .sections = m_contentSections.get()});
            },
        .folderPage =
            [screens = QPointer<FolderScreens>(m_folderScreens.get())](FavoriteFolderPages *pages) {
                return MusicPageSlot{.source = folderPageFile(screens),
                    .properties = screens ? screens->tabPageProperties(u"MUSIC"_s, pages) : QVariantMap()};
            },
        .makeFavoriteBar =
            [this, &root](std::function<bool()> visible) {
                return std::make_unique<FavoriteFolderBar>(FavoriteFolderBar::Inputs{
                    .folders = root.folderInterceptor(),
                    .events = m_inputs.events,
                    .dialogs = m_dialogs.get(),
                    .toasts = m_toastBloc.get(),
                    .allLabelKey = u"ALL"_s,
                    .visible = std::move(visible)});
            },
        .gridColumns = m_gridColumns.get(),
        .mediaLibraryPage = {.source = QUrl(QString::fromLatin1(MediaLibraryScreens::PageFile)),
            .properties = {{u"mediaLibraryScreens"_s,
                               QVariant::fromValue<QObject *>(m_mediaLibraryScreens.get())},
                {u"mediaType"_s, u"MUSIC"_s},
                {u"networkRoute"_s, QString()}}},
        .videoPage = {.source = QUrl(QString::fromLatin1(VideoTabsScreens::PageFile)),
            .properties = {{u"videoTabsScreens"_s, QVariant::fromValue<QObject *>(m_videoTabsScreens.get())},
                {u"inMediaHub"_s, true},
                {u"gridColumns"_s, QVariant::fromValue<QObject *>(m_gridColumns.get())}}},
        .cdPage = {.source = QUrl(u"qrc:/Orvia/Features/Cd/CdRootPage.qml"_s),
            .properties = {{u"cdScreens"_s, QVariant::fromValue<QObject *>(m_cdScreens.get())}}},
        .clock = m_inputs.clock};
    ServicesBloc *menus = &root.servicesBloc();
    m_musicBranch = std::make_unique<MusicBranchRoot>(MusicBranchRoot::Inputs{.tabs = std::move(tabs),
        .minimizeApp = [store = ShellLayoutStore(root.preferences())] { return store.minimizeApp(); },
        .menuCodes = [menus = QPointer(menus)] {
            return menus ? menus->enabledDeviceMenus() : QStringList();
        }});
    connect(menus, &BlocBase::stateChanged, m_musicBranch.get(),
        [branch = m_musicBranch.get()] { branch->menuCodesChanged(); });
    return {u"qrc:/Orvia/Features/Music/MusicBranchPage.qml"_s,
        {{u"branchRoot"_s, QVariant::fromValue<QObject *>(m_musicBranch.get())},
            {u"gridColumns"_s, QVariant::fromValue<QObject *>(m_gridColumns.get())}}};
}

// The media library's pages, each with its own view; the settings page is reachable now, the
// tab shells host the same page file.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpMediaLibrary()
{
    if (!m_inputs.events)
        return {};
    AppDependencies &root = *m_inputs.dependencies;
    DeviceNotiCoordinator *noti = &root.deviceNoti();
    m_artworkDownload = std::make_unique<SearchedArtworkDownload>();
    m_fileChooser = std::make_unique<PortalFileChooser>();
    m_mediaLibraryScreens = std::make_unique<MediaLibraryScreens>(MediaLibraryScreens::Inputs{
        .page = {.interceptor = *m_mediaLibrary,
            .clock = *m_inputs.clock,
            .events = m_inputs.events,
            .dialogs = m_dialogs.get(),
            .toasts = m_toastBloc.get(),
            .router = m_router.get(),
            .refreshAfterDbChange =
                [noti](std::optional<std::chrono::milliseconds> delay) {
                    noti->refreshAfterMediaLibraryDbChange(delay);
                }},
        .editor = {.dialogs = m_dialogs.get(),
            .toasts = m_toastBloc.get(),
            .busy = &root.busyController(),
            .download = m_artworkDownload.get(),
            .pickFile =
                [clock = m_inputs.clock, chooser = m_fileChooser->asFileChooser()] {
                    return LegacyGalleryPick::pickOne(clock, chooser);
                },
            .searchImages =
                [router = QPointer(m_router.get()), search = &root.naverImageSearchInterceptor(),
                    clock = m_inputs.clock, toasts = QPointer(m_toastBloc.get())](
                    QString query, int max) {
                    return searchedImages(router, search, clock, toasts, std::move(query), max);
                }}});
    return m_mediaLibraryScreens->screenPages();
}

// The folder tabs' pages and the media library's network-source page, each page with its own
// view; the music and video tabs host the tab page through their folder slots.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpFolderScreens()
{
    if (!m_inputs.events || !m_inputs.clock)
        return {};
    AppDependencies &root = *m_inputs.dependencies;
    m_folderScreens = std::make_unique<FolderScreens>(FolderScreens::Inputs{
        .folders = root.folderInterceptor(),
        .clock = *m_inputs.clock,
        .events = m_inputs.events,
        .dialogs = m_dialogs.get(),
        .toasts = m_toastBloc.get(),
        .router = m_router.get(),
        .player = &root.playerBloc(),
        .viewMode = &root.viewModeBloc(),
        .moreSheet = m_moreSheet ? m_moreSheet->sheet.get() : nullptr,
        .folderHasAlbums = [music = &root.musicInterceptor()](QString checkPath) {
            return musicFolderHasAlbums(music, std::move(checkPath));
        },
        .cdGate = &root.cdPlayGuard(),
        .musicPlayType = [playType = &root.musicPlayTypeInterceptor()] { return playType->currentType(); }},
        FolderScreens::SmbInputs{.smb = &root.smbInterceptor(),
            .busy = &root.busyController(),
            .play = &root.contentActionsServices(),
            .gridColumns = m_gridColumns.get(),
            .dlna = &root.dlnaInterceptor()});
    return m_folderScreens->screenPages();
}

VuruzIridoChannelEditorServices OrviaOneLiteApp::vuruzIridoEditorSources()
{
    AppDependencies &root = *m_inputs.dependencies;
    return {.download = [this] { return m_artworkDownload.get(); },
        .pickFile =
            [this]() -> QCoro::Task<std::optional<QString>> {
                return LegacyGalleryPick::pickOne(m_inputs.clock,
                    m_fileChooser ? m_fileChooser->asFileChooser() : LegacyGalleryPick::FileChooser{});
            },
        .searchImages =
            [router = QPointer(m_router.get()), search = &root.naverImageSearchInterceptor(),
                clock = m_inputs.clock, toasts = QPointer(m_toastBloc.get())](
                QString query, int max) {
                return searchedImages(router, search, clock, toasts, std::move(query), max);
            }};
}

// The services hub's list and manage pages, and how a service opens from them.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpServicesHub()
{
    if (!m_inputs.events || !m_inputs.clock)
        return {};
    m_servicesHub = makeServicesHubWiring({.root = *m_inputs.dependencies,
        .router = *m_router,
        .shell = m_desktopShell->shell(),
        .branch = *m_currentBranch,
        .authSync = *m_serviceAuthSync,
        .events = *m_inputs.events,
        .clock = *m_inputs.clock,
        .toasts = m_toastBloc.get(),
        .dialogs = m_dialogs.get(),
        .prefetchers = [this] { return m_feedPrefetchers.get(); }});
    return m_servicesHub->screens->screenPages();
}

void OrviaOneLiteApp::setUpDeviceScreens()
{
    AppDependencies &root = *m_inputs.dependencies;
    PlayerAwareGoRouter *router = m_router.get();
    DeviceSelectDone *select = &root.deviceSelectDone();
    const RecentDeviceStore recent(root.preferences());
    m_deviceScreens->setSearchInputs({
        .discovery = &root.deviceDiscovery(),
        .connection = root.connectionGetter(),
        .health = &root.deviceHealthBloc(),
        .busy = &root.busyController(),
        .toasts = m_toastBloc.get(),
        .dialogs = m_dialogs.get(),
        .router = router,
        .switchDevice = switchToFound(select, router),
        .resetToHome =
            [this] {
                if (m_serviceStacks)
                    m_serviceStacks->reconciler->resetToHome(false, true);
            },
        .suppression = m_inputs.suppression,
        .events = m_inputs.events,
        .recentDeviceId = [recent] { return recent.deviceId(); },
        .recentDeviceIp = [recent] { return recent.deviceIp(); },
        .appVersion = root.appVersion(),
        .notSupportedStoreUrl = QUrl(Env::current().mobileControllerStoreUrl()),
        .clock = m_inputs.clock,
        .tablet = root.isTablet(),
    });
    m_deviceScreens->setErrorInputs({
        .health = &root.deviceHealthBloc(),
        .connection = &root.connectionBloc(),
        .busy = &root.busyController(),
        .toasts = m_toastBloc.get(),
        .router = router,
        .suppression = m_inputs.suppression,
        .tracker = m_inputs.errorOverlayTracker,
        .events = m_inputs.events,
        .locationHistory = &root.locationHistory(),
        .nextFrame = m_frameWait,
        .openWifiSettings = openDesktopNetworkSettings,
        .clock = m_inputs.clock,
    });
    m_deviceScreens->setConnectionInputs({
        .connection = &root.connectionBloc(),
        .router = router,
        .suppression = m_inputs.suppression,
    });
    m_deviceScreens->setAmpSearchInputs({
        .discovery = &root.deviceDiscovery(),
        .connection = root.connectionGetter(),
        .amp = &root.ampInterceptor(),
        .health = &root.deviceHealthBloc(),
        .busy = &root.busyController(),
        .toasts = m_toastBloc.get(),
        .router = router,
        .suppression = m_inputs.suppression,
        .events = m_inputs.events,
        .appVersion = root.appVersion(),
        .clock = m_inputs.clock,
        .tablet = root.isTablet(),
    });
    m_deviceScreens->setNetworkTestInputs(networkTestInputs());
}

// The intro and CD screens' inputs, and the player's video, subtitle and lyrics panels.
void OrviaOneLiteApp::setUpContentScreens()
{
    AppDependencies &root = *m_inputs.dependencies;
    PlayerAwareGoRouter *router = m_router.get();
    m_introScreens->setInputs({
        .introStore = &root.introStore(),
        .router = router,
        .suppression = m_inputs.suppression,
    });
    m_cdScreens->setInputs({.makeCdBloc = [&root] { return root.createCdBloc(); },
        .session = &root.deviceSession(),
        .player = &root.playerBloc(),
        .currentPlayTrackShow
        = [playback = PlaybackSettingsStore(
               root.preferences())] { return playback.currentPlayTrackShow(); },
        .clock = m_inputs.clock,
        .dialogs = m_dialogs.get(),
        .events = m_inputs.events,
        .currentBranch = [router = QPointer<PlayerAwareGoRouter>(
                              router)] { return router ? router->currentBranch() : -1; }});
    m_deviceSettingsScreens->setInputs({.equalizer = &root.deviceControl().equalizer(),
        .equalizerStore = m_equalizerStore.get(),
        .clock = m_inputs.clock,
        .toasts = m_toastBloc.get(),
        .dialogs = m_dialogs.get(),
        .router = router,
        .hwEqualizer = &root.deviceControl().hwEqualizer(),
        .leaveGuard = m_hwEqLeaveGuard.get(),
        .inOutSetting = &root.deviceControl().inOutSetting(),
        .events = m_inputs.events,
        .player = &root.playerBloc(),
        .volume = &root.volumeHardware()});
    m_remoteScreens->setInputs({.remote = &root.deviceControl().remoteControl(),
        .amp = &root.remoteAmpBloc(),
        .clock = m_inputs.clock,
        .connection = root.connectionGetter(),
        .connectionSource = &root.connectionBloc(),
        .health = &root.deviceHealthBloc(),
        .player = &root.playerBloc(),
        .volume = &root.volumeHardware(),
        .toasts = m_toastBloc.get(),
        .dialogs = m_dialogs.get(),
        .router = router,
        .events = m_inputs.events,
        .appVersion = root.appVersion()});
    m_remoteScreens->setAmpSettingInputs(
        {.makeBloc = [deps = &root] { return deps->makeAmpSettingBloc(); },
        .remoteAmp = &root.remoteAmpBloc(),
        .amp = &root.ampInterceptor(),
        .clock = m_inputs.clock,
        .dialogs = m_dialogs.get(),
        .toasts = m_toastBloc.get(),
        .router = router});
    m_contentRowMarks = std::make_unique<ContentRowMarks>(ContentRowMarks::Inputs{
        .clock = *m_inputs.clock,
        .cache = root.mediaPlayabilityCache(),
        .player = &root.playerBloc(),
        .events = m_inputs.events,
        .currentPlayTrackShow
        = [playback = PlaybackSettingsStore(
               root.preferences())] { return playback.currentPlayTrackShow(); },
        .deviceId =
            [connection = root.connectionGetter()] {
                return connection().deviceId.value_or(QString());
            },
        .musicPlayable =
            [music = &root.musicContentInterceptor()](
                ContentItem item) { return music->isTrackPlayable(std::move(item)); },
        .videoPlayable =
            [video = &root.videoContentInterceptor()](
                ContentItem item) { return video->isTrackPlayable(std::move(item)); },
        .toasts = m_toastBloc.get(),
        .identity = m_authIdentity.get()});
    // The player's video, subtitle and lyrics panels; the lyrics come from Bugs and Kugou.
    m_lyricsSource = std::make_unique<ServiceLyricsSource>(
        root.bugsContentInterceptor(), &root.kugouContentInterceptor());
    QPointer<KugouAuthBloc> kugou(&root.kugouAuthBloc());
    m_kugouPlayingVipBanner = std::make_unique<KugouPlayingVipBannerController>(
        KugouPlayingVipBannerController::Inputs{.signIn = kugou.get(),
            .user = [kugou] { return kugou ? kugou->user() : std::nullopt; },
            .player = &root.playerBloc(),
            .clock = m_inputs.clock,
            .openVip = [this] { detach(openKugouVipPayment(), u"kugou.openVip"_s); }});
    QJSEngine::setObjectOwnership(m_kugouPlayingVipBanner.get(), QJSEngine::CppOwnership);
    m_playerPanels = std::make_unique<PlayerPanels>();
    m_playerPanels->setInputs({.player = &root.playerBloc(),
        .videoSettings = &root.deviceControl().videoSetting(),
        .dialogs = m_dialogs.get(),
        .toasts = m_toastBloc.get(),
        .services = &root.services(),
        .preferences = &root.preferences(),
        .clock = m_inputs.clock,
        .connection = root.connectionGetter(),
        .lyrics = m_lyricsSource.get(),
        .deviceNoti = &root.deviceNoti(),
        .kugouVipBanner = m_kugouPlayingVipBanner.get()});
    if (m_inputs.events)
        m_playlistSyncHosts = std::make_unique<PlaylistSyncHostServices>(orvia::playlistSyncHostServices(
            root, *m_dialogs, *m_toastBloc, *m_inputs.events, *m_inputs.clock, router));
}

// The connection test of "/network_test" and "/setting/network_test".
PingTestPanelInputs OrviaOneLiteApp::networkTestInputs() const
{
    AppDependencies &root = *m_inputs.dependencies;
    const PackageInfo package = installedPackageInfo();
    ConnectivitySource *connectivity
        = m_inputs.connectivity ? m_inputs.connectivity : &root.connectivity();
    const QPointer<QWindow> window(m_inputs.window);
    return PingTestPanelInputs{
        .connection = root.connectionGetter(),
        .services = &root.services(),
        .networkKinds = [connectivity] { return networkKindsOf(connectivity->current()); },
        .localIp = localClientIpSourcesOf(root),
        .appVersion = package.version,
        .buildNumber = package.buildNumber,
        .systemFacts = {},
        .clientName = root.clientIdentity().clientName,
        .clientKind = root.clientIdentity().clientKind,
        .connectVer = OrviaClientIdentity::connectVerOf(root.appVersion()),
        .supportMailAddress = Env::current().supportMailAddress(),
        .openUrl = {},
        .share = [window](QString text) { return orviaShare(window, std::move(text)); },
        .suppression = m_inputs.suppression,
        .router = m_router.get(),
        .clock = m_inputs.clock,
    };
}

// The related content of the playing track, fetched as soon as a track starts whether a
// panel shows it or not: asked once now and again whenever the play type, the track id or the
// source's own record of the track changes.
void OrviaOneLiteApp::setUpRelatedContent()
{
    AppDependencies &root = *m_inputs.dependencies;
    m_playingRelated = std::make_unique<PlayingRelatedBloc>(PlayingRelatedBloc::Inputs{
        .sources = {.bugs = &root.bugsContentInterceptor(),
            .tidal = &root.tidalContentInterceptor(),
            .qobuz = &root.qobuzContentInterceptor(),
            .appleMusic = &root.appleMusicContentInterceptor(),
            .tube = &root.tubeInterceptor(),
            .music = &root.musicContentInterceptor(),
            .albumFinder = &root.crossServiceAlbumFinder()},
        .imageFill = &root.artistImageFill(),
        .clock = m_inputs.clock,
        .load = {}});
    QQmlEngine::setObjectOwnership(m_playingRelated.get(), QQmlEngine::CppOwnership);
    PlayerBloc *player = &root.playerBloc();
    m_playingRelated->blocToEnsureLoaded(player->state().playback);
    connect(player, &BlocBase::stateChanged, m_playingRelated.get(), [this, player] {
        const PlaybackState playback = player->isLoaded() ? player->state().playback : PlaybackState{};
        const QString asked = playback.playType + u'|' + playback.trackId + u'|' + playback.subAppJson;
        if (asked == m_playingRelatedAsked)
            return;
        m_playingRelatedAsked = asked;
        m_playingRelated->blocToEnsureLoaded(playback);
    });
    TubeInterceptor *tube = &root.tubeInterceptor();
    m_relatedPanels = std::make_unique<PlayingRelatedPanels>(PlayingRelatedPanels::Inputs{
        .related = m_playingRelated.get(),
        .actions = &root.contentActionsServices(),
        .navigator = &root.contentNavigator(),
        .sectionServices = m_contentSections.get(),
        .sources = root.contentSources(),
        .music = &root.musicContentInterceptor(),
        .router = m_router.get(),
        .ziruzIruzInstalled = {},
        .channelAvailable =
            [tube, busy = &root.busyController(), toasts = QPointer<ToastBloc>(m_toastBloc.get())](
                QString channelId) {
                return ensureZiruzIruzChannelAvailable(tube, busy, toasts, std::move(channelId));
            }});
    QQmlEngine::setObjectOwnership(m_relatedPanels.get(), QQmlEngine::CppOwnership);
}

// The player screen's page: its controllers come from the player screen maker, which also
// takes the mini player's requests for the queue or lyrics tab of an open player.
UrlRouter::ScreenPage OrviaOneLiteApp::setUpPlayerScreen()
{
    AppDependencies &root = *m_inputs.dependencies;
    m_favoriteRatings = std::make_unique<OrviaRatingFavorites>(root.ratingInterceptor());
    m_playerScreens = std::make_unique<PlayerScreens>();
    auto makeQueuePanes = [&root, clock = m_inputs.clock, dialogs = m_dialogs.get(),
                              toasts = m_toastBloc.get()]() -> std::unique_ptr<PlayerQueuePanes> {
        return std::make_unique<PlayerScreenQueuePanes>(
            PlayerScreenQueuePanes::Inputs{.queue = root.createQueueBloc(),
                .videoQueue = root.createVideoQueueBloc(),
                .cd = root.createCdBloc(),
                .player = &root.playerBloc(),
                .clock = clock,
                .dialogs = dialogs,
                .toasts = toasts});
    };
    m_playerScreens->setInputs({.makeQueuePanes = std::move(makeQueuePanes),
        .player = &root.playerBloc(),
        .busy = &root.busyController(),
        .events = m_inputs.events,
        .interceptor = &root.playerInterceptor(),
        .shazam = &root.shazamController(),
        .dialogs = m_dialogs.get(),
        .router = m_router.get(),
        .connection = root.connectionGetter(),
        .shouldSkipBackgroundRefresh = backgroundRefreshSkip(&root.deviceHealthBloc(),
            m_inputs.connectivity ? m_inputs.connectivity : &root.connectivity()),
        .deviceErrorCovers =
            [suppression = QPointer<OverlaySuppressionRegistry>(m_inputs.suppression),
                health = QPointer<DeviceHealthBloc>(&root.deviceHealthBloc())] {
                return isDeviceErrorCoveringUi(suppression, health);
            },
        .clock = m_inputs.clock,
        .toasts = m_toastBloc.get(),
        .volume = &root.volumeHardware(),
        .services = &m_desktopShell->services(),
        .libraryArtistNames
        = [library = &root.musicRepository(), connection = root.connectionGetter()](
              QStringList ids) { return libraryArtistNames(library, connection(), ids); },
        // The catalogue's names come with the Apple Music use cases.
        .appleMusicArtistNames = {},
        .reloadAmp =
            [amp = QPointer<RemoteAmpBloc>(&root.remoteAmpBloc())] {
                if (amp)
                    amp->blocToLoadAmp();
            },
        .reportKugouPlayInfo =
            [kugou = QPointer<KugouAuthBloc>(&root.kugouAuthBloc())] {
                if (kugou)
                    kugou->reportPlayInfoOpened();
            },
        .ratings = m_favoriteRatings.get(),
        .contentInterceptorFor
        = [&root](const QString &source) { return root.contentRepositoryFor(source); },
        .openDetail =
            [&root, router = QPointer<PlayerAwareGoRouter>(m_router.get())](
                const ContentDetailRouteArgs &args) {
                if (router)
                    detach(root.contentNavigator().navigateToDetail(
                               router->contextOf(-1), args.item, args.source),
                        u"player.openDetail"_s);
            },
        .moreSheet = [this]() -> ContentMoreSheet * {
            return m_moreSheet ? m_moreSheet->sheet.get() : nullptr;
        },
        .related = m_relatedPanels.get()});
    connect(m_miniPlayer.get(), &PcMiniPlayerController::playerTabRequested, m_playerScreens.get(),
        &PlayerScreens::requestTab);
    // The player feature's page with the queue and CD panes (PlayerPage.qml of the root's module).
    return {u"qrc:/Orvia/App/PlayerPage.qml"_s,
        {{u"playerScreens"_s, QVariant::fromValue<QObject *>(m_playerScreens.get())},
            {u"playerBloc"_s, QVariant::fromValue<QObject *>(&root.playerBloc())},
            {u"playingControls"_s, QVariant::fromValue<QObject *>(m_playingControls.get())},
            {u"playerPanels"_s, QVariant::fromValue<QObject *>(m_playerPanels.get())},
            {u"cdScreens"_s, QVariant::fromValue<QObject *>(m_cdScreens.get())},
            {u"miniPlayer"_s, QVariant::fromValue<QObject *>(m_miniPlayer.get())},
            {u"miniPlayerVolume"_s, QVariant::fromValue<QObject *>(m_miniPlayerVolume.get())},
            {u"toast"_s, QVariant::fromValue<QObject *>(m_toastBloc.get())},
            {u"dialogs"_s, QVariant::fromValue<QObject *>(m_dialogs.get())},
            {u"deviceHealth"_s, QVariant::fromValue<QObject *>(&root.deviceHealthBloc())}}};
}

// The start-up splash corrects the first route once the saved streamer was checked; the gate
// opens the device error page for every later error.
void OrviaOneLiteApp::setUpDeviceCheck()
{
    AppDependencies &root = *m_inputs.dependencies;
    PlayerAwareGoRouter *router = m_router.get();
    m_deviceErrorGate = std::make_unique<DeviceErrorGate>(DeviceErrorGate::Inputs{
        .router = router,
        .health = &root.deviceHealthBloc(),
        .registry = m_inputs.suppression,
        .tracker = m_inputs.errorOverlayTracker,
        .events = m_inputs.events,
        .isDeviceSwitchInProgress = {},
        .nextFrame = m_frameWait,
        .isShown = [window = QPointer<QQuickWindow>(
                        m_inputs.window)] { return !window || window->isVisible(); },
        .healthState = {},
        .clock = m_inputs.clock,
    });
    m_deviceCheckingSplash = std::make_unique<DeviceCheckingSplash>(DeviceCheckingSplash::Inputs{
        .router = router,
        .health = &root.deviceHealthBloc(),
        .connection = root.connectionGetter(),
        .introStore = &root.introStore(),
        .isDeviceSwitchInProgress = {},
        .nextFrame = m_frameWait,
        .healthState = {},
        .clock = m_inputs.clock,
        .initialRouteDone = m_initialRouteDone,
    });
}

void OrviaOneLiteApp::followSuppression()
{
    const bool hidden = m_overlaysHidden->isHidden();
    m_toastOverlay->setHiddenBySuppression(hidden);
    m_customNotiOverlay->setHiddenBySuppression(hidden);
}

// The overlays' rules live with their controllers; the app object only hands them the bus's
// events, for as long as the overlays exist.
void OrviaOneLiteApp::listenForDeviceNotices()
{
    if (!m_inputs.events)
        return;
    ToastOverlayController *toasts = m_toastOverlay.get();
    CustomNotiOverlayController *notices = m_customNotiOverlay.get();
    m_toastNotiSubscription = m_inputs.events->subscribe<DeviceNotiEvent>(
        toasts, [toasts](const DeviceNotiEvent &event) {
            toasts->handleDeviceNoti(event.messageType, event.body);
        });
    m_reconnectedSubscription = m_inputs.events->subscribe<DeviceReconnectedEvent>(
        toasts, [toasts](const DeviceReconnectedEvent &event) {
            toasts->handleDeviceReconnected(event.label);
        });
    m_certificateSubscription = m_inputs.events->subscribe<DeviceCertificateRejectedEvent>(
        toasts, [toasts](const DeviceCertificateRejectedEvent &) {
            toasts->handleDeviceCertificateRejected();
        });
    m_queueFileSubscription = m_inputs.events->subscribe<QueueFileUnreadableEvent>(toasts,
        [toasts](const QueueFileUnreadableEvent &) { toasts->handleQueueFileUnreadable(); });
    m_customNotiSubscription = m_inputs.events->subscribe<DeviceNotiEvent>(
        notices, [notices](const DeviceNotiEvent &event) {
            notices->handleDeviceNoti(event.messageType, event.body);
        });
}

void OrviaOneLiteApp::evictImageMemory()
{
    // Until the image pipeline keeps a memory cache of its own, what the scene holds of images
    // no longer shown is what there is to give back.
    if (m_inputs.window)
        m_inputs.window->releaseResources();
    Q_EMIT imageMemoryEvictionRequested();
}

} // namespace orvia

#include "moc_orvia_one_lite_app.cpp"
