import QtQuick
import QtQuick.Controls.Basic
import Ui.Kit

// The desktop text menu's frame: a small dark panel of entries.
Menu {
    id: root

    padding: 4
    implicitWidth: 160

    background: Rectangle {
        implicitWidth: 160
        color: FieldStyle.menuSurface
        radius: 6
    }
}
