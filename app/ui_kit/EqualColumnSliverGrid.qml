pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The equal-column grid as one section of a larger scrolling page: padded on every side (with
// the desktop content gutter on the sides when there is one), with the grid's gaps between its
// columns and rows (Theme.grid). Its height follows its rows; the page around it scrolls.
// Delegates read `columnWidth` and `rowHeight`.
Item {
    id: root

    required property int columns
    property alias model: cells.model
    property alias delegate: cells.delegate
    property real gutter: 0
    property real childAspectRatio: 1
    // The row height, bound by the caller to columnWidth; below 0: from the aspect ratio.
    property real rowExtent: -1

    readonly property real insetLeft: root.gutter > 0 ? root.gutter : Theme.grid.sideInset
    readonly property real insetRight: root.gutter > 0 ? Math.max(Theme.grid.sideInset, root.gutter)
                                                     : Theme.grid.sideInset
    readonly property real columnWidth: Math.max(0, (root.width - root.insetLeft - root.insetRight
        - (root.columns - 1) * Theme.grid.columnGap) / Math.max(1, root.columns))
    readonly property real rowHeight: root.rowExtent >= 0 ? root.rowExtent
                                                          : root.columnWidth / root.childAspectRatio

    implicitHeight: grid.height + 2 * Theme.grid.padding

    Grid {
        id: grid

        objectName: "sliverGrid"
        x: root.insetLeft
        y: Theme.grid.padding
        columns: Math.max(1, root.columns)
        columnSpacing: Theme.grid.columnGap
        rowSpacing: Theme.grid.rowGap

        Repeater {
            id: cells
        }
    }
}
