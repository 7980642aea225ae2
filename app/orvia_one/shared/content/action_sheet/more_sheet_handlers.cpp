/*
 * Carries out the rows chosen in the action sheet: a table maps actions to coroutines, and each
 * gets one opening with the item, its navigation context and its provider's actions. Deletions and
 * favorite removals ask first, wait for the service, then publish events and show a toast.
 * Collaborators come in through m_in and may be null, which ends the action or leads to its
 * failure toast. After a wait, this object or the page may be gone, so a handler calls check() on
 * its lifetime guard before using members again and tests isMounted() before touching the page.
 */
#include "orvia_one/shared/content/action_sheet/more_sheet_handlers.h"

#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "models/tidal_user.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/action_sheet/more_action_rules.h"
#include "orvia_one/shared/content/action_sheet/playlist_delete_choice.h"
#include "orvia_one/shared/content/action_sheet/service_playlist_track_deleter.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/shared/content_actions/favorite_star_rules.h"
#include "orvia_one/shared/content_actions/playlist_screen_opener.h"
#include "sources/content_repository.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/playlist/playlist_add_use_cases.h"
#include "usecases/playlist/playlist_service_ids.h"
#include "usecases/playlist/playlist_service_sync.h"

#include <QPointer>
#include <QSet>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Both the page size asked for and the step of the offset. A page shorter than this marks the end
// when no total is known.
constexpr int PlaylistTrackPage = 100;

bool isArtistLike(const ContentItem &item)
{
    return item.kind == ContentItemKind::artist || item.kind == ContentItemKind::composer;
}

// The kinds whose tracks have to be fetched. A track or video gives false and is passed on as
// itself.
bool collectsTracks(const ContentItem &item)
{
    return item.kind == ContentItemKind::album || isArtistLike(item)
        || MoreActionRules::isPlaylistOrMix(item);
}

bool isTrackOrVideoKind(const ContentItem &item)
{
    return item.kind == ContentItemKind::track || item.kind == ContentItemKind::video;
}

// Folds a service's video tags into its main tag: "BUGS_MV" becomes "BUGS", while "QOBUZ" comes
// back unchanged. Expects an upper-cased tag.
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

// "TIDAL" is the answer for every other tag, so ask only about a service already known to be one
// of the three. deletePlaylist calls it only for a tag that deletesTracksOn accepted.
QString serviceName(const QString &service)
{
    if (service == "QOBUZ"_L1)
        return u"Qobuz"_s;
    if (service == "BUGS"_L1)
        return u"Bugs"_s;
    return u"TIDAL"_s;
}

void publishPlaylistEdits(
    EventController *events, const ContentItem &shown, const std::optional<ContentItem> &updated)
{
    if (!events)
        return;
    events->publish(PlaylistEditedEvent{.playlistId = shown.id, .item = updated});
    // A playlist can be known by two ids. With shown id "a1" and raw id 7, listeners to "a1" and
    // to "7" both get the event; an empty or equal raw id adds none.
    const QString rawId = memberText(shown.raw, "id");
    if (!rawId.isEmpty() && rawId != shown.id)
        events->publish(PlaylistEditedEvent{.playlistId = rawId, .item = updated});
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The deleter is built from m_in, because `inputs` has been moved from by then. Members are
// initialised in the order of their declaration, so m_in has to be declared before m_trackDeleter.
ContentMoreHandlers::ContentMoreHandlers(Inputs inputs)
    : m_in(std::move(inputs))
    , m_trackDeleter(std::make_unique<ServicePlaylistTrackDeleter>(
          ServicePlaylistTrackDeleter::Inputs{.tidalSource = m_in.sources.tidal,
              .removal = m_in.trackRemoval,
              .sessions = m_in.sessions,
              .loginGuard = m_in.loginGuard}))
{ }

// Defined here because std::unique_ptr needs the complete ServicePlaylistTrackDeleter to destroy
// it.
ContentMoreHandlers::~ContentMoreHandlers() = default;

// The handlers capture `this`, so the table must not be called once this object is gone. Each
// opening is moved into its coroutine, which then owns it across waits. Actions without an entry,
// such as the queue ones, are not carried out through this table.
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
        // Read before the move and not in the same call: the order in which arguments are
        // evaluated is unspecified, so the item might already be moved from.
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
    if (m_in.pages)
        co_await m_in.pages->openFileInfo(opening.context, opening.item);
}

QCoro::Task<> ContentMoreHandlers::lyrics(MoreSheetOpening opening)
{
    if (m_in.pages && opening.context.isMounted())
        m_in.pages->openLyrics(opening.context);
    // Nothing is awaited here; this statement is what makes the function a coroutine, as its
    // return type needs.
    co_return;
}

QCoro::Task<> ContentMoreHandlers::trackDetails(MoreSheetOpening opening)
{
    // The provider's kind decides, not the item's source tag.
    if (!m_in.pages || !opening.actions || opening.actions->kind() != ContentProviderKind::Qobuz)
        co_return;
    co_await m_in.pages->openTrackDetails(
        std::move(opening.context), std::move(opening.item), std::move(opening.siblings));
}

