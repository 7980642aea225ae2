pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying

// The mini player's cover and titles.
Item {
    id: root

    required property PcMiniPlayerController player

    Row {
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: 8
        spacing: 8

        Item {
            width: 79
            height: 79

            OrviaNetworkImage {
                objectName: "miniPlayerCover"
                anchors.fill: parent
                visible: root.player.inputIcon === ""
                url: root.player.coverUrl
                placeholderAsset: root.player.placeholderAsset
                radius: 4
                decodeWidth: 158
            }

            AppImage {
                anchors.fill: parent
                visible: root.player.inputIcon !== ""
                path: root.player.inputIcon
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: root.width - 79 - 24
            spacing: 0

            KitText {
                objectName: "miniPlayerTitle"
                width: parent.width
                text: root.player.hasTrack ? root.player.title : qsTrId("queue_play_empty")
                font: TextStyles.medium(14)
                maximumLineCount: 2
                wrapMode: Text.Wrap
            }

            KitText {
                width: parent.width
                visible: text !== ""
                text: root.player.albumLine
                font: TextStyles.regular(12)
                color: Theme.textSecondary
            }

            KitText {
                width: parent.width
                visible: text !== ""
                text: root.player.artistLine
                font: TextStyles.regular(12)
                color: Theme.textSecondary
            }
        }
    }
}
