#pragma once

#include "child_items.h"

#include <QAccessible>
#include <QHash>
#include <QMetaMethod>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace orvia::test {

// Whether a user acts on `item`: a tap surface with a handler, a button, a field, a slider
// (Qt's, or the keys of one drawn by hand). A tap surface left out of the keyboard's and the
// reader's way (excludeFromSemantics, which the kit allows only for a surface that repeats a
// control beside it) counts only when a reader still meets it.
inline bool isInteractive(const QQuickItem *item)
{
    if (item->inherits("orvia::OrviaGestureDetector")) {
        if (!item->property("hasTapHandler").toBool())
            return false;
        if (!item->property("excludeFromSemantics").toBool())
            return true;
        const QObject *attached = nullptr;
        for (const QObject *child : item->children()) {
            if (child->inherits("QQuickAccessibleAttached"))
                attached = child;
        }
        return !attached || !attached->property("ignored").toBool() || item->activeFocusOnTab();
    }
    return item->inherits("QQuickAbstractButton") || item->inherits("QQuickTextField")
        || item->inherits("QQuickSlider") || item->inherits("QQuickTextInput")
        || item->inherits("orvia::SliderKeyArea");
}

// Where `item` is, for a message: its type and the nearest object name around it.
inline QString itemWhere(const QQuickItem *item)
{
    QString where = QString::fromLatin1(item->metaObject()->className());
    for (const QQuickItem *around = item; around; around = around->parentItem()) {
        if (!around->objectName().isEmpty())
            return where + QStringLiteral(" in ") + around->objectName();
    }
    return where;
}

// The name a screen reader reads out for `node`. Qt Quick gives a password field no name, only
// its description, which the reader announces in its place.
inline QString readerName(QAccessibleInterface *node)
{
    const QString name = node->text(QAccessible::Name).trimmed();
    if (name.isEmpty() && node->state().passwordEdit)
        return node->text(QAccessible::Description).trimmed();
    return name;
}

// What a screen reader makes of `item`: "" when it meets a role and a name, else what is
// missing, with the item's type and object name to find it by.
inline QString accessibilityGap(QQuickItem *item)
{
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(item);
    QString gap;
    if (!node || node->role() == QAccessible::NoRole || node->role() == QAccessible::Client)
        gap = QStringLiteral("no role");
    else if (readerName(node).isEmpty())
        gap = QStringLiteral("no name");
    return gap.isEmpty() ? gap : gap + QStringLiteral(": ") + itemWhere(item);
}

// Whether a screen reader offers `role` to act on: it reads such a node by its name.
inline bool isInteractiveRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Dial:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::Link:
    case QAccessible::ListItem:
        return true;
    default:
        return false;
    }
}

// Whether `object` has a handler on one of its signals named in `names`. (QML's handlers count:
// QObject asks the engine too.)
inline bool handles(const QObject *object, std::initializer_list<QByteArrayView> names)
{
    // QObject keeps isSignalConnected to itself and its subclasses; a pointer to it, taken
    // through one, calls it on any object.
    struct Probe : QObject
    {
        static bool connected(const QObject *object, const QMetaMethod &signal)
        {
            return (object->*(&Probe::isSignalConnected))(signal);
        }
    };
    const QMetaObject *type = object->metaObject();
    for (int index = 0; index < type->methodCount(); ++index) {
        const QMetaMethod method = type->method(index);
        if (method.methodType() == QMetaMethod::Signal
            && std::find(names.begin(), names.end(), QByteArrayView(method.name())) != names.end()
            && Probe::connected(object, method))
            return true;
    }
    return false;
}

// Whether `object` is a mouse area or a tap handler that acts on a click of the main button:
// a tap, a click, a press and hold, or a press and release of a button held down (the volume's
// "+"). An area that only swallows, catches the wheel or drags (a slider's track, which its
// key area serves), the back button's and the context menu's, and a watcher of presses
// (onPressedChanged) act on none; so does a barrier marked Accessible.ignored, which closes a
// popover that its own Cancel or Escape closes too.
inline bool actsOnClick(const QObject *object)
{
    const bool area = object->inherits("QQuickMouseArea");
    if (!area && !object->inherits("QQuickTapHandler"))
        return false;
    if (!object->property("enabled").toBool()
        || !object->property("acceptedButtons").value<Qt::MouseButtons>().testFlag(Qt::LeftButton))
        return false;
    if (!area)
        return handles(object, {"tapped", "singleTapped", "doubleTapped", "longPressed"});
    for (const QObject *child : object->children()) {
        if (child->inherits("QQuickAccessibleAttached") && child->property("ignored").toBool())
            return false;
    }
    return handles(object, {"clicked", "doubleClicked", "pressAndHold"})
        || (handles(object, {"pressed", "released"}) && !handles(object, {"positionChanged"}));
}

