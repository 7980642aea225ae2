#include "orvia_one/shared/content/action_sheet/more_sheet_handlers.h"

#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "models/tidal_user.h"
#include "orvia_one/core/events/app_events.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/action_sheet/more_action_rules.h"
#include "orvia_one/shared/content/action_sheet/playlist_delete_choice.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/shared/content_actions/favorite_star_rules.h"
#include "orvia_one/shared/content_actions/playlist_screen_opener.h"
#include "services/bugs/bugs_content_dio_service.h"
#include "services/qobuz/qobuz_content_dio_service.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "sources/content_repository.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/playlist/playlist_add_interceptor.h"
#include "usecases/playlist/playlist_service_ids.h"
#include "usecases/playlist/playlist_service_sync.h"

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

constexpr int QobuzLookupPage = 50;

bool isTrackDeletingService(const QString &service)
{
    return service == "TIDAL"_L1 || service == "QOBUZ"_L1 || service == "BUGS"_L1;
}

QString serviceName(const QString &service)
{
    if (service == "QOBUZ"_L1)
        return u"Qobuz"_s;
    if (service == "BUGS"_L1)
        return u"Bugs"_s;
    return u"TIDAL"_s;
}

// The id a service knows a track by: raw "clientKey" (a cloud track's service id), else
// `serviceKey` when given, else the track's id.
QString serviceTrackKey(const ContentItem &track, std::string_view serviceKey)
{
    QString key = memberText(track.raw, "clientKey");
    if (key.isEmpty() && !serviceKey.empty())
        key = memberText(track.raw, serviceKey);
    return key.isEmpty() ? track.id : key;
}

// Whether an entry of a service's own list is the track known there as `wanted`.
bool listedAs(const ContentItem &listed, const QString &wanted)
{
    return listed.id == wanted || memberText(listed.raw, "id") == wanted;
}

// The place id of a track in a Bugs playlist, when the track carries it.
std::optional<qint64> bugsPlaylistTrackId(const ContentItem &track)
{
    if (const Json *attributes = presentObjectMember(track.raw, "list_attr"))
        return integerPartOrDecimalText(presentMember(*attributes, "playlist_track_id"));
    return integerPartOrDecimalText(presentMember(track.raw, "playlist_track_id"));
}

// The member's own service playlist, by the ids its service knows it by.
ContentMoreHandlers::ServiceTrackPlaylist serviceTrackPlaylist(
    const QString &service, const ContentItem &playlist)
{
    ContentMoreHandlers::ServiceTrackPlaylist ids;
    if (service == "TIDAL"_L1) {
        ids.id = firstPresentMemberText(playlist.raw, {"uuid", "clientKey"});
        if (ids.id.isEmpty())
            ids.id = playlist.id;
    } else if (service == "QOBUZ"_L1) {
        ids.id = memberText(playlist.raw, "clientKey");
        if (ids.id.isEmpty())
            ids.id = playlist.id;
    } else if (service == "BUGS"_L1) {
        QString text = firstPresentMemberText(playlist.raw, {"playlist_id", "clientKey"});
        ids.number = parseIntegerText(text.isEmpty() ? playlist.id : text);
    }
    return ids;
}

// The service copy a cloud playlist is linked to.
ContentMoreHandlers::ServiceTrackPlaylist linkedTrackPlaylist(
    const QString &service, const ContentItem &cloud)
{
    ContentMoreHandlers::ServiceTrackPlaylist ids;
    if (service == "TIDAL"_L1)
        ids.id = tidalSyncedPlaylistId(cloud);
    else
        ids.id = syncedClientKey(cloud);
    if (service == "BUGS"_L1)
        ids.number = parseIntegerText(ids.id);
    return ids;
}

void publishPlaylistEdits(
    EventController *events, const ContentItem &shown, const std::optional<ContentItem> &updated)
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

ContentMoreHandlers::ContentMoreHandlers(Inputs inputs) : m_in(std::move(inputs))
{ }

ContentMoreHandlers::~ContentMoreHandlers() = default;

