#include "orvia_one/app/more_sheet_wiring.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "data/dtos/qobuz_dto.h"
#include "models/bugs_user.h"
#include "models/qobuz_user.h"
#include "models/tidal_user.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/share_link_sources.h"
#include "orvia_one/features/content_actions/bloc/file_info_view.h"
#include "orvia_one/features/content_actions/bloc/qobuz_track_details.h"
#include "orvia_one/features/home/bloc/feed_compose_screens.h"
#include "orvia_one/features/media_library/bloc/media_library_screens.h"
#include "orvia_one/features/media_library/bloc/music_meta_info_bloc.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/content/action_sheet/bugs_mv_dialog.h"
#include "orvia_one/shared/content/action_sheet/card_hover_actions.h"
#include "orvia_one/shared/content/action_sheet/content_more_popup.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/action_sheet/more_sheet_handlers.h"
#include "services/dio_services.h"
#include "sources/bugs/bugs_content_interceptor.h"
#include "sources/kugou/kugou_content_interceptor.h"
#include "sources/music/music_content_interceptor.h"
#include "sources/qobuz/qobuz_content_interceptor.h"
#include "sources/tidal/tidal_content_interceptor.h"
#include "sources/video/video_content_interceptor.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/orvia_sync_interceptor.h"
#include "usecases/playlist/playlist_service_sync.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

MoreSheetParts::MoreSheetParts() = default;

MoreSheetParts::~MoreSheetParts()
{
    hover.reset();
    bugsMvs.reset();
    sheet.reset();
    handlers.reset();
    fileInfo.reset();
    trackDetails.reset();
    popup.reset();
}

