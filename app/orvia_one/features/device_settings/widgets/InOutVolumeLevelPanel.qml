pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSettings

// The volume range: two thumbs over a picture of the scale (the minimum on the left track, the
// maximum on the right one), the range between them in colour, and the four modes below.
// Every drag step and preset pick reports both levels.
Rectangle {
    id: root

    required property inOutOptionMetrics metrics
    required property int minLevel
    required property int maxLevel

    signal levelsChanged(int minLevel, int maxLevel)

    readonly property real scaleUnit: root.width / 320
    readonly property real pictureHeight: Math.max(root.metrics.levelMinHeight,
        Math.min(root.metrics.levelMaxHeight, root.width * 0.55))
    readonly property real barTop: root.pictureHeight * 0.52
    readonly property real minCentre: panelState.minCentre
    readonly property real maxCentre: panelState.maxCentre

    objectName: "inOutVolumeLevelPanel"
    color: root.metrics.panelColour
    implicitHeight: area.height + root.metrics.chipGap + modes.implicitHeight
        + root.metrics.panelPadding

    InOutVolumeLevelPanelController {
        id: panelState

        barWidth: root.width
        Component.onCompleted: panelState.sync(root.minLevel, root.maxLevel)
        onLevelsChanged: (minLevel, maxLevel) => root.levelsChanged(minLevel, maxLevel)
    }

    Connections {
        target: root

        function onMinLevelChanged() { panelState.sync(root.minLevel, root.maxLevel) }
        function onMaxLevelChanged() { panelState.sync(root.minLevel, root.maxLevel) }
    }

    Item {
        id: area

        width: root.width
        height: root.pictureHeight + root.metrics.levelBelow

        AppImage {
            width: root.width
            height: root.pictureHeight
            fit: Image.Stretch
            path: "assets/images/png/volumeLevel_back.png"
        }

        Item {
            x: Math.max(0, Math.min(root.minCentre, root.maxCentre))
            width: Math.max(0, Math.min(root.width - x,
                Math.abs(root.maxCentre - root.minCentre) + 30 * root.scaleUnit))
            height: root.pictureHeight
            clip: true

            AppImage {
                x: -parent.x
                width: root.width
                height: root.pictureHeight
                fit: Image.Stretch
                path: "assets/images/png/volumeLevel.png"
            }
        }

        Rectangle {
            id: bar

            y: root.barTop
            width: root.width
            height: root.metrics.levelBarHeight
            radius: height / 2
            color: root.metrics.trackColour

            Rectangle {
                x: root.minCentre
                width: Math.max(0, root.maxCentre - root.minCentre)
                height: bar.height
                radius: bar.radius
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: root.metrics.accent }
                    GradientStop { position: 1; color: root.metrics.trackEnd }
                }
            }
        }

        InOutTickBlock {
            x: 15 * root.scaleUnit
            y: root.barTop + root.metrics.levelTickTop
            width: 100 * root.scaleUnit
            metrics: root.metrics
            count: 11
            labels: ["-80dB", "-60dB"]
            majorTicks: [0]
        }

        InOutTickBlock {
            x: root.width - 160 * root.scaleUnit
            y: root.barTop + root.metrics.levelTickTop
            width: 150 * root.scaleUnit
            metrics: root.metrics
            count: 21
            labels: ["-5", "0", "+5"]
            majorTicks: [0, 10, 20]
        }

        Repeater {
            model: [false, true]

            delegate: Column {
                id: thumb

                required property bool modelData

                objectName: thumb.modelData ? "inOutMaxThumb" : "inOutMinThumb"
                // Centred on its point of the track, whatever the panel's scale.
                x: (thumb.modelData ? root.maxCentre : root.minCentre) - width / 2
                y: root.barTop - root.metrics.levelThumbAbove
                width: root.metrics.levelThumbWidth
                spacing: root.metrics.tickWidth

                InOutDbTooltip {
                    anchors.horizontalCenter: parent.horizontalCenter
                    metrics: root.metrics
                    title: thumb.modelData ? "MAX" : "MIN"
                    valueText: thumb.modelData ? panelState.maxDbLabel : panelState.minDbLabel
                }

                AppImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: root.metrics.levelDotWidth
                    height: root.metrics.levelDotHeight
                    path: "assets/images/png/volumeLevelProgressbardot.png"
                }

                DragHandler {
                    target: null
                    xAxis.enabled: true
                    yAxis.enabled: false
                    onActiveChanged: active ? panelState.dragStart() : panelState.dragEnd()
                    onCentroidChanged: if (active) panelState.dragTo(thumb.modelData,
                        thumb.mapToItem(bar, centroid.position).x)
                }
            }
        }
    }

    Row {
        id: modes

        x: root.metrics.panelPadding
        y: area.height + root.metrics.chipGap
        width: root.width - 2 * root.metrics.panelPadding

        Repeater {
            model: ["Normal", "Low", "High", "User"]

            delegate: InOutRadioChip {
                id: mode

                required property string modelData
                required property int index

                objectName: "inOutVolumeMode"
                width: modes.width / 4
                metrics: root.metrics
                label: mode.modelData
                selected: mode.index === panelState.modeIndex
                onTap: panelState.selectMode(mode.index)
            }
        }
    }
}
