/*
 * Answers what the more sheet asks about the app and carries out its actions. AppMoreSheetSupport
 * takes its pointers and getters from the wiring once, then reads sign-ins, playback and the
 * connection at each call, so its answers follow later changes. The account lookups and the longer
 * coroutines are free functions that receive what they need as arguments. Pages, saves and
 * deletions come back as tasks for the caller to await, while the lyrics page is started detached.
 */
#include "orvia_one/app/more_sheet_support_wiring.h"

#include "core/detach.h"
#include "core/device_connection.h"
#include "data/dtos/qobuz_dto.h"
#include "models/bugs_user.h"
#include "models/qobuz_user.h"
#include "models/tidal_user.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/app_window_host.h"
#include "orvia_one/app/more_sheet_wiring.h"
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
#include "sources/bugs/bugs_source.h"
#include "sources/kugou/kugou_source.h"
#include "sources/music/music_source.h"
#include "sources/qobuz/qobuz_source.h"
#include "sources/tidal/tidal_source.h"
#include "sources/video/video_source.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/orvia_sync_use_cases.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// True means that the service's delete ended without an exception, which would otherwise pass to
// the awaiter. False means that no delete was tried, because the kind is none of the four handled
// here.
QCoro::Task<bool> deleteServicePlaylist(
    AppDependencies *root, ContentProviderKind kind, ContentItem playlist)
{
    switch (kind) {
    case ContentProviderKind::Tidal:
        co_await root->tidalSource().deletePlaylist(std::move(playlist));
        co_return true;
    case ContentProviderKind::Qobuz:
        co_await root->qobuzSource().deletePlaylist(std::move(playlist));
        co_return true;
    case ContentProviderKind::Kugou:
        co_await root->kugouSource().deletePlaylist(std::move(playlist));
        co_return true;
    case ContentProviderKind::Bugs:
        co_await root->bugsSource().deletePlaylist(std::move(playlist));
        co_return true;
    default:
        co_return false;
    }
}

// The library's tag editor, its save request as the edit the libraries take.
QCoro::Task<std::optional<music_meta_info::MetaInfoEdit>> editMetaInfo(
    std::function<MediaLibraryScreens *()> screens, NavigationContext context, ContentItem item)
{
    // The getter is asked at each edit, so screens made after this support was wired are found. An
    // empty getter and a null answer are treated alike.
    MediaLibraryScreens *editor = screens ? screens() : nullptr;
    if (!editor)
        co_return std::nullopt;
    QCoro::Task<std::optional<MusicMetaInfoSaveRequest>> editing
        = editor->showMusicMetaInfo(std::move(context), std::move(item));
    const std::optional<MusicMetaInfoSaveRequest> saved = co_await std::move(editing);
    // Leaving the editor without a save request gives the same empty result as having no editor,
    // so the caller cannot tell the two apart.
    if (!saved)
        co_return std::nullopt;
    co_return metaInfoEditOf(*saved);
}

// "Post to feed": the compose page of the item, its cover as the first picture.
QCoro::Task<> composeFeedPost(QPointer<FeedComposeScreens> screens, NavigationContext context,
    bool hasTracks, ContentItem item, QString source)
{
    // Tested once, before the page opens; this coroutine does not touch the screens again after
    // that.
    if (!screens)
        co_return;
    QCoro::Task<bool> composing = screens->showFeedComposeScreen(
        std::move(context), hasTracks, std::move(item), std::move(source));
    // The page's bool answer is dropped, so the awaiter learns only that the page has ended.
    co_await std::move(composing);
}

