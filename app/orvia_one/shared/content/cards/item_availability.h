#pragma once

#include "models/content_item.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Whether a track can be streamed, as its service writes it in the track's own record, and the
// filter that leaves the unplayable tracks out of a play-all (PlayCommands::playAll). The tests
// never fail: a missing or odd value makes the item available. Device-library items are judged by
// the streamer instead (MediaPlayabilityGate), whose verdicts a caller hands in.
namespace orvia {

// Qobuz (source "QOBUZ", a track): the raw record or its data map has "streamable" or
// "sampleable" and neither is true.
[[nodiscard]] bool contentItemIsQobuzUnavailable(const ContentItem &item);
// Apple Music (source "APPLE_MUSIC"): a track, or a music video by its payload's "type", whose
// payload has no "playParams" in its "attributes" (nor in its data map's). A member-stored
// track is available.
[[nodiscard]] bool contentItemIsAppleMusicUnavailable(const ContentItem &item);
// Tidal (source "TIDAL", a track or video, not member-stored): a "streamReady" other than true
// in the raw record, else in its data map, else in its "item" map.
[[nodiscard]] bool contentItemIsTidalUnavailable(const ContentItem &item);
// Bugs (source "BUGS", a track or video): the raw record or its data map has "rights"
// "streaming" "service_yn" other than true.
[[nodiscard]] bool contentItemIsBugsUnavailable(const ContentItem &item);
// Qobuz, Apple Music, Tidal or Bugs unavailability, tested in that order.
[[nodiscard]] bool contentItemIsStreamingUnavailable(const ContentItem &item);
// A track or video of the member's cloud records: a non-blank raw "clientKey" and a service
// type (the raw "type", else the source: MUSIC, TIDAL, TIDAL_VIDEO, QOBUZ, BUGS, BUGS_VIDEO,
// BUGS_MV, APPLE_MUSIC, KUGOU, YOUTUBE, ZIRUZIRUZ, VIDEO, AMAZON, AMAZON_MUSIC).
[[nodiscard]] bool contentItemIsOrviaMemberStoredTrack(const ContentItem &item);

// The streamer's verdict on a device-library item, when known (the playability cache's);
// empty: none known.
using PlayabilityVerdict = std::function<std::optional<bool>(const ContentItem &)>;

// Left out of a queue: unavailable on its service, marked "_isPlayable" false in its record, or
// judged unplayable by the streamer.
[[nodiscard]] bool contentItemIsUnplayableForQueue(
    const ContentItem &item, const PlayabilityVerdict &verdict = {});
// The items not unplayable for the queue, in their order.
[[nodiscard]] QList<ContentItem> contentItemsPlayableForQueue(
    const QList<ContentItem> &items, const PlayabilityVerdict &verdict = {});

// The translated "track_not_playable" naming the item's type: the translation of "tab_video"
// for a device-library video, else of "MUSIC".
[[nodiscard]] QString trackNotPlayableMessage(const ContentItem &item);
// The same naming "MUSIC", for a list with nothing left to play.
[[nodiscard]] QString allTracksNotPlayableMessage();

} // namespace orvia
