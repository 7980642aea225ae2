pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Search

// The row of source chips above the result pages, each with its result count once the source
// has fully answered; the selected chip is gold. The selected chip is scrolled into view.
ListView {
    id: root

    required property SearchTabListModel tabs
    required property int selectedIndex

    signal picked(int index)

    objectName: "searchTabStrip"
    orientation: ListView.Horizontal
    implicitHeight: Theme.search.stripHeight
    spacing: Theme.search.chipGap
    leftMargin: Theme.grid.sideInset
    rightMargin: Theme.grid.sideInset
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: root.tabs
    highlightFollowsCurrentItem: false
    onSelectedIndexChanged: root.positionViewAtIndex(root.selectedIndex, ListView.Contain)

    delegate: OrviaGestureDetector {
        id: chip

        required property int index
        required property string service
        required property string labelKey
        required property string countText
        required property bool selected

        objectName: "searchChip_" + chip.service
        Accessible.role: Accessible.PageTab
        Accessible.ignored: !visible
        Accessible.name: qsTrId(chip.labelKey)
        Accessible.description: chip.countText
        Accessible.checkable: true
        Accessible.checked: chip.selected
        height: root.height
        width: row.implicitWidth + 2 * Theme.search.chipPadding
        behavior: OrviaGestureDetector.Opaque
        mouseCursor: Qt.PointingHandCursor
        onTap: root.picked(chip.index)

        Rectangle {
            anchors.fill: parent
            radius: Theme.search.chipRadius
            color: chip.selected ? Theme.search.chipSelected : Theme.search.chipFill
        }

        Row {
            id: row

            anchors.centerIn: parent
            spacing: Theme.search.chipCountGap

            KitText {
                text: qsTrId(chip.labelKey)
                font: TextStyles.semiBold(14)
            }

            KitText {
                objectName: "searchChipCount"
                visible: chip.countText !== ""
                text: chip.countText
                color: chip.selected ? Theme.textPrimary : Theme.search.chipSelected
                font: TextStyles.semiBold(14)
            }
        }
    }
}
