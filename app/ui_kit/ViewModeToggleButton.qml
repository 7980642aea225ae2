pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The grid/list switch of list toolbars; the owner flips its view mode on tap.
OrviaGestureDetector {
    id: root

    required property bool isGrid

    signal toggled()

    width: 24 + 2 * 8
    height: 24 + 2 * 8
    behavior: OrviaGestureDetector.Opaque
    onTap: root.toggled()

    AppImage {
        anchors.centerIn: parent
        width: 24
        height: 24
        path: root.isGrid ? "assets/images/png/ico_filter4.png" : "assets/images/png/ico_filter2.png"
    }
}
