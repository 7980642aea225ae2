#pragma once

#include <QMetaObject>
#include <QQmlEngine>
#include <QQuickItem>

namespace orvia {

// Where the keyboard focus is: a ring in the brand colour just outside the edges of the
// control that holds it, drawn above the control's content, so it shows over any fill and in
// either colour scheme. The control creates it as its child and shows it while it has the
// active focus; in QML it is declared inside the control, its `visible` bound to the
// control's (visual) focus. It follows the size of the item it is a child of, takes no
// pointer and is not in the accessibility tree.
class FocusRing : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit FocusRing(QQuickItem *control = nullptr);
    ~FocusRing() override;

    bool contains(const QPointF &point) const override;

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    Q_DISABLE_COPY_MOVE(FocusRing)

    void followParent();
    void follow();

    QMetaObject::Connection m_widthFollow;
    QMetaObject::Connection m_heightFollow;
};

} // namespace orvia
