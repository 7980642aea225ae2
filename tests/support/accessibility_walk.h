#pragma once

#include <QAccessible>
#include <QQuickItem>
#include <QStringList>

#include <functional>

namespace orvia::test {

// Whether a user acts on `item`: a tap surface with a handler, a button, a field, a slider.
inline bool isInteractive(const QQuickItem *item)
{
    if (item->inherits("orvia::OrviaGestureDetector"))
        return item->property("hasTapHandler").toBool();
    return item->inherits("QQuickAbstractButton") || item->inherits("QQuickTextField")
        || item->inherits("QQuickSlider") || item->inherits("QQuickTextInput");
}

// What a screen reader makes of `item`: "" when it meets a role and a name, else what is
// missing, with the item's type and object name to find it by.
inline QString accessibilityGap(QQuickItem *item)
{
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(item);
    QString gap;
    if (!node || node->role() == QAccessible::NoRole || node->role() == QAccessible::Client)
        gap = QStringLiteral("no role");
    else if (node->text(QAccessible::Name).trimmed().isEmpty())
        gap = QStringLiteral("no name");
    if (gap.isEmpty())
        return gap;
    QString where = QString::fromLatin1(item->metaObject()->className());
    // The nearest named item around an unnamed one says where it is.
    for (const QQuickItem *around = item; around; around = around->parentItem()) {
        if (!around->objectName().isEmpty()) {
            where += QStringLiteral(" in ") + around->objectName();
            break;
        }
    }
    return gap + QStringLiteral(": ") + where;
}

// The interactive items under `root` (itself included) that a user sees and a screen reader
// cannot name, by accessibilityGap. The inside of a text field (its own editor) belongs to it;
// a surface holds controls of its own (a bar with its buttons), which are walked too.
inline QStringList unnamedInteractiveItems(QQuickItem *root)
{
    // As with a screen reader on: Qt's own controls take their roles only then.
    QAccessible::setActive(true);
    QStringList gaps;
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item->isVisible() || item->opacity() <= 0.0)
            return;
        if (isInteractive(item)) {
            if (const QString gap = accessibilityGap(item); !gap.isEmpty())
                gaps.append(gap);
            if (item->inherits("QQuickTextInput"))
                return;
        }
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(root);
    return gaps;
}

} // namespace orvia::test
