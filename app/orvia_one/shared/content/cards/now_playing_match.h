#pragma once

#include "models/content_item.h"
#include "models/playback_state.h"

// Whether a list item is the one the streamer plays. The streamer names its current item in
// its own terms (a play type, a track id, a media path and its player's record as JSON text,
// the sub-app data), so the match tries, per source, the library index, the identities the
// sub-app data names, the video paths and titles, and the media path. Nothing makes it fail:
// absent keys read as empty, sub-app data that does not decode is ignored.
namespace orvia {

struct PlayerBlocState;

// A row's now-playing marks. Rows redraw only when the pair changes.
struct NowPlayingSelection
{
    bool isCurrent = false;
    bool isPlaying = false;

    friend bool operator==(const NowPlayingSelection &, const NowPlayingSelection &) = default;
};

// (false, false) when `showCurrent` (the "settings.currentPlayTrackShow" preference) is off,
// before the player's first state, and while the streamer plays something outside the app's
// queue (inputs, radio, tuner, CD …). Else current when the playback has a track (or is a
// device video) and matches the item; playing when current and the playback plays.
[[nodiscard]] NowPlayingSelection currentPlayingSelection(
    const ContentItem &item, const PlayerBlocState &player, bool showCurrent);

// The match of one item with one playback, the first step that decides winning: the play type
// must fit the item's source (combined-library and untagged items fit any type but "NONE");
// library items match by index (or file key) and, while the streamer names identities, by
// those alone; device videos also by overlapping paths or their title without a short
// extension; everything else by the sub-app identities and last by the media path
// ("/mnt/media_rw" read as "/storage", doubled and trailing slashes ignored).
[[nodiscard]] bool isCurrentPlayingItem(const ContentItem &item, const PlaybackState &playback);

} // namespace orvia
