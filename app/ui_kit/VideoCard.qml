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
    required property Component hoverOverlay
    readonly property bool hovered: thumbHover.hovered

    signal tapped()
    signal moreTapped(point globalPosition)

    width: root.cardWidth
    implicitHeight: thumb.height + 8 + 40

    OrviaGestureDetector {
        anchors.fill: parent
        behavior: OrviaGestureDetector.Opaque
        mouseCursor: root.hovered ? OrviaGestureDetector.DeferCursor : Qt.PointingHandCursor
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
            radius: 6
            placeholderAsset: root.placeholderAsset
        }
        RoundedClip {
            anchors.fill: parent
            visible: root.hovered
            radius: 6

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
            objectName: "videoDurationChip"
            visible: root.durationLabel.length > 0
            x: 6
            y: parent.height - 6 - height
            width: chipText.implicitWidth + 12
            height: chipText.implicitHeight + 4
            radius: 4
            color: Qt.rgba(0, 0, 0, 0.7)

            KitText {
                id: chipText

                anchors.centerIn: parent
                text: root.durationLabel
                font: TextStyles.medium(11)
            }
        }
    }

    Item {
        y: thumb.height + 8
        width: root.cardWidth
        height: 40

        Column {
            width: parent.width - 40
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

        OrviaGestureDetector {
            id: more

            objectName: "videoMore"
            x: parent.width - 40
            width: 40
            height: 40
            behavior: OrviaGestureDetector.Opaque
            onTapDown: position => root.moreTapped(more.mapToGlobal(position))

            AppImage {
                anchors.centerIn: parent
                width: 25
                height: 25
                path: "assets/images/png/icon_option.png"
                tint: "white"
            }
        }
    }
}
