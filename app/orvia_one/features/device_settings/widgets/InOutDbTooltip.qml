pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Ui.Kit
import Orvia.Features.DeviceSettings

// The bubble over a volume thumb: its title over its dB reading, with a small arrow below
// pointing at the thumb.
Item {
    id: root

    required property inOutOptionMetrics metrics
    required property string title
    required property string valueText

    implicitWidth: Math.max(root.metrics.tooltipMinWidth, texts.implicitWidth + 2 * root.metrics.tooltipPadding)
    implicitHeight: box.height + root.metrics.arrowHeight

    Rectangle {
        id: box

        width: root.width
        height: texts.implicitHeight + 2 * root.metrics.tooltipPadding
        radius: root.metrics.tooltipRadius
        color: root.metrics.tooltipColour

        Column {
            id: texts

            anchors.centerIn: parent

            KitText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.title
                color: root.metrics.textColour
                font.pixelSize: root.metrics.tooltipTextSize
            }

            KitText {
                objectName: "inOutDbValue"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.valueText
                color: root.metrics.textColour
                font.pixelSize: root.metrics.tooltipTextSize
            }
        }
    }

    // The arrow: from the top left corner of its box through the middle of the bottom edge to
    // the top right corner.
    Shape {
        x: (root.width - root.metrics.arrowWidth) / 2
        y: box.height
        width: root.metrics.arrowWidth
        height: root.metrics.arrowHeight

        ShapePath {
            strokeWidth: 0
            strokeColor: "transparent"
            fillColor: root.metrics.tooltipColour
            startX: 0
            startY: 0

            PathLine {
                x: root.metrics.arrowWidth / 2
                y: root.metrics.arrowHeight
            }
            PathLine {
                x: root.metrics.arrowWidth
                y: 0
            }
            PathLine {
                x: 0
                y: 0
            }
        }
    }
}
