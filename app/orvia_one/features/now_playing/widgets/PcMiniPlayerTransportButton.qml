pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One transport button: a 24-pixel icon whose whole padded area takes the tap. The icons are
// drawn white for "off" in the assets themselves, and in their own colours for "on".
OrviaGestureDetector {
    id: root

    required property string iconPath
    // What a screen reader calls it: it shows only its icon.
    property string accessibleName: ""
    property real topPadding: 0
    property real bottomPadding: 0

    width: Theme.player.transportButtonWidth
    height: parent ? parent.height : Theme.player.iconSize
    Accessible.role: Accessible.Button
    Accessible.ignored: !visible
    Accessible.name: root.accessibleName
    Accessible.focusable: true
    Accessible.onPressAction: root.tap()

    AppImage {
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.topPadding + (root.height - root.topPadding - root.bottomPadding - Theme.player.iconSize) / 2
        width: Theme.player.iconSize
        height: Theme.player.iconSize
        path: root.iconPath
    }
}