QCoro::Task<> ContentMoreHandlers::bugsMvs(MoreSheetOpening opening)
{
    if (m_in.pages)
        co_await m_in.pages->openBugsMvs(std::move(opening.context), std::move(opening.item));
}

// The raw source wins over the provider's id. A raw "bugs_mv" gives "BUGS_MV", or "BUGS" with
// `fold`. The result is empty when both are empty, which callers have to handle.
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
    // Works on a copy, so the item on screen never carries the radio mark. A raw value that is not
    // an object is replaced by an empty one, because setting a named key on a list, for example,
    // throws.
    Json raw = item.raw.is_object() ? item.raw : Json::object();
    raw["_radio"] = kind.toStdString();
    raw["source"] = source.toStdString();
    ContentItem radio = item;
    radio.raw = std::move(raw);
    return radio;
}

// Every kind other than artist, composer and album counts as a track, playlists included.
QString ContentMoreHandlers::radioKindFor(const ContentItem &item)
{
    if (isArtistLike(item))
        return u"artist"_s;
    if (item.kind == ContentItemKind::album)
        return u"album"_s;
    return u"track"_s;
}

// Cuts an artist's or composer's tracks to the first five for these sources: 30 tracks of a
// "TIDAL" artist become 5, while those of a "QOBUZ" artist stay 30. Only the raw source is read,
// so an item without one is not cut, whoever its provider is.
QList<ContentItem> ContentMoreHandlers::limitArtistPlaylistTracks(
    const ContentItem &item, QList<ContentItem> tracks)
{
    static const QSet<QString> Cut{
        u"TIDAL"_s, u"TIDAL_VIDEO"_s, u"BUGS"_s, u"BUGS_VIDEO"_s, u"BUGS_MV"_s, u"APPLE_MUSIC"_s};
    if (isArtistLike(item) && Cut.contains(memberText(item.raw, "source").toUpper()))
        return tracks.mid(0, 5);
    return tracks;
}

