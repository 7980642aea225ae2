pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.OrviaTube
import Ui.Kit

// The top of the channel page: the banner, the picture beside the name and the subscribe
// pill, then play all and shuffle.
Column {
    id: root

    required property ZiruzIruzChannelDetailScreen screen

    readonly property real inset: OrviaTubeStyle.headerPadding - OrviaTubeStyle.gridPadding

    OrviaNetworkImage {
        objectName: "channelBanner"
        x: -OrviaTubeStyle.gridPadding
        width: root.width + 2 * OrviaTubeStyle.gridPadding
        height: OrviaTubeStyle.bannerHeight
        url: root.screen.bannerUrl
    }

    Item {
        width: root.width
        height: OrviaTubeStyle.headerPadding + Math.max(picture.height, info.height)

        OrviaNetworkImage {
            id: picture

            objectName: "channelPicture"
            x: root.inset
            y: OrviaTubeStyle.headerPadding
            width: OrviaTubeStyle.pictureSize
            height: OrviaTubeStyle.pictureSize
            radius: OrviaTubeStyle.pictureRadius
            url: root.screen.pictureUrl
        }

        Column {
            id: info

            x: picture.x + picture.width + OrviaTubeStyle.pictureGap
            y: OrviaTubeStyle.headerPadding
            width: parent.width - info.x - root.inset
            spacing: OrviaTubeStyle.nameGap

            KitText {
                objectName: "channelName"
                width: parent.width
                text: root.screen.name
                font: TextStyles.semiBold(18)
                maximumLineCount: 2
                wrapMode: Text.Wrap
            }

            OrviaGestureDetector {
                objectName: "channelSubscribe"
                width: pillText.implicitWidth + 2 * OrviaTubeStyle.pillPaddingH
                height: pillText.implicitHeight + 2 * OrviaTubeStyle.pillPaddingV
                onTap: root.screen.blocToTapSubscribe()

                Rectangle {
                    anchors.fill: parent
                    radius: OrviaTubeStyle.pillRadius
                    color: root.screen.isSubscribed ? Theme.brand : ControlTheme.actionButtonFill
                }

                KitText {
                    id: pillText

                    anchors.centerIn: parent
                    text: root.screen.isSubscribed ? qsTrId("orvia_tube_unsubscribe")
                                                   : qsTrId("orvia_tube_subscribe")
                    font: TextStyles.semiBold(12)
                }
            }
        }
    }

    Item {
        width: root.width
        height: OrviaTubeStyle.playRowTop + OrviaTubeStyle.playRowHeight + OrviaTubeStyle.playRowBottom

        Row {
            id: playRow

            readonly property real buttonWidth: (playRow.width - playRow.spacing) / 2

            x: root.inset
            y: OrviaTubeStyle.playRowTop
            width: parent.width - 2 * root.inset
            height: OrviaTubeStyle.playRowHeight
            spacing: OrviaTubeStyle.playRowGap

            OrviaActionButton {
                objectName: "channelPlayAll"
                width: playRow.buttonWidth
                height: playRow.height
                label: qsTrId("tidal_play_all")
                iconPath: "assets/images/png/play_ico.png"
                iconWidth: OrviaTubeStyle.playIconWidth
                backgroundColor: Theme.brand
                radius: playRow.height / 2
                onTap: root.screen.blocToPlayAll(false)
            }
            OrviaActionButton {
                objectName: "channelShuffle"
                width: playRow.buttonWidth
                height: playRow.height
                label: qsTrId("tidal_shuffle")
                iconPath: "assets/images/png/shu1_icon.png"
                iconWidth: OrviaTubeStyle.playIconWidth
                radius: playRow.height / 2
                onTap: root.screen.blocToPlayAll(true)
            }
        }
    }

    Item {
        width: root.width
        height: OrviaTubeStyle.gridPadding
    }
}
