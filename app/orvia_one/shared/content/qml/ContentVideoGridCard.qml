pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// A video in the grids of the content list and the detail pages: the 16 : 9 picture with the
// source badge and duration chip, the title (two lines) and subtitle, and a more button.
//
// Interface: `face` is the model row's ContentItemFace; `cardWidth` the card's width. Options:
// `largeBadge` (the video view-all layout's bigger badge), `deleteMode` (a delete button,
// raising deleteRequested(); no tap, no more button), `showMore` (the more button, raising
// moreRequested() with the press's global position; the caller opens the item's sheet).
// tapped() opens the video.
OrviaGestureDetector {
    id: root

    required property contentItemFace face
    required property real cardWidth
    property bool largeBadge: false
    property bool deleteMode: false
    property bool showMore: false

    signal tapped()
    signal deleteRequested()
    signal moreRequested(point globalPosition)

    width: root.cardWidth
    implicitHeight: texts.y + texts.height
    behavior: OrviaGestureDetector.Opaque
    mouseCursor: root.deleteMode ? Qt.ArrowCursor : Qt.PointingHandCursor
    onTap: {
        if (!root.deleteMode)
            root.tapped()
    }

    OrviaNetworkImage {
        id: picture

        objectName: "videoGridPicture"
        width: root.cardWidth
        height: root.cardWidth * 9 / 16
        url: root.face.imageUrl
        radius: Theme.card.coverRadius
        placeholderAsset: root.face.placeholder
    }
    CardSourceBadge {
        objectName: "videoGridBadge"
        visible: root.face.sourceBadge.length > 0
        path: root.face.sourceBadge
        badgeWidth: root.largeBadge ? Theme.contentCard.videoGridBadgeLarge
                                    : Theme.contentCard.videoGridBadge
        badgeHeight: root.largeBadge ? Theme.contentCard.videoGridBadgeLarge
                                     : Theme.contentCard.videoGridBadge
    }
    DurationChip {
        visible: root.face.duration.length > 0
        x: Theme.videoCard.chipInset
        y: picture.height - Theme.videoCard.chipInset - height
        label: root.face.duration
    }
    CardDeleteButton {
        objectName: "videoGridDelete"
        visible: root.deleteMode
        x: root.cardWidth - width
        y: Theme.contentCard.videoGridDeleteTop
        onTapped: root.deleteRequested()
    }

    Item {
        id: texts

        y: picture.height + Theme.card.textGap
        width: root.cardWidth
        height: Math.max(lines.implicitHeight, more.visible ? more.height : 0)

        Column {
            id: lines

            width: parent.width - (more.visible ? more.width : 0)

            KitText {
                width: parent.width
                text: root.face.title
                font: TextStyles.semiBold(14)
                wrapMode: Text.Wrap
                maximumLineCount: 2
            }
            KitText {
                width: parent.width
                visible: root.face.subtitle.length > 0
                text: root.face.subtitle
                font: TextStyles.regular(12)
                color: CardTheme.subtitle
            }
        }
        CardMoreButton {
            id: more

            objectName: "videoGridMore"
            x: parent.width - width
            visible: !root.deleteMode && root.showMore
            onPressedAt: globalPosition => root.moreRequested(globalPosition)
        }
    }
}
