#include "ui_kit/orvia_image_cache_profile.h"

#include <QtGlobal>

#include <cmath>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Decode widths step by 32 pixels from 128 up: a picture is decoded at most 31 pixels wider
// than it is drawn (a 160-pixel cover at 160, not 256: 2.6 times fewer bytes), and one shown
// at nearly the same sizes still keeps one decoded copy.
constexpr int Step = 32;
constexpr int Smallest = 128;

} // namespace ORVIA_UNIT
} // namespace

OrviaImageCacheProfile OrviaImageCacheProfile::desktop()
{
    OrviaImageCacheProfile profile;
    profile.memoryCacheCount = 500;
    profile.memoryCacheBytes = 201326592;
    profile.concurrentFetches = 24;
    profile.maxDiskObjects = 80;
    profile.diskCacheKey = QStringLiteral("orviaImageCacheDesk");
    profile.diskCacheEnabled = false;
    return profile;
}

int orviaDecodeWidth(const OrviaImageCacheProfile &profile, qreal logicalWidth,
    qreal devicePixelRatio, std::optional<int> maxWidth)
{
    const int bound = std::max(ORVIA_UNIT::Smallest, maxWidth.value_or(profile.maxDecodeWidth));
    const qreal ratio = profile.lowEnd ? std::clamp(devicePixelRatio, 1.0, 2.0) : devicePixelRatio;
    const qreal pixels = logicalWidth * ratio;
    // NaN and non-positive widths fall to the smallest step.
    const qreal steps = pixels > 0 ? std::ceil(pixels / ORVIA_UNIT::Step) : 1;
    const qreal width = std::min<qreal>(steps * ORVIA_UNIT::Step, bound);
    return std::max(ORVIA_UNIT::Smallest, int(width));
}

int orviaFullDecodeWidth(
    const OrviaImageCacheProfile &profile, qreal logicalWidth, qreal devicePixelRatio)
{
    return orviaDecodeWidth(profile, logicalWidth, devicePixelRatio, profile.maxFullDecodeWidth);
}

} // namespace orvia
