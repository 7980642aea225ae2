pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A selectable pill: gold when selected, black with a grey outline otherwise.
OrviaTapArea {
    id: root

    required property string label
    property bool selected: false

    implicitWidth: text.implicitWidth + 2 * ControlTheme.selectChipPaddingH
    implicitHeight: text.implicitHeight + 2 * ControlTheme.selectChipPaddingV
    accessibleName: root.label
    checkable: true
    checked: root.selected

    Rectangle {
        anchors.fill: parent
        radius: ControlTheme.selectChipRadius
        color: root.selected ? Theme.brand : Theme.background
        border.width: 1
        border.color: root.selected ? Theme.brand : ControlTheme.chipOutline
    }

    KitText {
        id: text

        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 2 * ControlTheme.selectChipPaddingH)
        text: root.label
        font: TextStyles.regular(11)
    }
}
