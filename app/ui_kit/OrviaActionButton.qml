pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A filled button with an optional icon and a label, scaled down as a whole when its content
// is wider than the box. The icon shows only when both `iconPath` and `iconWidth` are set.
OrviaGestureDetector {
    id: root

    property string iconPath: ""
    property real iconWidth: 0
    required property string label
    property color backgroundColor: ControlTheme.actionButtonFill
    property real radius: 0
    property real fontSize: ControlTheme.actionButtonFontSize
    readonly property bool showsIcon: root.iconPath !== "" && root.iconWidth > 0

    implicitWidth: content.implicitWidth + 2 * ControlTheme.actionButtonPadding
    implicitHeight: ControlTheme.actionButtonHeight
    behavior: OrviaGestureDetector.Opaque
    opacity: root.enabled ? 1 : ControlTheme.disabledOpacity
    Accessible.role: Accessible.Button
    Accessible.ignored: !visible
    Accessible.name: root.label
    Accessible.focusable: true
    Accessible.onPressAction: root.tap()

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.backgroundColor
        border.width: root.pressed ? 1 : 0
        border.color: Theme.inkSplash
    }

    Row {
        id: content

        anchors.centerIn: parent
        spacing: ControlTheme.actionButtonPadding
        scale: Math.min(1, (root.width - 2 * ControlTheme.actionButtonPadding) / implicitWidth)

        AppImage {
            objectName: "actionIcon"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.showsIcon
            width: root.iconWidth
            height: root.iconWidth
            path: root.iconPath
        }

        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            font: TextStyles.semiBold(root.fontSize)
            elide: Text.ElideNone
        }
    }
}
