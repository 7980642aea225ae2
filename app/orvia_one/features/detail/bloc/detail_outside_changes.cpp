// What a detail page takes over from the rest of the app, and its header cover.
#include "orvia_one/features/detail/bloc/detail_outside_changes.h"

#include "core/lenient_json.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/playlist_event_matching.h"
#include "orvia_one/features/detail/bloc/detail_header_rules.h"
#include "orvia_one/shared/content/cards/playlist_subtitle.h"
#include "usecases/playlist/playlist_service_ids.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Treats a missing text and one of only spaces alike, so callers can test the result as "there is
// a usable cover": "  " gives none, " a " gives "a".
std::optional<QString> trimmedOrNone(const std::optional<QString> &text)
{
    const QString trimmed = text.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

DetailOutsideChanges::DetailOutsideChanges(DetailBloc &bloc) : DetailBlocPart(bloc)
{ }

// Most handlers only translate an app event into a bloc event, and the matching handler further
// down decides whether it concerns this page. Playlist edits are the exception and are matched on
// arrival. Without an event controller nothing is subscribed.
void DetailOutsideChanges::subscribe()
{
    EventController *events = m_bloc.m_services.events;
    if (!events)
        return;
    m_subscriptions.push_back(events->subscribe<ContentFavoriteChangedEvent>(
        &m_bloc, [this](const ContentFavoriteChangedEvent &event) {
            m_bloc.add(DetailFavoriteExternalSync{.service = event.mediaType,
                .itemId = event.itemId,
                .star = event.star,
                .item = event.item});
        }));
    m_subscriptions.push_back(events->subscribe<PlaylistLikeChangedEvent>(
        &m_bloc, [this](const PlaylistLikeChangedEvent &event) {
            m_bloc.add(DetailPlaylistLikeExternalSync{.playlistId = event.playlistId,
                .liked = event.thumbup,
                .likeCount = event.likeCount});
        }));
    // The handler holds a guarded pointer to the bloc instead of this object, so a bloc that has
    // been destroyed by the time it runs is skipped.
    m_deviceChanged = subscribeDeviceChanged(
        *events, [self = QPointer(&m_bloc)](const DeviceChangedEvent &) { return refetch(self); });
    m_subscriptions.push_back(events->subscribe<AlbumArtReplacedEvent>(
        &m_bloc, [this](const AlbumArtReplacedEvent &event) {
            m_bloc.add(DetailAlbumArtReplaced{.oldImageId = event.oldArt,
                .newImageId = event.newArt,
                .oldImagePath = event.oldArtPath,
                .newImagePath = event.newArtPath});
        }));
    m_subscriptions.push_back(events->subscribe<PlaylistEditedEvent>(
        &m_bloc, [this](const PlaylistEditedEvent &event) { onPlaylistEdited(event); }));
}

// Nothing is awaited here; the co_return makes this a coroutine, which the task return type needs.
// The pointer is taken by value so that the coroutine owns its copy.
QCoro::Task<> DetailOutsideChanges::refetch(QPointer<DetailBloc> self)
{
    if (self)
        self->add(DetailFetchEvent{});
    co_return;
}

void DetailOutsideChanges::unsubscribe()
{
    // The device subscription is held apart from the others, so it has to be cancelled on its own.
    m_subscriptions.clear();
    m_deviceChanged.cancel();
}

// The header's cover.

bool DetailOutsideChanges::useLiveMyPlaylistCover() const
{
    // A live cover counts only while it differs from the one the page was opened with; otherwise
    // the normal header merge already has the right picture.
    return detailIsThirdPartyMyPlaylist(m_bloc.m_page.routeItem) && trimmedOrNone(m_liveCoverUrl)
        && !detailSamePlaylistCover(m_liveCoverUrl, m_bloc.m_page.routeItem.imageUrl);
}

ContentItem DetailOutsideChanges::withFallbackHeader(
    const ContentItem &record, const ContentItem &fallback) const
{
    const std::optional<QString> live
        = useLiveMyPlaylistCover() ? trimmedOrNone(m_liveCoverUrl) : std::nullopt;
    return detailMergedHeader(record, fallback, live, m_bloc.m_source);
}

// Announces a playlist's new cover to the rest of the app, at most once in a row for the same URL.
// The header's cover must be non-empty, differ from the route item's, and match the live cover
// taken from an earlier edit.
void DetailOutsideChanges::syncTidalMyPlaylistCover(const ContentItem &header)
{
    if (!isTidalMyPlaylist(m_bloc.m_page.routeItem) && !isTidalMyPlaylist(header))
        return;
    const std::optional<QString> image = trimmedOrNone(header.imageUrl);
    if (!image || detailSamePlaylistCover(image, m_bloc.m_page.routeItem.imageUrl)
        || image == m_lastSyncedCoverUrl)
        return;
    if (!trimmedOrNone(m_liveCoverUrl) || !detailSamePlaylistCover(m_liveCoverUrl, image))
        return;
    // Recorded before publishing, because the page listens to the same event and compares the
    // incoming cover with this value. Set afterwards, a listener running during the publish would
    // still see the old value and could fetch again.
    m_lastSyncedCoverUrl = image;
    if (!m_bloc.m_services.events)
        return;
    const QString routeId = memberText(m_bloc.m_page.routeItem.raw, "id");
    ContentItem announced = header;
    // The page may have qualified through its route item alone. The announced copy then gets the
    // mark itself, and a raw value that is no object is replaced by an empty one to hold it; the
    // state's header stays untouched.
    if (!isTidalMyPlaylist(announced)) {
        if (!announced.raw.is_object())
            announced.raw = Json::object();
        announced.raw["_tidalMyPlaylist"] = true;
    }
    // The lists elsewhere take the cover over; the page's own listener stops at this cover.
    m_bloc.m_services.events->publish(PlaylistEditedEvent{
        .playlistId = routeId.isEmpty() ? m_bloc.m_page.routeItem.id : routeId, .item = announced});
}

// Takes the rows as an argument, so a caller can derive the cover from rows that are not in the
// state yet. The patch is empty when the cover stays the same, which leaves the header version
// alone.
DetailState::Patch DetailOutsideChanges::coverPatch(const QList<ContentItem> &rows) const
{
    const ContentItem &header = state().header;
    const ContentItem covered
        = detailOrviaPlaylistCoverFromFirstTrack(header, rows, m_bloc.m_source);
    if (covered.imageUrl == header.imageUrl)
        return {};
    return {.header = covered, .headerVersion = state().headerVersion + 1};
}

// Works on the rows already in the state. Both outcomes end the pending cover: a new cover goes
// out in the same emission that clears the flag, an unchanged one only clears it. A load that is
// no longer live emits nothing.
void DetailOutsideChanges::emitCoverFromFirstTrack(const LoadRef &load, const Emitter &emitter)
{
    if (!DetailBloc::isLive(emitter, load))
        return;
    const ContentItem &header = state().header;
    const ContentItem covered
        = detailOrviaPlaylistCoverFromFirstTrack(header, state().items, m_bloc.m_source);
    if (covered.imageUrl == header.imageUrl) {
        revealCover(load, emitter);
        return;
    }
    emitter(state().copyWith(
        {.header = covered, .headerVersion = state().headerVersion + 1, .coverPending = false}));
}

void DetailOutsideChanges::revealCover(const LoadRef &load, const Emitter &emitter)
{
    // Checking the flag makes repeated calls harmless: only the first one emits.
    if (DetailBloc::isLive(emitter, load) && state().coverPending)
        emitter(state().copyWith({.coverPending = false}));
}

// Outside changes.

void DetailOutsideChanges::onPlaylistEdited(const PlaylistEditedEvent &event)
{
    // Copied rather than referenced, so the cover comparison below uses the header from before
    // this edit even if the state changes meanwhile.
    const ContentItem header = state().header;
    if (!playlistEditMatches(header, event) && !playlistEditMatches(m_bloc.m_page.routeItem, event))
        return;
    if (event.item)
        m_bloc.add(DetailPlaylistMetaApplied{.item = *event.item});
    const QString cover
        = event.item ? event.item->imageUrl.value_or(QString()).trimmed() : QString();
    // Also accepts "https", while local paths and other forms are never kept as the live cover.
    const bool httpCover = cover.startsWith(u"http"_s);
    if (detailIsThirdPartyMyPlaylist(m_bloc.m_page.routeItem) && httpCover
        && !detailSamePlaylistCover(cover, m_bloc.m_page.routeItem.imageUrl))
        m_liveCoverUrl = cover;
    // The header before the merge above: a cover-only edit shows through the merge, no reload.
    if (useLiveMyPlaylistCover() && httpCover && !detailSamePlaylistCover(cover, header.imageUrl)
        && !state().items.isEmpty())
        return;
    // Stops the reload for the cover this page announced itself. An edit without an item has an
    // empty cover, so it passes this check and fetches.
    if (!cover.isEmpty() && cover == m_lastSyncedCoverUrl)
        return;
    m_bloc.add(DetailFetchEvent{});
}

// Merges an edit into the header without loading. A cover that does not start with "http" gives
// way to the current one, so an edit lacking a usable picture cannot blank the header.
void DetailOutsideChanges::onPlaylistMetaApplied(DetailPlaylistMetaApplied event, Emitter emitter)
{
    const ContentItem &header = state().header;
    ContentItem edited = event.item;
    if (!edited.imageUrl.value_or(QString()).trimmed().startsWith(u"http"_s))
        edited.imageUrl = header.imageUrl;
    const ContentItem merged = mergeEditedPlaylist(header, edited);
    std::optional<qint64> count = integerPartOrDecimalText(presentMember(edited.raw, "trackCount"));
    // A missing count or one below 1 keeps the present total: with a total of 42, an edit saying 0
    // leaves 42, one saying 12 sets 12.
    if (!count || *count < 1)
        count = state().total;
    emitter(state().copyWith(
        {.header = merged, .headerVersion = state().headerVersion + 1, .total = count}));
}

// Changes only the fields the event carries. An empty client key or a blank title is ignored, but
// an empty update time is written as it is. Unlike a merged edit, a track count of 0 is accepted
// here.
void DetailOutsideChanges::onHeaderPatched(DetailHeaderPatched event, Emitter emitter)
{
    ContentItem header = state().header;
    if (!header.raw.is_object())
        header.raw = Json::object();
    if (event.lastUpdate)
        header.raw["lastUpdateDateTime"] = event.lastUpdate->toStdString();
    if (event.clientKey && !event.clientKey->isEmpty())
        header.raw["clientKey"] = event.clientKey->toStdString();
    if (event.trackCount)
        header.raw["trackCount"] = *event.trackCount;
    if (const QString title = event.title.value_or(QString()).trimmed(); !title.isEmpty())
        header.title = title;
    // The count goes to the total as well as to the raw map, so the two agree after a patch.
    emitter(state().copyWith({.header = header,
        .headerVersion = state().headerVersion + 1,
        .total = event.trackCount ? event.trackCount : state().total}));
}

void DetailOutsideChanges::onPlaylistLikeExternalSync(
    DetailPlaylistLikeExternalSync event, Emitter emitter)
{
    const ContentItem &header = state().header;
    // Either identity may match, since the loaded header can carry a different id from the item
    // the page was opened with.
    if (!playlistLikeMatches(header, event.playlistId)
        && !playlistLikeMatches(m_bloc.m_page.routeItem, event.playlistId))
        return;
    const bool liked = contentItemLiked(header);
    const int count = contentItemLikeCount(header).value_or(0);
    // A header without a like count is read as 0. If flag and count already agree, nothing is
    // emitted, so a repeated event does not raise the header version.
    if (liked == event.liked && count == event.likeCount)
        return;
    emitter(state().copyWith(
        {.header = contentItemWithPlaylistLike(header, event.liked, event.likeCount),
            .headerVersion = state().headerVersion + 1}));
}

void DetailOutsideChanges::onMetaPatched(DetailMetaPatched event, Emitter emitter)
{
    // Header and rows are patched from the same state and emitted together, so no state shows the
    // new tags in one and the old in the other.
    DetailMetaPatchResult patched = detailApplyMetaPatch(state().header, state().items,
        event.edited, event.album, event.artist, event.title, event.genre, event.composer);
    emitter(state().copyWith({.header = std::move(patched.header),
        .headerVersion = state().headerVersion + 1,
        .items = std::move(patched.items)}));
}

// Tries the swap on the header and on every row, and emits once if anything differed. The event is
// not tied to a page, so a page without the old picture keeps its state and header version.
void DetailOutsideChanges::onAlbumArtReplaced(DetailAlbumArtReplaced event, Emitter emitter)
{
    const auto swap = [&event](const ContentItem &item) {
        return detailSwapAlbumArt(
            item, event.oldImageId, event.newImageId, event.oldImagePath, event.newImagePath);
    };
    const ContentItem header = swap(state().header);
    bool changed = header != state().header;
    QList<ContentItem> items;
    items.reserve(state().items.size());
    for (const ContentItem &row : state().items) {
        items.append(swap(row));
        // Each row is appended before this test, so once a change is found only the comparison is
        // skipped, never a swap.
        changed = changed || items.last() != row;
    }
    if (!changed)
        return;
    emitter(state().copyWith(
        {.header = header, .headerVersion = state().headerVersion + 1, .items = std::move(items)}));
}

} // namespace orvia
