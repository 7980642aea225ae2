pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A row of key caps with the note of the systems it is for under it.
Column {
    id: root

    required property var keys
    required property string noteKey

    spacing: Theme.shell.keyComboGap

    Row {
        spacing: Theme.shell.keyCapGap

        Repeater {
            model: root.keys

            Rectangle {
                required property string modelData

                width: Math.max(Theme.shell.keyCapMinWidth, label.implicitWidth + 2 * Theme.shell.keyCapPadding)
                height: Theme.shell.keyCapHeight
                radius: Theme.shell.keyCapRadius
                color: Theme.divider
                border.color: Theme.textSecondary
                border.width: 1

                Text {
                    id: label

                    anchors.centerIn: parent
                    text: parent.modelData
                    font: TextStyles.medium(13)
                    color: Theme.textPrimary
                }
            }
        }
    }

    Text {
        text: qsTrId(root.noteKey)
        font: TextStyles.regular(11)
        color: Theme.textSecondary
    }
}
