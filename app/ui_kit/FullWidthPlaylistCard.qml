pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A playlist shown as a large square with its title and owner over a dark gradient on the
// lower half. Without a hover overlay it does not track the pointer at all.
Item {
    id: root

    property string imageUrl: ""
    property string title: ""
    property string ownerName: ""
    required property real size
    property string sourceBadgeAsset: ""
    property string placeholderAsset: "assets/images/png/defaltThumnail.png"
    property real bottomPadding: Theme.playlistCard.overlayBottomPadding
    property real ownerGap: Theme.card.lineGap
    // Shown over the cover while hovered; it fills its parent. Made by a Repeater, as Qt 6.4's
    // Loader refuses a component of a file that binds its components.
    property Component hoverOverlay: null
    readonly property bool hovered: hoverArea.hovered

    signal tapped()

    width: root.size
    height: root.size

    OrviaGestureDetector {
        anchors.fill: parent
        behavior: OrviaGestureDetector.Opaque
        onTap: root.tapped()

        HoverHandler {
            id: hoverArea

            enabled: root.hoverOverlay !== null
        }
    }

    RoundedClip {
        anchors.fill: parent
        radius: Theme.card.radius

        OrviaNetworkImage {
            anchors.fill: parent
            url: root.imageUrl
            size: root.size
            placeholderAsset: root.placeholderAsset
        }
        Rectangle {
            y: root.size / 2
            width: root.size
            height: root.size / 2
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: CardTheme.overlayScrim }
            }

            Column {
                x: Theme.playlistCard.sideInset
                width: parent.width - 2 * Theme.playlistCard.sideInset
                y: parent.height - root.bottomPadding - height

                KitText {
                    width: parent.width
                    text: root.title
                    font: TextStyles.semiBold(18)
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                }
                Item {
                    width: 1
                    height: root.ownerGap
                    visible: owner.visible
                }
                KitText {
                    id: owner

                    objectName: "playlistOwner"
                    width: parent.width
                    visible: root.ownerName.length > 0
                    text: root.ownerName
                    font: TextStyles.regular(16)
                    color: CardTheme.subtitle
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                }
            }
        }
        Repeater {
            model: root.hovered && root.hoverOverlay !== null ? 1 : 0
            delegate: root.hoverOverlay
        }
    }

    CardSourceBadge {
        objectName: "cardSourceBadge"
        x: -Theme.card.badgeOverhang
        y: -Theme.card.badgeOverhang
        visible: root.sourceBadgeAsset.length > 0
        path: root.sourceBadgeAsset
        badgeWidth: Theme.card.badgeSize
        badgeHeight: Theme.card.badgeSize
        fit: Image.PreserveAspectCrop
    }
}
