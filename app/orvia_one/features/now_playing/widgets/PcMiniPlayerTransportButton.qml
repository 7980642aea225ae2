pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One transport button: a 24-pixel icon whose whole padded area takes the tap. The icons are
// drawn white for "off" in the assets themselves, and in their own colours for "on".
OrviaGestureDetector {
    id: root

    required property string iconPath
    property real topPadding: 0
    property real bottomPadding: 0

    width: 24 + 12
    height: parent ? parent.height : 24

    AppImage {
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.topPadding + (root.height - root.topPadding - root.bottomPadding - 24) / 2
        width: 24
        height: 24
        path: root.iconPath
    }
}
