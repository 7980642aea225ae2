/*
 * Answers rows of the item sheet as coroutines: sending Qobuz music to the streamer's download
 * queue, saving edited tags, opening a label's list, composing a feed post and opening a channel
 * page. A handler owns its opening by value, so the item and its callbacks stay held across
 * suspensions, and takes a lifetime guard before the first one. After an await, alive.check()
 * comes before members are touched again, because the handlers object may be gone by then. Pages
 * and toasts that follow an await also need the context to be still mounted.
 */
#include "orvia_one/shared/content/action_sheet/more_sheet_handlers.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "sources/content_repository.h"
#include "ui_kit/toast_bloc.h"

#include <QSet>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// How many tracks of a Qobuz album a download sends when the sheet was not opened on them.
constexpr int QobuzDownloadTracks = 500;

bool isQobuzHolder(const std::optional<ContentProvider> &actions)
{
    return actions && actions->kind() == ContentProviderKind::Qobuz;
}

// Not a coroutine itself: it starts the matching save and hands back that task. The item and the
// edit move on into the call, while `editing` is used by reference and has to outlive the returned
// task.
QCoro::Task<bool> sendMetaEdit(
    MetaInfoEditing &editing, bool video, ContentItem item, music_meta_info::MetaInfoEdit edit)
{
    return video ? editing.saveVideoMeta(std::move(item), std::move(edit))
                 : editing.saveMusicMeta(std::move(item), std::move(edit));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// An own label with an empty id does not end the search: raw {"label": {"id": ""}, "album":
// {"label": {"id": "7"}}} gives "7". None is returned when neither place holds an id, so a caller
// never gets an empty text.
std::optional<QString> ContentMoreHandlers::qobuzLabelId(const ContentItem &item)
{
    if (const Json *label = presentObjectMember(item.raw, "label")) {
        const QString id = memberText(*label, "id");
        if (!id.isEmpty())
            return id;
    }
    if (const Json *album = presentObjectMember(item.raw, "album")) {
        if (const Json *label = presentObjectMember(*album, "label")) {
            const QString id = memberText(*label, "id");
            if (!id.isEmpty())
                return id;
        }
    }
    return std::nullopt;
}

QCoro::Task<> ContentMoreHandlers::download(MoreSheetOpening opening)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // isQobuzHolder() also proves that opening.actions holds a value, which the album branch below
    // dereferences without a further test.
    if (!isQobuzHolder(opening.actions) || !m_in.serviceActions)
        co_return;
    const NavigationContext context = opening.context;
    const ContentItem item = opening.item;
    try {
        if (item.kind == ContentItemKind::album) {
            QList<ContentItem> tracks;
            // Siblings of other kinds are left out; when no track remains, the list is read from
            // the source instead.
            for (const ContentItem &sibling : opening.siblings.value_or(QList<ContentItem>())) {
                if (sibling.kind == ContentItemKind::track)
                    tracks.append(sibling);
            }
            if (tracks.isEmpty()) {
                // One page from offset 0 is asked for, so an album of 620 tracks is requested only
                // up to its first 500.
                QCoro::Task<ContentPage> reading
                    = opening.actions->source().detailItemsPage(item, QobuzDownloadTracks, 0);
                tracks = (co_await std::move(reading)).items;
                alive.check();
            }
            if (tracks.isEmpty()) {
                if (context.isMounted() && m_in.toasts)
                    m_in.toasts->show(qtTrId("track_not_playable").arg(qtTrId("MUSIC")));
                co_return;
            }
            QCoro::Task<> sending = m_in.serviceActions->downloadQobuz(item, std::move(tracks));
            co_await std::move(sending);
            alive.check();
        } else if (item.kind == ContentItemKind::track) {
            // The album sent beside a track is the sheet's related album, then the one built from
            // the raw "album" record, and the track itself when both are lacking.
            std::optional<ContentItem> album = opening.relatedAlbum;
            if (!album) {
                if (const Json *record = presentObjectMember(item.raw, "album"))
                    album = m_in.serviceActions->qobuzAlbumOf(Json(*record));
            }
            const QList<ContentItem> tracks{item};
            QCoro::Task<> sending
                = m_in.serviceActions->downloadQobuz(album.value_or(item), tracks);
            co_await std::move(sending);
            alive.check();
        }
    } catch (const std::exception &error) {
        // Comes before the logging so that a vanished owner ends the coroutine here and is not
        // reported as a refused download.
        alive.check();
        // The streamer's queue shows what it took; a refused download says nothing here.
        Logging::d(u"[qobuz] download not sent: "_s + Logging::describe(error));
    }
}

