/*
 * Keeps a favourite just added or removed visible in the rows of a my-collection tab until a
 * reloaded list agrees with it. applyLocalFavoriteChange picks the row from the item, edits the
 * rows and records the change in the caller's PendingFavorites; applyPendingFavorites later
 * repeats that edit on reloaded rows or ends it. Both rest on the id matching of itemMatchesId and
 * sameNativeId, which reads its raw keys from the service's FavoriteRows. The functions hold no
 * state of their own and return new lists. Merging an edited playlist is separate and touches no
 * pending change.
 */
#include "orvia_one/features/service_feed/bloc/my_collection_patches.h"

#include "core/lenient_json.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/playlist_event_matching.h"
#include "sources/tidal/tidal_identity.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The cut comes after a new favourite is put first, so the last track of a full row falls off.
constexpr int TracksRowLimit = 5;

QString rawText(const ContentItem &item, const QString &key)
{
    // Raw data that is not an object gives an empty text, which itemMatchesId skips as no id.
    if (!item.raw.is_object())
        return {};
    return memberText(item.raw, key.toStdString()).trimmed();
}

// The pointer looks into the caller's list, so it holds only while that list lives and is not
// changed.
const ContentModule *firstRowTitled(const QList<ContentModule> &modules, const QString &title)
{
    for (const auto &module : modules) {
        if (module.title == title)
            return &module;
    }
    return nullptr;
}

