pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSettings

// A side's heading, with the legend of the lit and plain colours at its right, or under it
// when the two do not fit side by side.
Item {
    id: root

    required property string title
    required property inOutMetrics metrics

    readonly property bool beside: label.implicitWidth + legend.implicitWidth <= root.width

    implicitHeight: (root.beside ? Math.max(label.implicitHeight, legend.implicitHeight)
                                 : label.implicitHeight + legend.implicitHeight)
        + root.metrics.headingTop + root.metrics.headingBottom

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

        x: root.beside ? root.width - legend.width : 0
        y: root.beside ? root.metrics.headingTop : label.y + label.implicitHeight
        metrics: root.metrics
    }
}
