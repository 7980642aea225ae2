pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One shortcut: its title, its two key combinations side by side (wrapping when short of
// width) and its description.
Rectangle {
    id: root

    required property string titleKey
    required property string descriptionKey
    required property var windowsLinuxKeys
    required property string windowsLinuxNote
    required property var macKeys
    required property string macNote

    implicitHeight: column.implicitHeight + 28
    radius: 8
    color: Theme.dialogSurface

    Column {
        id: column

        x: 14
        y: 14
        width: root.width - 28
        spacing: 10

        Text {
            text: qsTrId(root.titleKey)
            font: TextStyles.semiBold(14)
            color: Theme.textPrimary
        }

        Flow {
            width: parent.width
            spacing: 24

            KeyCombo {
                keys: root.windowsLinuxKeys
                noteKey: root.windowsLinuxNote
            }

            KeyCombo {
                keys: root.macKeys
                noteKey: root.macNote
            }
        }

        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTrId(root.descriptionKey)
            font: TextStyles.regular(12)
            color: Theme.textSecondary
        }
    }
}
