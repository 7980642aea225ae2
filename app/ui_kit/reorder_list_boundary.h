#pragma once

#include <QRectF>

#include <chrono>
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
//
// The anchored mode, for a list framed by fixed rows inside a scrolling page (the streamer's
// menu order): the row stays within AnchorMargin of the first and last fixed rows (the anchors)
// and of their sides, and never leaves the viewport. Near an edge the page scrolls at a speed
// by the distance into the edge band (MaxSpeed at the edge, never below MinSpeed), in steps of
// the time since the last frame, at most MaxTickStep of it; it stops once the anchor on that
// side is wholly in view (AnchorInset inside the viewport).
class ReorderListBoundary
{
public:
    static constexpr qreal EdgeMargin = 72;
    static constexpr qreal Step = 16;
    static constexpr qreal AnchorMargin = 16;
    static constexpr qreal AnchorInset = 4;
    static constexpr qreal MinSpeed = 240;
    static constexpr qreal MaxSpeed = 720;
    static constexpr std::chrono::milliseconds MaxTickStep{32};

    // The scroller's offset and its range, in its own units (for a Flickable: contentY).
    struct ScrollPosition
    {
        qreal pixels = 0;
        qreal minimum = 0;
        qreal maximum = 0;
    };

    // The fixed rows above and below the list, where they are laid out (none while scrolled
    // away and not built), and the page's scroll position.
    struct Anchors
    {
        std::optional<QRectF> top;
        std::optional<QRectF> bottom;
        std::optional<ScrollPosition> position;
    };

    struct Metrics
    {
        QRectF content;
        QRectF viewport;
        // Set: the anchored mode.
        std::optional<Anchors> anchors = {};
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
    // The anchored mode's frame at `now` (a monotonic time): the first frame after a start only
    // notes the time; later ones advance by the speed times the time since the last (capped).
    // Ticking stops at a closed edge, at the end, or on a step under 0.1 px.
    [[nodiscard]] std::optional<qreal> onTick(const std::optional<Metrics> &metrics,
        const std::optional<ScrollPosition> &position, std::chrono::milliseconds now);

    // The pointer was released or the drag cancelled: no further step.
    void release();

    [[nodiscard]] qreal scrollStep() const { return m_scrollStep; }
    // The anchored mode's speed in pixels per second (negative upwards); 0 when still.
    [[nodiscard]] qreal velocity() const { return m_velocity; }
    [[nodiscard]] bool tickScheduled() const { return m_tickScheduled; }

private:
    void scrollIfAtEdge(const Metrics &metrics, const QRectF &rect);
    void nudge(const Metrics &metrics, const QRectF &rect);
    [[nodiscard]] static std::optional<QRectF> anchoredArea(const Metrics &metrics);
    [[nodiscard]] static bool edgeOpen(const Metrics &metrics, qreal velocity);
    void stopAnchored();

    qreal m_scrollStep = 0;
    qreal m_velocity = 0;
    std::optional<std::chrono::milliseconds> m_lastTick;
    bool m_tickScheduled = false;
};

} // namespace orvia
