pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// What an image control shows when its placeholder asset itself failed: a dark box with a
// music note.
Rectangle {
    color: Theme.imageFallbackFill

    AppImage {
        anchors.centerIn: parent
        width: Theme.imageFallbackIconSize
        height: Theme.imageFallbackIconSize
        path: "assets/images/png/a_music_ico.png"
        tint: Theme.imageFallbackIcon
    }
}
