pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The spinning loading picture: one turn per 900 ms, at constant speed, for as long as it
// is shown.
AppImage {
    id: root

    property real size: ControlTheme.loadingSize

    width: root.size
    height: root.size
    path: "assets/images/png/ico_loading.png"

    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: Theme.loadingTurnMs
        loops: Animation.Infinite
        running: root.visible
    }
}