QHash<MoreAction, MoreSheetHandler> ContentMoreHandlers::table()
{
    QHash<MoreAction, MoreSheetHandler> handlers;
    handlers.insert(MoreAction::addPlaylist,
        [this](MoreSheetOpening opening) { return addPlaylist(std::move(opening)); });
    handlers.insert(MoreAction::goArtistRadio,
        [this](MoreSheetOpening opening) { return goRadio(std::move(opening), u"artist"_s); });
    handlers.insert(MoreAction::goTrackRadio,
        [this](MoreSheetOpening opening) { return goRadio(std::move(opening), u"track"_s); });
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
    handlers.insert(MoreAction::download,
        [this](MoreSheetOpening opening) { return download(std::move(opening)); });
    handlers.insert(MoreAction::metaInfo,
        [this](MoreSheetOpening opening) { return metaInfo(std::move(opening)); });
    handlers.insert(MoreAction::seeLabel,
        [this](MoreSheetOpening opening) { return seeLabel(std::move(opening)); });
    handlers.insert(MoreAction::feed,
        [this](MoreSheetOpening opening) { return postToFeed(std::move(opening)); });
    handlers.insert(MoreAction::subscribeInfo,
        [this](MoreSheetOpening opening) { return subscribeInfo(std::move(opening)); });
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
        || opening.actions->kind() != ContentProviderKind::Qobuz)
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
    static const QSet<QString> Cut{
        u"TIDAL"_s, u"TIDAL_VIDEO"_s, u"BUGS"_s, u"BUGS_VIDEO"_s, u"BUGS_MV"_s, u"APPLE_MUSIC"_s};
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
    const Lifetime::Guard alive = m_lifetime.guard();
    if (!opening.actions)
        co_return;
    const QString providerId = opening.actions->id();
    const QString source = playlistSourceTag(opening.item, providerId, false);
    if (source.isEmpty()) {
        toast(u"remote_coming_soon"_s);
        co_return;
    }
    QList<ContentItem> tracks
        = co_await resolvePlaylistTracks(opening.actions->interceptor(), opening.item);
    alive.check();
    if (!opening.context.isMounted() || !m_in.playlistScreens)
        co_return;
    const bool saved = co_await m_in.playlistScreens->showPlaylistPickerScreen(
        opening.context, foldedSourceTag(source), std::move(tracks), opening.item);
    alive.check();
    Q_UNUSED(saved);
}

QCoro::Task<> ContentMoreHandlers::goRadio(MoreSheetOpening opening, QString kind)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (!opening.actions || !m_in.navigator)
        co_return;
    const QString source = opening.actions->id().toUpper();
    if (m_in.loginGuard) {
        const bool may = co_await m_in.loginGuard->ensureServiceLoggedIn(
            QPointer<QObject>(opening.context.router.data()), source);
        alive.check();
        if (!may || !opening.context.isMounted())
            co_return;
    }
    co_await m_in.navigator->navigateToDetail(
        opening.context, radioItem(opening.item, kind, source), source);
}

QCoro::Task<> ContentMoreHandlers::editPlaylist(MoreSheetOpening opening)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (!m_in.playlistScreens)
        co_return;
    QString type = memberText(opening.item.raw, "type");
    if (type.isEmpty())
        type = u"UNITED"_s;
    PlaylistEditRequest request{.type = type, .playlist = opening.item, .tracksToAdd = {}};
    const bool saved = co_await m_in.playlistScreens->showPlaylistEditScreen(
        opening.context, std::move(request));
    alive.check();
    Q_UNUSED(saved);
}

QCoro::Task<bool> ContentMoreHandlers::confirm(QString title, QString message)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (!m_in.dialogs)
        co_return false;
    OrviaDialogOptions options{.title = qtTrId(title.toUtf8().constData()),
        .message = qtTrId(message.toUtf8().constData()),
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel")};
    const std::optional<bool> answer = co_await m_in.dialogs->showOrviaDialog(std::move(options));
    alive.check();
    co_return answer == std::optional<bool>(true);
}

