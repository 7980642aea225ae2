pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A button of the country popover's footer: filled, rounded, of a fixed size, its label
// centred; the whole button is the tap target.
OrviaInkWell {
    id: root

    required property string label
    required property color fill

    width: Theme.radio.footerButtonWidth
    height: Theme.radio.footerButtonHeight
    borderRadius: Theme.radio.footerButtonRadius
    surfaceColor: root.fill
    accessibleName: root.label

    KitText {
        anchors.centerIn: parent
        text: root.label
        font: TextStyles.semiBold(Theme.radio.popoverTextSize)
    }
}
