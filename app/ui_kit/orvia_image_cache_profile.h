#pragma once

#include <QString>

#include <optional>

namespace orvia {

// Every limit of the image pipeline. The default profile holds until start-up puts the
// desktop one in force; the desktop one keeps pictures in memory only.
struct OrviaImageCacheProfile
{
    int maxDecodeWidth = 512;
    int maxFullDecodeWidth = 1600;
    int memoryCacheCount = 220;
    qint64 memoryCacheBytes = 100663296;
    int concurrentFetches = 8;
    int maxDiskObjects = 400;
    QString diskCacheKey = QStringLiteral("orviaImageCache");
    // Caps the pixel ratio of decode widths at 2.
    bool lowEnd = false;
    bool diskCacheEnabled = true;

    [[nodiscard]] static OrviaImageCacheProfile defaultProfile() { return {}; }
    [[nodiscard]] static OrviaImageCacheProfile desktop();

    friend bool operator==(const OrviaImageCacheProfile &, const OrviaImageCacheProfile &)
        = default;
};

// The pixel width at which a picture shown `logicalWidth` wide is decoded: its drawn width
// (logical width times the pixel ratio) rounded up to a multiple of 32, at least 128, at most
// `maxWidth` (default: the profile's maxDecodeWidth). Steps of 32 keep one decoded copy for
// pictures shown at nearly the same size, and decode none much larger than it is drawn.
[[nodiscard]] int orviaDecodeWidth(const OrviaImageCacheProfile &profile, qreal logicalWidth,
    qreal devicePixelRatio, std::optional<int> maxWidth = std::nullopt);
// The same for pictures shown full screen, bounded by maxFullDecodeWidth.
[[nodiscard]] int orviaFullDecodeWidth(
    const OrviaImageCacheProfile &profile, qreal logicalWidth, qreal devicePixelRatio);

} // namespace orvia
