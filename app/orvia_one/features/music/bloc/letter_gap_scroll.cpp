/*
 * Maps scroll offsets to item indexes and keeps the rows on screen in place when others arrive
 * above them. insertedAboveShift() works out the distance, a PendingScrollShift carries it, and
 * settle() spends it. Physics objects made by applyTo() share that one pending value, so whichever
 * settles first uses it up. A caller saves flickableOffset() before the model changes, lays the
 * views out with relayoutListSlivers(), then passes the saved offset to settle().
 */
#include "orvia_one/features/music/bloc/letter_gap_scroll.h"

#include <QQuickItem>

#include <algorithm>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The largest index in [0, count - 1] whose offset is at most `limit`; 0 when none is.
int lastIndexAtOrBefore(int count, const ScrollOffsetFor &offsetFor, qreal limit)
{
    int low = 0;
    int high = count - 1;
    int found = 0;
    // With offsets 0, 0, 100, 100, 200, 200 and limit 150 the middles are 2, 4 and 3, which ends
    // at 3: among the equal offsets of one row the last index wins.
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        if (offsetFor(middle) <= limit) {
            found = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return found;
}

bool isItemView(const QQuickItem *item)
{
    // Tested by class name because QQuickItemView is not in Qt's public headers; ListView and
    // GridView both derive from it.
    return item->inherits("QQuickItemView");
}

void relayoutBelow(QQuickItem *item)
{
    if (isItemView(item)) {
        // A view's own delegates may hold views of their own (carousels); they lay themselves
        // out when their row does.
        QMetaObject::invokeMethod(item, "forceLayout");
        return;
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        relayoutBelow(child);
}

qreal real(const QQuickItem *item, const char *name)
{
    return item->property(name).toReal();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

VisibleIndexRange visibleIndexRange(
    int columns, int count, const ScrollOffsetFor &offsetFor, qreal pixels, qreal viewportExtent)
{
    if (count < 1)
        return {};
    const int perRow = std::max(columns, 1);
    const int first = lastIndexAtOrBefore(count, offsetFor, pixels);
    // The limit is the viewport's last pixel: at offset 100 with extent 200 it is 299, so a row
    // starting at 300 is left out.
    const int last = lastIndexAtOrBefore(count, offsetFor, pixels + viewportExtent - 1);
    // The search gives the last item of the top row, so it is taken back to the row's start: with
    // 3 columns, 5 becomes 3.
    return {.first = first - first % perRow, .last = last};
}

qreal insertedAboveShift(const QStringList &newKeys, const QStringList &oldKeys, int columns,
    const ScrollOffsetFor &offsetFor, qreal pixels)
{
    if (oldKeys.isEmpty() || newKeys.size() <= oldKeys.size())
        return 0;
    const int anchor = visibleIndexRange(columns, int(oldKeys.size()), offsetFor, pixels, 1).first;
    const QString &key = oldKeys.at(anchor);
    if (key.isEmpty())
        return 0;
    // A vanished key gives -1, which the next test turns into 0 together with items that stayed or
    // moved up.
    const qsizetype newIndex = newKeys.indexOf(key);
    if (anchor >= newIndex)
        return 0;
    // In 2 columns with rows 100 high, an item going from index 2 to 6 gives 300 - 100 = 200.
    return offsetFor(int(newIndex)) - offsetFor(anchor);
}

void relayoutListSlivers(QQuickItem *scrollView)
{
    if (!scrollView || !scrollView->window())
        return;
    relayoutBelow(scrollView);
}

ShiftCompensatingScrollPhysics::ShiftCompensatingScrollPhysics(
    std::shared_ptr<PendingScrollShift> pendingShift, QQuickItem *flickable)
    : m_pendingShift(std::move(pendingShift)), m_flickable(flickable)
{ }

ShiftCompensatingScrollPhysics ShiftCompensatingScrollPhysics::applyTo(QQuickItem *flickable) const
{
    return ShiftCompensatingScrollPhysics(m_pendingShift, flickable);
}

qreal ShiftCompensatingScrollPhysics::adjustPositionForNewDimensions(qreal parentOffset)
{
    if (!m_pendingShift || m_pendingShift->value == 0)
        return parentOffset;
    const qreal shift = m_pendingShift->value;
    m_pendingShift->value = 0;
    return parentOffset + shift;
}

bool ShiftCompensatingScrollPhysics::settle(qreal offsetBefore)
{
    // Returning here leaves the pending value untouched, so a Flickable that is already destroyed
    // does not use it up.
    if (!m_flickable || !m_pendingShift || m_pendingShift->value == 0)
        return false;
    setFlickableOffset(m_flickable, adjustPositionForNewDimensions(offsetBefore));
    return true;
}

qreal flickableOffset(const QQuickItem *flickable)
{
    if (!flickable)
        return 0;
    return real(flickable, "contentY") - real(flickable, "originY") + real(flickable, "topMargin");
}

void setFlickableOffset(QQuickItem *flickable, qreal offset)
{
    if (!flickable)
        return;
    // Exact inverse of flickableOffset(): with originY -200 and topMargin 20, offset 0 writes
    // contentY -220.
    flickable->setProperty(
        "contentY", real(flickable, "originY") + offset - real(flickable, "topMargin"));
}

qreal flickableMaxOffset(const QQuickItem *flickable)
{
    if (!flickable)
        return 0;
    return std::max<qreal>(0,
        real(flickable, "contentHeight") + real(flickable, "topMargin")
            + real(flickable, "bottomMargin") - flickable->height());
}

} // namespace orvia
