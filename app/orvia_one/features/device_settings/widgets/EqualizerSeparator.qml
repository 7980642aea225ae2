pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.DeviceSettings

// The faint line between the detail page's sections, 30 in from the sides.
Item {
    id: root

    required property equalizerMetrics metrics
    property int lineHeight: 1

    implicitHeight: root.lineHeight + root.metrics.separatorPadding

    Rectangle {
        anchors.centerIn: parent
        width: parent.width - 2 * root.metrics.sideMargin
        height: root.lineHeight
        color: root.metrics.faint
    }
}
