pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// Draws the dialogs that DialogService has open, the newest on top.
Item {
    id: root

    required property DialogService service

    Repeater {
        id: entries

        model: root.service.dialogs
        // The dialog left on top takes the keys again once the one over it closes.
        onCountChanged: entries.itemAt(entries.count - 1)?.forceActiveFocus()

        delegate: DialogEntry {
            width: root.width
            height: root.height
        }
    }
}
