pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.ContentList

// The row of its own that holds the list's sort control above a body, at its right: a tap
// flips the Qobuz order or opens the choice of the others. Nothing without a control.
Item {
    id: root

    required property ContentAllViewController view

    visible: root.view.sortControl !== ContentAllViewController.SortControl.NoSort
    implicitHeight: root.visible ? button.implicitHeight + Theme.contentList.sortHeaderTop
                                   + Theme.contentList.sortHeaderBottom : 0

    ContentAllSortButton {
        id: button

        objectName: "contentAllSortHeader"
        anchors.right: parent.right
        anchors.rightMargin: Theme.contentList.sortHeaderRight
        y: Theme.contentList.sortHeaderTop
        label: root.view.sortLabel
        onTapped: root.view.blocToOpenSortControl()
    }
}
