#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the desktop context menus, as Theme.menu. In logical pixels.
struct MenuMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(menuMetrics)

    Q_PROPERTY(int width MEMBER width CONSTANT)
    Q_PROPERTY(int padding MEMBER padding CONSTANT)
    Q_PROPERTY(int radius MEMBER radius CONSTANT)
    Q_PROPERTY(int itemHeight MEMBER itemHeight CONSTANT)
    Q_PROPERTY(int itemRadius MEMBER itemRadius CONSTANT)
    Q_PROPERTY(int iconSize MEMBER iconSize CONSTANT)
    Q_PROPERTY(int iconGap MEMBER iconGap CONSTANT)
    Q_PROPERTY(int textSize MEMBER textSize CONSTANT)

public:
    int width = 160;
    // Round the entries.
    int padding = 4;
    int radius = 6;
    // An entry: its height, the corners of its highlight, its icon and the gap after it, and
    // its text's design size (scaled with the content).
    int itemHeight = 32;
    int itemRadius = 4;
    int iconSize = 16;
    int iconGap = 10;
    int textSize = 14;

    friend bool operator==(const MenuMetrics &, const MenuMetrics &) = default;
};

} // namespace orvia
