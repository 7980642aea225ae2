pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The placeholder of a card grid while it loads: `count` cells of a cover and two text lines,
// in the grid's own column count, scrollable even when short so pull-to-refresh works.
Flickable {
    id: root

    // The grid's column rule, applied by the caller (the same count the grid will show).
    required property int columns
    // pcContentSideInset of the screen's place.
    required property real sideInset
    property int count: 12
    // Width over height of one cell.
    property real aspectRatio: 0.72

    readonly property real cellWidth: Math.max(0, (root.width - 2 * root.sideInset
        - OrviaCardMetrics.cardGap * (root.columns - 1)) / Math.max(1, root.columns))

    contentWidth: width
    contentHeight: grid.height + Theme.skeleton.top + Theme.skeleton.gridBottom
    boundsBehavior: Flickable.DragOverBounds
    flickableDirection: Flickable.VerticalFlick

    Grid {
        id: grid

        objectName: "gridSkeletonCells"
        x: root.sideInset
        y: Theme.skeleton.top
        columns: Math.max(1, root.columns)
        columnSpacing: OrviaCardMetrics.cardGap
        rowSpacing: Theme.skeleton.gridRowGap

        Repeater {
            model: root.count

            delegate: Column {
                width: root.cellWidth
                height: root.cellWidth / root.aspectRatio
                spacing: 0

                SkeletonBox {
                    width: parent.width
                    height: Math.max(0, parent.height - Theme.skeleton.gridTitleGap
                        - Theme.skeleton.gridTitleHeight - Theme.skeleton.gridSubtitleGap
                        - Theme.skeleton.gridSubtitleHeight)
                }
                Item { width: 1; height: Theme.skeleton.gridTitleGap }
                SkeletonBox { width: parent.width; height: Theme.skeleton.gridTitleHeight }
                Item { width: 1; height: Theme.skeleton.gridSubtitleGap }
                SkeletonBox {
                    width: Theme.skeleton.gridSubtitleWidth
                    height: Theme.skeleton.gridSubtitleHeight
                }
            }
        }
    }
}
