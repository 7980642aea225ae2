pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A recommended playlist: a square cover (hover tracked on it alone, the badge above the
// overlay) with a larger title and subtitle below.
Item {
    id: root

    property string imageUrl: ""
    property string title: ""
    property string subtitle: ""
    required property real size
    property string sourceBadgeAsset: ""
    property string placeholderAsset: "assets/images/png/defaltThumnail.png"
    // Shown over the cover while hovered; it fills its parent. Made by a Repeater, as Qt 6.4's
    // Loader refuses a component of a file that binds its components.
    required property Component hoverOverlay
    readonly property bool hovered: hoverArea.hovered

    signal tapped()

    width: root.size
    implicitHeight: texts.y + texts.height

    OrviaGestureDetector {
        anchors.fill: parent
        behavior: OrviaGestureDetector.Opaque
        onTap: root.tapped()
    }

    Item {
        id: square

        width: root.size
        height: root.size

        HoverHandler { id: hoverArea }

        RoundedClip {
            anchors.fill: parent
            radius: Theme.card.radius

            OrviaNetworkImage {
                anchors.fill: parent
                url: root.imageUrl
                size: root.size
                placeholderAsset: root.placeholderAsset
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
    }

    Column {
        id: texts

        y: root.size + Theme.card.textGap
        width: root.size
        spacing: Theme.card.lineGap

        KitText {
            width: parent.width
            text: root.title
            font: TextStyles.semiBold(18)
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
        KitText {
            objectName: "recommendSubtitle"
            width: parent.width
            visible: root.subtitle.length > 0
            text: root.subtitle
            font: TextStyles.regular(16)
            color: CardTheme.subtitle
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
    }
}
