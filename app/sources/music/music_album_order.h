#pragma once

#include "models/content_item.h"
#include "models/music_library_records.h"

#include <QList>

#include <functional>

// The order of an album's tracks on its page and in its play queue: by disc (or work) group,
// then by track-number text.
namespace orvia::music_album_order {

// Track items in album order. Without any disc or work value the tracks are ordered by their
// track-number text ("#tdx", else "trackNumber") compared as text, so unpadded numbers come
// out "1", "10", "2". Otherwise they are grouped by disc value and work ("#dsc" after the
// album title, else "#ddx"; then "work", else "multiAlbumSubTitle"), the groups ordered by
// that key (numbers as numbers, else as text), each group by track-number text.
[[nodiscard]] QList<ContentItem> sortAlbumTracks(const QList<ContentItem> &items);

// Library tracks in album order, by way of their items (`toItem`). Tracks are matched back by
// id, else by file item id; when none matches, `tracks` unchanged.
[[nodiscard]] QList<MusicTrack> sortMusicTracks(
    const QList<MusicTrack> &tracks, const std::function<ContentItem(const MusicTrack &)> &toItem);

// Compares two group keys "<head>_<tail>": heads as numbers when both are, else as text; then
// tails as text. True when `a` comes first.
[[nodiscard]] bool groupKeyLess(const QString &a, const QString &b);

} // namespace orvia::music_album_order
