/*
 * Carries one list row at a time from press to drop, converting between scene, list and scroller
 * coordinates around a ReorderListBoundary. begin() fixes the scroller, the start rectangle and
 * the start offset; moveBy() and tick() then change the row's place and the scroll offset. An
 * event filter on the window records whether the pointer was released or cancelled, and end()
 * reads that to decide on a drop, so the release has to reach the filter before end() runs. A row
 * index of 0 or more marks the drag as active until finish() resets it.
 */
#include "ui_kit/reorder_list_drag.h"

#include "core/clock.h"
#include "ui_kit/app_clock.h"
#include "ui_kit/flickable_range.h"

#include <QMouseEvent>

#include <algorithm>

namespace orvia {

ReorderListDrag::ReorderListDrag(QObject *parent) : QObject(parent)
{ }

ReorderListDrag::~ReorderListDrag()
{
    listen(false);
}

void ReorderListDrag::setList(QQuickItem *list)
{
    if (m_list == list)
        return;
    // Ended while m_list is still the old list, since the scroller and the rectangles belong to
    // it.
    if (isActive())
        finish();
    m_list = list;
    Q_EMIT inputsChanged();
}

void ReorderListDrag::setRowCount(int count)
{
    if (m_rowCount == count)
        return;
    m_rowCount = count;
    Q_EMIT inputsChanged();
}

bool ReorderListDrag::begin(QPointF scenePressPosition)
{
    if (isActive() || !m_list)
        return false;
    const QPointF at = m_list->mapFromScene(scenePressPosition);
    if (at.x() < 0 || at.y() < 0 || at.x() >= m_list->width() || at.y() >= m_list->height())
        return false;
    // ListView's own lookups, reached by name: its class is private to Qt Quick.
    int index = -1;
    // indexAt() takes content coordinates: with contentY at 300, a press 50 below the list's top
    // looks up 350. The index stays -1 if the call fails, and the range check below then refuses
    // the drag.
    QMetaObject::invokeMethod(m_list, "indexAt", Q_RETURN_ARG(int, index),
        Q_ARG(qreal, m_list->property("contentX").toReal() + at.x()),
        Q_ARG(qreal, m_list->property("contentY").toReal() + at.y()));
    if (index < 0 || index >= m_rowCount)
        return false;
    QQuickItem *item = nullptr;
    QMetaObject::invokeMethod(
        m_list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, index));
    if (!item)
        return false;

    m_boundary = ReorderListBoundary();
    // Has to come before the start rectangle and offset, because frame() and offset() both read
    // m_scroller.
    m_scroller = findScroller();
    m_row = index;
    m_startRect = item->mapRectToItem(frame(), QRectF(0, 0, item->width(), item->height()));
    m_startOffset = offset();
    m_rowRect = m_startRect;
    m_released = false;
    listen(true);
    Q_EMIT changed();
    return true;
}

QRectF ReorderListDrag::rowRect() const
{
    QQuickItem *from = frame();
    // Mapped at each read and not stored, because a scrolling page changes the mapping while
    // m_rowRect stays the same.
    if (!isActive() || !from || from == m_list)
        return m_rowRect;
    return m_list->mapRectFromItem(from, m_rowRect);
}

void ReorderListDrag::moveBy(qreal dy)
{
    // An update arriving after the release would otherwise start the ticking again and shift the
    // drop place.
    if (!isActive() || m_released)
        return;
    const bool wasTicking = isTicking();
    // Each update starts from m_startRect, not from the clamped m_rowRect, so a pointer that
    // overshot the limit must come back to it before the row leaves the edge.
    const QRectF rect
        = m_boundary.nearestPositionWithinBoundary(metrics(), m_startRect.translated(0, dy));
    if (rect != m_rowRect) {
        m_rowRect = rect;
        Q_EMIT changed();
    }
    if (isTicking() != wasTicking)
        Q_EMIT tickingChanged();
}

void ReorderListDrag::tick()
{
    const bool wasTicking = isTicking();
    // Metrics are measured anew for each anchored frame, as the last jump has moved the anchors
    // within the view.
    const std::optional<qreal> target = isAnchored()
        ? m_boundary.onTick(metrics(), scrollPosition(), clockFor(*this, m_clock).monotonicNow())
        : m_boundary.onTick(scrollPosition());
    if (target && m_scroller) {
        m_scroller->setProperty("contentY", *target);
        // A page scrolled around the list moves the list under the row.
        if (m_scroller != m_list)
            Q_EMIT changed();
    }
    if (isTicking() != wasTicking)
        Q_EMIT tickingChanged();
}

void ReorderListDrag::end()
{
    if (!isActive())
        return;
    // The outcome is copied out before finish() clears the row, its rectangle and the scroller
    // that dropIndex() needs. The signal comes last, so its handler finds the drag over and may
    // begin another. Both indexes are equal when the row ends where it began.
    const bool drop = m_released;
    const int from = m_row;
    const int to = dropIndex();
    finish();
    if (drop)
        Q_EMIT dropped(from, to);
}

bool ReorderListDrag::keyMove(int row, int key, int modifiers)
{
    // Other bits, such as the keypad modifier, are masked off so that they do not spoil the match,
    // while Ctrl+Shift+Up is still refused.
    const auto held = Qt::KeyboardModifiers(modifiers)
        & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held != Qt::ControlModifier || (key != Qt::Key_Up && key != Qt::Key_Down))
        return false;
    const int to = key == Qt::Key_Up ? row - 1 : row + 1;
    if (isActive() || row < 0 || row >= m_rowCount || to < 0 || to >= m_rowCount)
        return false;
    Q_EMIT dropped(row, to);
    return true;
}

