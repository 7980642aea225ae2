pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The drag handle of a track of the playlist editor: with `drag` and `row` set, the keyboard
// moves the track from it and a reader names it with the track's title; on the dragged copy it
// is the picture only.
ReorderHandle {
    objectName: "trackDragHandle"
    width: Theme.playlistEdit.handleSize
    height: Theme.playlistEdit.handleSize

    AppImage {
        anchors.fill: parent
        path: "assets/images/png/change_list_ico_b.png"
        tint: Theme.textSecondary
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
