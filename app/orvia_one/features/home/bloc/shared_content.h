#pragma once

#include "models/content_item.h"
#include "services/records/cloud_page_records.h"

#include <QString>

#include <optional>

namespace orvia {

// The item a social-feed post shares, as the content machinery (providers, actions, track
// tiles) lists, queues and plays it.

// The source tag of the shared item, compared upper-cased by the provider lookup. For a
// shared track ("TRACK", "EXTERNAL_TRACK"): the media type upper-cased, "YOUTUBE" read as
// "ZIRUZIRUZ" and an empty one as "ORVIA". For anything else: "ORVIA" when the post is about
// the maker's own content, else the media type as the cloud wrote it.
[[nodiscard]] QString sharedContentSource(const SocialFeedPost &post);

// The shared item, or none when the post's data type shares nothing or the id it needs is
// absent or empty. A data type beginning with "EXTERNAL_" takes the text client key as the
// id, every other the numeric target id. The item carries the post's title, its first
// picture, and the raw record the sources read when they page or play it: for a track its
// data and media types, source, client key and numeric id; for a Bugs playlist the Bugs
// editor-playlist keys; for everything else an empty object. A track from a video source
// ("ZIRUZIRUZ", "YOUTUBE", "BUGS_VIDEO", "BUGS_MV", any case) is of kind video.
[[nodiscard]] std::optional<ContentItem> sharedContentHeader(const SocialFeedPost &post);

} // namespace orvia
