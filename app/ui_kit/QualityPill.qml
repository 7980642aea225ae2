pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A quality label in a thin rounded outline.
Rectangle {
    id: root

    required property string label

    implicitWidth: text.implicitWidth + 2 * Theme.card.pillPaddingHorizontal
    implicitHeight: text.implicitHeight + 2 * Theme.card.pillPaddingVertical
    radius: height / 2
    color: "transparent"
    border.width: 1
    border.color: CardTheme.pillBorder

    KitText {
        id: text

        anchors.centerIn: parent
        text: root.label
        font: TextStyles.regular(12)
        color: CardTheme.pillText
    }
}
