#include "ui_kit/orvia_image_cache_profile.h"

#include <QtGlobal>

#include <cmath>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int Step = 128;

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
    const int bound = std::max(ORVIA_UNIT::Step, maxWidth.value_or(profile.maxDecodeWidth));
    const qreal ratio = profile.lowEnd ? std::clamp(devicePixelRatio, 1.0, 2.0) : devicePixelRatio;
    const qreal pixels = logicalWidth * ratio;
    // NaN and non-positive widths fall to the smallest step.
    const qreal steps = pixels > 0 ? std::ceil(pixels / ORVIA_UNIT::Step) : 1;
    const qreal width = std::min<qreal>(steps * ORVIA_UNIT::Step, bound);
    return std::max(ORVIA_UNIT::Step, int(width));
}

int orviaFullDecodeWidth(
    const OrviaImageCacheProfile &profile, qreal logicalWidth, qreal devicePixelRatio)
{
    return orviaDecodeWidth(profile, logicalWidth, devicePixelRatio, profile.maxFullDecodeWidth);
}

} // namespace orvia
