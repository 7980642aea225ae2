#include "ui_kit/filter_popover_placement.h"

#include <algorithm>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr qreal EdgeGap = 16;
constexpr qreal BottomRoom = 160;
constexpr qreal LeftOfTap = 13;
constexpr qreal BelowTap = 30;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QPointF filterPopoverPosition(QPointF anchor, QSizeF overlay)
{
    const qreal w = overlay.width();
    const qreal h = overlay.height();
    qreal left = anchor.x() - LeftOfTap;
    if (left + FilterPopoverWidth > w - EdgeGap)
        left = w - FilterPopoverWidth - EdgeGap;
    left = std::max(left, EdgeGap);
    qreal top = anchor.y() + BelowTap;
    if (top > h - BottomRoom)
        top = std::clamp(h - BottomRoom, EdgeGap, std::max(h, EdgeGap));
    top = std::max(top, EdgeGap);
    return {left, top};
}

} // namespace orvia
