#pragma once

#include <QPointer>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>

class QQuickItem;

namespace orvia {

// The scroll arithmetic of the letter-seekable grids (the albums tab, the division lists, the
// album grid of a favourite folder). Indexes are the grid's rows of the list model, `columns`
// a row; `offsetFor` maps an index to the scroll offset at which its row starts, and never
// decreases with the index. Offsets count from the top of the grid's content (0: the grid
// scrolled to its top).
using ScrollOffsetFor = std::function<qreal(int index)>;

struct VisibleIndexRange
{
    int first = 0;
    int last = 0;

    friend bool operator==(const VisibleIndexRange &, const VisibleIndexRange &) = default;
};

// The first index of the row at the top of the viewport and the last index whose row starts
// inside it, for a viewport of `viewportExtent` at offset `pixels`; (0, 0) for no items. Both
// are found by binary search, so a scroll costs O(log count) offset computations. `columns`
// below 1 counts as 1.
[[nodiscard]] VisibleIndexRange visibleIndexRange(
    int columns, int count, const ScrollOffsetFor &offsetFor, qreal pixels, qreal viewportExtent);

// How far the offset must grow so that the item at the top of the viewport stays there once
// the rows `newKeys` replace `oldKeys`: the offset of its new row less that of its old row.
// Keys are the rows' selection keys; an empty key is a row with no item yet (a placeholder),
// which is never followed. 0 when nothing was inserted above that item: no old rows, no more
// new rows than old, a placeholder or vanished item at the top, or one that moved up.
[[nodiscard]] qreal insertedAboveShift(const QStringList &newKeys, const QStringList &oldKeys,
    int columns, const ScrollOffsetFor &offsetFor, qreal pixels);

// Makes the list and grid views of `scrollView` (the item itself when it is one, else those
// below it) lay out again now, so their content height follows the model at once. Nothing for
// null or for a view not in a window.
void relayoutListSlivers(QQuickItem *scrollView);

// The scroll offset still to be added when the grid's content changes its dimensions.
struct PendingScrollShift
{
    qreal value = 0;
};

// The correction that keeps the rows on screen still when rows arrive above them, over one
// Flickable (its contentY, originY and topMargin are read and written; offsets as above).
//
// Qt's item views already move their origin for whole rows inserted above the view, which
// leaves the offset from the content's top grown by those rows; rows that change in place (a
// sparse list's placeholders filled, an item that moved to another row) move nothing. The
// shift is therefore applied to the offset the list had before the change, not to the one the
// view kept: the rows on screen end where the shift puts them whether or not the view moved
// its origin.
class ShiftCompensatingScrollPhysics
{
public:
    ShiftCompensatingScrollPhysics(
        std::shared_ptr<PendingScrollShift> pendingShift, QQuickItem *flickable = nullptr);

    // The same physics over another Flickable, holding the same pending shift.
    [[nodiscard]] ShiftCompensatingScrollPhysics applyTo(QQuickItem *flickable) const;

    // The offset to take after a change of the content's dimensions: `parentOffset` plus the
    // pending value, which is then 0.
    [[nodiscard]] qreal adjustPositionForNewDimensions(qreal parentOffset);

    // After the view laid out a change (relayoutListSlivers): when a shift is pending, moves
    // the Flickable to `offsetBefore`, the offset it had before the change, plus the shift,
    // and answers true. Nothing without a Flickable.
    bool settle(qreal offsetBefore);

    [[nodiscard]] const std::shared_ptr<PendingScrollShift> &pendingShift() const
    {
        return m_pendingShift;
    }
    [[nodiscard]] QQuickItem *flickable() const { return m_flickable; }

private:
    std::shared_ptr<PendingScrollShift> m_pendingShift;
    QPointer<QQuickItem> m_flickable;
};

// The offset of a Flickable as these functions count it, and a jump to one. 0 and nothing for
// null.
[[nodiscard]] qreal flickableOffset(const QQuickItem *flickable);
void setFlickableOffset(QQuickItem *flickable, qreal offset);
// The largest offset the Flickable scrolls to (0 when its content is shorter than it).
[[nodiscard]] qreal flickableMaxOffset(const QQuickItem *flickable);

} // namespace orvia
