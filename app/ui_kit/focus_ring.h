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
// pointer and is not in the accessibility tree. `inside` draws it just within the control's
// edges instead, for a control that a clipping strip holds edge to edge (the tabs).
class FocusRing : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool inside READ isInside WRITE setInside NOTIFY insideChanged)

public:
    explicit FocusRing(QQuickItem *control = nullptr);
    ~FocusRing() override;

    // Shows the ring of `control` while it has the active focus, making it the first time;
    // `ring` is where the control keeps it (null until then; the control owns it).
    static void showWhileFocused(QQuickItem *control, FocusRing *&ring, bool focused);

    bool contains(const QPointF &point) const override;
    bool isInside() const { return m_inside; }
    void setInside(bool inside);

Q_SIGNALS:
    void insideChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    Q_DISABLE_COPY_MOVE(FocusRing)

    void followParent();
    void follow();

    bool m_inside = false;
    QMetaObject::Connection m_widthFollow;
    QMetaObject::Connection m_heightFollow;
};

} // namespace orvia
