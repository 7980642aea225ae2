pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A selection ring, filled with an accent dot while selected.
Rectangle {
    id: root

    required property bool selected

    width: Theme.ampSetting.dotSize
    height: Theme.ampSetting.dotSize
    radius: width / 2
    color: "transparent"
    border.color: root.selected ? Theme.ampSetting.accent : Theme.ampSetting.mark
    border.width: Theme.ampSetting.dotRing

    Rectangle {
        anchors.centerIn: parent
        visible: root.selected
        width: Theme.ampSetting.dotInner
        height: Theme.ampSetting.dotInner
        radius: width / 2
        color: Theme.ampSetting.accent
    }
}
