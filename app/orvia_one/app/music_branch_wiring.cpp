/*
 * Turns the app's root objects into the inputs of the music home, the video tabs and the music
 * branch's root. The home is built first, on its own; its view then comes back in the pages handed
 * to the branch step, which makes the two support objects, the video tabs and lastly the root that
 * shows them. The objects refer to one another by raw pointer, so the results must be kept
 * together and released users first. Moving the unique_ptrs out to the caller leaves those
 * pointers valid, as the objects themselves don't move.
 */
#include "orvia_one/app/music_branch_wiring.h"

#include "core/shell_layout_store.h"
#include "models/list_view_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/home_feed_support_wiring.h"
#include "orvia_one/app/home_feed_wiring.h"
#include "orvia_one/app/music_tabs_support_wiring.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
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
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/folder/favorite_folder_bar.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "sources/cloud/orvia_home_source.h"
#include "sources/music/music_my_rows.h"
#include "sources/music/music_source.h"
#include "sources/video/video_source.h"
#include "ui_kit/grid_columns.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The folder tab's page and its properties; without the folder screens, the tab's empty state.
QUrl folderPageFile(const FolderScreens *screens)
{
    // An empty URL is how the tabs are told there is no folder page; the properties are left empty
    // under the same condition, so the two agree.
    return screens ? QUrl(QString::fromLatin1(FolderScreens::PageFile)) : QUrl();
}

