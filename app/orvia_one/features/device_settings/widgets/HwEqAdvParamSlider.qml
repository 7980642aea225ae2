pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvia.Features.DeviceSettings
import Ui.Kit

// One parameter of the processing chain: its label and value, a slider between a minus and a
// plus step, and up to three hints under the slider's ends and middle. The view snaps what it
// reports.
Column {
    id: root

    required property hwEqMetrics metrics
    required property string label
    required property real value
    required property real min
    required property real max
    required property int divisions
    required property string valueText
    required property string hintLeft
    required property string hintCenter
    required property string hintRight
    required property bool hasHints

    signal moved(real value)
    signal released(real value)
    signal step(int direction)

    padding: root.metrics.smallGap
    spacing: root.metrics.tinyGap

    RowLayout {
        width: root.width - 2 * root.padding

        KitText {
            Layout.fillWidth: true
            text: qsTrId(root.label)
            color: "white"
            font.pixelSize: root.metrics.paramTextSize
        }

        KitText {
            objectName: "hwEqParamValue"
            text: root.valueText
            color: root.metrics.accent
            font.pixelSize: root.metrics.paramTextSize
        }
    }

    component StepSign: Item {
        id: sign

        required property string glyph
        required property int direction

        Layout.preferredWidth: root.metrics.paramButtonSize
        Layout.preferredHeight: root.metrics.paramButtonSize

        KitText {
            anchors.centerIn: parent
            text: sign.glyph
            color: "white"
            font.pixelSize: root.metrics.signTextSize
            font.weight: Font.DemiBold
        }

        OrviaInkWell {
            anchors.fill: parent
            accessibleName: qsTrId(root.label) + " " + sign.glyph
            onTap: root.step(sign.direction)
        }
    }

    RowLayout {
        width: root.width - 2 * root.padding

        StepSign {
            glyph: "−"
            direction: -1
        }

        OrviaSlider {
            id: slider

            objectName: "hwEqParamSlider"
            accessibleName: qsTrId(root.label)
            Layout.fillWidth: true
            from: root.min
            to: root.max
            stepSize: root.divisions > 0 ? (root.max - root.min) / root.divisions : 0
            snapMode: Slider.NoSnap
            value: root.value
            onMoved: root.moved(slider.value)
            onPressedChanged: {
                if (!slider.pressed)
                    root.released(slider.value)
            }

            background: Rectangle {
                x: slider.leftPadding
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: slider.availableWidth
                height: root.metrics.trackHeight
                color: root.metrics.idle

                Rectangle {
                    width: slider.visualPosition * parent.width
                    height: parent.height
                    color: root.metrics.accent
                }
            }
            handle: Rectangle {
                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: root.metrics.paramThumbSize
                height: root.metrics.paramThumbSize
                radius: root.metrics.paramThumbSize / 2
                color: root.metrics.thumb
            }
        }

        StepSign {
            glyph: "+"
            direction: 1
        }
    }

    Item {
        width: root.width - 2 * root.padding
        height: hints.implicitHeight
        visible: root.hasHints

        RowLayout {
            id: hints

            anchors.fill: parent
            anchors.leftMargin: root.metrics.hintInset
            anchors.rightMargin: root.metrics.hintInset

            KitText {
                text: root.hintLeft !== "" ? qsTrId(root.hintLeft) : ""
                color: "white"
                font.pixelSize: root.metrics.hintTextSize
            }
            KitText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.hintCenter !== "" ? qsTrId(root.hintCenter) : ""
                color: "white"
                font.pixelSize: root.metrics.hintTextSize
            }
            KitText {
                text: root.hintRight !== "" ? qsTrId(root.hintRight) : ""
                color: "white"
                font.pixelSize: root.metrics.hintTextSize
            }
        }
    }
}