namespace {
namespace ORVIA_UNIT {

QCoro::Task<bool> deleteServicePlaylist(
    AppDependencies *root, ContentProviderKind kind, ContentItem playlist)
{
    switch (kind) {
    case ContentProviderKind::Tidal:
        co_await root->tidalContentInterceptor().deletePlaylist(std::move(playlist));
        co_return true;
    case ContentProviderKind::Qobuz:
        co_await root->qobuzContentInterceptor().deletePlaylist(std::move(playlist));
        co_return true;
    case ContentProviderKind::Kugou:
        co_await root->kugouContentInterceptor().deletePlaylist(std::move(playlist));
        co_return true;
    case ContentProviderKind::Bugs:
        co_await root->bugsContentInterceptor().deletePlaylist(std::move(playlist));
        co_return true;
    default:
        co_return false;
    }
}

// The library's tag editor, its save request as the edit the libraries take.
QCoro::Task<std::optional<music_meta_info::MetaInfoEdit>> editMetaInfo(
    std::function<MediaLibraryScreens *()> screens, NavigationContext context, ContentItem item)
{
    MediaLibraryScreens *editor = screens ? screens() : nullptr;
    if (!editor)
        co_return std::nullopt;
    QCoro::Task<std::optional<MusicMetaInfoSaveRequest>> editing
        = editor->showMusicMetaInfo(std::move(context), std::move(item));
    const std::optional<MusicMetaInfoSaveRequest> saved = co_await std::move(editing);
    if (!saved)
        co_return std::nullopt;
    co_return metaInfoEditOf(*saved);
}

// "Post to feed": the compose page of the item, its cover as the first picture.
QCoro::Task<> composeFeedPost(QPointer<FeedComposeScreens> screens, NavigationContext context,
    bool hasTracks, ContentItem item, QString source)
{
    if (!screens)
        co_return;
    QCoro::Task<bool> composing = screens->showFeedComposeScreen(
        std::move(context), hasTracks, std::move(item), std::move(source));
    co_await std::move(composing);
}

// The signed-in Tidal user, or none.
std::optional<TidalUser> tidalUserOf(const QPointer<TidalAuthBloc> &auth)
{
    if (!auth || !auth->isSignedIn())
        return std::nullopt;
    return auth->user();
}

// The signed-in Qobuz user's token, or none.
std::optional<QString> qobuzTokenOf(const QPointer<QobuzAuthBloc> &auth)
{
    if (!auth || !auth->isSignedIn())
        return std::nullopt;
    const std::optional<QobuzUser> user = auth->user();
    return user ? std::optional(user->authToken) : std::nullopt;
}

// The signed-in Bugs user's token, or none.
std::optional<QString> bugsTokenOf(const QPointer<BugsAuthBloc> &auth)
{
    if (!auth || !auth->isSignedIn())
        return std::nullopt;
    const std::optional<BugsUser> user = auth->user();
    return user ? std::optional(user->accessToken) : std::nullopt;
}

// Who is signed in where, for the sheet's rows: the member, Tidal and Qobuz, and the
// connected streamer's API version.
MoreSheetAccounts moreSheetAccountsOf(const QPointer<AuthBloc> &auth,
    const QPointer<TidalAuthBloc> &tidalAuth, const QPointer<QobuzAuthBloc> &qobuzAuth,
    const DeviceConnection &connection)
{
    MoreSheetAccounts accounts;
    const auto *member = auth ? std::get_if<AuthAuthenticatedState>(&auth->state()) : nullptr;
    if (member && !member->user.accessToken.isEmpty()) {
        accounts.isSignedIn = true;
        accounts.orviaId = member->user.orviaId.trimmed();
    }
    if (tidalAuth && tidalAuth->isSignedIn()) {
        if (const std::optional<TidalUser> user = tidalAuth->user())
            accounts.tidalUserId = QString::number(user->userId);
    }
    if (qobuzAuth && qobuzAuth->isSignedIn()) {
        if (const std::optional<QobuzUser> user = qobuzAuth->user())
            accounts.qobuzUserId = user->userId;
    }
    accounts.deviceApiVersion = connection.apiVersion.value_or(0);
    return accounts;
}

bool copyToClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    return true;
}

// The window's popup, the file-info pages and Qobuz's track details.
void makeMoreSheetPages(MoreSheetParts &parts, const MoreSheetWiring &wiring)
{
    AppDependencies &root = wiring.root;
    parts.popup = std::make_unique<ContentMorePopup>();
    parts.fileInfo = std::make_unique<FileInfoScreens>(
        [music = &root.musicContentInterceptor()](
            ContentItem item) { return music->fetchFileInfo(std::move(item)); },
        [video = &root.videoContentInterceptor()](
            ContentItem item) { return video->fetchFileInfo(std::move(item)); });
    parts.trackDetails
        = std::make_unique<QobuzTrackDetailsScreens>(QobuzTrackDetailsScreens::Fetchers{
            .albumTracks = [qobuz = &root.qobuzContentInterceptor()](
                               ContentItem album) { return qobuz->detailItems(std::move(album)); },
            .trackDetail
            = [qobuz = &root.qobuzContentInterceptor()](
                  ContentItem track) { return qobuz->trackDetails(std::move(track)); }});
}

// The pages the handlers open: file info, track details, Bugs videos, lyrics, tag editor and
// feed compose.
void addPageHooks(
    ContentMoreHandlers::Inputs &in, MoreSheetParts &parts, const MoreSheetWiring &wiring)
{
    const QPointer<PlayerAwareGoRouter> router(wiring.router);
    in.openFileInfo
        = [screens = parts.fileInfo.get()](NavigationContext context, ContentItem item) {
              return screens->showFileInfoScreen(std::move(context), std::move(item));
          };
    in.openTrackDetails = [screens = parts.trackDetails.get()](NavigationContext context,
                              ContentItem item, std::optional<QList<ContentItem>> siblings) {
        return screens->showTrackDetails(std::move(context), std::move(item), std::move(siblings));
    };
    in.openBugsMvs = [bugsMvs = &parts.bugsMvs](NavigationContext context, ContentItem item) {
        return (*bugsMvs)->showBugsMvDialog(std::move(context), std::move(item));
    };
    in.openLyrics = [router](NavigationContext) {
        if (router)
            detach(router->push(u"/player?tab=2"_s), u"moreSheet.lyrics"_s);
    };
    in.openMetaInfo
        = [screens = wiring.mediaLibraryScreens](NavigationContext context, ContentItem item) {
              return editMetaInfo(screens, std::move(context), std::move(item));
          };
    in.openFeedCompose = [screens = QPointer(wiring.feedCompose)](NavigationContext context,
                             bool hasTracks, ContentItem item, QString source) {
        return composeFeedPost(
            screens, std::move(context), hasTracks, std::move(item), std::move(source));
    };
}

// The actions carried out elsewhere than in the sheet: the streaming services' playlists,
// purchases and tokens, the tag saves, the pages above.
void makeMoreSheetHandlers(MoreSheetParts &parts, const MoreSheetWiring &wiring)
{
    AppDependencies &root = wiring.root;
    ContentMoreHandlers::Inputs in{.sources = root.contentSources(),
        .navigator = &root.contentNavigator(),
        .playlists = &root.playlistAddInterceptor(),
        .playlistScreens = wiring.playlistScreens,
        .dialogs = wiring.dialogs,
        .toasts = wiring.toasts,
        .events = wiring.events,
        .loginGuard = wiring.loginGuard,
        .ratings = wiring.ratings,
        .tidal = &root.services().tidalContent,
        .tidalUser
        = [auth = QPointer<TidalAuthBloc>(&root.tidalAuthBloc())] { return tidalUserOf(auth); },
        .deleteServicePlaylist =
            [root = &root](ContentProviderKind kind, ContentItem playlist) {
                return deleteServicePlaylist(root, kind, std::move(playlist));
            },
        .qobuz = &root.services().qobuzContent,
        .qobuzToken
        = [auth = QPointer<QobuzAuthBloc>(&root.qobuzAuthBloc())] { return qobuzTokenOf(auth); },
        .bugs = &root.services().bugsContent,
        .bugsToken
        = [auth = QPointer<BugsAuthBloc>(&root.bugsAuthBloc())] { return bugsTokenOf(auth); },
        .bugsDeviceId =
            [connection = root.connectionGetter()] {
                return BugsContentInterceptor::deviceIdFor(connection().orviaToken);
            },
        .syncMode = [sync = &root.orviaSyncInterceptor()] { return sync->fetchSyncMode(); },
        .mirrors = &root.playlistServiceSync(),
        .downloadQobuz =
            [qobuz = &root.qobuzContentInterceptor()](
                ContentItem album, QList<ContentItem> tracks) {
                return qobuz->downloadPurchased(std::move(album), std::move(tracks));
            },
        .qobuzAlbumOf
        = [](const Json &album) { return QobuzDto::item(album, ContentItemKind::album); },
        .saveMusicMeta =
            [music = &root.musicContentInterceptor()](
                ContentItem item, music_meta_info::MetaInfoEdit edit) {
                return music->submitMetaInfoEdit(std::move(item), std::move(edit));
            },
        .saveVideoMeta =
            [video = &root.videoContentInterceptor()](
                ContentItem item, music_meta_info::MetaInfoEdit edit) {
                return video->submitMetaInfoEdit(std::move(item), std::move(edit));
            },
        .busy = &root.busyController(),
        .evictAlbumArt = wiring.evictAlbumArt,
        .channelAvailable =
            [tube = &root.tubeInterceptor(), busy = &root.busyController(),
                toasts = QPointer(wiring.toasts)](QString channelId) {
                return ensureZiruzIruzChannelAvailable(tube, busy, toasts, std::move(channelId));
            }};
    addPageHooks(in, parts, wiring);
    parts.handlers = std::make_unique<ContentMoreHandlers>(std::move(in));
}

// The sheet itself, over the handlers' table.
void makeMoreSheetItself(MoreSheetParts &parts, const MoreSheetWiring &wiring)
{
    AppDependencies &root = wiring.root;
    parts.sheet = std::make_unique<ContentMoreSheet>(ContentMoreSheet::Inputs{.popup = *parts.popup,
        .clock = wiring.clock,
        .sources = root.contentSources(),
        .actionServices = &root.contentActionsServices(),
        .toasts = wiring.toasts,
        .loginGuard = wiring.loginGuard,
        .navigator = &root.contentNavigator(),
        .favorites = wiring.favorites,
        .accounts =
            [auth = QPointer<AuthBloc>(&root.authBloc()),
                tidalAuth = QPointer<TidalAuthBloc>(&root.tidalAuthBloc()),
                qobuzAuth = QPointer<QobuzAuthBloc>(&root.qobuzAuthBloc()),
                connection = root.connectionGetter()] {
                return moreSheetAccountsOf(auth, tidalAuth, qobuzAuth, connection());
            },
        .playback
        = [player = QPointer<PlayerBloc>(&root.playerBloc())]() -> std::optional<PlaybackState> {
            if (!player)
                return std::nullopt;
            return player->state().playback;
        },
        .trackPlayable = {},
        .copyText = &copyToClipboard,
        .progressDialogs = wiring.dialogs,
        .progressSuppression = wiring.suppression,
        .handlers = parts.handlers->table()});
    parts.sheet->setRouter(wiring.router);
}

// What opens from the sheet's rows, and the cards' hover actions over the sheet.
void makeMoreSheetFollowers(MoreSheetParts &parts, const MoreSheetWiring &wiring)
{
    AppDependencies &root = wiring.root;
    parts.bugsMvs = std::make_unique<BugsMvDialog>(BugsMvDialog::Inputs{.dialogs = wiring.dialogs,
        .bugs = &root.bugsContentInterceptor(),
        .actionServices = &root.contentActionsServices(),
        .sheet = parts.sheet.get()});
    parts.hover = std::make_unique<CardHoverActions>(
        CardHoverActions::Inputs{.sources = root.contentSources(),
            .actionServices = &root.contentActionsServices(),
            .loginGuard = wiring.loginGuard,
            .favorites = wiring.favorites,
            .sheet = parts.sheet.get()});
    parts.hover->setRouter(wiring.router);
}

// The sheet's parts in the order they read each other.
constexpr std::array moreSheetSteps{
    &makeMoreSheetPages, &makeMoreSheetHandlers, &makeMoreSheetItself, &makeMoreSheetFollowers};

} // namespace ORVIA_UNIT
} // namespace

std::unique_ptr<MoreSheetParts> makeMoreSheet(const MoreSheetWiring &wiring)
{
    auto parts = std::make_unique<MoreSheetParts>();
    for (const auto step : ORVIA_UNIT::moreSheetSteps)
        step(*parts, wiring);
    return parts;
}

} // namespace orvia
