pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.ContentList

// The discs of a multi-disc album as chips ("all" first, the disc titles as they are); picking
// another disc shows its tracks (the list goes back to its top on the view's request).
ListView {
    id: root

    required property ContentAllScreenHost host

    height: Theme.contentList.chipRowHeight
    visible: root.host.view.discChips.length > 0
    orientation: ListView.Horizontal
    spacing: Theme.contentList.chipGap
    leftMargin: Theme.grid.sideInset
    rightMargin: Theme.grid.sideInset
    clip: true
    model: root.host.view.discChips
    delegate: FilterSelectChip {
        id: chip

        required property string modelData

        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        label: chip.modelData
        selected: chip.modelData === root.host.view.selectedDisc
        onTap: root.host.view.blocToSelectDisc(chip.modelData)
    }
}
