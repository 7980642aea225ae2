#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QString>

#include <optional>

// How the star ratings name an item on the maker's cloud and read its records: pure functions
// over the item and its raw record, shared by OrviaRatingUseCases and its tests. A media
// type is the caller's source tag; it is compared in upper case.
namespace orvia::rating_rules {

// "album", "artist", "playlist" (playlists and mixes) or "track" (tracks and videos): the
// cloud's word for the kind, lower case in the member paths and upper case in the rating
// query and the star update. Nothing for composers, categories and unknown items.
[[nodiscard]] std::optional<QString> ratingType(ContentItemKind kind);

[[nodiscard]] bool isMediaType(const QString &mediaType, QStringView tag);

// 0 … 3.
[[nodiscard]] int clampedRatingStar(qint64 level);
// The whole part of a JSON number, limited to 0 … 3; 0 for anything that is not a number.
[[nodiscard]] int ratingStarOf(const Json *value);

// The item's key on the cloud: for a Qobuz album its catalogue key; else the first non-empty
// id (read as OrviaDto::idString reads ids) among the raw keys of its kind; else its own id.
[[nodiscard]] QString ratingClientKey(const ContentItem &item, const QString &mediaType);
// A track's key: for YouTube the video id of its record, else its own id when that is a video
// id; otherwise (and for every other source) the raw "#fii", else its own id.
[[nodiscard]] QString trackClientKey(const QString &mediaType, const ContentItem &item);
// The media type in upper case, "|", the kind's name, "|", the rating client key: two sources
// or two kinds never share a level.
[[nodiscard]] QString starCacheKey(const ContentItem &item, const QString &mediaType);

// A cloud playlist of the signed-in member: "isOrvia" true and "ownerId" equal to `memberId`,
// which must not be empty.
[[nodiscard]] bool isOwnOrviaPlaylist(const ContentItem &item, const QString &memberId);
// A playlist whose level the cloud keeps on the playlist record itself: one of the member's
// own, any cloud playlist, or one of the mixed sources ("MUSIC", "YOUTUBE", "ZIRUZIRUZ",
// "UNITED", "ALL" in its raw "type", else "source").
[[nodiscard]] bool usesMemberPlaylistStar(const ContentItem &item, const QString &memberId);
// The playlist's id on the cloud: the raw "id", else the item id, as text.
[[nodiscard]] QString playlistOrviaPathId(const ContentItem &item);

// The raw "id" as it is, when its text is not blank and differs from `key`.
[[nodiscard]] std::optional<Json> orviaMemberRatingId(const ContentItem &item, const QString &key);
// The raw "id" as it is, when its text is not blank.
[[nodiscard]] std::optional<Json> favoriteRecordId(const ContentItem &item);
// Whether an artist record's stored "thumbnail" (a text, or a list led by one; nullptr when
// absent) is the item's image, both trimmed. An absent or empty thumbnail matches only an
// item without an image.
[[nodiscard]] bool sameArtistThumbnail(const Json *stored, const std::optional<QString> &image);

// A library track's play path: the first non-blank "#pat", "playUrl", "path" or "playPath",
// trimmed, of the record, then of its "data" object.
[[nodiscard]] std::optional<QString> musicPlayUrl(const Json &raw);
// A track's length in whole seconds, 0 when unknown. Apple Music and Kugou records are read
// by AppleMusicDto; then the first of "#len", "duration", "durationSec" and the "data"
// object's "#len", "duration", "len" that gives a length: a number above 10000 counts as
// milliseconds, a text is read as a clock ("3:25", "1:02:03") or as a whole number.
[[nodiscard]] int trackDurationSec(const Json &raw);

} // namespace orvia::rating_rules
