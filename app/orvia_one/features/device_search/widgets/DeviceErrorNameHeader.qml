pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSearch

// The streamer's name, centred, behind a dot in the colour of its health.
Item {
    id: root

    required property DeviceErrorScreenController controller

    readonly property deviceSearchMetrics metrics: Theme.deviceSearch
    readonly property deviceErrorMetrics errorMetrics: Theme.deviceError

    width: parent ? parent.width : implicitWidth
    height: root.metrics.headerRowHeight

    Row {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width)
        spacing: root.errorMetrics.smallGap

        Rectangle {
            objectName: "statusDot"
            anchors.verticalCenter: parent.verticalCenter
            width: root.metrics.statusDot
            height: root.metrics.statusDot
            radius: root.metrics.statusDot / 2
            color: root.controller.dotColor
        }

        Text {
            objectName: "deviceName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.width - root.metrics.statusDot - root.errorMetrics.smallGap)
            visible: root.controller.deviceName !== ""
            text: root.controller.deviceName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.textPrimary
            font: TextStyles.regular(root.metrics.nameSize)
        }
    }
}
