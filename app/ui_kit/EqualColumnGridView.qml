pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A scrolling grid whose columns all have the same width. The caller gives the column count
// (one of the GridColumns rules, so a cover-size change re-lays it out) and the padding; the
// delegates read `columnWidth` and `rowHeight` and are recycled as the grid scrolls.
//
// The side padding follows the desktop content area: with a gutter the left becomes the
// gutter and the right at least the gutter; the bottom is at least
// Theme.grid.minimumBottomInset.
Item {
    id: root

    property alias model: grid.model
    property alias delegate: grid.delegate
    readonly property alias view: grid
    required property int columns
    property real gutter: 0
    property real leftPadding: 0
    property real topPadding: 0
    property real rightPadding: 0
    property real bottomPadding: 0
    property real crossAxisSpacing: Theme.grid.columnGap
    property real mainAxisSpacing: Theme.grid.rowGap
    // Width over height of a cell when there is no row extent.
    property real childAspectRatio: 1
    // The row height, bound by the caller to columnWidth (a cover card:
    // gridColumns.contentCardGridExtent(grid.columnWidth)); below 0: from the aspect ratio.
    property real rowExtent: -1

    readonly property real insetLeft: root.gutter > 0 ? root.gutter : root.leftPadding
    readonly property real insetRight: root.gutter > 0 ? Math.max(root.rightPadding, root.gutter)
                                                       : root.rightPadding
    readonly property real insetBottom: Math.max(root.bottomPadding, Theme.grid.minimumBottomInset)
    readonly property real columnWidth: Math.max(0, (root.width - root.insetLeft - root.insetRight
        - (root.columns - 1) * root.crossAxisSpacing) / Math.max(1, root.columns))
    readonly property real rowHeight: root.rowExtent >= 0 ? root.rowExtent
                                                          : root.columnWidth / root.childAspectRatio

    GridView {
        id: grid

        objectName: "equalColumnGrid"
        // GridView counts its columns from its own width: one column step each, so the grid is
        // the inner width plus one spacing wide and holds exactly `columns`.
        x: root.insetLeft
        width: root.columns * (root.columnWidth + root.crossAxisSpacing)
        height: root.height
        cellWidth: root.columnWidth + root.crossAxisSpacing
        cellHeight: root.rowHeight + root.mainAxisSpacing
        topMargin: root.topPadding
        bottomMargin: root.insetBottom
        cacheBuffer: 1100
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        clip: false
    }

    ArrowKeyNavigation {
        view: grid
    }
}
