#pragma once

#include <QtGlobal>

class QQuickItem;

namespace orvia {

// A Flickable's vertical scroll range in its own units (contentY), its margins and origin
// counted: the offset now, the smallest and the largest. The largest may be below the
// smallest when the content is shorter than the view.
struct FlickableRange
{
    qreal pixels = 0;
    qreal minimum = 0;
    qreal maximum = 0;
};

// `flickable` must be a Flickable (a ListView, a GridView …); read through its properties, as
// its class is private to Qt Quick.
[[nodiscard]] FlickableRange verticalRangeOf(const QQuickItem &flickable);

} // namespace orvia
