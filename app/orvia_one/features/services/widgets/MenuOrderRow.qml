pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A row of the menu order list: icon, label (one line), the drag handle when it moves, and a
// divider below.
Item {
    id: root

    required property string icon
    required property string labelKey
    property bool movable: false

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
        anchors.left: iconImage.right
        anchors.leftMargin: Theme.services.labelGap
        anchors.right: handle.left
        anchors.verticalCenter: parent.verticalCenter
        text: qsTrId(root.labelKey)
        font: TextStyles.regular(Theme.services.labelSize)
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    AppImage {
        id: handle

        objectName: "menuOrderHandle"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: root.movable ? Theme.services.handleSize : 0
        height: Theme.services.handleSize
        visible: root.movable
        path: "assets/images/png/change_list_ico_b.png"
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.divider
    }
}