// Who is signed in where, for the sheet's rows: the member, Tidal and Qobuz, and the
// connected streamer's API version.
MoreSheetAccounts moreSheetAccountsOf(const QPointer<AuthBloc> &auth,
    const QPointer<TidalAuthBloc> &tidalAuth, const QPointer<QobuzAuthBloc> &qobuzAuth,
    const DeviceConnection &connection)
{
    MoreSheetAccounts accounts;
    // The pointer looks into the holder's own state, so it is read at once and not kept.
    const auto *member = auth ? std::get_if<AuthAuthenticatedState>(&auth->state()) : nullptr;
    // An authenticated state with an empty access token counts as signed out: neither the flag nor
    // the id is set.
    if (member && !member->user.accessToken.isEmpty()) {
        accounts.isSignedIn = true;
        accounts.orviaId = member->user.orviaId.trimmed();
    }
    // The id is set only when the holder is signed in and also has a user. Tidal's numeric id
    // becomes text, for example 1234 becomes "1234", while the Qobuz id below is taken as it is.
    if (tidalAuth && tidalAuth->isSignedIn()) {
        if (const std::optional<TidalUser> user = tidalAuth->user())
            accounts.tidalUserId = QString::number(user->userId);
    }
    if (qobuzAuth && qobuzAuth->isSignedIn()) {
        if (const std::optional<QobuzUser> user = qobuzAuth->user())
            accounts.qobuzUserId = user->userId;
    }
    // An unknown version becomes 0, so a check for at least version 5, say, fails when no version
    // is known.
    accounts.deviceApiVersion = connection.apiVersion.value_or(0);
    return accounts;
}

bool copyToClipboard(const QString &text)
{
    // Qt gives no clipboard without a running GUI application; false then tells the caller that
    // nothing was copied.
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    return true;
}

