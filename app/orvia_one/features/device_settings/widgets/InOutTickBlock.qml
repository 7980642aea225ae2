pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSettings

// A scale: `count` ticks from edge to edge (the first, the last and the major ones long), and
// the labels spread across the same width below.
Item {
    id: root

    required property inOutOptionMetrics metrics
    required property int count
    required property list<string> labels
    required property list<int> majorTicks

    implicitHeight: root.metrics.tickMajor + root.metrics.tickLabelGap + labelRow.implicitHeight

    Repeater {
        model: root.count

        delegate: Rectangle {
            id: tick

            required property int index
            readonly property bool major: tick.index === 0 || tick.index === root.count - 1
                || root.majorTicks.indexOf(tick.index) >= 0

            x: (root.width - root.metrics.tickWidth) * tick.index / Math.max(1, root.count - 1)
            width: root.metrics.tickWidth
            height: tick.major ? root.metrics.tickMajor : root.metrics.tickMinor
            color: root.metrics.ringColour
        }
    }

    Item {
        id: labelRow

        y: root.metrics.tickMajor + root.metrics.tickLabelGap
        width: root.width
        implicitHeight: root.metrics.tickTextSize * 1.5

        Repeater {
            model: root.labels

            delegate: KitText {
                id: label

                required property string modelData
                required property int index

                x: (root.width - label.implicitWidth) * label.index / Math.max(1, root.labels.length - 1)
                text: label.modelData
                color: root.metrics.textColour
                font.pixelSize: root.metrics.tickTextSize
            }
        }
    }
}
