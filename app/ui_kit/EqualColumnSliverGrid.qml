pragma ComponentBehavior: Bound

import QtQuick

// The equal-column grid as one section of a larger scrolling page: padded 16 on every side
// (with the desktop content gutter on the sides when there is one), 12 between columns and 16
// between rows. Its height follows its rows; the page around it scrolls. Delegates read
// `columnWidth` and `rowHeight`.
Item {
    id: root

    required property int columns
    property alias model: cells.model
    property alias delegate: cells.delegate
    property real gutter: 0
    property real childAspectRatio: 1
    // The row height, bound by the caller to columnWidth; below 0: from the aspect ratio.
    property real rowExtent: -1

    readonly property real insetLeft: root.gutter > 0 ? root.gutter : 16
    readonly property real insetRight: root.gutter > 0 ? Math.max(16, root.gutter) : 16
    readonly property real columnWidth: Math.max(0, (root.width - root.insetLeft - root.insetRight
        - (root.columns - 1) * 12) / Math.max(1, root.columns))
    readonly property real rowHeight: root.rowExtent >= 0 ? root.rowExtent
                                                          : root.columnWidth / root.childAspectRatio

    implicitHeight: grid.height + 32

    Grid {
        id: grid

        objectName: "sliverGrid"
        x: root.insetLeft
        y: 16
        columns: Math.max(1, root.columns)
        columnSpacing: 12
        rowSpacing: 16

        Repeater {
            id: cells
        }
    }
}
