pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A tag suggestion: "#" and the word in a rounded grey outline; the whole chip takes the tap.
OrviaGestureDetector {
    id: root

    required property string tag

    signal tapped(string tag)

    objectName: "tagChip"
    implicitWidth: label.implicitWidth + 2 * Theme.playlistEdit.chipPaddingH
    implicitHeight: label.implicitHeight + 2 * Theme.playlistEdit.chipPaddingV
    behavior: OrviaGestureDetector.Opaque
    mouseCursor: Theme.buttonCursor
    onTap: root.tapped(root.tag)

    Rectangle {
        anchors.fill: parent
        radius: Theme.playlistEdit.chipRadius
        color: "transparent"
        border.width: 1
        border.color: Theme.textSecondary
    }

    KitText {
        id: label

        anchors.centerIn: parent
        text: "#" + root.tag
        textFormat: Text.PlainText
        font: TextStyles.regular(Theme.playlistEdit.chipTextSize)
        color: Theme.textPrimary
    }
}
