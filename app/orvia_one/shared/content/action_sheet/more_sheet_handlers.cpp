#include "orvia_one/shared/content/action_sheet/more_sheet_handlers.h"

#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "interceptors/content_repository.h"
#include "interceptors/orvia_sync_interceptor.h"
#include "interceptors/playlist/playlist_add_interceptor.h"
#include "models/tidal_user.h"
#include "orvia_one/core/events/app_events.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/action_sheet/more_action_rules.h"
#include "orvia_one/shared/content/content_actions/content_actions_bloc.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/shared/content_actions/favorite_star_rules.h"
#include "orvia_one/shared/content_actions/playlist_screen_opener.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>
#include <QSet>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int PlaylistTrackPage = 100;
constexpr int TidalLookupPage = 100;

bool isArtistLike(const ContentItem &item)
{
    return item.kind == ContentItemKind::artist || item.kind == ContentItemKind::composer;
}

bool collectsTracks(const ContentItem &item)
{
    return item.kind == ContentItemKind::album || isArtistLike(item)
        || MoreActionRules::isPlaylistOrMix(item);
}

bool isTrackOrVideoKind(const ContentItem &item)
{
    return item.kind == ContentItemKind::track || item.kind == ContentItemKind::video;
}

QString foldedSourceTag(const QString &tag)
{
    if (tag == "ZIRUZIRUZ"_L1)
        return u"YOUTUBE"_s;
    if (tag == "TIDAL_VIDEO"_L1)
        return u"TIDAL"_s;
    if (tag == "BUGS_VIDEO"_L1 || tag == "BUGS_MV"_L1)
        return u"BUGS"_s;
    return tag;
}

// The ids a track is known by in a service's own list: its id and its raw "id".
bool sameServiceTrack(const ContentItem &listed, const ContentItem &track)
{
    const QString wanted = track.id;
    if (wanted.isEmpty())
        return false;
    return listed.id == wanted || memberText(listed.raw, "id") == wanted;
}