// The signed-in Tidal user, or none.
std::optional<TidalUser> tidalUserOf(const QPointer<TidalAuthBloc> &auth)
{
    // A holder that was destroyed reads as null and counts as signed out.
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
    // Being signed in without a user still gives no token. The token itself is not tested, so an
    // empty one would come back as a value.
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

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The connection and the media library's screens are kept as getters, not as their current
// answers. The file info, track details and Bugs video parts are used later without a null test,
// so the wiring must fill them.
AppMoreSheetSupport::AppMoreSheetSupport(const MoreSheetWiring &wiring, const MoreSheetParts &parts)
    : m_root(&wiring.root)
    , m_parts(parts)
    , m_auth(&wiring.root.authBloc())
    , m_player(&wiring.root.playerBloc())
    , m_tidalAuth(&wiring.root.tidalAuthBloc())
    , m_qobuzAuth(&wiring.root.qobuzAuthBloc())
    , m_bugsAuth(&wiring.root.bugsAuthBloc())
    , m_connection(wiring.root.connectionGetter())
    , m_sync(&wiring.root.orviaSyncUseCases())
    , m_router(wiring.router)
    , m_feedCompose(wiring.feedCompose)
    , m_tube(&wiring.root.tubeSource())
    , m_busy(&wiring.root.busyController())
    , m_toasts(wiring.toasts)
    , m_mediaLibraryScreens(wiring.mediaLibraryScreens)
    , m_music(&wiring.root.musicSource())
    , m_video(&wiring.root.videoSource())
    , m_qobuz(&wiring.root.qobuzSource())
    , m_window(wiring.root.windowHost())
{ }

AppMoreSheetSupport::~AppMoreSheetSupport() = default;

MoreSheetAccounts AppMoreSheetSupport::accounts() const
{
    return moreSheetAccountsOf(m_auth, m_tidalAuth, m_qobuzAuth, m_connection());
}

std::optional<PlaybackState> AppMoreSheetSupport::playback() const
{
    // The playback state is returned by value, so the sheet holds a snapshot that later player
    // changes do not alter.
    if (!m_player)
        return std::nullopt;
    return m_player->state().playback;
}

bool AppMoreSheetSupport::copyText(const QString &text)
{
    return copyToClipboard(text);
}

std::optional<TidalUser> AppMoreSheetSupport::tidalUser() const
{
    return tidalUserOf(m_tidalAuth);
}

std::optional<QString> AppMoreSheetSupport::qobuzToken() const
{
    return qobuzTokenOf(m_qobuzAuth);
}

std::optional<QString> AppMoreSheetSupport::bugsToken() const
{
    return bugsTokenOf(m_bugsAuth);
}

QString AppMoreSheetSupport::bugsDeviceId() const
{
    // Derived from the connected streamer's token at each call, so the id is worked out again
    // after a switch of streamer.
    return BugsSource::deviceIdFor(m_connection().orviaToken);
}

QCoro::Task<bool> AppMoreSheetSupport::syncMode()
{
    return m_sync->fetchSyncMode();
}

QCoro::Task<> AppMoreSheetSupport::openFileInfo(NavigationContext context, ContentItem item)
{
    return m_parts.fileInfo->showFileInfoScreen(std::move(context), std::move(item));
}

QCoro::Task<> AppMoreSheetSupport::openTrackDetails(
    NavigationContext context, ContentItem item, std::optional<QList<ContentItem>> siblings)
{
    return m_parts.trackDetails->showTrackDetails(
        std::move(context), std::move(item), std::move(siblings));
}

QCoro::Task<> AppMoreSheetSupport::openBugsMvs(NavigationContext context, ContentItem item)
{
    return m_parts.bugsMvs->showBugsMvDialog(std::move(context), std::move(item));
}

void AppMoreSheetSupport::openLyrics(NavigationContext)
{
    // The caller's context is ignored: the page opens through the app's router, with the player's
    // tab picked by the query, and nothing happens when that router is null.
    if (m_router)
        detach(m_router->push(u"/player?tab=2"_s), u"moreSheet.lyrics"_s);
}

QCoro::Task<> AppMoreSheetSupport::openFeedCompose(
    NavigationContext context, bool hasTracks, ContentItem item, QString source)
{
    // This is a plain forwarder, not a coroutine. The screens' pointer is copied into
    // composeFeedPost's frame, so the waiting task does not read this object's members.
    return composeFeedPost(
        m_feedCompose, std::move(context), hasTracks, std::move(item), std::move(source));
}

QCoro::Task<bool> AppMoreSheetSupport::channelAvailable(QString channelId)
{
    return ensureZiruzIruzChannelAvailable(m_tube, m_busy, m_toasts, std::move(channelId));
}

QCoro::Task<std::optional<music_meta_info::MetaInfoEdit>> AppMoreSheetSupport::openMetaInfo(
    NavigationContext context, ContentItem item)
{
    // The getter is copied into the coroutine in the same way.
    return editMetaInfo(m_mediaLibraryScreens, std::move(context), std::move(item));
}

// The edit has the type that openMetaInfo yields, so a caller can pass that result on here, or to
// saveVideoMeta for a video, once it has checked that there is one.
QCoro::Task<bool> AppMoreSheetSupport::saveMusicMeta(
    ContentItem item, music_meta_info::MetaInfoEdit edit)
{
    return m_music->submitMetaInfoEdit(std::move(item), std::move(edit));
}

QCoro::Task<bool> AppMoreSheetSupport::saveVideoMeta(
    ContentItem item, music_meta_info::MetaInfoEdit edit)
{
    return m_video->submitMetaInfoEdit(std::move(item), std::move(edit));
}

void AppMoreSheetSupport::evictAlbumArt(const QString &url)
{
    // Without a window host there is nothing to evict from, and the call does nothing.
    if (m_window)
        m_window->evictAlbumArt(url);
}

QCoro::Task<bool> AppMoreSheetSupport::deleteServicePlaylist(
    ContentProviderKind kind, ContentItem playlist)
{
    // The qualified name is needed: inside this class the plain name finds this method, which
    // hides the free function above.
    return ORVIA_UNIT::deleteServicePlaylist(m_root, kind, std::move(playlist));
}

QCoro::Task<> AppMoreSheetSupport::downloadQobuz(ContentItem album, QList<ContentItem> tracks)
{
    return m_qobuz->downloadPurchased(std::move(album), std::move(tracks));
}

std::optional<ContentItem> AppMoreSheetSupport::qobuzAlbumOf(const Json &album) const
{
    // The kind is fixed to album here, so the caller must pass an album's JSON.
    return QobuzDto::item(album, ContentItemKind::album);
}

} // namespace orvia
