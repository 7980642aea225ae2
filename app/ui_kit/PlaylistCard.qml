pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A playlist card tinted with its cover's colour (at 60 %), grey until the colour is known.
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
    readonly property color paletteColor: palette.color
    readonly property bool hasPaletteColor: palette.hasColor

    signal tapped()

    width: root.size
    height: Theme.playlistCard.height

    CoverPaletteLoader {
        id: palette

        url: root.imageUrl
        kind: CoverPaletteLoader.Playlist
    }

    OrviaGestureDetector {
        anchors.fill: parent
        behavior: OrviaGestureDetector.Opaque
        onTap: root.tapped()

        HoverHandler { id: hoverArea }
    }

    Rectangle {
        objectName: "playlistCardBackground"
        anchors.fill: parent
        radius: Theme.card.radius
        color: palette.hasColor ? Qt.rgba(palette.color.r, palette.color.g, palette.color.b, 0.6)
                                : CardTheme.playlistFallback
    }

    Column {
        x: Theme.playlistCard.sideInset
        width: parent.width - 2 * Theme.playlistCard.sideInset
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        Item {
            width: Theme.playlistCard.coverSize
            height: Theme.playlistCard.coverSize
            anchors.horizontalCenter: parent.horizontalCenter

            OrviaNetworkImage {
                anchors.fill: parent
                url: root.imageUrl
                size: Theme.playlistCard.coverSize
                radius: Theme.card.radius
                placeholderAsset: root.placeholderAsset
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
        }
        Item { width: 1; height: Theme.playlistCard.titleGap }
        KitText {
            width: parent.width
            text: root.title
            font: TextStyles.semiBold(13)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
        Item { width: 1; height: Theme.card.lineGap }
        Repeater {
            model: root.subtitleComponent !== null ? 1 : 0
            delegate: root.subtitleComponent
        }
    }

    RoundedClip {
        anchors.fill: parent
        visible: root.hovered
        radius: Theme.card.radius

        Repeater {
            model: root.hovered && root.hoverOverlay !== null ? 1 : 0
            delegate: root.hoverOverlay
        }
    }
}
