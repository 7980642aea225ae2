/*
 * Moves the keyboard focus between the items of one view by filtering the key presses that reach
 * it. setView() sorts the view into a Kind by its class name, marks it and installs the filter.
 * eventFilter() passes key presses to handleKey(), whose true result ends the event and whose
 * false lets it travel on. Item views and tab bars are walked by index, pages of rows and strips
 * by the controls found inside them. For a page of rows, the window's focus changes are followed
 * as well. release() undoes all this through m_view and m_watched.
 */
#include "ui_kit/arrow_key_navigation.h"

#include "ui_kit/flickable_range.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaEnum>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Marks a view that has its helper, so a second one stands back.
constexpr const char *NavigatedMark = "_orviaArrowKeyNavigation";

// The controls Tab stops on inside `item` (itself included), in the order Tab meets them.
QList<QQuickItem *> focusableControls(QQuickItem *item)
{
    // A hidden or disabled item ends the walk for everything below it. An item comes before its
    // children, so rows built alike give lists whose positions match.
    QList<QQuickItem *> controls;
    if (!item->isVisible() || !item->isEnabled())
        return controls;
    if (item->activeFocusOnTab())
        controls.append(item);
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        controls.append(focusableControls(child));
    return controls;
}

// The outermost controls Tab stops on inside `item`, in the order Tab meets them: a control
// inside another one (a row's switch) belongs to it.
QList<QQuickItem *> outermostControls(QQuickItem *item)
{
    QList<QQuickItem *> controls;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (!child->isVisible() || !child->isEnabled())
            continue;
        if (child->activeFocusOnTab())
            controls.append(child);
        else
            controls.append(outermostControls(child));
    }
    return controls;
}

// Place of the first control that is `focus` or contains it. Not found also gives 0, so the result
// can index a non-empty list once it is capped to that list's size.
int ordinalHolding(const QList<QQuickItem *> &controls, const QQuickItem *focus)
{
    for (int at = 0; at < controls.size(); ++at) {
        if (controls.at(at) == focus || controls.at(at)->isAncestorOf(focus))
            return at;
    }
    return 0;
}

// Reads the value by name from the view's meta-object, which needs no header of the item view
// classes and also finds enums of base classes. A type without that enum gives 0.
int positionMode(const QQuickItem *view, const char *name)
{
    const QMetaObject *meta = view->metaObject();
    const int at = meta->indexOfEnumerator("PositionMode");
    return at < 0 ? 0 : meta->enumerator(at).keyToValue(name);
}

bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ArrowKeyNavigation::ArrowKeyNavigation(QObject *parent) : QObject(parent)
{ }

ArrowKeyNavigation::~ArrowKeyNavigation()
{
    release();
}

void ArrowKeyNavigation::setView(QQuickItem *view)
{
    if (m_view == view)
        return;
    // Must come before m_view changes: release() clears the mark on the view that m_view names.
    release();
    m_view = view;
    Q_EMIT viewChanged();
    // When another helper has marked the view, m_view still names it but m_watched stays null, so
    // no filter is installed and release() leaves the other helper's mark alone.
    if (!view || view->property(NavigatedMark).toBool())
        return;
    // Grid and list views are Flickables too, so they are tested before the plain Flickable; in
    // the other order they would be taken for pages of rows.
    if (view->inherits("QQuickGridView"))
        m_kind = Kind::Grid;
    else if (view->inherits("QQuickListView"))
        m_kind = Kind::List;
    else if (view->inherits("QQuickContainer"))
        m_kind = Kind::Tabs;
    else if (view->inherits("QQuickFlickable"))
        m_kind = Kind::Rows;
    else if (view->inherits("QQuickRow") || view->inherits("QQuickRowLayout"))
        m_kind = Kind::Strip;
    else
        return;
    m_watched = view;
    if (m_kind == Kind::Tabs) {
        auto *strip = view->property("contentItem").value<QQuickItem *>();
        if (strip && strip->inherits("QQuickListView"))
            m_watched = strip;
    }
    view->setProperty(NavigatedMark, true);
    m_watched->installEventFilter(this);
    if (m_kind == Kind::Rows) {
        // A page may get its window later or move to another one, so the window is followed; the
        // direct call covers a window that is already there.
        m_windowFollow
            = connect(view, &QQuickItem::windowChanged, this, &ArrowKeyNavigation::followWindow);
        followWindow(view->window());
    }
}

void ArrowKeyNavigation::followWindow(QQuickWindow *window)
{
    // Without this the previous window's focus changes would go on calling revealFocus(). A null
    // window leaves nothing connected.
    disconnect(m_focusFollow);
    if (window) {
        m_focusFollow = connect(
            window, &QQuickWindow::activeFocusItemChanged, this, &ArrowKeyNavigation::revealFocus);
    }
}

