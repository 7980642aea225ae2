pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying

// The minus or plus button of the delay dialog.
OrviaGestureDetector {
    id: root

    required property VideoDelayStepper stepper
    required property bool isPlus

    implicitWidth: PlayerPanelStyle.iconButtonSize
    implicitHeight: PlayerPanelStyle.iconButtonSize
    behavior: OrviaGestureDetector.Opaque
    mouseCursor: Theme.buttonCursor
    onTap: root.stepper.nudge(root.isPlus)
    onLongPress: root.stepper.startRepeat(root.isPlus)
    onLongPressEnd: root.stepper.stopRepeat()
    onLongPressCancel: root.stepper.stopRepeat()

    AppImage {
        anchors.fill: parent
        path: root.isPlus ? "assets/images/png/plus.png" : "assets/images/png/minus.png"
    }
}
