pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvia.Features.DeviceSettings
import Ui.Kit

// One gain slider: its label, the slider over positions 0..20 and the gain in dB. The main
// row draws its peak bar (the highest band) under a slider without tracks; a row given less
// than 48 of height draws its compact form.
Item {
    id: root

    required property equalizerMetrics metrics
    required property string label
    required property int position
    required property string valueText
    required property bool isMain
    required property real fill

    // Set by the screen from the height it gives the row.
    property bool compact: false
    readonly property int textSize: root.compact ? root.metrics.compactTextSize
                                                 : root.metrics.textSize

    signal moved(int value)
    signal released

    RowLayout {
        anchors.fill: parent
        spacing: 0

        KitText {
            Layout.preferredWidth: root.metrics.gainLabelWidth
            text: root.label
            font.pixelSize: root.textSize
            font.bold: true
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Rectangle {
                visible: root.isMain
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: root.metrics.barInset
                anchors.rightMargin: root.metrics.barInset
                height: root.metrics.peakBarHeight
                radius: root.metrics.lineRadius
                color: root.metrics.track

                Rectangle {
                    objectName: "equalizerPeakBar"
                    anchors.right: parent.right
                    height: parent.height
                    radius: root.metrics.lineRadius
                    width: parent.width * Math.max(0, Math.min(1, root.fill))
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: root.metrics.peakLow }
                        GradientStop { position: 1; color: root.metrics.peakHigh }
                    }
                }
            }

            OrviaSlider {
                id: slider

                accessibleName: root.label
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                height: !root.isMain ? parent.height
                        : root.compact ? root.metrics.compactMainSliderHeight
                                       : root.metrics.mainSliderHeight
                from: 0
                to: 20
                stepSize: 1
                snapMode: Slider.SnapAlways
                value: Math.max(0, Math.min(20, root.position))
                onMoved: root.moved(Math.round(slider.value))
                onPressedChanged: {
                    if (!slider.pressed)
                        root.released()
                }

                background: Rectangle {
                    x: slider.leftPadding
                    y: slider.topPadding + slider.availableHeight / 2 - height / 2
                    width: slider.availableWidth
                    height: root.metrics.sliderTrackHeight
                    color: root.isMain ? "transparent" : root.metrics.track

                    Rectangle {
                        width: slider.visualPosition * parent.width
                        height: parent.height
                        color: root.isMain ? "transparent" : Theme.textPrimary
                    }
                }

                handle: Rectangle {
                    x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                    y: slider.topPadding + slider.availableHeight / 2 - height / 2
                    width: root.compact ? root.metrics.compactThumbSize : root.metrics.thumbSize
                    height: width
                    radius: width / 2
                    color: root.isMain ? root.metrics.mainThumb : Theme.textPrimary
                }
            }
        }

        KitText {
            Layout.preferredWidth: root.metrics.gainValueWidth
            horizontalAlignment: Text.AlignRight
            text: root.valueText
            font.pixelSize: root.textSize
            font.bold: true
        }
    }
}
