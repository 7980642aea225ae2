pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.OrviaFm
import Ui.Kit

// The tablet dial: the window over the full width, the country's fixed scale (the band's ends
// at 1.7 % and 98.3 % of its width) and the needle moving across it.
Item {
    id: root

    required property OrviaFmScreen screen
    readonly property real windowHeight: root.height * 0.8
    readonly property real scaleWidth: root.width * 0.9
    readonly property real scaleX: root.width * 0.05
    readonly property real needleHeight: root.windowHeight * 0.95
    readonly property real needleWidth: root.needleHeight * 54 / 113

    objectName: "fmTabletDial"

    AppImage {
        width: root.width
        height: root.windowHeight
        path: root.screen.powerOn ? "assets/images/webp/fm_fre_on_bg.webp"
                                  : "assets/images/webp/fm_fre_off_bg.webp"
        fit: Image.Stretch
    }

    AppImage {
        objectName: "fmScale"
        x: root.scaleX
        width: root.scaleWidth
        height: root.windowHeight
        path: root.screen.tabletScaleImage
        fit: Image.Stretch
    }

    AppImage {
        objectName: "fmNeedle"
        x: root.scaleX + root.scaleWidth * 0.017
           + root.screen.needleProgress * root.scaleWidth * 0.966 - root.needleWidth / 2
        y: (root.windowHeight - root.needleHeight) / 2
        width: root.needleWidth
        height: root.needleHeight
        path: "assets/images/png/fm_needle.png"
        fit: Image.Stretch
    }
}
