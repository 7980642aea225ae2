/*
 * Turns a page's click into the item a sheet shows, or nothing for a video click without videos.
 * read() converts the tracks once, then takes the playlist or the video path. Both build playlists
 * with playlistItem(), whose `fallbacks` flag lets the videos fill in a missing id or title and
 * puts the tracks in the raw record.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_sheet_items.h"

#include "core/lenient_json.h"
#include "data/dtos/ziruz_iruz_dto.h"

#include <utility>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

Json trackArray(const QList<Json> &tracks)
{
    Json list = Json::array();
    for (const Json &track : tracks)
        list.push_back(track);
    return list;
}

// A playlist of the page as a content item: its "id", else "url" (else, with `fallbacks`,
// the first video's id), its "title" or "name" (or the first video's title), its picture.
std::optional<ContentItem> playlistItem(const Json &playlist, const QList<ContentItem> &videos,
    const QList<Json> &tracks, bool fallbacks)
{
    QString id = firstNonBlankMemberText(playlist, {"id", "url"});
    if (id.isEmpty() && !fallbacks)
        return std::nullopt;
    // With neither an id nor a video the id stays empty and an item is still returned; only a call
    // without `fallbacks` gives none.
    if (id.isEmpty() && !videos.isEmpty())
        id = videos.constFirst().id;
    QString title = firstNonBlankMemberText(playlist, {"title", "name"});
    if (title.isEmpty() && fallbacks && !videos.isEmpty())
        title = videos.constFirst().title;
    Json raw = playlist;
    raw["source"] = "ZIRUZIRUZ";
    if (fallbacks)
        raw["tracks"] = trackArray(tracks);
    ContentItem item;
    item.id = id;
    item.title = title;
    item.kind = ContentItemKind::playlist;
    const QString image = firstNonBlankMemberText(playlist, {"thumbnail", "imageUrl"});
    if (!image.isEmpty())
        item.imageUrl = image;
    item.raw = std::move(raw);
    return item;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::optional<ZiruzIruzWebSheetItems> ZiruzIruzWebSheetItems::read(
    const ZiruzIruzWebShowMoreSheetEffect &effect)
{
    const QList<ContentItem> videos = ZiruzIruzDto::items(trackArray(effect.tracks));
    if (effect.playlistFlag) {
        std::optional<ContentItem> playlist
            = playlistItem(effect.playlist.value_or(Json::object()), videos, effect.tracks, true);
        if (!playlist)
            return std::nullopt;
        return ZiruzIruzWebSheetItems{.item = std::move(*playlist)};
    }
    if (videos.isEmpty())
        return std::nullopt;
    // The index counts in the converted list. With three videos, position 2 gives 2, while 3 or -1
    // gives 0, which is valid because an empty list has already returned.
    const int index = effect.position >= 0 && effect.position < videos.size() ? effect.position : 0;
    ZiruzIruzWebSheetItems items{.item = videos.at(index), .index = index, .siblings = videos};
    // A playlist without an id or URL leaves parentPlaylist unset, and the video still shows.
    if (effect.playlist)
        items.parentPlaylist = playlistItem(*effect.playlist, videos, effect.tracks, false);
    return items;
}

} // namespace orvia
