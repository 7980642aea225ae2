#pragma once

#include "qml_screen_fixture.h"

#include <QCoreApplication>
#include <QQuickItem>

#include <functional>

namespace orvia::test {

// Whether an item named `name` shows in `screen`, visible all the way up.
inline bool showsItem(const QmlScreenFixture &screen, const QString &name)
{
    return screen.findWhere([&name](QQuickItem *item) {
        if (item->objectName() != name)
            return false;
        for (QQuickItem *up = item; up; up = up->parentItem()) {
            if (!up->isVisible())
                return false;
        }
        return true;
    }) != nullptr;
}

// Opens a dialog with `open` while the English texts are in, so that the texts its owner put
// together show as a user reads them, and grabs it as `name` once `opens` tells it is open.
// `settle` serves the sockets a while.
inline bool grabOpenedDialog(QmlScreenFixture &screen, const QString &name,
    const std::function<void()> &open, const std::function<bool()> &opens,
    const std::function<void()> &settle)
{
    AppTranslator *translator = installAppTranslations(
        &screen.engine, AppLocale(QStringLiteral("en"), QStringLiteral("US")));
    open();
    const bool opened = opens();
    if (opened) {
        settle();
        screen.grab(name);
    }
    QCoreApplication::removeTranslator(translator);
    screen.engine.retranslate();
    return opened;
}

} // namespace orvia::test
