pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The progress of collecting tracks: "loaded/total" over a gold gradient bar. No buttons.
OrviaDialog {
    id: root

    required property int total
    required property int loaded

    title: qsTrId("track_count_check")

    Column {
        width: parent.width
        spacing: Theme.progressGap

        Text {
            objectName: "trackCounts"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: OrviaDialogLayout.countsText(root.loaded, root.total)
            textFormat: Text.PlainText
            color: Theme.textPrimary
            font: TextStyles.regular(Theme.progressCountsSize)
            lineHeightMode: Text.FixedHeight
            lineHeight: TextStyles.lineHeight(Theme.progressCountsSize)
        }

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.getTrackBarWidth
            height: Theme.getTrackBarHeight
            radius: Theme.getTrackBarHeight
            color: Theme.getTrackBarTrack
            clip: true

            Rectangle {
                objectName: "trackFill"
                width: parent.width * OrviaDialogLayout.getTrackFraction(root.total, root.loaded)
                height: parent.height
                radius: parent.radius
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Theme.getTrackBarStart }
                    GradientStop { position: 0.5; color: Theme.brand }
                    GradientStop { position: 1; color: Theme.getTrackBarEnd }
                }
            }
        }
    }
}