// What a screen reader and the keyboard meet for the click surface `surface` lying in `item`
// (the area itself, or the item of a handler): the surface or the item when it has a role, else
// the control laid over it edge to edge (a row's keyboard twin), else the item it lies in. A
// role is one a reader acts on (isInteractiveRole).
inline QQuickItem *clickedControl(QObject *surface, QQuickItem *item)
{
    const auto hasRole = [](QQuickItem *candidate) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(candidate);
        return node && isInteractiveRole(node->role());
    };
    auto *area = qobject_cast<QQuickItem *>(surface);
    if (area && hasRole(area))
        return area;
    QQuickItem *holder = area ? area->parentItem() : item;
    if (!holder || hasRole(holder))
        return holder;
    for (QQuickItem *child : childItemsOf(holder)) {
        if (child != area && isInteractive(child) && child->position().isNull()
            && child->size() == holder->size())
            return child;
    }
    return holder;
}

// What `control` lacks as the control of a click surface: a role a screen reader offers to act
// on (a text's own role is none) and a name, a stop in the Tab order; "" when it has all.
inline QString clickedControlGap(QQuickItem *control, const QString &surface)
{
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(control);
    QString gap;
    if (!node || !isInteractiveRole(node->role()))
        gap = QStringLiteral("no role");
    else if (readerName(node).isEmpty())
        gap = QStringLiteral("no name");
    else if (!control->activeFocusOnTab())
        gap = QStringLiteral("no Tab stop");
    return gap.isEmpty()
        ? gap
        : gap + QStringLiteral(" on a clicked %1: ").arg(surface) + itemWhere(control);
}

// The interactive items under `root` (itself included) that a user sees and a screen reader
// cannot name, by accessibilityGap, and the controls that a mouse area or a tap handler makes
// (actsOnClick) without their role, name or Tab stop. The inside of a text field (its own
// editor) belongs to it; a surface holds controls of its own (a bar with its buttons), which are
// walked too.
inline QStringList unnamedInteractiveItems(QQuickItem *root)
{
    // As with a screen reader on: Qt's own controls take their roles only then.
    QAccessible::setActive(true);
    QStringList gaps;
    QSet<QQuickItem *> controls;
    const auto clicked = [&](QObject *surface, QQuickItem *item, const QString &kind) {
        QQuickItem *control = clickedControl(surface, item);
        if (!control || controls.contains(control))
            return;
        controls.insert(control);
        if (const QString gap = clickedControlGap(control, kind); !gap.isEmpty())
            gaps.append(gap);
    };
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item->isVisible() || item->opacity() <= 0.0)
            return;
        if (isInteractive(item)) {
            if (const QString gap = accessibilityGap(item); !gap.isEmpty())
                gaps.append(gap);
            if (item->inherits("QQuickTextInput"))
                return;
        }
        if (item->isEnabled() && actsOnClick(item))
            clicked(item, item, QStringLiteral("mouse area"));
        for (QObject *child : item->children()) {
            if (!qobject_cast<QQuickItem *>(child) && item->isEnabled() && actsOnClick(child))
                clicked(child, item, QStringLiteral("tap handler"));
        }
        for (QQuickItem *child : childItemsOf(item))
            walk(child);
    };
    walk(root);
    return gaps;
}

// Where `node` is, for a message: as itemWhere for an item's node.
inline QString accessibleWhere(QAccessibleInterface *node)
{
    const QObject *object = node->object();
    if (const auto *item = qobject_cast<const QQuickItem *>(object))
        return itemWhere(item);
    return object ? QString::fromLatin1(object->metaObject()->className())
                  : QStringLiteral("(no object)");
}

// The faults a screen reader meets walking the tree from `root` down, node by node, as it
// does (the accessibility tree, not the item tree): an interactive node it shows without a
// name; two nodes of one group (children of one node) with the same role and name, as a hidden
// copy of a control kept in the tree gives; a slider without a value and its bounds. Nodes
// that are invisible are walked for the copies (a reader that lists the tree meets them) but
// not for names.
inline QStringList accessibilityFaults(QObject *root)
{
    QAccessible::setActive(true);
    QStringList faults;
    const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        QHash<QString, int> seen;
        const int count = node->childCount();
        for (int index = 0; index < count; ++index) {
            QAccessibleInterface *child = node->child(index);
            if (!child || !child->isValid())
                continue;
            const QAccessible::Role role = child->role();
            const QString name = readerName(child);
            const bool shown = !child->state().invisible;
            if (isInteractiveRole(role)) {
                if (name.isEmpty() && shown)
                    faults.append(QStringLiteral("no name: ") + accessibleWhere(child));
                if (!name.isEmpty()
                    && ++seen[QString::number(int(role)) + QLatin1Char('/') + name] == 2)
                    faults.append(
                        QStringLiteral("twice \"%1\": %2").arg(name, accessibleWhere(child)));
            }
            if (role == QAccessible::Slider && shown) {
                QAccessibleValueInterface *value = child->valueInterface();
                if (!value || !value->currentValue().isValid() || !value->minimumValue().isValid()
                    || !value->maximumValue().isValid()
                    || value->maximumValue().toDouble() < value->minimumValue().toDouble())
                    faults.append(
                        QStringLiteral("slider without bounds (%1 in %2..%3): ")
                            .arg(value ? value->currentValue().toString() : QStringLiteral("-"),
                                value ? value->minimumValue().toString() : QString(),
                                value ? value->maximumValue().toString() : QString())
                        + accessibleWhere(child));
            }
            walk(child);
        }
    };
    if (QAccessibleInterface *top = QAccessible::queryAccessibleInterface(root))
        walk(top);
    else
        faults.append(QStringLiteral("no accessible root"));
    return faults;
}