QVariantMap folderPageProperties(FolderScreens *screens, const QString &mediaType)
{
    return screens ? screens->tabPageProperties(mediaType) : QVariantMap();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Takes a share of the list view store, while the account, router, busy controller and play
// actions are plain pointers to objects that must outlive this one.
AppVideoTabsSupport::AppVideoTabsSupport(Inputs inputs)
    : m_auth(&inputs.root.authBloc())
    , m_videos(inputs.root.videoSource())
    , m_events(inputs.events)
    , m_listView(std::move(inputs.listView))
    , m_busy(&inputs.root.busyController())
    , m_router(inputs.router)
    , m_actions(&inputs.root.contentActionsServices())
{ }

AppVideoTabsSupport::~AppVideoTabsSupport() = default;

bool AppVideoTabsSupport::isSignedIn() const
{
    return m_auth->isAuthenticated();
}

QString AppVideoTabsSupport::memberId() const
{
    return m_auth->memberId();
}

std::unique_ptr<ContentAllBloc> AppVideoTabsSupport::makeList(ContentAllSource source)
{
    // The list gets the store as a raw pointer, and the share that keeps it alive is this
    // object's. The support must therefore outlive the lists it makes.
    return std::make_unique<ContentAllBloc>(ContentAllBloc::Inputs{.repository = m_videos,
        .source = std::move(source),
        .events = m_events,
        .listView = m_listView.get(),
        .busy = m_busy});
}

int AppVideoTabsSupport::currentBranch() const
{
    // Without a router the answer is -1, which stands for no branch.
    return m_router ? m_router->currentBranch() : -1;
}

QueuePlayMode AppVideoTabsSupport::tapMode() const
{
    return m_actions->tapQueueMode();
}

MusicBranchWiring::MusicBranchWiring(Inputs inputs) : m_inputs(std::move(inputs))
{ }

// Over the streamer's library and the feed cache; its cloud rows over the cloud home's music
// sets.
MusicBranchWiring::Home MusicBranchWiring::makeHome() const
{
    // Built from the bottom up: state holder, cloud feed, cloud section, then the view over them.
    // Each later object is handed raw pointers to earlier ones, so another order would pass null.
    const AppScope &app = m_inputs.app;
    AppDependencies &root = app.root;
    Home home;
    home.bloc
        = std::make_unique<MusicHomeBloc>(MusicHomeBloc::Inputs{.library = &root.musicLibrary(),
            .device = root.connectionGetter(),
            .cacheStore = &root.homeFeedCacheStore(),
            .events = app.events,
            .clock = app.clock});
    // Moved into the feed below, which takes over this reference; the local is empty afterwards.
    auto deviceRefresh = std::make_shared<DeviceRefreshRunner>(DeviceRefreshRunner::Inputs{
        .busy = &root.busyController(), .suppression = app.suppression});
    home.cloudFeed = std::make_unique<AppMusicHomeCloudFeed>(
        AppMusicHomeCloudFeed::Inputs{.cloud = &root.orviaHomeSource(),
            .auth = &root.authBloc(),
            .connection = &root.connectionBloc(),
            .refresh = std::move(deviceRefresh),
            .router = &app.router,
            .guard = m_inputs.guard});
    // One feed object serves the cloud section as its loads, account, streamer and navigation. The
    // raw pointer stays valid when `home` is returned, because just the unique_ptr that owns the
    // feed moves, but the feed must not be destroyed before the section.
    AppMusicHomeCloudFeed *feed = home.cloudFeed.get();
    home.cloud
        = std::make_unique<MusicHomeOrviaSection>(MusicHomeOrviaSection::Inputs{.loads = feed,
            .account = feed,
            .authChanges = &root.authBloc(),
            .streamer = feed,
            .navigation = feed,
            .events = app.events,
            .cacheStore = &root.homeFeedCacheStore(),
            .clock = app.clock,
            .connection = &root.connectionBloc(),
            .router = &app.router,
            .navigator = &root.contentNavigator(),
            .sources = &root.contentSources(),
            .actions = &root.contentActionsServices(),
            .sections = m_inputs.sections});
    // Reads the state holder and the cloud section through raw pointers, so it comes last here and
    // has to be destroyed before both.
    home.view = std::make_unique<MusicHomeView>(MusicHomeView::Inputs{.bloc = home.bloc.get(),
        .content = &root.musicSource(),
        .router = &app.router,
        .events = app.events,
        .clock = app.clock,
        .connection = &root.connectionBloc(),
        .cloud = home.cloud.get(),
        .sections = m_inputs.sections});
    return home;
}

// Its tabs list the streamer's library through the device library's content source; the
// folder, media library and video pages are other features' (empty until they are handed in
// here), the CD page the CD feature's.
MusicBranchWiring::Branch MusicBranchWiring::makeBranch(const OtherPages &pages) const
{
    // One store serves the video and the music lists, so both read their view settings through the
    // same object. It is shared because its two users, the video support and the music tabs' list
    // factory, are released separately.
    auto listView = std::make_shared<ListViewStore>(m_inputs.app.root.preferences());
    Branch branch;
    branch.videoTabsSupport = std::make_unique<AppVideoTabsSupport>(
        AppVideoTabsSupport::Inputs{.root = m_inputs.app.root,
            .events = m_inputs.app.events,
            .router = &m_inputs.app.router,
            .listView = listView});
    // Takes the support's raw pointer, which is why the support is made first and must go after
    // the tabs.
    branch.videoTabs
        = std::make_unique<VideoTabsScreens>(videoTabsInputs(branch.videoTabsSupport.get(), pages));
    branch.tabsSupport
        = std::make_unique<AppMusicTabsSupport>(AppMusicTabsSupport::Inputs{.app = m_inputs.app,
            .guard = m_inputs.guard,
            .sections = m_inputs.sections,
            .folders = pages.folders});
    // Last, as its inputs point at both the video tabs and the tabs' support made above.
    branch.root = makeBranchRoot(
        musicTabsInputs(listView, pages, branch.videoTabs.get(), branch.tabsSupport.get()));
    return branch;
}

UrlRouter::ScreenPage MusicBranchWiring::branchPage(MusicBranchRoot &branch) const
{
    // The page gets the root as a plain object pointer and doesn't own it; whoever keeps the
    // branch must keep it for as long as the page is shown.
    return {u"qrc:/Orvia/Features/Music/MusicBranchPage.qml"_s,
        {{u"branchRoot"_s, QVariant::fromValue<QObject *>(&branch)},
            {u"gridColumns"_s, QVariant::fromValue<QObject *>(m_inputs.app.gridColumns)}}};
}

VideoTabsInputs MusicBranchWiring::videoTabsInputs(
    AppVideoTabsSupport *support, const OtherPages &pages) const
{
    const AppScope &app = m_inputs.app;
    AppDependencies &root = app.root;
    // The support goes in twice, as the tabs' way to the app and as their account. The media
    // library page is named even if `pages.mediaLibrary` is null, in which case the page is given
    // a null object; the folder page, by contrast, is left out when its screens are null.
    return VideoTabsInputs{.provider = videoContentProvider(root.videoSource()),
        .app = support,
        .refresh
        = DeviceRefreshRunner({.busy = &root.busyController(), .suppression = app.suppression}),
        // Each tab of a video screen tells its own mounted and shown.
        .presence = {.nextFrame = app.frameWait},
        .router = &app.router,
        .events = app.events,
        .account = support,
        .authChanges = &root.authBloc(),
        .sections = m_inputs.sections,
        .mediaLibraryPage = QUrl(QString::fromLatin1(MediaLibraryScreens::PageFile)),
        .mediaLibraryPageProperties
        = {{u"mediaLibraryScreens"_s, QVariant::fromValue<QObject *>(pages.mediaLibrary)},
            {u"mediaType"_s, u"VIDEO"_s}, {u"networkRoute"_s, QString()}},
        .folderPage = folderPageFile(pages.folders),
        .folderPageProperties = folderPageProperties(pages.folders, u"VIDEO"_s)};
}

MusicTabsInputs MusicBranchWiring::musicTabsInputs(const std::shared_ptr<ListViewStore> &listView,
    const OtherPages &pages, VideoTabsScreens *videoTabs, MusicTabsSupport *support) const
{
    // The lambdas below outlive this call, so they capture pointers and shared owners by value.
    // The one capture by reference, `library`, is itself a reference to the root's source, so it
    // reaches that source and not a local of this function.
    const AppScope &app = m_inputs.app;
    AppDependencies &root = app.root;
    MusicSource &library = root.musicSource();
    const PlayCommands *actions = &root.contentActionsServices();
    return MusicTabsInputs{.events = app.events,
        .support = support,
        .preferences = &root.preferences(),
        .home = pages.home,
        .lists = MusicAlbumsInputs{.provider = musicContentProvider(library),
            .makeList =
                [&library, events = app.events, listView, busy = &root.busyController()](
                    ContentAllSource source) {
                    // The factory holds its own share of the store, but each list it makes gets
                    // just the raw pointer. The factory, or another owner of the store, must
                    // therefore outlive those lists.
                    return std::make_unique<ContentAllBloc>(
                        ContentAllBloc::Inputs{.repository = library,
                            .source = std::move(source),
                            .events = events,
                            .listView = listView.get(),
                            .busy = busy});
                },
            .busy = &root.busyController(),
            .refresh
            = DeviceRefreshRunner({.busy = &root.busyController(), .suppression = app.suppression}),
            // The music tabs' screen tells each list's mounted and shown.
            .presence = {.nextFrame = app.frameWait},
            .router = &app.router,
            .sections = m_inputs.sections,
            .viewMode = &root.viewModeBloc()},
        .play = {.library = &library,
            .runPlayBusy =
                [actions](std::function<QCoro::Task<bool>()> action) {
                    // Hands back the task of the play actions without awaiting it here. The lambda
                    // is no coroutine itself, so nothing of it has to survive while the task runs.
                    return actions->runPlayBusy(std::move(action));
                },
            .tapMode = [actions] { return actions->tapQueueMode(); }},
        .gridColumns = app.gridColumns,
        .mediaLibraryPage = {.source = QUrl(QString::fromLatin1(MediaLibraryScreens::PageFile)),
            .properties
            = {{u"mediaLibraryScreens"_s, QVariant::fromValue<QObject *>(pages.mediaLibrary)},
                {u"mediaType"_s, u"MUSIC"_s}, {u"networkRoute"_s, QString()}}},
        .videoPage = {.source = QUrl(QString::fromLatin1(VideoTabsScreens::PageFile)),
            .properties = {{u"videoTabsScreens"_s, QVariant::fromValue<QObject *>(videoTabs)},
                {u"inMediaHub"_s, true},
                {u"gridColumns"_s, QVariant::fromValue<QObject *>(app.gridColumns)}}},
        .cdPage = {.source = QUrl(u"qrc:/Orvia/Features/Cd/CdRootPage.qml"_s),
            .properties = {{u"cdScreens"_s, QVariant::fromValue<QObject *>(pages.cd)}}},
        .clock = app.clock};
}

std::unique_ptr<MusicBranchRoot> MusicBranchWiring::makeBranchRoot(MusicTabsInputs tabs) const
{
    AppDependencies &root = m_inputs.app.root;
    ServicesBloc *menus = &root.servicesBloc();
    // The minimize setting is asked of a store the lambda owns, at each call, so a change in the
    // preferences needs no new root. The menu codes are read through a guarded pointer: once the
    // services' state holder is gone, the answer is an empty list and not a read of a dead object.
    auto branch = std::make_unique<MusicBranchRoot>(MusicBranchRoot::Inputs{.tabs = std::move(tabs),
        .minimizeApp
        = [store = ShellLayoutStore(root.preferences())] { return store.minimizeApp(); },
        .menuCodes = [menus = QPointer(
                          menus)] { return menus ? menus->enabledDeviceMenus() : QStringList(); }});
    // Runs on each state change of the services, whether or not the menus changed. The branch is
    // also the connection's context object, so Qt drops the connection when the branch is
    // destroyed and the raw pointer in the lambda is not used after that. Returning the unique_ptr
    // leaves the branch where it is, so the pointer stays right.
    QObject::connect(menus, &BlocBase::stateChanged, branch.get(),
        [branch = branch.get()] { branch->menuCodesChanged(); });
    return branch;
}

} // namespace orvia
