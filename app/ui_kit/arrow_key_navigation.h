#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

class QQuickWindow;

namespace orvia {

// Arrow keys inside a list, a grid or a tab bar, as a desktop list is driven: an arrow moves
// the keyboard focus from the control that holds it to the same control (by its place among
// the item's focusable controls, else the first) of the neighbouring item, scrolls that item
// into view and draws its focus (the kit's ring, a Qt control's visual focus). Enter and Space
// then activate it as they do any control; on a Qt button, which takes only Space, Enter and
// Return are handed on as Space.
//
// The keys by `view`:
// - a vertical ListView: Up and Down; a horizontal one: Left and Right;
// - a GridView: Left and Right one cell, Up and Down one row (swapped for a top-to-bottom
//   flow, Left and Right mirrored right to left); Down from a row above a short last row
//   goes to the last item;
// - a TabBar (any Container): Left and Right;
// - a plain Flickable (a scrolling page of rows, such as a settings pane): Up and Down, from
//   the row (the outermost control Tab stops on) that holds the focus to the next one wholly
//   below or above it, scrolled into the page's view; a control inside it that takes the
//   focus otherwise (Tab, Backtab, a page that gives it) is scrolled into view too, unless a
//   mouse button is down (a click lands on what the user sees, and must not move it);
// - a Row or a RowLayout (a strip of tabs drawn by hand): Left and Right between its cells,
//   mirrored right to left.
// A key on the view's own axis at its first or last item is taken and does nothing, so the
// view does not move its current index under the focus; a key across the axis goes on up to
// an outer view (Up and Down leave a row of covers for the list around it). Down from the
// list's header enters its first item, Up from its footer its last. Keys with Ctrl, Alt or
// Meta, keys a text field holds, and other keys from outside the items pass on.
//
// One helper per view: a second one set to the same view stands back.
class ArrowKeyNavigation : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)

public:
    explicit ArrowKeyNavigation(QObject *parent = nullptr);
    ~ArrowKeyNavigation() override;

    [[nodiscard]] QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void viewChanged();

private:
    Q_DISABLE_COPY_MOVE(ArrowKeyNavigation)

    enum class Kind { None, List, Grid, Tabs, Rows, Strip };

    void release();
    // Watches `window` for the focus moving into a page of rows.
    void followWindow(QQuickWindow *window);
    void revealFocus();
    // Whether the key was this view's to take.
    bool handleKey(QKeyEvent *event);
    [[nodiscard]] int indexHolding(QQuickItem *focus) const;
    [[nodiscard]] int targetIndex(int from, int key, bool &onAxis) const;
    // The item a key from the header (Down, or Right in a horizontal list) or the footer (Up,
    // Left) enters: the first or the last; -1 for any other key or place.
    [[nodiscard]] int entryIndex(QQuickItem *focus, int key) const;
    [[nodiscard]] QQuickItem *itemAt(int index) const;
    // The keys of a page of rows or a strip of cells, which are no item view: their stops are
    // the outermost controls inside.
    bool handleLineKey(QQuickItem *focus, int key);
    // Scrolls the page so that `item` shows whole (its top, when taller than the page).
    void scrollIntoView(QQuickItem *item) const;
    [[nodiscard]] int count() const;

    QPointer<QQuickItem> m_view;
    // Where the keys are caught: the view, or the list a tab bar lays its tabs out in (that
    // list would otherwise take Left and Right for its own current index first).
    QPointer<QQuickItem> m_watched;
    Kind m_kind = Kind::None;
    QMetaObject::Connection m_windowFollow;
    QMetaObject::Connection m_focusFollow;
};

} // namespace orvia
