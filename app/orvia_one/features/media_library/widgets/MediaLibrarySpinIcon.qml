pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.MediaLibrary

// The loading picture, one full turn per second while it is on screen.
AppImage {
    id: root

    path: "assets/images/png/ico_loading.png"

    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: MediaLibraryStyle.spinMs
        loops: Animation.Infinite
        running: root.visible
    }
}