// Has to run as a slot: the window comes from sender(), so with no signal behind the call nothing
// is scrolled.
void ArrowKeyNavigation::revealFocus()
{
    if (!m_view || m_kind != Kind::Rows || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    // A window on its way out is by then only a QWindow, which the cast does not take.
    const auto *window = qobject_cast<QQuickWindow *>(sender());
    QQuickItem *focus = window ? window->activeFocusItem() : nullptr;
    const auto *content = m_view->property("contentItem").value<QQuickItem *>();
    if (focus && content && content->isAncestorOf(focus))
        scrollIntoView(focus);
}

void ArrowKeyNavigation::release()
{
    disconnect(m_windowFollow);
    disconnect(m_focusFollow);
    if (m_watched)
        m_watched->removeEventFilter(this);
    // A non-null m_watched shows that this helper set the mark. Clearing it lets another helper
    // take the view. Both pointers turn null when their item is destroyed, so either may be gone
    // by now.
    if (m_watched && m_view)
        m_view->setProperty(NavigatedMark, QVariant());
    m_watched = nullptr;
    m_kind = Kind::None;
}

bool ArrowKeyNavigation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watched && event->type() == QEvent::KeyPress && m_view)
        return handleKey(static_cast<QKeyEvent *>(event));
    return QObject::eventFilter(watched, event);
}

