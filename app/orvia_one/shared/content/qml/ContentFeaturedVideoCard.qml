pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// A large video of the featured video row, 280 wide: the picture (two thirds as high) with its
// source badge, the title and the subtitle. No hover overlay.
//
// Interface: `face` is the model row's ContentItemFace. tapped() opens the video.
OrviaGestureDetector {
    id: root

    required property contentItemFace face

    signal tapped()

    width: Theme.contentCard.featuredWidth
    implicitHeight: texts.y + texts.implicitHeight
    behavior: OrviaGestureDetector.Opaque
    mouseCursor: Qt.PointingHandCursor
    onTap: root.tapped()

    OrviaNetworkImage {
        id: picture

        objectName: "featuredPicture"
        width: root.width
        height: root.width * 2 / 3
        url: root.face.imageUrl
        radius: Theme.card.coverRadius
        placeholderAsset: root.face.placeholder
    }
    CardSourceBadge {
        x: Theme.contentCard.featuredBadgeInset
        y: Theme.contentCard.featuredBadgeInset
        visible: root.face.sourceBadge.length > 0
        path: root.face.sourceBadge
        badgeWidth: Theme.contentCard.featuredBadgeHeight
        badgeHeight: Theme.contentCard.featuredBadgeHeight
    }
    Column {
        id: texts

        y: picture.height + Theme.contentCard.featuredTextGap
        width: root.width

        KitText {
            width: parent.width
            text: root.face.title
            font: TextStyles.semiBold(14)
        }
        KitText {
            width: parent.width
            visible: root.face.subtitle.length > 0
            text: root.face.subtitle
            font: TextStyles.regular(12)
            color: CardTheme.subtitle
        }
    }
}
