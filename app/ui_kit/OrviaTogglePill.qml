pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A pill that is gold while selected.
OrviaGestureDetector {
    id: root

    required property string label
    property bool selected: false

    implicitWidth: text.implicitWidth + 2 * ControlTheme.togglePaddingH
    implicitHeight: text.implicitHeight + 2 * ControlTheme.togglePaddingV
    behavior: OrviaGestureDetector.Opaque
    Accessible.role: Accessible.Button
    Accessible.ignored: !visible
    Accessible.name: root.label
    Accessible.checkable: true
    Accessible.checked: root.selected
    Accessible.focusable: true
    Accessible.onPressAction: root.tap()

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.selected ? Theme.brand : ControlTheme.actionButtonFill
        border.width: root.hovered && !root.selected ? 1 : 0
        border.color: ControlTheme.chipOutline
    }

    KitText {
        id: text

        anchors.centerIn: parent
        text: root.label
        font: TextStyles.semiBold(12)
    }
}
