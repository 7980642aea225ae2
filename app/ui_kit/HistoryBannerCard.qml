pragma ComponentBehavior: Bound

import QtQuick
import Qt5Compat.GraphicalEffects
import Ui.Kit

// The listening-history banner of a feed row: a coloured box by history period, a play disc
// (decoration) with the title and subtitle, and the period's picture. The whole banner taps.
OrviaGestureDetector {
    id: root

    property string title: ""
    // The history picture's file name; any unknown (or empty) name gets the grey banner.
    property string pictureFile: ""
    property string subtitle: ""
    property real cardWidth: 330

    signal tapped()

    width: root.cardWidth
    height: 131
    behavior: OrviaGestureDetector.Opaque
    onTap: root.tapped()

    Rectangle {
        objectName: "historyBannerBox"
        anchors.fill: parent
        radius: 4
        color: CardRules.historyBannerColor(root.pictureFile)
    }

    Column {
        x: 30
        width: parent.width - 60 - 96 - 12
        anchors.verticalCenter: parent.verticalCenter

        Rectangle {
            width: 40
            height: 40
            radius: 20
            color: "white"
            // A shader effect: the software renderer would draw nothing in its place.
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            layer.effect: DropShadow {
                verticalOffset: 4
                radius: 5
                color: CardTheme.discShadow
            }

            AppImage {
                anchors.centerIn: parent
                width: 24
                height: 24
                path: "assets/images/png/play_ico.png"
                tint: CardTheme.gold
            }
        }
        Item { width: 1; height: 12 }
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
        x: parent.width - 30 - 96
        anchors.verticalCenter: parent.verticalCenter
        width: 96
        height: 96
        radius: 4

        AppImage {
            anchors.fill: parent
            visible: root.pictureFile.length > 0
            path: root.pictureFile.length > 0 ? "assets/images/webp/" + root.pictureFile : ""
        }
    }
}
