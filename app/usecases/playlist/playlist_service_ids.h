#pragma once

#include "models/content_item.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvia {

// How the member's playlists name things on the streaming services: the service ids of the
// tracks a playlist holds, and the service playlist a cloud playlist is linked to. Pure; they
// read the items' raw records only.
//
// A "usable text" below is a value's text trimmed, whole numbers without a fraction ("12" for
// 12.0), and neither empty nor "null".

// The Tidal ids of `tracks`, in order: for each the first usable text of raw "data" "id"
// (when "data" is a map), raw "item" "id" (when "item" is a map), raw "id" and raw
// "clientKey". Tracks without one are skipped; repeats stay.
[[nodiscard]] QStringList tidalItemIds(const QList<ContentItem> &tracks);

// Whether a track may go into a Qobuz playlist: its raw "type", else "source", else
// "PLAY_TAG", upper-cased, is "QOBUZ"; any other non-empty tag says no; without a tag, yes
// when the track has a Qobuz key (qobuzTrackKey).
[[nodiscard]] bool isQobuzSyncable(const ContentItem &track);
// The first usable text of raw "clientKey", raw "item" "clientKey" (when a map) and raw "id".
[[nodiscard]] QString qobuzTrackKey(const ContentItem &track);
// The keys of the Qobuz-syncable tracks, in order; empty keys skipped, repeats dropped (the
// first kept).
[[nodiscard]] QStringList qobuzIds(const QList<ContentItem> &tracks);

// A Bugs music video rather than a track: raw "type" (else "source", else "PLAY_TAG")
// upper-cased is "BUGS_VIDEO" or "BUGS_MV", or the item is a video, or it has a non-empty
// "mv_id" (raw or raw "data") and no "track_id" (raw or raw "data").
[[nodiscard]] bool isBugsVideo(const ContentItem &item);
// The Bugs track ids of the tracks that are not videos, in order: the first usable text of
// raw "data" "track_id" (when a map), raw "track_id" and raw "clientKey", read as an integer;
// tracks whose id does not read are skipped; repeats stay.
[[nodiscard]] QList<qint64> bugsTrackIds(const QList<ContentItem> &tracks);

// The service playlist a cloud playlist is linked to: raw "clientKey" when not blank, else the
// first non-blank of raw "playlist" "clientKey" and "id" (when "playlist" is a map); empty when
// none gives one. The Qobuz playlist id, and the Bugs one when it reads as an integer.
[[nodiscard]] QString syncedClientKey(const ContentItem &playlist);
// The linked Tidal playlist: the first of raw "uuid", raw "clientKey" and raw "playlist"
// "uuid", "clientKey", "id" (when "playlist" is a map) that is not blank and does not read as
// an integer (a numeric client key is the cloud's own time key); empty when none is.
[[nodiscard]] QString tidalSyncedPlaylistId(const ContentItem &playlist);

// The member's own Tidal playlist, as the Tidal source marks it: raw "isOrvia" is not true,
// raw "_tidalMyPlaylist" is true and raw "source" upper-cased is "TIDAL".
[[nodiscard]] bool isOwnTidalPlaylist(const ContentItem &playlist);
// The member's own Qobuz playlist: raw "isOrvia" is not true and raw "source" upper-cased is
// "QOBUZ".
[[nodiscard]] bool isOwnQobuzPlaylist(const ContentItem &playlist);
// The marks the Tidal and Qobuz sources put on a playlist of the member's own service account:
// raw "_tidalMyPlaylist", raw "_qobuzMyPlaylist" is true.
[[nodiscard]] bool isTidalMyPlaylist(const ContentItem &playlist);
[[nodiscard]] bool isQobuzMyPlaylist(const ContentItem &playlist);
// An own Tidal playlist's id: raw "uuid", else raw "clientKey", else the item id, trimmed.
[[nodiscard]] QString ownTidalPlaylistId(const ContentItem &playlist);

// The Tidal user id an access token names: the payload's "uid", else "userId" (an integer
// as it is, another number cut toward zero, a text read as a number); 0 for anything else.
[[nodiscard]] qint64 tidalUserIdFromToken(const QString &token);

// The id of the Bugs playlist a creation answer names: the first usable text of its "result"
// map's "playlist_id" and "id" (when "result" is a map), then its own "playlist_id" and "id";
// empty when none gives one.
[[nodiscard]] QString bugsCreatedPlaylistId(const Json &reply);

} // namespace orvia
