pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One shortcut: its title, its two key combinations side by side (wrapping when short of
// width) and its description. Tab stops on it and the arrows move between the cards, so a
// keyboard scrolls the list and a screen reader reads each shortcut with its keys.
Rectangle {
    id: root

    required property string titleKey
    required property string descriptionKey
    required property var windowsLinuxKeys
    required property string windowsLinuxNote
    required property var macKeys
    required property string macNote
    required property string windowsLinuxKeysText

    implicitHeight: column.implicitHeight + 2 * Theme.shell.shortcutCardPadding
    radius: Theme.shell.shortcutCardRadius
    color: Theme.dialogSurface
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: qsTrId(root.titleKey)
    Accessible.description: root.windowsLinuxKeysText
    Accessible.focusable: true

    FocusRing {
        visible: root.activeFocus
    }

    Column {
        id: column

        x: Theme.shell.shortcutCardPadding
        y: Theme.shell.shortcutCardPadding
        width: root.width - 2 * Theme.shell.shortcutCardPadding
        spacing: Theme.shell.shortcutCardGap

        Text {
            text: qsTrId(root.titleKey)
            font: TextStyles.semiBold(14)
            color: Theme.textPrimary
        }

        Flow {
            width: parent.width
            spacing: Theme.shell.shortcutComboGap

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
