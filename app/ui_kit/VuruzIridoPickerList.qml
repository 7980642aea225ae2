pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The picker's rows: one per option, shrinking to fit up to `maxHeight`, the initial row
// scrolled into view (centred) when the dialog asks for it.
ListView {
    id: root

    required property OrviaDialogRequest request
    required property real maxHeight

    // At least one pixel, so the first row gets built and the list can measure itself.
    height: Math.min(Math.max(root.contentHeight, 1), root.maxHeight)
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: root.request.optionLabels
    Component.onCompleted: root.request.focusIndex >= 0 && root.positionViewAtIndex(root.request.focusIndex, ListView.Center)

    delegate: VuruzIridoOptionRow {
        required property int index
        required property string modelData

        width: root.width
        label: modelData
        selected: index === root.request.selectedIndex
        onTap: root.request.select(index)
    }
}
