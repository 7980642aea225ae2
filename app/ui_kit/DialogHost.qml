pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// Draws the dialogs that DialogService has open, the newest on top.
Item {
    id: root

    required property DialogService service

    Repeater {
        model: root.service.dialogs

        delegate: DialogEntry {
            required property OrviaDialogRequest modelData

            width: root.width
            height: root.height
            request: modelData
        }
    }
}