// Tries three ways in turn: the pages of detail items, then an artist's sections, then the item
// itself. The result is therefore never empty, and a std::exception from either fetch is logged
// instead of passed on. The repository is held by reference and has to outlive the waits.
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
                // Keeps the last positive total, so a later page that reports none does not lose
                // it.
                if (page.total && *page.total > 0)
                    total = page.total;
                const qsizetype before = kept.size();
                for (const ContentItem &entry : page.items) {
                    // Repeated ids are dropped, and so are entries that are not tracks or videos.
                    if (!isTrackOrVideoKind(entry) || seen.contains(entry.id))
                        continue;
                    seen.insert(entry.id);
                    kept.append(entry);
                }
                // A page that adds nothing new ends the loop even if the total promises more.
                // Without this, a source that kept repeating one page could be asked forever.
                if (page.items.isEmpty() || kept.size() == before)
                    break;
                // With a total of 250, the offsets 0, 100 and 200 are read and the loop ends at
                // 250 kept tracks. If entries were skipped, the count stays below the total, one
                // more page is asked for, and the test above ends the loop. Without a total, a
                // page of fewer than 100 entries is the last.
                if (total ? kept.size() >= *total : page.items.size() < PlaylistTrackPage)
                    break;
                // Moves on by the full page and not by the number kept, since skipped entries take
                // up positions too.
                offset += PlaylistTrackPage;
            }
        } catch (const std::exception &error) {
            // Tracks from the pages before the failure stay in `kept` and are used.
            Logging::d(u"[playlist] track paging stopped: "_s + Logging::describe(error));
        }
    }
    if (!kept.isEmpty())
        co_return limitArtistPlaylistTracks(item, std::move(kept));
    if (isArtistLike(item)) {
        try {
            const QList<ContentModule> modules = co_await interceptor.artistModules(item);
            // The first section that holds tracks is the answer; sections are not merged.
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
    // The usual way out for a track or video, and the last resort for a collection that gave no
    // tracks.
    co_return QList<ContentItem>{item};
}

QCoro::Task<> ContentMoreHandlers::addPlaylist(MoreSheetOpening opening)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (!opening.actions)
        co_return;
    const QString providerId = opening.actions->id();
    // Left unfolded here; only the picker gets the folded tag. Without any source there is no
    // service to pick playlists for, so nothing is fetched.
    const QString source = playlistSourceTag(opening.item, providerId, false);
    if (source.isEmpty()) {
        toast(u"remote_coming_soon"_s);
        co_return;
    }
    QList<ContentItem> tracks
        = co_await resolvePlaylistTracks(opening.actions->source(), opening.item);
    alive.check();
    // Fetching can take several requests, so the page may have closed meanwhile, and the picker
    // must not open over it.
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
    // The provider's id is used, not the raw source. radioItem writes the same tag into the
    // record, so the route and the item agree.
    const QString source = opening.actions->id().toUpper();
    if (m_in.loginGuard) {
        // The router is passed as a QPointer, which turns null if the router is destroyed while
        // the login is pending.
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
    // A record without a type is edited as "UNITED". The list of tracks to add stays empty, since
    // this opens the playlist for editing and not for adding.
    QString type = memberText(opening.item.raw, "type");
    if (type.isEmpty())
        type = u"UNITED"_s;
    PlaylistEditRequest request{.type = type, .playlist = opening.item, .tracksToAdd = {}};
    const bool saved = co_await m_in.playlistScreens->showPlaylistEditScreen(
        opening.context, std::move(request));
    alive.check();
    Q_UNUSED(saved);
}

// Takes translation keys, not finished texts. Only an explicit yes gives true; a missing dialog
// service, a refusal and a dialog closed without an answer all give false.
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

// Needs the parent playlist and does nothing without one. A cloud playlist loses the entry first
// and the linked service's copy second; for any other playlist the service is asked directly. A
// std::exception after the confirmation ends in the failure toast.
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
    // Either mark makes this a cloud playlist, whose entries are removed through m_in.playlists.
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
            // Works on the playlist as the removal returned it, so it can't run before that call.
            co_await m_trackDeleter->deleteLinkedTrack(context, *updated, opening.item);
            alive.check();
        } else {
            const std::optional<bool> sent
                = co_await m_trackDeleter->deleteGuarded(context, *parent, opening.item);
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
        // Only the cloud path fills `updated`. On the service path the parent supplies the ids and
        // the event carries no item.
        publishPlaylistEdits(m_in.events, updated.value_or(*parent), updated);
        if (cloud && m_in.events)
            m_in.events->publish(HomeMyPlaylistRefreshRequestedEvent{});
        toast(u"success_delete_track"_s);
    } catch (const std::exception &error) {
        // The exception may come out of a wait, so the guard is checked before the toast uses a
        // member.
        alive.check();
        Logging::d(u"[playlist] track delete failed: "_s + Logging::describe(error));
        if (context.isMounted())
            toast(u"fail_delete_track"_s);
    }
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
    // A linked copy is offered only for a cloud playlist whose raw type names a service that
    // supports deletion, and only if the sync mode says so. The mode is read last, so other
    // playlists don't wait for it.
    if (cloud && m_in.mirrors && ServicePlaylistTrackDeleter::deletesTracksOn(linked))
        offerLinked = co_await m_trackDeleter->readSyncMode();
    alive.check();
    if (!context.isMounted())
        co_return;
    // Lives in this coroutine's frame, so the dialog's pointer to it stays valid during the wait,
    // and the member's tick can be read afterwards.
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
                // The list and the task are both named locals, so they live until the wait is
                // over.
                const QList<ContentItem> linkedCopies{playlist};
                QCoro::Task<> deletingCopies = m_in.mirrors->deleteMirrors(linkedCopies);
                co_await std::move(deletingCopies);
                alive.check();
            }
        } else {
            // Stays false for a provider outside the four below or when a collaborator is missing.
            // The throw after the switch then leads to the failure toast, so success is never
            // reported without a request.
            bool sent = false;
            if (opening.actions && m_in.serviceActions) {
                switch (opening.actions->kind()) {
                case ContentProviderKind::Tidal:
                case ContentProviderKind::Qobuz:
                case ContentProviderKind::Kugou:
                case ContentProviderKind::Bugs:
                    sent = co_await m_in.serviceActions->deleteServicePlaylist(
                        opening.actions->kind(), playlist);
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
        // Published for cloud and service playlists alike, unlike after the deletion of a track.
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

// Separate from confirm() because this dialog can carry content of its own. The return value is
// only the yes or no; whether the linked copy goes too is read from `choice`.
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
    // Without an offer the content stays empty and the dialog shows just its message.
    if (choice.offered()) {
        options.content = QUrl(u"qrc:/Orvia/Shared/PlaylistDeleteDialogContent.qml"_s);
        // The content gets a plain pointer and no ownership. The caller has to keep `choice` alive
        // until this coroutine ends.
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
    // Null when the opening has no provider; the removal below is then called without a
    // repository.
    ContentRepository *interceptor = opening.actions ? &opening.actions->source() : nullptr;
    const QString mediaType = ratingMediaTypeFor(opening.item,
        opening.actions ? std::optional<QString>(opening.actions->id()) : std::nullopt);
    // Without a media type or the ratings there is nothing to send, so the failure is shown at
    // once.
    if (mediaType.isEmpty() || !m_in.ratings) {
        toast(u"fail_remove_favorite"_s);
        co_return;
    }
    try {
        // The namespace is needed: inside the class, the bare name would find this member function
        // instead of the free one.
        const bool synced
            = co_await orvia::removeFavorite(opening.item, mediaType, *m_in.ratings, interceptor);
        alive.check();
        if (!context.isMounted())
            co_return;
        // Only an exception counts as failure. A false `synced` still shows success and is passed
        // on with the change notice.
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

// Takes a translation key. Without a toast service it does nothing, so callers need no test.
void ContentMoreHandlers::toast(const QString &key) const
{
    if (m_in.toasts)
        m_in.toasts->showKey(key);
}

} // namespace orvia
