pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The placeholder of a loading feed: for each section a header (title and "all" bars), then a
// row of cards or ten track rows.
Flickable {
    id: root

    // The carousel gutter of the screen's place (pcCarouselGutter), and the side inset used
    // when that is 0 (pcContentSideInset).
    required property real gutter
    required property real sideInset
    // Each {kind: "carousel" | "tracks", itemWidth, width, height, circle, count}.
    property var sections: [
        {kind: "carousel", itemWidth: OrviaCardMetrics.cardWidth, height: OrviaCardMetrics.cardWidth},
        {kind: "carousel", itemWidth: OrviaCardMetrics.cardWidth, height: OrviaCardMetrics.cardWidth},
        {kind: "tracks"},
        {kind: "carousel", itemWidth: OrviaCardMetrics.artistCardWidth,
            height: OrviaCardMetrics.artistCardWidth, circle: true},
        {kind: "carousel", itemWidth: Theme.skeleton.feedWideCardWidth,
            height: Theme.skeleton.feedWideCardHeight}
    ]

    contentWidth: width
    contentHeight: column.height + Theme.skeleton.feedBottom
    boundsBehavior: Flickable.DragOverBounds
    flickableDirection: Flickable.VerticalFlick

    Column {
        id: column

        width: root.width

        Repeater {
            model: root.sections

            delegate: Column {
                id: section

                required property var modelData
                readonly property real cellWidth: section.modelData.width ?? section.modelData.itemWidth ?? 0
                readonly property real cellHeight: section.modelData.height ?? section.cellWidth

                width: column.width

                Item {
                    width: parent.width
                    height: Theme.skeleton.feedHeaderTop + Theme.skeleton.feedTitleHeight
                            + Theme.skeleton.feedHeaderBottom

                    SkeletonBox {
                        x: root.gutter > 0 ? root.gutter : root.sideInset
                        y: Theme.skeleton.feedHeaderTop
                        width: Theme.skeleton.feedTitleWidth
                        height: Theme.skeleton.feedTitleHeight
                    }
                    SkeletonBox {
                        x: parent.width - width - (root.gutter > 0 ? root.gutter : root.sideInset)
                        y: Theme.skeleton.feedHeaderTop
                           + (Theme.skeleton.feedTitleHeight - height) / 2
                        width: Theme.skeleton.feedActionWidth
                        height: Theme.skeleton.feedActionHeight
                    }
                }

                ListView {
                    visible: section.modelData.kind === "carousel"
                    width: parent.width
                    height: visible ? section.cellHeight : 0
                    orientation: ListView.Horizontal
                    interactive: false
                    spacing: OrviaCardMetrics.cardGap
                    leftMargin: root.gutter
                    rightMargin: root.gutter
                    model: visible ? (section.modelData.count ?? 10) : 0

                    delegate: SkeletonBox {
                        width: section.cellWidth
                        height: section.cellHeight
                        circle: section.modelData.circle ?? false
                    }
                }

                ContentListSkeleton {
                    visible: section.modelData.kind === "tracks"
                    width: parent.width
                    height: visible ? contentHeight : 0
                    interactive: false
                    sideInset: root.sideInset
                    count: visible ? 10 : 0
                }

                Item { width: 1; height: Theme.skeleton.feedSectionGap }
            }
        }
    }
}
