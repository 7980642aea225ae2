#pragma once

#include "qml_screen_fixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <optional>

namespace orvia::test {

// Clicks the centre of `item` in `window` once the page stacks it lies on are still (a stack
// takes no input while its transition runs); `until` waits for a condition as the test's rig
// waits (real time for the sockets, the fake clock's due timers on the way).
// Waits until the page stacks `item` lies on are still (a stack takes no input while its
// transition runs), then settles the scene.
template<typename Until>
void waitForStacksStill(QQuickItem *item, Until &&until)
{
    for (QQuickItem *up = item; up; up = up->parentItem()) {
        if (up->inherits("QQuickStackView"))
            until([up] { return !up->property("busy").toBool(); });
    }
    QmlScreenFixture::settle();
}

template<typename Until>
void clickWhenStill(QQuickWindow &window, QQuickItem *item, Until &&until)
{
    waitForStacksStill(item, until);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
}

// Clicks the item `find` gives once it is there and the page stacks it lies on are still. It is
// looked up again after every wait, since a page may make its items anew meanwhile, and clicked
// where it is then. False when no such item came.
template<typename Find, typename Until>
bool clickFoundWhenStill(QQuickWindow &window, Find &&find, Until &&until)
{
    // The centre is taken once it stood still between two looks: a pager or list still moving
    // to the item (a tab switched just before) would take the click somewhere else.
    std::optional<QPointF> centre;
    const bool found = until([&] {
        QmlScreenFixture::settle();
        QQuickItem *item = find();
        if (!item)
            return false;
        for (QQuickItem *up = item; up; up = up->parentItem()) {
            if (up->inherits("QQuickStackView") && up->property("busy").toBool())
                return false;
        }
        const QPointF now = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        const bool still = centre && *centre == now;
        centre = now;
        return still;
    });
    if (found)
        QTest::mouseClick(&window, Qt::LeftButton, {}, centre->toPoint());
    return found;
}

} // namespace orvia::test
