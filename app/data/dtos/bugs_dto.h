#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// Bugs open-API maps as the app's content items. Every item keeps a copy of its map as raw,
// with "source" "BUGS" (whatever "source" the map had), so that playing reads the service's own
// map back. Pure; no I/O.
//
// Ids are the text form of the id key's value (an integer as its digits); a map whose id text
// is empty gives no item. A key counts as present when its value is not null; the first
// present id key is taken even when its text is empty.
struct BugsDto
{
    // The item of each map that gives one, in order.
    [[nodiscard]] static QList<ContentItem> items(const QList<Json> &maps, ContentItemKind kind);
    // An album ("album_id"), playlist ("es_album_id", else "playlist_id", else "album_id"),
    // artist ("artist_id"), track ("track_id") or video ("mv_id"); nothing for other kinds.
    // A playlist with "playlist_id" and no "es_album_id" is one of the member's own and is
    // marked "_bugsMyAlbum"; a track whose "len" reads as "m:ss" carries "duration" seconds.
    [[nodiscard]] static std::optional<ContentItem> item(const Json &map, ContentItemKind kind);
    // Category items of tags ("bugstag:<tag_id>") and themes ("bugstheme:<theme_code>"), each
    // with the view-all path of its list; maps without the id are skipped.
    [[nodiscard]] static QList<ContentItem> tagItems(const QList<Json> &maps);
    [[nodiscard]] static QList<ContentItem> themeItems(const QList<Json> &maps);

    // The address of a Bugs image map at `size`: its "url", the size and its "path" joined;
    // nothing unless both texts are non-empty.
    [[nodiscard]] static std::optional<QString> imageUrl(const Json *image, int size);
    // The first artist's "artist_nm" of an artists list (only when its first element is a map)
    // or of one artist map; empty otherwise.
    [[nodiscard]] static QString artistText(const Json *artists);
    // "m:ss" as seconds: exactly two ':'-separated decimal integers; nothing for anything else
    // (numbers included).
    [[nodiscard]] static std::optional<int> lenToSeconds(const Json *len);
};

} // namespace orvia
