pragma ComponentBehavior: Bound

import QtQuick
import Qt5Compat.GraphicalEffects
import Ui.Kit

// A recently played playlist: a white card with the cover on top and a gold play disc, which
// is decoration only (taps go to the card).
Item {
    id: root

    property string imageUrl: ""
    property string title: ""
    property Component subtitleComponent: null
    property string sourceBadgeAsset: ""
    property real size: 200
    property string placeholderAsset: "assets/images/png/defaltThumnail.png"
    required property Component hoverOverlay
    readonly property bool hovered: hoverArea.hovered

    signal tapped()

    width: root.size
    height: 252

    OrviaGestureDetector {
        anchors.fill: parent
        behavior: OrviaGestureDetector.Opaque
        onTap: root.tapped()

        HoverHandler { id: hoverArea }
    }

    RoundedClip {
        anchors.fill: parent
        radius: 4

        Rectangle {
            anchors.fill: parent
            color: "white"
        }
        OrviaNetworkImage {
            width: root.size
            height: 200
            url: root.imageUrl
            placeholderAsset: root.placeholderAsset
        }
        Column {
            x: 12
            width: parent.width - 24
            y: 200 + (52 - height) / 2

            KitText {
                width: parent.width
                text: root.title
                font: TextStyles.semiBold(14)
                color: Qt.rgba(0, 0, 0, 0.87)
            }
            Loader {
                width: parent.width
                sourceComponent: root.subtitleComponent
            }
        }
        Loader {
            anchors.fill: parent
            active: root.hovered
            sourceComponent: root.hoverOverlay
        }
    }

    CardSourceBadge {
        x: -5
        y: -5
        visible: root.sourceBadgeAsset.length > 0
        path: root.sourceBadgeAsset
        badgeWidth: 45
        badgeHeight: 45
        fit: Image.PreserveAspectCrop
    }

    Rectangle {
        id: disc

        x: root.width - 10 - 40
        y: 180
        width: 40
        height: 40
        radius: 20
        color: CardTheme.gold
        // A shader effect: the software renderer would draw nothing in its place.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: DropShadow {
            verticalOffset: 4
            radius: 5
            color: CardTheme.discShadow
        }

        AppImage {
            anchors.fill: parent
            anchors.margins: 7
            path: "assets/images/png/play_ico.png"
            tint: "white"
        }
    }
}
