pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The fast-scrollable grid of the radio cards: `columns` columns of cells 1.1 times as wide as
// high (with the gaps), the caller's `delegate` in each, which fills its cell and insets its
// card by `cardInset`. It always scrolls, even when it holds one card, so that
// pull-to-refresh works.
FastScrollable {
    id: root

    required property var model
    required property int columns
    property alias delegate: grid.delegate
    readonly property alias grid: grid
    readonly property real cardInset: Theme.radio.gridSpacing / 2

    flickable: grid

    GridView {
        id: grid

        objectName: "radioCardGrid"
        anchors.fill: parent
        anchors.leftMargin: Theme.radio.gutter - Theme.radio.gridSpacing / 2
        anchors.rightMargin: Theme.radio.gutter - Theme.radio.gridSpacing / 2
        clip: true
        model: root.model
        cellWidth: width / Math.max(1, root.columns)
        cellHeight: (cellWidth - Theme.radio.gridSpacing) / Theme.radio.cellAspect
                    + Theme.radio.gridSpacing
        // Cards that scroll out are kept for the ones that scroll in: made afresh, a fling
        // through thousands of channels left every card it passed to the script engine's
        // collector, some 60 KB each.
        reuseItems: true
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        // Room under the last row (a footer component of a bound file does not make here).
        bottomMargin: Theme.radio.bottomSpace
    }
}
