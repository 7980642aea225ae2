pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Ui.Kit

// An icon with a round ink. Without an onTap handler it is dimmed and shows the plain cursor.
// A non-empty `tooltip` shows while the pointer rests on it. It shows no text, so a screen
// reader names it by `accessibleName` (the tooltip unless the caller names it).
OrviaInkWell {
    id: root

    required property string iconPath
    property real iconSize: ControlTheme.iconSize
    property color tint: "transparent"
    property real padding: ControlTheme.iconButtonPadding
    property string tooltip: ""
    property string accessibleName: root.tooltip

    implicitWidth: root.iconSize + 2 * root.padding
    implicitHeight: root.iconSize + 2 * root.padding
    circular: true
    activeFocusOnTab: root.hasTapHandler
    ToolTip.text: root.tooltip
    ToolTip.visible: root.tooltip !== "" && root.hovered
    Accessible.role: Accessible.Button
    Accessible.ignored: !visible
    Accessible.name: root.accessibleName
    Accessible.focusable: root.hasTapHandler
    Accessible.onPressAction: root.tap()

    AppImage {
        objectName: "icon"
        anchors.centerIn: parent
        width: root.iconSize
        height: root.iconSize
        path: root.iconPath
        tint: root.tint
        opacity: root.hasTapHandler ? 1 : ControlTheme.disabledOpacity
    }
}
