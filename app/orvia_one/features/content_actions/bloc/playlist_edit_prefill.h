#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the playlist edit screen's fields start with, worked out from what the screen was opened
// with. Pure: raw records only, nothing fails on a missing or mistyped field.
namespace orvia {

struct PlaylistEditPrefill
{
    QString title = {};
    QString intro = {};
    QStringList tags = {};

    friend bool operator==(const PlaylistEditPrefill &, const PlaylistEditPrefill &) = default;
};

// - An existing `playlist`: its title (else raw "playlist_name", else raw "name"), its raw
//   "comment" (else a text raw "contents", else a text raw "description") untrimmed, and its
//   raw "tags" list without repeats.
// - Else a `sourceItem` album, playlist, mix, artist or composer with a title (else raw "name",
//   else raw "title"): that title and the introduction its source keeps (the service's
//   description, biography or intro, without markup), falling back to the title and artists.
// - Else the first of `tracksToAdd`: its title, and its title and artists a blank line apart.
[[nodiscard]] PlaylistEditPrefill playlistEditPrefill(const std::optional<ContentItem> &playlist,
    const QList<ContentItem> &tracksToAdd, const std::optional<ContentItem> &sourceItem);

// The share scope of `playlist`: raw "share", trimmed and upper-cased, when it is "ALL",
// "FRIEND" or "PRIVATE"; else (and without a playlist) "ALL".
[[nodiscard]] QString playlistShareOf(const std::optional<ContentItem> &playlist);

// The artists of an item as one line: its subtitle unless blank or a count ("12 Songs"), else
// the names of raw "artists", "artist", "performer" or "attributes" "artistName" joined with
// ", ".
[[nodiscard]] QString playlistArtistsLine(const ContentItem &item);

// The readable text of a raw value: a map's "standard", "short", "name", "text", "plainText"
// or "content", the first that has one; any other value's text without markup tags, its white
// space runs made one space, trimmed; empty for nothing, null and "null".
[[nodiscard]] QString playlistPlainText(const Json *value);

} // namespace orvia
