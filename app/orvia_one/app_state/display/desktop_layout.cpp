/*
 * Computes side gutters, paddings and label sizes from plain values, with no stored state.
 * pcCarouselGutter is the root of the side spacing: content inset, content padding and skeleton
 * inset all start from it, so a change there moves the three together. The arrow inset instead
 * takes a gutter the caller already worked out.
 */
#include "orvia_one/app_state/display/desktop_layout.h"

#include "ui_kit/orvia_card_metrics.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr qreal WideSide = 600;
constexpr qreal FallbackSideInset = 16;
constexpr qreal LastItemBottom = 24;
constexpr qreal ScrollBottomMinimum = 24;
constexpr qreal CarouselArrowOffset = 30;

constexpr std::array<qreal, 15> SortLabelLadder{
    9, 10, 11, 12, 13, 14, 16, 17, 18, 20, 22, 24, 30, 32, 50};

} // namespace ORVIA_UNIT
} // namespace

bool isWideSplitSize(const QSizeF &size)
{
    // The width test is strict: 800 × 800 is no split size, 1000 × 600 is.
    return size.width() > size.height()
        && std::min(size.width(), size.height()) >= ORVIA_UNIT::WideSide;
}

bool WideLayout::ofSize(const QSizeF &size, bool tablet)
{
    using ORVIA_UNIT::WideSide;
    return tablet || size.width() >= WideSide || std::min(size.width(), size.height()) >= WideSide
        || isWideSplitSize(size);
}

qreal pcCarouselGutter(const LayoutContext &context)
{
    if (context.desktopContentInset > 0)
        return 0;
    return OrviaCardMetrics::contentGapOf(context.screenWidth);
}

qreal pcContentSideInset(const LayoutContext &context)
{
    const qreal gutter = pcCarouselGutter(context);
    return gutter > 0 ? gutter : ORVIA_UNIT::FallbackSideInset;
}

QMarginsF pcContentPadding(const LayoutContext &context, const QMarginsF &insets)
{
    const qreal gutter = pcCarouselGutter(context);
    if (gutter <= 0)
        return insets;
    // The left inset is replaced, not compared: gutter 30 with insets 40, 0, 50, 8 gives 30, 0,
    // 50, 8.
    return QMarginsF(gutter, insets.top(), std::max(insets.right(), gutter), insets.bottom());
}

QMarginsF pcScrollViewPadding(const QMarginsF &insets)
{
    QMarginsF padded = insets;
    padded.setBottom(std::max(insets.bottom(), ORVIA_UNIT::ScrollBottomMinimum));
    return padded;
}

qreal pcLastItemBottom(bool isLast)
{
    return isLast ? ORVIA_UNIT::LastItemBottom : 0;
}

QMarginsF pcLastItemEdgeInsets(bool isLast)
{
    return QMarginsF(0, 0, 0, pcLastItemBottom(isLast));
}

qreal pcCarouselArrowInset(qreal gutter)
{
    if (gutter <= 0)
        return 0;
    // The return above keeps clamp's upper bound from falling below its lower one. A gutter of 90
    // gives 60, one of 20 gives 0.
    return std::clamp(gutter - ORVIA_UNIT::CarouselArrowOffset, qreal(0), gutter);
}

qreal skeletonCarouselInset(const LayoutContext &context)
{
    return pcCarouselGutter(context);
}

qreal musicSortLabelSize(qreal size)
{
    const auto &ladder = ORVIA_UNIT::SortLabelLadder;
    // Stops one short of the end so that step + 1 stays in range: 14 gives 16, while 50 finds no
    // match and becomes 51.
    for (std::size_t step = 0; step + 1 < ladder.size(); ++step) {
        if (std::abs(size - ladder[step]) <= 0.01)
            return ladder[step + 1];
    }
    return size + 1;
}

} // namespace orvia
