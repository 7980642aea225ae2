#pragma once

#include "ui_kit/quick_window_pointer.h"
#include "ui_kit/reorder_list_boundary.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>

namespace orvia {

class Clock;

// One drag of a row of a reorderable ListView, kept within the list by ReorderListBoundary.
// The page draws the dragged row itself, over the list, at `rowRect`; the list's delegate may
// scroll out of view and be reused meanwhile, so the row drawn is never the delegate.
//
// What scrolls under the row is the list's scroller: the nearest of the list and its ancestors
// that is a Flickable the user can scroll and whose content is longer than its view. For a list
// that scrolls itself (the play queue) that is the list; for one that takes its full height
// inside a scrolling page (the playlist editor's tracks) it is the page. It is looked up when a
// drag begins and kept while it lives. Without one the row goes where it is dragged and
// nothing scrolls.
//
// - begin(scenePoint) starts a drag of the row under the press point when it is one of the
//   first `rowCount` rows, and answers whether it did.
// - moveBy(dy) is each drag update, the pointer's vertical movement since the press (a row
//   moves along the list only): the row is drawn at the nearest place the boundary allows.
//   That place stays where it is in the scroller's view while the scroller scrolls under a
//   still pointer, so `rowRect`, which is in the list's own coordinates, moves when the
//   scroller is a page around the list.
// - While `ticking` holds the page calls tick() once per frame (a FrameAnimation); each tick
//   jumps the scroller's contentY by the step, without animation, up to its end.
// - Releasing the pointer stops the scrolling at once; end(), when the page's handler lets go
//   of the row, then raises dropped(from, to) once, `to` being the row under the dragged row's
//   place in the list's content (the distance scrolled during the drag counts), clamped to the
//   rows. A drag that ends without a release (its grab taken, the pointer cancelled) drops
//   nothing. The list's rows are taken to be of equal height, the dragged row's.
// - keyMove(row, key, modifiers) is the keyboard's way to the same move, from a row's handle:
//   Ctrl+Up and Ctrl+Down raise dropped(row, row - 1) and dropped(row, row + 1), so the page
//   moves the row through the model as a drop does. It answers whether it took the key: not
//   while a drag is held, not for a row outside the first `rowCount`, not past either end.
// - focusEntered(row) is said by a row's handle when it takes the keyboard focus: the row becomes
//   the list's current one. A ListView hands the focus to its current row whenever it re-lays
//   that row out (a move of rows above or below it included), so a current row other than the
//   focused one takes the focus away from the row the keyboard moves; the row's delegate is a
//   focus scope, so the focus handed to it goes back to its handle.
class ReorderListDrag : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The ListView; null detaches (and ends a drag without a drop).
    Q_PROPERTY(QQuickItem *list READ list WRITE setList NOTIFY inputsChanged)
    // How many of the list's rows may be dragged and dropped on (not its footer).
    Q_PROPERTY(int rowCount READ rowCount WRITE setRowCount NOTIFY inputsChanged)
    // The fixed rows above and below the list: with either set, the boundary's anchored mode
    // (the row stays near them, the page scrolls by speed and time).
    Q_PROPERTY(QQuickItem *topAnchor MEMBER m_topAnchor NOTIFY inputsChanged)
    Q_PROPERTY(QQuickItem *bottomAnchor MEMBER m_bottomAnchor NOTIFY inputsChanged)

    Q_PROPERTY(bool active READ isActive NOTIFY changed)
    // The dragged row, -1 when none.
    Q_PROPERTY(int row READ row NOTIFY changed)
    // Where the dragged row is drawn, in the list's coordinates.
    Q_PROPERTY(QRectF rowRect READ rowRect NOTIFY changed)
    Q_PROPERTY(bool ticking READ isTicking NOTIFY tickingChanged)

public:
    explicit ReorderListDrag(QObject *parent = nullptr);
    ~ReorderListDrag() override;

    [[nodiscard]] QQuickItem *list() const { return m_list; }
    void setList(QQuickItem *list);
    [[nodiscard]] int rowCount() const { return m_rowCount; }
    void setRowCount(int count);

    [[nodiscard]] bool isActive() const { return m_row >= 0; }
    [[nodiscard]] int row() const { return m_row; }
    [[nodiscard]] QRectF rowRect() const;
    [[nodiscard]] bool isTicking() const { return m_boundary.tickScheduled(); }
    [[nodiscard]] qreal scrollStep() const { return m_boundary.scrollStep(); }

    Q_INVOKABLE bool begin(QPointF scenePressPosition);
    Q_INVOKABLE void moveBy(qreal dy);
    Q_INVOKABLE void tick();
    Q_INVOKABLE void end();
    Q_INVOKABLE bool keyMove(int row, int key, int modifiers);
    Q_INVOKABLE void focusEntered(int row);

Q_SIGNALS:
    void inputsChanged();
    void changed();
    void tickingChanged();
    void dropped(int from, int to);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(ReorderListDrag)

    // The scroller of the list (see above); null when none can scroll.
    [[nodiscard]] QQuickItem *findScroller() const;
    // The scroller of this drag, or the list when there is none: the frame of the rectangles.
    [[nodiscard]] QQuickItem *frame() const;
    [[nodiscard]] std::optional<ReorderListBoundary::Metrics> metrics() const;
    [[nodiscard]] std::optional<ReorderListBoundary::ScrollPosition> scrollPosition() const;
    // The frame's contentY from its origin, which a ListView moves as it re-lays its rows out.
    [[nodiscard]] qreal offset() const;
    [[nodiscard]] int dropIndex() const;
    // Watches the list's window for the release or cancel of the pointer.
    void listen(bool on);
    // Stops the scrolling; `released`: the pointer was let go, not cancelled.
    void stopScrolling(bool released);
    void finish();

    [[nodiscard]] std::optional<QRectF> anchorBox(QQuickItem *anchor) const;
    [[nodiscard]] bool isAnchored() const { return m_topAnchor || m_bottomAnchor; }

    QPointer<QQuickItem> m_list;
    QPointer<QQuickItem> m_topAnchor;
    QPointer<QQuickItem> m_bottomAnchor;
    QPointer<QQuickItem> m_scroller;
    // The engine's clock, found at the anchored mode's first tick.
    Clock *m_clock = nullptr;
    QuickWindowPointer m_listening;
    int m_rowCount = 0;

    ReorderListBoundary m_boundary;
    int m_row = -1;
    // In frame()'s coordinates.
    QRectF m_startRect;
    qreal m_startOffset = 0;
    QRectF m_rowRect;
    bool m_released = false;
};

} // namespace orvia
