pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying

// Four bars bouncing while the streamer listens for the song that plays: each runs forth and
// back between its two heights for as long as the animation is shown.
Item {
    id: root

    implicitWidth: Theme.player.searchAnimationSize
    implicitHeight: Theme.player.searchAnimationSize

    Row {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.player.searchBarGap

        Repeater {
            // From, to and the time of one direction.
            model: [[30, 60, 1000], [45, 15, 500], [60, 30, 1500], [37, 75, 500]]

            Rectangle {
                id: bar

                required property var modelData

                anchors.bottom: parent.bottom
                width: Theme.player.searchBarWidth
                radius: width / 2
                color: PlayerPanelStyle.accent
                height: bar.modelData[0]

                SequentialAnimation on height {
                    running: root.visible
                    loops: Animation.Infinite

                    NumberAnimation {
                        from: bar.modelData[0]
                        to: bar.modelData[1]
                        duration: bar.modelData[2]
                        easing.type: Easing.InOutQuad
                    }

                    NumberAnimation {
                        from: bar.modelData[1]
                        to: bar.modelData[0]
                        duration: bar.modelData[2]
                        easing.type: Easing.InOutQuad
                    }
                }
            }
        }
    }
}