void publishPlaylistEdits(EventController *events, const ContentItem &shown,
    const std::optional<ContentItem> &updated)
{
    if (!events)
        return;
    events->publish(PlaylistEditedEvent{.playlistId = shown.id, .item = updated});
    const QString rawId = memberText(shown.raw, "id");
    if (!rawId.isEmpty() && rawId != shown.id)
        events->publish(PlaylistEditedEvent{.playlistId = rawId, .item = updated});
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ContentMoreHandlers::ContentMoreHandlers(Inputs inputs) : m_in(std::move(inputs)) { }

ContentMoreHandlers::~ContentMoreHandlers() = default;

QHash<MoreAction, MoreSheetHandler> ContentMoreHandlers::table()
{
    QHash<MoreAction, MoreSheetHandler> handlers;
    handlers.insert(MoreAction::addPlaylist,
        [this](MoreSheetOpening opening) { return addPlaylist(std::move(opening)); });
    handlers.insert(MoreAction::goArtistRadio, [this](MoreSheetOpening opening) {
        return goRadio(std::move(opening), u"artist"_s);
    });
    handlers.insert(MoreAction::goTrackRadio, [this](MoreSheetOpening opening) {
        return goRadio(std::move(opening), u"track"_s);
    });
    handlers.insert(MoreAction::goRadio, [this](MoreSheetOpening opening) {
        const QString kind = radioKindFor(opening.item);
        return goRadio(std::move(opening), kind);
    });
    handlers.insert(MoreAction::editPlaylist,
        [this](MoreSheetOpening opening) { return editPlaylist(std::move(opening)); });
    handlers.insert(MoreAction::deletePlaylist,
        [this](MoreSheetOpening opening) { return deletePlaylist(std::move(opening)); });
    handlers.insert(MoreAction::deleteTrack,
        [this](MoreSheetOpening opening) { return deleteTrack(std::move(opening)); });
    handlers.insert(MoreAction::removeFavorite,
        [this](MoreSheetOpening opening) { return removeFavorite(std::move(opening)); });
    handlers.insert(MoreAction::fileInfo,
        [this](MoreSheetOpening opening) { return fileInfo(std::move(opening)); });
    handlers.insert(MoreAction::trackDetails,
        [this](MoreSheetOpening opening) { return trackDetails(std::move(opening)); });
    handlers.insert(MoreAction::bugsMvs,
        [this](MoreSheetOpening opening) { return bugsMvs(std::move(opening)); });
    handlers.insert(MoreAction::lyrics,
        [this](MoreSheetOpening opening) { return lyrics(std::move(opening)); });
    return handlers;
}

QCoro::Task<> ContentMoreHandlers::fileInfo(MoreSheetOpening opening)
{
    if (m_in.openFileInfo)
        co_await m_in.openFileInfo(opening.context, opening.item);
}

QCoro::Task<> ContentMoreHandlers::lyrics(MoreSheetOpening opening)
{
    if (m_in.openLyrics && opening.context.isMounted())
        m_in.openLyrics(opening.context);
    co_return;
}

QCoro::Task<> ContentMoreHandlers::trackDetails(MoreSheetOpening opening)
{
    if (!m_in.openTrackDetails || !opening.actions
        || opening.actions->provider().kind() != ContentProviderKind::Qobuz)
        co_return;
    co_await m_in.openTrackDetails(
        std::move(opening.context), std::move(opening.item), std::move(opening.siblings));
}

QCoro::Task<> ContentMoreHandlers::bugsMvs(MoreSheetOpening opening)
{
    if (m_in.openBugsMvs)
        co_await m_in.openBugsMvs(std::move(opening.context), std::move(opening.item));
}

QString ContentMoreHandlers::playlistSourceTag(
    const ContentItem &item, const QString &providerId, bool fold)
{
    QString tag = memberText(item.raw, "source").toUpper();
    if (tag.isEmpty())
        tag = providerId.toUpper();
    return fold ? foldedSourceTag(tag) : tag;
}

ContentItem ContentMoreHandlers::radioItem(
    const ContentItem &item, const QString &kind, const QString &source)
{
    Json raw = item.raw.is_object() ? item.raw : Json::object();
    raw["_radio"] = kind.toStdString();
    raw["source"] = source.toStdString();
    ContentItem radio = item;
    radio.raw = std::move(raw);
    return radio;
}

QString ContentMoreHandlers::radioKindFor(const ContentItem &item)
{
    if (isArtistLike(item))
        return u"artist"_s;
    if (item.kind == ContentItemKind::album)
        return u"album"_s;
    return u"track"_s;
}

QList<ContentItem> ContentMoreHandlers::limitArtistPlaylistTracks(
    const ContentItem &item, QList<ContentItem> tracks)
{
    static const QSet<QString> Cut{u"TIDAL"_s, u"TIDAL_VIDEO"_s, u"BUGS"_s, u"BUGS_VIDEO"_s,
        u"BUGS_MV"_s, u"APPLE_MUSIC"_s};
    if (isArtistLike(item) && Cut.contains(memberText(item.raw, "source").toUpper()))
        return tracks.mid(0, 5);
    return tracks;
}

QCoro::Task<QList<ContentItem>> ContentMoreHandlers::resolvePlaylistTracks(
    ContentRepository &interceptor, ContentItem item)
{
    QList<ContentItem> kept;
    QSet<QString> seen;
    if (collectsTracks(item)) {
        std::optional<int> total;
        int offset = 0;
        try {
            for (;;) {
                const ContentPage page
                    = co_await interceptor.detailItemsPage(item, PlaylistTrackPage, offset);
                if (page.total && *page.total > 0)
                    total = page.total;
                const qsizetype before = kept.size();
                for (const ContentItem &entry : page.items) {
                    if (!isTrackOrVideoKind(entry) || seen.contains(entry.id))
                        continue;
                    seen.insert(entry.id);
                    kept.append(entry);
                }
                if (page.items.isEmpty() || kept.size() == before)
                    break;
                if (total ? kept.size() >= *total : page.items.size() < PlaylistTrackPage)
                    break;
                offset += PlaylistTrackPage;
            }
        } catch (const std::exception &error) {
            Logging::d(u"[playlist] track paging stopped: "_s + Logging::describe(error));
        }
    }
    if (!kept.isEmpty())
        co_return limitArtistPlaylistTracks(item, std::move(kept));
    if (isArtistLike(item)) {
        try {
            const QList<ContentModule> modules = co_await interceptor.artistModules(item);
            for (const ContentModule &module : modules) {
                QList<ContentItem> found;
                for (const ContentItem &entry : module.items) {
                    if (isTrackOrVideoKind(entry) && !seen.contains(entry.id))
                        found.append(entry);
                }
                if (!found.isEmpty())
                    co_return limitArtistPlaylistTracks(item, std::move(found));
            }
        } catch (const std::exception &error) {
            Logging::d(u"[playlist] artist sections failed: "_s + Logging::describe(error));
        }
    }
    co_return QList<ContentItem>{item};
}

QCoro::Task<> ContentMoreHandlers::addPlaylist(MoreSheetOpening opening)
{
    if (!opening.actions)
        co_return;
    const QString providerId = opening.actions->provider().id();
    const QString source = playlistSourceTag(opening.item, providerId, false);
    if (source.isEmpty()) {
        toast(u"remote_coming_soon"_s);
        co_return;
    }
    QList<ContentItem> tracks
        = co_await resolvePlaylistTracks(opening.actions->provider().interceptor(), opening.item);
    if (!opening.context.isMounted() || !m_in.playlistScreens)
        co_return;
    const bool saved = co_await m_in.playlistScreens->showPlaylistPickerScreen(opening.context,
        foldedSourceTag(source), std::move(tracks), opening.item);
    Q_UNUSED(saved);
}

QCoro::Task<> ContentMoreHandlers::goRadio(MoreSheetOpening opening, QString kind)
{
    if (!opening.actions || !m_in.navigator)
        co_return;
    const QString source = opening.actions->provider().id().toUpper();
    if (m_in.loginGuard) {
        const bool may = co_await m_in.loginGuard->ensureServiceLoggedIn(
            QPointer<QObject>(opening.context.router.data()), source);
        if (!may || !opening.context.isMounted())
            co_return;
    }
    co_await m_in.navigator->navigateToDetail(
        opening.context, radioItem(opening.item, kind, source), source);
}

QCoro::Task<> ContentMoreHandlers::editPlaylist(MoreSheetOpening opening)
{
    if (!m_in.playlistScreens)
        co_return;
    QString type = memberText(opening.item.raw, "type");
    if (type.isEmpty())
        type = u"UNITED"_s;
    PlaylistEditRequest request{.type = type, .playlist = opening.item, .tracksToAdd = {}};
    const bool saved = co_await m_in.playlistScreens->showPlaylistEditScreen(
        opening.context, std::move(request));
    Q_UNUSED(saved);
}

QCoro::Task<bool> ContentMoreHandlers::confirm(QString title, QString message)
{
    if (!m_in.dialogs)
        co_return false;
    OrviaDialogOptions options{.title = qtTrId(title.toUtf8().constData()),
        .message = qtTrId(message.toUtf8().constData()),
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel")};
    const std::optional<bool> answer = co_await m_in.dialogs->showOrviaDialog(std::move(options));
    co_return answer == std::optional<bool>(true);
}

QCoro::Task<> ContentMoreHandlers::deleteTrack(MoreSheetOpening opening)
{
    const std::optional<ContentItem> parent = opening.parentPlaylist.playlist;
    if (!parent)
        co_return;
    const NavigationContext context = opening.context;
    const bool confirmed = co_await confirm(u"playlist_track_delete"_s, u"delete_content"_s);
    if (!confirmed || !context.isMounted())
        co_return;
    const bool cloud = MoreActionRules::isOrviaPlaylistFlag(*parent)
        || MoreActionRules::isYoutubeMemberPlaylist(*parent);
    std::optional<ContentItem> updated;
    try {
        if (cloud) {
            if (!m_in.playlists)
                throw std::runtime_error("no cloud playlists");
            QList<ContentItem> siblings = opening.siblings.value_or(QList<ContentItem>());
            updated = co_await m_in.playlists->removePlaylistTrack(
                opening.index, *parent, std::move(siblings), opening.item);
        } else {
            const QString source = memberText(parent->raw, "source").toUpper();
            bool sent = false;
            if (source == "TIDAL"_L1) {
                if (m_in.loginGuard) {
                    const bool may = co_await m_in.loginGuard->ensureServiceLoggedIn(
                        QPointer<QObject>(context.router.data()), source);
                    // The guard said why.
                    if (!may || !context.isMounted())
                        co_return;
                }
                sent = co_await deleteTidalPlaylistTrack(*parent, opening.item);
            }
            // Nothing sent is not a deletion.
            if (!sent)
                throw std::runtime_error("no deletion request was sent");
        }
        if (!context.isMounted())
            co_return;
        publishPlaylistEdits(m_in.events, updated.value_or(*parent), updated);
        if (cloud && m_in.events)
            m_in.events->publish(HomeMyPlaylistRefreshRequestedEvent{});
        toast(u"success_delete_track"_s);
    } catch (const std::exception &error) {
        Logging::d(u"[playlist] track delete failed: "_s + Logging::describe(error));
        if (context.isMounted())
            toast(u"fail_delete_track"_s);
    }
}

QCoro::Task<bool> ContentMoreHandlers::deleteTidalPlaylistTrack(
    ContentItem playlist, ContentItem track)
{
    const std::optional<TidalUser> user = m_in.tidalUser ? m_in.tidalUser() : std::nullopt;
    if (!m_in.tidal || !m_in.sources.tidal || !user || !user->isAuthenticated())
        co_return false;
    const QString uuid = firstPresentMemberText(playlist.raw, {"uuid", "clientKey"});
    const QString playlistId = uuid.isEmpty() ? playlist.id : uuid;
    if (playlistId.isEmpty())
        co_return false;
    // The Tidal playlist's own order, whatever order the list showed it in.
    std::optional<int> position;
    for (int offset = 0; !position;) {
        const ContentPage page
            = co_await m_in.sources.tidal->detailItemsPage(playlist, TidalLookupPage, offset);
        for (qsizetype i = 0; i < page.items.size(); ++i) {
            if (sameServiceTrack(page.items.at(i), track)) {
                position = offset + int(i);
                break;
            }
        }
        offset += int(page.items.size());
        if (page.items.size() < TidalLookupPage || (page.total && offset >= *page.total))
            break;
    }
    if (!position)
        co_return false;
    co_await m_in.tidal->deletePlaylistItems(QString::number(*position), playlistId, user->authToken);
    co_return true;
}

QCoro::Task<> ContentMoreHandlers::deletePlaylist(MoreSheetOpening opening)
{
    const NavigationContext context = opening.context;
    const ContentItem playlist = opening.item;
    const bool confirmed = co_await confirm(u"playlist_delete"_s, u"playlist_delete_confirm"_s);
    if (!confirmed || !context.isMounted())
        co_return;
    // The same test as for a track of the playlist.
    const bool cloud = MoreActionRules::isOrviaPlaylistFlag(playlist);
    try {
        if (cloud) {
            if (!m_in.playlists)
                throw std::runtime_error("no cloud playlists");
            co_await m_in.playlists->deletePlaylist(playlist);
            if (!context.isMounted())
                co_return;
        } else {
            bool sent = false;
            if (opening.actions && m_in.deleteServicePlaylist) {
                switch (opening.actions->provider().kind()) {
                case ContentProviderKind::Tidal:
                case ContentProviderKind::Qobuz:
                case ContentProviderKind::Kugou:
                case ContentProviderKind::Bugs:
                    sent = co_await m_in.deleteServicePlaylist(
                        opening.actions->provider().kind(), playlist);
                    break;
                default:
                    break;
                }
            }
            if (!sent)
                throw std::runtime_error("no deletion request was sent");
        }
        if (!context.isMounted())
            co_return;
        if (m_in.events)
            m_in.events->publish(HomeMyPlaylistRefreshRequestedEvent{});
        toast(u"success_delete_playlist"_s);
    } catch (const std::exception &error) {
        Logging::d(u"[playlist] delete failed: "_s + Logging::describe(error));
        if (context.isMounted())
            toast(u"fail_delete_playlist"_s);
    }
}

QCoro::Task<> ContentMoreHandlers::removeFavorite(MoreSheetOpening opening)
{
    const NavigationContext context = opening.context;
    const bool confirmed
        = co_await confirm(u"more_remove_favorite"_s, u"playlist_remove_favorite_confirm"_s);
    if (!confirmed || !context.isMounted())
        co_return;
    ContentRepository *interceptor
        = opening.actions ? &opening.actions->provider().interceptor() : nullptr;
    const QString mediaType = ratingMediaTypeFor(opening.item,
        opening.actions ? std::optional<QString>(opening.actions->provider().id()) : std::nullopt);
    if (mediaType.isEmpty() || !m_in.ratings) {
        toast(u"fail_remove_favorite"_s);
        co_return;
    }
    try {
        const bool synced = co_await orvia::removeFavorite(
            opening.item, mediaType, *m_in.ratings, interceptor);
        if (!context.isMounted())
            co_return;
        toast(u"success_remove_favorite"_s);
        if (m_in.events) {
            m_in.events->publish(ZiruzIruzFavoriteChangedEvent{});
            notifyContentFavoriteChanged(*m_in.events, opening.item, mediaType, 0, synced);
        }
    } catch (const std::exception &error) {
        Logging::d(u"[favorite] remove failed: "_s + Logging::describe(error));
        if (context.isMounted())
            toast(u"fail_remove_favorite"_s);
    }
}

void ContentMoreHandlers::toast(const QString &key) const
{
    if (m_in.toasts)
        m_in.toasts->showKey(key);
}

} // namespace orvia
