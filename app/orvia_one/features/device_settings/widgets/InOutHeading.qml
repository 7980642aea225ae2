pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSettings

// A side's heading, with the legend of the lit and plain colours at its right.
Item {
    id: root

    required property string title
    required property inOutMetrics metrics

    implicitHeight: Math.max(label.implicitHeight, legend.implicitHeight) + root.metrics.headingTop
        + root.metrics.headingBottom

    KitText {
        id: label

        y: root.metrics.headingTop
        text: root.title
        color: root.metrics.plain
        font.pixelSize: root.metrics.headingSize
        font.weight: Font.Bold
    }

    InOutGuideLegend {
        id: legend

        anchors.right: parent.right
        y: root.metrics.headingTop
        metrics: root.metrics
    }
}
