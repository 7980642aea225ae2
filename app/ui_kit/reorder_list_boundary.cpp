/*
 * Works out where a dragged row may be drawn and, from that place, how its scroller should move. A
 * drag update enters through nearestPositionWithinBoundary(), which clamps the row and then has
 * nudge() or scrollIfAtEdge() set the motion, depending on whether the metrics carry anchors. The
 * two onTick() overloads turn that motion into the next offset, which the caller has to apply.
 * m_tickScheduled joins the two halves: an update sets it, and a tick keeps it or clears it.
 */
#include "ui_kit/reorder_list_boundary.h"

#include <algorithm>
#include <cmath>

namespace orvia {

std::optional<QRectF> ReorderListBoundary::allowed(const std::optional<Metrics> &metrics)
{
    if (!metrics)
        return std::nullopt;
    if (metrics->anchors)
        return anchoredArea(*metrics);
    const QRectF &content = metrics->content;
    const QRectF &viewport = metrics->viewport;
    const qreal left = std::max(content.left(), viewport.left());
    const qreal top = std::max(content.top(), viewport.top());
    const qreal right = std::min(content.right(), viewport.right());
    const qreal bottom = std::min(content.bottom(), viewport.bottom());
    // Edges that only touch count as no overlap, so the result never has a zero or negative size
    // from the intersection.
    if (right <= left || bottom <= top)
        return viewport;
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QRectF ReorderListBoundary::nearestPositionWithinBoundary(
    const std::optional<Metrics> &metrics, const QRectF &rect)
{
    const std::optional<QRectF> area = allowed(metrics);
    if (!area) {
        // A tick already pending in the plain mode is left to onTick(), which finds the zero step
        // and stops.
        m_scrollStep = 0;
        return rect;
    }
    QRectF result;
    // These are the bounds used in the clamps below: std::clamp is undefined when its low bound
    // exceeds its high one.
    const bool fits = area->right() - rect.width() >= area->left()
        && area->bottom() - rect.height() >= area->top();
    if (fits) {
        const qreal left = std::clamp(rect.left(), area->left(), area->right() - rect.width());
        const qreal top = std::clamp(rect.top(), area->top(), area->bottom() - rect.height());
        result = QRectF(left, top, rect.width(), rect.height());
    } else {
        result = QRectF(area->left(), area->top(), std::min(rect.width(), area->width()),
            std::min(rect.height(), area->height()));
    }
    if (metrics->anchors)
        nudge(*metrics, result);
    else
        scrollIfAtEdge(*metrics, result);
    return result;
}

std::optional<QRectF> ReorderListBoundary::anchoredArea(const Metrics &metrics)
{
    const QRectF &view = metrics.viewport;
    const std::optional<QRectF> &home = metrics.anchors->top;
    const std::optional<QRectF> &last = metrics.anchors->bottom;
    qreal top = home ? home->top() - AnchorMargin : view.top();
    qreal bottom = last ? last->bottom() + AnchorMargin : view.bottom();
    const QRectF &sides = home ? *home : last ? *last : view;
    top = std::max(top, view.top());
    bottom = std::min(bottom, view.bottom() - 1);
    // An anchor outside the view can make the limits cross. With a view of 0 to 600 and only a top
    // anchor at 700, top is 684 and bottom 599, so bottom becomes 685 and the row is cut to that
    // strip.
    if (bottom <= top)
        bottom = top + 1;
    return QRectF(
        QPointF(sides.left() - AnchorMargin, top), QPointF(sides.right() + AnchorMargin, bottom));
}

void ReorderListBoundary::nudge(const Metrics &metrics, const QRectF &rect)
{
    const std::optional<ScrollPosition> &position = metrics.anchors->position;
    if (!position || (!metrics.anchors->top && !metrics.anchors->bottom))
        return;
    const QRectF &view = metrics.viewport;
    const std::optional<QRectF> &home = metrics.anchors->top;
    const std::optional<QRectF> &last = metrics.anchors->bottom;
    // A depth of 36 gives 36 / 72 * 720 = 360 px/s; a depth of 10 gives 100, raised to 240.
    const auto speed
        = [](qreal depth) { return std::clamp(depth / EdgeMargin * MaxSpeed, MinSpeed, MaxSpeed); };
    qreal velocity = 0;
    if (rect.top() < view.top() + EdgeMargin && (!home || home->top() < view.top() + AnchorInset)
        && position->pixels > position->minimum)
        velocity = -speed(view.top() + EdgeMargin - rect.top());
    // Tested second, so scrolling down wins when a short view puts the row in both edge bands.
    if (rect.bottom() > view.bottom() - EdgeMargin
        && (!last || last->bottom() > view.bottom() - AnchorInset)
        && position->pixels < position->maximum)
        velocity = speed(rect.bottom() - (view.bottom() - EdgeMargin));
    m_velocity = velocity;
    if (velocity == 0) {
        stopAnchored();
    } else if (!m_tickScheduled) {
        // Only a fresh start forgets the last tick, so that idle time is not counted as movement;
        // a change of speed while ticking keeps the timing.
        m_tickScheduled = true;
        m_lastTick.reset();
    }
}

// Repeats nudge()'s anchor test for each frame, because the scrolling itself brings an anchor into
// view while a still pointer sends no update.
bool ReorderListBoundary::edgeOpen(const Metrics &metrics, qreal velocity)
{
    const QRectF &view = metrics.viewport;
    if (velocity > 0)
        return !metrics.anchors->bottom
            || metrics.anchors->bottom->bottom() > view.bottom() - AnchorInset;
    return !metrics.anchors->top || metrics.anchors->top->top() < view.top() + AnchorInset;
}

void ReorderListBoundary::stopAnchored()
{
    m_velocity = 0;
    m_tickScheduled = false;
    m_lastTick.reset();
}

std::optional<qreal> ReorderListBoundary::onTick(const std::optional<Metrics> &metrics,
    const std::optional<ScrollPosition> &position, std::chrono::milliseconds now)
{
    const std::optional<std::chrono::milliseconds> previous = m_lastTick;
    m_lastTick = now;
    if (!previous)
        return std::nullopt;
    if (!metrics || !metrics->anchors || !position || m_velocity == 0
        || !edgeOpen(*metrics, m_velocity)) {
        stopAnchored();
        return std::nullopt;
    }
    const auto elapsed = now - *previous;
    if (elapsed <= std::chrono::milliseconds(0))
        return std::nullopt;
    // A late frame of 100 ms counts as 32 ms, which at 720 px/s moves 23.04 px instead of 72.
    const qreal seconds = std::chrono::duration<qreal>(std::min(elapsed, MaxTickStep)).count();
    const qreal maximum = std::max(position->minimum, position->maximum);
    const qreal target
        = std::clamp(position->pixels + m_velocity * seconds, position->minimum, maximum);
    // The slowest step, 240 px/s over 1 ms, is already 0.24 px, so a smaller one means the clamp
    // has met an end of the range.
    if (std::abs(target - position->pixels) < 0.1) {
        stopAnchored();
        return std::nullopt;
    }
    return target;
}

void ReorderListBoundary::scrollIfAtEdge(const Metrics &metrics, const QRectF &rect)
{
    const QRectF &viewport = metrics.viewport;
    const QRectF &content = metrics.content;
    if (rect.top() <= viewport.top() + EdgeMargin && content.top() < viewport.top())
        m_scrollStep = -Step;
    else if (rect.bottom() >= viewport.bottom() - EdgeMargin
        && content.bottom() > viewport.bottom())
        m_scrollStep = Step;
    else
        m_scrollStep = 0;
    if (m_scrollStep != 0 && !m_tickScheduled)
        m_tickScheduled = true;
}

std::optional<qreal> ReorderListBoundary::onTick(const std::optional<ScrollPosition> &position)
{
    // Cleared first, so each early return ends the ticking; it is set again only when there is a
    // jump to make. From 95 with a step of 16 and a maximum of 100, one tick returns 100 and the
    // next stops.
    m_tickScheduled = false;
    if (!position || m_scrollStep == 0)
        return std::nullopt;
    const qreal maximum = std::max(position->minimum, position->maximum);
    const qreal target = std::clamp(position->pixels + m_scrollStep, position->minimum, maximum);
    if (target == position->pixels)
        return std::nullopt;
    m_tickScheduled = true;
    return target;
}

void ReorderListBoundary::release()
{
    m_scrollStep = 0;
    stopAnchored();
}

} // namespace orvia
