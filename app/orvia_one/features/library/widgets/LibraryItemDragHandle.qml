pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The drag handle of a row of the folder edit list: with `drag` and `row` set, the keyboard
// moves the row from it and a reader names it with the row's title; on the dragged copy it is
// the picture only.
ReorderHandle {
    objectName: "libraryItemDragHandle"
    width: Theme.library.rowHandleSize
    height: Theme.library.rowHandleSize

    AppImage {
        anchors.fill: parent
        path: "assets/images/png/move_ico.png"
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
