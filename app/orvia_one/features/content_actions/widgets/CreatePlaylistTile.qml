pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The picker's first cell: a square with a thin light border and a plus sign, and
// "create_new_playlist" below it (at most two lines). The whole tile takes the tap.
OrviaGestureDetector {
    id: root

    required property real size

    signal tapped()

    objectName: "createPlaylistTile"
    width: root.size
    implicitHeight: box.height + Theme.playlistEdit.createTitleGap + label.implicitHeight
    behavior: OrviaGestureDetector.Opaque
    mouseCursor: Theme.buttonCursor
    onTap: root.tapped()

    Rectangle {
        id: box

        width: root.size
        height: root.size
        radius: Theme.playlistEdit.createTileRadius
        color: "transparent"
        border.width: 1
        border.color: Theme.textSecondary

        AppImage {
            anchors.centerIn: parent
            width: Theme.playlistEdit.createPlusSize
            height: Theme.playlistEdit.createPlusSize
            path: "assets/images/png/plus.png"
        }
    }

    KitText {
        id: label

        anchors.top: box.bottom
        anchors.topMargin: Theme.playlistEdit.createTitleGap
        width: root.size
        text: qsTrId("create_new_playlist")
        font: TextStyles.semiBold(Theme.playlistEdit.createTitleSize)
        wrapMode: Text.Wrap
        maximumLineCount: 2
    }
}