QCoro::Task<> ContentMoreHandlers::deleteTrack(MoreSheetOpening opening)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<ContentItem> parent = opening.parentPlaylist.playlist;
    if (!parent)
        co_return;
    const NavigationContext context = opening.context;
    const bool confirmed = co_await confirm(u"playlist_track_delete"_s, u"delete_content"_s);
    alive.check();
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
            alive.check();
            if (!context.isMounted())
                co_return;
            co_await deleteLinkedTrack(context, *updated, opening.item);
            alive.check();
        } else {
            const std::optional<bool> sent
                = co_await deleteServicePlaylistTrackGuarded(context, *parent, opening.item);
            alive.check();
            // Not signed in: the guard said why.
            if (!sent)
                co_return;
            // Nothing sent is not a deletion.
            if (!*sent)
                throw std::runtime_error("no deletion request was sent");
        }
        if (!context.isMounted())
            co_return;
        publishPlaylistEdits(m_in.events, updated.value_or(*parent), updated);
        if (cloud && m_in.events)
            m_in.events->publish(HomeMyPlaylistRefreshRequestedEvent{});
        toast(u"success_delete_track"_s);
    } catch (const std::exception &error) {
        alive.check();
        Logging::d(u"[playlist] track delete failed: "_s + Logging::describe(error));
        if (context.isMounted())
            toast(u"fail_delete_track"_s);
    }
}

QCoro::Task<std::optional<bool>> ContentMoreHandlers::deleteServicePlaylistTrackGuarded(
    NavigationContext context, ContentItem playlist, ContentItem track)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString source = memberText(playlist.raw, "source").toUpper();
    if (!isTrackDeletingService(source))
        co_return false;
    if (m_in.loginGuard) {
        const bool may = co_await m_in.loginGuard->ensureServiceLoggedIn(
            QPointer<QObject>(context.router.data()), source);
        alive.check();
        if (!may || !context.isMounted())
            co_return std::nullopt;
    }
    const ServiceTrackPlaylist ids = serviceTrackPlaylist(source, playlist);
    co_return co_await deleteOnService(source, ids, std::move(track));
}

QCoro::Task<bool> ContentMoreHandlers::deleteOnService(
    QString service, ServiceTrackPlaylist playlist, ContentItem track)
{
    if (service == "TIDAL"_L1)
        co_return co_await deleteTidalPlaylistTrack(playlist.id, std::move(track));
    if (service == "QOBUZ"_L1)
        co_return co_await deleteQobuzPlaylistTrack(playlist.id, std::move(track));
    if (service == "BUGS"_L1)
        co_return co_await deleteBugsPlaylistTrack(playlist.number, std::move(track));
    co_return false;
}

QCoro::Task<bool> ContentMoreHandlers::readSyncMode()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (!m_in.syncMode)
        co_return false;
    try {
        co_return co_await m_in.syncMode();
    } catch (const std::exception &error) {
        alive.check();
        Logging::d(u"[playlist] sync mode not read: "_s + Logging::describe(error));
    }
    co_return false;
}

QCoro::Task<> ContentMoreHandlers::deleteLinkedTrack(
    NavigationContext context, ContentItem updated, ContentItem track)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString service = memberText(updated.raw, "type").toUpper();
    if (!isTrackDeletingService(service))
        co_return;
    const bool syncing = co_await readSyncMode();
    alive.check();
    if (!syncing || !context.isMounted())
        co_return;
    try {
        const ServiceTrackPlaylist ids = linkedTrackPlaylist(service, updated);
        const bool sent = co_await deleteOnService(service, ids, track);
        alive.check();
        if (!sent)
            Logging::d(u"[playlist] linked "_s + service + u" copy: nothing to delete"_s);
    } catch (const std::exception &error) {
        alive.check();
        // The cloud playlist has lost the track; its copy catches up at the next sync.
        Logging::d(u"[playlist] linked "_s + service + u" track delete failed: "_s
            + Logging::describe(error));
    }
}

