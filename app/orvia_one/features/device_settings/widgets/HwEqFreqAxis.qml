pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.DeviceSettings
import Ui.Kit

// The frequency labels under the graph, each centred under its frequency on the graph's
// logarithmic axis; the first and the last stay inside the edges.
Item {
    id: root

    required property hwEqMetrics metrics
    // The plot's ticks: {label, position}, the position from 0 to 1 across the width.
    required property var ticks

    implicitHeight: childrenRect.height

    Repeater {
        model: root.ticks

        KitText {
            id: tick

            required property var modelData

            objectName: "hwEqFreqTick"
            x: Math.max(0, Math.min(root.width - width, tick.modelData.position * root.width - width / 2))
            text: tick.modelData.label
            color: "white"
            font.pixelSize: root.metrics.axisLabelSize
        }
    }
}
