pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// Delete mode's select-all row: the check box (ticked when every loaded item is selected) and
// its label; a tap selects every loaded item, or none when all are. No action on an empty list.
OrviaGestureDetector {
    id: root

    required property ContentAllBloc bloc

    implicitHeight: row.implicitHeight + 2 * Theme.contentList.selectAllPaddingVertical
    enabled: root.bloc.count > 0
    behavior: OrviaGestureDetector.Opaque
    onTap: root.bloc.blocToToggleSelectAll()

    Row {
        id: row

        x: Theme.contentList.selectAllPaddingHorizontal
        y: Theme.contentList.selectAllPaddingVertical
        spacing: Theme.contentList.selectAllGap

        OrviaCheckboxIcon {
            objectName: "contentAllSelectAllBox"
            anchors.verticalCenter: parent.verticalCenter
            size: Theme.contentList.selectAllCheckSize
            isChecked: root.bloc.allSelected
        }

        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("queue_select_all")
            font: TextStyles.regular(Theme.contentList.selectAllTextSize)
        }
    }
}
