#pragma once

#include "models/content_item.h"

#include <QString>

#include <optional>

// What a content item's cards and rows show of it, read from its raw record: duration, quality
// label, hi-res, sample and explicit marks, the service badges and the placeholder. Every
// function is pure and never fails: a missing or odd raw value gives no mark (none, false).
//
// Terms used below. The source is the raw "source" as text, none when absent or empty; a rule
// marked "exactly" compares it unchanged, one marked "upper-cased" its upper-case form. The
// data map is the raw "data" when it is an object; the payload is the data map when there is
// one, else the raw record.
namespace orvia {

// The placeholder picture of the item's source (the default thumbnail for any other).
[[nodiscard]] QString contentItemPlaceholder(const ContentItem &item);

// The badge source: "UNITED" for a combined-library ("UNITED" or "ALL", in the source or the
// raw "type", trimmed and upper-cased) playlist or mix, "MUSIC" for any other combined-library
// item, else the source as it is.
[[nodiscard]] std::optional<QString> contentItemBadgeSource(const ContentItem &item);
// The service marks of the badge source: on covers, on track rows and on album cards.
[[nodiscard]] std::optional<QString> contentItemSourceBadge(const ContentItem &item);
[[nodiscard]] std::optional<QString> contentItemTrackBadge(const ContentItem &item);
[[nodiscard]] std::optional<QString> contentItemBadge(const ContentItem &item);

// Only for the source exactly "KUGOU": the quality badge of the payload's "quality_label",
// else the raw one.
[[nodiscard]] std::optional<QString> contentItemKugouQualityBadge(const ContentItem &item);
// Only for the source upper-cased "QOBUZ": the sampling-rate label of the payload's
// "maximum_sampling_rate", else the raw one; none when the label is empty.
[[nodiscard]] std::optional<QString> contentItemQuality(const ContentItem &item);
// Only for the source exactly "BUGS": "FLAC" when the raw "bitrates" is a list holding "flac"
// in any case.
[[nodiscard]] std::optional<QString> contentBugsItemQuality(const ContentItem &item);

// Only for the source exactly "QOBUZ": the raw record or the data map has both "streamable"
// false and "sampleable" true (a preview-only track).
[[nodiscard]] bool contentItemIsSample(const ContentItem &item);
// Hi-res by the source's own keys, on the payload, else on the payload's "_isrcTrack" map:
// Kugou (exactly) by its quality label (SQ, HIRES, HI-RES, DSD); Qobuz (exactly) by "hires",
// "hires_streamable" or "rights" "hires_streamable" (true, 1 or "true"); any other source by
// its media-metadata tags or audio quality (HIRES_LOSSLESS, HI_RES, HIRES, MQA).
[[nodiscard]] bool contentItemIsHires(const ContentItem &item);
// On the payload: "explicit" true (or "true" in any case), the same under "attributes", or
// "attributes" "contentRating" exactly "explicit".
[[nodiscard]] bool contentItemIsExplicit(const ContentItem &item);
// A playlist or mix of the combined library ("UNITED" or "ALL" as source or raw "type").
[[nodiscard]] bool contentItemIsUnitedPlaylist(const ContentItem &item);
// A playlist whose source, upper-cased, is "YOUTUBE", "ZIRUZIRUZ" or "QOBUZ".
[[nodiscard]] bool contentItemUsesBlurredCover(const ContentItem &item);

// Whole seconds by the first rule of the item's form that gives one: the Apple Music form, the
// Kugou duration, an "attributes" "durationInMillis", a device video's "duration" or "#len", an
// "item" map's "duration", then by entity type (the raw "EntityType", else "type", else
// "source", upper-cased): the library's "#len" (milliseconds from 1000 on), or for the
// services a clock text ("1:02:03"), a "duration" in the service's own unit, a "#len" or an
// ISO duration ("PT1H2M3S"). None when no rule gives a positive value.
[[nodiscard]] std::optional<qint64> contentItemDurationSeconds(const ContentItem &item);
// The library's "#len" as it is when it holds milliseconds (1000 and more, rounded down), else
// contentItemDurationSeconds × 1000.
[[nodiscard]] std::optional<qint64> contentItemDurationMillis(const ContentItem &item);
// contentItemDurationSeconds as "m:ss" or "h:mm:ss"; none without a duration.
[[nodiscard]] std::optional<QString> contentItemDuration(const ContentItem &item);

// The portrait (5 : 7) cover of a video album card `cardWidth` wide: the width less 24, within
// 0 … the width; and the card's whole height (cover, gaps, two 13-point title lines, one
// 12-point subtitle line at line height 1.6, and 4 of slack), the cell height of its grids.
[[nodiscard]] qreal contentVideoAlbumImageWidth(qreal cardWidth);
[[nodiscard]] qreal contentVideoAlbumImageHeight(qreal cardWidth);
[[nodiscard]] qreal contentVideoAlbumExtent(qreal cardWidth);

} // namespace orvia
