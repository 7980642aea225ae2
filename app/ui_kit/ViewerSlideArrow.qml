pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A previous or next arrow of a picture pager: a square click target with the hand cursor.
Item {
    id: root

    required property bool forward
    property real size: Theme.viewerArrowSize

    signal tap()

    width: root.size
    height: root.size

    AppImage {
        anchors.fill: parent
        path: root.forward ? "assets/images/png/right_ico1.png" : "assets/images/png/left_ico1.png"
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tap()
    }
}
