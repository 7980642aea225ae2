pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A previous or next arrow of a picture pager: a square click target with the hand cursor,
// which the keyboard reaches and a screen reader reads as "Back" or "Next".
OrviaTapArea {
    id: root

    required property bool forward
    property real size: Theme.viewerArrowSize

    width: root.size
    height: root.size
    accessibleName: root.forward ? qsTrId("next") : qsTrId("back")

    AppImage {
        anchors.fill: parent
        path: root.forward ? "assets/images/png/right_ico1.png" : "assets/images/png/left_ico1.png"
    }
}
