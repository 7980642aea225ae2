pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One folder of the order screen: the delete button, the name on one line and the drag
// handle (the screen starts the drag from it), with a divider underneath.
Item {
    id: root

    required property string name

    signal deleteTapped()

    implicitHeight: Theme.library.orderRowHeight

    OrviaTapArea {
        id: deleteButton

        objectName: "libraryFolderDelete"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.library.orderIconSize
        height: Theme.library.orderIconSize
        accessibleName: qsTrId("delete")
        onTap: root.deleteTapped()

        AppImage {
            anchors.fill: parent
            path: "assets/images/png/codec_sub_red.png"
        }
    }

    KitText {
        objectName: "libraryFolderName"
        anchors.left: deleteButton.right
        anchors.leftMargin: Theme.library.orderRowGap
        anchors.right: handle.left
        anchors.rightMargin: Theme.library.orderRowGap
        anchors.verticalCenter: parent.verticalCenter
        text: root.name
        font: TextStyles.regular(Theme.library.orderTextSize)
    }

    Item {
        id: handle

        objectName: "libraryFolderDragHandle"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.library.orderIconSize
        height: Theme.library.orderIconSize

        AppImage {
            anchors.fill: parent
            path: "assets/images/png/move_ico.png"
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.divider
    }
}
