pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The window-wide busy indicator. Without a blocking operation clicks and scrolling pass to
// the screen below; with one, a dimming barrier swallows all input.
Item {
    id: root

    required property BusyOverlayController controller

    visible: root.controller.visible

    Rectangle {
        objectName: "busyBarrier"
        anchors.fill: parent
        visible: root.controller.blocking
        color: Theme.busyBarrier

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }
    }

    ContentLoadingCenter {
        objectName: "busyIndicator"
        size: Theme.busyIndicatorSize
    }
}
