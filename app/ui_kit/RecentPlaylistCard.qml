pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A recently played playlist: a white card with the cover on top and a gold play disc, which
// is decoration only (taps go to the card).
Item {
    id: root

    property string imageUrl: ""
    property string title: ""
    // The line under the title; it takes its parent's width. Made by a Repeater, as Qt 6.4's
    // Loader refuses a component of a file that binds its components; so is the overlay.
    property Component subtitleComponent: null
    property string sourceBadgeAsset: ""
    property real size: Theme.playlistCard.width
    property string placeholderAsset: "assets/images/png/defaltThumnail.png"
    // Fills its parent.
    required property Component hoverOverlay
    readonly property bool hovered: hoverArea.hovered

    signal tapped()

    width: root.size
    height: Theme.playlistCard.height

    OrviaGestureDetector {
        anchors.fill: parent
        behavior: OrviaGestureDetector.Opaque
        onTap: root.tapped()

        HoverHandler { id: hoverArea }
    }

    RoundedClip {
        anchors.fill: parent
        radius: Theme.card.radius

        Rectangle {
            anchors.fill: parent
            color: "white"
        }
        OrviaNetworkImage {
            width: root.size
            height: Theme.playlistCard.recentCoverHeight
            url: root.imageUrl
            placeholderAsset: root.placeholderAsset
        }
        Column {
            x: Theme.playlistCard.recentTextInset
            width: parent.width - 2 * Theme.playlistCard.recentTextInset
            y: Theme.playlistCard.recentCoverHeight
               + (parent.height - Theme.playlistCard.recentCoverHeight - height) / 2

            KitText {
                width: parent.width
                text: root.title
                font: TextStyles.semiBold(14)
                color: Qt.rgba(0, 0, 0, 0.87)
            }
            Repeater {
                model: root.subtitleComponent !== null ? 1 : 0
                delegate: root.subtitleComponent
            }
        }
        Repeater {
            model: root.hovered && root.hoverOverlay !== null ? 1 : 0
            delegate: root.hoverOverlay
        }
    }

    CardSourceBadge {
        x: -Theme.card.badgeOverhang
        y: -Theme.card.badgeOverhang
        visible: root.sourceBadgeAsset.length > 0
        path: root.sourceBadgeAsset
        badgeWidth: Theme.card.badgeSize
        badgeHeight: Theme.card.badgeSize
        fit: Image.PreserveAspectCrop
    }

    Rectangle {
        id: disc

        x: root.width - Theme.playlistCard.recentDiscInset - width
        y: Theme.playlistCard.recentCoverHeight - height / 2
        width: Theme.card.playDiscSize
        height: Theme.card.playDiscSize
        radius: width / 2
        color: CardTheme.gold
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
            anchors.fill: parent
            anchors.margins: Theme.playlistCard.recentDiscIconInset
            path: "assets/images/png/play_ico.png"
            tint: "white"
        }
    }
}
