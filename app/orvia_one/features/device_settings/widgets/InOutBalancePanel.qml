pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Ui.Kit
import Orvia.Features.DeviceSettings

// The left/right balance: its reading, a slider from 0 to 50 (25 the centre) and four steps.
Rectangle {
    id: root

    required property inOutOptionMetrics metrics
    required property int value
    required property string valueText

    signal changed(int value)
    signal nudged(int step)

    objectName: "inOutBalancePanel"
    color: root.metrics.panelColour
    implicitHeight: column.implicitHeight + 2 * root.metrics.panelPadding

    Column {
        id: column

        x: root.metrics.panelPadding
        y: root.metrics.panelPadding
        width: root.width - 2 * root.metrics.panelPadding
        spacing: root.metrics.sliderGap

        KitText {
            objectName: "inOutBalanceText"
            text: root.valueText
            color: root.metrics.textColour
            font.pixelSize: root.metrics.valueTextSize
        }

        OrviaSlider {
            id: slider

            objectName: "inOutBalanceSlider"
            accessibleName: qsTrId("audio_balance_setting")
            width: column.width
            from: 0
            to: 50
            stepSize: 1
            snapMode: Slider.SnapAlways
            value: root.value
            onMoved: root.changed(Math.round(value))

            background: Rectangle {
                x: slider.leftPadding
                y: slider.topPadding + (slider.availableHeight - height) / 2
                width: slider.availableWidth
                height: root.metrics.dotRing * 2
                radius: height / 2
                color: root.metrics.trackColour

                Rectangle {
                    width: slider.visualPosition * parent.width
                    height: parent.height
                    radius: parent.radius
                    color: root.metrics.accent
                }
            }

            handle: Rectangle {
                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                y: slider.topPadding + (slider.availableHeight - height) / 2
                width: root.metrics.dotSize
                height: root.metrics.dotSize
                radius: width / 2
                color: root.metrics.accent
            }
        }

        Row {
            width: column.width
            spacing: (column.width - 4 * root.metrics.stepWidth) / 3

            Repeater {
                model: [-1, -5, 5, 1]

                delegate: OrviaInkWell {
                    id: step

                    required property int modelData

                    width: root.metrics.stepWidth
                    height: root.metrics.stepHeight
                    borderRadius: root.metrics.stepRadius
                    surfaceColor: root.metrics.lineColour
                    accessibleName: stepText.text
                    onTap: root.nudged(step.modelData)

                    KitText {
                        id: stepText

                        anchors.centerIn: parent
                        text: step.modelData > 0 ? "+" + step.modelData : String(step.modelData)
                        color: root.metrics.textColour
                        font.pixelSize: root.metrics.stepTextSize
                    }
                }
            }
        }
    }
}