bool ArrowKeyNavigation::handleKey(QKeyEvent *event)
{
    const int key = event->key();
    // Keypad and Shift are masked out, so keypad arrows and Shift with an arrow act as plain
    // arrows. The focus must lie inside the view: isAncestorOf() is false for the view itself.
    const Qt::KeyboardModifiers modifiers
        = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    QQuickWindow *window = m_view->window();
    QQuickItem *focus = window ? window->activeFocusItem() : nullptr;
    if (modifiers != Qt::NoModifier || !focus || !m_view->isAncestorOf(focus)
        || focus->inherits("QQuickTextInput") || focus->inherits("QQuickTextEdit"))
        return false;

    if (m_kind == Kind::Tabs && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // Repeats from a held Enter are not turned into further clicks; they pass on.
        if (!focus->inherits("QQuickAbstractButton") || event->isAutoRepeat())
            return false;
        // A Qt button presses on Space only; a tab is chosen by Enter as well.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        // A button clicks on the release, and without one it would stay pressed.
        QKeyEvent lift(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(focus, &press);
        QCoreApplication::sendEvent(focus, &lift);
        return true;
    }
    if (!isArrow(key))
        return false;
    if (m_kind == Kind::Rows || m_kind == Kind::Strip)
        return handleLineKey(focus, key);

    // An item holding the focus gives from >= 0; a header or footer gives -1 and entryIndex()
    // decides instead. At item 0 of a vertical list, Up gives to = -1 with onAxis true, so the key
    // is taken and nothing moves.
    const int from = indexHolding(focus);
    bool onAxis = false;
    const int to = from >= 0 ? targetIndex(from, key, onAxis) : entryIndex(focus, key);
    if (from < 0 && to < 0)
        return false;
    if (from >= 0 && !onAxis)
        return false;
    if (to < 0 || to >= count() || to == from)
        return true;

    // Scrolling comes before the target is looked up, since an item far outside the view may have
    // no delegate until then. For tabs the call goes to the inner list, as the container itself is
    // no item view.
    QQuickItem *const positioned = m_kind == Kind::Tabs ? m_watched.data() : m_view.data();
    if (positioned && positioned->inherits("QQuickItemView"))
        QMetaObject::invokeMethod(positioned, "positionViewAtIndex", Q_ARG(int, to),
            Q_ARG(int, positionMode(positioned, "Contain")));
    // Looked up after the scroll, which may have let the old delegate go; source is then null and
    // the target's first control gets the focus.
    QQuickItem *source = from >= 0 ? itemAt(from) : nullptr;
    QQuickItem *target = itemAt(to);
    if (!target)
        return true;
    const QList<QQuickItem *> controls = focusableControls(target);
    if (controls.isEmpty())
        return true;
    // If source has two controls side by side and the second holds the focus, ordinal is 1. A
    // target with a single control caps that to min(1, 0) = 0.
    const int ordinal = source ? ordinalHolding(focusableControls(source), focus) : 0;
    // A keyboard move: the control draws its focus as it does for Tab.
    controls.at(std::min<qsizetype>(ordinal, controls.size() - 1))
        ->forceActiveFocus(Qt::TabFocusReason);
    return true;
}

bool ArrowKeyNavigation::handleLineKey(QQuickItem *focus, int key)
{
    const bool vertical = m_kind == Kind::Rows;
    int step = 0;
    if (vertical) {
        step = key == Qt::Key_Down ? 1 : key == Qt::Key_Up ? -1 : 0;
    } else {
        // A type without an effective direction yields an invalid variant, and its plain
        // layoutDirection is read instead. Right to left, Left becomes the forward key with step
        // 1.
        const QVariant direction = m_view->property("effectiveLayoutDirection").isValid()
            ? m_view->property("effectiveLayoutDirection")
            : m_view->property("layoutDirection");
        const bool mirrored = direction.toInt() == Qt::RightToLeft;
        const int forwardKey = mirrored ? Qt::Key_Left : Qt::Key_Right;
        const int backwardKey = mirrored ? Qt::Key_Right : Qt::Key_Left;
        step = key == forwardKey ? 1 : key == backwardKey ? -1 : 0;
    }
    // Across the axis: an outer view's key.
    if (step == 0)
        return false;
    QQuickItem *content
        = vertical ? m_view->property("contentItem").value<QQuickItem *>() : m_view.data();
    if (!content)
        return false;
    const QList<QQuickItem *> stops = outermostControls(content);
    qsizetype from = -1;
    for (qsizetype at = 0; at < stops.size() && from < 0; ++at) {
        if (stops.at(at) == focus || stops.at(at)->isAncestorOf(focus))
            from = at;
    }
    // The focus is in none of the stops, so there is no place to step from and the key passes on.
    if (from < 0)
        return false;
    qsizetype to = -1;
    // In both branches -1 means there is no neighbour. Stepping back from stop 0 gives -1 by
    // itself; stepping past the last stop is turned into it.
    if (!vertical) {
        // A strip is one line: each cell is a stop.
        to = from + step < stops.size() ? from + step : -1;
    } else {
        // The next row wholly below (above) this one: the controls side by side in one row
        // are one row.
        const auto span = [content](QQuickItem *stop) {
            return stop->mapRectToItem(content, stop->boundingRect());
        };
        const QRectF here = span(stops.at(from));
        // A candidate is judged by its centre. With this stop at y 100 to 140, a neighbour centred
        // at 120 is passed over and going down one centred at 170 is taken. Going up, the walk
        // meets the last control of the row above first.
        for (qsizetype at = from + step; at >= 0 && at < stops.size() && to < 0; at += step) {
            const qreal middle = span(stops.at(at)).center().y();
            if (step > 0 ? middle > here.bottom() : middle < here.top())
                to = at;
        }
    }
    if (to < 0)
        return true;
    const QList<QQuickItem *> controls = focusableControls(stops.at(to));
    if (controls.isEmpty())
        return true;
    const int ordinal = ordinalHolding(focusableControls(stops.at(from)), focus);
    QQuickItem *target = controls.at(std::min<qsizetype>(ordinal, controls.size() - 1));
    // Shows the whole row, not just the control about to get the focus. The focus change then
    // reaches revealFocus(), which moves the page again only if that control still reaches outside
    // it.
    if (vertical)
        scrollIntoView(stops.at(to));
    target->forceActiveFocus(Qt::TabFocusReason);
    return true;
}

void ArrowKeyNavigation::scrollIntoView(QQuickItem *item) const
{
    const auto *content = m_view->property("contentItem").value<QQuickItem *>();
    if (!content)
        return;
    const FlickableRange range = verticalRangeOf(*m_view);
    // The content item sits at -contentY: its coordinates are contentY's.
    const QRectF area = item->mapRectToItem(content, item->boundingRect());
    // On a page 400 high at contentY 0, an item at 450 to 500 gives 500 - 400 = 100. An item at
    // 300 to 900 first gives 500, then its top pulls that back to 300; the top is tested second so
    // that a tall item shows its start.
    qreal to = range.pixels;
    if (area.bottom() > range.pixels + m_view->height())
        to = area.bottom() - m_view->height();
    if (area.top() < to)
        to = area.top();
    // std::clamp() is undefined when the upper bound is below the lower one, which the inner max()
    // rules out.
    to = std::clamp(to, range.minimum, std::max(range.minimum, range.maximum));
    if (to != range.pixels)
        m_view->setProperty("contentY", to);
}

int ArrowKeyNavigation::count() const
{
    return m_view->property("count").toInt();
}

// A container's itemAt() takes an index, but an item view's itemAt() takes coordinates, so the
// method name depends on m_kind. The result is null when no item exists for the index.
QQuickItem *ArrowKeyNavigation::itemAt(int index) const
{
    QQuickItem *item = nullptr;
    const char *method = m_kind == Kind::Tabs ? "itemAt" : "itemAtIndex";
    QMetaObject::invokeMethod(m_view, method, Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, index));
    return item;
}

