#pragma once

#include <QRectF>

#include <optional>

namespace orvia {

// Where the dragged row of a reorderable list may be drawn, and the scrolling by itself of the
// list while the row is held near its top or bottom edge. One boundary serves one drag.
//
// All rectangles are in one top-left based frame shared by the list and its scroller:
// - content: the whole list, scrolled away parts included (its top is above the viewport's
//   top by the scroll offset);
// - viewport: the box of the scroller that shows it.
// Without metrics (a horizontal list, one that is not laid out, or one that cannot scroll) a
// row is drawn where it is dragged and nothing scrolls.
//
// The row stays within the visible part of the list: the intersection of content and
// viewport, or the viewport itself when they do not overlap. A row that does not fit there is
// drawn at its top-left corner, cut to its size. While the row is within EdgeMargin of the
// viewport's top or bottom and list content lies beyond that edge, the step is -Step or +Step
// pixels per frame (negative upwards), else 0; the owner asks for a frame while tickScheduled()
// holds and calls onTick() on it. A release or a cancel of the pointer stops it at once.
class ReorderListBoundary
{
public:
    static constexpr qreal EdgeMargin = 72;
    static constexpr qreal Step = 16;

    struct Metrics
    {
        QRectF content;
        QRectF viewport;
    };

    // The scroller's offset and its range, in its own units (for a Flickable: contentY).
    struct ScrollPosition
    {
        qreal pixels = 0;
        qreal minimum = 0;
        qreal maximum = 0;
    };

    // The area the row may be drawn over; nothing without metrics.
    [[nodiscard]] static std::optional<QRectF> allowed(const std::optional<Metrics> &metrics);

    // For a drag update that puts the row at `rect`: the rectangle to draw it at. Sets the step
    // from that rectangle, and schedules a tick when the step is not 0 and none is pending.
    QRectF nearestPositionWithinBoundary(const std::optional<Metrics> &metrics, const QRectF &rect);

    // The frame came: the offset to jump to, after which the next frame ticks again; nothing
    // when the step is 0, there is no position or the end is reached (ticking stops until a
    // later drag update finds the row at an edge again).
    [[nodiscard]] std::optional<qreal> onTick(const std::optional<ScrollPosition> &position);

    // The pointer was released or the drag cancelled: no further step.
    void release();

    [[nodiscard]] qreal scrollStep() const { return m_scrollStep; }
    [[nodiscard]] bool tickScheduled() const { return m_tickScheduled; }

private:
    void scrollIfAtEdge(const Metrics &metrics, const QRectF &rect);

    qreal m_scrollStep = 0;
    bool m_tickScheduled = false;
};

} // namespace orvia
