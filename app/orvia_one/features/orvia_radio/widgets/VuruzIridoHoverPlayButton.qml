pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The play button of a card's hover layer: the lit picture while the pointer is over it. It
// plays as a tap on the card does, and shows only under the pointer, so the keyboard and a
// screen reader meet the card's own control for it instead and not this one.
OrviaGestureDetector {
    id: root

    signal tapped()

    objectName: "vuruzIridoHoverPlay"
    width: Theme.vuruzIrido.playButtonSize
    height: Theme.vuruzIrido.playButtonSize
    behavior: OrviaGestureDetector.Opaque
    mouseCursor: Qt.PointingHandCursor
    excludeFromSemantics: true
    Accessible.ignored: true
    onTap: root.tapped()

    AppImage {
        anchors.fill: parent
        fit: Image.PreserveAspectFit
        path: root.hovered ? "assets/images/png/play_btn3.png" : "assets/images/png/play_btn1.png"
    }
}
