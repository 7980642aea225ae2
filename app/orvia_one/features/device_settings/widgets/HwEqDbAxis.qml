pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.DeviceSettings
import Ui.Kit

// The graph's gain axis: +20 at the top to -20 at the bottom, evenly spaced, right aligned.
Item {
    id: root

    required property hwEqMetrics metrics
    readonly property var labels: ["+20", "+10", "0", "-10", "-20"]

    implicitWidth: root.metrics.dbAxisWidth
    implicitHeight: root.metrics.plotHeight

    Repeater {
        model: root.labels

        KitText {
            id: tick

            required property int index
            required property string modelData

            width: root.width
            horizontalAlignment: Text.AlignRight
            y: tick.index * (root.height - height) / (root.labels.length - 1)
            text: tick.modelData
            color: "white"
            font.pixelSize: root.metrics.axisLabelSize
        }
    }
}
