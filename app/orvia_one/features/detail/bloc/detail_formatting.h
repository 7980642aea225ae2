#pragma once

#include "models/content_item.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

// What a detail page's header shows of its state: the track count, the total duration, the
// album artists, the header item without a redundant subtitle, the Apple Music header image.
// Pure: they read only their arguments, keep nothing and never fail.
namespace orvia {

// The fields of a detail page's state that the header texts and the play paths read.
struct DetailPageView
{
    ContentItem header = {};
    // The loaded rows.
    QList<ContentItem> items = {};
    // The row count the source reported, when it did.
    std::optional<qint64> total = {};
    // Every row is loaded.
    bool done = false;
};

// A row's duration in whole milliseconds, none when it has none: the item marks' reader.
using ContentDurationMillis = std::function<std::optional<qint64>(const ContentItem &)>;

// `known` when above 0; else the first of the item's raw "numberOfTracks", "numberOfItems",
// "trackCount", "tracks_count", "track_count" (then, when raw "attributes" is a map, its
// "numberOfItems", "numberOfTracks", "trackCount") that reads as an integer above 0, a number
// cut toward zero or a decimal text; else the number of `items`.
[[nodiscard]] qint64 contentTrackCount(
    const ContentItem &item, const QList<ContentItem> &items, std::optional<qint64> known);
// contentTrackCount of the header, the rows and the total.
[[nodiscard]] qint64 detailTrackCount(const DetailPageView &page);

// The item's total duration ("3:05", "1:03:05"), or the empty text. A cloud playlist (raw
// "isOrvia" the boolean true) shows the sum of its rows' durations once all its tracks are
// loaded and the sum differs from its raw "totalDuration" (seconds, a number, an integer text
// or an ISO 8601 "PT…" duration), else that "totalDuration"; any other item the sum of the rows.
[[nodiscard]] QString contentTotalDuration(const ContentItem &item, const QList<ContentItem> &items,
    const ContentDurationMillis &durationMillis);
// The header's total duration as the page shows it: as contentTotalDuration once every row is
// loaded (an artist of the streamer's library sums its first 5 rows only); before that the
// raw "totalDuration" when it has one, else "..." while the rows are still loading.
[[nodiscard]] QString detailTotalDuration(
    const DetailPageView &page, const ContentDurationMillis &durationMillis);

// The (id, name) pairs of the item's artists, in the order found, each key (the id, else the
// name) once: Apple Music's related artists; the raw "artists" (else "promotedArtists", else a
// Kugou item's "singers") list; only while none is found, the raw "#atl" ids with the artist's
// name, then the raw "artist" map or "artistId" ("artist_id"); and at the last the single pair
// ("", the subtitle or "attributes" "artistName") when that is not empty.
[[nodiscard]] QList<QPair<QString, QString>> detailAlbumArtists(const ContentItem &item);

// Raw "source", upper-cased, is "KUGOU".
[[nodiscard]] bool isKugouDetail(const ContentItem &item);

// The header to show: a cloud playlist (raw "isOrvia" the boolean true, or raw "source"
// upper-cased "ORVIA") whose trimmed subtitle ends with " Songs" loses its subtitle, as the
// page shows the count itself; any other header unchanged.
[[nodiscard]] ContentItem detailDisplayHeader(const DetailPageView &page);

// An Apple Music header's picture resized for the header (400 × 400) from `url`, else from its
// image URL; when that gives none, `url`, else the image URL. Any other item: `url`, else its
// image URL.
[[nodiscard]] std::optional<QString> appleMusicDetailHeaderUrl(
    const ContentItem &item, const std::optional<QString> &url = std::nullopt);

} // namespace orvia
