#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QString>

#include <optional>

// What the files behind OrviaRatingUseCases share: the rating types' words and the record
// pieces that every write sends.
namespace orvia::rating_detail {

inline const QString AlbumRating = QStringLiteral("album");
inline const QString ArtistRating = QStringLiteral("artist");
inline const QString PlaylistRating = QStringLiteral("playlist");
inline const QString TrackRating = QStringLiteral("track");

[[nodiscard]] bool isMusicMedia(const QString &mediaType);
// The reply's own record id, as the cloud wrote it.
[[nodiscard]] std::optional<Json> ratingReplyId(const Json &reply);
// {"favorite": true, "star": level, "thumbup": false, "type": type}.
[[nodiscard]] Json ratingInfo(int level, const QString &type);
// The item's image as the records write it: null when it has none.
[[nodiscard]] Json ratingImageOf(const ContentItem &item);
[[nodiscard]] bool hasRatingImage(const ContentItem &item);

} // namespace orvia::rating_detail
