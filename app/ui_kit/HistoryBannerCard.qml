pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The listening-history banner of a feed row: a coloured box by history period, a play disc
// (decoration) with the title and subtitle, and the period's picture. The whole banner taps.
OrviaGestureDetector {
    id: root

    property string title: ""
    // The history picture's file name; any unknown (or empty) name gets the grey banner.
    property string pictureFile: ""
    property string subtitle: ""
    property real cardWidth: Theme.historyCard.width

    signal tapped()

    width: root.cardWidth
    height: Theme.historyCard.height
    behavior: OrviaGestureDetector.Opaque
    onTap: root.tapped()

    Rectangle {
        objectName: "historyBannerBox"
        anchors.fill: parent
        radius: Theme.card.radius
        color: CardRules.historyBannerColor(root.pictureFile)
    }

    Column {
        x: Theme.historyCard.sideInset
        width: parent.width - 2 * Theme.historyCard.sideInset - Theme.historyCard.pictureSize
               - Theme.historyCard.pictureGap
        anchors.verticalCenter: parent.verticalCenter

        Rectangle {
            width: Theme.card.playDiscSize
            height: Theme.card.playDiscSize
            radius: width / 2
            color: "white"
            // A shader effect: the software renderer would draw nothing in its place.
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            layer.effect: DeferredEffect {
                effect: "DropShadow"
                settings: ({
                    verticalOffset: Theme.card.playDiscShadowOffset,
                    radius: Theme.card.playDiscShadowBlur,
                    color: CardTheme.discShadow
                })
            }

            AppImage {
                anchors.centerIn: parent
                width: Theme.historyCard.discIconSize
                height: Theme.historyCard.discIconSize
                path: "assets/images/png/play_ico.png"
                tint: CardTheme.gold
            }
        }
        Item { width: 1; height: Theme.historyCard.titleGap }
        KitText {
            width: parent.width
            text: root.title
            font: TextStyles.regular(12)
        }
        KitText {
            objectName: "historyBannerSubtitle"
            width: parent.width
            visible: root.subtitle.length > 0
            text: root.subtitle
            font: TextStyles.regular(12)
        }
    }

    RoundedClip {
        x: parent.width - Theme.historyCard.sideInset - width
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.historyCard.pictureSize
        height: Theme.historyCard.pictureSize
        radius: Theme.card.radius

        AppImage {
            anchors.fill: parent
            visible: root.pictureFile.length > 0
            path: root.pictureFile.length > 0 ? "assets/images/webp/" + root.pictureFile : ""
        }
    }
}
