pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// Four bars rising and falling while playing; still at half height otherwise. The wave's
// clock pauses (rather than stops) when playback pauses, so it resumes where it was and a
// paused row costs no frames.
Item {
    id: root

    required property color color
    required property real size
    required property bool isPlaying
    property real wave

    width: root.size
    height: root.size

    NumberAnimation on wave {
        from: 0
        to: 1
        duration: PlayingIndicatorMetrics.periodMs
        loops: Animation.Infinite
        running: true
        paused: !root.isPlaying
    }

    Repeater {
        model: PlayingIndicatorMetrics.barCount

        Rectangle {
            required property int index

            x: PlayingIndicatorMetrics.barX(root.size, index)
            y: root.size - height
            width: PlayingIndicatorMetrics.barWidth(root.size)
            height: PlayingIndicatorMetrics.barHeight(root.size, root.wave, index, root.isPlaying)
            radius: width / 2
            color: root.color
        }
    }
}
