pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Ui.Kit

// The right-click menu of every text input: Paste only, at the pointer.
OrviaContextMenu {
    id: root

    required property Item field

    objectName: "editableContextMenu"

    OrviaContextMenuItem {
        text: qsTrId("text_paste")
        iconPath: "assets/images/png/icon_paste.png"
        onTriggered: root.field.paste()
    }
}
