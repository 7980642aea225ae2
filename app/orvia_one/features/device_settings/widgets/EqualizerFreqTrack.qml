pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.DeviceSettings
import Ui.Kit

// The band frequency track: a bar, the frequencies of the default and the in-between
// positions, and one handle per band, dragged sideways. Where a handle may go is the
// controller's.
Item {
    id: root

    required property equalizerMetrics metrics
    required property EqualizerFreqTrackController controller
    readonly property bool dragging: handles.draggingCount > 0

    implicitHeight: root.metrics.trackBoxHeight

    Binding {
        target: root.controller
        property: "width"
        value: root.width
        when: root.controller !== null
    }

    Rectangle {
        x: root.controller ? root.controller.trackLeft : 0
        y: root.metrics.trackTop
        width: root.controller ? root.controller.trackWidth : 0
        height: root.metrics.trackHeight
        radius: height / 2
        color: root.metrics.track
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.metrics.trackLabelsTop
        width: root.width * 0.9
        height: root.height - root.metrics.trackLabelsTop

        Repeater {
            model: [["50Hz", "20Hz"], ["200Hz", "100Hz"], ["1kHz", "500Hz"], ["5kHz", "2kHz"],
                    ["16kHz", "10kHz"]]

            Item {
                id: column

                required property var modelData

                width: root.width * 0.9 / 5
                height: parent.height

                KitText {
                    anchors.right: parent.right
                    anchors.top: parent.top
                    text: column.modelData[0]
                    font.pixelSize: root.metrics.trackLabelSize
                    color: Theme.textSecondary
                }

                KitText {
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    text: column.modelData[1]
                    font.pixelSize: root.metrics.trackLabelSize
                    color: Theme.textSecondary
                }
            }
        }
    }

    Repeater {
        id: handles

        property int draggingCount: 0

        model: root.controller ? root.controller.handles : null

        Rectangle {
            id: handle

            required property int rowIndex
            required property real rowX

            objectName: "equalizerBandHandle_" + handle.rowIndex
            x: handle.rowX
            y: root.metrics.handleTop
            width: root.metrics.handleSize
            height: root.metrics.handleSize
            radius: width / 2
            color: Theme.textPrimary

            DragHandler {
                id: drag

                target: null
                xAxis.enabled: true
                yAxis.enabled: false
                onActiveChanged: {
                    handles.draggingCount += drag.active ? 1 : -1
                    if (drag.active)
                        root.controller.beginDrag(handle.rowIndex)
                    else
                        root.controller.endDrag()
                }
                onTranslationChanged: {
                    if (drag.active)
                        root.controller.updateDrag(handle.rowIndex, drag.translation.x)
                }
            }
        }
    }
}