int ArrowKeyNavigation::indexHolding(QQuickItem *focus) const
{
    if (m_kind == Kind::Tabs) {
        const int tabs = count();
        for (int index = 0; index < tabs; ++index) {
            const QQuickItem *tab = itemAt(index);
            if (tab && (tab == focus || tab->isAncestorOf(focus)))
                return index;
        }
        return -1;
    }
    // Climbs from the focus to the direct child of the content item that holds it. That child may
    // be a delegate, a header or a footer; the check at the end tells them apart.
    const auto *content = m_view->property("contentItem").value<QQuickItem *>();
    QQuickItem *delegate = focus;
    while (delegate && delegate->parentItem() != content)
        delegate = delegate->parentItem();
    if (!delegate)
        return -1;
    int index = -1;
    // The centre lies clear of the edges shared with neighbours. A delegate at (0, 120) sized 200
    // by 40 asks for (100, 140), already in content coordinates.
    const QPointF middle
        = delegate->position() + QPointF(delegate->width(), delegate->height()) / 2;
    QMetaObject::invokeMethod(m_view, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, middle.x()),
        Q_ARG(qreal, middle.y()));
    // A header or a footer is no item of the view.
    return index >= 0 && itemAt(index) == delegate ? index : -1;
}

int ArrowKeyNavigation::entryIndex(QQuickItem *focus, int key) const
{
    // An empty view has no item to enter, and tabs have no header or footer handled here.
    if (m_kind == Kind::Tabs || count() == 0)
        return -1;
    const bool horizontal
        = m_kind == Kind::List && m_view->property("orientation").toInt() == Qt::Horizontal;
    const int forward = horizontal ? Qt::Key_Right : Qt::Key_Down;
    const int backward = horizontal ? Qt::Key_Left : Qt::Key_Up;
    const auto *header = m_view->property("headerItem").value<QQuickItem *>();
    const auto *footer = m_view->property("footerItem").value<QQuickItem *>();
    if (key == forward && header && (header == focus || header->isAncestorOf(focus)))
        return 0;
    if (key == backward && footer && (footer == focus || footer->isAncestorOf(focus)))
        return count() - 1;
    return -1;
}

// The result may lie outside the items, as -1 or count() does; handleKey() checks the range. When
// onAxis comes back false the result is not used and the key passes on.
int ArrowKeyNavigation::targetIndex(int from, int key, bool &onAxis) const
{
    const bool mirrored = m_view->property("effectiveLayoutDirection").toInt() == Qt::RightToLeft;
    const int forwardKey = mirrored ? Qt::Key_Left : Qt::Key_Right;
    const int backwardKey = mirrored ? Qt::Key_Right : Qt::Key_Left;
    const bool sideways = key == Qt::Key_Left || key == Qt::Key_Right;
    const int sideStep = key == forwardKey ? 1 : key == backwardKey ? -1 : 0;
    const int upDownStep = key == Qt::Key_Down ? 1 : key == Qt::Key_Up ? -1 : 0;
    onAxis = true;
    switch (m_kind) {
    case Kind::None:
    case Kind::Rows:
    case Kind::Strip:
        // No item view: handleLineKey's.
        onAxis = false;
        return from;
    case Kind::Tabs:
        onAxis = sideways;
        return from + sideStep;
    case Kind::List: {
        const bool horizontal = m_view->property("orientation").toInt() == Qt::Horizontal;
        // Equal flags mean the key runs along the list: Up in a vertical list compares false with
        // false and is on the axis, Left compares false with true and is not.
        onAxis = horizontal == sideways;
        return from + (horizontal ? sideStep : upDownStep);
    }
    case Kind::Grid:
        break;
    }
    // A left-to-right grid lays out rows of `columns`; a top-to-bottom one columns of rows.
    const bool topToBottom = m_view->property("flow").toInt() == 1;
    const qreal extent = topToBottom ? m_view->height() : m_view->width();
    // A width of 500 with cells of 120 gives 4 to a line. A view narrower than one cell still
    // counts 1, and a cell size of 0 gives 1 instead of a division by zero.
    const qreal cell = m_view->property(topToBottom ? "cellHeight" : "cellWidth").toReal();
    // As the grid counts its lines, so the step matches its layout.
    const int line = cell > 0 ? int(std::max(extent / cell, qreal(1))) : 1;
    const int step = topToBottom ? (sideways ? sideStep * line : upDownStep)
                                 : (sideways ? sideStep : upDownStep * line);
    const int to = from + step;
    const int last = count() - 1;
    if (to > last && step == line && from / line < last / line)
        return last;
    return to;
}

} // namespace orvia

#include "moc_arrow_key_navigation.cpp"
