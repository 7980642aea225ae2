pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSettings

// The app bar's Apply: grey and deaf while it may not run.
OrviaGestureDetector {
    id: root

    required property inOutOptionMetrics metrics
    required property bool active

    objectName: "inOutApplyButton"
    implicitWidth: label.implicitWidth + 2 * root.metrics.rowPadding
    implicitHeight: root.metrics.appBarHeight
    enabled: root.active
    behavior: OrviaGestureDetector.Opaque
    mouseCursor: Qt.PointingHandCursor

    KitText {
        id: label

        anchors.centerIn: parent
        text: qsTrId("apply")
        color: root.active ? root.metrics.accent : root.metrics.disabledText
        font.pixelSize: root.metrics.titleSize
    }
}
