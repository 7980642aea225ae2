/*
 * Builds the library tab, the media library and the folder pages for the app object. Each set-up
 * turns the app scope and the root's objects into an inputs struct, makes the screens' maker from
 * it, keeps the maker in a member and returns its route table. The makers receive plain pointers
 * to helpers such as the genre cache, so a helper is made before the maker that uses it and is
 * destroyed after it. Much of what the pages need later is passed as callbacks, which look up
 * their answer when they are called.
 */
#include "orvia_one/app/library_branch.h"

#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/home_feed_wiring.h"
#include "orvia_one/app/library_support_wiring.h"
#include "orvia_one/app/more_sheet_wiring.h"
#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/app/service_login_wiring.h"
#include "orvia_one/app_state/noti/device_noti_coordinator.h"
#include "orvia_one/app_state/util/portal_file_chooser.h"
#include "orvia_one/features/cd/guard/cd_play_guard.h"
#include "orvia_one/features/folder/bloc/folder_screens.h"
#include "orvia_one/features/folder/bloc/folder_usb_view.h"
#include "orvia_one/features/home/bloc/home_screens.h"
#include "orvia_one/features/library/bloc/library_screens.h"
#include "orvia_one/features/media_library/bloc/media_library_screens.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/meta_artwork_download.h"
#include "usecases/music_play_type_use_cases.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The library tab and its folder pages over the member's cloud folders; the member, the
// setting and the pages outside the library through `support`.
LibraryScreensInputs libraryScreensInputs(
    const AppScope &app, GenreFilterCache *genreFilters, AppLibrarySupport *support)
{
    AppDependencies &root = app.root;
    // One support object fills both `account` and `pages`, because it implements both interfaces.
    return LibraryScreensInputs{.folders = &root.libraryFolders(),
        .events = app.events,
        .busy = &root.busyController(),
        .toasts = app.toasts,
        .dialogs = app.dialogs,
        .account = support,
        .session = &root.deviceSession(),
        .gridColumns = app.gridColumns,
        .pages = support,
        // Kugou is offered once its reachability check is there; every other type shows
        // until the services hub hides it.
        .homeAppTypes = [] { return loadOrviaHomeAppTypes({}); },
        .preferences = &root.preferences(),
        .genreFilters = genreFilters};
}

// The media library's pages, each with its own view, and the tag editor's pictures: the
// artwork download, this computer's files through `chooser`, the picture search.
MediaLibraryScreens::Inputs mediaLibraryInputs(const AppScope &app, MediaLibraryFolders &library,
    SearchedArtworkDownload *download, PortalFileChooser &chooser)
{
    AppDependencies &root = app.root;
    DeviceNotiCoordinator *noti = &root.deviceNoti();
    return MediaLibraryScreens::Inputs{
        .page = {.interceptor = library,
            .clock = *app.clock,
            .events = app.events,
            .dialogs = app.dialogs,
            .toasts = app.toasts,
            .router = &app.router,
            .refreshAfterDbChange =
                [noti](std::optional<std::chrono::milliseconds> delay) {
                    // The delay is passed on unchanged, also when the caller gives none.
                    noti->refreshAfterMediaLibraryDbChange(delay);
                }},
        .editor = {.dialogs = app.dialogs,
            .toasts = app.toasts,
            .busy = &root.busyController(),
            .download = download,
            .pickFile =
                [clock = app.clock, chooser = chooser.asFileChooser()] {
                    // asFileChooser() is called once, while the inputs are built, and that result
                    // serves every later pick.
                    return LegacyGalleryPick::pickOne(clock, chooser);
                },
            .searchImages =
                [router = QPointer(&app.router), search = &root.naverImageSearchUseCases(),
                    clock = app.clock, toasts = QPointer(app.toasts)](QString query, int max) {
                    // The router and the toasts are QPointers, so they read as null if they are
                    // destroyed before a search is asked for; the search use cases and the clock
                    // are plain pointers and must outlive the screens.
                    return searchedImages(router, search, clock, toasts, std::move(query), max);
                }}};
}

