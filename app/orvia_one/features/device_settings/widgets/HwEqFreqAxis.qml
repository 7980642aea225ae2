pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.DeviceSettings
import Ui.Kit

// The frequency labels under the graph, spread evenly from the left edge to the right edge.
Item {
    id: root

    required property hwEqMetrics metrics
    readonly property var labels: ["20", "50", "100", "200", "500", "1k", "2k", "5k", "10k", "20k"]

    implicitHeight: childrenRect.height

    Repeater {
        model: root.labels

        KitText {
            id: tick

            required property int index
            required property string modelData

            x: tick.index * (root.width - width) / (root.labels.length - 1)
            text: tick.modelData
            color: "white"
            font.pixelSize: root.metrics.axisLabelSize
        }
    }
}
