pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A "-" or "+" of the volume row that reports its press and its release. The press keeps the
// pointer, so a release outside the button still ends the hold; a second pointer is ignored
// while one is held; a button that goes away while held reports its release.
Item {
    id: root

    required property string iconPath

    signal pressed()
    signal released()

    implicitWidth: Theme.player.holdButtonSize
    implicitHeight: Theme.player.holdButtonSize

    AppImage {
        anchors.centerIn: parent
        width: Theme.player.iconSize
        height: Theme.player.iconSize
        path: root.iconPath
    }

    MouseArea {
        id: area

        anchors.fill: parent
        preventStealing: true
        cursorShape: Qt.PointingHandCursor
        onPressed: root.pressed()
        onReleased: root.released()
        onCanceled: root.released()
    }

    Component.onDestruction: if (area.pressed) root.released()
}
