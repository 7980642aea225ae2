pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Ui.Kit

// The right-click menu of selectable text: Copy the selection, and Paste into whichever text
// input holds the focus. With nothing selected there is no menu (openFor does not open it).
OrviaContextMenu {
    id: root

    required property Item area

    objectName: "selectionContextMenu"

    readonly property SelectionMenuController controller: SelectionMenuController {
        onPopupRequested: (x, y) => root.popup(root.area, x, y)
    }

    function openFor(x: real, y: real) {
        root.controller.openFor(root.area.selectedText, x, y)
    }

    OrviaContextMenuItem {
        text: qsTrId("text_copy")
        iconPath: "assets/images/png/icon_copy.png"
        onTriggered: root.area.copy()
    }

    OrviaContextMenuItem {
        text: qsTrId("text_paste")
        iconPath: "assets/images/png/icon_paste.png"
        onTriggered: root.Window.activeFocusItem?.paste?.()
    }
}