QCoro::Task<bool> ContentMoreHandlers::deleteTidalPlaylistTrack(
    QString playlistId, ContentItem track)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<TidalUser> user = m_in.tidalUser ? m_in.tidalUser() : std::nullopt;
    if (!m_in.tidal || !m_in.sources.tidal || !user || !user->isAuthenticated()
        || playlistId.isEmpty())
        co_return false;
    const QString wanted = serviceTrackKey(track, {});
    if (wanted.isEmpty())
        co_return false;
    // The Tidal playlist's own order, whatever order the list showed it in.
    const ContentItem lookup{.kind = ContentItemKind::playlist,
        .id = playlistId,
        .title = {},
        .subtitle = {},
        .imageUrl = {},
        .raw = Json{{"uuid", toStd(playlistId)}, {"source", "TIDAL"}}};
    std::optional<int> position;
    for (int offset = 0; !position;) {
        const ContentPage page
            = co_await m_in.sources.tidal->detailItemsPage(lookup, TidalLookupPage, offset);
        alive.check();
        for (qsizetype i = 0; i < page.items.size(); ++i) {
            if (listedAs(page.items.at(i), wanted)) {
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
    const QString index = QString::number(*position);
    QCoro::Task<> deleting = m_in.tidal->deletePlaylistItems(index, playlistId, user->authToken);
    co_await std::move(deleting);
    alive.check();
    co_return true;
}

QCoro::Task<bool> ContentMoreHandlers::deleteQobuzPlaylistTrack(
    QString playlistId, ContentItem track)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString token
        = (m_in.qobuzToken ? m_in.qobuzToken() : std::nullopt).value_or(QString()).trimmed();
    if (!m_in.qobuz || token.isEmpty() || playlistId.isEmpty())
        co_return false;
    QString placeId = memberText(track.raw, "playlist_track_id");
    if (placeId.isEmpty() || placeId == "0"_L1) {
        placeId.clear();
        const QString wanted = serviceTrackKey(track, "qobuz_id");
        for (int offset = 0; !wanted.isEmpty() && placeId.isEmpty(); offset += QobuzLookupPage) {
            QCoro::Task<Json> reading = m_in.qobuz->playlistDetail(
                token, playlistId, u"tracks"_s, QobuzLookupPage, offset);
            const Json detail = co_await std::move(reading);
            alive.check();
            const Json *tracks = presentObjectMember(detail, "tracks");
            const Json *items = tracks ? presentMember(*tracks, "items") : nullptr;
            if (!items || !items->is_array() || items->empty())
                break;
            for (const Json &entry : *items) {
                if (!entry.is_object()
                    || firstPresentMemberText(entry, {"id", "qobuz_id"}) != wanted)
                    continue;
                const QString found = memberText(entry, "playlist_track_id");
                if (!found.isEmpty() && found != "0"_L1) {
                    placeId = found;
                    break;
                }
            }
            if (items->size() < std::size_t(QobuzLookupPage))
                break;
        }
    }
    if (placeId.isEmpty())
        co_return false;
    QCoro::Task<Json> deleting
        = m_in.qobuz->editPlaylistTracks(token, playlistId, placeId, u"deleteTracks"_s);
    co_await std::move(deleting);
    alive.check();
    co_return true;
}

QCoro::Task<bool> ContentMoreHandlers::deleteBugsPlaylistTrack(
    std::optional<qint64> playlistId, ContentItem track)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString token
        = (m_in.bugsToken ? m_in.bugsToken() : std::nullopt).value_or(QString()).trimmed();
    const QString deviceId = m_in.bugsDeviceId ? m_in.bugsDeviceId().trimmed() : QString();
    if (!m_in.bugs || token.isEmpty() || deviceId.isEmpty() || !playlistId)
        co_return false;
    const BugsCaller caller{.deviceId = deviceId, .token = token};
    std::optional<qint64> placeId = bugsPlaylistTrackId(track);
    if (!placeId) {
        const QString wanted = serviceTrackKey(track, "track_id");
        // The server's pages are followed as long as they move on, and MaxBugsPlaceIdPages at
        // most: a playlist whose every page claims a next one ends there.
        std::optional<qint64> page = 1;
        for (int read = 0; !wanted.isEmpty() && page && !placeId && read < MaxBugsPlaceIdPages;
             ++read) {
            const QString playlist = QString::number(*playlistId);
            QCoro::Task<BugsMyAlbumTracksPage> reading
                = m_in.bugs->myAlbumTracksPage(caller, playlist, int(*page));
            const BugsMyAlbumTracksPage answer = co_await std::move(reading);
            alive.check();
            for (const Json &record : answer.items) {
                const QString id = memberText(record, "track_id");
                const Json *attributes = presentObjectMember(record, "list_attr");
                if (id.isEmpty() || id != wanted || !attributes)
                    continue;
                placeId = integerPartOrDecimalText(presentMember(*attributes, "playlist_track_id"));
                if (placeId)
                    break;
            }
            if (answer.items.isEmpty() || answer.isLast)
                break;
            const qint64 next = answer.nextPage ? *answer.nextPage : *page + 1;
            if (next <= *page)
                break;
            page = next;
        }
    }
    if (!placeId)
        co_return false;
    const QList<qint64> placeIds{*placeId};
    QCoro::Task<Json> deleting = m_in.bugs->deleteMyAlbumTracks(caller, *playlistId, placeIds);
    co_await std::move(deleting);
    alive.check();
    co_return true;
}

