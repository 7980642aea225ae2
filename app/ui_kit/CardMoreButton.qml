pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The white "more" mark of cards and rows. It acts when the pointer goes down, and reports
// where (in global coordinates), so a menu can open there.
OrviaGestureDetector {
    id: root

    property real iconSize: Theme.videoCard.moreIconSize

    signal pressedAt(point globalPosition)

    width: Theme.videoCard.moreSize
    height: Theme.videoCard.moreSize
    behavior: OrviaGestureDetector.Opaque
    Accessible.role: Accessible.Button
    Accessible.ignored: !visible
    Accessible.name: qsTrId("more_options")
    Accessible.onPressAction: root.pressedAt(root.mapToGlobal(root.width / 2, root.height / 2))
    onTapDown: position => root.pressedAt(root.mapToGlobal(position))

    AppImage {
        anchors.centerIn: parent
        width: root.iconSize
        height: root.iconSize
        path: "assets/images/png/icon_option.png"
        tint: "white"
    }
}
