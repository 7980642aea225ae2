#include "orvia_one/app/orvia_one_lite_app.h"

#include "core/list_view_store.h"
#include "core/shell_layout_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/home_feed_wiring.h"
#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/app/service_login_wiring.h"
#include "orvia_one/core/events/refresh_hooks.h"
#include "orvia_one/features/cd/bloc/cd_screens.h"
#include "orvia_one/features/folder/bloc/folder_screens.h"
#include "orvia_one/features/media_library/bloc/media_library_screens.h"
#include "orvia_one/features/music/bloc/music_home_bloc.h"
#include "orvia_one/features/music/bloc/music_home_orvia_section.h"
#include "orvia_one/features/music/bloc/music_home_view.h"
#include "orvia_one/features/music/bloc/music_my_tab.h"
#include "orvia_one/features/music/bloc/music_tabs_screen.h"
#include "orvia_one/features/video/bloc/video_tabs_screen.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/folder/favorite_folder_bar.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "sources/cloud/orvia_home_interceptor.h"
#include "sources/music/music_content_interceptor.h"
#include "sources/music/music_my_interceptor.h"
#include "sources/video/video_content_interceptor.h"
#include "ui_kit/grid_columns.h"

using namespace Qt::Literals::StringLiterals;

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

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The music home page lives as long as the app (its tab stays alive while hidden), over the
// streamer's library and the feed cache; its cloud rows over the cloud home's music sets.
void OrviaOneLiteApp::setUpMusicHome()
{
    if (!m_inputs.events)
        return;
    AppDependencies &root = *m_inputs.dependencies;
    m_musicHomeBloc
        = std::make_unique<MusicHomeBloc>(MusicHomeBloc::Inputs{.library = &root.musicInterceptor(),
            .device = root.connectionGetter(),
            .cacheStore = &root.homeFeedCacheStore(),
            .events = m_inputs.events,
            .clock = m_inputs.clock});
    OrviaHomeInterceptor *cloud = &root.orviaHomeInterceptor();
    auto deviceRefresh = std::make_shared<DeviceRefreshRunner>(DeviceRefreshRunner::Inputs{
        .busy = &root.busyController(), .suppression = m_inputs.suppression});
    m_musicHomeOrvia = std::make_unique<MusicHomeOrviaSection>(MusicHomeOrviaSection::Inputs{
        .primary =
            [cloud](QString types) {
                return cloud->musicHomePrimaryModules({.mediaTypes = std::move(types)});
            },
        .secondary =
            [cloud](QString types) {
                return cloud->musicHomeSecondaryModules({.mediaTypes = std::move(types)});
            },
        .recent
        = [cloud](QString types) { return cloud->musicHomeRecentModules(std::move(types)); },
        .myPlaylists
        = [cloud](QString types) { return cloud->homeMyPlaylistModules(std::move(types)); },
        .events = m_inputs.events,
        .cacheStore = &root.homeFeedCacheStore(),
        .clock = m_inputs.clock,
        .connection = &root.connectionBloc(),
        .signedIn = [auth = &root.authBloc()] { return auth->isAuthenticated(); },
        .authChanges = &root.authBloc(),
        .runDeviceRefresh
        = [deviceRefresh](
              std::function<QCoro::Task<>()> load) { return deviceRefresh->run(std::move(load)); },
        .router = m_router.get(),
        .navigator = &root.contentNavigator(),
        .guard
        = [guard = QPointer(m_serviceLoginGuard.get())](
              ContentItem item) { return guardedByTheApp(guard, std::move(item), QString()); },
        .sources = &root.contentSources(),
        .actions = &root.contentActionsServices(),
        .context
        = [router = QPointer<PlayerAwareGoRouter>(
               m_router.get())] { return NavigationContext{.router = router, .navigator = {}}; },
        .sections = m_contentSections.get()});
    m_musicHomeView
        = std::make_unique<MusicHomeView>(MusicHomeView::Inputs{.bloc = m_musicHomeBloc.get(),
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
        .currentBranch = [router = QPointer<PlayerAwareGoRouter>(
                              m_router.get())] { return router ? router->currentBranch() : -1; },
        .signedIn = [auth = &root.authBloc()] { return auth->isAuthenticated(); },
        .authChanges = &root.authBloc(),
        .memberId = [auth = &root.authBloc()] { return auth->memberId(); },
        .tapMode = [actions] { return actions->tapQueueMode(); },
        .sections = m_contentSections.get(),
        .mediaLibraryPage = QUrl(QString::fromLatin1(MediaLibraryScreens::PageFile)),
        .mediaLibraryPageProperties
        = {{u"mediaLibraryScreens"_s, QVariant::fromValue<QObject *>(m_mediaLibraryScreens.get())},
            {u"mediaType"_s, u"VIDEO"_s}, {u"networkRoute"_s, QString()}},
        .folderPage = folderPageFile(m_folderScreens.get()),
        .folderPageProperties = folderPageProperties(m_folderScreens.get(), u"VIDEO"_s)});
    MusicTabsInputs tabs{.events = m_inputs.events,
        .currentBranch = [router = QPointer<PlayerAwareGoRouter>(
                              m_router.get())] { return router ? router->currentBranch() : -1; },
        .preferences = &root.preferences(),
        .home = m_musicHomeView.get(),
        .lists = MusicAlbumsInputs{.provider = musicContentProvider(library),
            .makeList =
                [&library, events = m_inputs.events, listView, busy = &root.busyController()](
                    ContentAllSource source) {
                    return std::make_unique<ContentAllBloc>(
                        ContentAllBloc::Inputs{.repository = library,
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
                    .loadCollection
                    = [my = &root.musicMyInterceptor()] { return my->myCollectionModules(); },
                    .events = m_inputs.events,
                    .cacheStore = &root.homeFeedCacheStore(),
                    .deviceId =
                        [connection = root.connectionGetter()] {
                            return connection().deviceId.value_or(QString());
                        },
                    .clock = m_inputs.clock,
                    .router = m_router.get(),
                    .navigator = &root.contentNavigator(),
                    .guard =
                        [guard = QPointer(m_serviceLoginGuard.get())](ContentItem item) {
                            return guardedByTheApp(guard, std::move(item), QString());
                        },
                    .sources = &root.contentSources(),
                    .actions = &root.contentActionsServices(),
                    .context =
                        [router = QPointer<PlayerAwareGoRouter>(m_router.get())] {
                            return NavigationContext{.router = router, .navigator = {}};
                        },
                    .sections = m_contentSections.get()});
            },
        .folderPage =
            [screens = QPointer<FolderScreens>(m_folderScreens.get())](FavoriteFolderPages *pages) {
                return MusicPageSlot{.source = folderPageFile(screens),
                    .properties
                    = screens ? screens->tabPageProperties(u"MUSIC"_s, pages) : QVariantMap()};
            },
        .makeFavoriteBar =
            [this, &root](std::function<bool()> visible) {
                return std::make_unique<FavoriteFolderBar>(
                    FavoriteFolderBar::Inputs{.folders = root.folderInterceptor(),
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
                {u"mediaType"_s, u"MUSIC"_s}, {u"networkRoute"_s, QString()}}},
        .videoPage = {.source = QUrl(QString::fromLatin1(VideoTabsScreens::PageFile)),
            .properties
            = {{u"videoTabsScreens"_s, QVariant::fromValue<QObject *>(m_videoTabsScreens.get())},
                {u"inMediaHub"_s, true},
                {u"gridColumns"_s, QVariant::fromValue<QObject *>(m_gridColumns.get())}}},
        .cdPage = {.source = QUrl(u"qrc:/Orvia/Features/Cd/CdRootPage.qml"_s),
            .properties = {{u"cdScreens"_s, QVariant::fromValue<QObject *>(m_cdScreens.get())}}},
        .clock = m_inputs.clock};
    ServicesBloc *menus = &root.servicesBloc();
    m_musicBranch = std::make_unique<MusicBranchRoot>(MusicBranchRoot::Inputs{
        .tabs = std::move(tabs),
        .minimizeApp
        = [store = ShellLayoutStore(root.preferences())] { return store.minimizeApp(); },
        .menuCodes = [menus = QPointer(
                          menus)] { return menus ? menus->enabledDeviceMenus() : QStringList(); }});
    connect(menus, &BlocBase::stateChanged, m_musicBranch.get(),
        [branch = m_musicBranch.get()] { branch->menuCodesChanged(); });
    return {u"qrc:/Orvia/Features/Music/MusicBranchPage.qml"_s,
        {{u"branchRoot"_s, QVariant::fromValue<QObject *>(m_musicBranch.get())},
            {u"gridColumns"_s, QVariant::fromValue<QObject *>(m_gridColumns.get())}}};
}

} // namespace orvia
