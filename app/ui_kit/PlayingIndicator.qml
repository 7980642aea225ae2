pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// Four bars rising and falling while playing; still at half height otherwise. The wave
// steps 4 times a second, only while the bars can be seen, and only in one indicator of
// the window at a time (PlayingIndicatorClock). A paused wave keeps its place, so it resumes
// where it was and a paused row costs no frames.
Item {
    id: root

    required property color color
    required property real size
    required property bool isPlaying
    readonly property real wave: clock.wave
    readonly property alias running: clock.running

    width: root.size
    height: root.size

    PlayingIndicatorClock {
        id: clock

        item: root
        playing: root.isPlaying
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
