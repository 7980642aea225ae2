pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A text link underlined in its colour, exactly as wide as the text. The hand cursor shows
// while an onTap handler is set.
OrviaGestureDetector {
    id: root

    required property string text
    property font font: TextStyles.regular(14)
    property color color: Theme.brand

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    behavior: OrviaGestureDetector.Opaque

    Column {
        id: column

        KitText {
            id: label

            text: root.text
            font: root.font
            color: root.color
        }

        Rectangle {
            width: label.implicitWidth
            height: 1
            color: root.color
        }
    }
}
