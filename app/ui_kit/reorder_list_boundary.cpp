#include "ui_kit/reorder_list_boundary.h"

#include <algorithm>

namespace orvia {

std::optional<QRectF> ReorderListBoundary::allowed(const std::optional<Metrics> &metrics)
{
    if (!metrics)
        return std::nullopt;
    const QRectF &content = metrics->content;
    const QRectF &viewport = metrics->viewport;
    const qreal left = std::max(content.left(), viewport.left());
    const qreal top = std::max(content.top(), viewport.top());
    const qreal right = std::min(content.right(), viewport.right());
    const qreal bottom = std::min(content.bottom(), viewport.bottom());
    if (right <= left || bottom <= top)
        return viewport;
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QRectF ReorderListBoundary::nearestPositionWithinBoundary(
    const std::optional<Metrics> &metrics, const QRectF &rect)
{
    const std::optional<QRectF> area = allowed(metrics);
    if (!area) {
        m_scrollStep = 0;
        return rect;
    }
    QRectF result;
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
    scrollIfAtEdge(*metrics, result);
    return result;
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
    m_tickScheduled = false;
}

} // namespace orvia
