#pragma once

#include <QQuickItem>

namespace orvia {

// Where the keyboard focus is: a ring in the brand colour just outside the edges of the
// control that holds it, drawn above the control's content, so it shows over any fill and in
// either colour scheme. The control creates it as its child and shows it while it has the
// active focus. It takes no pointer and is not in the accessibility tree.
class FocusRing : public QQuickItem
{
    Q_OBJECT

public:
    explicit FocusRing(QQuickItem *control);
    ~FocusRing() override;

    bool contains(const QPointF &point) const override;

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;

private:
    Q_DISABLE_COPY_MOVE(FocusRing)

    void follow();
};

} // namespace orvia
