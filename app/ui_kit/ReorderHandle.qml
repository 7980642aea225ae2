pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The handle of one row of a list that ReorderListDrag reorders. The pointer drags a row from
// the column of handles that ReorderDragLayer lays over the list; this is the row's handle for
// the keyboard and a screen reader: a Tab stop read as "Move" with the row's name, on which
// Ctrl+Up and Ctrl+Down move the row one place, through the same drop a drag ends with. Without
// a drag, or for a row the drag does not take (the copy drawn under the pointer, a list out of
// its sort mode), it is its picture only. The picture is its content. Taking the focus, it
// makes its row the list's current one (see ReorderListDrag.focusEntered), so the focus stays
// with the row through its moves; the row's delegate is to be a focus scope.
Item {
    id: root

    property ReorderListDrag drag: null
    property int row: -1
    property string rowName: ""

    readonly property bool moves: root.drag !== null && root.row >= 0
                                  && root.row < root.drag.rowCount

    activeFocusOnTab: root.moves
    Accessible.role: Accessible.Button
    Accessible.name: qsTrId("reorder_move_named").arg(root.rowName)
    Accessible.description: qsTrId("reorder_move_keys")
    Accessible.focusable: root.moves
    Accessible.ignored: !root.moves || !root.visible
    Keys.onPressed: event => event.accepted = root.moves
                             && root.drag.keyMove(root.row, event.key, event.modifiers)
    onActiveFocusChanged: {
        if (root.activeFocus && root.moves)
            root.drag.focusEntered(root.row)
    }

    FocusRing {
        visible: root.activeFocus
    }
}