// The folder tabs' pages and the media library's network-source page; the share browser's
// file sheet is `moreSheet` (null: none yet).
std::unique_ptr<FolderScreens> makeFolderScreens(const AppScope &app, ContentMoreSheet *moreSheet)
{
    AppDependencies &root = app.root;
    // The album check and the play type are callbacks rather than values, so they are asked at the
    // time of use. A play type changed after the screens were made is therefore seen without
    // making them again.
    return std::make_unique<FolderScreens>(
        FolderScreens::Inputs{.folders = root.streamerStorage(),
            .clock = *app.clock,
            .events = app.events,
            .dialogs = app.dialogs,
            .toasts = app.toasts,
            .router = &app.router,
            .player = &root.playerBloc(),
            .viewMode = &root.viewModeBloc(),
            .moreSheet = moreSheet,
            .folderHasAlbums
            = [music = &root.musicLibrary()](
                  QString checkPath) { return musicFolderHasAlbums(music, std::move(checkPath)); },
            .cdGate = &root.cdPlayGuard(),
            .musicPlayType
            = [playType = &root.musicPlayTypeUseCases()] { return playType->currentType(); }},
        FolderScreens::SmbInputs{.smb = &root.smbShares(),
            .busy = &root.busyController(),
            .play = &root.contentActionsServices(),
            .gridColumns = app.gridColumns,
            .dlna = &root.dlnaServers()});
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Defaulted here and not in the header, which only forward-declares several of the types the
// unique_ptr members own; destroying those members needs the complete types.
LibraryBranch::LibraryBranch() = default;
LibraryBranch::~LibraryBranch() = default;

// Must run before genreFilters() or libraryScreens() is called, since both dereference pointers
// that are null until then. Run it once: a second call would destroy the cache and the support
// while the earlier screens still point at them.
QHash<QString, UrlRouter::ScreenPage> LibraryBranch::setUpLibraryScreens(const AppScope &app,
    OrviaAuthIdentity &identity, const std::unique_ptr<HomeScreens> &homeScreens)
{
    const QPointer<PlayerAwareGoRouter> router(&app.router);
    m_genreFilters = std::make_unique<GenreFilterCache>();
    AppDependencies &root = app.root;
    m_librarySupport = std::make_unique<AppLibrarySupport>(AppLibrarySupport::Inputs{
        .auth = &root.authBloc(), .preferences = root.preferences(), .homeScreens = homeScreens});
    // These screens are also the receiver of the member signal connected below, so Qt drops that
    // connection when they are destroyed.
    m_libraryScreens = std::make_unique<LibraryScreens>(
        libraryScreensInputs(app, m_genreFilters.get(), m_librarySupport.get()), router);
    // Only a change of member makes the tab anew.
    QObject::connect(&identity, &OrviaAuthIdentity::memberChanged, m_libraryScreens.get(),
        &LibraryScreens::memberStateChanged);
    return m_libraryScreens->screenPages();
}

QHash<QString, UrlRouter::ScreenPage> LibraryBranch::setUpMediaLibrary(const AppScope &app)
{
    // Without a bus nothing is made: the empty table adds no pages, and the screens, the artwork
    // download and the file chooser all stay null for their accessors.
    if (!app.events)
        return {};
    // The download and the chooser come first because the screens' inputs are built from them.
    // Their members are also declared before the screens, so they are destroyed after them.
    m_artworkDownload = std::make_unique<SearchedArtworkDownload>();
    m_fileChooser = std::make_unique<PortalFileChooser>();
    m_mediaLibraryScreens = std::make_unique<MediaLibraryScreens>(mediaLibraryInputs(
        app, app.root.mediaLibraryFolders(), m_artworkDownload.get(), *m_fileChooser));
    return m_mediaLibraryScreens->screenPages();
}

QHash<QString, UrlRouter::ScreenPage> LibraryBranch::setUpFolderScreens(
    const AppScope &app, ContentMoreSheet *moreSheet)
{
    // The clock is tested as well because makeFolderScreens dereferences it. When either is
    // missing, folderScreens() stays null.
    if (!app.events || !app.clock)
        return {};
    m_folderScreens = makeFolderScreens(app, moreSheet);
    return m_folderScreens->screenPages();
}

} // namespace orvia
