#pragma once

#include "qml_screen_fixture.h"
#include "shown_app.h"

#include <QQuickItem>

namespace orvia::test {

// The home page's tab button `index` where the tab bar is shown now; null while there is none.
inline QQuickItem *homeTabButton(ShownApp &shown, int index)
{
    QQuickItem *tabBar = shown.visibleNamed(QStringLiteral("homeTabBar")).value(0);
    if (!tabBar)
        return nullptr;
    QList<QQuickItem *> buttons;
    QmlScreenFixture::findIn(tabBar, [&](QQuickItem *item) {
        if (item->inherits("QQuickTabButton"))
            buttons.append(item);
        return false;
    });
    return buttons.value(index);
}

} // namespace orvia::test
