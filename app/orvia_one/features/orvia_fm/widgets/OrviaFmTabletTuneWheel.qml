pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.OrviaFm
import Ui.Kit

// The tablet's tuning wheel: the tick strip, which follows the finger, and the arrow bar
// under it.
Item {
    id: root

    required property OrviaFmScreen screen

    objectName: "fmTabletTuneWheel"

    OrviaFmTickStrip {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: arrows.top
        wheel: root.screen.wheel
        interactive: root.screen.powerOn
        topInset: root.screen.layout.stripTopInset
    }

    OrviaFmArrowBar {
        id: arrows

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: root.screen.layout.tabletTuneBarHeight(root.height)
        screen: root.screen
    }
}
