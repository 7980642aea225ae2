#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// Kugou's API maps as the app's content records. Every record's raw map is a copy of the API
// map with "source": "KUGOU" and the ids the player and the item actions read back. A map
// without an id gives no record.
namespace KugouDto {

[[nodiscard]] std::optional<ContentItem> track(const Json &map);
[[nodiscard]] std::optional<ContentItem> album(const Json &map);
[[nodiscard]] std::optional<ContentItem> playlist(const Json &map);
[[nodiscard]] std::optional<ContentItem> artist(const Json &map);
[[nodiscard]] std::optional<ContentItem> category(const Json &map);
// A home banner: a content record by its "resource_type", or a link record (kind unknown)
// for the jump types 1 and 2.
[[nodiscard]] std::optional<ContentItem> banner(const Json &map);
[[nodiscard]] std::optional<ContentItem> editorPick(const Json &map);
// album, playlist, artist, track or category by `kind`; none for the other kinds.
[[nodiscard]] std::optional<ContentItem> item(const Json &map, ContentItemKind kind);
[[nodiscard]] QList<ContentItem> items(const QList<Json> &maps, ContentItemKind kind);
[[nodiscard]] QList<ContentItem> items(const Json &list, ContentItemKind kind);

// The free-listen container: a playlist record "kugou_freesongs" holding its songs.
[[nodiscard]] ContentItem freeSongsContainer(const std::optional<QString> &image,
    const QString &subtitle, const QList<Json> &songs, const QString &title);
[[nodiscard]] bool isFreeSongs(const ContentItem &item);
// The address a link banner opens: its "jump_url" when that is an absolute https address with
// a host, else "" (the screen then opens nothing, or the purchase page for jump type 2).
[[nodiscard]] QString bannerJumpUrl(const ContentItem &item);
// A link Kugou gave (a "jump_url", the purchase page), only when it is an absolute https
// address with a host; none otherwise.
[[nodiscard]] std::optional<QString> httpsLink(const QString &text);
[[nodiscard]] qint64 bannerJumpType(const ContentItem &item);

} // namespace KugouDto

} // namespace orvia
