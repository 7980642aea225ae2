pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The grid/list switch of list toolbars; the owner flips its view mode on tap. A screen reader
// meets a button named by what a press shows.
OrviaGestureDetector {
    id: root

    required property bool isGrid

    signal toggled()

    width: ControlTheme.iconSize + 2 * ControlTheme.iconButtonPadding
    height: ControlTheme.iconSize + 2 * ControlTheme.iconButtonPadding
    behavior: OrviaGestureDetector.Opaque
    Accessible.role: Accessible.Button
    Accessible.ignored: !visible
    Accessible.name: root.isGrid ? qsTrId("view_as_list") : qsTrId("view_as_grid")
    Accessible.focusable: true
    Accessible.onPressAction: root.toggled()
    onTap: root.toggled()

    AppImage {
        anchors.centerIn: parent
        width: ControlTheme.iconSize
        height: ControlTheme.iconSize
        path: root.isGrid ? "assets/images/png/ico_filter4.png" : "assets/images/png/ico_filter2.png"
    }
}
