pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.OrviaTube
import Ui.Kit

// One video of the channel grid: the thumbnail with the service mark and the duration, then
// the title, the channel name and the view count beside the option icon.
OrviaGestureDetector {
    id: root

    required property int index
    required property string title
    required property string thumbnail
    required property string channelName
    required property string durationText
    required property string viewCountText

    signal tapped(int row)
    signal optionTapped(int row, point position)

    objectName: "channelVideo"
    onTap: root.tapped(root.index)

    Item {
        id: cell

        width: root.width - OrviaTubeStyle.gridColumnGap
        height: root.height - OrviaTubeStyle.gridRowGap

        Column {
            id: texts

            anchors.bottom: parent.bottom
            width: parent.width - OrviaTubeStyle.optionTarget

            KitText {
                width: parent.width
                text: root.title
                font: TextStyles.regular(12)
                maximumLineCount: 2
                wrapMode: Text.Wrap
            }
            Item {
                width: 1
                height: root.channelName !== "" ? OrviaTubeStyle.channelGap : 0
            }
            KitText {
                width: parent.width
                visible: root.channelName !== ""
                text: root.channelName
                color: Theme.textSecondary
                font: TextStyles.regular(10)
            }
            Item {
                width: 1
                height: root.viewCountText !== "" ? OrviaTubeStyle.viewsGap : 0
            }
            KitText {
                width: parent.width
                visible: root.viewCountText !== ""
                text: root.viewCountText
                color: Theme.textSecondary
                font: TextStyles.regular(10)
            }
        }

        OrviaGestureDetector {
            id: option

            objectName: "channelVideoOption"
            anchors.right: parent.right
            anchors.top: texts.top
            width: OrviaTubeStyle.optionTarget
            height: OrviaTubeStyle.optionTarget
            behavior: OrviaGestureDetector.Opaque
            onTap: root.optionTapped(root.index, option.mapToGlobal(option.width / 2, option.height / 2))

            AppImage {
                anchors.centerIn: parent
                width: OrviaTubeStyle.optionIcon
                height: OrviaTubeStyle.optionIcon
                path: "assets/images/png/icon_option.png"
            }
        }

        OrviaNetworkImage {
            id: thumb

            width: parent.width
            anchors.top: parent.top
            anchors.bottom: texts.top
            anchors.bottomMargin: OrviaTubeStyle.thumbGap
            radius: OrviaTubeStyle.thumbRadius
            url: root.thumbnail

            AppImage {
                x: OrviaTubeStyle.markInset
                y: OrviaTubeStyle.markInset
                height: OrviaTubeStyle.markHeight
                width: OrviaTubeStyle.markHeight
                path: "assets/images/png/home_tube.png"
            }

            Rectangle {
                objectName: "channelVideoDuration"
                visible: root.durationText !== ""
                x: OrviaTubeStyle.badgeInset
                anchors.bottom: parent.bottom
                anchors.bottomMargin: OrviaTubeStyle.badgeInset
                width: durationLabel.implicitWidth + 2 * OrviaTubeStyle.badgePaddingH
                height: durationLabel.implicitHeight + 2 * OrviaTubeStyle.badgePaddingV
                radius: OrviaTubeStyle.badgeRadius
                color: OrviaTubeStyle.badgeFill

                KitText {
                    id: durationLabel

                    anchors.centerIn: parent
                    text: root.durationText
                    font: TextStyles.regular(11)
                }
            }
        }
    }
}
