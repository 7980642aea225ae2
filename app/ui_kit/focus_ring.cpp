#include "ui_kit/focus_ring.h"

#include "ui_kit/control_theme.h"
#include "ui_kit/theme.h"

#include <QQuickWindow>
#include <QSGRectangleNode>

#include <array>

namespace orvia {

FocusRing::FocusRing(QQuickItem *control) : QQuickItem(control)
{
    setObjectName(QStringLiteral("focusRing"));
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::NoButton);
    // Above anything the control draws.
    setZ(1'000'000);
    followParent();
}

FocusRing::~FocusRing() = default;

bool FocusRing::contains(const QPointF &) const
{
    return false;
}

void FocusRing::showWhileFocused(QQuickItem *control, FocusRing *&ring, bool focused)
{
    if (focused && !ring)
        ring = new FocusRing(control);
    if (ring)
        ring->setVisible(focused);
}

void FocusRing::setInside(bool inside)
{
    if (m_inside == inside)
        return;
    m_inside = inside;
    Q_EMIT insideChanged();
    follow();
}

void FocusRing::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged)
        followParent();
}

void FocusRing::followParent()
{
    disconnect(m_widthFollow);
    disconnect(m_heightFollow);
    if (QQuickItem *control = parentItem()) {
        m_widthFollow = connect(control, &QQuickItem::widthChanged, this, &FocusRing::follow);
        m_heightFollow = connect(control, &QQuickItem::heightChanged, this, &FocusRing::follow);
    }
    follow();
}

void FocusRing::follow()
{
    const qreal ring = m_inside ? 0 : ControlTheme::focusRingWidth();
    const QQuickItem *control = parentItem();
    if (!control)
        return;
    setPosition({-ring, -ring});
    setSize({control->width() + 2 * ring, control->height() + 2 * ring});
    update();
}

QSGNode *FocusRing::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    QSGNode *node = old;
    if (!node) {
        node = new QSGNode;
        for (int side = 0; side < 4; ++side) {
            QSGRectangleNode *edge = window()->createRectangleNode();
            edge->setColor(Theme::brand());
            node->appendChildNode(edge);
        }
    }
    const qreal ring = ControlTheme::focusRingWidth();
    const qreal w = width();
    const qreal h = height();
    const std::array<QRectF, 4> edges{QRectF(0, 0, w, ring), QRectF(0, h - ring, w, ring),
        QRectF(0, ring, ring, h - 2 * ring), QRectF(w - ring, ring, ring, h - 2 * ring)};
    QSGNode *child = node->firstChild();
    for (const QRectF &edge : edges) {
        static_cast<QSGRectangleNode *>(child)->setRect(edge);
        child = child->nextSibling();
    }
    return node;
}

} // namespace orvia

#include "moc_focus_ring.cpp"
