pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSettings

// The lit colour and the plain colour, named.
Row {
    id: root

    required property inOutMetrics metrics

    padding: root.metrics.legendInset
    spacing: root.metrics.legendDotGap

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: root.metrics.legendDot
        height: root.metrics.legendDot
        radius: root.metrics.legendDot / 2
        color: root.metrics.accent
    }

    KitText {
        rightPadding: root.metrics.legendGap - root.metrics.legendDotGap
        text: qsTrId("inout_activation")
        color: root.metrics.plain
        font.pixelSize: root.metrics.legendSize
    }

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: root.metrics.legendDot
        height: root.metrics.legendDot
        radius: root.metrics.legendDot / 2
        color: root.metrics.plain
    }

    KitText {
        text: qsTrId("inout_disable")
        color: root.metrics.plain
        font.pixelSize: root.metrics.legendSize
    }
}
