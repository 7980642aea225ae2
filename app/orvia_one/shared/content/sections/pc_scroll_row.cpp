/*
 * Turns a list's scroll position and sizes into arrow visibility, arrow placement and paging
 * targets for a horizontal row. The free functions hold the arithmetic and the controller feeds
 * them its fields. Each setter goes through setScroll or setLayout, which drop unchanged values,
 * store, signal and then recompute the arrows. page() works the other way: it converts a clamped
 * offset back into a list content position and requests the scroll.
 */
#include "orvia_one/shared/content/sections/pc_scroll_row.h"

#include "orvia_one/app_state/display/desktop_layout.h"

#include <algorithm>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr qreal ArrowMargin = 10;
constexpr qreal ArrowHalf = 25;
constexpr qreal InnerPadding = 25;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

PcScrollRowArrows pcScrollRowArrows(qreal offset, qreal maxOffset)
{
    // The maxOffset test matters when the offset is negative: at offset -8 with maxOffset 5, the
    // second comparison alone (-8 < -5) would show the right arrow.
    return {.left = offset > ArrowMargin,
        .right = maxOffset > ArrowMargin && offset < maxOffset - ArrowMargin};
}

qreal pcScrollRowPageTarget(qreal offset, qreal viewport, qreal maxOffset, bool forward)
{
    // The upper bound is kept at 0 or more because std::clamp needs low <= high. Offset 900 plus
    // viewport 800 with maxOffset 1200 gives 1200.
    return std::clamp(
        offset + (forward ? viewport : -viewport), qreal(0), std::max<qreal>(maxOffset, 0));
}

qreal pcScrollRowArrowTop(qreal height, qreal mediaHeight)
{
    const qreal media = mediaHeight > 0 ? mediaHeight : height;
    return std::clamp(media / 2 - ArrowHalf, qreal(0), std::max<qreal>(height, 0));
}

qreal pcScrollRowListInset(qreal gutter)
{
    return gutter > 0 ? gutter : 0;
}

qreal pcScrollRowInnerPadding(qreal gutter)
{
    return gutter > 0 ? 0 : InnerPadding;
}

PcScrollRowController::PcScrollRowController(QObject *parent) : QObject(parent)
{ }

PcScrollRowController::~PcScrollRowController() = default;

void PcScrollRowController::setScroll(qreal &field, qreal value)
{
    // qFuzzyCompare is relative, so it is useless against 0; adding 1 to both sides lets near-zero
    // values compare equal.
    if (qFuzzyCompare(field + 1, value + 1))
        return;
    field = value;
    Q_EMIT scrollChanged();
    syncArrows();
}

void PcScrollRowController::setLayout(qreal &field, qreal value)
{
    if (qFuzzyCompare(field + 1, value + 1))
        return;
    field = value;
    Q_EMIT layoutChanged();
    // Padding, gutter, spacing and item width feed offset() and maxOffset(), so a layout change
    // can flip an arrow without any scrolling.
    syncArrows();
}

void PcScrollRowController::setContentX(qreal value)
{
    setScroll(m_contentX, value);
}

void PcScrollRowController::setOriginX(qreal value)
{
    setScroll(m_originX, value);
}

void PcScrollRowController::setContentWidth(qreal value)
{
    setScroll(m_contentWidth, value);
}

void PcScrollRowController::setViewportWidth(qreal value)
{
    setScroll(m_viewportWidth, value);
}

void PcScrollRowController::setRowHeight(qreal value)
{
    setLayout(m_rowHeight, value);
}

void PcScrollRowController::setMediaHeight(qreal value)
{
    setLayout(m_mediaHeight, value);
}

void PcScrollRowController::setItemWidth(qreal value)
{
    setLayout(m_itemWidth, value);
}

void PcScrollRowController::setSpacing(qreal value)
{
    setLayout(m_spacing, value);
}

void PcScrollRowController::setGutter(qreal value)
{
    setLayout(m_gutter, value);
}

void PcScrollRowController::setPadding(qreal value)
{
    setLayout(m_padding, value);
}

qreal PcScrollRowController::arrowTop() const
{
    return pcScrollRowArrowTop(m_rowHeight, m_mediaHeight);
}

qreal PcScrollRowController::arrowInset() const
{
    return pcCarouselArrowInset(m_gutter);
}

qreal PcScrollRowController::offset() const
{
    // The list starts innerPadding before its first item (the item stands that far in).
    return m_contentX - m_originX + innerPadding();
}

qreal PcScrollRowController::maxOffset() const
{
    // Content 1000, padding 25, gap 12 and viewport 800 give 262; a row that fits gives 0.
    return std::max<qreal>(
        0, m_contentWidth + 2 * innerPadding() + trailingGap() - m_viewportWidth);
}

void PcScrollRowController::syncArrows()
{
    // Not laid out yet: both arrows stay as they are (hidden at first).
    if (!(m_viewportWidth > 0))
        return;
    const PcScrollRowArrows arrows = pcScrollRowArrows(offset(), maxOffset());
    if (arrows == m_arrows)
        return;
    // Stored before the signal so that handlers read the new flags.
    m_arrows = arrows;
    Q_EMIT arrowsChanged();
}

void PcScrollRowController::page(bool forward)
{
    if (!(m_viewportWidth > 0))
        return;
    const qreal target = pcScrollRowPageTarget(offset(), m_viewportWidth, maxOffset(), forward);
    // Inverse of offset(): target 0 with origin 0 and padding 25 becomes -25, the position where
    // the first item stands 25 in.
    m_pageTarget = target + m_originX - innerPadding();
    Q_EMIT pageTargetChanged();
    Q_EMIT pageRequested();
}

} // namespace orvia

#include "moc_pc_scroll_row.cpp"
