pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A grey placeholder shape of coming content: a rounded box, or a circle.
Rectangle {
    id: root

    property bool circle: false
    property real cornerRadius: Theme.skeleton.radius

    radius: root.circle ? Math.min(width, height) / 2 : root.cornerRadius
    color: CardTheme.skeleton
}
