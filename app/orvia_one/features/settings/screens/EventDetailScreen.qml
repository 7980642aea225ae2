pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Settings

// One promotion event: its picture and description, the coupon box with the button that has a
// coupon issued for the connected streamer, and for a partner's event the partner's offer.
Rectangle {
    id: root

    required property SettingsScreens settingsScreens
    required property var event
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property EventDetailView view: root.settingsScreens.createEventDetail(root, root.event)

    objectName: "eventDetailScreen"
    color: "black"

    OrviaAppBar {
        id: bar

        anchors.left: parent.left
        anchors.right: parent.right
        color: "black"
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: column.implicitHeight

        Column {
            id: column

            width: parent.width

            OrviaNetworkImage {
                objectName: "eventDetailImage"
                width: parent.width
                height: DevicePaneStyle.eventImageHeight
                visible: root.view.detailImage !== ""
                url: root.view.detailImage
            }

            Item {
                width: 1
                height: DevicePaneStyle.eventTopGap
            }

            Text {
                objectName: "eventDescription"
                x: DevicePaneStyle.eventMargin
                width: parent.width - 2 * DevicePaneStyle.eventMargin
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: Theme.textPrimary
                lineHeight: DevicePaneStyle.eventLineHeight
                font: TextStyles.regular(DevicePaneStyle.eventTextSize)
                text: root.view.contentAlias
            }

            Item {
                width: 1
                height: root.view.wideGap ? DevicePaneStyle.eventWideGap : DevicePaneStyle.eventGap
            }

            Rectangle {
                objectName: "couponBox"
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width * DevicePaneStyle.eventBoxShare
                height: DevicePaneStyle.couponBoxHeight
                radius: DevicePaneStyle.cardRadius
                color: DevicePaneStyle.cardBackground
                border.width: 1
                border.color: DevicePaneStyle.cardBorder

                KitText {
                    objectName: "couponText"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 2 * DevicePaneStyle.eventMargin)
                    text: root.view.couponText
                    font: TextStyles.regular(DevicePaneStyle.couponTextSize)
                }
            }

            Item {
                width: 1
                height: DevicePaneStyle.eventGap
            }

            EventActionButton {
                objectName: "couponButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width * DevicePaneStyle.eventBoxShare
                label: qsTrId("coupon_issuance")
                onTap: root.view.issueCoupon()
            }

            Item {
                width: 1
                height: DevicePaneStyle.eventGap
                visible: root.view.hasPartnerOffer
            }

            EventActionButton {
                objectName: "partnerOfferButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width * DevicePaneStyle.eventBoxShare
                visible: root.view.hasPartnerOffer
                label: qsTrId("apply_free_service").arg(root.view.eventKey)
                onTap: root.view.openPartnerOffer()
            }

            Item {
                width: 1
                height: DevicePaneStyle.eventWideGap
            }
        }
    }
}
