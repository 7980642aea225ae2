/*
 * Calls one stored function on each page change it is told of.
 */
#include "orvia_one/router/keyboard_dismiss_observer.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QQuickItem>

namespace orvia {

// An empty function is replaced by the default, so dismiss can call m_unfocus without a check.
KeyboardDismissObserver::KeyboardDismissObserver(std::function<void()> unfocus)
    : m_unfocus(unfocus ? std::move(unfocus) : std::function<void()>(&dropPrimaryFocus))
{ }

void KeyboardDismissObserver::dropPrimaryFocus()
{
    // With no focus object, or one that is not a Quick item, the cast gives null and the input
    // method is left alone.
    auto *item = qobject_cast<QQuickItem *>(QGuiApplication::focusObject());
    if (!item)
        return;
    item->setFocus(false);
    QGuiApplication::inputMethod()->hide();
}

void KeyboardDismissObserver::dismiss()
{
    m_unfocus();
}

} // namespace orvia
