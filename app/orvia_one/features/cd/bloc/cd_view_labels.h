#pragma once

#include "models/queue_item.h"
#include "orvia_one/shared/cd/cd_state.h"

#include <QString>

#include <chrono>

// What the CD views show of a disc and its tracks, worked out once for the CD screen and the
// CD queue tab.
namespace orvia {

// A track's title: trimmed, through resolveCdUnknownLabel; without one, its number label
// followed by " track" ("03 track").
[[nodiscard]] QString cdTrackTitle(const CdTrack &track, int index);
// The track's artist when it has one, else the disc's, through resolveCdUnknownLabel.
[[nodiscard]] QString cdTrackSubtitle(const CdTrack &track, const QString &discArtist);
// The disc's running time: "m:ss" under an hour ("42:07"), else "h:mm:ss" ("1:05:09").
[[nodiscard]] QString formatCdTotalDuration(std::chrono::milliseconds total);
// The side of the disc cover: the window width below 500, else a third and a half of it.
[[nodiscard]] int cdCoverSide(int windowWidth);
// A track as a queue row: play tag "CD", the track's own artist only, the disc's cover.
[[nodiscard]] QueueItem cdQueueItem(const CdTrack &track, int index, const QString &imageUrl);
// The row the CD queue tab jumps to: the streamer's play position when it lies on the disc,
// else the first track marked playing, else -1.
[[nodiscard]] int cdQueueCurrentIndex(const CdState &state);
// Whether row `index` is what the player plays: only while it plays the CD, and when the row
// is marked playing or is the play position.
[[nodiscard]] bool cdRowIsCurrent(const CdState &state, int index, bool onCd);

} // namespace orvia