QCoro::Task<> ContentMoreHandlers::metaInfo(MoreSheetOpening opening)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (!m_in.metaInfo)
        co_return;
    const NavigationContext context = opening.context;
    const ContentItem item = opening.item;
    QCoro::Task<std::optional<music_meta_info::MetaInfoEdit>> editing
        = m_in.metaInfo->openMetaInfo(context, item);
    const std::optional<music_meta_info::MetaInfoEdit> edit = co_await std::move(editing);
    alive.check();
    // No edit means the editor was left unsaved. With the page gone the edit is dropped too,
    // before anything is sent.
    if (!edit || !context.isMounted())
        co_return;
    const bool video = item.kind == ContentItemKind::video;
    bool saved = false;
    try {
        if (m_in.busy) {
            // The lambda captures the editor pointer and copies of the values rather than `this`,
            // so running it reads no member of the handlers object.
            QCoro::Task<bool> sending
                = m_in.busy->run([editing = m_in.metaInfo, video, item, edit = *edit] {
                      return sendMetaEdit(*editing, video, item, edit);
                  });
            saved = co_await std::move(sending);
            alive.check();
        } else {
            QCoro::Task<bool> sending = sendMetaEdit(*m_in.metaInfo, video, item, *edit);
            saved = co_await std::move(sending);
            alive.check();
        }
    } catch (const std::exception &error) {
        alive.check();
        Logging::d(u"[meta] save failed: "_s + Logging::describe(error));
        saved = false;
    }
    if (!context.isMounted())
        co_return;
    if (!saved) {
        toast(u"meta_info_save_failed"_s);
        co_return;
    }
    if (edit->artworkBytes && !edit->artworkBytes->isEmpty()) {
        // The old cover stays in the caches under the same address otherwise.
        QSet<QString> pictures;
        // A missing picture enters as empty text and is filtered below along with duplicates. With
        // an item picture " a.png" and detail pictures "a.png" and "b.png", trimming makes the
        // first two equal and two evictions follow.
        QStringList candidates{item.imageUrl.value_or(QString())};
        if (opening.detailPictures)
            candidates += opening.detailPictures();
        for (const QString &candidate : std::as_const(candidates)) {
            const QString url = candidate.trimmed();
            if (!url.isEmpty() && !pictures.contains(url)) {
                pictures.insert(url);
                m_in.metaInfo->evictAlbumArt(url);
            }
        }
    }
    // Published after the evictions, so a reload it sets off does not find the old cover in the
    // caches.
    if (m_in.events)
        m_in.events->publish(MediaTabRefreshRequestedEvent{});
    toast(u"meta_info_save_success"_s);
    if (opening.patchDetailMeta)
        opening.patchDetailMeta(item, *edit);
}

QCoro::Task<> ContentMoreHandlers::seeLabel(MoreSheetOpening opening)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (!opening.actions)
        co_return;
    const NavigationContext context = opening.context;
    ContentItem item = opening.item;
    std::optional<QString> id = qobuzLabelId(item);
    // Only an album gets this second lookup. The detail replaces `item`, so the title below is
    // read from the same record as the id.
    if (!id && item.kind == ContentItemKind::album) {
        QCoro::Task<ContentItem> reading = opening.actions->source().albumDetail(item);
        item = co_await std::move(reading);
        alive.check();
        id = qobuzLabelId(item);
    }
    if (!context.isMounted())
        co_return;
    if (!id) {
        toast(u"list_empty"_s);
        co_return;
    }
    QString title;
    // Only the item's own label gives a name; a label found through the album leaves the title
    // empty, and the generic text takes over.
    if (const Json *label = presentObjectMember(item.raw, "label"))
        title = memberText(*label, "name");
    if (title.isEmpty())
        title = qtTrId("more_see_label");
    const ContentAllSource source{
        ContentAllViewAll{.viewAll = {.path = u"qobuzlabel/"_s + *id, .type = {}}}};
    if (context.router)
        detach(context.router->push(
                   u"/qobuz/all"_s, viewAllRouteExtra(QVariant::fromValue(source), title)),
            u"moreSheet.seeLabel"_s);
}

QCoro::Task<> ContentMoreHandlers::postToFeed(MoreSheetOpening opening)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (!opening.actions)
        co_return;
    const NavigationContext context = opening.context;
    // The tag made with `false` serves as the test for whether this item can be posted; the
    // compose screen gets the one made with `true`.
    const QString source = playlistSourceTag(opening.item, opening.actions->id(), false);
    if (source.isEmpty()) {
        toast(u"remote_coming_soon"_s);
        co_return;
    }
    QCoro::Task<QList<ContentItem>> resolving
        = resolvePlaylistTracks(opening.actions->source(), opening.item);
    const QList<ContentItem> tracks = co_await std::move(resolving);
    alive.check();
    if (!context.isMounted())
        co_return;
    if (!m_in.pages) {
        Logging::d(u"[feed] no compose screen for "_s + opening.item.id);
        co_return;
    }
    QCoro::Task<> composing = m_in.pages->openFeedCompose(context, !tracks.isEmpty(), opening.item,
        playlistSourceTag(opening.item, opening.actions->id(), true));
    co_await std::move(composing);
}

QCoro::Task<> ContentMoreHandlers::subscribeInfo(MoreSheetOpening opening)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString channelId = opening.channelId.value_or(QString());
    if (channelId.isEmpty())
        co_return;
    const NavigationContext context = opening.context;
    // Without the pages interface the check is skipped and the channel opens directly. An
    // unavailable channel ends here without a toast, since channelAvailable() tells the reason
    // itself.
    if (m_in.pages) {
        QCoro::Task<bool> checking = m_in.pages->channelAvailable(channelId);
        const bool available = co_await std::move(checking);
        alive.check();
        if (!available)
            co_return;
    }
    // The router takes the full-window player down before it pushes.
    if (context.isMounted() && context.router)
        detach(context.router->push(u"/orvia_tube/channel"_s, channelId), u"moreSheet.channel"_s);
}

} // namespace orvia
