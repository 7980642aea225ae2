#include "ui_kit/flickable_range.h"

#include <QQuickItem>

namespace orvia {

FlickableRange verticalRangeOf(const QQuickItem &flickable)
{
    const qreal originY = flickable.property("originY").toReal();
    const qreal minimum = originY - flickable.property("topMargin").toReal();
    const qreal maximum = originY + flickable.property("contentHeight").toReal()
        + flickable.property("bottomMargin").toReal() - flickable.height();
    return FlickableRange{
        .pixels = flickable.property("contentY").toReal(), .minimum = minimum, .maximum = maximum};
}

} // namespace orvia
