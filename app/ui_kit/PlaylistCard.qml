pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A playlist card tinted with its cover's colour (at 60 %), grey until the colour is known.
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
    readonly property color paletteColor: palette.color
    readonly property bool hasPaletteColor: palette.hasColor

    signal tapped()

    width: root.size
    height: 252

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
        radius: 4
        color: palette.hasColor ? Qt.rgba(palette.color.r, palette.color.g, palette.color.b, 0.6)
                                : CardTheme.playlistFallback
    }

    Column {
        x: 16
        width: parent.width - 32
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        Item {
            width: 136
            height: 136
            anchors.horizontalCenter: parent.horizontalCenter

            OrviaNetworkImage {
                anchors.fill: parent
                url: root.imageUrl
                size: 136
                radius: 4
                placeholderAsset: root.placeholderAsset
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
        }
        Item { width: 1; height: 10 }
        KitText {
            width: parent.width
            text: root.title
            font: TextStyles.semiBold(13)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
        Item { width: 1; height: 2 }
        Loader {
            width: parent.width
            sourceComponent: root.subtitleComponent
        }
    }

    RoundedClip {
        anchors.fill: parent
        visible: root.hovered
        radius: 4

        Loader {
            anchors.fill: parent
            active: root.hovered
            sourceComponent: root.hoverOverlay
        }
    }
}
