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
            radius: 4

            OrviaNetworkImage {
                anchors.fill: parent
                url: root.imageUrl
                size: root.size
                placeholderAsset: root.placeholderAsset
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
    }

    Column {
        id: texts

        y: root.size + 8
        width: root.size
        spacing: 2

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
