pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One folder of the order screen: the delete button, the name on one line and the drag
// handle (the screen starts the drag from it; with `reorderDrag` set, the keyboard moves the row
// from it), with a divider underneath. A focus scope: the list gives the focus to the row it
// moved, and the row hands it back to the control that held it.
FocusScope {
    id: root

    required property string name
    // The screen's drag and this row's place in it; none for the copy drawn under the pointer.
    property ReorderListDrag reorderDrag: null
    property int reorderRow: -1

    signal deleteTapped()

    implicitHeight: Theme.library.orderRowHeight

    OrviaTapArea {
        id: deleteButton

        objectName: "libraryFolderDelete"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.library.orderIconSize
        height: Theme.library.orderIconSize
        // Named with its folder: a reader lists every row's button.
        accessibleName: qsTrId("delete_named").arg(root.name)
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

    ReorderHandle {
        id: handle

        objectName: "libraryFolderDragHandle"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.library.orderIconSize
        height: Theme.library.orderIconSize
        drag: root.reorderDrag
        row: root.reorderRow
        rowName: root.name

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