QCoro::Task<> ContentMoreHandlers::deletePlaylist(MoreSheetOpening opening)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const NavigationContext context = opening.context;
    const ContentItem playlist = opening.item;
    // The same test as for a track of the playlist.
    const bool cloud = MoreActionRules::isOrviaPlaylistFlag(playlist);
    const QString linked = memberText(playlist.raw, "type").toUpper();
    bool offerLinked = false;
    if (cloud && m_in.mirrors && isTrackDeletingService(linked))
        offerLinked = co_await readSyncMode();
    alive.check();
    if (!context.isMounted())
        co_return;
    PlaylistDeleteChoice choice(qtTrId("playlist_delete_confirm"),
        offerLinked ? std::optional<QString>(
            qtTrId("playlist_sync_delete_content").arg(serviceName(linked)))
                    : std::nullopt);
    const bool confirmed = co_await confirmDelete(choice);
    alive.check();
    if (!confirmed || !context.isMounted())
        co_return;
    try {
        if (cloud) {
            if (!m_in.playlists)
                throw std::runtime_error("no cloud playlists");
            co_await m_in.playlists->deletePlaylist(playlist);
            alive.check();
            if (!context.isMounted())
                co_return;
            // The copy's own failures stay in the log: the cloud playlist is gone either way.
            if (choice.checked()) {
                const QList<ContentItem> linkedCopies{playlist};
                QCoro::Task<> deletingCopies = m_in.mirrors->deleteMirrors(linkedCopies);
                co_await std::move(deletingCopies);
                alive.check();
            }
        } else {
            bool sent = false;
            if (opening.actions && m_in.deleteServicePlaylist) {
                switch (opening.actions->kind()) {
                case ContentProviderKind::Tidal:
                case ContentProviderKind::Qobuz:
                case ContentProviderKind::Kugou:
                case ContentProviderKind::Bugs:
                    sent = co_await m_in.deleteServicePlaylist(opening.actions->kind(), playlist);
                    alive.check();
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
        alive.check();
        Logging::d(u"[playlist] delete failed: "_s + Logging::describe(error));
        if (context.isMounted())
            toast(u"fail_delete_playlist"_s);
    }
}

QCoro::Task<bool> ContentMoreHandlers::confirmDelete(PlaylistDeleteChoice &choice)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (!m_in.dialogs)
        co_return false;
    OrviaDialogOptions options{.title = qtTrId("playlist_delete"),
        .message = qtTrId("playlist_delete_confirm"),
        .content = {},
        .contentProperties = {},
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel")};
    if (choice.offered()) {
        options.content = QUrl(u"qrc:/Orvia/Shared/PlaylistDeleteDialogContent.qml"_s);
        options.contentProperties = {{u"choice"_s, QVariant::fromValue<QObject *>(&choice)}};
    }
    const std::optional<bool> answer = co_await m_in.dialogs->showOrviaDialog(std::move(options));
    alive.check();
    co_return answer == std::optional<bool>(true);
}

QCoro::Task<> ContentMoreHandlers::removeFavorite(MoreSheetOpening opening)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const NavigationContext context = opening.context;
    const bool confirmed
        = co_await confirm(u"more_remove_favorite"_s, u"playlist_remove_favorite_confirm"_s);
    alive.check();
    if (!confirmed || !context.isMounted())
        co_return;
    ContentRepository *interceptor = opening.actions ? &opening.actions->interceptor() : nullptr;
    const QString mediaType = ratingMediaTypeFor(opening.item,
        opening.actions ? std::optional<QString>(opening.actions->id()) : std::nullopt);
    if (mediaType.isEmpty() || !m_in.ratings) {
        toast(u"fail_remove_favorite"_s);
        co_return;
    }
    try {
        const bool synced
            = co_await orvia::removeFavorite(opening.item, mediaType, *m_in.ratings, interceptor);
        alive.check();
        if (!context.isMounted())
            co_return;
        toast(u"success_remove_favorite"_s);
        if (m_in.events) {
            m_in.events->publish(ZiruzIruzFavoriteChangedEvent{});
            notifyContentFavoriteChanged(*m_in.events, opening.item, mediaType, 0, synced);
        }
    } catch (const std::exception &error) {
        alive.check();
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
