pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.DeviceSettings

// A round choice mark: an accent ring and centre when selected, a grey ring otherwise.
Rectangle {
    id: root

    required property inOutOptionMetrics metrics
    required property bool selected

    implicitWidth: root.metrics.dotSize
    implicitHeight: root.metrics.dotSize
    radius: width / 2
    color: "transparent"
    border.width: root.metrics.dotRing
    border.color: root.selected ? root.metrics.accent : root.metrics.ringColour

    Rectangle {
        anchors.centerIn: parent
        width: root.metrics.dotInner
        height: root.metrics.dotInner
        radius: width / 2
        visible: root.selected
        color: root.metrics.accent
    }
}
