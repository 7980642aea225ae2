pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSettings

// A value between a minus and a plus button; the page decides what a press does at a limit.
Rectangle {
    id: root

    required property inOutOptionMetrics metrics
    required property string valueText
    property string unit: ""

    signal minus()
    signal plus()

    objectName: "inOutUpDownPanel"
    color: root.metrics.panelColour
    implicitHeight: root.metrics.upDownBoxHeight + 2 * root.metrics.panelPadding

    Row {
        anchors.centerIn: parent
        spacing: root.metrics.rowPadding

        OrviaInkWell {
            objectName: "inOutMinus"
            anchors.verticalCenter: parent.verticalCenter
            width: root.metrics.upDownIcon
            height: root.metrics.upDownIcon
            accessibleName: "-"
            onTap: root.minus()

            AppImage {
                anchors.fill: parent
                path: "assets/images/png/codec_sub.png"
            }
        }

        Rectangle {
            width: root.metrics.upDownBoxWidth
            height: root.metrics.upDownBoxHeight
            radius: root.metrics.upDownRadius
            color: "transparent"
            border.width: 1
            border.color: root.metrics.boxBorder

            KitText {
                objectName: "inOutUpDownValue"
                anchors.centerIn: parent
                text: root.valueText
                color: root.metrics.textColour
                font.pixelSize: root.metrics.valueTextSize
            }

            KitText {
                anchors.right: parent.right
                anchors.rightMargin: root.metrics.upDownRadius
                anchors.verticalCenter: parent.verticalCenter
                visible: root.unit !== ""
                text: root.unit
                color: root.metrics.textColour
                font.pixelSize: root.metrics.valueTextSize
            }
        }

        OrviaInkWell {
            objectName: "inOutPlus"
            anchors.verticalCenter: parent.verticalCenter
            width: root.metrics.upDownIcon
            height: root.metrics.upDownIcon
            accessibleName: "+"
            onTap: root.plus()

            AppImage {
                anchors.fill: parent
                path: "assets/images/png/codec_add.png"
            }
        }
    }
}
