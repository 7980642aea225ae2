pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// One Kugou category tile, 96 high: its tint, the category background enlarged and faint,
// the title at the bottom left (two lines) and the category's picture on a small pile of
// sleeves at the right edge.
//
// Interface: `face` the category's ContentItemFace; `tint` its colour. tapped() opens it.
OrviaGestureDetector {
    id: root

    required property contentItemFace face
    required property color tint

    signal tapped()

    height: Theme.section.kugouCategoryHeight
    behavior: OrviaGestureDetector.Opaque
    mouseCursor: Qt.PointingHandCursor
    onTap: root.tapped()

    Rectangle {
        anchors.fill: parent
        color: root.tint
    }

    Item {
        anchors.fill: parent
        clip: true

        AppImage {
            anchors.fill: parent
            path: "assets/images/png/kugou_category_bg.png"
            fit: Image.PreserveAspectCrop
            scale: Theme.section.kugouCategoryBackgroundScale
            opacity: Theme.section.kugouCategoryBackgroundOpacity
        }
    }

    KitText {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: Theme.section.kugouCategoryTextInset
        width: parent.width - stack.width - 2 * Theme.section.kugouCategoryTextInset
        text: root.face.title
        font: TextStyles.bold(Theme.section.kugouCategoryTitleSize)
        wrapMode: Text.Wrap
        maximumLineCount: 2
    }

    Item {
        id: stack

        objectName: "kugouCoverStack"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.section.kugouStackWidth
        height: Theme.section.kugouStackHeight

        Rectangle {
            anchors.centerIn: parent
            width: Theme.section.kugouSleeveSize
            height: Theme.section.kugouSleeveSize
            color: CardTheme.sleeveLight
            rotation: Theme.section.kugouSleeveBackTurn
        }

        Rectangle {
            anchors.centerIn: parent
            width: Theme.section.kugouSleeveSize
            height: Theme.section.kugouSleeveSize
            color: CardTheme.sleeveGrey
            rotation: -Theme.section.kugouSleeveMiddleTurnAnticlockwise
        }

        OrviaNetworkImage {
            anchors.centerIn: parent
            width: Theme.section.kugouSleeveSize
            height: Theme.section.kugouSleeveSize
            url: root.face.imageUrl
            placeholderAsset: "assets/images/png/main_icon_kugou.png"
            rotation: -Theme.section.kugouSleeveFrontTurnAnticlockwise
        }
    }
}
