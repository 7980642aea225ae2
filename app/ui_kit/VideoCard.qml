pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The 16:9 card of video rows and grids: the thumbnail with its duration chip, the title and
// subtitle, and a more button that reports where the pointer went down.
Item {
    id: root

    property string thumbnailUrl: ""
    property string title: ""
    property string subtitle: ""
    property string durationLabel: ""
    required property real cardWidth
    property string sourceBadgeAsset: ""
    property string placeholderAsset: "assets/images/png/defaltThumnail.png"
    // Shown over the thumbnail while hovered; it fills its parent. Made by a Repeater, as Qt
    // 6.4's Loader refuses a component of a file that binds its components.
    required property Component hoverOverlay
    readonly property bool hovered: thumbHover.hovered

    signal tapped()
    signal moreTapped(point globalPosition)

    width: root.cardWidth
    implicitHeight: thumb.height + Theme.card.textGap + Theme.videoCard.textHeight

    OrviaGestureDetector {
        anchors.fill: parent
        behavior: OrviaGestureDetector.Opaque
        mouseCursor: root.hovered ? OrviaGestureDetector.DeferCursor : Qt.PointingHandCursor
        Accessible.role: Accessible.Button
        Accessible.ignored: !root.visible
        Accessible.name: root.title
        Accessible.description: root.subtitle
        Accessible.focusable: true
        Accessible.onPressAction: root.tapped()
        onTap: {
            if (!root.hovered)
                root.tapped()
        }
    }

    Item {
        id: thumb

        width: root.cardWidth
        height: root.cardWidth * 9 / 16

        HoverHandler { id: thumbHover }

        OrviaNetworkImage {
            anchors.fill: parent
            url: root.thumbnailUrl
            radius: Theme.card.coverRadius
            placeholderAsset: root.placeholderAsset
        }
        RoundedClip {
            anchors.fill: parent
            visible: root.hovered
            radius: Theme.card.coverRadius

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
        DurationChip {
            objectName: "videoDurationChip"
            visible: root.durationLabel.length > 0
            x: Theme.videoCard.chipInset
            y: parent.height - Theme.videoCard.chipInset - height
            label: root.durationLabel
        }
    }

    Item {
        y: thumb.height + Theme.card.textGap
        width: root.cardWidth
        height: Theme.videoCard.textHeight

        Column {
            width: parent.width - Theme.videoCard.moreSize
            anchors.verticalCenter: parent.verticalCenter

            KitText {
                width: parent.width
                text: root.title
                font: TextStyles.semiBold(14)
            }
            KitText {
                width: parent.width
                visible: root.subtitle.length > 0
                text: root.subtitle
                font: TextStyles.regular(12)
                color: CardTheme.subtitle
            }
        }

        CardMoreButton {
            objectName: "videoMore"
            x: parent.width - width
            onPressedAt: globalPosition => root.moreTapped(globalPosition)
        }
    }
}
