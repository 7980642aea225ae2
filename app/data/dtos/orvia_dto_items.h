#pragma once

#include "data/dtos/orvia_dto.h"

#include <QList>
#include <QString>

#include <optional>

// The two builders of the cloud's items, which OrviaDto's readers (orvia_dto.cpp) call for
// every entry they keep: they resolve the entry's id, source, title, subtitle and picture, and
// normalise its `raw`.
namespace orvia::orvia_items {

// The source of the cloud's own items.
inline const QString OrviaSource = QStringLiteral("ORVIA");

// The builder of tracks, albums, artists, folder entries and recent entries; nothing for an
// entry without an id.
[[nodiscard]] std::optional<ContentItem> commonItem(
    const Json &record, ContentItemKind kind, const QString &source);

// The builder of cloud playlists; it never drops an entry: one without an id or client key
// is "playlist_<index>".
[[nodiscard]] ContentItem playlistItem(
    const Json &record, qsizetype index, OrviaPlaylistOptions options, const QString &source);

} // namespace orvia::orvia_items
