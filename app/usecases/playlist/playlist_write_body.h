#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The playlist record the member's playlist writes send to the cloud, and the cover rules it
// follows. Pure: no request, no state.
//
// Covers: the cloud keeps a playlist cover for every device, so a picture served by one
// streamer's album-art server ("http://<streamer>:8000/v1/albumarts/…") is stored as its path
// from "/v1/albumarts/" on, which each app resolves against its own streamer.
namespace orvia::playlist_body {

inline constexpr auto AlbumArtsMarker = "/v1/albumarts/";

// Trimmed, not empty, without "undefined", and either not an http(s) URL (a stored path) or
// one that is not on a streamer's album-art server.
[[nodiscard]] bool isUsablePlaylistCover(const QString &cover);
// The part of `text` from "/v1/albumarts/" on, without its query, trimmed; none when there is
// no such part or it comes out empty.
[[nodiscard]] std::optional<QString> albumArtsRelativePath(const QString &text);
// The cover a track gives its playlist: its picture (as an album-art path when it has one),
// else a database album-art path or album id as a path under "/v1/albumarts/"; none otherwise.
[[nodiscard]] std::optional<QString> persistableCoverUrl(const ContentItem &track);
// `body` whose "thumbnail" and "thumbnailUrl" hold no cover the cloud cannot keep: an unusable
// cover becomes its album-art path, or the key goes when it has none. Empty values stay.
[[nodiscard]] Json sanitizePlaylistWriteBody(Json body);

// A deep copy of `value` in which every finite real number without a fractional part is an
// integer (3.0 becomes 3).
[[nodiscard]] Json normalizeJsonNumbers(Json value);

// A cloud id: an integer, or a text (or whole real) that reads as one in decimal digits; none
// for anything else.
[[nodiscard]] std::optional<qint64> cloudId(const Json *value);

// The record's "trackCount", else "tracksCount": a number cut to its whole part, or a text
// that reads as an integer; none when neither gives one.
[[nodiscard]] std::optional<qint64> playlistTrackCount(const ContentItem &playlist);

// "2026-05-01T10:20:30.123+0000": `time` in UTC with milliseconds, the zone as "+0000".
[[nodiscard]] QString lastUpdateStamp(const QDateTime &time);

// What the playlist record is made of.
struct PlaylistMeta
{
    QString clientKey = {};
    // The existing (or copied) playlist whose record the write starts from; none for a new one.
    std::optional<ContentItem> base = {};
    // Written as an integer when it reads as one; none for a new playlist.
    std::optional<QString> id = {};
    QString intro = {};
    QString share = {};
    QStringList tags = {};
    QString cover = {};
    QString title = {};
    QString type = {};
    // The last-update text to keep (a mirrored playlist's own); none or blank: `now`.
    std::optional<QString> lastUpdate = {};
};

// The record written for `meta`: the base's record without its display and transport keys,
// then the playlist's fields in the cloud's order, sanitised.
[[nodiscard]] Json playlistMetaBody(const PlaylistMeta &meta, const QDateTime &now);

// The track bodies of `tracks` (already without duplicates) in a playlist of `type`, each with
// its "sort": the first of n tracks n, the last 1.
[[nodiscard]] Json playlistTrackBodies(
    const QList<ContentItem> &tracks, const QString &type, const QString &connectedDeviceId);

// The body that names one track to take out of a playlist: its record without the display
// keys, its client key the item id when it has none.
[[nodiscard]] Json deleteTrackBody(const ContentItem &track);

// Whether adding `added` tracks of `type` to `playlist` first copies it into a mixed
// ("UNITED") playlist: only when tracks are added and the playlist has a type of its own
// other than "UNITED" and `type` (compared upper-cased).
[[nodiscard]] bool needsCopyBeforeAppend(
    const QList<ContentItem> &added, const QString &type, const ContentItem &playlist);

} // namespace orvia::playlist_body
