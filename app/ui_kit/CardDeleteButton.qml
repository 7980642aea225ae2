pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The red delete mark of a card or row in a delete selection.
OrviaGestureDetector {
    id: root

    signal tapped()

    width: Theme.contentCard.deleteSize
    height: Theme.contentCard.deleteSize
    behavior: OrviaGestureDetector.Opaque
    mouseCursor: Qt.PointingHandCursor
    onTap: root.tapped()

    AppImage {
        anchors.fill: parent
        path: "assets/images/png/codec_sub_red.png"
    }
}
