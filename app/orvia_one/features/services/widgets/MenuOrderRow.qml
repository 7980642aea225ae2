pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A row of the menu order list: icon, label (one line), the drag handle when it moves (with
// `reorderDrag` set, the keyboard moves the row from it), and a divider below. A focus scope:
// the list gives the focus to the row it moved, and the row hands it back to its handle.
FocusScope {
    id: root

    required property string icon
    required property string labelKey
    property bool movable: false
    // The screen's drag and this row's place in it; none for the copy drawn under the pointer.
    property ReorderListDrag reorderDrag: null
    property int reorderRow: -1

    implicitHeight: Theme.services.orderRowHeight

    AppImage {
        id: iconImage

        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.services.menuIconSize
        height: Theme.services.menuIconSize
        path: root.icon
    }

    KitText {
        objectName: "menuOrderLabel"
        anchors.left: iconImage.right
        anchors.leftMargin: Theme.services.labelGap
        anchors.right: handle.left
        anchors.verticalCenter: parent.verticalCenter
        text: qsTrId(root.labelKey)
        font: TextStyles.regular(Theme.services.labelSize)
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    ReorderHandle {
        id: handle

        objectName: "menuOrderHandle"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: root.movable ? Theme.services.handleSize : 0
        height: Theme.services.handleSize
        visible: root.movable
        drag: root.reorderDrag
        row: root.reorderRow
        rowName: qsTrId(root.labelKey)

        AppImage {
            anchors.fill: parent
            path: "assets/images/png/change_list_ico_b.png"
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.divider
    }
}
