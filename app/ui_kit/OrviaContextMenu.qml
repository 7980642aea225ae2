pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Ui.Kit

// The desktop text menu's frame: a small dark panel of entries.
Menu {
    id: root

    padding: Theme.menu.padding
    implicitWidth: Theme.menu.width

    background: Rectangle {
        implicitWidth: Theme.menu.width
        color: FieldStyle.menuSurface
        radius: Theme.menu.radius
    }
}
