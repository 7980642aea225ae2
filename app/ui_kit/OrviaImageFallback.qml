pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// What an image control shows when its placeholder asset itself failed: a dark box with a
// music note.
Rectangle {
    color: "#1C1C1E"

    AppImage {
        anchors.centerIn: parent
        width: 28
        height: 28
        path: "assets/images/png/a_music_ico.png"
        tint: "#B3B3B3"
    }
}
