pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// The like button of a cloud playlist another member published, where a favourite heart would
// be: the liked or not-liked icon, 30 × 30, centred in a 44 × 35 area that takes the tap over
// its whole surface. No room while the like has not loaded; the count is not shown.
OrviaGestureDetector {
    id: root

    // Null once a loader's switch let go of it, until the loader deletes this button.
    required property ContentPlaylistLikeButton button

    objectName: "playlistLikeButton"
    visible: root.button?.loaded ?? false
    implicitWidth: root.button?.loaded ? Theme.screens.heartAreaWidth : 0
    implicitHeight: root.button?.loaded ? Theme.screens.heartAreaHeight : 0
    behavior: OrviaGestureDetector.Opaque
    mouseCursor: Theme.buttonCursor
    onTap: root.button.tap()

    AppImage {
        anchors.centerIn: parent
        width: Theme.screens.heartIconSize
        height: Theme.screens.heartIconSize
        path: root.button?.icon ?? ""
    }
}
