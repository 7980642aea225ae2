#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

#include <optional>

// What the channel page reads of the proxy's channel and video records. Pure; never fails.
namespace orvia::ziruz_iruz_channel {

// The channel's banner ("bannerUrl", "bannerImageUrl", "banner"), picture ("avatarUrl",
// "thumbnailUrl", "profileImgUrl", "thumbnail") and name ("name", "channelName", "channelNm").
[[nodiscard]] QString banner(const Json &channel);
[[nodiscard]] QString picture(const Json &channel);
[[nodiscard]] QString name(const Json &channel);
// The object entries of "relatedItems"; anything else is skipped.
[[nodiscard]] QList<Json> videos(const Json &answer);
// "nextPage" when it is an object with a non-empty "url".
[[nodiscard]] std::optional<Json> nextPage(const Json &answer);

// A video's title ("name", "title"), thumbnail ("thumbnailUrl", "thumbnail") and channel name.
[[nodiscard]] QString videoTitle(const Json &video);
[[nodiscard]] QString videoThumbnail(const Json &video);
[[nodiscard]] QString videoChannelName(const Json &video);
// "duration" and "viewCount" as whole numbers: a number, or a text that reads as one; else 0.
[[nodiscard]] qint64 wholeNumber(const Json &video, const char *key);

// Empty below one second; "m:ss" below an hour; "h:mm:ss" from an hour on.
[[nodiscard]] QString durationText(qint64 seconds);
// `label` ("orvia_tube_views" translated), a space and the count, when the count is above 0.
[[nodiscard]] QString viewCountText(qint64 count, const QString &label);

} // namespace orvia::ziruz_iruz_channel
