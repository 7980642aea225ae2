#pragma once

#include "core/json.h"
#include "models/playback_state.h"

#include <QList>
#include <QString>

// Who the streamer's state answer says is playing: the artists of the playing track, read from
// the playing source's own record of it (the sub-app data) by the rules of each source, as
// player_track_extraction.h reads the track's other fields. A streaming service lists its
// artists with ids, the video service names a channel, the media library keeps artist ids in
// several lists and the names in a joined text.
namespace orvia::player_extraction {

// Artists in order, each id once; may be empty. `answerArtistName` is the answer's
// "artistName" (empty when absent), used where the record has ids without names.
[[nodiscard]] QList<PlaybackArtist> extractArtists(
    const Json *subApp, const QString &rawPlayType, const QString &answerArtistName);

// Channel pages of the video site begin with this.
inline constexpr char VideoSiteChannelPrefix[] = "https://www.youtube.com/channel/";

} // namespace orvia::player_extraction
