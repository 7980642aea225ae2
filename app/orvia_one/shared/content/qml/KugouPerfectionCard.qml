pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The square curated card of the Kugou "perfection" lists: the picture, a shade under the
// texts at the bottom (the title on one line with a subtitle under it, else on two), the
// source badge beyond the top-left corner and the Kugou quality badge at the top right.
//
// Interface: `face` the item's ContentItemFace; `size` the card's edge. tapped() opens it.
OrviaGestureDetector {
    id: root

    required property contentItemFace face
    required property real size

    signal tapped()

    width: root.size
    height: root.size
    behavior: OrviaGestureDetector.Opaque
    mouseCursor: Qt.PointingHandCursor
    onTap: root.tapped()

    OrviaNetworkImage {
        anchors.fill: parent
        radius: Theme.section.kugouCardRadius
        url: root.face.imageUrl
        placeholderAsset: root.face.placeholder
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Theme.section.kugouShadeHeight
        radius: Theme.section.kugouCardRadius
        gradient: Gradient {
            GradientStop {
                position: 0
                color: "transparent"
            }
            GradientStop {
                position: 1
                color: CardTheme.cardShade
            }
        }
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.section.kugouCardTextInset

        KitText {
            objectName: "perfectionTitle"
            width: parent.width
            text: root.face.title
            font: TextStyles.semiBold(Theme.section.kugouCardTitleSize)
            wrapMode: Text.Wrap
            maximumLineCount: root.face.subtitle === "" ? 2 : 1
        }

        KitText {
            width: parent.width
            visible: root.face.subtitle !== ""
            text: root.face.subtitle
            font: TextStyles.regular(Theme.section.kugouCardSubtitleSize)
            color: CardTheme.subtitle
        }
    }

    CardSourceBadge {
        visible: root.face.sourceBadge !== ""
        x: -Theme.section.kugouSourceBadgeOverhang
        y: -Theme.section.kugouSourceBadgeOverhang
        badgeWidth: Theme.section.kugouSourceBadgeSize
        badgeHeight: Theme.section.kugouSourceBadgeSize
        path: root.face.sourceBadge
        fit: Image.PreserveAspectCrop
    }

    KugouQualityBadge {
        visible: root.face.kugouQualityBadge !== ""
        anchors.right: parent.right
        anchors.top: parent.top
        badgeWidth: Theme.section.kugouQualityWidth
        badgeHeight: Theme.section.kugouQualityHeight
        path: root.face.kugouQualityBadge
    }
}
