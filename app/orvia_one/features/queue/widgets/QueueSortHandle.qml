pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// Sort mode's drag handle of a queue row: with `drag` and `row` set, the keyboard moves the row
// from it and a reader names it with the row's title; on the dragged copy it is the picture only.
ReorderHandle {
    objectName: "queueDragHandle"
    width: QueueStyle.dragHandleWidth
    height: QueueStyle.rowHeight

    AppImage {
        anchors.centerIn: parent
        width: QueueStyle.handleIconSize
        height: QueueStyle.handleIconSize
        path: "assets/images/png/change_list_ico_b.png"
        tint: QueueStyle.muted
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
