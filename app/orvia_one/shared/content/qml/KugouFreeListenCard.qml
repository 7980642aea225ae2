pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The Kugou free-listening entry: one card at most 560 wide in the shape of its picture (16 : 9
// until the picture's size is known), the picture fitted inside, the offer's texts at the
// bottom left and a 72-pixel play corner at the bottom right.
//
// Interface: `face` the module's first item. tapped() is a tap anywhere but the play corner;
// playTapped() a tap on the play corner.
OrviaGestureDetector {
    id: root

    required property contentItemFace face
    readonly property real cardWidth: Math.min(root.width, Theme.section.kugouFreeMaxWidth)

    signal tapped()
    signal playTapped()

    implicitHeight: card.height
    behavior: OrviaGestureDetector.Opaque
    mouseCursor: Qt.PointingHandCursor
    onTap: root.tapped()

    KugouImageRatio {
        id: ratio

        url: root.face.imageUrl
    }

    Item {
        id: card

        objectName: "kugouFreeListen"
        width: root.cardWidth
        height: root.cardWidth / ratio.ratio
        clip: true

        AppImage {
            anchors.fill: parent
            visible: !root.face.hasUsableImage
            path: "assets/images/webp/kogou_list_bg.webp"
            fit: Image.PreserveAspectCrop
        }

        OrviaNetworkImage {
            id: picture

            anchors.fill: parent
            visible: root.face.hasUsableImage
            url: root.face.imageUrl
            fit: Image.PreserveAspectFit
            placeholderAsset: "assets/images/webp/kogou_list_bg.webp"
            onPictureSizeChanged: ratio.pictureLoaded(picture.pictureSize.width,
                                                      picture.pictureSize.height)
        }

        Column {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: Theme.section.kugouDiscInset
            width: parent.width - Theme.section.kugouPlayCorner - Theme.section.kugouDiscInset

            Row {
                spacing: Theme.section.kugouBadgeGap

                KitText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("kugou_free_listen_disc")
                    font: TextStyles.semiBold(Theme.section.kugouDiscSize)
                }

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: badgeLabel.implicitWidth + 2 * Theme.section.kugouBadgePaddingH
                    height: badgeLabel.implicitHeight + 2 * Theme.section.kugouBadgePaddingV
                    radius: Theme.section.kugouBadgeRadius
                    color: CardTheme.gold

                    KitText {
                        id: badgeLabel

                        anchors.centerIn: parent
                        text: qsTrId("kugou_free_listen_badge")
                        font: TextStyles.medium(Theme.section.kugouBadgeSize)
                    }
                }
            }

            KitText {
                width: parent.width
                text: qsTrId("kugou_free_listen_sub")
                font: TextStyles.regular(Theme.section.kugouDiscSubSize)
                color: CardTheme.subtitle
                wrapMode: Text.Wrap
                maximumLineCount: 2
            }
        }

        OrviaGestureDetector {
            objectName: "kugouPlayCorner"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: Theme.section.kugouPlayCorner
            height: Theme.section.kugouPlayCorner
            behavior: OrviaGestureDetector.Opaque
            mouseCursor: Qt.PointingHandCursor
            onTap: root.playTapped()
        }
    }
}
