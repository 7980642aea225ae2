pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.OrviaTube

// The subscriptions tab: a spinner until the first page, "error_try_again" when it failed,
// "list_empty" without channels, else the channels 20 a page (the next page asked for near the
// end), each with its picture, name and an unsubscribe button; a tap on a row opens the channel.
Item {
    id: root

    required property ZiruzIruzSubscribeTab tab

    OrviaLoadingIndicator {
        anchors.centerIn: parent
        visible: root.tab.phase === 0
    }

    KitText {
        objectName: "subscribeError"
        anchors.centerIn: parent
        visible: root.tab.phase === 2
        text: qsTrId("error_try_again")
        font: TextStyles.regular(14)
        color: Theme.textSecondary
    }

    EmptyStateMessage {
        objectName: "subscribeEmpty"
        anchors.horizontalCenter: parent.horizontalCenter
        y: OrviaTubeStyle.emptyTop
        visible: root.tab.phase === 1 && root.tab.count === 0
        message: qsTrId("list_empty")
    }

    ListView {
        id: list

        objectName: "subscribeList"
        anchors.fill: parent
        visible: root.tab.phase === 1 && root.tab.count > 0
        clip: true
        model: root.tab.channels
        delegate: Item {
            id: row

            required property int index
            required property string name
            required property string picture

            width: ListView.view.width
            height: OrviaTubeStyle.channelPicture + 2 * OrviaTubeStyle.channelRowPaddingV + 1

            OrviaInkWell {
                anchors.fill: parent
                onTap: root.tab.blocToOpen(row.index)
            }

            OrviaNetworkImage {
                id: avatar

                x: OrviaTubeStyle.channelRowPaddingH
                y: OrviaTubeStyle.channelRowPaddingV
                width: OrviaTubeStyle.channelPicture
                height: OrviaTubeStyle.channelPicture
                url: row.picture
                circle: true
            }

            KitText {
                anchors.left: avatar.right
                anchors.leftMargin: OrviaTubeStyle.channelPictureGap
                anchors.right: unsubscribe.left
                anchors.rightMargin: OrviaTubeStyle.channelButtonGap
                anchors.verticalCenter: avatar.verticalCenter
                text: row.name
                elide: Text.ElideRight
                maximumLineCount: 1
                font: TextStyles.semiBold(14)
            }

            Rectangle {
                id: unsubscribe

                objectName: "unsubscribe"
                anchors.right: parent.right
                anchors.rightMargin: OrviaTubeStyle.channelRowPaddingH
                anchors.verticalCenter: avatar.verticalCenter
                width: label.implicitWidth + 2 * OrviaTubeStyle.channelButtonPaddingH
                height: label.implicitHeight + 2 * OrviaTubeStyle.channelButtonPaddingV
                radius: OrviaTubeStyle.channelButtonRadius
                color: OrviaTubeStyle.channelButtonFill
                border.width: 1
                border.color: Theme.textSecondary

                KitText {
                    id: label

                    anchors.centerIn: parent
                    text: qsTrId("orvia_user_delete")
                    font: TextStyles.regular(11)
                }

                OrviaInkWell {
                    anchors.fill: parent
                    onTap: root.tab.blocToUnsubscribe(row.index)
                }
            }

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.divider
            }
        }
    }

    PaginationEndFill {
        list: list
        hasMore: root.tab.hasMore
        isLoadingMore: root.tab.loadingMore
        itemCount: root.tab.count
        onEndReached: root.tab.blocToLoadMore()
    }
}
