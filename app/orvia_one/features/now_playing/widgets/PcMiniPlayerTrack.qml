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
        anchors.leftMargin: Theme.player.miniTrackInset
        spacing: Theme.player.miniTrackGap

        Item {
            width: Theme.player.miniCoverSize
            height: Theme.player.miniCoverSize

            OrviaNetworkImage {
                objectName: "miniPlayerCover"
                anchors.fill: parent
                visible: root.player.inputIcon === ""
                url: root.player.coverUrl
                placeholderAsset: root.player.placeholderAsset
                radius: Theme.player.miniCoverRadius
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
            width: root.width - Theme.player.miniCoverSize - Theme.player.miniTitleEndGap
            spacing: 0

            KitStaticText {
                objectName: "miniPlayerTitle"
                width: parent.width
                text: root.player.hasTrack ? root.player.title : qsTrId("queue_play_empty")
                font: TextStyles.medium(14)
                maximumLineCount: 2
                wrapMode: Text.Wrap
            }

            KitStaticText {
                width: parent.width
                visible: text !== ""
                text: root.player.albumLine
                font: TextStyles.regular(12)
                color: Theme.textSecondary
            }

            KitStaticText {
                width: parent.width
                visible: text !== ""
                text: root.player.artistLine
                font: TextStyles.regular(12)
                color: Theme.textSecondary
            }
        }
    }
}
