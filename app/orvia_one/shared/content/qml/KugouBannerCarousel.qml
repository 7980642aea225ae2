pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The Kugou home banners: one 16 : 9 banner at a time (the available width less 16 on either
// side, at most 560), swiped page by page and turned every 4.5 s while there is more than one,
// with a page mark per banner under them. Nothing when there are none.
//
// Interface: `state` is the section's ContentModuleSectionState (the banners are its items).
// itemTapped() carries the tapped banner's face.
Item {
    id: root

    required property ContentModuleSectionState section
    readonly property real bannerWidth: root.section.kugouBannerWidth(root.width)
    readonly property real bannerHeight: root.section.kugouBannerHeight(root.width)
    readonly property int current: controller.current

    signal itemTapped(contentItemFace face)

    implicitHeight: root.section.itemCount === 0 ? 0
        : root.bannerHeight + (root.section.itemCount > 1 ? Theme.section.kugouMarkTop
                                                          + Theme.section.kugouMarkHeight : 0)

    KugouBannerCarouselController {
        id: controller

        count: root.section.itemCount
        position: pages.contentX - pages.originX
        pageWidth: pages.width
        onTurnRequested: turn.restart()
    }

    ListView {
        id: pages

        objectName: "kugouBannerPages"
        visible: root.section.itemCount > 0
        x: Theme.section.sidePadding
        width: root.bannerWidth
        height: root.bannerHeight
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: root.section.items
        delegate: OrviaGestureDetector {
            id: page

            required property contentItemFace face

            objectName: "kugouBanner"
            width: root.bannerWidth
            height: root.bannerHeight
            behavior: OrviaGestureDetector.Opaque
            mouseCursor: Qt.PointingHandCursor
            onTap: root.itemTapped(page.face)

            OrviaNetworkImage {
                anchors.fill: parent
                url: page.face.imageUrl
                placeholderAsset: "assets/images/png/main_icon_kugou.png"
            }
        }
    }

    NumberAnimation {
        id: turn

        target: pages
        property: "contentX"
        to: pages.originX + controller.turnPage * pages.width
        duration: Theme.section.kugouTurnMs
        easing.type: Easing.OutCubic
    }

    Row {
        objectName: "kugouBannerMarks"
        visible: root.section.itemCount > 1
        y: root.bannerHeight + Theme.section.kugouMarkTop
        anchors.horizontalCenter: pages.horizontalCenter
        spacing: Theme.section.kugouMarkGap

        Repeater {
            model: root.section.itemCount > 1 ? root.section.itemCount : 0

            Rectangle {
                id: mark

                required property int index

                width: mark.index === controller.current ? Theme.section.kugouMarkCurrentWidth
                                                         : Theme.section.kugouMarkWidth
                height: Theme.section.kugouMarkHeight
                radius: height / 2
                color: mark.index === controller.current ? CardTheme.gold : CardTheme.kugouMarkIdle
                opacity: mark.index === controller.current ? 1 : Theme.section.kugouMarkIdleOpacity

                Behavior on width {
                    NumberAnimation {
                        duration: Theme.section.kugouMarkMs
                    }
                }
            }
        }
    }
}