bool isTidalVideoFavorite(const ContentItem &item)
{
    return tidal_identity::videoEntity(item.raw).has_value();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

FavoriteRows FavoriteRows::tidal()
{
    // Playlists and mixes share one row, so both kinds give the same title.
    return {.track = u"tidal_sec_my_tracks"_s,
        .album = u"tidal_sec_my_albums"_s,
        .artist = u"tidal_sec_my_artists"_s,
        .playlist = u"tidal_my_fav_playlist"_s,
        .mix = u"tidal_my_fav_playlist"_s,
        .video = u"tidal_sec_my_videos"_s,
        .idKeys = {u"clientKey"_s, u"tidal_id"_s},
        .isVideoFavorite = &isTidalVideoFavorite};
}

FavoriteRows FavoriteRows::bugs()
{
    // The empty mix and video titles make titleFor return an empty text, and
    // applyLocalFavoriteChange then leaves the rows alone.
    return {.track = u"bugs_liked_track"_s,
        .album = u"bugs_liked_album"_s,
        .artist = u"bugs_liked_artist"_s,
        .playlist = u"bugs_liked_musicpd"_s,
        .mix = {},
        .video = {},
        .idKeys = {u"clientKey"_s, u"track_id"_s, u"album_id"_s, u"artist_id"_s},
        .isVideoFavorite = nullptr};
}

QString FavoriteRows::titleFor(const ContentItem &item) const
{
    // Asked before the kind, so an item whose raw data holds a video entity goes to the video row
    // even when its kind says track.
    if (isVideoFavorite && isVideoFavorite(item))
        return video;
    switch (item.kind) {
    case ContentItemKind::track:
        return track;
    case ContentItemKind::album:
        return album;
    case ContentItemKind::artist:
        return artist;
    case ContentItemKind::playlist:
        return playlist;
    case ContentItemKind::mix:
        return mix;
    case ContentItemKind::video:
        return video;
    default:
        return {};
    }
}

bool itemMatchesId(const FavoriteRows &rows, const ContentItem &item, const QString &id)
{
    // An empty id must not match items whose own id is empty.
    if (id.isEmpty())
        return false;
    if (item.id == id)
        return true;
    for (const auto &key : rows.idKeys) {
        const QString value = rawText(item, key);
        if (!value.isEmpty() && value == id)
            return true;
    }
    return false;
}

bool sameNativeId(const FavoriteRows &rows, const ContentItem &a, const ContentItem &b)
{
    // Tried both ways, since either item may carry the other's id only in its raw data. With a.id
    // "7" and b.id "x" whose raw tidal_id is "7", the last test matches.
    return a.id == b.id || itemMatchesId(rows, a, b.id) || itemMatchesId(rows, b, a.id);
}

QList<ContentModule> ensureFavoriteItem(const FavoriteRows &rows, QList<ContentModule> modules,
    const QString &title, const ContentItem &item)
{
    for (auto &module : modules) {
        if (module.title != title)
            continue;
        // The new item starts the list and its older copies are skipped, so adding C to A, B, C
        // gives C, A, B, and adding it again changes nothing.
        QList<ContentItem> items{item};
        for (const auto &existing : std::as_const(module.items)) {
            if (!sameNativeId(rows, existing, item))
                items.append(existing);
        }
        // Adding F to the tracks A, B, C, D, E makes six, cut to F, A, B, C, D. Other rows may
        // grow freely.
        if (rows.isTracksRow(title) && items.size() > TracksRowLimit)
            items = items.mid(0, TracksRowLimit);
        module = module.copyWith({.items = items});
        return modules;
    }
    modules.append(ContentModule{.title = title, .items = {item}});
    return modules;
}

QList<ContentModule> withoutFavoriteItem(const FavoriteRows &rows, QList<ContentModule> modules,
    const QString &title, const ContentFavoriteChangedEvent &event)
{
    for (auto &module : modules) {
        if (module.title != title)
            continue;
        QList<ContentItem> kept;
        for (const auto &existing : std::as_const(module.items)) {
            // Matching either the event's id or the event's item is enough, as the two may carry
            // different ids.
            if (!itemMatchesId(rows, existing, event.itemId)
                && !sameNativeId(rows, existing, event.item))
                kept.append(existing);
        }
        module = module.copyWith({.items = kept});
    }
    return modules;
}

std::optional<QList<ContentModule>> applyLocalFavoriteChange(const FavoriteRows &rows,
    const QList<ContentModule> &modules, const ContentFavoriteChangedEvent &event,
    PendingFavorites &pending)
{
    const QString title = rows.titleFor(event.item);
    if (title.isEmpty())
        return std::nullopt;
    // The opposite pending change is cleared first, so adding an item back after removing it
    // leaves no removal to be repeated. A star of zero or below counts as a removal.
    if (event.star > 0) {
        pending.removalId.reset();
        pending.removalTitle.reset();
        pending.addition = event.item;
        return ensureFavoriteItem(rows, modules, title, event.item);
    }
    pending.addition.reset();
    pending.removalId = event.itemId;
    // Stored with the id, since a later reload has no item left from which to work out the row.
    pending.removalTitle = title;
    return withoutFavoriteItem(rows, modules, title, event);
}

QList<ContentModule> applyPendingFavorites(const FavoriteRows &rows, QList<ContentModule> modules,
    const QList<ContentModule> &patch, PendingFavorites &pending)
{
    // An addition ends once the reloaded row lists it. Until then, also when the patch has no such
    // row, it is put first again.
    if (pending.addition) {
        const QString title = rows.titleFor(*pending.addition);
        if (!title.isEmpty()) {
            const ContentModule *row = firstRowTitled(patch, title);
            bool listed = false;
            if (row) {
                for (const auto &item : row->items)
                    listed = listed || sameNativeId(rows, item, *pending.addition);
            }
            if (listed)
                pending.addition.reset();
            else
                modules = ensureFavoriteItem(rows, modules, title, *pending.addition);
        }
    }
    // A removal reads the list the other way round: an item still in the reloaded row is taken out
    // again and the removal stays pending, while an item no longer there ends it.
    if (pending.removalId && pending.removalTitle) {
        const QString id = *pending.removalId;
        const QString title = *pending.removalTitle;
        const ContentModule *row = firstRowTitled(patch, title);
        bool listed = false;
        if (row) {
            for (const auto &item : row->items)
                listed = listed || itemMatchesId(rows, item, id);
        }
        if (listed) {
            for (auto &module : modules) {
                if (module.title != title)
                    continue;
                QList<ContentItem> kept;
                for (const auto &item : std::as_const(module.items)) {
                    if (!itemMatchesId(rows, item, id))
                        kept.append(item);
                }
                module = module.copyWith({.items = kept});
            }
        } else {
            pending.removalId.reset();
            pending.removalTitle.reset();
        }
    }
    return modules;
}

QList<ContentModule> withEditedMyPlaylist(
    QList<ContentModule> modules, const PlaylistEditedEvent &edit)
{
    for (auto &module : modules) {
        // Rows under other titles pass through unchanged, and items that do not match the edit
        // keep their place and content.
        if (module.title != u"tidal_sec_my_playlists"_s)
            continue;
        QList<ContentItem> items = module.items;
        for (auto &item : items) {
            if (playlistEditMatches(item, edit))
                item = mergeEditedPlaylist(item, *edit.item);
        }
        module = module.copyWith({.items = items});
    }
    return modules;
}

} // namespace orvia