// The names of the interactive nodes a screen reader meets shown inside `item`: on the screen
// (not invisible, not scrolled out of its view; nothing shows inside what does not show),
// walking the tree from `window` down as accessibilityFaults does, in tree order. An item that
// is no node of its own (a plain Item) holds the nodes of the items inside it.
inline QStringList shownControlNamesIn(QObject *window, const QQuickItem *item)
{
    QAccessible::setActive(true);
    QStringList names;
    const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        const int count = node->childCount();
        for (int index = 0; index < count; ++index) {
            QAccessibleInterface *child = node->child(index);
            if (!child || !child->isValid() || child->state().invisible || child->state().offscreen)
                continue;
            const auto *childItem = qobject_cast<const QQuickItem *>(child->object());
            const QString name = child->text(QAccessible::Name).trimmed();
            if (childItem && (childItem == item || item->isAncestorOf(childItem))
                && isInteractiveRole(child->role()) && !name.isEmpty())
                names.append(name);
            walk(child);
        }
    };
    if (QAccessibleInterface *top = QAccessible::queryAccessibleInterface(window))
        walk(top);
    return names;
}

// The controls under `root` that a keyboard user must reach: the interactive items that show
// (visible, not transparent, enabled) with some of their area inside the window, outside the
// pages a stack keeps painted under its current one. The inside of a text field belongs to the
// field.
inline QList<QQuickItem *> keyboardControls(QQuickItem *root)
{
    QList<QQuickItem *> controls;
    const QRectF window(QPointF(0, 0), root->size());
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item->isVisible() || item->opacity() <= 0.0 || !item->isEnabled())
            return;
        const QQuickItem *stack = item->parentItem();
        if (stack && stack->inherits("QQuickStackView")
            && stack->property("currentItem").value<QQuickItem *>() != item)
            return;
        if (isInteractive(item)) {
            const QRectF area = item->mapRectToItem(root, item->boundingRect());
            if (area.intersects(window) && area.width() > 0 && area.height() > 0)
                controls.append(item);
            if (item->inherits("QQuickTextInput"))
                return;
        }
        for (QQuickItem *child : childItemsOf(item))
            walk(child);
    };
    walk(root);
    return controls;
}

// Whether `item`, holding the keyboard focus, shows it: the kit's tap surfaces draw their
// focus ring (a child named "focusRing"), Qt's controls their visual focus in their style, a
// text field its cursor.
inline bool focusIsDrawn(const QQuickItem *item)
{
    for (const QQuickItem *child : childItemsOf(item)) {
        if (child->objectName() == QLatin1String("focusRing") && child->isVisible())
            return true;
    }
    if (item->inherits("QQuickTextInput"))
        return item->property("cursorVisible").toBool();
    return item->inherits("QQuickControl") && item->property("visualFocus").toBool();
}

// What keeps a row of chips in `section` from the keyboard, empty when nothing does: every chip a
// named button in the Tab chain (the first named `firstName`), no unnamed control in the section,
// and Tab from `before` landing on the first chip with its focus ring drawn, so that Space or
// Enter then acts on it.
inline QString chipRowKeyFault(QQuickWindow &window, QQuickItem *section,
    const QList<QQuickItem *> &chips, QQuickItem *before, const QString &firstName)
{
    if (chips.size() < 3)
        return QStringLiteral("%1 chips shown").arg(chips.size());
    for (QQuickItem *chip : chips) {
        if (const QString gap = accessibilityGap(chip); !gap.isEmpty())
            return gap;
        if (!chip->activeFocusOnTab())
            return chip->objectName() + QStringLiteral(" is not in the Tab chain");
    }
    QAccessibleInterface *first = QAccessible::queryAccessibleInterface(chips.first());
    if (first->role() != QAccessible::Button || first->text(QAccessible::Name) != firstName)
        return QStringLiteral("the first chip reads \"%1\"").arg(first->text(QAccessible::Name));
    if (const QStringList gaps = unnamedInteractiveItems(section); !gaps.isEmpty())
        return gaps.join(u'\n');
    if (!before)
        return QStringLiteral("no control before the chips");
    before->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&window, Qt::Key_Tab);
    if (!chips.first()->hasActiveFocus())
        return QStringLiteral("Tab did not reach the first chip");
    if (!focusIsDrawn(chips.first()))
        return QStringLiteral("the first chip does not draw its focus");
    return {};
}

} // namespace orvia::test
