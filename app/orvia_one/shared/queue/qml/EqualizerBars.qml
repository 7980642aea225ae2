pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// Four bars rising and falling out of step while playback runs; parked low when it stops.
// Starting playback restarts every bar from the bottom together.
Row {
    id: root

    property color color: QueueStyle.accent
    property bool isPlaying: false
    readonly property real parked: 0.25

    spacing: Theme.queue.equalizerBarGap

    Repeater {
        model: [320, 440, 360, 500]

        Item {
            id: bar

            required property int modelData
            property real value: root.parked

            objectName: "equalizerBar"
            width: Theme.queue.equalizerBarWidth
            height: Theme.queue.equalizerHeight

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: bar.value * parent.height
                radius: 1
                color: root.color
            }

            SequentialAnimation on value {
                running: root.isPlaying
                loops: Animation.Infinite
                onStopped: bar.value = root.parked

                NumberAnimation { from: root.parked; to: 1; duration: bar.modelData }
                NumberAnimation { from: 1; to: root.parked; duration: bar.modelData }
            }
        }
    }
}