void ReorderListDrag::focusEntered(int row)
{
    if (m_list && row >= 0 && row < m_rowCount)
        m_list->setProperty("currentIndex", row);
}

bool ReorderListDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_listening)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // Another button let go while the dragging one is held does not end the drag.
        if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
            stopScrolling(true);
        break;
    case QEvent::TouchEnd:
        stopScrolling(true);
        break;
    case QEvent::TouchCancel:
        stopScrolling(false);
        break;
    default:
        break;
    }
    // The event is never consumed, so the window still delivers it to the page's handlers.
    return false;
}

QQuickItem *ReorderListDrag::findScroller() const
{
    for (QQuickItem *item = m_list; item; item = item->parentItem()) {
        // A list the user cannot scroll, or one shorter than its view, scrolls nothing: its
        // page may.
        if (!item->inherits("QQuickFlickable") || !item->property("interactive").toBool()
            || item->height() <= 0)
            continue;
        const FlickableRange range = verticalRangeOf(*item);
        if (range.maximum > range.minimum)
            return item;
    }
    return nullptr;
}

QQuickItem *ReorderListDrag::frame() const
{
    return m_scroller ? m_scroller.data() : m_list.data();
}

std::optional<ReorderListBoundary::Metrics> ReorderListDrag::metrics() const
{
    if (!m_list || !m_scroller || !m_list->window() || m_list->width() <= 0
        || m_list->height() <= 0)
        return std::nullopt;
    const QVariant orientation = m_list->property("orientation");
    // An item without this property gives an invalid value and is treated as vertical.
    if (orientation.isValid() && orientation.toInt() == Qt::Horizontal)
        return std::nullopt;
    // The whole list, its scrolled-away rows included, where the scroller shows it.
    const QRectF content(0,
        m_list->property("originY").toReal() - m_list->property("contentY").toReal(),
        m_list->width(), m_list->property("contentHeight").toReal());
    // For a list scrolled by 300, content starts at -300 in the list's own coordinates, and is
    // then carried over to the scroller's.
    ReorderListBoundary::Metrics metrics{
        .content = m_scroller->mapRectFromItem(m_list, content),
        .viewport = QRectF(0, 0, m_scroller->width(), m_scroller->height()),
    };
    if (isAnchored()) {
        metrics.anchors = ReorderListBoundary::Anchors{.top = anchorBox(m_topAnchor),
            .bottom = anchorBox(m_bottomAnchor),
            .position = scrollPosition()};
    }
    return metrics;
}

std::optional<QRectF> ReorderListDrag::anchorBox(QQuickItem *anchor) const
{
    // An anchor in another window shares no scene with the scroller, so mapping between them would
    // give no useful place. With no box, the boundary uses the viewport's edge on that side.
    if (!anchor || !m_scroller || !anchor->isVisible() || anchor->width() <= 0
        || anchor->height() <= 0 || anchor->window() != m_scroller->window())
        return std::nullopt;
    return m_scroller->mapRectFromItem(anchor, QRectF(0, 0, anchor->width(), anchor->height()));
}

std::optional<ReorderListBoundary::ScrollPosition> ReorderListDrag::scrollPosition() const
{
    if (!m_scroller || m_scroller->height() <= 0)
        return std::nullopt;
    const FlickableRange range = verticalRangeOf(*m_scroller);
    return ReorderListBoundary::ScrollPosition{.pixels = range.pixels,
        .minimum = range.minimum,
        .maximum = std::max(range.minimum, range.maximum)};
}

qreal ReorderListDrag::offset() const
{
    const QQuickItem *scrolled = frame();
    if (!scrolled)
        return 0;
    return scrolled->property("contentY").toReal() - scrolled->property("originY").toReal();
}

int ReorderListDrag::dropIndex() const
{
    const qreal height = m_startRect.height();
    if (height <= 0 || m_rowCount <= 0)
        return m_row;
    // Where the row is drawn now against where it started, both in the list's content: the
    // list may have scrolled under a still pointer.
    const qreal moved = (m_rowRect.top() + offset()) - (m_startRect.top() + m_startOffset);
    // For example, row 2 of height 50 starts at 100 with offset 0 and is drawn at 130 after
    // scrolling by 200: it moved 230, or 4.6 rows, rounded to 5, so it lands on row 7 if there are
    // that many.
    return std::clamp(m_row + qRound(moved / height), 0, m_rowCount - 1);
}

void ReorderListDrag::listen(bool on)
{
    QQuickWindow *window = on && m_list ? m_list->window() : nullptr;
    // Also makes a repeated call harmless: finish() calls listen(false) again after
    // stopScrolling() has done so.
    if (window == m_listening)
        return;
    if (m_listening)
        m_listening->removeEventFilter(this);
    m_listening = window;
    if (m_listening)
        m_listening->installEventFilter(this);
}

// Leaves m_row and m_rowRect alone, so the row stays drawn in its place until end().
void ReorderListDrag::stopScrolling(bool released)
{
    m_released = released;
    const bool wasTicking = isTicking();
    m_boundary.release();
    listen(false);
    if (wasTicking)
        Q_EMIT tickingChanged();
}

void ReorderListDrag::finish()
{
    // Read before release() clears the flag, or the change could not be noticed.
    const bool wasTicking = isTicking();
    listen(false);
    m_boundary.release();
    m_row = -1;
    m_rowRect = QRectF();
    m_scroller = nullptr;
    m_released = false;
    Q_EMIT changed();
    if (wasTicking)
        Q_EMIT tickingChanged();
}

} // namespace orvia

#include "moc_reorder_list_drag.cpp"
